/*
 * These tests talk to BusSimulator through a real serial port on its pseudo-terminal. Line wraps a
 * request packet into a master frame, writes it and collects the answering frames, while the
 * simulator records the requests it reads and answers for its two sample devices, one at the root
 * and one behind it. An expected silence is proved by order: a later request is sent that must be
 * answered, and its answer has to be the next one to arrive. The last tests check the bytes of
 * encoded samples and text records without a line.
 */
#include "core/TelemetryFrame.h"
#include "devices/base/Device.h"
#include "devices/morlink/DeviceStruct.h"
#include "devices/morlink/MorlinkFrame.h"
#include "devices/morlink/MorlinkFrameParser.h"
#include "devices/morlink/MorlinkPacket.h"
#include "devices/serial/SerialPortWrapper.h"
#include "simulator/BusSimulator.h"
#include "simulator/SampleBus.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QtTest>

// The declaration lets the error be taken out of the QVariant in which QSignalSpy stores it.
Q_DECLARE_METATYPE(QSerialPort::SerialPortError)

namespace {

// The spaces only group the digits for the reader: "10 9F" becomes the two bytes 0x10 and 0x9F.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The pointer leads into the array's own buffer and holds only while the array lives unchanged.
const quint8* bytes(const QByteArray& data)
{
    return reinterpret_cast<const quint8*>(data.constData());
}

using SampleBus::BehindId;
using SampleBus::RootId;

// The program's side of the line: a real QSerialPort on the simulator's pseudo-terminal.
class Line
{
public:
    // The simulator must be open already, since its port name is used here. A failed open shows
    // only in isOpen(), which a test can check before sending.
    explicit Line(BusSimulator& simulator)
    {
        port.setPortName(simulator.portName());
        if (port.open(QIODevice::ReadWrite))
            port.setBaudRate(125000);
    }

    bool isOpen() const { return port.isOpen(); }

    // The request is a bare packet; the frame around it is added here. flush() hands the bytes to
    // the port at once instead of leaving them for the event loop, so several requests can be sent
    // in a row before any answer is read.
    void send(const QByteArray& request)
    {
        quint8 buffer[MorlinkFrame::MaxMasterFrame];
        const int size = MorlinkFrame::buildMasterFrame(buffer, nullptr, bytes(request), request.size());
        port.write(reinterpret_cast<const char*>(buffer), size);
        port.flush();
    }

    // The next frame from the devices; empty when none came in time.
    QByteArray nextFrame(int timeoutMs = 3000)
    {
        // A frame left over from an earlier call is returned without waiting. Otherwise the event
        // loop has to run here, because the port receives nothing without it.
        QElapsedTimer timer;
        timer.start();
        while (frames.isEmpty() && timer.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            const QByteArray input = port.readAll();
            // Only reads that brought bytes count, one each. failureModesOfAnswers() uses the
            // number to tell a split frame from a whole one.
            reads += !input.isEmpty();
            // One read may end in the middle of a frame or hold several. The parser keeps the
            // unfinished part for the next read, and finished frames queue up in the order of
            // arrival.
            for (char byte : input) {
                if (parser.take(quint8(byte)))
                    frames.append(parser.frame());
            }
        }
        return frames.isEmpty() ? QByteArray() : frames.takeFirst();
    }

    // The offset depends on whether the frame has one or two length bytes, so the packet is cut
    // out with the helpers rather than at a fixed place.
    static QByteArray packetOf(const QByteArray& frame)
    {
        return frame.mid(MorlinkFrame::packetOffset(frame), MorlinkFrame::packetLength(frame));
    }

    QSerialPort port;
    MorlinkFrameParser parser;
    QList<QByteArray> frames;
    int reads = 0;
};

QByteArray poll(quint8 sequence, quint32 address, quint8 port)
{
    quint8 packet[MorlinkPacket::MaxSize];
    // buildPoll() fills the buffer while the arguments are evaluated, before the constructor
    // copies from it, and returns the number of bytes to copy.
    return QByteArray(
        reinterpret_cast<const char*>(packet), MorlinkPacket::buildPoll(packet, sequence, address, port));
}

// The packet has three bytes: sequence, type and a zero. Sequence 5 with type '@' gives 05 40 00.
QByteArray shortRequest(quint8 sequence, char type)
{
    return QByteArray(1, char(sequence)) + type + char(0);
}

} // namespace

