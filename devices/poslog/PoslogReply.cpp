/*
 * Checks a received frame and splits it into fields. checkResponse decides whether the bytes form
 * a whole, undamaged reply; parse does not look at the CRC itself and relies on that earlier
 * check. What parse cannot find within the length keeps its default value.
 */
#include "devices/poslog/PoslogReply.h"

#include "core/Checksum.h"
#include "devices/poslog/PoslogPacket.h"

#include <cstring>

int PoslogReply::checkResponse(const quint8* bytes, int length)
{
    if (length < 5)
        return TooShort;
    if (bytes[0] != PoslogPacket::ReplyHeader || bytes[1] != PoslogPacket::Version)
        return BadHeader;
    // Also the result while a reply is still arriving: PoslogLink::transaction asks again after
    // each further byte until the declared length is reached.
    if (bytes[2] != length)
        return BadLength;
    if (PoslogPacket::crc(reinterpret_cast<const char*>(bytes), length) != 0)
        return BadCrc;
    return Valid;
}

PoslogReply PoslogReply::parse(const quint8* bytes, int length)
{
    PoslogReply reply;
    if (length <= 2)
        return reply;
    reply.header = quint16(readLittleEndian(bytes, 2));
    reply.length = bytes[2];
    if (reply.length != length || length == 3)
        return reply;
    // Field by field as far as the declared length reaches.
    if (length > 3)
        reply.command = bytes[3];
    // Each test names the field's last byte: bytes 4 to 7 need a length of at least 8.
    if (length > 7)
        reply.first = readLittleEndian(bytes + 4, 4);
    if (length > 11)
        reply.count = readLittleEndian(bytes + 8, 4);
    if (length > 12)
        reply.reserved = bytes[12];
    if (length > 13)
        reply.kind = bytes[13];
    if (length > 14)
        reply.textLength = bytes[14];
    if (length > 16)
        reply.trackNumber = quint16(readLittleEndian(bytes + 15, 2));
    if (length > 18)
        reply.impulse = quint16(readLittleEndian(bytes + 17, 2));
    if (length > 19)
        reply.day = bytes[19];
    if (length > 20)
        reply.month = bytes[20];
    if (length > 21)
        reply.year = bytes[21];
    // The text's last byte must lie inside the reply, or no text is copied; text beyond MaxText is
    // cut off.
    if (reply.textLength + TextOffset - 1 < length) {
        const int size = qMin(int(reply.textLength), MaxText);
        std::memcpy(reply.text, bytes + TextOffset, size_t(size));
        reply.text[size] = '\0';
    }
    return reply;
}

PoslogReply PoslogReply::parse(const QByteArray& bytes)
{
    return parse(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
}

QByteArray PoslogReply::textBytes() const
{
    // Ends at the first zero byte, within the array's size.
    return QByteArray(text, int(qstrnlen(text, sizeof text)));
}
