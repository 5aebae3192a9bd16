/*
 * Carries out blocking request and reply exchanges with the terminal. A request is built into
 * transmit and written by exchangeFrame, which feeds the received bytes to procByte; checkMsg
 * finds the frame's end, procMsg tests it, and the caller's accept function decides whether it
 * answers the request. payload() points into the receive buffer, so its bytes must be used before
 * the next byte arrives. The sequence number advances with each valid frame, so a repeat after
 * silence carries the same number.
 */
#include "devices/quomax/QMXMessageLink.h"

#include "core/Checksum.h"
#include "devices/base/ProgressPercent.h"
#include "devices/quomax/QuomaxLog.h"

#include <QElapsedTimer>
#include <QSerialPort>

#include <cstring>

namespace {

// The frame sequence number of the whole process; only the serial thread uses it.
int frameSequence = 1;

constexpr int SectorReplyHead = 10; // 0x16, 0x10, u16, u32 first sector, u16 count

void trace(const char* text)
{
    qCDebug(lcQuomax) << text;
}

} // namespace

QMXMessageLink::QMXMessageLink(QSerialPort* port, const ProtocolTiming& timing)
    : port(port)
    , limitMs(timing.terminalExchangeMs)
{
}

void QMXMessageLink::clear()
{
    transmitLength = 0;
    receiveLength = 0;
    m_state = Assembling;
}

int QMXMessageLink::sequence()
{
    return frameSequence;
}

void QMXMessageLink::nextSequence()
{
    // 15 goes back to 1, as does a value outside 1..14, so 0 is never sent.
    frameSequence = frameSequence >= 1 && frameSequence <= 14 ? frameSequence + 1 : 1;
}

int QMXMessageLink::procByte(quint8 byte)
{
    if (m_state != Assembling)
        clear();
    if (receiveLength >= quint32(ReceiveSize)) {
        trace("procByte overflow");
        clear();
        return m_state;
    }
    receive[receiveLength++] = byte;
    switch (checkMsg()) {
    case Complete:
        procMsg();
        break;
    case Reject:
        // Slide over the input until a plausible frame head is buffered.
        if (receiveLength > 1)
            std::memmove(receive, receive + 1, receiveLength - 1);
        // After a bad head five of the six bytes remain, so the next byte makes six again and the
        // head test runs one byte further on. Where checkMsg has emptied the buffer itself, the
        // length stays 0.
        receiveLength = receiveLength > 1 ? receiveLength - 1 : 0;
        break;
    default:
        break;
    }
    return m_state;
}

int QMXMessageLink::checkMsg()
{
    if (receiveLength <= 5)
        return NeedMore;
    if (receiveLength == 6) {
        if ((receive[0] & ~0x02) != QMXMessage::TerminalHeader)
            return Reject;
        const quint8 type = receive[1];
        if (type != QMXMessage::OneLengthByte && type != QMXMessage::TwoLengthBytes)
            return Reject;
        // Length bytes 0x08 0x02 give 8 + 2 * 256 = 520. A one-byte length is at most 255 and
        // needs no test against MaxLength.
        expectedLength = receive[2] + (type == QMXMessage::TwoLengthBytes ? receive[3] * 256 : 0);
        if (type == QMXMessage::TwoLengthBytes && expectedLength > QMXMessage::MaxLength) {
            trace("Error checkMsg len>MAX");
            clear();
            return Reject;
        }
    }
    if (receiveLength == quint32(expectedLength))
        return Complete;
    if (receiveLength < quint32(expectedLength))
        return NeedMore;
    // Reached when the length field names fewer than the six bytes already held, for example 4.
    trace("Error checkMsg len>RQ");
    clear();
    return Reject;
}

// Frames of type 1 carry no sequence number, so for them the CRC alone decides.
int QMXMessageLink::procMsg()
{
    if (!QMXMessage::crcHolds(receive, int(receiveLength))) {
        m_state = CrcError;
        trace("procMsg CRC error");
    } else if (receive[1] == QMXMessage::TwoLengthBytes && receive[4] != frameSequence) {
        m_state = SequenceError;
        trace("procMsg FSN error");
    } else {
        m_state = ValidFrame;
        nextSequence();
    }
    return m_state;
}

const quint8* QMXMessageLink::payload() const
{
    return m_state == ValidFrame ? receive + QMXMessage::payloadOffset(receive[1]) : nullptr;
}

int QMXMessageLink::payloadLength() const
{
    if (m_state != ValidFrame)
        return 0;
    // A type 2 frame of 520 bytes leaves 520 - (5 + 2) = 513. One of 6 bytes is shorter than its
    // overhead of 7 and gives 0.
    const int headers = QMXMessage::payloadOffset(receive[1]) + QMXMessage::CrcSize;
    return int(receiveLength) > headers ? int(receiveLength) - headers : 0;
}

void QMXMessageLink::buildRequest(const QByteArray& payload)
{
    const QByteArray frame
        = QMXMessage::build(QMXMessage::ProgramHeader, quint8(frameSequence & 0x0F), payload);
    std::memcpy(transmit, frame.constData(), size_t(frame.size()));
    transmitLength = quint32(frame.size());
}

