/*
 * Checks the reader of a terminal's flash memory against a simulated terminal, and the decoding of
 * FAT entries against buffers filled by hand. The table tests need no port. The others lay out a
 * flash image and pass it to start(), which connects a reader to a simulator through a serial
 * port, and then compare what the reader returns with what was laid out. The simulator also logs
 * requests, so several tests check how much traffic a call causes, and that a refused size causes
 * none. Simulator, port and reader are shared members that start() builds and cleanup() takes down
 * after each test row.
 */
#include "core/Checksum.h"
#include "devices/quomax/QMXFatTable.h"
#include "devices/quomax/QMXFlashReader.h"
#include "devices/quomax/QMXMessage.h"
#include "simulator/QuomaxSimulator.h"

#include <QSerialPort>
#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The product i * 31 repeats modulo 256 after 256 bytes, so the i / 256 term tells one stretch
// from the next: with seed 1, byte 0 is 17 and byte 512 is 19. Content read one sector too early
// or too late therefore fails the comparison.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 31 + seed * 17 + i / 256) & 0xFF));
    return bytes;
}

// A terminal with two sensor blocks, recordings with a hole before the
// second one and audio files, its recordings table in FAT copy 2.
QuomaxFlashImage sampleImage()
{
    QuomaxFlashImage image;
    image.addSensorBlock(0x00071234, { { 0, "Quomax", "" }, { 1, "Voltage", "V" }, { 2, "Current", "A" } });
    // The unit is two adjacent literals because a hex escape takes in all hex digits that follow
    // it: written as one, the C would become part of the escape.
    image.addSensorBlock(0x00085678,
        { { 3, "Temp",
            "\xB0"
            "C" } });
    image.addFile(
        4, QuomaxFile { "FLIGHT1", pattern(700, 1), QuomaxFlashImage::dosDateTime(2023, 5, 17, 14, 3, 22) });
    image.addHole(4);
    // 513 bytes is one more than a sector, so the second sector carries a single byte of the file.
    image.addFile(4, QuomaxFile { "FLIGHT2", pattern(513, 2) });
    image.addFile(4, QuomaxFile { "EMPTY", QByteArray() });
    image.addFile(2, QuomaxFile { "BEEP.WAV", pattern(1024, 3) });
    image.setActiveFat(4, 2);
    image.build();
    return image;
}

QString names(const SoundFATVector& items)
{
    QStringList list;
    for (const SoundFatItem_t& item : items)
        list << item.nameText();
    return list.join(QLatin1Char(','));
}

QByteArray bytesOf(const std::vector<quint8>& buffer, quint32 length)
{
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), int(length));
}

} // namespace

class TestQMXFlashReader : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void entryFlags_data();
    void entryFlags();
    void entryFields();
    void rowsSkipHoles();
    void hostileTableSizeIsRefused();

    void identity_data();
    void identity();
    void sectionTableAndDirectory();
    void sensorDescriptions();
    void files_data();
    void files();
    void hostileSizes_data();
    void hostileSizes();
    void directoryIsCached();

private:
    void start(const QuomaxFlashImage& image);

    // Declared in this order so that plain destruction also runs backwards: reader, port,
    // simulator.
    std::unique_ptr<QuomaxSimulator> simulator;
    std::unique_ptr<QSerialPort> port;
    std::unique_ptr<QMXFlashReader> reader;
};

void TestQMXFlashReader::cleanup()
{
    // The reader goes first because it was given the port as a raw pointer, and the port closes
    // before the simulator at its other end. Qt Test calls cleanup() after each data row, also
    // after a failed one. Tests that do not call start() pass through here too, where reset() on
    // an empty pointer does nothing.
    reader.reset();
    port.reset();
    simulator.reset();
}

void TestQMXFlashReader::start(const QuomaxFlashImage& image)
{
    // Every object exists before anything can fail, so a test goes on to
    // its own failure instead of a crash.
    simulator = std::make_unique<QuomaxSimulator>(image);
    port = std::make_unique<QSerialPort>();
    reader = std::make_unique<QMXFlashReader>();
    reader->setPort(port.get());
    QVERIFY(simulator->open());
    port->setPortName(simulator->portName());
    QVERIFY2(port->open(QIODevice::ReadWrite), qPrintable(port->errorString()));
    QVERIFY(port->setBaudRate(QuomaxSimulator::LineSpeed));
}

