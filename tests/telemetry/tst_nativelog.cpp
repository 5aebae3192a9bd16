/*
 * Checks that telemetry logs survive being written as native text and read back, and that KVL
 * files end up in the same model. The tests build packages by hand, write them with toCSVLog or
 * saveLogFile, and compare either raw rows or the plain lines made by describe. Text is read
 * straight through a loader, which keeps times as read, or through TelemetryData, which also
 * shifts them so that the earliest becomes 0. Time 0 in a row marks a definition, so samples and
 * messages are written 1 ms later than they are. The tests share one database, where the native
 * reader finds and stores names, labels and units, so a new test has to choose its device ids with
 * care.
 */
#include "core/AppConfig.h"
#include "storage/DatabaseManager.h"
#include "telemetry/CSVLogLoader.h"
#include "telemetry/KVLLogLoader.h"
#include "telemetry/TelemetryData.h"
#include "telemetry/TelemetryDataPackage.h"
#include "tests/storage/LibraryFixture.h"
#include "tests/telemetry/TelemetryTestTools.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// Gives a sample as time:type:decimals:raw, so 1234 with two decimals at 0 ms is "0:1:2:1234".
// Using the raw integer keeps the comparison exact and also catches a lost type or decimal count,
// which the converted number could hide.
QString valueText(const TelemetryValue& value)
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(value.timestamp())
        .arg(value.type())
        .arg(value.decimals())
        .arg(value.raw());
}

// Everything a log file carries, one line per device, parameter and message.
QStringList describe(const TelemetryDataPackage& package)
{
    // Both header lines are present even when the texts are empty, so the expected lists start
    // with "title: " and "description: ". Name, date, log id and duration are left out because
    // they are not part of the text; tests that care check them separately.
    QStringList lines { QStringLiteral("title: ") + package.title(),
        QStringLiteral("description: ") + package.description() };
    for (const TelemetrySensor& sensor : package.sensors()) {
        // The name is put in last, so a "%1" inside it is not taken for a place to fill by a later
        // arg call.
        lines << QStringLiteral("sensor %1 %2").arg(sensor.id()).arg(sensor.name());
        for (const TelemetryVar& var : sensor.vars()) {
            // Samples are listed in stored order, not sorted here, so a difference in order shows
            // up as a failure.
            QStringList values;
            for (const TelemetryValue& value : var.values())
                values << valueText(value);
            // The three texts go in with a single arg call, which replaces them in one pass.
            // Chained calls would search a label or unit already put in for further markers, and
            // units here may contain a percent sign.
            lines << QStringLiteral("var %1 %2 [%3] %4")
                         .arg(var.param())
                         .arg(var.label(), var.unit(), values.join(' '));
        }
    }
    for (const TelemetryAlarm& alarm : package.alarms()) {
        // The order is time, device, class, extra, text. The text comes last for the same reason
        // as the sensor name: nothing is substituted after it.
        lines << QStringLiteral("message %1 %2 %3 %4 %5")
                     .arg(alarm.timestamp)
                     .arg(alarm.deviceId)
                     .arg(alarm.messageClass)
                     .arg(alarm.extra)
                     .arg(alarm.text());
    }
    return lines;
}

// Reads native log text without the model's finalisation: times as read.
TelemetryDataPackage readNative(const QByteArray& text, bool* ok = nullptr)
{
    TelemetryDataPackage package;
    QBuffer buffer;
    buffer.setData(text);
    // The buffer is handed over unopened; load opens the device itself. A failure to open is
    // therefore part of what load reports.
    CSVLogLoader loader(&buffer);
    const bool loaded = loader.load(&package);
    if (ok)
        *ok = loaded;
    return package;
}

// Builds a parameter from ready samples. Passing false adds them without keeping extremes, as a
// loader does, which is enough for writing; a test that asks for minValue or maxValue has to go
// through a model first.
TelemetryVar varWith(
    int param, const QString& label, const QString& unit, const QVector<TelemetryValue>& values)
{
    TelemetryVar var(param, label, unit);
    for (const TelemetryValue& value : values)
        var.addValue(value, false);
    return var;
}

DatabaseManager* database()
{
    return AppConfig::instance().database;
}

// Encodes text the way definition rows hold it. The degree sign is one byte in Windows-1250 but
// two in UTF-8, so mixing up the two encodings changes the bytes and the test notices.
QByteArray cp1250(const QString& text)
{
    return QTextCodec::codecForName("Windows-1250")->fromUnicode(text);
}

} // namespace

// Qt Test runs initTestCase first and then the other slots in the order declared, calling a slot
// once per row of its _data function. All of them work on the same object, so rows stored in the
// database by one test are there for the ones after it.
class TestNativeLog : public QObject
{
    Q_OBJECT

    // The program's database, in a file of the test's own.
    Library library;

private slots:
    // The library member is constructed with the test object, so the database is already set up
    // when this runs. If a check here fails, Qt Test runs none of the other tests.
    void initTestCase();

    void writerFormat();
    void writerClampsTimesBeforeTheStart();
    void writerMergesRowsByTime();
    void roundTripThroughText();
    void roundTripThroughFile();
    void alarmsBecomeMessages();
    void fieldSeparatorsAreReplaced();
    void saveReportsFailures();