int QMXMessageLink::exchangeFrame(const std::function<bool()>& accept)
{
    QElapsedTimer clock;
    clock.start();
    // Drops a partial frame of an earlier exchange; a finished one is cleared by procByte on the
    // first new byte.
    receiveLength = 0;
    if (!port)
        return NoPort;
    port->write(reinterpret_cast<const char*>(transmit), qint64(transmitLength));
    if (port->bytesToWrite() > 0 && !port->waitForBytesWritten(limitMs))
        return NoAnswer;
    for (;;) {
        if (port->bytesAvailable() <= 0 && !port->waitForReadyRead(limitMs))
            return NoAnswer;
        // The wait above fails only on silence, so a line that keeps sending is stopped here. As a
        // wait can begin just before the limit, an exchange can last about twice as long.
        if (clock.elapsed() > limitMs)
            return TimedOut;
        // Byte by byte, so input behind an accepted reply stays in the port.
        char byte;
        while (port->getChar(&byte)) {
            if (procByte(quint8(byte)) == ValidFrame && accept())
                return Ok;
        }
    }
}

int QMXMessageLink::readBlock(quint8* destination, int capacity, int* length)
{
    *length = 0;
    buildRequest(QByteArray(1, char(QMXMessage::Identify)));
    // Input left from earlier traffic is thrown away, so it cannot be taken for the reply.
    if (port)
        port->clear();
    return exchangeFrame([&] {
        const quint8* p = payload();
        const int n = payloadLength();
        if (n < 2 || p[0] != QMXMessage::Identify || n - 1 > capacity)
            return false;
        std::memset(destination, 0, size_t(capacity));
        std::memcpy(destination, p + 1, size_t(n - 1));
        *length = n - 1;
        return true;
    });
}

int QMXMessageLink::exchange(quint8* destination, int capacity, quint8 tag)
{
    QByteArray request(1, char(QMXMessage::Entries));
    QMXMessage::appendEntry(request, tag, QByteArray());
    buildRequest(request);
    return exchangeFrame([&] {
        const quint8* p = payload();
        const int length = payloadLength();
        if (length < 4 || p[0] != QMXMessage::Entries || p[1] != tag)
            return false;
        // The value starts behind command, tag and length: 512 bytes of value need a payload of
        // exactly 516, so a reply with a second entry is refused.
        const int n = int(readLittleEndian(p + 2, 2));
        if (n > capacity || n <= 4 || length != n + 4)
            return false;
        std::memset(destination, 0, size_t(capacity));
        std::memcpy(destination, p + 4, size_t(n));
        return true;
    });
}

int QMXMessageLink::readEntry(quint8 tag, quint8* destination, int capacity)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (exchange(destination, capacity, tag) == Ok)
            return Ok;
    }
    return AttemptsFailed;
}

int QMXMessageLink::requestSectors(quint32 first, quint16 count)
{
    QByteArray request(1, char(QMXMessage::Entries));
    QMXMessage::appendEntry(
        request, QMXMessage::SectorsTag, littleEndianBytes(first, 4) + littleEndianBytes(count, 2));
    buildRequest(request);
    // Takes the first valid frame and leaves its content to acceptSectors, so a wrong reply costs
    // readSectors an attempt instead of more waiting.
    return exchangeFrame([] { return true; });
}

bool QMXMessageLink::acceptSectors(quint16 count) const
{
    const quint8* p = payload();
    const int length = payloadLength();
    // Without a valid frame the length is 0, so the null p is not read.
    if (length < SectorReplyHead || p[0] != QMXMessage::Entries || p[1] != QMXMessage::SectorsTag)
        return false;
    const quint32 replyCount = readLittleEndian(p + 8, 2);
    // 17 sectors need 17 * 512 + 10 = 8714 bytes of payload.
    return replyCount == count && quint32(length) == replyCount * QMXMessage::SectorSize + SectorReplyHead;
}

// destination must hold count * 512 bytes. When a chunk uses up its attempts, the chunks before it
// have already been written.
int QMXMessageLink::readSectors(quint32 first, quint32 count, int chunk, quint8* destination)
{
    if (chunk <= 0)
        return ChunkZero;
    if (chunk > MaxChunk)
        return ChunkTooLarge;
    quint32 remaining = count;
    int attempts = 0;
    while (remaining > 0) {
        const quint16 size = quint16(qMin(quint32(chunk), remaining));
        ++attempts;
        if (requestSectors(first, size) != Ok || !acceptSectors(size)) {
            if (attempts >= Attempts)
                return AttemptsFailed;
            continue;
        }
        std::memcpy(destination, payload() + SectorReplyHead, size_t(size) * QMXMessage::SectorSize);
        // Counts the sectors before this chunk: 40 sectors in chunks of 17 report 0, 42 and 85.
        // The product is taken in 64 bits because count * 100 can exceed 32.
        setProgressPercent(int(quint64(count - remaining) * 100 / count));
        remaining -= size;
        first += size;
        destination += size_t(size) * QMXMessage::SectorSize;
        attempts = 0;
    }
    return Ok;
}
