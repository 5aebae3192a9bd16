/*
 * Feeds hand-built bus frames to TelemetryData and checks what comes out: the recorded package,
 * the rows of the sensors table and the order of the signals. The helpers build a frame's bytes,
 * stamp them with a receive time, and turn the package into text that can be compared. What a
 * frame may change depends on the model's state, so tests first choose between idle, recording
 * with setLogging and collecting with loadingStarted. Expected signals are compared through a log
 * that is emptied before the step under test. The last test replaces the hand-made frames with a
 * simulated bus and the serial worker.
 */
#include "core/AppConfig.h"
#include "core/TelemetryFrame.h"
#include "devices/serial/SerialPortWrapper.h"
#include "simulator/BusSimulator.h"
#include "simulator/SampleBus.h"
#include "storage/DatabaseManager.h"
#include "telemetry/TelemetryData.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/storage/LibraryFixture.h"

#include <QDateTime>
#include <QtTest>

#include <memory>

namespace {

constexpr quint32 ClearId = SampleBus::BehindId; // its frames travel in clear
// telemetryBytes masks a frame whenever isScrambled says so, so a test using this id can cover the
// unmasking in the model along with its own subject.
constexpr quint32 ScrambledId = SampleBus::RootId;

QByteArray hex(const QString& text)
{
    return QByteArray::fromHex(text.toLatin1().replace(' ', ""));
}

DatabaseManager* database()
{
    return AppConfig::instance().database;
}

// Least significant byte first: 0x11223344 becomes 44 33 22 11. The bytes are appended one at a
// time, so zero bytes within an id are kept.
QByteArray idBytes(quint32 id)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((id >> (8 * i)) & 0xFF));
    return bytes;
}

// The frame bytes of a bus telemetry record: start byte, type, kind and
// length, id, header byte, payload; masked as the device sends it.
QByteArray telemetryBytes(int kind, quint32 id, const QByteArray& payload, int length = -1)
{
    // The default counts the kind and length byte, four id bytes, the header byte and the payload.
    // A data frame (kind 1) with the payload 11 05 00 has length 9 and gets the byte 0x49. The
    // field has six bits, so a payload above 57 bytes would wrap. An explicit length lets a test
    // state one that disagrees with the payload.
    if (length < 0)
        length = 6 + payload.size();
    QByteArray f
        = QByteArray("\x7E\x0F") + char(kind << 6 | (length & 0x3F)) + idBytes(id) + '\x21' + payload;
    // The routine that removes the mask is used here to put it on, which works only because
    // applying it twice gives the plain bytes back. The start byte and the type byte stay
    // unmasked.
    if (TelemetryFrame::isScrambled(reinterpret_cast<const quint8*>(f.constData()), f.size()))
        TelemetryFrame::descramble(reinterpret_cast<quint8*>(f.data()) + 2, f.size() - 2);
    return f;
}

// The receive time is given by the caller and not read from the clock, so a test can place a frame
// before, at or after the start of a recording.
QByteArray liveFrame(qint64 time, const QByteArray& frameBytes)
{
    return TelemetryFrame::make(time, frameBytes.constData(), frameBytes.size());
}

// What the log holds, in one comparable text.
QString snapshot(const TelemetryDataPackage& package)
{
    // Only the number of values is listed, not the values themselves; samplesOf compares those.
    // The line with the first time and the duration comes last, and framesBeforeTheRecordClick
    // relies on that when it cuts it off.
    QStringList parts;
    for (const TelemetrySensor& sensor : package.sensors()) {
        parts << QStringLiteral("%1 %2").arg(sensor.id(), 0, 16).arg(sensor.name());
        for (const TelemetryVar& var : sensor.vars()) {
            parts << QStringLiteral(" %1 %2 [%3] %4 values")
                         .arg(var.param())
                         .arg(var.label(), var.unit())
                         .arg(var.values().size());
        }
    }
    for (const TelemetryAlarm& alarm : package.alarms())
        parts << QStringLiteral("alarm %1 %2").arg(alarm.timestamp).arg(alarm.text());
    parts << QStringLiteral("first %1 duration %2").arg(package.firstTimestamp()).arg(package.duration());
    return parts.join(QLatin1Char('\n'));
}

// The samples of one device as "param:type:decimals:raw", in parameter order.
QStringList samplesOf(const TelemetryDataPackage& package, quint32 id)
{
    QStringList samples;
    const TelemetrySensor* sensor = package.findSensor(id);
    // An unknown device and a device without samples both give an empty list, so a test that must
    // tell them apart asks findSensor itself.
    if (!sensor)
        return samples;
    for (const TelemetryVar& var : sensor->vars()) {
        for (const TelemetryValue& value : var.values())
            samples << QStringLiteral("%1:%2:%3:%4")
                           .arg(var.param())
                           .arg(value.type())
                           .arg(value.decimals())
                           .arg(value.raw());
    }
    return samples;
}