    void reader_data();
    void reader();
    void readerFailsOnClosedDevice();
    void readerReservesFromTheFileSize();
    void readerNotesLinesPassedOver();
    void readerUsesStoredDefaults();
    void readerEncodings();

    void kvl_data();
    void kvl();
    void kvlThroughModel();

private:
    // Shared by the tests that need real files and removed with its contents when the object goes.
    // Each test uses a file name of its own, so no test depends on what another has left.
    QTemporaryDir dir;
};

void TestNativeLog::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(database());
    QVERIFY(AppConfig::instance().databaseOk);
}

void TestNativeLog::writerFormat()
{
    TelemetryDataPackage package;
    package.setTitle(QStringLiteral("Model X"));
    package.setDescription(QStringLiteral("Žluťoučký kůň"));
    // The id is written as two five-digit decimal halves, low 16 bits first: 0x00020003 has 3
    // below and 2 above, which gives "0000300002". Five digits are enough for each half, whose
    // largest value is 65535.
    TelemetrySensor sensor(0x00020003, QStringLiteral("Vario"));
    sensor.addVar(varWith(1, QStringLiteral("Voltage"), QStringLiteral("V"),
                      { TelemetryValue(1, 2, 1234, 0), TelemetryValue(1, 2, 1240, 1000000000) }),
        false);
    sensor.addVar(
        varWith(2, QStringLiteral("Teplota"), QStringLiteral("\u00B0C"), { TelemetryValue(0, 0, -5, 0) }),
        false);
    package.sensors().append(sensor);
    package.alarms().append(TelemetryAlarm(0x00020003, 50, QStringLiteral("Výška"), 200, 3));

    // Definition rows come first with time 0, the device as parameter 0 and then its parameters.
    // Data rows hold time, id and groups of parameter, type, decimals and raw value; the samples
    // at 0 ms are written as 1 and share a row. Messages follow the data, marked by 15;16;0, with
    // the time 50 written as 51 and the class before the extra value. Units are Windows-1250,
    // while headers and message texts are UTF-8.
    const QByteArray expected = QByteArray("# Model X\n# ") + QStringLiteral("Žluťoučký kůň").toUtf8()
        + "\n000000000;0000300002;0;Vario; \n"
          "000000000;0000300002;1;Voltage;V\n"
          "000000000;0000300002;2;Teplota;"
        + cp1250(QStringLiteral("\u00B0C"))
        + "\n"
          "000000001;0000300002;1;1;2;1234;2;0;0;-5\n"
          "1000000001;0000300002;1;1;2;1240\n"
          "000000051;0000300002;15;16;0;"
        + QStringLiteral("Výška").toUtf8() + ";3;200\n";
    QCOMPARE(package.toCSVLog(), expected);

    // A package without anything in it still writes both header lines. That keeps the description
    // in second place when the title is empty.
    TelemetryDataPackage empty;
    QCOMPARE(empty.toCSVLog(), QByteArray("# \n# \n"));
}

// Regression: a time of -1 ms was written as 000000000, which marks a
// definition row: the parameter was relabelled and a spurious device added.
void TestNativeLog::writerClampsTimesBeforeTheStart()
{
    TelemetryDataPackage package;
    // Times of -1 and -250 are raised to 0 and, with the added 1 ms, written as 1; 5 becomes 6.
    // The two early samples stay separate rows, since a row has room for one sample of a
    // parameter.
    TelemetrySensor sensor(3, QStringLiteral("Rx"));
    sensor.addVar(
        varWith(1, QStringLiteral("Q"), QStringLiteral("%"),
            { TelemetryValue(0, 0, 80, -1), TelemetryValue(0, 0, 81, -250), TelemetryValue(0, 0, 82, 5) }),
        false);
    package.sensors() << sensor;
    package.alarms() << TelemetryAlarm(3, -1, QStringLiteral("early"));
    const QList<QByteArray> rows = package.toCSVLog().split('\n');
    // Two header lines, the device row and one parameter row come first, so the data starts at
    // index 4. The message was given neither class nor extra value and is written with 2 and 0.
    QCOMPARE(rows.mid(4, 4),
        (QList<QByteArray> { "000000001;0000300000;1;0;0;80", "000000001;0000300000;1;0;0;81",
            "000000006;0000300000;1;0;0;82", "000000001;0000300000;15;16;0;early;2;0" }));

    TelemetryData model;
    // Reading back subtracts the earliest time, so the written 1, 1 and 6 become 0, 0 and 5. A
    // device list with one entry proves that no sample row was mistaken for a definition.
    QVERIFY(model.loadLogData(package.toCSVLog(), QDateTime::currentDateTime(), 1));
    QCOMPARE(describe(model.package()),
        (QStringList { "title: ", "description: ", "sensor 3 Rx", "var 1 Q [%] 0:0:0:80 0:0:0:81 5:0:0:82",
            "message 0 3 2 0 early" }));
}

