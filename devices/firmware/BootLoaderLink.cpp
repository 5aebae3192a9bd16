/*
 * Runs blocking request and reply exchanges over a serial port. An exchange sends only the body of
 * a record, then gathers input until BootLoaderProtocol::checkReply accepts it, a time limit
 * passes, the port breaks or the cancel flag is set. The connect handshake shares the same send
 * step and sliced waits. An accepted reply stays stored until the next exchange clears it.
 */
#include "devices/firmware/BootLoaderLink.h"

#include "devices/firmware/BootLoaderProtocol.h"
#include "devices/firmware/UpdaterLog.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSignalBlocker>

namespace {

// Clears both directions of the line, then writes the bytes out.
bool send(QSerialPort* port, const QByteArray& bytes)
{
    if (!port->isOpen())
        return false;
    // Leftover input goes first, or a late reply to an earlier attempt could pass for the answer
    // to this one. The old error goes too, since isBroken reads it.
    port->clear();
    port->clearError();
    if (port->write(bytes) != bytes.size())
        return false;
    port->flush();
    return port->bytesToWrite() == 0 || port->waitForBytesWritten(BootLoaderLink::WriteWaitMs);
}

bool isBroken(const QSerialPort* port)
{
    return !port->isOpen() || (port->error() != QSerialPort::TimeoutError && port->error() != QSerialPort::NoError);
}

} // namespace

BootLoaderLink::BootLoaderLink(QSerialPort* port, const std::atomic<bool>* cancel)
    : port(port)
    , cancel(cancel)
{
}

bool BootLoaderLink::waitForInput(qint64 waitMs) const
{
    QElapsedTimer waited;
    waited.start();
    while (port->bytesAvailable() == 0) {
        const qint64 left = waitMs - waited.elapsed();
        if (left <= 0 || cancelled())
            return false;
        // Short slices let a cancel be noticed in time: a wait of 120 ms runs as about 50, 50 and
        // 20 ms.
        if (port->waitForReadyRead(int(qMin<qint64>(left, CancelCheckMs))))
            return true;
        // A port that fails at once would otherwise turn this into a busy loop.
        if (isBroken(port))
            return false;
    }
    return true;
}

bool BootLoaderLink::connectAttempt(int waitMs)
{
    if (!send(port, BootLoaderProtocol::connectRequest()))
        return false;
    const QByteArray answer = BootLoaderProtocol::connectAnswer();
    // Nobody else may take the answer while the two waits run.
    const QSignalBlocker blocker(port);
    QByteArray buffer;
    bool found = false;
    for (int round = 0; round < 2; ++round) {
        if (waitForInput(waitMs))
            buffer += port->readAll();
        // Drops leading noise byte by byte. A rest shorter than the answer stays, so an answer
        // split across the two reads is still found in the second round.
        while (buffer.size() >= answer.size() && !buffer.startsWith(answer))
            buffer.remove(0, 1);
        found = found || buffer.startsWith(answer);
    }
    return found;
}

int BootLoaderLink::exchange(const QByteArray& record)
{
    lastReply.clear();
    if (record.size() < 3)
        return ShortRecord;
    const int bodySize = BootLoaderProtocol::bodyLength(record);
    // Bytes past the body are allowed but not sent: a 10-byte record may announce 8 body bytes, as
    // 8 < 9, but not 9.
    if (bodySize >= record.size() - 1)
        return BodyPastRecord;
    const QByteArray body = record.mid(BootLoaderProtocol::RecordHeadSize, bodySize);
    if (!send(port, body))
        return NoReply;

    QElapsedTimer clock;
    clock.start();
    qint64 lastInput = 0;
    bool echoRemoved = false;
    QByteArray reply;
    for (int round = 1;; ++round) {
        if (cancelled())
            return Cancelled;
        const qint64 now = clock.elapsed();
        // A line that keeps bringing bytes that never make a reply ends here.
        if (now >= timing.bootLoaderExchangeMs) {
            qCDebug(lcUpdater) << "No reply within" << timing.bootLoaderExchangeMs << "ms";
            return NoReply;
        }
        if (!waitForInput(qMin<qint64>(timing.bootLoaderWaitMs, timing.bootLoaderExchangeMs - now))) {
            if (cancelled())
                return Cancelled;
            qCDebug(lcUpdater) << "No data " << round;
            // The silence is measured up to the start of this wait, not its end; while it is
            // within the limit, the loop waits again.
            if (isBroken(port) || now - lastInput > timing.bootLoaderSilenceMs)
                return NoReply;
            continue;
        }
        reply += port->readAll();
        // The half-duplex line hands the body back before the reply.
        if (!echoRemoved && reply.size() >= body.size() && reply.startsWith(body)) {
            reply.remove(0, body.size());
            echoRemoved = true;
        }
        lastInput = now;
        QByteArray plain;
        // Any other result counts as a reply still incomplete, so a corrupt one is not reported as
        // such but runs into the time limits.
        if (BootLoaderProtocol::checkReply(record, reply, &plain) == BootLoaderProtocol::Passed) {
            lastReply = plain;
            return Ok;
        }
    }
}

int BootLoaderLink::exchangeWithRetries(const QByteArray& record)
{
    // Every failure but a cancel is retried, even a malformed record, so the caller sees
    // AttemptsFailed instead of the cause.
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const int result = exchange(record);
        if (result == Ok || result == Cancelled)
            return result;
    }
    return AttemptsFailed;
}