// The model's signals in the order they come.
class SignalLog : public QObject
{
public:
    // The log is the context object of its connections, so they end with it. Only the status
    // signal is noted with its text; the others leave just their name.
    explicit SignalLog(TelemetryData* model)
    {
        connect(model, &TelemetryData::sensorsChanged, this,
            [this] { names << QStringLiteral("sensorsChanged"); });
        connect(model, &TelemetryData::valueAdded, this, [this] { names << QStringLiteral("valueAdded"); });
        connect(model, &TelemetryData::statusChanged, this,
            [this](const QString& text) { names << QStringLiteral("status ") + text; });
    }

    // Returns the names so far and leaves the log empty, so each comparison covers only what was
    // emitted since the previous call.
    QStringList take() { return std::exchange(names, {}); }

private:
    QStringList names;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the test of the same name. storeRows is therefore kept out of the slots
// section, or it would be taken for a test.
class TestLiveTelemetry : public QObject
{
    Q_OBJECT

    // The program's database, in a file of the test's own.
    Library library;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void malformedFramesChangeNothing_data();
    void malformedFramesChangeNothing();
    void dataItems_data();
    void dataItems();
    void textBytes_data();
    void textBytes();
    void deviceNameWhileNotRecording();
    void parameterOfLoggedDeviceWhileNotRecording();
    void unknownDeviceWhileRecording();
    void dataWhileNotRecording();
    void messagesAndAlarms();
    void framesBeforeTheRecordClick();
    void collectionEmitsNothing();
    void collectionFromTimeZero();

    void telemetryFromTheBus();

private:
    void storeRows(quint32 id, int lastParam);

    std::unique_ptr<TelemetryData> model;
    std::unique_ptr<SignalLog> signalLog;
    // Wall-clock milliseconds, read anew for each test; frame times are given relative to it or to
    // the start of the recording.
    qint64 base = 0;
};

void TestLiveTelemetry::initTestCase()
{
    // Qt Test skips all test functions when initTestCase fails, so no test runs against a missing
    // or unopened database.
    QVERIFY(database());
    QVERIFY(AppConfig::instance().databaseOk);
}

void TestLiveTelemetry::init()
{
    // Runs before each test and before each data row. Stored rows decide which parameters a data
    // frame may add and which names a device gets, so rows left by an earlier test would change
    // the results.
    database()->deleteSensors();
    model = std::make_unique<TelemetryData>();
    signalLog = std::make_unique<SignalLog>(model.get());
    base = QDateTime::currentMSecsSinceEpoch();
}

void TestLiveTelemetry::cleanup()
{
    // Qt Test calls this also after a failed check has returned early from a test, so no model or
    // signal log reaches the next one.
    signalLog.reset();
    model.reset();
}

// Parameter 0 is the row of the device itself and carries its name, here Dev. The parameters 1 to
// lastParam are named P1, P2 and so on, with the unit V.
void TestLiveTelemetry::storeRows(quint32 id, int lastParam)
{
    QVERIFY(database()->insertSensor(SensorDefaults(id, 0, QStringLiteral("Dev"), QString())));
    for (int param = 1; param <= lastParam; ++param)
        QVERIFY(database()->insertSensor(
            SensorDefaults(id, quint8(param), QStringLiteral("P%1").arg(param), "V")));
}

void TestLiveTelemetry::malformedFramesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("beyond"); // bytes that follow the frame in memory

