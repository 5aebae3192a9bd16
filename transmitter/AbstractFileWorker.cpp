#include "transmitter/AbstractFileWorker.h"

#include "transmitter/TransmitterLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>

AbstractFileWorker::AbstractFileWorker()
{
    connect(&thread, &QThread::started, this, &AbstractFileWorker::doWork);
    moveToThread(&thread);
    waitLoop.moveToThread(&thread);
}

AbstractFileWorker::~AbstractFileWorker()
{
    stop();
}

void AbstractFileWorker::start()
{
    if (thread.isFinished() || thread.isRunning())
        return;
    aborted = false;
    thread.start(QThread::InheritPriority);
}

void AbstractFileWorker::doWork()
{
    work();
    thread.quit();
}

std::unique_ptr<QIODevice> AbstractFileWorker::openFile(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

bool AbstractFileWorker::waitForFinished()
{
    if (thread.wait(FinishTimeoutMs))
        return true;
    qCWarning(lcTransmitter) << "Worker thread is not responding.";
    return false;
}

void AbstractFileWorker::stop()
{
    if (!thread.isRunning())
        return;
    Abort();
    if (!waitForFinished())
        thread.wait();
}

QString AbstractFileWorker::interruptionReport() const
{
    return tr("The transmitter was disconnected.");
}

void AbstractFileWorker::loseDisk(const QString& reason)
{
    qCWarning(lcTransmitter).noquote() << "Transmitter gone:" << reason;
    emit disconnected(reason);
}

void AbstractFileWorker::release(AbstractFileWorker* worker)
{
    if (!worker)
        return;
    worker->Abort();
    if (!worker->thread.isRunning() || worker->waitForFinished()) {
        delete worker;
        return;
    }
    // Queued to the application's thread: the worker's own thread has ended by then.
    connect(
        &worker->thread, &QThread::finished, QCoreApplication::instance(), [worker] { delete worker; },
        Qt::QueuedConnection);
}

void AbstractFileWorker::Abort()
{
    answer(Answer::Abort);
}

void AbstractFileWorker::Retry()
{
    answer(Answer::Retry);
}

void AbstractFileWorker::Continue()
{
    answer(Answer::Continue);
}

void AbstractFileWorker::continueWith(const QVariant& data)
{
    answer(Answer::Continue, data);
}

void AbstractFileWorker::answer(Answer given, const QVariant& data)
{
    QMutexLocker lock(&mutex);
    if (given == Answer::Abort)
        aborted = true;
    pending = given;
    answerData = data;
    // The loop lives in the worker's thread; a quit posted there before the
    // loop runs is still seen by it.
    if (waiting)
        QMetaObject::invokeMethod(&waitLoop, &QEventLoop::quit, Qt::QueuedConnection);
}

AbstractFileWorker::Answer AbstractFileWorker::waitForAnswer()
{
    QMutexLocker lock(&mutex);
    // A quit left over from an earlier answer ends a loop early; wait again then.
    while (!aborted && pending == Answer::None) {
        waiting = true;
        lock.unlock();
        waitLoop.exec();
        lock.relock();
        waiting = false;
    }
    const Answer taken = aborted ? Answer::Abort : pending;
    pending = Answer::None;
    if (taken == Answer::Retry)
        --currentIndex;
    return taken;
}

QVariant AbstractFileWorker::takeAnswerData()
{
    QMutexLocker lock(&mutex);
    QVariant data = answerData;
    answerData.clear();
    return data;
}
