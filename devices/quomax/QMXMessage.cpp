/*
 * Builds frames and tagged entries for the Quomax terminal and tests received frames against the
 * same CRC-16.
 */
#include "devices/quomax/QMXMessage.h"

#include "core/Checksum.h"

namespace QMXMessage {

QByteArray build(quint8 header, quint8 sequence, const QByteArray& payload)
{
    // The length field counts the whole frame: a one-byte payload gives 5 + 1 + 2 = 8.
    const int length = payloadOffset(TwoLengthBytes) + payload.size() + CrcSize;
    if (length > MaxLength)
        return {};
    QByteArray frame;
    frame.reserve(length);
    frame.append(char(header)).append(char(TwoLengthBytes));
    frame.append(littleEndianBytes(quint32(length), 2));
    frame.append(char(sequence)).append(payload);
    // Must come last, because the CRC covers each byte appended so far.
    frame.append(littleEndianBytes(
        crc16(reinterpret_cast<const quint8*>(frame.constData()), unsigned(frame.size())), 2));
    return frame;
}

void appendEntry(QByteArray& payload, quint8 tag, const QByteArray& value)
{
    payload.append(char(tag));
    payload.append(littleEndianBytes(quint32(value.size()), 2));
    payload.append(value);
}

bool crcHolds(const quint8* frame, int length)
{
    return crc16(frame, unsigned(length)) == 0;
}

} // namespace QMXMessage