void TestNativeLog::writerMergesRowsByTime()
{
    TelemetryDataPackage package;
    // Samples of one device at the same time share a row: a1 and a2 at 100 ms become
    // "1;0;0;2;2;0;0;4". Another device at that time gets its own row, after the first one, in the
    // order of the package.
    TelemetrySensor first(1, QStringLiteral("A"));
    first.addVar(
        varWith(1, QStringLiteral("a1"), QString(),
            { TelemetryValue(0, 0, 1, 0), TelemetryValue(0, 0, 2, 100), TelemetryValue(0, 0, 3, 200) }),
        false);
    first.addVar(varWith(2, QStringLiteral("a2"), QString(), { TelemetryValue(0, 0, 4, 100) }), false);
    TelemetrySensor second(2, QStringLiteral("B"));
    second.addVar(varWith(1, QStringLiteral("b1"), QString(),
                      { TelemetryValue(0, 0, 5, 0), TelemetryValue(0, 0, 6, 100) }),
        false);
    package.sensors() << first << second;

    const QList<QByteArray> rows = package.toCSVLog().split('\n');
    // Seven lines precede the data: two headers, device A with two parameters, and device B with
    // one.
    const QList<QByteArray> data = rows.mid(7, 5);
    QCOMPARE(data,
        (QList<QByteArray> { "000000001;0000100000;1;0;0;1", "000000001;0000200000;1;0;0;5",
            "000000101;0000100000;1;0;0;2;2;0;0;4", "000000101;0000200000;1;0;0;6",
            "000000201;0000100000;1;0;0;3" }));
}

void TestNativeLog::roundTripThroughText()
{
    TelemetryDataPackage original;
    original.setTitle(QStringLiteral("Flight 12"));
    original.setDescription(QStringLiteral("Windy; gusts"));
    // The top bit of this id is set, so it does not fit a signed 32-bit number. It is written as
    // 0006643009, from 0x42 = 66 and 0xA801 = 43009, and has to come back unchanged.
    TelemetrySensor gps(0xA8010042, QStringLiteral("GPS"));
    // Coordinates of both signs, a time and a date are packed into raw values by their own
    // constructors. The text carries just that integer with its type and decimals, so all the
    // packed bits have to survive.
    gps.addVar(varWith(2, QStringLiteral("Latitude"), QString(),
                   { TelemetryValue(uint8_t(0), 50.0875, 0), TelemetryValue(uint8_t(0), -33.5, 40) }),
        false);
    gps.addVar(
        varWith(3, QStringLiteral("Longitude"), QString(), { TelemetryValue(uint8_t(1), -14.42, 0) }), false);
    gps.addVar(
        varWith(1, QStringLiteral("Time"), QString(), { TelemetryValue(QTime(23, 59, 58), 20) }), false);
    gps.addVar(
        varWith(14, QStringLiteral("Date"), QString(), { TelemetryValue(QDate(2024, 2, 29), 20) }), false);
    TelemetrySensor vario(0x00040005, QStringLiteral("Vario"));
    // The limits of each width are used on purpose: 16 bits for type 1, 8 bits for type 0 and 32
    // bits for types 8 and 12. A value read into too narrow a type would come back changed.
    vario.addVar(varWith(1, QStringLiteral("Altitude"), QStringLiteral("m"),
                     { TelemetryValue(1, 1, -32768, 0), TelemetryValue(1, 1, 32767, 20),
                         TelemetryValue(1, 1, 0, 40) }),
        false);
    vario.addVar(varWith(2, QStringLiteral("Climb"), QStringLiteral("m/s"),
                     { TelemetryValue(0, 2, -128, 0), TelemetryValue(0, 2, 127, 40) }),
        false);
    // The smallest 32-bit number is spelt as -2147483647 - 1 because 2147483648 alone does not fit
    // an int, which would give the expression a wider type.
    vario.addVar(varWith(4, QStringLiteral("Pressure"), QStringLiteral("kPa"),
                     { TelemetryValue(8, 3, 2147483647, 0), TelemetryValue(12, 0, -2147483647 - 1, 30) }),
        false);
    original.sensors() << gps << vario;
    original.alarms() << TelemetryAlarm(0x00040005, 10, QStringLiteral("Low battery"), 255, 4)
                      << TelemetryAlarm(0x00040005, 40, QStringLiteral("Landed"));

    const QByteArray text = original.toCSVLog();
    TelemetryData model;
    QVERIFY(model.loadLogData(text, QDateTime(QDate(2024, 2, 29), QTime(12, 0)), 17));
    // The earliest sample is at 0, so the shift on loading cancels the 1 ms added by the writer
    // and the times match exactly. Writing the loaded package again must give the same bytes,
    // which also checks the order of rows.
    QCOMPARE(describe(model.package()), describe(original));
    QCOMPARE(model.package().toCSVLog(), text);
    QCOMPARE(model.package().duration(), 40.0);
    // Data loaded under a log id keeps that id, has no name and does not count as unsaved. The
    // file test below expects the opposite for a name and the unsaved state.
    QCOMPARE(model.package().logId(), 17u);
    QVERIFY(!model.package().isUnsaved());
    QVERIFY(model.package().name().isEmpty());
}

