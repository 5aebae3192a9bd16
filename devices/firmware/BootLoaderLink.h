#pragma once

#include "devices/base/ProtocolTiming.h"

#include <QByteArray>

#include <atomic>

class QSerialPort;

// The blocking exchanges with a device's boot loader on the worker's port:
// the connect handshake and the record exchange, in which the body of a
// record goes out and the reply that its type asks for must come back
// (after the line's echo of the body). Runs in the serial thread while the
// updater's busy flag keeps the worker's own frame parser away from the port;
// another thread may cancel it through the flag it is given.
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
        NoReply = 9,
        Cancelled = 10
    };

    static constexpr int Attempts = 5;
    // A write that is not out by then fails.
    static constexpr int WriteWaitMs = 500;
    // How soon a wait notices that the exchange was cancelled.
    static constexpr int CancelCheckMs = 50;

    // While cancel is set, every wait ends at once and exchanges end with Cancelled.
    BootLoaderLink(QSerialPort* port, const std::atomic<bool>* cancel);

    // The waits of an exchange: each wait for input lasts at most the boot
    // loader's wait; an exchange gives up when a wait that began its silence
    // after the write or the last input ends without input, and ends after
    // its limit whatever still arrives (the echo of the longest body and the
    // longest reply take about 1.2 s at 38400 Bd).
    void setTiming(const ProtocolTiming& value) { timing = value; }

    // Sends the connect request and looks, in two waits of waitMs each, for the answer.
    bool connectAttempt(int waitMs);
    // One exchange of the record.
    int exchange(const QByteArray& record);
    // Up to five exchanges of the same record: Ok, AttemptsFailed or Cancelled.
    int exchangeWithRetries(const QByteArray& record);
    // The reply of the last exchange that passed, payload descrambled.
    const QByteArray& reply() const { return lastReply; }

private:
    bool cancelled() const { return cancel && cancel->load(); }
    // Waits up to waitMs for input that is not read yet; false on a timeout,
    // a broken port or a cancel.
    bool waitForInput(qint64 waitMs) const;

    QSerialPort* port;
    ProtocolTiming timing;
    const std::atomic<bool>* cancel;
    QByteArray lastReply;
};
