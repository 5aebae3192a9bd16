/*
 * Drives the framing and request code of QMXMessageLink at two levels. The assembly tests hand
 * bytes straight to a link that has no port and check the state after the closing byte. The
 * exchange tests put a QuomaxSimulator at the far end of a real QSerialPort, let it answer
 * correctly or with a set fault, and check result codes, the bytes delivered and the requests it
 * recorded. The sequence number belongs to the class, not to a link object, so it carries over
 * from one link and one test to the next; expected frames are therefore built from its current
 * value. The simulator has to be open before the port is.
 */
#include "core/Checksum.h"
#include "devices/base/ProgressPercent.h"
#include "devices/quomax/QMXFlashReader.h"
#include "devices/quomax/QMXMessage.h"
#include "devices/quomax/QMXMessageLink.h"
#include "simulator/QuomaxSimulator.h"

#include <QSerialPort>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A frame of length type 1: no sequence byte.
QByteArray shortFrame(const QByteArray& payload)
{
    QByteArray frame;
    frame.append(char(QMXMessage::TerminalHeader)).append(char(QMXMessage::OneLengthByte));
    // The length counts the whole frame: header, type, this length byte and two CRC bytes make the
    // 5 added to the payload. The payload 02 41 gives 7.
    frame.append(char(payload.size() + 5)).append(payload);
    // The CRC covers all bytes before it, the header included, and goes out low byte first.
    const quint16 crc = crc16(reinterpret_cast<const quint8*>(frame.constData()), unsigned(frame.size()));
    return frame.append(char(crc & 0xFF)).append(char(crc >> 8));
}

// The default argument is evaluated at each call, so a frame built without a number carries the
// one expected at that moment.
QByteArray terminalFrame(const QByteArray& payload, int sequence = QMXMessageLink::sequence())
{
    return QMXMessage::build(QMXMessage::TerminalHeader, quint8(sequence), payload);
}

// Feeds bytes one by one and returns the state after the last.
int feed(QMXMessageLink& link, const QByteArray& bytes)
{
    // With no bytes to feed this start value is returned, which the rows with an empty prefix rely
    // on.
    int state = QMXMessageLink::Assembling;
    for (char byte : bytes)
        state = link.procByte(quint8(byte));
    return state;
}

// The counter can only be stepped, not set. It runs from 1 to 15 and then back to 1, so the value
// has to lie in that range for the loop to end.
void setSequence(int value)
{
    while (QMXMessageLink::sequence() != value)
        QMXMessageLink::nextSequence();
}

QuomaxFlashImage sampleImage()
{
    QuomaxFlashImage image;
    QuomaxFile file;
    file.name = "REC1";
    // i * 7 alone repeats after 256 bytes, which would make all sectors equal. Adding i / 512
    // shifts the pattern by one per sector: sector 3 starts at i = 1536, where 1536 * 7 is a
    // multiple of 256, so its first byte is 3. A sector delivered to the wrong place therefore
    // shows up in the comparison.
    for (int i = 0; i < 40 * QuomaxFlashImage::SectorSize; ++i)
        file.data.append(char(i * 7 + i / 512));
    image.addFile(4, file);
    image.build();
    return image;
}

} // namespace

// Both pointers stay empty until a test fills them. An exchange test creates the simulator, sets
// its fault where it needs one, opens it and then calls openPort().
class TestQMXMessageLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frameLayout();
    void assembly_data();
    void assembly();
    void framesBackToBack();
    void sequenceWraps();

    void identification();
    void identificationCapacity_data();
    void identificationCapacity();
    void unansweredRequest_data();
    void unansweredRequest();
    void entryRead();
    void entryReplyChecks_data();
    void entryReplyChecks();
    void sectorReads_data();
    void sectorReads();
    void sectorReadFaults_data();
    void sectorReadFaults();

private:
    bool openPort(int speed = QuomaxSimulator::LineSpeed);

    std::unique_ptr<QuomaxSimulator> simulator;
    std::unique_ptr<QSerialPort> port;
};