// The rows fix two flag bits: an entry counts when bit 15 is set and bit 14 is clear, with the
// other bits all clear (0x8000) or all set (0xBFFF). 0xC000 has both bits and does not count.
void TestQMXFlashReader::entryFlags_data()
{
    QTest::addColumn<quint16>("flags");
    QTest::addColumn<bool>("valid");
    QTest::newRow("erased") << quint16(0xFFFF) << false;
    QTest::newRow("bit 15 clear") << quint16(0x7FFF) << false;
    QTest::newRow("only bit 15") << quint16(0x8000) << true;
    QTest::newRow("bit 14 clear, others set") << quint16(0xBFFF) << true;
    QTest::newRow("deleted") << quint16(0xC000) << false;
}

void TestQMXFlashReader::entryFlags()
{
    QFETCH(quint16, flags);
    QFETCH(bool, valid);
    QMXFatTable table;
    QVERIFY(table.allocate(1));
    table.buffer()[0] = quint8(flags & 0xFF);
    table.buffer()[1] = quint8(flags >> 8);
    // The whole sector is declared loaded while only one entry was filled in, so the expected
    // counts also need the untouched entries to come out as not valid.
    table.setLoadedBytes(QMXMessage::SectorSize);
    QCOMPARE(table.validCount(), valid ? 1 : 0);
    QCOMPARE(table.items().size(), valid ? 1 : 0);
}