void TestNativeLog::roundTripThroughFile()
{
    TelemetryDataPackage original;
    original.setTitle(QStringLiteral("File"));
    TelemetrySensor sensor(9, QStringLiteral("Rx"));
    sensor.addVar(
        varWith(3, QStringLiteral("RSSI"), QStringLiteral("dB"),
            { TelemetryValue(0, 0, 80, 0), TelemetryValue(0, 0, 60, 500), TelemetryValue(0, 0, 90, 1000) }),
        false);
    original.sensors() << sensor;

    const QString path = dir.filePath(QStringLiteral("flight.one.log"));
    QVERIFY(original.saveLogFile(path));
    TelemetryData model;
    QVERIFY(model.loadLogFile(path));
    const TelemetryDataPackage& loaded = model.package();
    QCOMPARE(describe(loaded), describe(original));
    // The name ends at the first dot, so "flight.one.log" gives "flight", and the date is the
    // file's modification time.
    QCOMPARE(loaded.name(), QStringLiteral("flight"));
    QCOMPARE(loaded.date(), QFileInfo(path).lastModified());
    QVERIFY(loaded.isUnsaved());
    const TelemetryVar* rssi = loaded.findVar(TelemetrySimplePair(9, 3));
    // The samples were added without extremes, so 90 and 60 can only come from the work done on
    // loading.
    QCOMPARE(rssi->maxValue(), 90.0);
    QCOMPARE(rssi->minValue(), 60.0);
    QCOMPARE(loaded.duration(), 1000.0);
}

void TestNativeLog::alarmsBecomeMessages()
{
    TelemetryDataPackage original;
    original.sensors() << TelemetrySensor(5, QStringLiteral("Dev"));
    // An alarm given as a character has no text of its own and comes back as a message of class 7,
    // with the character in extra and alarmChar at 0. 'A' is 65; 0xE9 is 233, written as -23, and
    // the low 8 bits of -23 are 233 again.
    original.alarms() << TelemetryAlarm(0, uint8_t('A')) << TelemetryAlarm(250, uint8_t(0xE9));
    TelemetryData model;
    QVERIFY(model.loadLogData(original.toCSVLog(), QDateTime::currentDateTime(), 1));
    const QVector<TelemetryAlarm>& alarms = model.package().alarms();
    QCOMPARE(alarms.size(), 2);
    QCOMPARE(alarms.at(0).text(), QStringLiteral("Alarm: A"));
    QCOMPARE(alarms.at(0).messageClass, 7);
    QCOMPARE(alarms.at(0).extra, uint8_t(65));
    QCOMPARE(alarms.at(0).alarmChar, uint8_t(0));
    // The alarm character is written as a signed byte and read back in 8 bits.
    QCOMPARE(alarms.at(1).extra, uint8_t(0xE9));
    QCOMPARE(alarms.at(1).timestamp, qint64(250));
}

void TestNativeLog::fieldSeparatorsAreReplaced()
{
    // Live labels, units, model names and messages may hold ";" and line
    // breaks; written as they were, they shifted the columns of the rows.
    TelemetryDataPackage original;
    original.setTitle(QStringLiteral("Model;1\nsecond line"));
    original.setDescription(QStringLiteral("Line one\r\nLine two"));
    TelemetrySensor sensor(3, QStringLiteral("Dev;ice\r\n2"));
    sensor.addVar(varWith(1, QStringLiteral("Volt;age\n"), QStringLiteral("V;x"),
                      { TelemetryValue(1, 1, 42, 0), TelemetryValue(1, 1, 43, 100) }),
        false);
    sensor.addVar(
        varWith(2, QStringLiteral("Current"), QStringLiteral("A"), { TelemetryValue(1, 1, 7, 100) }), false);
    original.sensors() << sensor;
    original.alarms() << TelemetryAlarm(3, 100, QStringLiteral("Warn;ing\nnow"), 9, 5);

    TelemetryData model;
    QVERIFY(model.loadLogData(original.toCSVLog(), QDateTime::currentDateTime(), 2));
    // In rows a semicolon becomes a comma, while the headers keep theirs because they are not
    // split into fields. Each line break character becomes one blank, so "\r\n" leaves two. The
    // blank at the end of "Volt;age\n" is gone because labels are trimmed on reading.
    const QStringList expected { QStringLiteral("title: Model;1 second line"),
        QStringLiteral("description: Line one  Line two"), QStringLiteral("sensor 3 Dev,ice  2"),
        QStringLiteral("var 1 Volt,age [V,x] 0:1:1:42 100:1:1:43"),
        QStringLiteral("var 2 Current [A] 100:1:1:7"), QStringLiteral("message 100 3 5 9 Warn,ing now") };
    QCOMPARE(describe(model.package()), expected);
}

