/*
 * Drives ParamCycle pass by pass on a bus engine, with the test itself playing the device. Harness
 * adds the device, hands the settings to the cycle and records its signals. A test calls pass(),
 * looks at the queued request, answers it and calls pass() again, because the cycle takes up an
 * answer in a later pass. Type 'W' (0x57) is a read and type 'T' (0x54) a write throughout. The
 * progress percent lives outside the cycle and is shared by the tests, so init() sets it back.
 */
#include "devices/base/Device.h"
#include "devices/base/ProgressPercent.h"
#include "devices/definitions/DeviceSettings.h"
#include "devices/morlink/DeviceStruct.h"
#include "devices/morlink/MorlinkPacket.h"
#include "devices/morlink/ParamCycle.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

constexpr quint32 DeviceId = 0x00112233;

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

const quint8* bytes(const QByteArray& data)
{
    return reinterpret_cast<const quint8*>(data.constData());
}

struct Register
{
    int address;
    int size;
    quint8 flags;
};

// Gives the parameters ids from 1 in list order, so the id 0 of an empty DevParamMap can mean that
// nothing was found. The index is built after the sort, on the final order.
DeviceSettings definition(std::initializer_list<Register> registers)
{
    DeviceSettings settings;
    settings.address = DeviceId;
    settings.hw = 5;
    settings.protocol = 1;
    int id = 1;
    for (const Register& spec : registers) {
        DevParamMap param;
        param.paramId = quint16(id++);
        param.address = quint16(spec.address);
        param.size = quint8(spec.size);
        param.flags = spec.flags;
        settings.params.append(param);
    }
    settings.sortParams();
    settings.buildParamIndex();
    return settings;
}

constexpr quint8 R = DevParamMap::Readable;
constexpr quint8 W = DevParamMap::Writable;
constexpr quint8 RW = R | W;

// The cycle on a bus engine with the device present, driven pass by pass;
// the test plays the device by answering the queued requests.
class Harness
{
public:
    // The order in which the members are declared matters: cycle takes the engine and the spies
    // take the cycle. The device is added before the cycle is pointed at it, with the same hw and
    // protocol as in definition().
    explicit Harness(const DeviceSettings& settings)
        : cycle(engine)
        , values(&cycle, &ParamCycle::valuesLoaded)
        , confirmed(&cycle, &ParamCycle::commandConfirmed)
        , failures(&cycle, &ParamCycle::failed)
    {
        Device device;
        device.id = DeviceId;
        device.hw = 5;
        device.protocol = 1;
        engine.addDevice(device);
        cycle.setActiveDevice(settings);
    }

    void pass(qint16 elapsedMs = 20) { cycle.run(elapsedMs); }

    // The queued request of that type ('W' or 'T'), empty when there is none.
    QByteArray queued(char type) const
    {
        for (int i = 0; i < DeviceStruct::SlotCount; ++i) {
            const DevPacketSlot& slot = engine.slotAt(i);
            // The length check makes sure that the type byte at index 1 belongs to this packet.
            if (slot.state == DeviceStruct::SlotQueued && slot.length > 1 && slot.packet[1] == quint8(type))
                return QByteArray(reinterpret_cast<const char*>(slot.packet), slot.length);
        }
        return QByteArray();
    }

    // The request's items: after the address (and the write mode).
    QByteArray queuedItems(char type) const
    {
        const QByteArray request = queued(type);
        // A write has one byte more before its items, the mode. With nothing queued the result is
        // empty, which the tests read as no request.
        return request.mid(type == 'W' ? MorlinkPacket::ReadHeadSize : MorlinkPacket::WriteHeadSize);
    }

    // Answers the queued request of that type as the device would.
    bool answer(char type, const QByteArray& items, quint8 status = 0)
    {
        const QByteArray request = queued(type);
        if (request.isEmpty())
            return false;
        // Sequence, type and address go back as they came, since an answer has to echo them. In
        // the answer to a write the status takes the place of the mode byte.
        QByteArray packet = request.left(MorlinkPacket::ReadHeadSize);
        // Counts what follows the length byte: 4 of address, 1 of status and the items. For the
        // items 00 00 01 05 that is 9.
        packet[2] = char(5 + items.size());
        packet += char(status) + items;
        engine.processAnswer(bytes(packet), packet.size());
        return true;
    }