class TestBusSimulator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersDiscoveryAndPolls();
    void silentDevicesAnswerNothing();
    void answersTelemetryInTurns();
    void watchedTelemetryArrivesOnce();
    void failureModesOfAnswers_data();
    void failureModesOfAnswers();
    void closedPortIsAnErrorOnTheLine();
    void sampleEncoding_data();
    void sampleEncoding();
    void recordsOfClearAndScrambledDevices();

private:
    BusSimulator* simulator = nullptr;
};

void TestBusSimulator::init()
{
    // Each test and each data row gets a fresh simulator, so the recorded requests, the frame
    // count and the telemetry queue start empty.
    simulator = new BusSimulator;
    QVERIFY(simulator->open());
    simulator->addDevice(SampleBus::root());
    simulator->addDevice(SampleBus::behind());
}

void TestBusSimulator::cleanup()
{
    delete simulator;
    simulator = nullptr;
}

void TestBusSimulator::answersDiscoveryAndPolls()
{
    Line line(*simulator);
    QVERIFY(line.isOpen());

    struct Case
    {
        QByteArray request;
        quint32 answeringId;
    };
    // The port number decides who answers: port 0 means the addressed device itself, port 1 of the
    // root the device behind it. The discovery request names no device and is answered by the
    // root.
    const Case cases[] = {
        { shortRequest(5, '@'), RootId },
        { poll(6, RootId, 0), RootId },
        { poll(7, RootId, 1), BehindId },
        { poll(8, BehindId, 0), BehindId },
    };
    for (const Case& c : cases) {
        line.send(c.request);
        const QByteArray frame = line.nextFrame();
        QVERIFY(!frame.isEmpty());
        QCOMPARE(quint8(frame[0]), quint8(MorlinkFrame::DeviceHeader));
        QVERIFY(MorlinkFrame::crcHolds(frame));
        const QByteArray packet = Line::packetOf(frame);
        // An answer repeats the sequence number of its request, which lets the tests tell whose
        // answer they hold.
        QCOMPARE(packet[0], c.request[0]);
        Device device;
        QVERIFY(MorlinkPacket::readDeviceInfo(bytes(packet), packet.size(), &device));
        QCOMPARE(device.id, c.answeringId);
    }
    // The root's full record: hardware type, extension count, name and versions.
    line.send(poll(9, RootId, 0));
    const QByteArray packet = Line::packetOf(line.nextFrame());
    Device device;
    QVERIFY(MorlinkPacket::readDeviceInfo(bytes(packet), packet.size(), &device));
    QCOMPARE(device.hw, quint16(0x0120));
    QCOMPARE(device.extensions, quint8(1));
    QCOMPARE(QByteArray(device.name), QByteArray("Root"));
    QCOMPARE(device.version(), quint16(0x0104));

    // Nobody sits behind the second port and no device has the id 0x99: no answers,
    // so the next answer on the line is the one to the last poll.
    line.send(poll(10, RootId, 2));
    line.send(poll(11, 0x99, 0));
    line.send(poll(12, BehindId, 0));
    // Sequence 12 is 0x0C. If one of the two polls before it had been answered, 0x0A or 0x0B would
    // come first.
    QCOMPARE(Line::packetOf(line.nextFrame()).left(2), QByteArray("\x0C@"));
    // Unanswered requests are recorded as well: four cases, the full record and three polls make
    // eight. Index 6 is the seventh, the poll for the unknown id.
    QCOMPARE(simulator->requests().size(), 8);
    QCOMPARE(simulator->requests().at(6), poll(11, 0x99, 0));
    QCOMPARE(simulator->masterFrames(), 8);
}