void TestNativeLog::saveReportsFailures()
{
    TelemetryDataPackage package;
    TelemetrySensor sensor(1, QStringLiteral("S"));
    QVector<TelemetryValue> values;
    // 2000 rows make a text far larger than the 4096 bytes allowed further down, so the write has
    // to hit the limit.
    for (int i = 0; i < 2000; ++i)
        values << TelemetryValue(8, 0, i * 1000, i * 20);
    sensor.addVar(varWith(1, QStringLiteral("Counter"), QString(), values), false);
    package.sensors() << sensor;

    QVERIFY(!package.saveLogFile(dir.filePath(QStringLiteral("missing/folder/x.log"))));

    // A write that fails after the open worked used to be reported as success.
    const QString path = dir.filePath(QStringLiteral("limited.log"));
    QVERIFY(package.saveLogFile(path));
    // The contents are kept to show that a failed save leaves the earlier file as it was, not cut
    // off or emptied.
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    rlimit original {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &original), 0);
    rlimit limited = original;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    limited.rlim_cur = 4096;
    // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error instead, and that error is what saveLogFile has
    // to pass on.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    package.setTitle(QStringLiteral("changed"));
    const bool saved = package.saveLogFile(path);
    // Limit and handler are put back before the result is checked. A failing QVERIFY returns from
    // the function at once and would otherwise leave later tests with the small limit.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!saved);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestNativeLog::reader_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    // The earliest time met while reading, in the text's own numbers and so still 1 ms late. It is
    // 0 when the text has no row with a time above 0.
    QTest::addColumn<qint64>("first");

    const QByteArray device = "000000000;0000700000;0;Dev; \n";
    const QByteArray volts = "000000000;0000700000;1;Volt;V\n";

    QTest::newRow("empty") << QByteArray() << QStringList { "title: ", "description: " } << qint64(0);
    QTest::newRow("headers only") << QByteArray("# T\n# D\n") << QStringList { "title: T", "description: D" }
                                  << qint64(0);
    // The first header line is the title and the ones after it add to the description, trimmed and
    // joined without a separator: "B" and "C" give "BC".
    QTest::newRow("three headers") << QByteArray("# A\n# B\n#  C  \n")
                                   << QStringList { "title: A", "description: BC" } << qint64(0);
    // Only a header on the very first line is a title. After a device row the same kind of line
    // goes to the description.
    QTest::newRow("no header first") << device + "# later\n"
                                     << QStringList { "title: ", "description: later", "sensor 7 Dev" }
                                     << qint64(0);
    // A repeated definition changes the name or label of what is already there and adds nothing
    // new. The unit stays as first read, so V is kept although the second row says mV.
    QTest::newRow("rename and relabel")
        << device + volts + "000000000;0000700000;0;Renamed; \n000000000;0000700000;1;Volts;mV\n"
        << QStringList { "title: ", "description: ", "sensor 7 Renamed", "var 1 Volts [V] " } << qint64(0);
    // A parameter row creates its device when there is none, named "Sensor" because the database
    // has no name for id 8. Storing a device row for 8 or 6 in an earlier test would change this
    // result.
    QTest::newRow("parameter row without device")
        << QByteArray("000000000;0000800000;2;Temp;C\n")
        << QStringList { "title: ", "description: ", "sensor 8 Sensor", "var 2 Temp [C] " } << qint64(0);
    QTest::newRow("parameter row without unit")
        << device + "000000000;0000700000;1;Volt\n"
        << QStringList { "title: ", "description: ", "sensor 7 Dev" } << qint64(0);
    // The sample at 5 belongs to a parameter not yet defined and is dropped, but its time still
    // counts as the earliest. Later samples are therefore shifted by 5 on finalising.
    QTest::newRow("data before definitions lowers the first time")
        << QByteArray("000000005;0000700000;1;1;0;9\n") + device + volts + "000000020;0000700000;1;1;0;10\n"
        << QStringList { "title: ", "description: ", "sensor 7 Dev", "var 1 Volt [V] 20:1:0:10" }
        << qint64(5);
    // The type decides how many bits are kept: 200 in 8 bits is 200 - 256 = -56, 40000 in 16 bits
    // is 40000 - 65536 = -25536, and type 8 keeps 40000.
    QTest::newRow("narrowing by type")
        << device + volts + "000000000;0000700000;2;B;\n000000000;0000700000;3;C;\n"
            + "000000010;0000700000;1;0;0;200;2;1;0;40000;3;8;0;40000\n"
        << QStringList { "title: ", "description: ", "sensor 7 Dev", "var 1 Volt [V] 10:0:0:-56",
               "var 2 B [] 10:1:0:-25536", "var 3 C [] 10:8:0:40000" }
        << qint64(10);
    // Class and extra value may be missing and are then 2 and 0. The extra value is kept in 8
    // bits, so 300 becomes 300 - 256 = 44, and fields after it are ignored.
    QTest::newRow("messages") << device
            + "000000030;0000700000;15;16;0; hello \n000000040;0000700000;15;16;0;bye;6;300;x;y\n"
                              << QStringList { "title: ", "description: ", "sensor 7 Dev",
                                     "message 30 7 2 0 hello", "message 40 7 6 44 bye" }
                              << qint64(30);
    // What makes a definition is the number 0, not the nine zeros, so a bare "0" does as well. The
    // field after the unit is ignored.
    QTest::newRow("time 0 makes a definition row")
        << QByteArray("0;0000600000;4;Four;x;5\n")
        << QStringList { "title: ", "description: ", "sensor 6 Sensor", "var 4 Four [x] " } << qint64(0);
    // A short id is one plain number and a ten-digit one two halves: 458759 is 7 * 65536 + 7, the
    // same device as 0000700007. The parameter must land in the device from the first row.
    QTest::newRow("plain decimal id")
        << QByteArray("000000000;458759;0;Dev; \n000000000;0000700007;1;V;\n")
        << QStringList { "title: ", "description: ", "sensor 458759 Dev", "var 1 V [] " } << qint64(0);
    // A sample needs all four fields of its group, so the row at 13 gives nothing, and neither
    // does a time standing alone. The carriage return must not end up in the unit or the last
    // number.
    QTest::newRow("carriage returns and short rows")
        << QByteArray("# T \r\n") + "000000000;0000700000;0;Dev; \r\n000000000;0000700000;1;Volt;V\r\n"
            + "000000012;0000700000;1;1;0;5\r\n000000013;0000700000;1;1\r\n\r\n000000014\r\n"
        << QStringList { "title: T", "description: ", "sensor 7 Dev", "var 1 Volt [V] 12:1:0:5" }
        << qint64(12);
    // Text mode drops every carriage return, also one inside a field.
    QTest::newRow("carriage returns inside fields")
        << QByteArray("000000000;0000700000;0;D\rev; \r\n000000000;0000700000;1;Vo\rlt;V\r\n")
            + "000000012;0000700000;1;1;0;5\r6\r\n"
        << QStringList { "title: ", "description: ", "sensor 7 Dev", "var 1 Volt [V] 12:1:0:56" }
        << qint64(12);
    // Blanks around a number, a plus sign and leading zeros do no harm. A number too large to hold
    // reads as 0, not as the largest possible value, and its sample is still kept.
    QTest::newRow("numbers with blanks, plus signs and many digits")
        << device + volts + "000000000;0000700000;2;B;\n000000000;0000700000;3;C;\n"
            + " 000000010 ;0000700000; 1 ;+1;0; -7 "
              ";2;8;0;0000000000000000000000042;3;8;+0;99999999999999999999\n"
        << QStringList { "title: ", "description: ", "sensor 7 Dev", "var 1 Volt [V] 10:1:0:-7",
               "var 2 B [] 10:8:0:42", "var 3 C [] 10:8:0:0" }
        << qint64(10);
    QTest::newRow("fields that are not numbers read as 0")
        << device + volts + "000000009;0000700000;1;x;y;z\n"
        << QStringList { "title: ", "description: ", "sensor 7 Dev", "var 1 Volt [V] 9:0:0:0" } << qint64(9);
    // This time is above 4294967295, the most that 32 bits can hold, so times have to stay 64-bit
    // all the way through the reader.
    QTest::newRow("ten-digit times") << device + volts + "12345678901;0000700000;1;1;0;3\n"
                                     << QStringList { "title: ", "description: ", "sensor 7 Dev",
                                            "var 1 Volt [V] 12345678901:1:0:3" }
                                     << qint64(12345678901);
    QTest::newRow("last line without line feed")
        << device + volts + "000000002;0000700000;1;1;0;3"
        << QStringList { "title: ", "description: ", "sensor 7 Dev", "var 1 Volt [V] 2:1:0:3" } << qint64(2);
}

