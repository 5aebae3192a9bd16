/*
 * Drives DeviceStruct without a serial port and checks how it discovers, polls, loses and lists
 * devices, and how it queues requests and stores answers. Bus plays the worker: a pass advances
 * the engine's time, takes at most one packet and logs it, and the test then hands back an answer
 * it built itself. An answer belongs to a request through the sequence byte at its front, so the
 * helpers return the sent packet and the tests copy its first byte. Tests share no Bus, so list,
 * slots and sequence numbers start fresh. The last test passes an answer through the frame parser
 * first.
 */
#include "core/Checksum.h"
#include "devices/morlink/DeviceStruct.h"
#include "devices/morlink/MorlinkFrame.h"
#include "devices/morlink/MorlinkFrameParser.h"

#include <QtTest>
#include <functional>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The pointer leads into data's own buffer, so it holds only while that array lives unchanged; use
// it within the call, before any append.
const quint8* bytes(const QByteArray& data)
{
    return reinterpret_cast<const quint8*>(data.constData());
}

// Little-endian, as ids and addresses travel on the bus: 0x12345678 becomes 78 56 34 12. The char
// cast keeps the low 8 bits of each shift.
QByteArray u32(quint32 value)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char(value >> (8 * i)));
    return out;
}

// A device-information answer with its name area and versions.
QByteArray infoAnswer(quint8 sequence, quint32 id, quint16 hw, quint8 extensions,
    const QByteArray& name = "Dev", quint8 protocol = 1)
{
    // The length byte 22 counts what follows it: id 4, hardware type 2, protocol 1, extensions 1,
    // name 12, version 2. The name is padded or cut to exactly 12 bytes, otherwise the version
    // bytes would shift. They are fixed at 07 02, which version() reads as 0x0207.
    QByteArray packet;
    packet.append(char(sequence)).append('@').append(char(22)).append(u32(id));
    packet.append(char(hw & 0xFF)).append(char(hw >> 8)).append(char(protocol)).append(char(extensions));
    packet.append(name.leftJustified(12, '\0', true)).append(char(0x07)).append(char(0x02));
    return packet;
}

// A telemetry answer carrying record.
QByteArray telemetryAnswer(quint8 sequence, const QByteArray& record)
{
    return QByteArray(1, char(sequence)) + ':' + char(record.size()) + record;
}

// The bus engine driven pass by pass, as the worker drives it.
struct Bus
{
    DeviceStruct engine;
    QVector<QByteArray> sent;

    // One worker cycle: time moves on first, since schedule() decides what is due, then the engine
    // is asked for a packet. A null packet means a silent pass and gives an empty array.
    QByteArray pass(qint16 elapsedMs = 20)
    {
        engine.schedule(elapsedMs);
        quint8 length = 0;
        const quint8* packet = engine.nextPacketToSend(&length);
        const QByteArray out
            = packet ? QByteArray(reinterpret_cast<const char*>(packet), length) : QByteArray();
        // Silent passes are logged too, so sent.size() counts passes and, at 20 ms each, serves as
        // a clock.
        sent.append(out);
        return out;
    }

    // Passes until a packet matches; an empty result when none did within the limit.
    QByteArray passUntil(const std::function<bool(const QByteArray&)>& wanted, int limit = 2000)
    {
        // The default limit of 2000 passes is 40 s of engine time. The predicate sees no empty
        // packets, so it may look at the type byte at once, and it may answer packets as a side
        // effect.
        for (int i = 0; i < limit; ++i) {
            const QByteArray packet = pass();
            if (!packet.isEmpty() && wanted(packet))
                return packet;
        }
        return QByteArray();
    }

    void answer(const QByteArray& packet) { engine.processAnswer(bytes(packet), packet.size()); }

    const Device& device(int index) const { return engine.deviceList()[index]; }
    int count() const { return engine.deviceList().count(); }

    // Counts requests still waiting for an answer, by the type byte at index 1. Both the state and
    // the length are checked because a slot's bytes alone do not tell whether it is in use.
    int queued(char type) const
    {
        int n = 0;
        for (int i = 0; i < DeviceStruct::SlotCount; ++i) {
            const DevPacketSlot& slot = engine.slotAt(i);
            n += slot.state == DeviceStruct::SlotQueued && slot.length > 1 && slot.packet[1] == quint8(type);
        }
        return n;
    }