    // Read answers from registers at consecutive addresses, starting at 0.
    bool answerReads(const QByteArray& memory)
    {
        const QByteArray request = queuedItems('W');
        QByteArray items;
        // Each item is address low, address high, count. 04 00 04 is answered with the same three
        // bytes and then memory bytes 4 to 7.
        for (int at = 0; at + 3 <= request.size(); at += 3) {
            const int address = quint8(request[at]) | quint8(request[at + 1]) << 8;
            items += request.mid(at, 3) + memory.mid(address, quint8(request[at + 2]));
        }
        return answer('W', items);
    }

    DevParamMap lastValue(int address) const
    {
        // Newest report first, so a later value hides an earlier one. An address that was not
        // reported gives an empty parameter with id 0.
        for (int call = values.size() - 1; call >= 0; --call) {
            for (const DevParamMap& param : values.at(call).at(0).value<DevParamVector>()) {
                if (param.address == address)
                    return param;
            }
        }
        return DevParamMap();
    }

    DeviceStruct engine;
    ParamCycle cycle;
    QSignalSpy values;
    QSignalSpy confirmed;
    QSignalSpy failures;
};

} // namespace

class TestParamCycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void firstReadsGoInRuns();
    void smallAnswersShrinkTheBudget();
    void readValuesAreReported();
    void unreadableParameterIsReportedFailed();
    void answerItemPastItsEndStops();
    void rereadsWaitForWrites();
    void readOnTheBusKeepsAWrite_data();
    void readOnTheBusKeepsAWrite();
    void writesUntilTheEchoMatches();
    void writeCarriesOnlyReadValues_data();
    void writeCarriesOnlyReadValues();
    void commandIsConfirmedByItsEcho();
    void failures_data();
    void failures();
    void sameDeviceKeepsItsProgress();
};

void TestParamCycle::initTestCase()
{
    // QSignalSpy can record the vector only when its type is known to the meta type system.
    qRegisterMetaType<DevParamVector>("DevParamVector");
}

void TestParamCycle::init()
{
    // Runs before each test and each table row; the percent of the test before would otherwise
    // carry over.
    setProgressPercent(0);
}

void TestParamCycle::firstReadsGoInRuns()
{
    // 10 + 2 meets 12, so the first two parameters go as one run of 4; 12 + 2 is 14 and leaves a
    // gap before 20. Address 21 would extend the second run if it were readable.
    Harness bus(definition({ { 10, 2, RW }, { 12, 2, R }, { 20, 1, R }, { 21, 1, W } }));
    bus.pass();
    // Runs [10, 4] and [20, 1]: 7 + 4 answer bytes; the W-only parameter is not read.
    QCOMPARE(bus.queued('W').toHex(' '), hex("00 57 0A 33 22 11 00 0A 00 04 14 00 01").toHex(' '));
}

void TestParamCycle::smallAnswersShrinkTheBudget()
{
    // 18 registers of one byte: one run needs 3 + 18 = 21 answer bytes, one over the 20 allowed
    // after the small answer. The second read therefore stops at 17, or 0x11.
    std::initializer_list<Register> bytesInARow = { { 0, 1, R }, { 1, 1, R }, { 2, 1, R }, { 3, 1, R },
        { 4, 1, R }, { 5, 1, R }, { 6, 1, R }, { 7, 1, R }, { 8, 1, R }, { 9, 1, R }, { 10, 1, R },
        { 11, 1, R }, { 12, 1, R }, { 13, 1, R }, { 14, 1, R }, { 15, 1, R }, { 16, 1, R }, { 17, 1, R } };
    Harness bus(definition(bytesInARow));
    bus.pass();
    QCOMPARE(bus.queuedItems('W'), hex("00 00 12"));
    // An answer of two bytes: from now on answers carry at most 20 bytes.
    QVERIFY(bus.answer('W', hex("00 00")));
    bus.pass();
    QCOMPARE(bus.queuedItems('W'), hex("00 00 11"));
}