void TestNativeLog::reader()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QFETCH(qint64, first);

    bool ok = false;
    const TelemetryDataPackage package = readNative(text, &ok);
    QVERIFY(ok);
    QCOMPARE(describe(package), expected);
    QCOMPARE(package.firstTimestamp(), first);
}

// A long log is read into room reserved from the file's size: each sample
// is written once instead of being copied as the series grow, and the
// samples come out the same across the blocks the file is read in.
void TestNativeLog::readerReservesFromTheFileSize()
{
    QByteArray text = "# Long\n# \n000000000;0000700000;0;Dev; \n000000000;0000700000;1;Volt;V\n"
                      "000000000;0000700000;2;Amp;A\n";
    // At about 46 bytes a row this passes 3 MiB, which the check below makes sure of. Shortening
    // the rows or their number may break that check first.
    const int rows = 70000;
    for (int i = 0; i < rows; ++i) {
        // The first value stays below 3001 and fits type 1; the second runs down to -69999, which
        // needs the 32 bits of type 8. Both change from row to row, so a row lost or read twice
        // shifts everything after it.
        text += QByteArray::number(i * 20 + 1).rightJustified(9, '0') + ";0000700000;1;1;2;"
            + QByteArray::number(i % 3001) + ";2;8;1;" + QByteArray::number(-i) + "\r\n";
    }
    QVERIFY(text.size() > 3 * 1024 * 1024);
    const QString path = writeTestFile(dir, QStringLiteral("long.log"), text);
    QVERIFY(!path.isEmpty());

    TelemetryData model;
    QVERIFY(model.loadLogFile(path));
    const TelemetrySensor* sensor = model.package().findSensor(7);
    QVERIFY(sensor);
    for (const TelemetryVar& var : sensor->vars()) {
        QCOMPARE(var.values().size(), rows);
        // Room for at most 77000 samples is accepted for 70000. The test allows for a rough
        // estimate but not for a series that has grown by doubling.
        QVERIFY2(var.capacity() < rows * 1.1, qPrintable(QString::number(var.capacity())));
    }
    const QVector<TelemetryValue>& volts = sensor->findVar(1)->values();
    const QVector<TelemetryValue>& amps = sensor->findVar(2)->values();
    for (int i = 0; i < rows; ++i) {
        // The written times start at 1 and the model subtracts that first time, so row i is at i *
        // 20.
        QCOMPARE(volts.at(i).timestamp(), qint64(i) * 20);
        QCOMPARE(volts.at(i).raw(), i % 3001);
        QCOMPARE(amps.at(i).raw(), -i);
    }
}