    const QByteArray head = hex("7E 0F");
    const QByteArray id = idBytes(ClearId);
    // Each row splits one frame at the point where it is cut: the second part is what a reader
    // ignoring the frame's size would find next in memory. The two joined must form a frame that
    // the model accepts.
    QTest::newRow("no kind byte") << hex("7E 0F") << hex("47") + id + hex("21 10 05");
    QTest::newRow("header cut") << head + hex("47") + id.left(2) << id.mid(2) + hex("21 10 05");
    // The byte 0x29 gives the label length in its upper five bits and the unit length in its lower
    // three: 5 and 1. Only the A of ABCDE is inside the frame; BCDE and the unit V lie beyond it.
    QTest::newRow("label past the end") << head + hex("0B") + id + hex("21 01 29 41") << QByteArray("BCDEV");
    QTest::newRow("unit past the end")
        << head + hex("0C") + id + hex("21 01 22 41 42 43 44 56") << QByteArray("V");
    // 0xA1 announces a label of 20 bytes and a unit of 1. The label is complete, so this row
    // reaches the check of the unit alone.
    QTest::newRow("unit after a long label field")
        << head + hex("1D") + id + hex("21 01 A1") + QByteArray(20, 'A') << QByteArray("V");
    QTest::newRow("value past the end") << head + hex("49") + id + hex("21 18 01 02") << hex("00 00");
    QTest::newRow("parameter byte missing") << head + hex("47") + id + hex("21 01") << hex("01 05 00");
    // The length field says 20, but only one item of three bytes is there. The four items beyond
    // are well formed, so reading by the length field instead of the frame's size would add
    // samples.
    QTest::newRow("length field beyond the items")
        << head + hex("54") + id + hex("21 11 05 00") << hex("11 06 00 11 07 00 11 08 00 11 09 00");
    // 0x34 holds the message class 1 in its upper three bits and the text length 20 in its lower
    // five. Hello supplies 5 of these bytes, and the 15 others lie beyond the end.
    QTest::newRow("message past the end")
        << head + hex("90") + id + hex("21 00 34") + "Hello" << QByteArray(15, 'x');
    QTest::newRow("alarm without its character") << hex("00 00 23") << QByteArray("A");
    QByteArray longFrame = telemetryBytes(0, ClearId, hex("01 28") + "Other");
    // The frame proper has 15 bytes and is filled with zeros to 97, one more than the 96-byte work
    // buffer holds. Its label would rename parameter 1 from Volt to Other if it were taken.
    longFrame.append(QByteArray(97 - longFrame.size(), '\0'));
    QTest::newRow("longer than the work buffer") << longFrame << QByteArray();
    const QByteArray scrambled = telemetryBytes(1, ScrambledId, hex("11 05 00"));
    QTest::newRow("scrambled frame cut") << scrambled.left(scrambled.size() - 1) << scrambled.right(1);
}

void TestLiveTelemetry::malformedFramesChangeNothing()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, beyond);

    // A recording log that knows the devices, so a frame read past its end would show.
    model->setLogging(true);
    // The devices are taught with frames a second later than the one under test. The snapshot
    // contains the first time, so a rejected frame that still moved it back can be noticed too.
    const qint64 later = base + 1000;
    for (quint32 id : { ClearId, ScrambledId }) {
        model->processTelemetryFrame(liveFrame(later, telemetryBytes(0, id, hex("00 18") + "Dev")));
        model->processTelemetryFrame(liveFrame(later, telemetryBytes(0, id, hex("01 21") + "VoltV")));
        model->processTelemetryFrame(liveFrame(later, telemetryBytes(1, id, hex("11 04 00"))));
    }
    const QString before = snapshot(model->package());
    // Makes sure that the setup was taken; otherwise two empty snapshots would compare equal and
    // the test would prove nothing.
    QVERIFY(before.contains(QLatin1String(" 1 Volt [V] 1 values")));
    signalLog->take();

    // Fault: fields were read without a bound by the frame's length, and every
    // frame was copied into a 96-byte buffer whatever its size.
    const QByteArray memory = liveFrame(base, frame + beyond);
    // fromRawData does not copy, so the array ends where the frame is cut while the bytes beyond
    // really follow it in memory. The memory array must outlive it, and does, as both are locals
    // of this function.
    const QByteArray data = QByteArray::fromRawData(memory.constData(), memory.size() - beyond.size());
    model->processTelemetryFrame(data);
    QCOMPARE(snapshot(model->package()), before);
    QCOMPARE(signalLog->take(), QStringList());

    // The frame made whole, or cut to the work buffer, is taken.
    const QByteArray complete = beyond.isEmpty() ? frame.left(96) : frame + beyond;
    model->processTelemetryFrame(liveFrame(base, complete));
    QVERIFY(snapshot(model->package()) != before);
}