void TestBusSimulator::silentDevicesAnswerNothing()
{
    Line line(*simulator);
    simulator->setSilent(BehindId, true);
    // Both ways to the silent device are tried, by its own id and through port 1 of the root. Only
    // the third poll reaches a device that speaks.
    line.send(poll(1, BehindId, 0));
    line.send(poll(2, RootId, 1));
    line.send(poll(3, RootId, 0));
    QCOMPARE(Line::packetOf(line.nextFrame()).left(1), QByteArray("\x03"));

    // A silent root cuts off what sits behind its port.
    simulator->setSilent(BehindId, false);
    simulator->setSilent(RootId, true);
    line.send(shortRequest(4, '@'));
    line.send(poll(5, BehindId, 0));
    // Both requests must have been read while the root is still silent. Without this wait they
    // could be read after the root speaks again and be answered. Three earlier requests and these
    // two make five.
    QTRY_COMPARE(simulator->requests().size(), 5);
    simulator->setSilent(RootId, false);
    line.send(poll(6, BehindId, 0));
    QCOMPARE(Line::packetOf(line.nextFrame()).left(1), QByteArray("\x06"));
}

void TestBusSimulator::answersTelemetryInTurns()
{
    Line line(*simulator);
    const QByteArray first = BusSimulator::alarmRecord('A');
    const QByteArray second = BusSimulator::messageRecord(BehindId, 2, 0, "Hi");
    const QByteArray third = BusSimulator::alarmRecord('B');
    // The root gets two records and the other device one, queued in a different order from the one
    // expected. The answers must alternate: root, behind, root.
    simulator->queueTelemetry(RootId, first);
    simulator->queueTelemetry(RootId, third);
    simulator->queueTelemetry(BehindId, second);
    QCOMPARE(simulator->queuedTelemetry(), 3);

    QList<QByteArray> records;
    // Four requests meet three records, so the last one finds nothing to fetch and gets no answer.
    for (quint8 sequence = 1; sequence <= 4; ++sequence)
        line.send(shortRequest(sequence, ':'));
    line.send(poll(9, RootId, 0)); // answered after every telemetry answer there is
    for (;;) {
        const QByteArray packet = Line::packetOf(line.nextFrame());
        // The poll's answer has type '@' and ends the loop. An empty packet ends it too, after the
        // timeout, so a lost answer cannot hang the test.
        if (packet.isEmpty() || packet[1] != ':')
            break;
        // The third byte counts the record's bytes: sequence, type and this byte itself are the
        // three not included.
        QCOMPARE(quint8(packet[2]), quint8(packet.size() - 3));
        records.append(packet.mid(3));
    }
    QCOMPARE(records, (QList<QByteArray> { first, second, third }));
    QCOMPARE(simulator->queuedTelemetry(), 0);
}

void TestBusSimulator::watchedTelemetryArrivesOnce()
{
    // A worker that never runs: the test emits its telemetry signal where the
    // worker would take an answer.
    SerialPortWrapper worker;
    // The record is passed on with the source byte in front, the form in which a telemetry frame
    // carries it. The signal tells the simulator that its answer was taken.
    const auto take = [&worker](const QByteArray& record) {
        const QByteArray answer = char(TelemetryFrame::BusSource) + record;
        emit worker.telemetryReceived(TelemetryFrame::make(0, answer.constData(), answer.size()));
    };
    // While a worker is watched, sending a record does not remove it from the queue; it leaves
    // only when the signal has brought it back.
    simulator->watchTelemetry(&worker);
    const QByteArray first = BusSimulator::alarmRecord('A');
    const QByteArray second = BusSimulator::messageRecord(BehindId, 2, 0, "Hi");
    simulator->queueTelemetry(RootId, first);
    simulator->queueTelemetry(BehindId, second);
    Line line(*simulator);
    const auto nextPacket = [&line] { return Line::packetOf(line.nextFrame()); };

    line.send(shortRequest(1, ':'));
    QCOMPARE(nextPacket().mid(3), first);
    // Not taken: while the worker may still take the answer, the requests of
    // the next frames get none; a poll answered next shows that they were read.
    quint8 sequence = 2;
    // The loop sends SlotCount - 1 requests, and the poll after it makes SlotCount frames since
    // the answer went out. The request after that poll is the first to get the record again.
    for (int frame = 1; frame < DeviceStruct::SlotCount; ++frame)
        line.send(shortRequest(sequence++, ':'));
    QCOMPARE(simulator->queuedTelemetry(), 2);
    // Its turn in the worker's queue has certainly passed: the record goes
    // out again, before the other device's.
    line.send(poll(sequence++, RootId, 0));
    QCOMPARE(nextPacket().at(1), '@');
    line.send(shortRequest(sequence++, ':'));
    QCOMPARE(nextPacket().mid(3), first);

    // Taken: the next record follows at the next request.
    take(first);
    line.send(shortRequest(sequence++, ':'));
    // Had the signal not been matched to the first record, that record would be repeated here. One
    // stays queued, because the second was sent but not yet taken.
    QCOMPARE(nextPacket().mid(3), second);
    QCOMPARE(simulator->queuedTelemetry(), 1);
    take(second);
    line.send(poll(sequence++, RootId, 0));
    QCOMPARE(nextPacket().at(1), '@');
    QCOMPARE(simulator->queuedTelemetry(), 0);
}