    // Flattens each slot's packet bytes, length, send counters and state into one array, so that
    // comparing two snapshots shows whether a call touched the queue.
    QByteArray slotsSnapshot() const
    {
        QByteArray out;
        for (int i = 0; i < DeviceStruct::SlotCount; ++i) {
            const DevPacketSlot& slot = engine.slotAt(i);
            out.append(reinterpret_cast<const char*>(slot.packet), slot.length);
            out.append(char(slot.length)).append(char(slot.sendCount)).append(char(slot.maxSends));
            out.append(char(slot.state));
        }
        return out;
    }

    // Queues a read of 4 bytes at parameter 0x10 and passes until it goes out.
    QByteArray sendRead(quint32 address)
    {
        // An item is a two-byte address, low byte first, and a byte count. The 15 passed along
        // with it is how often the request is sent before the device counts as lost.
        const quint8 item[] = { 0x10, 0x00, 0x04 };
        // A refused request gives an empty array at once instead of running through 2000 passes;
        // callers check for that before they use the sequence byte.
        if (!engine.queueRead(item, sizeof item, address, 15))
            return QByteArray();
        return passUntil([](const QByteArray& p) { return p[1] == 'W'; });
    }

    // Discovers one device on the bus itself.
    void discover(quint32 id, quint8 extensions = 0, quint16 hw = 0x0101)
    {
        // Needs a bus on which discovery still runs. Once a bus device is present no '@' request
        // goes out, and there would be no sequence byte to copy.
        const QByteArray request = passUntil([](const QByteArray& p) { return p[1] == '@'; });
        answer(infoAnswer(quint8(request[0]), id, hw, extensions));
    }
};

bool isPollOf(const QByteArray& packet, quint32 address, quint8 port)
{
    // A poll is sequence, 'P', length byte, four address bytes and the port. Port 0 asks the
    // device itself, a higher one asks what is behind that extension port. The size check comes
    // first so that the indexing stays in range.
    return packet.size() == 8 && packet[1] == 'P' && packet.mid(3, 4) == u32(address)
        && quint8(packet[7]) == port;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table of rows for the
// test of the same name, and initTestCase runs once before them all.
class TestDeviceStruct : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyBusAsksForDiscoveryOnEveryPass();
    void discoveryAddsDeviceAndPlaceholders();
    void deviceBehindExtensionPortIsFound();
    void unansweredPollsMarkDeviceLost();
    void lostDeviceBehindPortFallsBackToPlaceholder();
    void unansweredReadMarksDeviceLost();
    void ignoredAnswers_data();
    void ignoredAnswers();
    void assistKeepsRequestQueued();
    void telemetryOnEverySecondPass();
    void telemetryAnswers_data();
    void telemetryAnswers();
    void readAndWriteAnswers();
    void unclaimedAnswerAgesOut();
    void queueRefusals();
    void deviceListHoldsSixteen();
    void removeResetAndState();
    void disksAndOtherDevicesKeepApart();
    void sequenceGoesOnAcrossResetsAndWraps();
    void answerInTwoLengthByteFrame();
};

void TestDeviceStruct::initTestCase()
{
    // QSignalSpy stores signal arguments through Qt's metatype system, so this pointer type must
    // be registered before the first spy on deviceAdded is made.
    qRegisterMetaType<const Vector<Device>*>();
}

void TestDeviceStruct::emptyBusAsksForDiscoveryOnEveryPass()
{
    Bus bus;
    // Keyed by sequence byte: a repeat carries the same number as the first send, so 40 passes
    // with two sends per request leave 20 keys.
    QMap<quint8, int> sends;
    for (int i = 0; i < 40; ++i) {
        const QByteArray packet = bus.pass();
        QCOMPARE(packet.size(), 3);
        QCOMPARE(packet[1], '@');
        ++sends[quint8(packet[0])];
        QVERIFY2(bus.queued('@') <= 2, qPrintable(QString::number(i)));
    }
    // Each discovery request goes out twice (the last one may still be on its first send).
    QCOMPARE(sends.size(), 20);
    for (int count : sends)
        QCOMPARE(count, 2);
}

