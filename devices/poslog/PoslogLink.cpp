#include "devices/poslog/PoslogLink.h"

#include "core/Checksum.h"
#include "devices/poslog/PoslogLog.h"
#include "devices/poslog/PoslogReply.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSignalBlocker>

namespace {

// The parameters of the header and message requests: first message number,
// count and two reserved bytes.
QByteArray rangeParameters(quint32 first, quint16 count)
{
    return littleEndianBytes(first, 4) + littleEndianBytes(count, 2) + QByteArray(2, '\0');
}

// Every track, from the first message on.
constexpr quint32 AllTracks = 0xFFFFFFFF;

} // namespace

PoslogLink::PoslogLink(QSerialPort* port)
    : port(port)
{
}

void PoslogLink::waitForData(int ms)
{
    // The worker's input handler stays out of the exchange's own waits.
    const QSignalBlocker blocker(port);
    port->waitForReadyRead(ms);
}

bool PoslogLink::silent(const QElapsedTimer& sinceByte, int byteTimeoutMs) const
{
    // A closed port brings nothing more. Otherwise silence only when nothing
    // came meanwhile: a thread held up past the limit still takes the bytes that arrived.
    if (!port->isOpen())
        return true;
    return (instantSilence || sinceByte.elapsed() > byteTimeoutMs) && port->bytesAvailable() <= 0;
}

int PoslogLink::transaction(PoslogPacket request, int byteTimeoutMs, int totalTimeoutMs)
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer byteTimer;
    char byte;

    if (!request.isEmpty()) {
        port->clear();
        rxBuffer.clear();
        const QByteArray& bytes = request.finalize();
        {
            const QSignalBlocker blocker(port);
            if (port->write(bytes) != bytes.size()
                || (port->bytesToWrite() > 0 && !port->waitForBytesWritten(WriteTimeoutMs)))
                return EchoTimeout;
        }
        // The echo, found by a window that slides over whatever comes in front of it.
        byteTimer.start();
        for (;;) {
            if (total.elapsed() > totalTimeoutMs)
                return EchoTimeout;
            if (port->bytesAvailable() > 0 && port->getChar(&byte)) {
                byteTimer.restart();
                rxBuffer.append(byte);
                if (rxBuffer.size() == bytes.size()) {
                    if (rxBuffer == bytes)
                        break;
                    rxBuffer.remove(0, 1);
                }
                continue;
            }
            waitForData(1);
            if (silent(byteTimer, byteTimeoutMs))
                return ByteTimeout;
        }
    }

    rxBuffer.clear();
    byteTimer.start();
    for (;;) {
        if (total.elapsed() > totalTimeoutMs)
            return ReplyTimeout;
        if (port->bytesAvailable() <= 0 || !port->getChar(&byte)) {
            waitForData(1);
            if (silent(byteTimer, byteTimeoutMs))
                return ByteTimeout;
            continue;
        }
        byteTimer.restart();
        rxBuffer.append(byte);
        // Resynchronises on 0x3C 0x01.
        if (rxBuffer.size() == 2 && quint8(rxBuffer.at(1)) != PoslogPacket::Version)
            rxBuffer.remove(0, 1);
        if (rxBuffer.size() == 1 && quint8(rxBuffer.at(0)) != PoslogPacket::ReplyHeader)
            rxBuffer.clear();
        if (rxBuffer.size() < 5)
            continue;
        const auto* bytes = reinterpret_cast<const quint8*>(rxBuffer.constData());
        if (PoslogReply::checkResponse(bytes, rxBuffer.size()) == PoslogReply::Valid)
            return Ok;
        if (rxBuffer.size() >= 6 && rxBuffer.size() >= bytes[2])
            return CheckFailed;
    }
}

int PoslogLink::transactionWithRetry(const PoslogPacket& request, int byteTimeoutMs, int totalTimeoutMs)
{
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (transaction(request, byteTimeoutMs, totalTimeoutMs) == Ok)
            return Ok;
    }
    return RetriesFailed;
}

int PoslogLink::namedCommand(
    const PoslogPacket& request, int byteTimeoutMs, int totalTimeoutMs, int failure, const char* errorLine)
{
    if (transactionWithRetry(request, byteTimeoutMs, totalTimeoutMs) == Ok)
        return Ok;
    if (errorLine)
        qCDebug(lcPoslog) << errorLine;
    return failure;
}

int PoslogLink::probe()
{
    const PoslogPacket request = PoslogPacket::request(RecordingControl, QByteArray(1, char(ProbeMode)));
    return transaction(request, timing.loggerShortByteMs, timing.loggerShortTotalMs) == Ok
        ? int(Ok)
        : int(RetriesFailed);
}

int PoslogLink::GPS_SndDisableRecording(quint8 mode)
{
    return namedCommand(PoslogPacket::request(RecordingControl, QByteArray(1, char(mode))),
        timing.loggerShortByteMs, timing.loggerShortTotalMs, DisableRecordingFailed,
        "Error_GPS_SndDisableRecording !!!");
}

int PoslogLink::GPS_SndReadVersion()
{
    return namedCommand(PoslogPacket::request(ReadVersion, QByteArray()), timing.loggerShortByteMs,
        timing.loggerShortTotalMs, ReadVersionFailed, "Error_GPS_SndReadVersion !!!");
}

int PoslogLink::GPS_SndSetVariable(quint8 variable, quint16 value)
{
    return namedCommand(PoslogPacket::request(SetVariable, char(variable) + littleEndianBytes(value, 2)),
        timing.loggerShortByteMs, timing.loggerShortTotalMs, SetVariableFailed, nullptr);
}

int PoslogLink::GPS_SndReadMemory(quint32 first, quint16 count)
{
    return namedCommand(PoslogPacket::request(ReadMemory, rangeParameters(first, count)),
        timing.loggerLongByteMs, timing.loggerLongTotalMs, ReadMemoryFailed, "Error_GPS_SndReadMemory !!!");
}

int PoslogLink::requestHeads(quint16 count)
{
    return namedCommand(PoslogPacket::request(GetHeads, rangeParameters(AllTracks, count)),
        timing.loggerLongByteMs, timing.loggerLongTotalMs, GetHeadsFailed, "Error_GPS_GetHeads !!!");
}

quint16 PoslogLink::baudDivisor(int baud)
{
    return quint16(int(1000000.0 / baud * 8 + 0.5));
}

int PoslogLink::setBaudDivisor(int baud)
{
    return GPS_SndSetVariable(BaudDivisorVariable, baudDivisor(baud));
}

int PoslogLink::setPortBaudRate(int baud)
{
    // A port at that speed already is left as it is, unconfigured.
    if (port->baudRate() == baud || port->setBaudRate(baud))
        return Ok;
    qCDebug(lcPoslog).noquote() << QStringLiteral("The serial port refused the line speed of %1 Bd").arg(baud);
    return PortBaudRateFailed;
}

int PoslogLink::setBaudRate(int baud)
{
    const int module = setBaudDivisor(baud);
    const int line = setPortBaudRate(baud);
    if (module == Ok || line != Ok)
        return module | line;
    // The module did not answer at the old speed: it may have switched all
    // the same and lost only its answer.
    if (setBaudDivisor(baud) == Ok)
        return Ok;
    // Or it listens at the other speed, never having heard the divisor, or
    // left at the fast speed by a download that did not end: once more from there.
    setPortBaudRate(baud == SlowBaud ? FastBaud : SlowBaud);
    const int again = setBaudDivisor(baud);
    return again | setPortBaudRate(baud);
}