void TestQMXMessageLink::init()
{
    // The progress value outlives a test. Qt Test calls init() before each data row too, so a row
    // of sectorReads() that expects 0 does not see the 83 left by another.
    setProgressPercent(0);
}

void TestQMXMessageLink::cleanup()
{
    // The port goes first, while the simulator it is connected to still exists.
    port.reset();
    simulator.reset();
}

// Needs an open simulator, whose port name it uses. A speed other than the default gives a line on
// which the two ends do not understand each other.
bool TestQMXMessageLink::openPort(int speed)
{
    port = std::make_unique<QSerialPort>(simulator->portName());
    return port->open(QIODevice::ReadWrite) && port->setBaudRate(speed);
}

void TestQMXMessageLink::frameLayout()
{
    // Requests and replies share one frame: header, type 2, length, sequence, payload, CRC.
    const QByteArray frame = QMXMessage::build(QMXMessage::ProgramHeader, 3, hex("02"));
    // The length 08 00 is 8, low byte first, and counts the whole frame: header, type, two length
    // bytes, sequence, one payload byte and two CRC bytes.
    QCOMPARE(frame.left(6), hex("3E 02 08 00 03 02"));
    QCOMPARE(frame.size(), 8);
    QVERIFY(QMXMessage::crcHolds(reinterpret_cast<const quint8*>(frame.constData()), frame.size()));
    // Five bytes ahead of the payload and two of CRC leave MaxLength - 7 for the payload.
    QVERIFY(QMXMessage::build(QMXMessage::ProgramHeader, 1, QByteArray(QMXMessage::MaxLength - 7, 'x')).size()
        == QMXMessage::MaxLength);
    // One byte more gives an empty array, not a shortened frame.
    QVERIFY(QMXMessage::build(QMXMessage::ProgramHeader, 1, QByteArray(QMXMessage::MaxLength - 6, 'x'))
                .isEmpty());
}

void TestQMXMessageLink::assembly_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("lengthType");
    QTest::addColumn<int>("sequenceShift"); // added to the expected sequence number
    // Counted through the frame from the lowest bit of byte 0: 60 is bit 4 of byte 7.
    QTest::addColumn<int>("flipBit"); // bit flipped in the frame, -1 none
    QTest::addColumn<int>("state");

    const QByteArray payload = hex("16 01 05 00 0A 0B 0C 0D 0E");
    QTest::newRow("valid") << QByteArray() << payload << 2 << 0 << -1 << int(QMXMessageLink::ValidFrame);
    // The noise contains both header values, 3C and 3E, but the byte after each is no length type,
    // so neither may swallow the start of the real frame.
    QTest::newRow("noise before") << hex("00 3C 07 3E 05 FF 55") << payload << 2 << 0 << -1
                                  << int(QMXMessageLink::ValidFrame);
    QTest::newRow("tail of an earlier frame")
        << hex("10 20 D5 7A") << payload << 2 << 0 << -1 << int(QMXMessageLink::ValidFrame);
    // Byte 7 is the third payload byte, which turns from 05 into 15. The length field is
    // untouched, so the frame still ends at the same byte and only the CRC tells.
    QTest::newRow("flipped payload bit")
        << QByteArray() << payload << 2 << 0 << 60 << int(QMXMessageLink::CrcError);
    // The frame has 5 + 9 + 2 = 16 bytes, so byte 15 is its last one, the second half of the CRC.
    QTest::newRow("flipped CRC bit") << QByteArray() << payload << 2 << 0 << 8 * 15 + 3
                                     << int(QMXMessageLink::CrcError);
    // The CRC is computed over the shifted number and holds; the number alone causes the refusal.
    QTest::newRow("wrong sequence") << QByteArray() << payload << 2 << 1 << -1
                                    << int(QMXMessageLink::SequenceError);
    QTest::newRow("type 1 has no sequence")
        << QByteArray() << payload << 1 << 0 << -1 << int(QMXMessageLink::ValidFrame);
    // The last 3C of the noise is followed directly by the frame's own 3C. The second one has to
    // be taken as the header, or the frame is lost.
    QTest::newRow("type 1 after noise")
        << hex("3C 03 3C") << hex("02 41") << 1 << 0 << -1 << int(QMXMessageLink::ValidFrame);
    // A head that claims more than any frame holds is given up at its sixth byte.
    QTest::newRow("length above the largest frame")
        << hex("3C 02 15 28 01 02") << payload << 2 << 0 << -1 << int(QMXMessageLink::ValidFrame);
    // A head that claims fewer bytes than it already has is given up at its sixth byte.
    QTest::newRow("length below six")
        << hex("3C 01 04 16 01 00") << payload << 2 << 0 << -1 << int(QMXMessageLink::ValidFrame);
}