void TestDeviceStruct::discoveryAddsDeviceAndPlaceholders()
{
    Bus bus;
    QSignalSpy added(&bus.engine, &DeviceStruct::deviceAdded);
    bus.discover(0x12345678, 3, 0x02A3);

    // One signal per new record: the device itself and a placeholder for each of its three
    // extension ports.
    QCOMPARE(added.count(), 4);
    // The signal carries a pointer to the engine's own list, not to a copy.
    QCOMPARE(added.last().at(0).value<const Vector<Device>*>(), &bus.engine.deviceList());
    QCOMPARE(bus.count(), 4);
    QCOMPARE(bus.device(0).id, quint32(0x12345678));
    QCOMPARE(bus.device(0).state, qint32(Device::Present));
    QCOMPARE(bus.device(0).hw, quint16(0x02A3));
    QCOMPARE(QByteArray(bus.device(0).name), QByteArray("Dev"));
    QCOMPARE(bus.device(0).version(), quint16(0x0207));
    QCOMPARE(bus.device(0).parentId, quint32(0));
    for (int port = 1; port <= 3; ++port) {
        QCOMPARE(bus.device(port).id, quint32(0));
        QCOMPARE(bus.device(port).state, qint32(Device::Placeholder));
        QCOMPARE(bus.device(port).parentId, quint32(0x12345678));
        QCOMPARE(bus.device(port).parentExtension, quint8(port));
    }
    // With a present bus device, discovery stops.
    for (int i = 0; i < 50; ++i)
        QVERIFY(bus.pass().mid(1, 1) != "@");
}

void TestDeviceStruct::deviceBehindExtensionPortIsFound()
{
    Bus bus;
    bus.discover(0x1000, 2);
    // Created after the discovery, so that the signals for the parent and its two placeholders are
    // not counted below.
    QSignalSpy added(&bus.engine, &DeviceStruct::deviceAdded);

    const QByteArray poll = bus.passUntil([](const QByteArray& p) { return isPollOf(p, 0x1000, 2); });
    QVERIFY(!poll.isEmpty());
    bus.answer(infoAnswer(quint8(poll[0]), 0x2000, 0x0033, 0, "Behind"));

    // The count stays at 3 because the answer fills the port's placeholder in place: index 0 is
    // the parent, 1 and 2 are its ports.
    QCOMPARE(bus.count(), 3);
    const Device& behind = bus.device(2);
    QCOMPARE(behind.id, quint32(0x2000));
    QCOMPARE(behind.state, qint32(Device::Present));
    QCOMPARE(behind.parentId, quint32(0x1000));
    QCOMPARE(behind.parentExtension, quint8(2));
    QCOMPARE(QByteArray(behind.name), QByteArray("Behind"));
    // The placeholder became a device: the windows that list devices learn of it.
    QCOMPARE(added.count(), 1);
    // The device is polled by its own id from now on.
    QVERIFY(!bus.passUntil([](const QByteArray& p) { return isPollOf(p, 0x2000, 0); }).isEmpty());
}

void TestDeviceStruct::unansweredPollsMarkDeviceLost()
{
    Bus bus;
    bus.discover(0x1234);
    QSignalSpy added(&bus.engine, &DeviceStruct::deviceAdded);

    const QByteArray poll = bus.passUntil([](const QByteArray& p) { return isPollOf(p, 0x1234, 0); });
    QVERIFY(!poll.isEmpty());
    const int polledAt = bus.sent.size();
    // ignoreMessage also demands the message: the test fails if it does not appear. The id is
    // printed in hex.
    QTest::ignoreMessage(QtDebugMsg, "Device disconnected: 1234");
    // Starts at 1 because passUntil already took the first send. Comparing whole packets, sequence
    // byte included, counts repeats of this one request and no later poll.
    int sends = 1;
    while (bus.engine.deviceState(0x1234) == Device::Present && bus.sent.size() < 5000)
        sends += bus.pass() == poll;
    QCOMPARE(bus.engine.deviceState(0x1234), int(Device::Lost));
    QCOMPARE(sends, 15);

    // A lost device is polled again 3000 ms after its last poll, now with 4 sends.
    const QByteArray retry = bus.passUntil([&](const QByteArray& p) { return isPollOf(p, 0x1234, 0); });
    QVERIFY(!retry.isEmpty());
    // polledAt was taken right after the first send, so the period runs from there and not from
    // the last repeat: 150 passes of 20 ms make 3000 ms.
    QCOMPARE((bus.sent.size() - polledAt) * 20, 3000);
    QTest::ignoreMessage(QtDebugMsg, "Device disconnected: 1234");
    sends = 1;
    // 100 passes are 2000 ms, enough for all repeats but short of the next poll at 3000 ms.
    for (int i = 0; i < 100; ++i)
        sends += bus.pass() == retry;
    QCOMPARE(sends, 4);

    // Its next answer makes it present again, without a signal.
    const QByteArray next = bus.passUntil([&](const QByteArray& p) { return isPollOf(p, 0x1234, 0); });
    bus.answer(infoAnswer(quint8(next[0]), 0x1234, 0x0101, 0));
    QCOMPARE(bus.engine.deviceState(0x1234), int(Device::Present));
    QCOMPARE(added.count(), 0);
}