void TestParamCycle::readValuesAreReported()
{
    Harness bus(definition({ { 0, 2, RW }, { 2, 1, R }, { 4, 4, R | DevParamMap::Float } }));
    bus.pass();
    QCOMPARE(progressPercent(), 0);
    QVERIFY(bus.answerReads(hex("38 FF 85 00 00 00 4C 41")));
    // The answer is reported in the pass after it arrives, with one signal for all three values.
    bus.pass();
    QCOMPARE(bus.values.size(), 1);
    const DevParamVector reported = bus.values.at(0).at(0).value<DevParamVector>();
    QCOMPARE(reported.size(), 3);
    // 38 FF is 0xFF38, read as a signed number of the parameter's 2 bytes: -200. The single byte
    // 85 gives -123 likewise, and 00 00 4C 41 are the bits 0x414C0000 of the float 12.75.
    QCOMPARE(reported[0].intValue(), -200);
    QCOMPARE(reported[1].intValue(), -123);
    QCOMPARE(reported[2].floatValue(), 12.75f);
    for (const DevParamMap& param : reported) {
        QVERIFY(param.has(DevParamMap::Changed));
        QVERIFY(param.has(DevParamMap::Loaded));
    }
    QCOMPARE(progressPercent(), 100);
    // Everything is loaded: nothing more is read until asked.
    QVERIFY(bus.queued('W').isEmpty());
}

void TestParamCycle::unreadableParameterIsReportedFailed()
{
    // The device answers every register but the one at address 1.
    Harness bus(definition({ { 0, 1, RW }, { 1, 1, RW }, { 5, 1, RW } }));
    const QByteArray memory = hex("07 00 00 00 00 09");
    int reads = 0;
    // Ends when address 1 is reported; the 40 passes bound the loop in case it is not.
    for (int pass = 0; pass < 40 && bus.lastValue(1).paramId == 0; ++pass) {
        bus.pass();
        const QByteArray request = bus.queuedItems('W');
        if (request.isEmpty())
            continue;
        ++reads;
        QByteArray items;
        for (int at = 0; at + 3 <= request.size(); at += 3) {
            const int address = quint8(request[at]);
            const int count = quint8(request[at + 2]);
            // An item that covers address 1 is cut just before it: 00 00 02 is answered with one
            // byte, while 01 00 01 would get none and is left out below.
            const int answered = address <= 1 && 1 < address + count ? 1 - address : count;
            if (answered > 0)
                items += request.mid(at, 2) + char(answered) + memory.mid(address, answered);
        }
        // Sent even when no item is left: an answer without the value still counts as one of the
        // ten reads.
        QVERIFY(bus.answer('W', items));
    }
    const DevParamMap failed = bus.lastValue(1);
    QCOMPARE(failed.paramId, quint16(2));
    // Given up after ten reads: complete for the progress, but marked as
    // missing, not as read.
    QVERIFY(failed.readFailed());
    QVERIFY(!failed.has(DevParamMap::Loaded));
    QVERIFY(!failed.has(DevParamMap::Readable));
    QVERIFY(!failed.has(DevParamMap::Writable));
    QVERIFY(failed.has(DevParamMap::Cyclic));
    QCOMPARE(failed.intValue(), 0);
    QCOMPARE(reads, 10);
    QCOMPARE(bus.lastValue(0).intValue(), 7);
    QCOMPARE(bus.lastValue(5).intValue(), 9);
    QCOMPARE(progressPercent(), 100);
}

void TestParamCycle::answerItemPastItsEndStops()
{
    Harness bus(definition({ { 0, 2, R }, { 2, 2, R }, { 4, 2, R } }));
    bus.pass();
    // The item claims 6 bytes but the answer ends after 3 of them: the first
    // parameter is taken, nothing is read from beyond the answer.
    QVERIFY(bus.answer('W', hex("00 00 06 34 12 56")));
    bus.pass();
    QCOMPARE(bus.values.size(), 1);
    const DevParamVector reported = bus.values.at(0).at(0).value<DevParamVector>();
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported[0].intValue(), 0x1234);
    // The others are read again.
    QCOMPARE(bus.queuedItems('W'), hex("02 00 04"));
}