void TestQMXFlashReader::entryFields()
{
    // One 32-byte entry, low bytes first: flags, id, start and length take 12 bytes, the name 12,
    // the time 4, and 4 more follow that no check looks at. The name fills its field without a
    // terminator, so nameText() has to stop after 12 characters. Its literal is split because the
    // digits after \xE9 would otherwise join the escape.
    const QByteArray bytes = hex("00 80 34 12 05 00 00 00 01 02 00 00")
        + QByteArray("REC\xE9"
                     "1234567X",
            12)
        + hex("42 A5 B1 56 01 02 03 04");
    const SoundFatItem_t item = SoundFatItem_t::fromBytes(reinterpret_cast<const quint8*>(bytes.constData()));
    QCOMPARE(item.flags, quint16(0x8000));
    QCOMPARE(item.id, quint16(0x1234));
    QCOMPARE(item.start, 5u);
    QCOMPARE(item.length, 0x0201u);
    QCOMPARE(item.nameText(),
        QString::fromLatin1("REC\xE9"
                            "1234567X"));
    // 2023-05-17 20:42:04 in DOS form.
    QCOMPARE(item.dateTime(), QDateTime(QDate(2023, 5, 17), QTime(20, 42, 4)));
    // A month or day of 0 counts as 1.
    SoundFatItem_t undated;
    // Bits 25 to 31 count years from 1980, so 43 gives 2023 while month and day stay 0. The entry
    // above unpacks the same way: 0x56B1A542 has the date word 0x56B1 (43, 5, 17) and the time
    // word 0xA542 (20, 42 and 2, the last in steps of two seconds).
    undated.dosDateTime = quint32(43) << 25;
    QCOMPARE(undated.dateTime(), QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
}

// A row counts valid entries, a position counts all entries. Positions 0 and 3 are valid here, so
// row 1 maps to position 3, while rows 2 and -1 have no position and give -1.
void TestQMXFlashReader::rowsSkipHoles()
{
    QMXFatTable table;
    QVERIFY(table.allocate(1));
    const quint16 flags[] = { 0x8000, 0xFFFF, 0x7FFF, 0x8000, 0x0000 };
    for (int position = 0; position < 5; ++position) {
        quint8* entry = table.buffer() + 32 * position;
        entry[0] = quint8(flags[position] & 0xFF);
        entry[1] = quint8(flags[position] >> 8);
        // Start and length are derived from the position, so a value taken from the wrong entry
        // shows: position 3 holds 30 and 103.
        entry[4] = quint8(10 * position);
        entry[8] = quint8(100 + position);
    }
    // Only 160 bytes count as loaded although the sector has room for 16 entries. Position 5 thus
    // lies past the loaded part and yields a start of 0xFFFFFFFF and a length of 0.
    table.setLoadedBytes(5 * 32);
    QCOMPARE(table.validCount(), 2);
    QCOMPARE(table.positionOfValid(0), 0);
    QCOMPARE(table.positionOfValid(1), 3);
    QCOMPARE(table.positionOfValid(2), -1);
    QCOMPARE(table.positionOfValid(-1), -1);
    QCOMPARE(table.entryStart(3), 30u);
    QCOMPARE(table.entryLength(3), 103u);
    QCOMPARE(table.entryStart(5), 0xFFFFFFFFu);
    QCOMPARE(table.entryLength(5), 0u);
}

void TestQMXFlashReader::hostileTableSizeIsRefused()
{
    // The sector count comes from the terminal: a huge one must not size a buffer.
    QMXFatTable table;
    // A refused count leaves an empty table, not a shortened one.
    QVERIFY(!table.allocate(0xFFFFFFFFll));
    QCOMPARE(table.bufferSize(), 0u);
    QCOMPARE(table.validCount(), 0);
    // The same table can be allocated after a refusal. A count of 0 still gives one sector of 512
    // bytes, and the cap is inclusive: MaxSectors itself is accepted.
    QVERIFY(table.allocate(0));
    QCOMPARE(table.bufferSize(), 512u);
    QVERIFY(table.allocate(QMXFatTable::MaxSectors));
}

// A block is a 16-byte name followed by three-byte fields, each a tag and a 16-bit value with the
// low byte first: 48 02 01 gives hardware 0x0102 and 53 23 01 gives version 0x0123. The first two
// rows set the limit: 16 + 5 * 3 = 31 bytes decode, 30 do not.
void TestQMXFlashReader::identity_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<quint16>("hardware");
    QTest::addColumn<quint16>("version");
    QTest::addColumn<quint32>("id");

    // The name ends at a blank, so this one becomes ABC. The last row shows that a blank in first
    // place does not end it.
    const QByteArray name = QByteArray("ABC DEF         ");
    const QByteArray other = hex("5A 00 00"); // a tag the program does not know
    QTest::newRow("31 bytes") << name + hex("48 02 01 53 23 01") + other + other + other << true
                              << QByteArray("ABC") << quint16(0x0102) << quint16(0x0123) << 0u;
    QTest::newRow("30 bytes") << name + hex("48 02 01 53 23 01") + other + other + hex("00 00") << false
                              << QByteArray() << quint16(0) << quint16(0) << 0u;
    // The id comes in two halves: tag 41 gives the upper 0x0007 and tag 50 the lower 0x1234. Tag
    // 48 appears twice and the later value, 5, wins. The name needs its explicit size of 16
    // because of the zero bytes inside it.
    QTest::newRow("id halves, a tag repeated")
        << QByteArray("Quomax\0\0        ", 16) + hex("41 07 00 50 34 12 48 01 00 48 05 00 5A 01 01") << true
        << QByteArray("Quomax") << quint16(5) << quint16(0) << 0x00071234u;
    // The closing 53 FF lacks its high byte, so the version is 0 and not 0x00FF. With no tag 41
    // the upper half of the id is 0, which leaves 1.
    QTest::newRow("value cut by the block's end")
        << QByteArray(" lead blank     ") + hex("48 09 00 50 01 00") + other + other + other + hex("53 FF")
        << true << QByteArray(" lead") << quint16(9) << quint16(0) << 1u;
}

void TestQMXFlashReader::identity()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, decodes);
    QuomaxFlashImage image = sampleImage();
    image.setIdentityBlock(block);
    start(image);

    QCOMPARE(reader->identify(), 0);
    // The starting values differ from all expected ones, so a field the block does not mention
    // must be written as 0 rather than left alone.
    QByteArray name = "unset";
    quint16 hardware = 0xFFFF;
    quint16 version = 0xFFFF;
    quint32 id = 0xFFFFFFFF;
    // A block too short to decode is still read without error: identify() returns 0 and only the
    // decoding reports failure.
    QCOMPARE(reader->deviceIdentity(&name, &hardware, &version, &id), decodes);
    if (!decodes)
        return;
    QTEST(name, "name");
    QTEST(hardware, "hardware");
    QTEST(version, "version");
    QTEST(id, "id");
}

