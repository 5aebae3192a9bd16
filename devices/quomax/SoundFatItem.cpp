/*
 * Decodes a file table entry field by field, so neither struct padding nor the machine's byte
 * order matters.
 */
#include "devices/quomax/SoundFatItem.h"

#include "core/Checksum.h"

#include <cstring>

SoundFatItem_t SoundFatItem_t::fromBytes(const quint8* bytes)
{
    SoundFatItem_t item;
    item.flags = quint16(readLittleEndian(bytes, 2));
    item.id = quint16(readLittleEndian(bytes + 2, 2));
    item.start = readLittleEndian(bytes + 4, 4);
    item.length = readLittleEndian(bytes + 8, 4);
    std::memcpy(item.name, bytes + 12, NameSize);
    item.dosDateTime = readLittleEndian(bytes + 24, 4);
    item.reserved = quint16(readLittleEndian(bytes + 28, 2));
    std::memcpy(item.spare, bytes + 30, sizeof item.spare);
    return item;
}

QString SoundFatItem_t::nameText() const
{
    // A name that fills its 12 bytes has no NUL, so the search is bounded by NameSize.
    return QString::fromLatin1(name, int(qstrnlen(name, NameSize)));
}

QDateTime SoundFatItem_t::dateTime() const
{
    const quint32 v = dosDateTime;
    const int year = 1980 + int(v >> 25);
    const int month = qMax(1, int((v >> 21) & 0x0F));
    const int day = qMax(1, int((v >> 16) & 0x1F));
    // Seconds are stored halved: a low word of 0x6DAA holds 13, 45 and 10, which is 13:45:20.
    const QTime time(int((v >> 11) & 0x1F), int((v >> 5) & 0x3F), int(v & 0x1F) * 2);
    return QDateTime(QDate(year, month, day), time, Qt::LocalTime);
}
