/*
 * Builds boot loader records and checks the replies to them, without touching the port. A record's
 * head packs its type and body length, which recordType and bodyLength unpack; the type then
 * selects the two characters that a reply must carry. checkReply tests the frame and its CRC
 * before it descrambles the payload and compares those characters.
 */
#include "devices/firmware/BootLoaderProtocol.h"

#include "core/Checksum.h"

namespace {

// The info request's body after its type and count: fixed text, zero padded.
constexpr char InfoText[] = "VOLTRIM GET DEVICE INFO";
constexpr int InfoBodySize = 40;

} // namespace

QByteArray BootLoaderProtocol::connectRequest()
{
    return QByteArray(ConnectRequest, sizeof ConnectRequest);
}

QByteArray BootLoaderProtocol::connectAnswer()
{
    return QByteArray(ConnectAnswer, sizeof ConnectAnswer);
}

QByteArray BootLoaderProtocol::infoRequest()
{
    QByteArray rest(InfoBodySize - BodyHeadSize, '\0');
    rest.replace(0, int(sizeof InfoText) - 1, InfoText);
    QByteArray body(1, char(InfoRecord));
    body += littleEndianBytes(quint32(rest.size()), 2) + rest;
    // The two zeros lie outside the length in the head, so bodyLength does not count them.
    return record(InfoRecord, body) + QByteArray(2, '\0');
}

QByteArray BootLoaderProtocol::record(int type, const QByteArray& body)
{
    QByteArray bytes;
    // The length has 12 bits, so a body may hold at most 4095 bytes. For 300 (0x12C) the upper
    // half of this byte is 1 and the next byte 0x2C; bodyLength joins them to 0x12C again.
    bytes.append(char(((body.size() >> 4) & 0xF0) | (type & 0x0F)));
    bytes.append(char(body.size() & 0xFF));
    return bytes + body;
}

int BootLoaderProtocol::recordType(const QByteArray& record)
{
    return record.isEmpty() ? -1 : quint8(record.at(0)) & 0x0F;
}

int BootLoaderProtocol::bodyLength(const QByteArray& record)
{
    if (record.size() < RecordHeadSize)
        return -1;
    return ((quint8(record.at(0)) & 0xF0) << 4) | quint8(record.at(1));
}

const char* BootLoaderProtocol::replyTag(int type)
{
    switch (type) {
    case WriteRecord:
    case LastWriteRecord:
        return "R8";
    case EraseRecord:
        return "R6";
    case VerifyRecord:
        return "R5";
    case InfoRecord:
        return "R1";
    default:
        // Without a tag checkReply refuses every reply, so a record of such a type cannot complete
        // an exchange.
        return nullptr;
    }
}

quint8 BootLoaderProtocol::descramble(quint8 byte, quint8 key)
{
    return quint8((byte + ScrambleConstant) & 0xFF) ^ key;
}

int BootLoaderProtocol::checkReply(const QByteArray& record, const QByteArray& reply, QByteArray* descrambled)
{
    if (record.size() < 3)
        return ShortRecord;
    const char* tag = replyTag(recordType(record));
    if (!tag)
        return NoReplyTag;
    if (reply.size() < ReplyOverhead)
        return ShortReply;
    const auto* bytes = reinterpret_cast<const quint8*>(reply.constData());
    if (bytes[0] != ReplyHead)
        return WrongHead;
    const int count = bytes[2];
    // A count of 10 needs at least 15 bytes: with 14, 10 >= 10 fails. Bytes beyond the frame are
    // ignored.
    if (count >= reply.size() - 4)
        return WrongLength;
    // The sum runs over the stored CRC as well, which leaves 0 for an intact frame. It covers the
    // scrambled bytes, so it must come before descrambling.
    if (crc16Seeded(bytes, unsigned(count + ReplyOverhead), CrcSeed) != 0)
        return WrongCrc;
    QByteArray plain = reply.left(count + ReplyOverhead);
    const quint8 key = bytes[1];
    for (int i = PayloadOffset; i < plain.size(); ++i)
        plain[i] = char(descramble(quint8(plain.at(i)), key));
    // A payload too short for the tag cannot carry it.
    if (count < 2 || plain.at(PayloadOffset) != tag[0] || plain.at(PayloadOffset + 1) != tag[1])
        return WrongTag;
    if (descrambled)
        *descrambled = plain;
    return Passed;
}