void TestLiveTelemetry::dataItems_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("length"); // -1: the payload's
    QTest::addColumn<QStringList>("samples");

    // An item byte holds the parameter in its upper four bits and the type in its lower four, so
    // 0x10 is parameter 1 of type 0. In 0x9F the top bit is the sign, the next two bits give 0
    // decimals, and the lower five, all set, make -1 in two's complement.
    QTest::newRow("T0 negative") << ClearId << hex("10 9F") << -1 << QStringList { "1:0:0:-1" };
    QTest::newRow("T0 negative, one decimal") << ClearId << hex("10 BF") << -1 << QStringList { "1:0:1:-1" };
    // The value is sent low byte first: D2 44 is 0x44D2. Bits 13 and 14 give 2 decimals and the
    // lower 13 bits, 0x04D2, are 1234.
    QTest::newRow("T1, two decimals") << ClearId << hex("31 D2 44") << -1 << QStringList { "3:1:2:1234" };
    QTest::newRow("T1, scrambled") << ScrambledId << hex("31 D2 44") << -1 << QStringList { "3:1:2:1234" };
    // Only the sign bit of 0x8000 is set, which is the lower limit of 13 value bits and a sign:
    // -8192.
    QTest::newRow("T1 most negative") << ClearId << hex("31 00 80") << -1 << QStringList { "3:1:0:-8192" };
    // The bytes 12 34 must be stepped over although the sample is 0; otherwise the item of
    // parameter 3 behind them would be read from the wrong place.
    QTest::newRow("T2 carries no value")
        << ClearId << hex("42 12 34 31 D2 44") << -1 << QStringList { "3:1:2:1234", "4:2:0:0" };
    // The three bytes make 0x212345. Bit 21 is part of the decimals, here 1, and must not end up
    // in the value, which is 0x012345 or 74565.
    QTest::newRow("T5 date flag") << ClearId << hex("55 45 23 21") << -1 << QStringList { "5:5:1:74565" };
    QTest::newRow("T9 coordinate flags")
        << ClearId << hex("69 FF FF FF FF") << -1 << QStringList { "6:9:3:-1" };
    QTest::newRow("T11 negative") << ClearId << hex("2B FE FF FF BF") << -1 << QStringList { "2:11:1:-2" };
    // The first four bytes are a whole signed 32-bit number, 0xFFFE7960 or -100000. The fifth,
    // 0x40, gives 2 decimals in its bits 5 and 6, while its top bit is clear although the number
    // is negative.
    QTest::newRow("T12 five bytes") << ClearId << hex("7C 60 79 FE FF 40") << -1
                                    << QStringList { "7:12:2:-100000" };
    // A zero in the upper four bits means that the parameter follows in a byte of its own, so 01
    // 10 05 00 is parameter 16, type 1, value 5.
    QTest::newRow("parameter in its own byte")
        << ClearId << hex("01 10 05 00") << -1 << QStringList { "16:1:0:5" };
    QTest::newRow("length field 7 reads one item")
        << ClearId << hex("10 01 20 02") << 7 << QStringList { "1:0:0:1" };
    // 0xE0 is parameter 14, for which dataItems stores no row. The item is left out but its value
    // byte is consumed, so parameter 1 is still read correctly.
    QTest::newRow("unknown parameter skipped")
        << ClearId << hex("E0 01 10 02") << -1 << QStringList { "1:0:0:2" };
    QStringList fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen << QStringLiteral("1:0:0:1");
    // The payload holds 20 items in 40 bytes, which with the 6 counted bytes makes 46 and still
    // fits the length field. The limit on the items is thus what stops the reading at 15.
    QTest::newRow("at most 15 items") << ScrambledId << hex("10 01").repeated(20) << -1 << fifteen;
}

void TestLiveTelemetry::dataItems()
{
    QFETCH(quint32, id);
    QFETCH(QByteArray, payload);
    QFETCH(int, length);
    QFETCH(QStringList, samples);

    // Data frames add only devices and parameters that the sensors table knows.
    storeRows(id, 13);
    QVERIFY(database()->insertSensor(SensorDefaults(id, 16, QStringLiteral("P16"), QString())));
    model->setLogging(true);
    signalLog->take();
    // The frame is stamped 250 ms after the start of the recording. Samples and duration count
    // from that start, so both must come out as 250 whatever the clock says.
    model->processTelemetryFrame(
        liveFrame(model->package().startOffset() + 250, telemetryBytes(1, id, payload, length)));
    QCOMPARE(samplesOf(model->package(), id), samples);
    QCOMPARE(model->package().findSensor(id)->name(), QStringLiteral("Dev"));
    QCOMPARE(model->package().duration(), 250.0);
    QCOMPARE(
        model->package().findSensor(id)->vars().constFirst().values().constFirst().timestamp(), qint64(250));
    // One pair of signals stands for the whole frame, also for the row with 15 samples. The first
    // comes from the device and its parameters being new in the log.
    QCOMPARE(signalLog->take(), QStringList({ "sensorsChanged", "valueAdded" }));
}

