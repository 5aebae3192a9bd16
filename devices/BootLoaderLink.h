#pragma once

#include <QByteArray>

class QSerialPort;

// The blocking exchanges with a device's boot loader on the worker's port:
// the connect handshake and the record exchange, in which the body of a
// record goes out and the reply that its type asks for must come back
// (after the line's echo of the body). Runs in the serial thread while the
// updater's busy flag keeps the worker's own frame parser away from the port.
class BootLoaderLink
{
public:
    // Results of an exchange.
    enum Result : int
    {
        Ok = 0,
        AttemptsFailed = 4,
        ShortRecord = 6,
        BodyPastRecord = 7,
        NoReply = 9
    };

    static constexpr int Attempts = 5;
    static constexpr int WaitMs = 500;
    // An exchange gives up when a wait that began this long after the write
    // or the last input ends without input.
    static constexpr int SilenceMs = 200;

    explicit BootLoaderLink(QSerialPort* port);

    // Sends the connect request and looks, in two waits of waitMs each, for the answer.
    bool connectAttempt(int waitMs);
    // One exchange of the record.
    int exchange(const QByteArray& record);
    // Up to five exchanges of the same record: Ok or AttemptsFailed.
    int exchangeWithRetries(const QByteArray& record);
    // The reply of the last exchange that passed, payload descrambled.
    const QByteArray& reply() const { return lastReply; }

private:
    QSerialPort* port;
    QByteArray lastReply;
};
