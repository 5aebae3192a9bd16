#pragma once

#include <QByteArray>
#include <QVector>

// One sensor description of the terminal: parameter, label and unit. The
// lengths byte is normally made from the texts; lengths overrides it, e.g.
// with lengths that announce more than the description holds.
struct QuomaxSensorDescription
{
    quint8 param = 0;
    QByteArray label;
    QByteArray unit;
    int lengths = -1;
};

// One file of a flash section. The entry normally describes the data as
// laid out; the declared fields override what the entry claims.
struct QuomaxFile
{
    QByteArray name;
    QByteArray data;
    quint32 dosDateTime = 0;
    quint16 flags = 0x8000;
    qint64 declaredLength = -1;
    qint64 declaredStart = -1;
};

// Builds the flash of a Quomax terminal for its simulator: identification,
// section table, active-FAT block, two FAT copies per section (the active
// one with the entries, the other with stale entries), the sensor-
// description blocks of section 0 and the files of the other sections.
class QuomaxFlashImage
{
public:
    static constexpr int Sections = 5;
    static constexpr int SectorSize = 512;
    // Fields of one section in the section table.
    enum SectionField : int
    {
        FatCopy1 = 0,
        FatCopy2 = 1,
        FatLength = 2,
        DataStart = 3,
        DataLength = 4
    };

    QuomaxFlashImage();

    // Identification: 16-byte name, then the tagged values.
    void setIdentity(const QByteArray& name, quint16 hardware, quint16 version, quint32 id);
    // Tagged values appended as they are (tag, u16 value), e.g. to repeat a tag.
    void appendIdentityValue(char tag, quint16 value);
    void setIdentityBlock(const QByteArray& block) { identity = block; }
    QByteArray identification() const { return identity; }

    void addSensorBlock(quint32 deviceId, const QVector<QuomaxSensorDescription>& descriptions);
    void addFile(int section, const QuomaxFile& file);
    // An entry that names no file (flags without bit 15, or with bit 14).
    void addHole(int section, quint16 flags = 0x7FFF);
    void setActiveFat(int section, quint8 copy) { activeCopies[section] = copy; }

    // Lays everything out; call after the content is added and before the
    // simulator serves it. Overrides below apply to the built image.
    void build();
    void setSectionField(int section, SectionField field, quint32 value);
    quint32 sectionField(int section, SectionField field) const;
    // Replaces the active FAT's bytes of a section from its first sector on.
    void setFatBytes(int section, const QByteArray& bytes);

    // Replaces the whole section-table block as the terminal sends it.
    void setSectionTable(const QByteArray& block) { table = block; }
    QByteArray sectionTable() const { return table; }
    QByteArray activeFatBlock() const;
    // Sectors of the flash; erased flash (0xFF) beyond the image.
    QByteArray sectors(quint32 first, quint32 count) const;

    // A recording record: marker, spare, length, type, data, u32 time stamp.
    static QByteArray record(quint8 type, const QByteArray& data, quint32 timestamp, quint8 marker = 0xF0);
    // DOS date and time.
    static quint32 dosDateTime(int year, int month, int day, int hour, int minute, int second);

private:
    struct Entry
    {
        QByteArray bytes; // 32 bytes, or 4 in section 0
        QByteArray data; // sectors laid out in the data area
        bool placed = false; // build() writes the first sector of the data into the entry
    };
    QByteArray fatBytes(int section, bool stale) const;
    void writeSectors(quint32 first, const QByteArray& bytes);

    QByteArray identity;
    QVector<Entry> entries[Sections];
    quint8 activeCopies[Sections];
    QByteArray table;
    QByteArray flash;
};