void TestDeviceStruct::lostDeviceBehindPortFallsBackToPlaceholder()
{
    Bus bus;
    bus.discover(0x1000, 1);
    const QByteArray port = bus.passUntil([](const QByteArray& p) { return isPollOf(p, 0x1000, 1); });
    bus.answer(infoAnswer(quint8(port[0]), 0x2000, 0x0033, 0));
    QCOMPARE(bus.engine.deviceState(0x2000), int(Device::Present));

    // The parent keeps answering its own polls; the device behind the port is silent.
    auto keepParent = [&](const QByteArray& p) {
        if (isPollOf(p, 0x1000, 0))
            bus.answer(infoAnswer(quint8(p[0]), 0x1000, 0x0101, 1));
        return false;
    };
    // Expected twice: once when the device turns from present to lost, and again when the lost
    // device becomes a placeholder.
    QTest::ignoreMessage(QtDebugMsg, "Device disconnected: 2000");
    QTest::ignoreMessage(QtDebugMsg, "Device disconnected: 2000");
    for (int i = 0; i < 3000 && bus.device(1).state != Device::Placeholder; ++i)
        keepParent(bus.pass());
    // First lost, then, unanswered again, a placeholder that keeps its id and is polled through the port.
    QCOMPARE(bus.device(1).state, qint32(Device::Placeholder));
    QCOMPARE(bus.device(1).id, quint32(0x2000));
    QCOMPARE(bus.engine.deviceState(0x1000), int(Device::Present));
    const QByteArray again
        = bus.passUntil([&](const QByteArray& p) { return keepParent(p) || isPollOf(p, 0x1000, 1); });
    QVERIFY(!again.isEmpty());
    bus.answer(infoAnswer(quint8(again[0]), 0x2000, 0x0033, 0));
    QCOMPARE(bus.engine.deviceState(0x2000), int(Device::Present));
    // The returning device takes over its old record, so the list still holds just the parent and
    // one entry.
    QCOMPARE(bus.count(), 2);
}

void TestDeviceStruct::unansweredReadMarksDeviceLost()
{
    Bus bus;
    bus.discover(0x1234);
    const quint8 item[] = { 0x10, 0x00, 0x04 };
    QVERIFY(bus.engine.queueRead(item, sizeof item, 0x1234, 15));
    QTest::ignoreMessage(QtDebugMsg, "Device disconnected: 1234");
    // Polls are held back while the read is queued, so only the read can mark the device lost.
    int reads = 0;
    // The state is checked before each pass, so the loop ends as soon as the device is lost; 200
    // passes are the bound if that does not happen.
    for (int i = 0; i < 200 && bus.engine.deviceState(0x1234) == Device::Present; ++i) {
        const QByteArray packet = bus.pass();
        reads += packet.size() > 1 && packet[1] == 'W';
        QVERIFY(!isPollOf(packet, 0x1234, 0));
    }
    QCOMPARE(reads, 15);
    QCOMPARE(bus.engine.deviceState(0x1234), int(Device::Lost));
}

void TestDeviceStruct::ignoredAnswers_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sequence matches no request") << 0;
    QTest::newRow("31 bytes") << 1;
    QTest::newRow("already answered") << 2;
    QTest::newRow("one byte") << 3;
}

