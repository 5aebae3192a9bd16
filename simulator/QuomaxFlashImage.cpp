/*
 * Collects entries per section and lays them out as one run of 512-byte sectors, with a separate
 * section table that says where each part lies. The add methods only store entries; build() turns
 * them into table and flash, so entries added later need another build(), which also discards
 * overrides made on the earlier result. The overrides and sectors() work on the built bytes.
 */
#include "simulator/QuomaxFlashImage.h"

#include "core/Checksum.h"

#include <QtEndian>

namespace {

constexpr int EntrySize = 32;
constexpr int DescriptionsPerBlock = 25;
constexpr int DescriptionSize = 20;
constexpr int SectionTableVersion = 0x0102;

// Rounds up to whole sectors: 0 bytes need 0, 1 and 512 need 1, 513 need 2.
quint32 sectorsFor(qint64 bytes)
{
    return quint32((bytes + QuomaxFlashImage::SectorSize - 1) / QuomaxFlashImage::SectorSize);
}

// The result has exactly size bytes: longer input is cut, shorter input is filled up.
QByteArray padded(const QByteArray& bytes, int size, char fill = '\0')
{
    return bytes.left(size) + QByteArray(qMax(0, size - bytes.size()), fill);
}

} // namespace

QuomaxFlashImage::QuomaxFlashImage()
{
    // The array has no initial values of its own, and build() reads every element.
    for (quint8& copy : activeCopies)
        copy = 1;
    setIdentity("QuomaxTerminal", 0x0301, 0x0123, 0x00075000);
}

void QuomaxFlashImage::setIdentity(const QByteArray& name, quint16 hardware, quint16 version, quint32 id)
{
    // Assigning drops the tagged values of an earlier call. The id is split into halves:
    // 0x00075000 gives 0x0007 under 'A' and 0x5000 under 'P'.
    identity = padded(name, 16, ' ');
    appendIdentityValue('H', hardware);
    appendIdentityValue('S', version);
    appendIdentityValue('A', quint16(id >> 16));
    appendIdentityValue('P', quint16(id & 0xFFFF));
    // Values the program does not read: boot loader version and flash size.
    appendIdentityValue('B', 0x0104);
    appendIdentityValue('F', 0x0800);
}

void QuomaxFlashImage::appendIdentityValue(char tag, quint16 value)
{
    identity.append(tag).append(littleEndianBytes(value, 2));
}

void QuomaxFlashImage::addSensorBlock(quint32 deviceId, const QVector<QuomaxSensorDescription>& descriptions)
{
    QByteArray block;
    for (const QuomaxSensorDescription& description : descriptions) {
        const QByteArray text = description.label + description.unit;
        // The label's length takes the upper five bits and the unit's the lower three: a label of
        // 4 and a unit of 1 give 4 << 3 | 1 = 33.
        const int lengths = description.lengths >= 0
            ? description.lengths
            : (description.label.size() & 0x1F) << 3 | (description.unit.size() & 0x07);
        // The parameter is stored one higher, so parameter 0 differs from a zero-filled slot. Two
        // bytes precede the text, which leaves 18 for label and unit together; the rest is cut.
        block.append(
            padded(QByteArray(1, char(description.param + 1)) + char(lengths) + text, DescriptionSize));
    }
    // 25 descriptions of 20 bytes make 500, so the block fits one sector with 12 zero bytes left.
    // Further descriptions are cut off.
    block = padded(block, DescriptionsPerBlock * DescriptionSize);
    Entry entry;
    // The high half comes first, each half little-endian: 0x00075000 is stored as 07 00 00 50. The
    // four bytes have no room for a start sector, so placed stays false and a block is found by
    // its position among the entries.
    entry.bytes = littleEndianBytes(deviceId >> 16, 2) + littleEndianBytes(deviceId & 0xFFFF, 2);
    entry.data = padded(block, SectorSize);
    entries[0].append(entry);
}

void QuomaxFlashImage::addFile(int section, const QuomaxFile& file)
{
    Entry entry;
    // Entry layout: flags at 0, start sector at 4, length at 8, name at 12, time at 24 and four
    // zero bytes at 28, 32 in all. A negative declaredStart is written as 0 until build() fills in
    // the real one.
    entry.bytes = littleEndianBytes(file.flags, 2) + littleEndianBytes(0, 2);
    entry.bytes.append(littleEndianBytes(quint32(qMax<qint64>(file.declaredStart, 0)), 4));
    entry.bytes.append(
        littleEndianBytes(quint32(file.declaredLength >= 0 ? file.declaredLength : file.data.size()), 4));
    entry.bytes.append(padded(file.name, 12));
    entry.bytes.append(littleEndianBytes(file.dosDateTime, 4)).append(QByteArray(4, '\0'));
    entry.data = file.data;
    entry.placed = file.declaredStart < 0;
    entries[section].append(entry);
}

void QuomaxFlashImage::addHole(int section, quint16 flags)
{
    Entry entry;
    // Without data and with placed false, the hole takes up an entry but no sector, and its start
    // and length read 0x55555555.
    entry.bytes = padded(littleEndianBytes(flags, 2), EntrySize, '\x55');
    entries[section].append(entry);
}