void TestLiveTelemetry::textBytes_data()
{
    QTest::addColumn<QByteArray>("payload"); // from the parameter byte on
    QTest::addColumn<QString>("label"); // empty: the frame is dropped
    QTest::addColumn<QString>("unit");

    QTest::newRow("degree sign") << hex("02 22") + "Temp" + hex("B0 43") << "Temp" << QString::fromUtf8("°C");
    // The literal is in two pieces because C is a hex digit and would otherwise be read as part of
    // the escape before it.
    QTest::newRow("sharp s") << hex("02 22") + "Temp" + hex("DF 43") << "Temp"
                             << QString::fromLatin1("\xDF"
                                                    "C");
    // Only the first 14 characters of the label are kept, but all 20 bytes are stepped over, or
    // the unit would be read as O instead of m.
    QTest::newRow("label field of 20") << hex("02 A1") + "ABCDEFGHIJKLMNOPQRST" + "m"
                                       << "ABCDEFGHIJKLMN"
                                       << "m";
    QTest::newRow("unit of 7 read as 4") << hex("02 27") + "Temp" + "km/hxyz"
                                         << "Temp"
                                         << "km/h";
    // One byte that is not accepted drops the whole frame, in the label as well as in the unit,
    // instead of leaving a shortened text.
    QTest::newRow("label byte 0x7F") << hex("02 29") + "Tem" + hex("7F") + "CV" << QString() << QString();
    QTest::newRow("unit byte 0xB1") << hex("02 21") + "Temp" + hex("B1") << QString() << QString();
}

void TestLiveTelemetry::textBytes()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, label);
    QFETCH(QString, unit);

    model->setLogging(true);
    // The device is named first, so that the frame under test adds nothing but parameter 2 and a
    // single sensorsChanged is expected for it.
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ScrambledId, hex("00 18") + "Dev")));
    signalLog->take();
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ScrambledId, payload)));
    const TelemetryVar* var = model->package().findSensor(ScrambledId)->findVar(2);
    // The row is looked up only after the database has settled, so a missing row means that none
    // was written and not that one is still on its way.
    QVERIFY(Library::settled(database()));
    SensorDefaults row;
    if (label.isEmpty()) {
        QVERIFY(!var);
        QCOMPARE(signalLog->take(), QStringList());
        QVERIFY(!database()->getSensor(ScrambledId, 2, row));
        return;
    }
    QVERIFY(var);
    QCOMPARE(var->label(), label);
    QCOMPARE(var->unit(), unit);
    QCOMPARE(signalLog->take(), QStringList({ "sensorsChanged" }));
    QVERIFY(database()->getSensor(ScrambledId, 2, row));
    QCOMPARE(row.label, label);
    QCOMPARE(row.unit, unit);
}

void TestLiveTelemetry::deviceNameWhileNotRecording()
{
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ClearId, hex("00 28") + "Vario")));
    QVERIFY(model->package().sensors().isEmpty());
    // While not recording the name goes to the sensors table only: the log stays empty, yet
    // valueAdded is still emitted.
    QCOMPARE(signalLog->take(), QStringList({ "valueAdded" }));
    QVERIFY(Library::settled(database()));
    SensorDefaults row;
    QVERIFY(database()->getSensor(ClearId, 0, row));
    QCOMPARE(row.label, QStringLiteral("Vario"));

    // Known device names are not replaced in the table, but in the log.
    model->setLogging(true);
    // Two different names are sent, so the second one has to replace a name that the log itself
    // already took from a frame.
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ClearId, hex("00 20") + "Vari")));
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ClearId, hex("00 20") + "Varo")));
    QCOMPARE(model->package().findSensor(ClearId)->name(), QStringLiteral("Varo"));
    QVERIFY(Library::settled(database()));
    QVERIFY(database()->getSensor(ClearId, 0, row));
    QCOMPARE(row.label, QStringLiteral("Vario"));
}

void TestLiveTelemetry::parameterOfLoggedDeviceWhileNotRecording()
{
    model->setLogging(true);
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ClearId, hex("00 18") + "Dev")));
    model->setLogging(false);
    signalLog->take();

    // Only the device has to be in the log for a new parameter to be added, even with recording
    // switched off. 0x19 splits the text into the label Alt and the unit m.
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ClearId, hex("03 19") + "Altm")));
    const TelemetryVar* var = model->package().findSensor(ClearId)->findVar(3);
    QVERIFY(var);
    QCOMPARE(var->label(), QStringLiteral("Alt"));
    QCOMPARE(var->unit(), QStringLiteral("m"));
    QCOMPARE(signalLog->take(), QStringList({ "sensorsChanged" }));
    QVERIFY(Library::settled(database()));
    SensorDefaults row;
    QVERIFY(database()->getSensor(ClearId, 3, row));

    // A known parameter takes the new label and keeps its unit.
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ClearId, hex("03 28") + "Heigh")));
    QCOMPARE(model->package().findSensor(ClearId)->findVar(3)->label(), QStringLiteral("Heigh"));
    QCOMPARE(model->package().findSensor(ClearId)->findVar(3)->unit(), QStringLiteral("m"));
    QCOMPARE(signalLog->take(), QStringList({ "valueAdded" }));

    // A device the log does not hold learns nothing while not recording.
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ScrambledId, hex("03 19") + "Altm")));
    QVERIFY(!model->package().findSensor(ScrambledId));
    QCOMPARE(signalLog->take(), QStringList());
}