void TestDeviceStruct::ignoredAnswers()
{
    QFETCH(int, kind);
    Bus bus;
    bus.discover(0x1234);
    const QByteArray read = bus.sendRead(0x1234);
    QVERIFY(!read.isEmpty());
    // A valid answer: sequence, type, length and address copied from the request, then status 0,
    // the item 10 00 04 and its four values, 15 bytes in all.
    const QByteArray echo = read.left(7) + hex("00 10 00 04 01 02 03 04");
    QByteArray answer;
    switch (kind) {
    case 0:
        answer = echo;
        // The sequence byte is moved 100 on, far from the few numbers this short run has used.
        answer[0] = char(read[0] + 100);
        break;
    case 1:
        // Padded with zeros to 31 bytes. The start is still a valid answer, so the size alone must
        // cause the refusal.
        answer = echo + QByteArray(31 - echo.size(), '\0');
        break;
    case 2:
        bus.answer(echo);
        answer = echo;
        // Index 11 is the first value byte, after 7 head bytes, the status and the 3-byte item.
        // With it changed, a second answer that overwrote the first would show in the snapshot.
        answer[11] = char(0x55);
        break;
    case 3:
        answer = read.left(1);
        break;
    }
    // Taken after the switch, since the first answer of the "already answered" row does change the
    // slots.
    const QByteArray before = bus.slotsSnapshot();
    const Device device = bus.device(0);
    QSignalSpy added(&bus.engine, &DeviceStruct::deviceAdded);
    bus.answer(answer);
    QCOMPARE(bus.slotsSnapshot(), before);
    QCOMPARE(std::memcmp(&device, &bus.device(0), sizeof device), 0);
    QCOMPARE(added.count(), 0);
}

void TestDeviceStruct::assistKeepsRequestQueued()
{
    Bus bus;
    bus.discover(0x1234);
    const QByteArray read = bus.sendRead(0x1234);
    QVERIFY(!read.isEmpty());
    // These four types leave the request in its slot, so it goes on being sent until a real answer
    // comes.
    for (char type : { '1', 'S', 'U', 'V' })
        bus.answer(read.left(1) + type + char(0));
    QCOMPARE(bus.queued('W'), 1);
    // Any other answer type frees the request.
    bus.answer(read.left(1) + 'Z' + char(0));
    QCOMPARE(bus.queued('W'), 0);
}

void TestDeviceStruct::telemetryOnEverySecondPass()
{
    Bus bus;
    bus.discover(0x1234);
    QByteArray pattern;
    for (int i = 0; i < 10; ++i) {
        // Silent passes show as '-', so the pattern pins both the type and the pass on which it
        // goes out.
        const QByteArray packet = bus.pass();
        pattern.append(packet.isEmpty() ? '-' : packet[1]);
    }
    QCOMPARE(pattern, QByteArray(":-:-:-:-:-"));
}

void TestDeviceStruct::telemetryAnswers_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("lengthByte"); // -1: the record's size
    QTest::addColumn<QByteArray>("handedOut"); // empty: nothing
    const QByteArray record = hex("0F 4B 34 12 00 00 21 1F 05");
    // The engine puts 7E in front of what it hands out. The length byte is held against the bytes
    // that arrived: with 40 claimed for these 9 all 9 come out, with 4 claimed only the first 4.
    QTest::newRow("record") << record << -1 << hex("7E") + record;
    QTest::newRow("length byte claims more") << record << 40 << hex("7E") + record;
    QTest::newRow("length byte claims less") << record << 4 << hex("7E") + record.left(4);
    QTest::newRow("alarm record") << hex("00 23 41") << -1 << hex("7E 00 23 41");
    // The limit of 6 applies to the whole packet, with its sequence, type and length bytes: this
    // record makes 5, the alarm record above exactly 6.
    QTest::newRow("shorter than 6 bytes") << hex("00 23") << -1 << QByteArray();
}

void TestDeviceStruct::telemetryAnswers()
{
    QFETCH(QByteArray, record);
    QFETCH(int, lengthByte);
    QFETCH(QByteArray, handedOut);

    Bus bus;
    bus.discover(0x1234);
    const QByteArray request = bus.passUntil([](const QByteArray& p) { return p[1] == ':'; });
    QByteArray answer = telemetryAnswer(quint8(request[0]), record);
    if (lengthByte >= 0)
        answer[2] = char(lengthByte);
    bus.answer(answer);

    quint8 out[MorlinkPacket::MaxSize];
    quint8 length = 0;
    QCOMPARE(bus.engine.takeTelemetry(out, &length), !handedOut.isEmpty());
    // When nothing is handed out, length says nothing about out, so the comparison uses 0 bytes.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), handedOut.isEmpty() ? 0 : length), handedOut);
    // Taking a record empties the store, so it is handed out once.
    QVERIFY(!bus.engine.takeTelemetry(out, &length));
}