void TestQMXFlashReader::sectionTableAndDirectory()
{
    const QuomaxFlashImage image = sampleImage();
    start(image);
    // Until the section table is read, a field reads as 0 and a FAT is refused, so readFat() needs
    // readSectionTable() before it. ReadFAT() can be called on a fresh reader, as the other tests
    // do.
    QCOMPARE(reader->sectionField(4, QMXFlashReader::DataStart), 0u);
    QCOMPARE(reader->readFat(4), int(QMXFlashReader::NoSectionTable));

    QCOMPARE(reader->readSectionTable(), 0);
    QCOMPARE(reader->tableVersion(), 0x0102u);
    // The same number is cast to the reader's enum and to the image's, so both must list these
    // five fields in the same order.
    for (int section = 0; section < 5; ++section) {
        for (int field = 0; field < 5; ++field) {
            QCOMPARE(reader->sectionField(section, QMXFlashReader::SectionField(field)),
                image.sectionField(section, QuomaxFlashImage::SectionField(field)));
        }
    }
    // Sections run from 0 to 4. Past the end a field reads as 0, which alone cannot be told from a
    // real 0, while readFat() returns an error.
    QCOMPARE(reader->sectionField(5, QMXFlashReader::DataStart), 0u);
    QCOMPARE(reader->activeFat(4), quint8(2));
    QCOMPARE(reader->activeFatSector(4), image.sectionField(4, QuomaxFlashImage::FatCopy2));
    // The image sets no active copy for section 2, and copy 1 then applies.
    QCOMPARE(reader->activeFatSector(2), image.sectionField(2, QuomaxFlashImage::FatCopy1));
    QCOMPARE(reader->readFat(5), int(QMXFlashReader::NoSuchSection));

    QCOMPARE(reader->ReadFAT(), 0);
    // The recordings come from the active copy; the hole is no recording.
    QCOMPARE(names(reader->fat(4).items()), QStringLiteral("FLIGHT1,FLIGHT2,EMPTY"));
    QCOMPARE(reader->fat(4).validCount(), 3);
    QCOMPARE(names(reader->fat(2).items()), QStringLiteral("BEEP.WAV"));
    QCOMPARE(reader->fat(4).items().first().dateTime(), QDateTime(QDate(2023, 5, 17), QTime(14, 3, 22)));
    QCOMPARE(reader->fat(4).items().first().length, 700u);
}

void TestQMXFlashReader::sensorDescriptions()
{
    QuomaxFlashImage image;
    // The trailing 0 for parameter 6 sets the announced lengths, so its row appears with an empty
    // label although a text is given.
    image.addSensorBlock(0x00071234, { { 0, "Quomax", "" }, { 4, "RPM", "" }, { 6, "Skip", "", 0 } });
    QuomaxSensorDescription overlong;
    // Label and unit lengths announce 38 bytes: both end with the description's 18 text bytes.
    overlong.param = 7;
    overlong.label = "ABCDEFGHIJKLMNOPQR";
    // The upper five bits hold the label's length and the lower three the unit's: 0xFF announces
    // 31 + 7. The label takes all 18 bytes and leaves nothing for the unit.
    overlong.lengths = 0xFF;
    QuomaxSensorDescription cutUnit;
    cutUnit.param = 8;
    cutUnit.label = "Fifteen letters";
    cutUnit.unit = "km/";
    // 15 + 7 exceeds the 18 text bytes, so the unit is cut to the 3 that remain.
    cutUnit.lengths = 15 << 3 | 7;
    // Parameter 254 would be stored as 255, which marks an empty description.
    image.addSensorBlock(0x00085678, { overlong, cutUnit, { 254, "Gone", "x" }, { 253, "Last", "x" } });
    image.build();
    start(image);

    QCOMPARE(reader->ReadFAT(), 0);
    QStringList seen;
    for (const SensorDefaults& row : reader->sensorDescriptions())
        seen << QStringLiteral("%1/%2 %3 [%4]").arg(row.id, 0, 16).arg(row.param).arg(row.label, row.unit);
    // Last comes after the empty description, so the reader must skip that one and go on instead
    // of stopping there.
    QCOMPARE(seen,
        QStringList({ "71234/0 Quomax []", "71234/4 RPM []", "71234/6  []", "85678/7 ABCDEFGHIJKLMNOPQR []",
            "85678/8 Fifteen letters [km/]", "85678/253 Last [x]" }));
    for (const SensorDefaults& row : reader->sensorDescriptions()) {
        QCOMPARE(row.unitConversion, QString());
        QCOMPARE(row.updated, false);
    }
}