void TestQMXMessageLink::assembly()
{
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, payload);
    QFETCH(int, lengthType);
    QFETCH(int, sequenceShift);
    QFETCH(int, flipBit);
    QFETCH(int, state);

    // Read before feeding, because an accepted frame moves the counter on.
    const int before = QMXMessageLink::sequence();
    QByteArray frame = lengthType == 1 ? shortFrame(payload) : terminalFrame(payload, before + sequenceShift);
    if (flipBit >= 0)
        frame[flipBit / 8] = char(frame.at(flipBit / 8) ^ (1 << (flipBit % 8)));

    // procByte() takes its bytes from the caller, so no port is needed.
    QMXMessageLink link(nullptr);
    QCOMPARE(feed(link, prefix), int(QMXMessageLink::Assembling));
    // Every byte but the last leaves the frame incomplete.
    QCOMPARE(feed(link, frame.left(frame.size() - 1)), int(QMXMessageLink::Assembling));
    // CRC and sequence are judged only now, when the frame is complete.
    QCOMPARE(link.procByte(quint8(frame.back())), state);
    if (state == QMXMessageLink::ValidFrame) {
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(link.payload()), link.payloadLength()), payload);
        // 14 becomes 15, and 15 becomes 1. A type 1 frame carries no number but moves the counter
        // just the same.
        QCOMPARE(QMXMessageLink::sequence(), before % 15 + 1);
    } else {
        // A refused frame offers no payload and leaves the counter alone, so the same number is
        // still expected afterwards.
        QVERIFY(!link.payload());
        QCOMPARE(link.payloadLength(), 0);
        QCOMPARE(QMXMessageLink::sequence(), before);
    }
}

void TestQMXMessageLink::framesBackToBack()
{
    QMXMessageLink link(nullptr);
    const QByteArray first = terminalFrame(hex("30 41 01 00 07"));
    QCOMPARE(feed(link, first), int(QMXMessageLink::ValidFrame));
    // The next byte starts a new frame from an empty buffer.
    const QByteArray second = terminalFrame(hex("02 51 52"));
    // The second frame was built after the first had been accepted and so carries the next number;
    // built together, both would carry the same one and this would be a SequenceError. Its payload
    // is also shorter, 3 bytes after 5, so leftovers of the first would show.
    QCOMPARE(feed(link, second), int(QMXMessageLink::ValidFrame));
    QCOMPARE(
        QByteArray(reinterpret_cast<const char*>(link.payload()), link.payloadLength()), hex("02 51 52"));
}