QByteArray QuomaxFlashImage::fatBytes(int section, bool stale) const
{
    QByteArray bytes;
    for (const Entry& entry : entries[section]) {
        // The change below is made on a copy and swaps five bytes for five, so the entry keeps its
        // size. Section 0 is left out because its 4-byte entries hold no name.
        QByteArray stored = entry.bytes;
        // The copy that is not active holds the table as it was before the last change.
        if (stale && section != 0)
            stored.replace(12, 5, "STALE");
        bytes.append(stored);
    }
    return bytes;
}

void QuomaxFlashImage::build()
{
    table = littleEndianBytes(SectionTableVersion, 4);
    flash = QByteArray(SectorSize, '\0'); // sector 0 stays reserved
    for (int section = 0; section < Sections; ++section) {
        const int entrySize = section == 0 ? 4 : EntrySize;
        // An empty section still gets one FAT sector. 17 entries of 32 bytes are 544 bytes and
        // need two.
        const quint32 fatLength = qMax<quint32>(1, sectorsFor(qint64(entries[section].size()) * entrySize));
        // The flash always ends on a whole sector here, so this is the first free one. With one
        // sensor block, section 0 has its FATs in sectors 1 and 2 and data in 3 and 4, and section
        // 1 starts at 5.
        const quint32 copy1 = sectorsFor(flash.size());
        const quint32 copy2 = copy1 + fatLength;
        const quint32 dataStart = copy2 + fatLength;
        // Lay out the data area and fill in the entries' first sectors.
        QByteArray area;
        for (Entry& entry : entries[section]) {
            // Starts count from the section's data area, not from the flash's beginning: after a
            // first file of 600 bytes, the second starts at sector 2.
            if (entry.placed)
                entry.bytes.replace(4, 4, littleEndianBytes(sectorsFor(area.size()), 4));
            area.append(padded(entry.data, int(sectorsFor(entry.data.size())) * SectorSize));
        }
        const quint32 dataLength = sectorsFor(area.size()) + 1; // one spare sector
        // The FATs are made after the loop above because it writes the start sectors into the
        // entries. An active copy other than 2 counts as copy 1.
        QByteArray fat1 = padded(fatBytes(section, activeCopies[section] == 2), int(fatLength) * SectorSize);
        QByteArray fat2 = padded(fatBytes(section, activeCopies[section] != 2), int(fatLength) * SectorSize);
        writeSectors(copy1, fat1);
        writeSectors(copy2, fat2);
        writeSectors(dataStart, padded(area, int(dataLength) * SectorSize));
        table.append(littleEndianBytes(copy1, 4))
            .append(littleEndianBytes(copy2, 4))
            .append(littleEndianBytes(fatLength, 4));
        table.append(littleEndianBytes(dataStart, 4)).append(littleEndianBytes(dataLength, 4));
    }
}

void QuomaxFlashImage::writeSectors(quint32 first, const QByteArray& bytes)
{
    const int offset = int(first) * SectorSize;
    if (flash.size() < offset + bytes.size())
        flash.append(QByteArray(offset + bytes.size() - flash.size(), '\0'));
    flash.replace(offset, bytes.size(), bytes);
}

void QuomaxFlashImage::setSectionField(int section, SectionField field, quint32 value)
{
    // Four version bytes come first, then 20 bytes per section: DataStart of section 2 is at 4 +
    // 40 + 12 = 56. Only the table changes; the sectors stay where they are.
    table.replace(4 + 20 * section + 4 * field, 4, littleEndianBytes(value, 4));
}

quint32 QuomaxFlashImage::sectionField(int section, SectionField field) const
{
    return qFromLittleEndian<quint32>(table.constData() + 4 + 20 * section + 4 * field);
}

void QuomaxFlashImage::setFatBytes(int section, const QByteArray& bytes)
{
    // The position comes from the table, so an overridden FatCopy1 or FatCopy2 moves this write
    // too. Bytes past the given ones keep their content.
    const quint32 first = sectionField(section, activeCopies[section] == 2 ? FatCopy2 : FatCopy1);
    writeSectors(first, bytes);
}

QByteArray QuomaxFlashImage::activeFatBlock() const
{
    QByteArray block(16, '\0');
    for (int section = 0; section < Sections; ++section)
        block[section] = char(activeCopies[section]);
    return block;
}

QByteArray QuomaxFlashImage::sectors(quint32 first, quint32 count) const
{
    QByteArray bytes;
    for (quint32 sector = first; sector < first + count; ++sector) {
        const qint64 offset = qint64(sector) * SectorSize;
        // A sector counts as present only when it lies wholly inside the image. The 64-bit offset
        // keeps large sector numbers from overflowing.
        bytes.append(offset + SectorSize <= flash.size() ? flash.mid(int(offset), SectorSize)
                                                         : QByteArray(SectorSize, '\xFF'));
    }
    return bytes;
}

QByteArray QuomaxFlashImage::record(quint8 type, const QByteArray& data, quint32 timestamp, quint8 marker)
{
    QByteArray bytes;
    // The length covers the whole record, four bytes before the data and four of time stamp: 3
    // data bytes give 11.
    bytes.append(char(marker)).append('\0').append(char(data.size() + 8)).append(char(type));
    return bytes.append(data).append(littleEndianBytes(timestamp, 4));
}

quint32 QuomaxFlashImage::dosDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // Seconds are kept in steps of two. 2024-03-15 12:30:10 has year 44 and second field 5, which
    // gives 0x586F63C5.
    return quint32(year - 1980) << 25 | quint32(month) << 21 | quint32(day) << 16 | quint32(hour) << 11
        | quint32(minute) << 5 | quint32(second / 2);
}