void TestDeviceStruct::readAndWriteAnswers()
{
    Bus bus;
    bus.discover(0x0102);
    const QByteArray read = bus.sendRead(0x0102);
    // The sequence byte is replaced by the real one, as its number does not matter here. After the
    // length byte 07 come the address 0x0102, low byte first, a zero byte and the item.
    QCOMPARE(read, hex("00 57 07 02 01 00 00 10 00 04").replace(0, 1, read.left(1)));
    // The answer's length byte may differ; the values follow the status.
    bus.answer(read.left(1) + hex("57 0C 02 01 00 00 00 10 00 04 78 56 34 12"));

    const quint8 writeItem[] = { 0x20, 0x00, 0x01, 0x07 };
    QVERIFY(bus.engine.queueWrite(writeItem, sizeof writeItem, 0x0102, 15, MorlinkPacket::WriteMode));
    const QByteArray write = bus.passUntil([](const QByteArray& p) { return p[1] == 'T'; });
    QCOMPARE(write.mid(1), hex("54 09 02 01 00 00 02 20 00 01 07"));
    // The status, here 3, sits where the request had its mode byte, and the written item is echoed
    // after it.
    bus.answer(write.left(1) + hex("54 09 02 01 00 00 03 20 00 01 07"));

    quint8 out[MorlinkPacket::MaxSize];
    quint8 length = 0;
    quint8 status = 0xFF;
    // Asking for another address finds nothing and leaves the stored answer for the next call.
    // Read and write answers are kept apart by type, so both can wait at the same time.
    QVERIFY(!bus.engine.takeAnswer('W', 0x0103, out, &length, &status));
    QVERIFY(bus.engine.takeAnswer('W', 0x0102, out, &length, &status));
    QCOMPARE(status, quint8(0));
    // The status comes back separately; out starts at the item's address, followed by its count
    // and the four values.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), length), hex("10 00 04 78 56 34 12"));
    QVERIFY(bus.engine.takeAnswer('T', 0x0102, out, &length, &status));
    QCOMPARE(status, quint8(3));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), length), hex("20 00 01 07"));
    QVERIFY(!bus.engine.takeAnswer('W', 0x0102, out, &length, &status));

    // An answer that does not echo its request frees it without storing anything.
    const QByteArray again = bus.sendRead(0x0102);
    QVERIFY(!again.isEmpty());
    // The last address byte is 01 instead of 00, so the answer names 0x01000102 while 0x0102 was
    // asked. It must be found under neither address.
    bus.answer(again.left(1) + hex("57 0C 02 01 00 01 00 10 00 04 78 56 34 12"));
    QCOMPARE(bus.queued('W'), 0);
    QVERIFY(!bus.engine.takeAnswer('W', 0x0102, out, &length, &status));
    QVERIFY(!bus.engine.takeAnswer('W', 0x01000102, out, &length, &status));
}

void TestDeviceStruct::unclaimedAnswerAgesOut()
{
    // The edge of the holding time: after 250 calls of 20 ms, 5000 ms in all, the answer can still
    // be taken; one call more and it is gone.
    for (int calls : { 250, 251 }) {
        Bus bus;
        bus.discover(0x0102);
        const QByteArray read = bus.sendRead(0x0102);
        bus.answer(read.left(7) + hex("00 10 00 04 01 02 03 04"));
        for (int i = 0; i < calls; ++i)
            bus.engine.schedule(20);
        quint8 out[MorlinkPacket::MaxSize];
        quint8 length = 0;
        quint8 status = 0;
        QCOMPARE(bus.engine.takeAnswer('W', 0x0102, out, &length, &status), calls == 250);
    }
}

