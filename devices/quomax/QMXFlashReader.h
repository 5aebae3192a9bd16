#pragma once

#include "devices/base/ProtocolTiming.h"
#include "devices/quomax/QMXFatTable.h"
#include "storage/SensorDefaults.h"

#include <QByteArray>
#include <QMutex>
#include <QVector>

class QSerialPort;

// Reads the Quomax terminal's flash through the message link: the
// identification block, the section table, the active FAT of each of the
// five sections, the sensor-description blocks and single files. Section 0
// holds the sensor descriptions, 2 the audio files, 4 the recordings. The
// directory is read once and cached until forget(). Every size, count and
// position it reads comes from the terminal and is checked against the
// section's data area and a cap before it sizes a buffer or a read.
class QMXFlashReader
{
public:
    static constexpr int Sections = 5;
    static constexpr int IdentitySize = 560;
    static constexpr int SectionTableSize = 616;
    static constexpr int ActiveFatSize = 560;
    static constexpr int ReadChunk = 5; // sectors per request
    static constexpr int DescriptionsPerBlock = 25;
    static constexpr int DescriptionSize = 20;
    // Caps on what the terminal may ask the program to hold.
    static constexpr quint32 MaxDescriptionBlocks = 4096;
    static constexpr quint32 MaxItemBytes = 64u << 20;

    // The fields of one section in the section table.
    enum SectionField : int
    {
        FatCopy1 = 0, // first sector of FAT copy 1
        FatCopy2 = 1,
        FatLength = 2, // sectors
        DataStart = 3, // first sector of the data area
        DataLength = 4 // sectors
    };
    // The reader's own results; the link's codes pass through unchanged.
    enum Result : int
    {
        Ok = 0,
        NoSectionTable = 1,
        NoSuchSection = 2,
        NoFat = 3, // no active FAT, FAT length 0, or a FAT above the cap
        TooLong = 3, // a file longer than the caller's room
        OutsideDataArea = 4 // a file that reaches beyond its section's data area or the cap
    };

    QMXFlashReader() = default;
    QMXFlashReader(const QMXFlashReader&) = delete;
    QMXFlashReader& operator=(const QMXFlashReader&) = delete;

    void setPort(QSerialPort* serialPort) { port = serialPort; }
    // The limits of the link's exchanges.
    void setTiming(const ProtocolTiming& value) { timing = value; }

    int identify();
    // Decodes the identification block; false for a block of 30 bytes or less.
    bool deviceIdentity(QByteArray* name, quint16* hardware, quint16* version, quint32* id) const;

    int readSectionTable();
    quint32 tableVersion() const;
    // A field of section 0..4; 0 when the table is not valid or the section is above 4.
    quint32 sectionField(int section, SectionField field) const;
    // The active FAT copy of a section, 1 or 2; any other value means none.
    quint8 activeFat(int section) const;
    // First sector of the section's active FAT copy, or 0.
    quint32 activeFatSector(int section) const;

    int readFat(int section);
    // All five FATs and the sensor descriptions, cached.
    int ReadFAT();
    // 0, or 1 when the sensor descriptions could not be read.
    int readMxBlock();

    // Checks the valid entry at row (counting valid entries only) of a
    // section against its data area and MaxItemBytes; length gets its size.
    int checkItem(int section, int row, quint32* length) const;
    // Reads the valid entry at row into destination (capacity bytes).
    int readItem(int section, int row, quint8* destination, quint32 capacity);

    // Drops what was read from the terminal, so the next directory request reads it anew.
    void forget();

    const QMXFatTable& fat(int section) const { return fats[section]; }
    // A copy of the terminal's sensor descriptions; any thread.
    QVector<SensorDefaults> sensorDescriptions() const;

private:
    void readDescriptions(const quint8* table, const quint8* blocks, quint32 count);

    QSerialPort* port = nullptr;
    ProtocolTiming timing;
    bool sectionTableValid = false;
    bool directoryCached = false;
    quint8 sectionTable[SectionTableSize] = {};
    quint8 activeFatBlock[ActiveFatSize] = {};
    QMXFatTable fats[Sections];
    quint8 identity[IdentitySize] = {};
    int identityLength = 0;
    // The serial thread replaces the descriptions while the GUI copies them.
    mutable QMutex descriptionsLock;
    QVector<SensorDefaults> descriptions;
};