void TestQMXMessageLink::sequenceWraps()
{
    // Two accepted frames lead from 14 over 15 to 1.
    setSequence(14);
    QMXMessageLink link(nullptr);
    QCOMPARE(feed(link, terminalFrame(hex("02 00"))), int(QMXMessageLink::ValidFrame));
    QCOMPARE(QMXMessageLink::sequence(), 15);
    QCOMPARE(feed(link, terminalFrame(hex("02 00"))), int(QMXMessageLink::ValidFrame));
    QCOMPARE(QMXMessageLink::sequence(), 1);

    // Once a reply carrying 15 has been accepted, the next request carries 1.
    simulator = std::make_unique<QuomaxSimulator>(sampleImage());
    QVERIFY(simulator->open());
    QVERIFY(openPort());
    // The frames above left the counter at 1.
    setSequence(15);
    quint8 block[QMXFlashReader::IdentitySize] = {};
    int length = 0;
    // Two separate link objects, yet the second continues the count of the first.
    QCOMPARE(QMXMessageLink(port.get()).readBlock(block, sizeof block, &length), 0);
    QCOMPARE(QMXMessageLink(port.get()).readBlock(block, sizeof block, &length), 0);
    const QVector<QByteArray> frames = simulator->requestFrames();
    QCOMPARE(frames.size(), 2);
    // The fifth byte is the sequence: 0F here, 01 in the next request.
    QCOMPARE(frames[0].left(6), hex("3E 02 08 00 0F 02"));
    QCOMPARE(frames[1].left(6), hex("3E 02 08 00 01 02"));
    QCOMPARE(QMXMessageLink::sequence(), 2);
}

void TestQMXMessageLink::identification()
{
    QuomaxFlashImage image = sampleImage();
    simulator = std::make_unique<QuomaxSimulator>(image);
    QVERIFY(simulator->open());
    QVERIFY(openPort());

    // Filled with EE so that room cleared by the read can be told from room never touched.
    std::vector<quint8> block(QMXFlashReader::IdentitySize, 0xEE);
    int length = -1;
    QCOMPARE(QMXMessageLink(port.get()).readBlock(block.data(), int(block.size()), &length), 0);
    QCOMPARE(length, image.identification().size());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(block.data()), length), image.identification());
    // The rest of the room is cleared.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(block.data()) + length, int(block.size()) - length),
        QByteArray(int(block.size()) - length, '\0'));
}

void TestQMXMessageLink::identificationCapacity_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("result");
    // The room offered is IdentitySize bytes, and the two rows lie on either side of what it
    // takes. A block that is too large counts as no answer and is not cut to fit.
    QTest::newRow("560 bytes fit") << 560 << 0;
    QTest::newRow("561 bytes do not") << 561 << int(QMXMessageLink::NoAnswer);
}

void TestQMXMessageLink::identificationCapacity()
{
    QFETCH(int, blockSize);
    QFETCH(int, result);
    QuomaxFlashImage image = sampleImage();
    image.setIdentityBlock(QByteArray(blockSize, 'q'));
    simulator = std::make_unique<QuomaxSimulator>(image);
    QVERIFY(simulator->open());
    QVERIFY(openPort());

    quint8 block[QMXFlashReader::IdentitySize];
    int length = -1;
    QCOMPARE(QMXMessageLink(port.get()).readBlock(block, sizeof block, &length), result);
    // The -1 from above is overwritten on failure too.
    QCOMPARE(length, result == 0 ? blockSize : 0);
}

void TestQMXMessageLink::unansweredRequest_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("fault");
    QTest::newRow("silent terminal") << QuomaxSimulator::LineSpeed << int(QuomaxSimulator::Silent);
    // The simulator has no fault here; only the speed of the port differs.
    QTest::newRow("wrong line speed") << 38400 << int(QuomaxSimulator::NoFault);
    QTest::newRow("reply with a byte lost") << QuomaxSimulator::LineSpeed << int(QuomaxSimulator::DropByte);
    QTest::newRow("reply with a broken CRC") << QuomaxSimulator::LineSpeed << int(QuomaxSimulator::BadCrc);
}