void TestParamCycle::rereadsWaitForWrites()
{
    DeviceSettings settings = definition({ { 0, 1, RW }, { 1, 1, RW } });
    for (int i = 0; i < 2; ++i) {
        // Loaded values are not read again by themselves; ReadRequested asks for them, and these
        // are the reads that let a write go first.
        settings.params[i].set(DevParamMap::Loaded);
        settings.params[i].set(DevParamMap::ReadRequested);
    }
    Harness reading(settings);
    reading.pass();
    QCOMPARE(reading.queuedItems('W'), hex("00 00 02"));

    Harness writing(settings);
    DevParamMap change = settings.params[0];
    change.value = 7;
    writing.cycle.write({ change });
    writing.pass();
    QCOMPARE(writing.queuedItems('T'), hex("00 00 01 07"));
    QVERIFY(writing.queued('W').isEmpty());
    // Once the write is confirmed, the reads follow.
    QVERIFY(writing.answer('T', hex("00 00 01 07")));
    writing.pass();
    QVERIFY(writing.queued('W').isEmpty());
    // 990 + 10 ms make exactly 1000 after the confirming pass and are still too early; the next 20
    // ms bring the reads.
    writing.pass(990);
    writing.pass(10);
    QVERIFY(writing.queued('W').isEmpty());
    writing.pass(); // a second after the last build
    QCOMPARE(writing.queuedItems('W'), hex("00 00 02"));
}

void TestParamCycle::readOnTheBusKeepsAWrite_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::newRow("re-read of a loaded value") << true;
    QTest::newRow("first read, nothing loaded yet") << false;
}

// Fault: the read's answer, with what the device held before, replaced the
// written value and dropped the write; the window was told the old value.
void TestParamCycle::readOnTheBusKeepsAWrite()
{
    QFETCH(bool, loaded);
    DeviceSettings settings = definition({ { 0, 1, RW } });
    // One row has a loaded value that is asked for again, the other a value not read yet; both put
    // a read of address 0 on the bus.
    settings.params[0].set(DevParamMap::Loaded, loaded);
    settings.params[0].set(DevParamMap::ReadRequested, loaded);
    settings.params[0].value = 5;
    Harness bus(settings);
    bus.pass();
    QCOMPARE(bus.queuedItems('W'), hex("00 00 01"));

    DevParamMap edit = settings.params[0];
    // write() refuses a value without Loaded, so the edit needs the flag also in the row where the
    // settings lack it.
    edit.set(DevParamMap::Loaded);
    edit.value = 7;
    bus.cycle.write({ edit });
    // Only reports from here on are checked: once the edit is made, the old 5 must not be sent
    // out.
    const int reportsBefore = bus.values.size();
    QVERIFY(bus.answer('W', hex("00 00 01 05")));
    // The write need not come in the first pass after the answer; 200 passes of 20 ms allow it
    // four seconds.
    for (int pass = 0; pass < 200 && bus.queued('T').isEmpty(); ++pass)
        bus.pass();
    QCOMPARE(bus.queuedItems('T'), hex("00 00 01 07"));
    for (int call = reportsBefore; call < bus.values.size(); ++call) {
        for (const DevParamMap& param : bus.values.at(call).at(0).value<DevParamVector>())
            QVERIFY2(param.intValue() != 5, "the old value went to the window");
    }

    QVERIFY(bus.answer('T', hex("00 00 01 07")));
    bus.pass();
    QCOMPARE(bus.lastValue(0).intValue(), 7);
    QVERIFY(!bus.lastValue(0).has(DevParamMap::WriteRequested));
    QCOMPARE(progressPercent(), 100);
}