void TestNativeLog::readerFailsOnClosedDevice()
{
    QFile missing(dir.filePath(QStringLiteral("does-not-exist.log")));
    CSVLogLoader loader(&missing);
    TelemetryDataPackage package;
    QVERIFY(!loader.load(&package));
    // The message is the device's own error text. Nothing may be added to the package when the
    // device cannot be opened.
    QCOMPARE(loader.errorString(), QStringLiteral("No such file or directory"));
    QVERIFY(package.isEmpty());
}

// Lines that are no rows are passed over; the first of them is noted.
void TestNativeLog::readerNotesLinesPassedOver()
{
    QBuffer buffer;
    buffer.setData("# T\n000000000;0000700000;0;Dev; \nnot a row\n\n;;;\n000000000;0000700000;1;V;\n"
                   "000000005;0000700000;1;1;0;3\n");
    TelemetryDataPackage package;
    CSVLogLoader loader(&buffer);
    QVERIFY(loader.load(&package));
    QCOMPARE(loader.errorString(), QStringLiteral("line 3: not a native log row"));
    QCOMPARE(describe(package),
        (QStringList { "title: T", "description: ", "sensor 7 Dev", "var 1 V [] 5:1:0:3" }));
}

void TestNativeLog::readerUsesStoredDefaults()
{
    // Stored rows are keyed by device and parameter, with parameter 0 holding the device itself.
    // Ids 0x1234, 999 and 0x40000 | 12345 are used by no other test here, so rows left by other
    // tests cannot affect the result.
    SensorDefaults device(0x1234, 0, QStringLiteral("Stored device"), QString());
    QVERIFY(database()->insertSensor(device));
    SensorDefaults height(0x1234, 2, QStringLiteral("Height"), QStringLiteral("m"));
    height.unitConversion = QStringLiteral("ft.");
    QVERIFY(database()->insertSensor(height));

    // 0x1234 is 4660, written as 04660 and 00000. The text has no device row for it, so the name
    // must come from the database; its Height parameter must also take over the stored choice of
    // feet.
    const QByteArray text = "000000000;0466000000;2;Height;m\n000000000;0466000000;3;Speed;m/s\n"
                            "000000000;0099900000;0;New device; \n";
    const TelemetryDataPackage package = readNative(text);
    const TelemetrySensor* sensor = package.findSensor(0x1234);
    QVERIFY(sensor);
    QCOMPARE(sensor->name(), QStringLiteral("Stored device"));
    const TelemetryVar* heightVar = sensor->findVar(2);
    QCOMPARE(heightVar->unitKind(), uint8_t(1));
    QCOMPARE(heightVar->unitIndex(), uint8_t(2));
    QCOMPARE(heightVar->displayUnit(), QStringLiteral("ft."));

    // A parameter without a stored row gets one; a device row stores its name.
    QVERIFY(Library::settled(database()));
    SensorDefaults stored;
    QVERIFY(database()->getSensor(0x1234, 3, stored));
    QCOMPARE(stored.label, QStringLiteral("Speed"));
    QCOMPARE(stored.unit, QStringLiteral("m/s"));
    QVERIFY(database()->getSensor(999, 0, stored));
    QCOMPARE(stored.label, QStringLiteral("New device"));
    // A device created from a parameter row stores no row of its own.
    const TelemetryDataPackage unnamed = readNative("000000000;1234500004;1;X;\n");
    // The halves 12345 and 00004 combine to 4 * 65536 + 12345, which is 0x40000 | 12345.
    QCOMPARE(unnamed.sensors().at(0).id(), 0x40000u | 12345u);
    QCOMPARE(unnamed.sensors().at(0).name(), QStringLiteral("Sensor"));
    QVERIFY(Library::settled(database()));
    // A stored placeholder "Sensor" would later be taken for the device's real name, so the lookup
    // for parameter 0 must find nothing while the one for parameter 1 succeeds.
    QVERIFY(!database()->getSensor(0x40000u | 12345u, 0, stored));
    QVERIFY(database()->getSensor(0x40000u | 12345u, 1, stored));
}

void TestNativeLog::readerEncodings()
{
    // Definition rows are Windows-1250, headers and messages UTF-8.
    const QByteArray text = QByteArray("# ") + QStringLiteral("Čtvrtek").toUtf8() + "\n# \n"
        + "000000000;0000100000;0;" + cp1250(QStringLiteral("Přijímač")) + "; \n" + "000000000;0000100000;1;"
        + cp1250(QStringLiteral("Teplota")) + ";" + cp1250(QStringLiteral("\u00B0C")) + "\n"
        + "000000005;0000100000;15;16;0;" + QStringLiteral("Vysoká teplota").toUtf8() + ";2;0\n";
    // Every text has letters outside ASCII whose bytes differ between the two encodings, apart
    // from "Teplota". Reading a row with the wrong one would garble it.
    const TelemetryDataPackage package = readNative(text);
    QCOMPARE(package.title(), QStringLiteral("Čtvrtek"));
    QCOMPARE(package.sensors().at(0).name(), QStringLiteral("Přijímač"));
    QCOMPARE(package.sensors().at(0).vars().at(0).unit(), QStringLiteral("\u00B0C"));
    QCOMPARE(package.alarms().at(0).text(), QStringLiteral("Vysoká teplota"));
}

