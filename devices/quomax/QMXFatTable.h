#pragma once

#include "devices/quomax/SoundFatItem.h"

#include <QtGlobal>

#include <vector>

// The file table (FAT) of one flash section of the Quomax terminal: the
// sectors of its active copy and the 32-byte entries in them.
class QMXFatTable
{
public:
    // The largest table the program accepts (16384 entries). The sector
    // count comes from the terminal and must not size a buffer unchecked.
    static constexpr quint32 MaxSectors = 1024;

    QMXFatTable();

    // Replaces the buffer by a zero-filled one of count sectors (one sector
    // when count is 0 or less); nothing is loaded yet. A count above
    // MaxSectors is refused: the table is left empty and the result is false.
    bool allocate(qint64 sectorCount);
    quint8* buffer() { return sectors.data(); }
    quint32 bufferSize() const { return quint32(sectors.size()); }
    // Bytes read from the terminal; entries are taken from them only.
    void setLoadedBytes(quint32 bytes) { loaded = qMin(bytes, bufferSize()); }
    quint32 loadedBytes() const { return loaded; }
    // The first loaded bytes, e.g. the sensor-description table of section 0.
    const quint8* loadedData() const { return sectors.data(); }

    int entryCount() const { return int(loaded / SoundFatItem_t::Size); }
    int validCount() const;
    // The table position of the valid entry at row (rows count valid entries
    // only, as the lists shown to the user do); -1 when there is none.
    int positionOfValid(int row) const;
    // First sector and length of the entry at a table position; 0xFFFFFFFF
    // and 0 when there is no such entry.
    quint32 entryStart(int position) const;
    quint32 entryLength(int position) const;
    SoundFATVector items() const;

private:
    SoundFatItem_t entry(int position) const;

    std::vector<quint8> sectors;
    quint32 loaded = 0;
};