void TestParamCycle::writesUntilTheEchoMatches()
{
    DeviceSettings settings = definition({ { 0, 2, RW }, { 2, 1, RW }, { 3, 4, RW | DevParamMap::Float } });
    for (int i = 0; i < 3; ++i)
        settings.params[i].set(DevParamMap::Loaded);
    Harness bus(settings);
    bus.pass();
    QVERIFY(bus.queued('W').isEmpty());

    DevParamVector changes { settings.params[0], settings.params[1] };
    changes[0].value = -2;
    changes[1].value = 0x41;
    bus.cycle.write(changes);
    // Writing two parameters starts the progress again at 0; the single write further down leaves
    // it at 100.
    QCOMPARE(progressPercent(), 0);
    bus.pass();
    QCOMPARE(bus.queuedItems('T'), hex("00 00 03 FE FF 41"));
    // The device took only the first value: the second is written again.
    QVERIFY(bus.answer('T', hex("00 00 03 FE FF 00")));
    bus.pass();
    QCOMPARE(bus.lastValue(0).intValue(), -2);
    QCOMPARE(bus.lastValue(2).paramId, quint16(0));
    // Two of three parameters are done, the float and the first write: 200 / 3 is cut to 66.
    QCOMPARE(progressPercent(), 66);
    QCOMPARE(bus.queuedItems('T'), hex("02 00 01 41"));
    QVERIFY(bus.answer('T', hex("02 00 01 41")));
    bus.pass();
    QCOMPARE(bus.lastValue(2).intValue(), 0x41);
    QVERIFY(!bus.lastValue(2).has(DevParamMap::WriteRequested));
    QCOMPARE(progressPercent(), 100);

    // One float: its bits go as they are, and the progress stays.
    DevParamMap pressure = settings.params[2];
    pressure.setFloatValue(1013.25f);
    bus.cycle.write({ pressure });
    QCOMPARE(progressPercent(), 100);
    bus.pass();
    // 1013.25 has the bits 0x447D5000, sent low byte first.
    QCOMPARE(bus.queuedItems('T'), hex("03 00 04 00 50 7D 44"));
}

void TestParamCycle::writeCarriesOnlyReadValues_data()
{
    QTest::addColumn<bool>("givenLoaded");
    QTest::addColumn<bool>("givenFloat");
    QTest::addColumn<int>("givenSize");
    QTest::addColumn<bool>("targetFloat");
    QTest::addColumn<QByteArray>("written");

    // An empty last column means the write is refused. -100 is 0xFF9C in two bytes, sent low byte
    // first.
    QTest::newRow("read value") << true << false << 2 << false << hex("00 00 02 9C FF");
    QTest::newRow("value never read") << false << false << 2 << false << QByteArray();
    // The target's size and type decide: the 4-byte float -3.0 goes out as the 2-byte integer
    // 0xFFFD.
    QTest::newRow("float truncated into an integer") << true << true << 4 << false << hex("00 00 02 FD FF");
    QTest::newRow("float into a float") << true << true << 4 << true << hex("00 00 04 00 00 40 C0");
    QTest::newRow("float never read") << false << true << 4 << true << QByteArray();
    QTest::newRow("integer into a float") << true << false << 4 << true << QByteArray();
}

void TestParamCycle::writeCarriesOnlyReadValues()
{
    QFETCH(bool, givenLoaded);
    QFETCH(bool, givenFloat);
    QFETCH(int, givenSize);
    QFETCH(bool, targetFloat);
    QFETCH(QByteArray, written);

    DeviceSettings settings
        = definition({ { 0, targetFloat ? 4 : 2, quint8(RW | (targetFloat ? DevParamMap::Float : 0)) } });
    settings.params[0].set(DevParamMap::Loaded);
    Harness bus(settings);
    DevParamMap given;
    given.address = 0;
    given.size = quint8(givenSize);
    given.set(DevParamMap::Loaded, givenLoaded);
    given.set(DevParamMap::Float, givenFloat);
    if (givenFloat)
        given.setFloatValue(-3.0f);
    else
        given.value = -100;
    // Set before write(), since the warning comes during the calls below. Qt Test also fails the
    // row if the message does not come, so the refusal itself is checked.
    if (written.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, "Write refused for address 0 (no valid value)");
    bus.cycle.write({ given });
    bus.pass();
    QCOMPARE(bus.queuedItems('T').toHex(' '), written.toHex(' '));
}