void TestBusSimulator::failureModesOfAnswers_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("plain") << 0;
    QTest::newRow("bad crc") << 1;
    QTest::newRow("split frames") << 2;
    QTest::newRow("two length bytes") << 3;
}

void TestBusSimulator::failureModesOfAnswers()
{
    QFETCH(int, mode);
    // At most one switch is on in each row, and with mode 0 all are off, so a difference can be
    // put down to a single mode.
    simulator->setBadCrc(mode == 1);
    simulator->setSplitFrames(mode == 2);
    simulator->setTwoLengthBytes(mode == 3);
    Line line(*simulator);
    line.send(poll(0x21, RootId, 0));
    const QByteArray frame = line.nextFrame();
    // The parser delivers the frame even when its checksum is wrong. Judging it is left to
    // crcHolds(), here as in the other tests.
    QCOMPARE(MorlinkFrame::crcHolds(frame), mode != 1);
    QCOMPARE(
        quint8(frame[1]), quint8(mode == 3 ? MorlinkFrame::TwoLengthBytes : MorlinkFrame::OneLengthByte));
    const QByteArray packet = Line::packetOf(frame);
    // The packet inside must be the same in every mode, also under a bad checksum: the modes
    // change the framing and the delivery, not the content.
    QCOMPARE(packet, simulator->answers().last());
    if (mode == 2)
        QVERIFY2(line.reads >= 2, qPrintable(QString::number(line.reads)));
    else
        QCOMPARE(line.reads, 1);
}

void TestBusSimulator::closedPortIsAnErrorOnTheLine()
{
    // QSignalSpy can store an argument only if its type is registered.
    qRegisterMetaType<QSerialPort::SerialPortError>();
    Line line(*simulator);
    // The spy is set up after the port was opened and before the simulator closes, so it holds
    // just the errors that follow from closing.
    QSignalSpy errors(&line.port, &QSerialPort::errorOccurred);
    simulator->close();
    QVERIFY(!simulator->isOpen());
    QTRY_VERIFY(!errors.isEmpty());
    // Several errors may arrive, and the last one is judged. Two kinds are accepted for the
    // vanished other end.
    const auto error = errors.last().at(0).value<QSerialPort::SerialPortError>();
    QVERIFY2(error == QSerialPort::ResourceError || error == QSerialPort::ReadError,
        qPrintable(QString::number(error)));
}

