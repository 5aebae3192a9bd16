/*
 * Fetches the terminal's identification, section table, file tables and files over the serial
 * port, with a short-lived message link for each operation. The section table comes first: it
 * gives the sectors of every file table and data area, and readFat, checkItem and readItem refuse
 * to work without it. Files are addressed by row, which the section's table turns into a position
 * and then into a sector relative to the data area. Two flags tell whether the section table and
 * the whole directory are current, and forget clears both. Sensor descriptions are the one part
 * guarded by a lock.
 */
#include "devices/quomax/QMXFlashReader.h"

#include "core/Checksum.h"
#include "devices/quomax/QMXMessageLink.h"
#include "devices/quomax/QuomaxLog.h"

#include <QMutexLocker>

#include <cstring>
#include <vector>

namespace {

constexpr int IdentityNameSize = 16;
constexpr int TaggedValueSize = 3;
constexpr int SectionRecordSize = 20;
constexpr int DescriptionTextSize = QMXFlashReader::DescriptionSize - 2;

} // namespace

int QMXFlashReader::identify()
{
    QMXMessageLink link(port, timing);
    return link.readBlock(identity, IdentitySize, &identityLength);
}

bool QMXFlashReader::deviceIdentity(QByteArray* name, quint16* hardware, quint16* version, quint32* id) const
{
    if (identityLength <= 30)
        return false;
    // The name ends at its first NUL, or at its first blank after the first character.
    int nameLength = 0;
    while (nameLength < IdentityNameSize && identity[nameLength] != 0
        && (nameLength == 0 || identity[nameLength] != ' '))
        ++nameLength;
    *name = QByteArray(reinterpret_cast<const char*>(identity), nameLength);
    *hardware = 0;
    *version = 0;
    *id = 0;
    // After the 16 name bytes come groups of three: a tag letter and a 16-bit value, least
    // significant byte first. A group cut off by the end of the block is ignored, as are unknown
    // tags.
    for (int offset = IdentityNameSize; offset + TaggedValueSize <= identityLength;
         offset += TaggedValueSize) {
        const quint16 value = quint16(readLittleEndian(identity + offset + 1, 2));
        switch (identity[offset]) {
        case 'H':
            *hardware = value;
            break;
        case 'S':
            *version = value;
            break;
        // 'A' carries the upper half of the id and 'P' the lower. Each replaces just its own half,
        // so their order does not matter: A = 0x1234 and P = 0x5678 give 0x12345678.
        case 'A':
            *id = (*id & 0x0000FFFF) | quint32(value) << 16;
            break;
        case 'P':
            *id = (*id & 0xFFFF0000) | value;
            break;
        default:
            break;
        }
    }
    return true;
}

int QMXFlashReader::readSectionTable()
{
    // Cleared before the first read, so a failure in either read leaves the table invalid rather
    // than half replaced.
    sectionTableValid = false;
    QMXMessageLink link(port, timing);
    int code = link.readEntry(QMXMessage::SectionTableTag, sectionTable, SectionTableSize);
    if (code != Ok)
        return code;
    code = link.readEntry(QMXMessage::ActiveFatTag, activeFatBlock, ActiveFatSize);
    if (code != Ok)
        return code;
    sectionTableValid = true;
    qCDebug(lcQuomax).noquote() << QString::asprintf("SecTabVersion=0x%04X", tableVersion());
    for (int section = 0; section < Sections; ++section)
        qCDebug(lcQuomax).noquote() << QString::asprintf("Sec%d, active FAT=%d", section, activeFat(section));
    return Ok;
}

quint32 QMXFlashReader::tableVersion() const
{
    return sectionTableValid ? readLittleEndian(sectionTable, 4) : 0;
}

quint32 QMXFlashReader::sectionField(int section, SectionField field) const
{
    if (!sectionTableValid || section < 0 || section >= Sections)
        return 0;
    // The records follow the 4-byte version. For section 4 and DataLength the offset is 4 + 20 * 4
    // + 4 * 4 = 100.
    return readLittleEndian(sectionTable + 4 + SectionRecordSize * section + 4 * field, 4);
}