void TestDeviceStruct::queueRefusals()
{
    Bus bus;
    bus.discover(0x0102);
    const QByteArray items(24, '\x01');
    const QByteArray before = bus.slotsSnapshot();
    QVERIFY(!bus.engine.queueRead(bytes(items), 24, 0x0102, 15));
    // Sequence, type, length, four address bytes and mode make 8 bytes ahead of the items. 23 item
    // bytes would give a packet of 31; the 22 accepted below give 30, the largest that fits.
    QVERIFY(!bus.engine.queueWrite(bytes(items), 23, 0x0102, 15, 2));
    QCOMPARE(bus.slotsSnapshot(), before);

    QVERIFY(bus.engine.queueWrite(bytes(items), 22, 0x0102, 15, 2));
    const QByteArray withWrite = bus.slotsSnapshot();
    // While the write to 0x0102 is queued, a further read or write to that address is refused,
    // even though it is short enough and slots are free.
    QVERIFY(!bus.engine.queueRead(bytes(items), 3, 0x0102, 15));
    QVERIFY(!bus.engine.queueWrite(bytes(items), 3, 0x0102, 15, 2));
    QCOMPARE(bus.slotsSnapshot(), withWrite);

    // Other addresses fill the free slots; the slot handed out last is never reused at once.
    int accepted = 0;
    for (quint32 address = 1; address <= 20; ++address)
        accepted += bus.engine.queueRead(bytes(items), 3, address, 15);
    // Two slots are missing from the total: one holds the queued write, the other is the one
    // handed out last.
    QCOMPARE(accepted, DeviceStruct::SlotCount - 2);
}

void TestDeviceStruct::deviceListHoldsSixteen()
{
    Bus bus;
    Device device;
    for (quint32 id = 1; id <= 16; ++id) {
        Device::init(device);
        device.id = id;
        device.hw = 7;
        device.protocol = 1;
        QCOMPARE(bus.engine.addDevice(device), int(DeviceStruct::Added));
    }
    // The other fields stay as filled in the loop, so the new id alone makes this a seventeenth
    // device.
    device.id = 17;
    QCOMPARE(bus.engine.addDevice(device), int(DeviceStruct::ListFull));
    QCOMPARE(bus.count(), 16);
    // 0 is the state of an id that is not in the list, which shows that the refused device left no
    // record.
    QCOMPARE(bus.engine.deviceState(17), 0);
    // An update of a listed device still works on a full list.
    device.id = 16;
    device.setName("Renamed");
    // An update returns Added as well, so the result does not tell a new record from a changed
    // one.
    QCOMPARE(bus.engine.addDevice(device), int(DeviceStruct::Added));
    QCOMPARE(QByteArray(bus.device(15).name), QByteArray("Renamed"));
}

void TestDeviceStruct::removeResetAndState()
{
    Bus bus;
    QSignalSpy added(&bus.engine, &DeviceStruct::deviceAdded);
    Device disk;
    Device::init(disk);
    disk.id = 'b';
    disk.hw = 676;
    disk.protocol = 1;
    disk.kind = Device::TransmitterDisk;
    disk.setDescription("/media/user/a-very-long-mount-point-path");
    QCOMPARE(bus.engine.addDevice(disk), int(DeviceStruct::Added));
    // The description is cut to 31 characters.
    QCOMPARE(QByteArray(bus.device(0).description), QByteArray("/media/user/a-very-long-mount-p"));
    QCOMPARE(bus.device(0).kind, qint32(Device::TransmitterDisk));

    Device nothing;
    Device::init(nothing);
    // A record straight from init() has nothing to list; setting an id, as done next, is enough to
    // get it added.
    QCOMPARE(bus.engine.addDevice(nothing), int(DeviceStruct::NothingToAdd));
    Device silent;
    Device::init(silent);
    silent.id = 0x77;
    QCOMPARE(bus.engine.addDevice(silent), int(DeviceStruct::Added));
    QCOMPARE(bus.engine.deviceState(0x77), int(Device::Lost)); // an id without hardware type

    QCOMPARE(bus.engine.deviceState(0xDEAD), 0);
    QVERIFY(!bus.engine.removeDevice(0));
    QVERIFY(!bus.engine.removeDevice(0xDEAD));
    // Two signals for the two records added; the refused record and the failed removals sent none.
    QCOMPARE(added.count(), 2);
    QVERIFY(bus.engine.removeDevice('b'));
    // Removal sends deviceAdded too, so a receiver must take the signal as "the list changed" and
    // read the list again.
    QCOMPARE(added.count(), 3);
    QCOMPARE(bus.count(), 1);
    QCOMPARE(bus.device(0).id, quint32(0x77));

    bus.engine.reset(true);
    QCOMPARE(bus.count(), 0);
    // reset(true) empties the list without a signal, unlike removeDevice.
    QCOMPARE(added.count(), 3);
}

