#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVector>

// One 32-byte entry of a Quomax terminal's flash file table, fields in their
// order in flash (numbers least significant byte first).
struct SoundFatItem_t
{
    static constexpr int Size = 32;
    static constexpr int NameSize = 12;

    // The entry stored at bytes (Size bytes).
    static SoundFatItem_t fromBytes(const quint8* bytes);

    // Bit 15 set and bit 14 clear: the entry names a file.
    bool isValid() const { return (flags & 0xC000) == 0x8000; }
    // The name field as Latin-1 text up to its first NUL.
    QString nameText() const;
    // The packed DOS date and time as a local date-time; a month or day of 0
    // counts as 1. Invalid when the fields name no real date or time.
    QDateTime dateTime() const;

    quint16 flags = 0;
    quint16 id = 0;
    quint32 start = 0; // first sector, relative to the section's data area
    quint32 length = 0; // bytes
    char name[NameSize] = {};
    quint32 dosDateTime = 0;
    quint16 reserved = 0;
    quint8 spare[2] = {};
};

// The valid entries of one table, in table order.
using SoundFATVector = QVector<SoundFatItem_t>;

Q_DECLARE_METATYPE(SoundFatItem_t)
Q_DECLARE_METATYPE(SoundFATVector)
