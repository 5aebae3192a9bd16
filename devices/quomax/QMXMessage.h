#pragma once

#include <QByteArray>
#include <QtGlobal>

// The Quomax terminal's message frame: header (0x3E from the program, 0x3C
// from the terminal), length type (1: one length byte; 2: two length bytes,
// least significant first, then a frame sequence number 1..15), the length
// of the whole frame, a payload whose first byte is the command, and the
// CRC-16/KERMIT of everything before it, least significant byte first.
namespace QMXMessage {

enum Header : quint8
{
    ProgramHeader = 0x3E,
    TerminalHeader = 0x3C,
};

enum LengthType : quint8
{
    OneLengthByte = 1,
    TwoLengthBytes = 2,
};

enum Command : quint8
{
    Identify = 0x02, // the identification block
    Entries = 0x16, // a list of entries: tag, u16 value length, value
    ItemList = 0x30, // live items the terminal sends by itself
};

// Entry tags of the program's requests.
enum EntryTag : quint8
{
    SectionTableTag = 0x01,
    ActiveFatTag = 0x02,
    SectorsTag = 0x10, // value: u32 first sector, u16 sector count
};

constexpr int MaxLength = 10260;
constexpr int MinLength = 6;
constexpr int CrcSize = 2;
constexpr int SectorSize = 512;
constexpr int EntryHeadSize = 3; // tag and u16 value length

// Offset of the payload in a frame of that length type.
constexpr int payloadOffset(int lengthType)
{
    return lengthType == TwoLengthBytes ? 5 : 3;
}

// A frame of length type 2 around payload: header, type, length, the
// sequence byte, payload and CRC. Empty when it would exceed MaxLength.
QByteArray build(quint8 header, quint8 sequence, const QByteArray& payload);

// Appends one entry (tag, value length, value) to a payload.
void appendEntry(QByteArray& payload, quint8 tag, const QByteArray& value);

// The CRC over the whole frame, its own CRC included, is 0.
bool crcHolds(const quint8* frame, int length);

} // namespace QMXMessage