quint8 QMXFlashReader::activeFat(int section) const
{
    if (!sectionTableValid || section < 0 || section >= Sections)
        return 0;
    return activeFatBlock[section];
}

quint32 QMXFlashReader::activeFatSector(int section) const
{
    // The result 0 doubles as "no active copy", which readFat turns into NoFat.
    switch (activeFat(section)) {
    case 1:
        return sectionField(section, FatCopy1);
    case 2:
        return sectionField(section, FatCopy2);
    default:
        qCDebug(lcQuomax) << "Error activeFat, sect=" << section;
        return 0;
    }
}

int QMXFlashReader::readFat(int section)
{
    if (!sectionTableValid)
        return NoSectionTable;
    if (section < 0 || section >= Sections)
        return NoSuchSection;
    const quint32 start = activeFatSector(section);
    const quint32 length = sectionField(section, FatLength);
    QMXFatTable& table = fats[section];
    // The order matters: allocate also sets the loaded byte count to 0, so if the read below
    // fails, the table shows no entries. Its cap on the sector count also keeps the byte count
    // below within 32 bits.
    if (start == 0 || length == 0 || !table.allocate(length))
        return NoFat;
    QMXMessageLink link(port, timing);
    const int code = link.readSectors(start, length, ReadChunk, table.buffer());
    if (code == Ok)
        table.setLoadedBytes(length * QMXMessage::SectorSize);
    return code;
}

int QMXFlashReader::ReadFAT()
{
    if (directoryCached)
        return Ok;
    // The returned code is not needed, because the flag tested next tells whether the read
    // succeeded.
    if (!sectionTableValid)
        readSectionTable();
    if (!sectionTableValid)
        return NoSectionTable;
    for (int section = 0; section < Sections; ++section) {
        qCDebug(lcQuomax).noquote() << QString::asprintf("ReadFAT %d/%d", section + 1, Sections);
        const int code = readFat(section);
        if (code != Ok)
            return code;
    }
    const int code = readMxBlock();
    // Only a complete run is cached. After a failure in any section or in the descriptions, the
    // next call reads all five tables again.
    directoryCached = code == Ok;
    return code;
}

// Section 0's table is not used as file entries here but as a list of 4-byte sensor ids, one for
// each description block. Trailing words of 0 or 0x0000FFFF are unused and trimmed from the end;
// such a word in the middle stays, since its index still has to match a block. If 12 bytes remain,
// three blocks are read from the start of the data area.
int QMXFlashReader::readMxBlock()
{
    const QMXFatTable& table = fats[0];
    const quint8* entries = table.loadedData();
    quint32 length = table.loadedBytes();
    while (length > 3) {
        const quint32 last = readLittleEndian(entries + length - 4, 4);
        if (last != 0 && last != 0x0000FFFF)
            break;
        length -= 4;
    }
    qCDebug(lcQuomax).noquote() << QString::asprintf("MxBlock len=%u", length / 16);
    const quint32 blocks = length / 4;
    // Each block is one sector of section 0's data area.
    if (blocks > MaxDescriptionBlocks || blocks > sectionField(0, DataLength)) {
        qCDebug(lcQuomax).noquote() << QString::asprintf("Error readMxBlock blocks=%u", blocks);
        return 1;
    }
    std::vector<quint8> buffer(size_t(blocks) * QMXMessage::SectorSize);
    QMXMessageLink link(port, timing);
    const int code = link.readSectors(sectionField(0, DataStart), blocks, ReadChunk, buffer.data());
    if (code != Ok) {
        qCDebug(lcQuomax).noquote() << QString::asprintf("Error readMxBlock rv=%d", code);
        return 1;
    }
    qCDebug(lcQuomax).noquote() << QString::asprintf("mxBlockCnt=%u", blocks);
    readDescriptions(entries, buffer.data(), blocks);
    return Ok;
}