void TestLiveTelemetry::unknownDeviceWhileRecording()
{
    // The preferred display unit of a stored parameter row is taken, but no row is added.
    SensorDefaults stored(ScrambledId, 4, QStringLiteral("Speed"), QStringLiteral("m/s"));
    stored.unitConversion = QStringLiteral("km/h");
    QVERIFY(database()->insertSensor(stored));
    model->setLogging(true);
    signalLog->take();
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ScrambledId, hex("04 2B") + "Speedm/s")));
    const TelemetrySensor* sensor = model->package().findSensor(ScrambledId);
    QVERIFY(sensor);
    QCOMPARE(sensor->name(), QStringLiteral("Sensor"));
    QCOMPARE(sensor->findVar(4)->displayUnit(), QStringLiteral("km/h"));
    QCOMPARE(signalLog->take(), QStringList({ "sensorsChanged" }));
    QVERIFY(Library::settled(database()));
    SensorDefaults row;
    QVERIFY(!database()->getSensor(ScrambledId, 0, row));

    // With a stored device row the device takes its stored name.
    QVERIFY(database()->insertSensor(SensorDefaults(ClearId, 0, QStringLiteral("Gps"), QString())));
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ClearId, hex("01 21") + "VoltV")));
    QCOMPARE(model->package().findSensor(ClearId)->name(), QStringLiteral("Gps"));
    QVERIFY(Library::settled(database()));
    // Here the device row exists, so the row of the new parameter is added to the table as well.
    QVERIFY(database()->getSensor(ClearId, 1, row));
}

void TestLiveTelemetry::dataWhileNotRecording()
{
    storeRows(ClearId, 1);
    model->processTelemetryFrame(liveFrame(base + 500, telemetryBytes(1, ClearId, hex("10 05"))));
    QVERIFY(model->package().sensors().isEmpty());
    QCOMPARE(model->package().duration(), 0.0);
    QCOMPARE(signalLog->take(), QStringList());
    // The earliest receive time is still noted.
    QCOMPARE(model->package().firstTimestamp(), base + 500);
    model->processTelemetryFrame(liveFrame(base + 900, telemetryBytes(1, ClearId, hex("10 05"))));
    QCOMPARE(model->package().firstTimestamp(), base + 500);
    // The first time moves only backwards: the frame at base + 900 left it alone, this earlier one
    // replaces it. It has kind 3 and no payload, so the time is noted whatever the frame carries.
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(3, ClearId, QByteArray())));
    QCOMPARE(model->package().firstTimestamp(), base);
}

void TestLiveTelemetry::messagesAndAlarms()
{
    model->setLogging(true);
    signalLog->take();
    const qint64 start = model->package().startOffset();
    const QByteArray alarm = hex("00 00 23 41");
    // The repeat after 1000 ms is not stored, the one at 1600 is. The latter comes only 600 ms
    // after the repeat, so the distance is measured from the last stored alarm and not from the
    // last one received.
    for (qint64 offset : { 0, 1000, 1600 })
        model->processTelemetryFrame(liveFrame(start + offset, alarm));
    // Unlike the alarm, the same message is stored twice within 100 ms. 0x65 holds class 3 in its
    // upper three bits and the length 5 in its lower five, which covers the blanks around Low.
    for (qint64 offset : { 2000, 2100 })
        model->processTelemetryFrame(
            liveFrame(start + offset, telemetryBytes(2, ScrambledId, hex("09 65") + " Low ")));

    const QVector<TelemetryAlarm>& alarms = model->package().alarms();
    QCOMPARE(alarms.size(), 4);
    QCOMPARE(alarms.at(0).timestamp, qint64(0));
    QCOMPARE(alarms.at(1).timestamp, qint64(1600));
    QCOMPARE(alarms.at(1).text(), QStringLiteral("Alarm: A"));
    QCOMPARE(alarms.at(1).deviceId, 0u);
    for (int i : { 2, 3 }) {
        // The log holds the text without its blanks, while the status signal checked below passes
        // it on as received.
        QCOMPARE(alarms.at(i).text(), QStringLiteral("Low"));
        QCOMPARE(alarms.at(i).deviceId, ScrambledId);
        QCOMPARE(alarms.at(i).messageClass, 3);
        QCOMPARE(int(alarms.at(i).extra), 9);
    }
    QCOMPARE(alarms.at(3).timestamp, qint64(2100));
    QCOMPARE(model->package().duration(), 2100.0);
    // Every alarm is shown, also the repeat that was not stored.
    QCOMPARE(signalLog->take(),
        QStringList(
            { "status Alarm: A", "status Alarm: A", "status Alarm: A", "status  Low ", "status  Low " }));
}