void TestQMXFlashReader::files_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("capacity"); // -1: the file's own length
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("sectorRequests");

    // The last column counts requests, not sectors: 700 bytes span two sectors and arrive with one
    // request, and an empty file needs none.
    QTest::newRow("first recording") << 4 << 0 << -1 << 0 << pattern(700, 1) << 1;
    // Rows count valid entries only: the hole before it does not shift the file read.
    QTest::newRow("recording behind a hole") << 4 << 1 << -1 << 0 << pattern(513, 2) << 1;
    QTest::newRow("empty recording") << 4 << 2 << -1 << 0 << QByteArray() << 0;
    QTest::newRow("audio file") << 2 << 0 << -1 << 0 << pattern(1024, 3) << 1;
    QTest::newRow("no such row") << 4 << 3 << 100 << int(QMXFlashReader::OutsideDataArea) << QByteArray()
                                 << 0;
    // A buffer one byte short of the 700 is refused whole, not filled in part.
    QTest::newRow("longer than the room")
        << 4 << 0 << 699 << int(QMXFlashReader::TooLong) << QByteArray() << 0;
    QTest::newRow("no such section") << 5 << 0 << 100 << int(QMXFlashReader::NoSuchSection) << QByteArray()
                                     << 0;
}

void TestQMXFlashReader::files()
{
    QFETCH(int, section);
    QFETCH(int, row);
    QFETCH(int, capacity);
    QFETCH(int, result);
    QFETCH(QByteArray, content);
    QFETCH(int, sectorRequests);

    start(sampleImage());
    std::vector<quint8> buffer(16);
    QCOMPARE(reader->readItem(4, 0, buffer.data(), 16), int(QMXFlashReader::NoSectionTable));
    QCOMPARE(reader->ReadFAT(), 0);
    // Emptied so that the requests made for the directory do not count.
    simulator->clearRequests();

    quint32 length = 0;
    const int check = reader->checkItem(section, row, &length);
    if (capacity < 0) {
        QCOMPARE(check, 0);
        capacity = int(length);
    }
    // One byte more than the capacity, filled with 0xEE. A 700-byte file occupies 1024 bytes of
    // sectors, and the mark behind its last byte shows that the rest of the second sector was not
    // copied out. The extra byte also keeps the buffer from being empty for a file of length 0.
    buffer.assign(size_t(capacity) + 1, 0xEE);
    QCOMPARE(reader->readItem(section, row, buffer.data(), quint32(capacity)), result);
    QCOMPARE(simulator->requestCount(QMXMessage::Entries, QMXMessage::SectorsTag), sectorRequests);
    if (result == 0) {
        QCOMPARE(bytesOf(buffer, length), content);
        QCOMPARE(buffer[length], quint8(0xEE));
    }
}

void TestQMXFlashReader::hostileSizes_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("field"); // -1: the section's active FAT copy instead
    QTest::addColumn<quint32>("value");
    QTest::addColumn<qint64>("entryLength"); // -1: as laid out
    QTest::addColumn<int>("directory");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("read"); // into 2048 bytes

    const int none = -1;
    QTest::newRow("FAT of 4 G sectors") << 4 << int(QuomaxFlashImage::FatLength) << 0xFFFFFFFFu << qint64(-1)
                                        << int(QMXFlashReader::NoFat) << none << none;
    QTest::newRow("FAT above the cap") << 4 << int(QuomaxFlashImage::FatLength) << QMXFatTable::MaxSectors + 1
                                       << qint64(-1) << int(QMXFlashReader::NoFat) << none << none;
    // QMXFatTable::allocate(0) would give a sector, yet the directory read must report a FAT
    // without length as missing.
    QTest::newRow("FAT of no sectors") << 2 << int(QuomaxFlashImage::FatLength) << 0u << qint64(-1)
                                       << int(QMXFlashReader::NoFat) << none << none;
    QTest::newRow("no active FAT copy")
        << 3 << -1 << 3u << qint64(-1) << int(QMXFlashReader::NoFat) << none << none;
    // The sensor-description count comes from section 0's FAT: its blocks must lie in the data area.
    QTest::newRow("description blocks beyond the data area")
        << 0 << int(QuomaxFlashImage::DataLength) << 1u << qint64(-1) << 1 << none << none;
    // Rounding up to sectors in 32 bits would wrap: 0xFFFFFFF0 + 511 becomes 0x1EF, less than one
    // sector. readItem() answers TooLong because the length exceeds its 2048 bytes, while
    // checkItem() is given no buffer size and reports the data area.
    QTest::newRow("file of 4 GB") << 4 << none << 1u << qint64(0xFFFFFFF0) << 0
                                  << int(QMXFlashReader::OutsideDataArea) << int(QMXFlashReader::TooLong);
    // The 1500 bytes need three sectors and the data area has two.
    QTest::newRow("file beyond the data area")
        << 4 << int(QuomaxFlashImage::DataLength) << 2u << qint64(-1) << 0
        << int(QMXFlashReader::OutsideDataArea) << int(QMXFlashReader::OutsideDataArea);
    // Three sectors from 0xFFFFFFFE run past the last 32-bit number; a wrapped end would be 1 and
    // look small enough.
    QTest::newRow("data area at the end of the sector numbers")
        << 4 << int(QuomaxFlashImage::DataStart) << 0xFFFFFFFEu << qint64(-1) << 0
        << int(QMXFlashReader::OutsideDataArea) << int(QMXFlashReader::OutsideDataArea);
}