void TestQMXMessageLink::unansweredRequest()
{
    QFETCH(int, speed);
    QFETCH(int, fault);
    simulator = std::make_unique<QuomaxSimulator>(sampleImage());
    simulator->setFault(QuomaxSimulator::Fault(fault));
    QVERIFY(simulator->open());
    QVERIFY(openPort(speed));

    quint8 block[QMXFlashReader::IdentitySize];
    int length = -1;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(
        QMXMessageLink(port.get()).readBlock(block, sizeof block, &length), int(QMXMessageLink::NoAnswer));
    // A broken reply must not end the wait early: the exchange uses up its time, with 50 ms of
    // tolerance, before it reports NoAnswer.
    QVERIFY(clock.elapsed() >= ProtocolTiming().terminalExchangeMs - 50);
    QCOMPARE(length, 0);
    QCOMPARE(QMXMessageLink(nullptr).readBlock(block, sizeof block, &length), int(QMXMessageLink::NoPort));
}

void TestQMXMessageLink::entryRead()
{
    QuomaxFlashImage image = sampleImage();
    simulator = std::make_unique<QuomaxSimulator>(image);
    // Two broken replies cost two attempts; the third gets through.
    simulator->setFault(QuomaxSimulator::BadCrc, 2);
    QVERIFY(simulator->open());
    QVERIFY(openPort());

    quint8 table[616];
    QCOMPARE(QMXMessageLink(port.get()).readEntry(QMXMessage::SectionTableTag, table, sizeof table), 0);
    QCOMPARE(
        QByteArray(reinterpret_cast<const char*>(table), image.sectionTable().size()), image.sectionTable());
    // readEntry() repeats the request by itself: two refused replies and the good one make 3.
    QCOMPARE(simulator->requestCount(QMXMessage::Entries, QMXMessage::SectionTableTag), 3);
    // Command, tag and a two-byte length of 0, since the request carries no value.
    QCOMPARE(simulator->requests().first(), hex("16 01 00 00"));

    quint8 active[560];
    QCOMPARE(QMXMessageLink(port.get()).readEntry(QMXMessage::ActiveFatTag, active, sizeof active), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(active), 5), hex("01 01 01 01 01"));
    // Without a port every attempt fails at once; only the last code is returned.
    QCOMPARE(QMXMessageLink(nullptr).readEntry(QMXMessage::ActiveFatTag, active, sizeof active),
        int(QMXMessageLink::AttemptsFailed));
}

void TestQMXMessageLink::entryReplyChecks_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("capacity");
    // Far below the 616 bytes of room, so it is the size of the value itself that is refused.
    QTest::newRow("4 value bytes") << QByteArray(4, '\x01') << 616;
    // One byte too many for the room.
    QTest::newRow("larger than the room") << QByteArray(101, '\x01') << 100;
}

void TestQMXMessageLink::entryReplyChecks()
{
    QFETCH(QByteArray, table);
    QFETCH(int, capacity);
    QuomaxFlashImage image = sampleImage();
    image.setSectionTable(table);
    simulator = std::make_unique<QuomaxSimulator>(image);
    QVERIFY(simulator->open());
    QVERIFY(openPort());

    // The reply is ignored and the exchange waits on until its time is up.
    std::vector<quint8> destination(size_t(capacity), 0xEE);
    // exchange() makes a single attempt and returns its own code; readEntry() would ask again and
    // end with AttemptsFailed.
    QCOMPARE(QMXMessageLink(port.get()).exchange(destination.data(), capacity, QMXMessage::SectionTableTag),
        int(QMXMessageLink::NoAnswer));
    // The table is filled with 01, so an EE at the front shows that nothing of the refused reply
    // was copied.
    QCOMPARE(destination.front(), quint8(0xEE));
}