void TestParamCycle::commandIsConfirmedByItsEcho()
{
    DeviceSettings settings = definition({ { 0, 1, RW } });
    settings.params[0].set(DevParamMap::Loaded);
    Harness bus(settings);
    // Returns 0 and queues at once, without a pass: address 0x0100, count 2, then 0x0302 as 02 03.
    QCOMPARE(bus.cycle.execCommand(0x0100, 0x0302, 2), 0);
    QCOMPARE(bus.queuedItems('T'), hex("00 01 02 02 03"));
    // A second one while the first is out is refused: the window tries again later.
    QCOMPARE(bus.cycle.execCommand(0x0101, 1, 1), 1);
    QCOMPARE(bus.cycle.execCommand(0x0101, 1, 5), 1);
    QVERIFY(bus.answer('T', hex("00 01 02 02 03")));
    bus.pass();
    QCOMPARE(bus.confirmed.size(), 1);
    QCOMPARE(bus.confirmed.at(0).at(0).toInt(), 0x0100);
    // A confirmed command is neither a value nor a failure; only its own signal tells of it.
    QVERIFY(bus.values.isEmpty());
    QVERIFY(bus.failures.isEmpty());
}

void TestParamCycle::failures_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<bool>("devicePresent");
    QTest::addColumn<QString>("message");

    QTest::newRow("device gone") << 'W' << false << QStringLiteral("Morlink: Device disconnected");
    QTest::newRow("read error") << 'W' << true << QStringLiteral("Morlink: Error reading device");
    QTest::newRow("write error") << 'T' << true << QStringLiteral("Morlink: Error writing device");
}

void TestParamCycle::failures()
{
    QFETCH(char, type);
    QFETCH(bool, devicePresent);
    QFETCH(QString, message);

    DeviceSettings settings = definition({ { 0, 1, RW } });
    // With Loaded unset the cycle has a first read to send; with it set there is nothing to read,
    // and write() accepts the value.
    settings.params[0].set(DevParamMap::Loaded, type == 'T');
    Harness bus(settings);
    if (type == 'T')
        bus.cycle.write({ settings.params[0] });
    bus.pass();
    QVERIFY(!bus.queued(type).isEmpty());
    // Status 1 plays a device that reports an error; the other branch takes the device away while
    // its request is still queued.
    if (devicePresent)
        QVERIFY(bus.answer(type, hex("00 00 01 05"), 1));
    else
        QVERIFY(bus.engine.removeDevice(DeviceId));
    // The failure is signalled in the next pass, which also stops the cycle and leaves nothing
    // queued.
    bus.pass();
    QCOMPARE(bus.failures.size(), 1);
    QCOMPARE(bus.failures.at(0).at(0).toString(), message);
    QVERIFY(!bus.cycle.isActive());
    QVERIFY(bus.queued('W').isEmpty());
    QVERIFY(bus.queued('T').isEmpty());
    QVERIFY(bus.values.isEmpty());
    // A stopped cycle stays stopped.
    bus.pass(2000);
    QCOMPARE(bus.failures.size(), 1);
    QVERIFY(bus.queued(type).isEmpty());
}

void TestParamCycle::sameDeviceKeepsItsProgress()
{
    DeviceSettings settings = definition({ { 0, 1, RW } });
    Harness bus(settings);
    bus.pass();
    QVERIFY(bus.answerReads(hex("05")));
    bus.pass();
    QCOMPARE(progressPercent(), 100);
    // The window's next page: its parameters are loaded, the progress stays.
    settings.params[0].set(DevParamMap::Loaded);
    bus.cycle.setActiveDevice(settings);
    QCOMPARE(progressPercent(), 100);
    // One readable parameter not loaded: loading starts again.
    settings.params[0].set(DevParamMap::Loaded, false);
    bus.cycle.setActiveDevice(settings);
    QCOMPARE(progressPercent(), 0);
    // Address 0 stops the cycle.
    bus.cycle.setActiveDevice(DeviceSettings());
    QVERIFY(!bus.cycle.isActive());
    // Stopping lifts the percent from the 0 just checked to 100, so a stopped cycle does not look
    // like one still loading.
    QCOMPARE(progressPercent(), 100);
}

QTEST_GUILESS_MAIN(TestParamCycle)
#include "tst_paramcycle.moc"