void TestDeviceStruct::disksAndOtherDevicesKeepApart()
{
    Bus bus;
    QSignalSpy added(&bus.engine, &DeviceStruct::deviceAdded);
    Device servo;
    Device::init(servo);
    servo.id = 0xFFFF0001;
    servo.hw = 0x77;
    servo.protocol = 2;
    servo.setName("Servo");
    QCOMPARE(bus.engine.addDevice(servo), int(DeviceStruct::Added));
    Device disk;
    Device::init(disk);
    // Both records share one id on purpose: id and kind together tell them apart.
    disk.id = servo.id;
    disk.hw = 677;
    disk.protocol = 1;
    disk.kind = Device::TransmitterDisk;
    disk.setName("ZARN Corvex Lumo");
    QCOMPARE(bus.engine.addDevice(disk), int(DeviceStruct::Added));
    QCOMPARE(bus.count(), 2);
    QCOMPARE(added.count(), 2);

    // The disk announced again refreshes its own record, quietly, and leaves the servo's alone.
    disk.versionMajor = 4;
    QCOMPARE(bus.engine.addDevice(disk), int(DeviceStruct::Added));
    QCOMPARE(bus.count(), 2);
    QCOMPARE(added.count(), 2);
    QCOMPARE(QByteArray(bus.device(0).name), QByteArray("Servo"));
    QCOMPARE(int(bus.device(0).hw), 0x77);
    QCOMPARE(int(bus.device(1).versionMajor), 4);

    // Fault mended: removal took the first record with the id, whatever its kind.
    QVERIFY(bus.engine.removeDevice(disk.id, Device::TransmitterDisk));
    QCOMPARE(bus.count(), 1);
    QCOMPARE(bus.device(0).kind, qint32(Device::BusDevice));
    QCOMPARE(int(bus.device(0).hw), 0x77);
    // With the disk gone the call finds nothing, although the servo with the same id is still
    // listed.
    QVERIFY(!bus.engine.removeDevice(disk.id, Device::TransmitterDisk));
}

void TestDeviceStruct::sequenceGoesOnAcrossResetsAndWraps()
{
    Bus bus;
    // 300 passes take the one-byte number past its end: pass 255 sends 255, pass 256 sends 0
    // again. The reset after each pass drops the waiting request, so the next pass brings a new
    // number instead of a repeat.
    for (int i = 0; i < 300; ++i) {
        const QByteArray packet = bus.pass();
        QCOMPARE(packet[1], '@');
        QCOMPARE(quint8(packet[0]), quint8(i));
        bus.engine.reset(false);
    }
}

void TestDeviceStruct::answerInTwoLengthByteFrame()
{
    Bus bus;
    const QByteArray request = bus.pass();
    const QByteArray packet = infoAnswer(quint8(request[0]), 0x4321, 9, 0);
    // The length is two bytes, low byte first, and counts the whole frame: 4 head bytes, the
    // 25-byte packet and 2 checksum bytes give 31, hence the + 6.
    QByteArray frame = hex("3B 02") + char(packet.size() + 6) + char(0) + packet;
    // Computed over head and packet before the checksum itself is appended, low byte first.
    const quint16 crc = crc16(bytes(frame), unsigned(frame.size()));
    frame.append(char(crc & 0xFF)).append(char(crc >> 8));

    MorlinkFrameParser parser;
    QList<QByteArray> frames;
    // Fed byte by byte, as from a serial line; take() returns true at the byte that completes a
    // frame, and the frame is copied out at that moment.
    for (char byte : frame) {
        if (parser.take(quint8(byte)))
            frames.append(parser.frame());
    }
    QCOMPARE(frames.size(), 1);
    QVERIFY(MorlinkFrame::crcHolds(frames[0]));
    // Fault mended: the packet was taken from offset 3, inside the length bytes.
    const QByteArray& got = frames[0];
    bus.engine.processAnswer(bytes(got) + MorlinkFrame::packetOffset(got), MorlinkFrame::packetLength(got));
    QCOMPARE(bus.engine.deviceState(0x4321), int(Device::Present));
}

// Runs the tests with a QCoreApplication, so no display is needed. The Q_OBJECT class is defined
// in a .cpp, which is why its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestDeviceStruct)
#include "tst_devicestruct.moc"