void TestBusSimulator::sampleEncoding_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QByteArray>("item");

    // The first byte holds the parameter in its upper and the type in its lower four bits, here 1
    // and 0. The value byte is the sign 0x80 plus the low five bits of -1, 0x1F, which gives 9F.
    // One decimal adds 0x20 and makes it BF.
    QTest::newRow("T0 -1") << 1 << 0 << 0 << -1 << hex("10 9F");
    QTest::newRow("T0 -1, 1 decimal") << 1 << 0 << 1 << -1 << hex("10 BF");
    QTest::newRow("T0 31, 3 decimals") << 2 << 0 << 3 << 31 << hex("20 7F");
    // 1234 is 0x04D2. Two decimals, shifted left by 13 bits, add 0x4000 and give 0x44D2, sent low
    // byte first as D2 44.
    QTest::newRow("T1 1234, 2 decimals") << 3 << 1 << 2 << 1234 << hex("31 D2 44");
    // The low 13 bits of -8192 are all zero, so only the sign bit 0x8000 is left.
    QTest::newRow("T1 -8192") << 3 << 1 << 0 << -8192 << hex("31 00 80");
    QTest::newRow("T2 takes two bytes") << 4 << 2 << 0 << 0 << hex("42 00 00");
    // The 1 in the decimals column sets bit 21 here: 0x012345 plus 0x200000 is 0x212345, sent as
    // 45 23 21.
    QTest::newRow("T5 date flag") << 5 << 5 << 1 << 0x12345 << hex("55 45 23 21");
    QTest::newRow("T9 -1, two flags") << 6 << 9 << 3 << -1 << hex("69 FF FF FF FF");
    // -100000 is 0xFFFE7960 and fills four bytes, low byte first. The decimals follow in a fifth
    // byte: 2 shifted left by 5 bits is 0x40.
    QTest::newRow("T12 five bytes") << 7 << 12 << 2 << -100000 << hex("7C 60 79 FE FF 40");
    // Four bits hold a parameter up to 15. A zero in their place means that the number follows in
    // a byte of its own, so 16 becomes 01 10, and parameter 0 needs the extra byte as well.
    QTest::newRow("parameter 16 needs its own byte") << 16 << 1 << 0 << 5 << hex("01 10 05 00");
    QTest::newRow("parameter 0 needs its own byte") << 0 << 0 << 0 << 5 << hex("00 00 05");
}

void TestBusSimulator::sampleEncoding()
{
    QFETCH(int, param);
    QFETCH(int, type);
    QFETCH(int, decimals);
    QFETCH(int, raw);
    QFETCH(QByteArray, item);
    SimulatedSample sample;
    sample.param = quint8(param);
    sample.type = quint8(type);
    sample.decimals = quint8(decimals);
    sample.raw = raw;
    // Both sides are compared as text, so a failure prints readable bytes.
    QCOMPARE(BusSimulator::encodeSample(sample).toHex(' '), item.toHex(' '));
}

void TestBusSimulator::recordsOfClearAndScrambledDevices()
{
    // A device with the marker in its id's second byte sends in clear.
    const QByteArray clear = BusSimulator::textRecord(BehindId, 3, "Volt", "V", 0x21);
    QCOMPARE(clear.toHex(' '), hex("0F 0D 07 4D 02 00 21 03 21 56 6F 6C 74 56").toHex(' '));

    // Any other device masks the payload; the bytes up to the header byte stay clear.
    const QByteArray masked = BusSimulator::textRecord(RootId, 3, "Volt", "V", 0x21);
    QCOMPARE(masked.size(), clear.size());
    QCOMPARE(masked.left(2), clear.left(2));
    // Four bytes of the root's id and the header byte 21 end at index 6, so the masked payload
    // starts at index 7.
    QCOMPARE(masked.mid(2, 5), hex("00 10 01 00 21"));
    QVERIFY(masked.mid(7) != clear.mid(7));
    QByteArray frame = char(TelemetryFrame::BusSource) + masked;
    QVERIFY(TelemetryFrame::isScrambled(bytes(frame), frame.size()));
    // The two bytes skipped are the source byte added above and the first byte of the record. The
    // bytes are unmasked in place.
    TelemetryFrame::descramble(reinterpret_cast<quint8*>(frame.data()) + 2, frame.size() - 2);
    // The source byte in front moves everything by one, so index 8 of the frame is index 7 of the
    // record. The payload must come back equal to the clear one, though the ids differ.
    QCOMPARE(frame.mid(8), clear.mid(7));
}

QTEST_GUILESS_MAIN(TestBusSimulator)
#include "tst_bussimulator.moc"