// Regression: a frame received just before the record click got a negative
// time; written as 000000000 it read back as a definition row, relabelling
// the parameter and adding a spurious device.
void TestLiveTelemetry::framesBeforeTheRecordClick()
{
    storeRows(ClearId, 1);
    model->setLogging(true);
    const qint64 start = model->package().startOffset();
    // Times before the start are raised to 0, so -40 becomes 0, while the sample at 100 keeps its
    // distance from the start and is not shifted by 40.
    model->processTelemetryFrame(liveFrame(start - 40, telemetryBytes(1, ClearId, hex("10 05"))));
    model->processTelemetryFrame(liveFrame(start - 1, telemetryBytes(2, ClearId, hex("00 22") + "Hi")));
    model->processTelemetryFrame(liveFrame(start - 1, hex("00 00 23 42")));
    model->processTelemetryFrame(liveFrame(start + 100, telemetryBytes(1, ClearId, hex("10 06"))));
    const TelemetryDataPackage& recorded = model->package();
    const TelemetryVar* var = recorded.findVar(TelemetrySimplePair(ClearId, 1));
    QCOMPARE(var->values().at(0).timestamp(), qint64(0));
    QCOMPARE(var->values().at(1).timestamp(), qint64(100));
    QCOMPARE(recorded.alarms().at(0).timestamp, qint64(0));
    QCOMPARE(recorded.alarms().at(1).timestamp, qint64(0));

    // Saved and opened again, the log is the one recorded.
    TelemetryData reread;
    QVERIFY(reread.loadLogData(recorded.toCSVLog(), QDateTime::currentDateTime(), 1));
    // Everything but the time base, which a stored log counts from its start.
    const auto content
        = [](const QString& text) { return text.left(text.lastIndexOf(QLatin1String("\nfirst"))); };
    QCOMPARE(content(snapshot(reread.package())), content(snapshot(recorded)));
    QCOMPARE(samplesOf(reread.package(), ClearId), QStringList({ "1:0:0:5", "1:0:0:6" }));
    // A definition row misread from a sample at time 0 would show up here as a second device, or
    // below as a changed label.
    QCOMPARE(reread.package().sensors().size(), 1);
    QCOMPARE(reread.package().findVar(TelemetrySimplePair(ClearId, 1))->label(), QStringLiteral("P1"));
}

void TestLiveTelemetry::collectionEmitsNothing()
{
    storeRows(ClearId, 1);
    model->loadingStarted();
    // Drops whatever loadingStarted itself emitted, so the empty log expected below speaks for the
    // frames alone.
    signalLog->take();
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ClearId, hex("00 18") + "Dev")));
    model->processTelemetryFrame(liveFrame(base, telemetryBytes(0, ClearId, hex("02 21") + "TempC")));
    model->processTelemetryFrame(liveFrame(base + 10, telemetryBytes(1, ClearId, hex("10 05 20 06"))));
    model->processTelemetryFrame(liveFrame(base + 20, telemetryBytes(2, ClearId, hex("00 22") + "Hi")));
    model->processTelemetryFrame(liveFrame(base + 30, hex("00 00 23 42")));
    QCOMPARE(signalLog->take(), QStringList());
    // Samples are stored although setLogging was never called. Parameter 2 has no row from
    // storeRows; it is known from the text frame before, so the order of the frames matters.
    QCOMPARE(samplesOf(model->package(), ClearId), QStringList({ "1:0:0:5", "2:0:0:6" }));
    QCOMPARE(model->package().alarms().size(), 2);
}

// Regression: a first frame at time 0 (a recording's first record) was taken
// for "no time yet", so the next frame became the start, the first samples
// got negative times and were saved at the start, closer to the rest.
void TestLiveTelemetry::collectionFromTimeZero()
{
    storeRows(ClearId, 1);
    model->loadingStarted();
    model->processTelemetryFrame(liveFrame(0, telemetryBytes(1, ClearId, hex("10 05"))));
    model->processTelemetryFrame(liveFrame(0, hex("00 00 23 42")));
    // If time 0 counted as unset, this frame would become the start, and the two samples would no
    // longer lie at 0 and 700.
    model->processTelemetryFrame(liveFrame(700, telemetryBytes(1, ClearId, hex("10 06"))));
    model->loadingFinished(true);
    const TelemetryDataPackage& collected = model->package();
    const TelemetryVar* var = collected.findVar(TelemetrySimplePair(ClearId, 1));
    QCOMPARE(var->values().at(0).timestamp(), qint64(0));
    QCOMPARE(var->values().at(1).timestamp(), qint64(700));
    QCOMPARE(collected.alarms().at(0).timestamp, qint64(0));
    QCOMPARE(collected.duration(), 700.0);

    // The saved text is read back as well, since a wrong start would also have changed the
    // distances in the stored log.
    TelemetryData reread;
    QVERIFY(reread.loadLogData(collected.toCSVLog(), QDateTime::currentDateTime(), 1));
    const TelemetryVar* reloaded = reread.package().findVar(TelemetrySimplePair(ClearId, 1));
    QCOMPARE(reloaded->values().at(1).timestamp(), qint64(700));
}

