#pragma once

#include <QByteArray>
#include <QtGlobal>

// The boot loader's side of a firmware update, as the program and the test
// boot loader both need it: the connect handshake, the record layout, the
// reply frame and its check. A record is a 2-byte head (bits 7-4 of byte 0
// and byte 1: the 12-bit body length; bits 3-0 of byte 0: the record type)
// and a body; only the body goes on the line. A body starts with its record
// type and a u16 count of the bytes after that count, least significant
// byte first, so that the boot loader can frame it.
//
// A reply: 0xAD, a key byte K, the payload length c, c payload bytes that
// begin with the two-letter reply tag, and a CRC. The CRC-16 started at
// 0x7777 over all c + 5 bytes as they arrive gives 0; the c + 2 bytes from
// offset 3 are scrambled: each byte b of the line reads ((b + A) mod 256) XOR K.
class BootLoaderProtocol
{
public:
    static constexpr int LineSpeed = 38400;

    static constexpr char ConnectRequest[5] = { '\x1B', 'V', 'B', 'L', '\r' };
    static constexpr char ConnectAnswer[2] = { '\x06', 'K' };

    static constexpr quint8 ReplyHead = 0xAD;
    static constexpr quint16 CrcSeed = 0x7777;
    static constexpr quint8 ScrambleConstant = 0x5C;
    static constexpr int ReplyOverhead = 5; // head, key, length, two CRC bytes
    static constexpr int PayloadOffset = 3;

    static constexpr int RecordHeadSize = 2;
    static constexpr int MaxBodyLength = 0x0FFF;
    static constexpr int BodyHeadSize = 3; // record type, u16 count

    // Record types and the tag of the reply each must get.
    enum RecordType : int
    {
        WriteRecord = 1, // u32 address, data
        LastWriteRecord = 2, // the same, for the end of a region
        EraseRecord = 3, // u32 size of the firmware
        VerifyRecord = 5, // u16 CRC-16 of the written firmware
        InfoRecord = 15
    };

    // The info reply's payload: the tag, then five items of a byte that is
    // not used and a u16: hardware id, boot loader version, firmware
    // version, device id low, device id high.
    static constexpr int InfoItems = 5;
    static constexpr int InfoPayloadSize = 2 + 3 * InfoItems;

    // Results of checkReply.
    enum Check : int
    {
        Passed = 0,
        ShortRecord = 1,
        NoReplyTag = 2,
        ShortReply = 3,
        WrongHead = 4,
        WrongLength = 5,
        WrongCrc = 6,
        WrongTag = 7
    };

    static QByteArray connectRequest();
    static QByteArray connectAnswer();
    // The get-info record: type 15 with a 40-byte body and two zero bytes.
    static QByteArray infoRequest();

    // A record of that type with that body.
    static QByteArray record(int type, const QByteArray& body);
    static int recordType(const QByteArray& record);
    static int bodyLength(const QByteArray& record);
    // The two-letter tag a reply to that record type carries; null when no reply is accepted.
    static const char* replyTag(int type);

    // Checks a reply against the record it answers; on Passed, descrambled
    // (when given) gets the reply's first c + 5 bytes with payload and CRC descrambled.
    static int checkReply(const QByteArray& record, const QByteArray& reply, QByteArray* descrambled);
    static quint8 descramble(quint8 byte, quint8 key);
};
