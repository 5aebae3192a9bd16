#pragma once

#include "core/ErrorCode.h"
#include "devices/SerialPortWrapper.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>
#include <QVariant>

// Records a signal's arguments in the test thread. The worker emits in the
// serial thread, where a QSignalSpy would append while the test reads.
class Received : public QObject
{
public:
    template<typename Sender, typename... Args>
    Received(const Sender* sender, void (Sender::*signal)(Args...))
    {
        connect(sender, signal, this,
            [this](Args... args) { calls.append(QVariantList { QVariant::fromValue(args)... }); });
    }

    int count() const { return calls.size(); }
    bool isEmpty() const { return calls.isEmpty(); }
    const QVariantList& at(int index) const { return calls.at(index); }
    QVariantList firstArguments() const
    {
        QVariantList values;
        for (const QVariantList& arguments : calls)
            values.append(arguments.value(0));
        return values;
    }

private:
    QList<QVariantList> calls;
};

// A serial worker on a thread of its own, started and ended the way the program does it.
class SerialWorkerThread
{
public:
    SerialWorkerThread()
        : thread(new QThread)
        , serial(new SerialPortWrapper)
    {
        serial->moveToThread(thread);
        QObject::connect(thread, &QThread::started, serial, &SerialPortWrapper::start);
        thread->start(QThread::HighPriority);
    }
    SerialWorkerThread(const SerialWorkerThread&) = delete;
    SerialWorkerThread& operator=(const SerialWorkerThread&) = delete;
    ~SerialWorkerThread()
    {
        stop();
        delete serial;
        delete thread;
    }

    SerialPortWrapper* worker() const { return serial; }

    // Asks the thread to end, with no forced termination; false when it still runs after 5 s.
    bool stop()
    {
        thread->requestInterruption();
        thread->quit();
        return thread->wait(5000);
    }

    ErrorCode openPort(const QString& name)
    {
        ErrorCode result = -1;
        QMetaObject::invokeMethod(serial, "setSerialPort", Qt::BlockingQueuedConnection,
            Q_RETURN_ARG(ErrorCode, result), Q_ARG(QString, name));
        return result;
    }

    // Every call queued before has run, and the signals it emitted have arrived.
    void sync()
    {
        QMetaObject::invokeMethod(
            serial, [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::processEvents();
    }

private:
    QThread* thread;
    SerialPortWrapper* serial;
};