void TestLiveTelemetry::telemetryFromTheBus()
{
    // The real worker on its own thread, the simulated bus on a pseudo-terminal,
    // and the model in this thread, as the main window wires them.
    BusSimulator simulator;
    QVERIFY(simulator.open());
    simulator.addDevice(SampleBus::root());
    simulator.addDevice(SampleBus::behind());
    using SampleBus::BehindId;
    using SampleBus::RootId;
    simulator.queueTelemetry(RootId, BusSimulator::textRecord(RootId, 0, "Root", ""));
    simulator.queueTelemetry(RootId, BusSimulator::textRecord(RootId, 1, "Voltage", "V"));
    // The fields are parameter, type, decimals and raw value, in the order samplesOf prints them:
    // 1:1:2:1234.
    simulator.queueTelemetry(RootId, BusSimulator::dataRecord(RootId, { { 1, 1, 2, 1234 } }));
    simulator.queueTelemetry(BehindId, BusSimulator::textRecord(BehindId, 0, "Behind", ""));
    simulator.queueTelemetry(BehindId,
        BusSimulator::textRecord(BehindId, 2, "Temp",
            "\xB0"
            "C"));
    simulator.queueTelemetry(
        BehindId, BusSimulator::dataRecord(BehindId, { { 2, 0, 1, -5 }, { 2, 0, 1, 7 } }));
    simulator.queueTelemetry(BehindId, BusSimulator::messageRecord(BehindId, 1, 0, "Ready"));

    // Ended by its destructor also when a check fails and returns early.
    SerialWorkerThread serial;
    // The worker emits in its own thread and the model lives in this one, so the connection is
    // queued: frames reach the model only while this thread handles events, as it does while
    // waiting.
    connect(serial.worker(), &SerialPortWrapper::telemetryReceived, model.get(),
        &TelemetryData::processTelemetryFrame);
    // Fault: on a loaded machine a record came too late for its request and was lost.
    simulator.watchTelemetry(serial.worker());
    // Recording and the connection are in place before the port opens, so the first names and
    // values from the bus are not missed.
    model->setLogging(true);
    QCOMPARE(serial.openPort(simulator.portName()), 0);

    // The message is the last record queued for the device behind, so its arrival means that the
    // names and samples before it are through. The root device has a queue of its own and is
    // waited for separately.
    BusSimulator::waitFor([&] { return model->package().alarms().size() == 1; }, 15000);
    QCOMPARE(model->package().alarms().size(), 1);
    BusSimulator::waitFor(
        [&] { return samplesOf(model->package(), RootId) == QStringList({ "1:1:2:1234" }); }, 10000);
    QCOMPARE(samplesOf(model->package(), RootId), QStringList({ "1:1:2:1234" }));
    QCOMPARE(samplesOf(model->package(), BehindId), QStringList({ "2:0:1:-5", "2:0:1:7" }));
    const TelemetryDataPackage& package = model->package();
    QCOMPARE(package.findSensor(RootId)->name(), QStringLiteral("Root"));
    QCOMPARE(package.findSensor(RootId)->findVar(1)->label(), QStringLiteral("Voltage"));
    QCOMPARE(package.findSensor(BehindId)->name(), QStringLiteral("Behind"));
    QCOMPARE(package.findSensor(BehindId)->findVar(2)->unit(), QString::fromUtf8("°C"));
    QCOMPARE(package.alarms().constFirst().text(), QStringLiteral("Ready"));
    SensorDefaults row;
    QVERIFY(Library::settled(database()));
    QVERIFY(database()->getSensor(BehindId, 2, row));
    QCOMPARE(row.label, QStringLiteral("Temp"));
    QVERIFY(serial.stop());
}

// Gives the test a QCoreApplication, which supplies the event handling without needing a display.
// The moc file is included below because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestLiveTelemetry)
#include "tst_livetelemetry.moc"