void QMXFlashReader::readDescriptions(const quint8* table, const quint8* blocks, quint32 count)
{
    QVector<SensorDefaults> read;
    for (quint32 block = 0; block < count; ++block) {
        // The upper half of the id is stored first, each half with its least significant byte
        // first: the bytes 34 12 78 56 give 0x12345678.
        const quint32 id
            = readLittleEndian(table + 4 * block, 2) << 16 | readLittleEndian(table + 4 * block + 2, 2);
        for (int slot = 0; slot < DescriptionsPerBlock; ++slot) {
            const quint8* d = blocks + size_t(block) * QMXMessage::SectorSize + slot * DescriptionSize;
            // 0 and 255 mark an unused slot. Used slots count from 1, hence the d[0] - 1 below.
            if (d[0] == 0 || d[0] == 255)
                continue;
            // Label and unit may announce up to 38 bytes: both end with the description.
            const int labelLength = qMin(d[1] >> 3, DescriptionTextSize);
            // The upper five bits of d[1] are the label length, the lower three the unit length.
            // 0x2B means 5 and 3; 0xFF announces 31 and 7, which become 18 and 0.
            const int unitLength = qMin(d[1] & 0x07, DescriptionTextSize - labelLength);
            const char* text = reinterpret_cast<const char*>(d + 2);
            read.append(SensorDefaults(id, quint8(d[0] - 1), QString::fromLatin1(text, labelLength),
                QString::fromLatin1(text + labelLength, unitLength)));
        }
    }
    // The lock covers just the swap, not the decoding. The old list, now in read, is freed after
    // the lock is released, because lock is destroyed first.
    QMutexLocker lock(&descriptionsLock);
    descriptions.swap(read);
}

int QMXFlashReader::checkItem(int section, int row, quint32* length) const
{
    *length = 0;
    if (!sectionTableValid)
        return NoSectionTable;
    if (section < 0 || section >= Sections)
        return NoSuchSection;
    const QMXFatTable& table = fats[section];
    const int position = table.positionOfValid(row);
    // The sums are made in 64 bits so that large values from the terminal cannot wrap past the
    // checks. A missing row arrives as length 0 and start 0xFFFFFFFF, which lies beyond any
    // smaller data area and is refused there.
    const quint64 bytes = table.entryLength(position);
    const quint64 sectors = (bytes + QMXMessage::SectorSize - 1) / QMXMessage::SectorSize;
    const quint64 start = table.entryStart(position);
    // Sector numbers are 32 bits on the line: the file must not wrap around them either.
    if (start + sectors > sectionField(section, DataLength) || bytes > MaxItemBytes
        || sectionField(section, DataStart) + start + sectors > 0x100000000ull)
        return OutsideDataArea;
    *length = quint32(bytes);
    return Ok;
}

int QMXFlashReader::readItem(int section, int row, quint8* destination, quint32 capacity)
{
    quint32 length = 0;
    const int code = checkItem(section, row, &length);
    // These two codes must return before fats is indexed. Other failures wait until the capacity
    // test, so a file that is both too long for the caller and outside the data area reports
    // TooLong.
    if (code == NoSectionTable || code == NoSuchSection)
        return code;
    const QMXFatTable& table = fats[section];
    const int position = table.positionOfValid(row);
    if (table.entryLength(position) > capacity)
        return TooLong;
    if (code != Ok)
        return code;
    const quint32 sectors = (length + QMXMessage::SectorSize - 1) / QMXMessage::SectorSize;
    // The link delivers whole sectors, so the file goes through a buffer of its own and only its
    // real length is copied. The destination stays untouched when the read fails.
    std::vector<quint8> buffer(size_t(sectors) * QMXMessage::SectorSize);
    QMXMessageLink link(port, timing);
    const int result = link.readSectors(
        sectionField(section, DataStart) + table.entryStart(position), sectors, ReadChunk, buffer.data());
    if (result == Ok && length > 0)
        std::memcpy(destination, buffer.data(), length);
    return result;
}

void QMXFlashReader::forget()
{
    // The file tables and sensor descriptions keep their contents. With the flag cleared,
    // checkItem refuses rows of the old tables, while sensorDescriptions still returns the last
    // list.
    sectionTableValid = false;
    directoryCached = false;
    identityLength = 0;
}

QVector<SensorDefaults> QMXFlashReader::sensorDescriptions() const
{
    QMutexLocker lock(&descriptionsLock);
    return descriptions;
}
