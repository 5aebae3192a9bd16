#pragma once

#include <QList>
#include <QObject>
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