void TestNativeLog::kvl_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no storages") << QByteArray("<log><other/></log>") << true
                                 << QStringList { "title: ", "description: " };
    QTest::newRow("not well-formed") << QByteArray("<log><dataStorage></log>") << false
                                     << QStringList { "title: ", "description: " };
    // Entities use the native groups, but times are taken as they stand. Samples keep the order of
    // the file, 500 before 400, since sorting is left to the model. Dropped are the unknown
    // parameter 9, the entity at time 0 and the one with an incomplete group. Parameters are found
    // inside attrs or directly in the storage, and a storage without a name is called "-".
    QTest::newRow("storages, parameters and entities")
        << QByteArray("<?xml version=\"1.0\"?><kvl><data>"
                      "<dataStorage dataStorageID=\"0000300002\" name=\"Vario\">"
                      "<attrs><attrDescription attrID=\"1\" name=\"Alt\" units=\"m\"/>"
                      "<attrDescription attrID=\"2\" name=\"Climb\" units=\"m/s\"/></attrs>"
                      "<entity plainData=\"500;1;1;1;1234;2;0;1;-3\"/>"
                      "<entity plainData=\"400;1;1;1;40000\"/>"
                      "<entity plainData=\"450;9;1;0;5\"/>"
                      "<entity plainData=\"0;1;1;1;77\"/>"
                      "<entity plainData=\"600;1\"/>"
                      "<entity plainData=\"700;15;16;0;Gear down;3;7\"/>"
                      "</dataStorage>"
                      "<dataStorage dataStorageID=\"196611\">"
                      "<attrDescription attrID=\"4\" name=\"RPM\" units=\"\"/>"
                      "<entity plainData=\"800;4;8;0;100000\"/>"
                      "</dataStorage></data></kvl>")
        << true
        << QStringList { "title: ", "description: ", "sensor 131075 Vario",
               "var 1 Alt [m] 500:1:1:1234 400:1:1:-25536", "var 2 Climb [m/s] 500:0:1:-3", "sensor 196611 -",
               "var 4 RPM [] 800:8:0:100000", "message 700 131075 3 7 Gear down" };

    // Regression: a repeated attribute id or storage id made a second
    // parameter or device of that number, which never got a sample; saved
    // and opened again, the samples then carried the second one's label.
    QTest::newRow("repeated ids")
        << QByteArray("<kvl><dataStorage dataStorageID=\"0000300002\" name=\"Vario\">"
                      "<attrDescription attrID=\"1\" name=\"Alt\" units=\"m\"/>"
                      "<attrDescription attrID=\"1\" name=\"Climb\" units=\"m/s\"/>"
                      "<entity plainData=\"500;1;1;1;1234\"/></dataStorage>"
                      "<dataStorage dataStorageID=\"131075\" name=\"Again\">"
                      "<attrDescription attrID=\"2\" name=\"Climb\" units=\"m/s\"/>"
                      "<entity plainData=\"600;2;1;1;-5\"/></dataStorage></kvl>")
        << true
        << QStringList { "title: ", "description: ", "sensor 131075 Vario", "var 1 Alt [m] 500:1:1:1234",
               "var 2 Climb [m/s] 600:1:1:-5" };
}

void TestNativeLog::kvl()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, ok);
    QFETCH(QStringList, expected);

    TelemetryDataPackage package;
    QBuffer buffer;
    buffer.setData(xml);
    {
        // The inner block destroys the loader first, so the check after it covers a device closed
        // by load or by the destructor. It holds for malformed input too.
        KVLLogLoader loader(&buffer);
        QCOMPARE(loader.load(&package), ok);
    }
    QVERIFY(!buffer.isOpen());
    QCOMPARE(describe(package), expected);
}

void TestNativeLog::kvlThroughModel()
{
    // The upper-case extension is deliberate: the file must still be read as KVL.
    const QString path = dir.filePath(QStringLiteral("session.KVL"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<kvl><dataStorage dataStorageID=\"0000500000\" name=\"Rx\">"
               "<attrDescription attrID=\"1\" name=\"Q\" units=\"%\"/>"
               "<entity plainData=\"1000300;1;0;0;90\"/><entity plainData=\"1000100;1;0;0;80\"/>"
               "<entity plainData=\"1000200;1;0;0;95\"/></dataStorage></kvl>");
    // Closing writes out what QFile still holds in its buffer; the model opens the file by its
    // path and would otherwise see less.
    file.close();

    TelemetryData model;
    QVERIFY(model.loadLogFile(path));
    // The samples come in the order 300, 100, 200 past a million. The model sorts them and
    // subtracts 1000100, which gives 0, 100 and 200 with the values 80, 95 and 90.
    QCOMPARE(describe(model.package()),
        (QStringList {
            "title: ", "description: ", "sensor 5 Rx", "var 1 Q [%] 0:0:0:80 100:0:0:95 200:0:0:90" }));
    QCOMPARE(model.package().duration(), 200.0);
    QCOMPARE(model.package().name(), QStringLiteral("session"));
}

QTEST_GUILESS_MAIN(TestNativeLog)
#include "tst_nativelog.moc"
