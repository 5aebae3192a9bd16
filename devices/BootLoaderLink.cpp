#include "devices/BootLoaderLink.h"

#include "devices/BootLoaderProtocol.h"
#include "devices/UpdaterLog.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSignalBlocker>

namespace {

// Clears both directions of the line, then writes the bytes out.
bool send(QSerialPort* port, const QByteArray& bytes)
{
    if (!port->isOpen())
        return false;
    port->clear();
    port->clearError();
    if (port->write(bytes) != bytes.size())
        return false;
    port->flush();
    return port->bytesToWrite() == 0 || port->waitForBytesWritten(BootLoaderLink::WaitMs);
}

// Waits for input that is not read yet; false on a timeout or a broken port.
bool waitForInput(QSerialPort* port, int waitMs)
{
    return port->bytesAvailable() > 0 || port->waitForReadyRead(waitMs);
}

} // namespace

BootLoaderLink::BootLoaderLink(QSerialPort* port)
    : port(port)
{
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
        if (waitForInput(port, waitMs))
            buffer += port->readAll();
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
        const qint64 now = clock.elapsed();
        if (!waitForInput(port, WaitMs)) {
            qCDebug(lcUpdater) << "No data " << round;
            // A port that fails at once would otherwise turn this into a busy loop.
            const bool broken = !port->isOpen()
                || (port->error() != QSerialPort::TimeoutError && port->error() != QSerialPort::NoError);
            if (broken || now - lastInput > SilenceMs)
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
        if (BootLoaderProtocol::checkReply(record, reply, &plain) == BootLoaderProtocol::Passed) {
            lastReply = plain;
            return Ok;
        }
    }
}

int BootLoaderLink::exchangeWithRetries(const QByteArray& record)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (exchange(record) == Ok)
            return Ok;
    }
    return AttemptsFailed;
}