void TestQMXMessageLink::sectorReads_data()
{
    QTest::addColumn<quint32>("first");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("requested");
    QTest::addColumn<int>("progress");

    QTest::newRow("nothing to read") << 3u << 0u << 5 << 0 << QList<int>() << 0;
    // Chunk sizes from 1 to 17 are accepted. Outside that range the read ends with its own code
    // before any request is sent.
    QTest::newRow("chunk 0") << 3u << 4u << 0 << int(QMXMessageLink::ChunkZero) << QList<int>() << 0;
    QTest::newRow("chunk 18") << 3u << 4u << 18 << int(QMXMessageLink::ChunkTooLarge) << QList<int>() << 0;
    QTest::newRow("chunk 17") << 3u << 17u << 17 << 0 << QList<int> { 17 } << 0;
    // 12 sectors in chunks of 5 take requests for 5, 5 and 2. The progress left behind is the
    // share done before the last chunk, 10 of 12 or 83 percent, which is also why a read in one
    // chunk leaves 0.
    QTest::newRow("chunks of 5") << 7u << 12u << 5 << 0 << QList<int> { 5, 5, 2 } << 83;
}

void TestQMXMessageLink::sectorReads()
{
    QFETCH(quint32, first);
    QFETCH(quint32, count);
    QFETCH(int, chunk);
    QFETCH(int, result);
    QFETCH(QList<int>, requested);
    QFETCH(int, progress);

    const QuomaxFlashImage image = sampleImage();
    simulator = std::make_unique<QuomaxSimulator>(image);
    QVERIFY(simulator->open());
    QVERIFY(openPort());

    // One byte more than the sectors need; it must still be EE after the read, or the link wrote
    // past the end.
    std::vector<quint8> destination(size_t(count) * 512 + 1, 0xEE);
    QCOMPARE(QMXMessageLink(port.get()).readSectors(first, count, chunk, destination.data()), result);
    QList<int> counts;
    for (const QByteArray& request : simulator->requests()) {
        QCOMPARE(request.left(4), hex("16 10 06 00"));
        // After the command, the tag and the length of 6 come four bytes, then the sector count at
        // offset 8, low byte first.
        counts.append(int(readLittleEndian(reinterpret_cast<const quint8*>(request.constData()) + 8, 2)));
    }
    QCOMPARE(counts, requested);
    QCOMPARE(progressPercent(), progress);
    if (result == 0) {
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(destination.data()), int(count) * 512),
            image.sectors(first, count));
        QCOMPARE(destination.back(), quint8(0xEE));
    }
}

void TestQMXMessageLink::sectorReadFaults_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("faultyReplies");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("requests");

    // A reply of the wrong size is refused at once and the chunk asked for again.
    QTest::newRow("5 wrong sizes") << int(QuomaxSimulator::WrongSectorCount) << 5 << 0 << 8;
    // A chunk gets six attempts. Three chunks need 3 requests, so 5 bad replies make 8 and the
    // read still succeeds. With 6, the first chunk takes one request and the second uses up its
    // six, which makes 7; the third is never asked for.
    QTest::newRow("6 wrong sizes") << int(QuomaxSimulator::WrongSectorCount) << 6
                                   << int(QMXMessageLink::AttemptsFailed) << 7;
    QTest::newRow("a byte lost") << int(QuomaxSimulator::DropByte) << 1 << 0 << 4;
}

void TestQMXMessageLink::sectorReadFaults()
{
    QFETCH(int, fault);
    QFETCH(int, faultyReplies);
    QFETCH(int, result);
    QFETCH(int, requests);

    const QuomaxFlashImage image = sampleImage();
    simulator = std::make_unique<QuomaxSimulator>(image);
    // The last argument lets one reply through before the faults begin, so they hit the second
    // chunk.
    simulator->setFault(QuomaxSimulator::Fault(fault), faultyReplies, 1);
    QVERIFY(simulator->open());
    QVERIFY(openPort());

    std::vector<quint8> destination(15 * 512);
    QCOMPARE(QMXMessageLink(port.get()).readSectors(2, 15, 5, destination.data()), result);
    QCOMPARE(simulator->requests().size(), requests);
    if (result == 0)
        QCOMPARE(
            QByteArray(reinterpret_cast<const char*>(destination.data()), 15 * 512), image.sectors(2, 15));
}

QTEST_GUILESS_MAIN(TestQMXMessageLink)
#include "tst_qmxmessagelink.moc"