void TestQMXFlashReader::hostileSizes()
{
    QFETCH(int, section);
    QFETCH(int, field);
    QFETCH(quint32, value);
    QFETCH(qint64, entryLength);
    QFETCH(int, directory);
    QFETCH(int, item);
    QFETCH(int, read);

    QuomaxFlashImage image;
    image.addSensorBlock(0x00071234, { { 1, "Volt", "V" } });
    // The second block matters for the row that cuts section 0's data area to one sector: two
    // blocks no longer fit.
    image.addSensorBlock(0x00071235, { { 1, "Amp", "A" } });
    QuomaxFile recording { "BIG", pattern(1500, 4) };
    recording.declaredLength = entryLength;
    image.addFile(4, recording);
    // The active copy is chosen before build(), but a section field is overwritten after it, so
    // the bad value sits in an otherwise finished image.
    if (field < 0)
        image.setActiveFat(section, quint8(value));
    image.build();
    if (field >= 0)
        image.setSectionField(section, QuomaxFlashImage::SectionField(field), value);
    start(image);

    QCOMPARE(reader->ReadFAT(), directory);
    if (item < 0)
        return;
    // Starts at a value other than 0 to show that a refused item resets the length.
    quint32 length = 12345;
    QCOMPARE(reader->checkItem(4, 0, &length), item);
    QCOMPARE(length, 0u);
    simulator->clearRequests();
    std::vector<quint8> buffer(2048);
    QCOMPARE(reader->readItem(4, 0, buffer.data(), quint32(buffer.size())), read);
    // The sizes are checked before anything is sent, so a refusal causes no traffic.
    QVERIFY(simulator->requests().isEmpty());
}

void TestQMXFlashReader::directoryIsCached()
{
    start(sampleImage());
    QCOMPARE(reader->ReadFAT(), 0);
    // Section table, active FAT, five FATs and the two description blocks.
    QCOMPARE(simulator->requests().size(), 8);
    simulator->clearRequests();
    QCOMPARE(reader->ReadFAT(), 0);
    QVERIFY(simulator->requests().isEmpty());

    // Section 0's FAT holds two entries followed by zeros: two blocks, from the data area's first sectors.
    QCOMPARE(reader->readMxBlock(), 0);
    const QVector<QByteArray> requests = simulator->requests();
    QCOMPARE(requests.size(), 1);
    // Bytes 4 to 9 of a request hold the first sector in four bytes and the sector count in two,
    // low byte first. Unlike ReadFAT(), readMxBlock() asks the terminal again although the
    // descriptions are already there.
    QCOMPARE(requests.first().mid(4, 6),
        littleEndianBytes(reader->sectionField(0, QMXFlashReader::DataStart), 4) + hex("02 00"));

    // Without its terminal the reader reads everything anew.
    reader->forget();
    simulator->clearRequests();
    QCOMPARE(reader->sectionField(0, QMXFlashReader::DataStart), 0u);
    QCOMPARE(reader->ReadFAT(), 0);
    QCOMPARE(simulator->requests().size(), 8);
    // A failed description read keeps the descriptions read before.
    simulator->setFault(QuomaxSimulator::WrongSectorCount);
    QCOMPARE(reader->readMxBlock(), 1);
    // The four are Quomax, Voltage and Current from the first block and Temp from the second.
    QCOMPARE(reader->sensorDescriptions().size(), 4);
}

QTEST_GUILESS_MAIN(TestQMXFlashReader)
#include "tst_qmxflashreader.moc"
