/*
 * Keeps a section's file table as raw bytes and decodes an entry whenever one is asked for. A
 * caller first sizes the buffer with allocate, fills it through buffer() and then reports the
 * bytes read, which is what makes entries visible. Lookups by row scan the valid entries and yield
 * a table position for the other getters.
 */
#include "devices/quomax/QMXFatTable.h"

#include "devices/quomax/QMXMessage.h"

QMXFatTable::QMXFatTable()
{
    static const int registered = qRegisterMetaType<SoundFATVector>("SoundFATVector");
    Q_UNUSED(registered)
}

bool QMXFatTable::allocate(qint64 sectorCount)
{
    loaded = 0;
    if (sectorCount > qint64(MaxSectors)) {
        sectors.clear();
        return false;
    }
    sectors.assign(size_t(qMax<qint64>(sectorCount, 1)) * QMXMessage::SectorSize, 0);
    return true;
}

SoundFatItem_t QMXFatTable::entry(int position) const
{
    // Nothing is checked here: callers keep position within 0 to entryCount() - 1.
    return SoundFatItem_t::fromBytes(sectors.data() + size_t(position) * SoundFatItem_t::Size);
}

int QMXFatTable::validCount() const
{
    int valid = 0;
    for (int position = 0; position < entryCount(); ++position)
        valid += entry(position).isValid();
    return valid;
}

int QMXFatTable::positionOfValid(int row) const
{
    if (row < 0)
        return -1;
    for (int position = 0; position < entryCount(); ++position) {
        // The row counts down on valid entries only: with valid, invalid, valid, row 1 gives
        // position 2.
        if (entry(position).isValid() && row-- == 0)
            return position;
    }
    return -1;
}

quint32 QMXFatTable::entryStart(int position) const
{
    return position >= 0 && position < entryCount() ? entry(position).start : 0xFFFFFFFF;
}

quint32 QMXFatTable::entryLength(int position) const
{
    return position >= 0 && position < entryCount() ? entry(position).length : 0;
}

SoundFATVector QMXFatTable::items() const
{
    SoundFATVector valid;
    for (int position = 0; position < entryCount(); ++position) {
        const SoundFatItem_t item = entry(position);
        if (item.isValid())
            valid.append(item);
    }
    return valid;
}
