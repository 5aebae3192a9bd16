/*
 * Exercises TelemetryData through its public calls: logs go in as files, as stored bytes or as a
 * live recording, and the resulting package, its flags and the emitted signals are compared with
 * exact values. A test builds its own model, usually loads a small text log made by nativeLog, and
 * attaches a SignalLog only after the setup, so that just the signals of the step under test are
 * recorded. Loading shifts times so that the earliest one becomes 0, and most expected times below
 * are such differences. The tests share only a temporary directory for the files they write.
 */
#include "telemetry/TelemetryData.h"
#include "tests/storage/LibraryFixture.h"
#include "tests/telemetry/TelemetryTestTools.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Records the model's signals in the order they arrive.
class SignalLog : public QObject
{
public:
    // The log itself is the context object of the connections, so they end when it is destroyed.
    // The lambdas keep the raw model pointer, so the model has to outlive the signals it sends;
    // the tests declare the model first.
    explicit SignalLog(TelemetryData* model)
    {
        connect(model, &TelemetryData::sensorsChanged, this, [this, model](const SensorVector* data) {
            names << QStringLiteral("sensorsChanged");
            // The result is sticky: one foreign vector leaves the flag false for good, and take()
            // does not reset it. The address is compared while the signal is being delivered.
            ownVector = ownVector && data == &model->package().sensors();
        });
        connect(model, &TelemetryData::valueAdded, this, [this] { names << QStringLiteral("valueAdded"); });
        // The bool is formatted as a number, so a stop is recorded as loggingStatusChanged(0).
        connect(model, &TelemetryData::loggingStatusChanged, this,
            [this](bool status) { names << QStringLiteral("loggingStatusChanged(%1)").arg(status); });
        connect(
            model, &TelemetryData::statusChanged, this, [this] { names << QStringLiteral("statusChanged"); });
        connect(model, &TelemetryData::logFileLoaded, this,
            [this](int id) { names << QStringLiteral("logFileLoaded(%1)").arg(id); });
    }

    // Hands over the names seen so far and empties the list, so the next comparison covers only
    // signals sent after this call. Comparing with an empty list therefore proves that the steps
    // since the last take() sent none of the connected signals.
    QStringList take()
    {
        const QStringList result = names;
        names.clear();
        return result;
    }

    QStringList names;
    bool ownVector = true; // every sensorsChanged carried the model's own vector
};

// Builds a variable from pairs of time and raw value, in that order, while the TelemetryValue
// constructor takes the value before the time. Samples stay in the order given, and
// collectionWithoutRebase still finds a maxIndex of -1 on such a variable, which lets the
// collection tests see whether finishing sorted and indexed it.
TelemetryVar varWith(int param, const QVector<QPair<qint64, int>>& samples, const QString& unit = QString())
{
    TelemetryVar var(param, QStringLiteral("P%1").arg(param), unit);
    for (const auto& sample : samples)
        var.addValue(TelemetryValue(0, 0, sample.second, sample.first), false);
    return var;
}

QByteArray nativeLog(const QByteArray& rows)
{
    // The id column 0000200000 is looked up as sensor 2 by the tests. In a definition row, number
    // 0 names the device itself, while 1 and 2 name its parameters with their units. Data rows
    // repeat groups of four after the id: parameter, type, decimal places, value.
    return "# Title\n# Notes\n000000000;0000200000;0;Dev; \n000000000;0000200000;1;Alt;m\n"
           "000000000;0000200000;2;Speed;m/s\n"
        + rows;
}

} // namespace

// Qt Test calls initTestCase first and then runs the slots in the order declared here. A slot with
// a _data partner runs once for each row of that table.
class TestTelemetryData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void loadFileByExtension_data();
    void loadFileByExtension();
    void otherExtensionChangesNothing();
    void loadSignalsAndFlags();
    void loadWhileRecordingStopsIt();
    void refusedLoads_data();
    void refusedLoads();
    void refusedStoredLogs();
    void sensorDefaultsOfAcceptedLogsOnly_data();
    void sensorDefaultsOfAcceptedLogsOnly();
    void logDate_data();
    void logDate();
    void storedLogKeepsTheLibraryDate();
    void logIdBelongsToStoredLogsOnly();
    void negativeFirstTime();
    void widestSpanReadsBack();
    void storedLogIsSaved();
    void durationCoversMessages();
    void singleSampleHasNoDuration();

    void recordingStates();
    void resumeContinuesWithoutGap();
    void isLive();
    void collection();
    void collectionWithoutRebase();
    void adoptPackage();

    void setUnit();
    void cuts();
    void cutLogWritesAndReadsBack();

private:
    // Shared by the tests and deleted with its contents when the test object goes. Names such as
    // late.log and defs.log occur in more than one table, so a test writes its own file before
    // loading it. Nothing may create gone.kvl here, because one row of refusedLoads needs it to be
    // absent.
    QTemporaryDir dir;
};

// A failure here makes Qt Test skip the other tests, which would otherwise fail one by one for
// want of a place to write.
void TestTelemetryData::initTestCase()
{
    QVERIFY(dir.isValid());
}

// The expected device name shows which reader handled the file: Dev comes from a native definition
// row, K from the name attribute of dataStorage, and GPS appears nowhere in the NMEA text as a
// name.
void TestTelemetryData::loadFileByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("device");

    QTest::newRow("native") << "a.log" << nativeLog("000000011;0000200000;1;1;0;5\n") << "Dev";
    QTest::newRow("native in capitals") << "b.LOG" << nativeLog("000000011;0000200000;1;1;0;5\n") << "Dev";
    QTest::newRow("kvl") << "c.kvl"
                         << QByteArray("<k><dataStorage dataStorageID=\"9\" name=\"K\">"
                                       "<attrDescription attrID=\"1\" name=\"A\" units=\"\"/>"
                                       "<entity plainData=\"5;1;0;0;7\"/></dataStorage></k>")
                         << "K";
    // NMEA ends a sentence with * and the XOR of the characters between $ and *, in hex. Changing
    // a field means computing the two digits again, or the sentence is no longer valid.
    const QByteArray fix = "$GPGLL,4900.5,N,01600.25,E,101010,A,A*7E\r\n";
    QTest::newRow("nmea in capitals") << "d.NMEA" << fix << "GPS";
    QTest::newRow("txt is nmea") << "e.txt" << fix << "GPS";
}

void TestTelemetryData::loadFileByExtension()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, device);

    const QString path = writeTestFile(dir, name, content);
    QVERIFY(!path.isEmpty());
    TelemetryData model;
    QVERIFY(model.loadLogFile(path));
    QCOMPARE(model.package().sensors().at(0).name(), device);
}

// Both refusals have to leave the model alone: the log loaded first keeps its sensor and title,
// and no signal goes out. The SignalLog is attached after the first load so that its signals do
// not count.
void TestTelemetryData::otherExtensionChangesNothing()
{
    TelemetryData model;
    QVERIFY(model.loadLogData(nativeLog("000000011;0000200000;1;1;0;5\n"), QDateTime::currentDateTime(), 4));
    const QString path = writeTestFile(dir, QStringLiteral("table.csv"), nativeLog(""));
    SignalLog log(&model);
    QVERIFY(!model.loadLogFile(path));
    QVERIFY(!model.loadLogDevice(nullptr, 3, QString(), QDateTime()));
    QCOMPARE(model.package().sensors().size(), 1);
    QCOMPARE(model.package().title(), QStringLiteral("Title"));
    QCOMPARE(log.take(), QStringList());
}

void TestTelemetryData::loadSignalsAndFlags()
{
    // The rows are out of time order on purpose: 5001, 7001, 6001. The first one also carries a
    // second group, parameter 2 with one decimal place, to show that one row can hold several
    // samples.
    const QString path = writeTestFile(dir, QStringLiteral("flight.log"),
        nativeLog("000005001;0000200000;1;1;0;5;2;1;1;30\n000007001;0000200000;1;1;0;9\n"
                  "000006001;0000200000;1;1;0;-4\n"));
    TelemetryData model;
    SignalLog log(&model);
    QSignalSpy changed(&model, &TelemetryData::sensorsChanged);
    QSignalSpy loaded(&model, &TelemetryData::logFileLoaded);
    QVERIFY(model.loadLogFile(path));
    // Views learn of the new sensors before they hear that a log was loaded. The id 0 marks a log
    // that came from a file and not from the library.
    QCOMPARE(log.take(), (QStringList { "sensorsChanged", "logFileLoaded(0)" }));
    QVERIFY(log.ownVector);
    QCOMPARE(changed.count(), 1);
    // Reads the argument back out of a QVariant, so this also checks that the pointer type is
    // known to the meta-type system, which the direct connections in SignalLog do not need.
    QCOMPARE(changed.at(0).at(0).value<const SensorVector*>(), &model.package().sensors());
    QCOMPARE(loaded.at(0).at(0).toInt(), 0);

    const TelemetryDataPackage& package = model.package();
    QCOMPARE(package.title(), QStringLiteral("Title"));
    QCOMPARE(package.description(), QStringLiteral("Notes"));
    QCOMPARE(package.name(), QStringLiteral("flight"));
    QVERIFY(package.isUnsaved());
    QVERIFY(package.isFresh());
    QVERIFY(!package.isLogging());
    // The earliest time, 5001, is kept as the first timestamp and subtracted from the samples:
    // 5001, 7001 and 6001 become 0, 2000 and 1000. After sorting, index 1 holds the sample at 1000
    // with the value -4, and the duration is 2000.
    QCOMPARE(package.firstTimestamp(), qint64(5001));
    const TelemetryVar* altitude = package.findVar(TelemetrySimplePair(2, 1));
    QCOMPARE(altitude->values().size(), 3);
    QCOMPARE(altitude->values().at(1).timestamp(), qint64(1000));
    QCOMPARE(altitude->values().at(1).raw(), -4);
    QCOMPARE(altitude->maxValue(), 9.0);
    QCOMPARE(altitude->minValue(), -4.0);
    QCOMPARE(package.duration(), 2000.0);
}

// Loading ends a running recording and announces that before it reports the new sensors. The
// recording is started before the SignalLog exists, so the sensorsChanged sent by its clearing is
// not in the list.
void TestTelemetryData::loadWhileRecordingStopsIt()
{
    TelemetryData model;
    model.setLogging(true);
    SignalLog log(&model);
    QVERIFY(model.loadLogData(nativeLog("000000011;0000200000;1;1;0;5\n"), QDateTime::currentDateTime(), 8));
    QCOMPARE(log.take(), (QStringList { "loggingStatusChanged(0)", "sensorsChanged", "logFileLoaded(8)" }));
    QVERIFY(!model.package().isLogging());
    QVERIFY(model.package().isFresh());
}

// The reasons are compared word for word, so a change to a message or to a line count has to be
// made here too. Where a bad row follows a good one, the row also shows that one bad line refuses
// the whole file.
void TestTelemetryData::refusedLoads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << "gone.kvl" << QByteArray() << "No such file or directory";
    QTest::newRow("other extension") << "table.csv" << nativeLog("000000011;0000200000;1;1;0;5\n")
                                     << "only files ending in .log, .kvl, .nmea or .txt are logs";
    QTest::newRow("xml that is not well-formed") << "broken.kvl" << QByteArray("<kvl>\n<dataStorage>\n</kvl>")
                                                 << "line 3: not readable as XML (tag mismatch)";
    // Regression: these loaded as empty logs and were offered for the library.
    QTest::newRow("empty nmea") << "empty.nmea" << QByteArray() << "no line is an NMEA sentence";
    // The second line is an NMEA sentence but carries no position, so the reason differs from that
    // of a file without any sentence.
    QTest::newRow("nmea of junk") << "junk.txt" << QByteArray("nothing useful\n$GPGSV,1,1,00*79\n")
                                  << "no sentence holds a valid GPS fix";
    QTest::newRow("text that is no log")
        << "notes.log" << QByteArray("# Title\n# Notes\nshopping list\nmilk\n")
        << "line 3: not a native log row";
    // A linear congruential generator with a fixed seed gives the same bytes on every run, so the
    // expected reason stays stable. The arithmetic is unsigned and wraps by definition. The byte
    // is taken from bit 16 upwards because the low bits of such a generator repeat after short
    // periods.
    QByteArray noise(4096, '\0');
    quint32 seed = 12345;
    for (char& byte : noise) {
        seed = seed * 1103515245 + 12345;
        byte = char(seed >> 16);
    }
    QTest::newRow("random bytes") << "noise.log" << noise << "line 1: not a native log row";
    QTest::newRow("definitions without samples") << "defs.log" << nativeLog("") << "the log holds no samples";
    QTest::newRow("kvl without entities")
        << "defs.kvl"
        << QByteArray("<k><dataStorage dataStorageID=\"9\" name=\"K\">"
                      "<attrDescription attrID=\"1\" name=\"A\" units=\"\"/></dataStorage></k>")
        << "the log holds no samples";

    // Hostile values, found by fuzzing: each refused with the line it stands on.
    QTest::newRow("decimals of the smallest integer")
        << "decimals.log" << nativeLog("000000011;0000200000;1;1;-2147483648;5\n")
        << "line 6: -2147483648 decimal places lie outside 0 to 10";
    QTest::newRow("decimals beyond display")
        << "precision.log"
        << nativeLog("000000011;0000200000;1;1;0;5\n000000012;0000200000;1;1;200000000;5\n")
        << "line 7: 200000000 decimal places lie outside 0 to 10";
    // Cut down to 16 bits, 70000 would turn into 70000 - 65536 = 4464 and look like an ordinary
    // type, so the range has to be checked on the full number.
    QTest::newRow("type code beyond what a sample holds")
        << "type.log" << nativeLog("000000011;0000200000;1;1;0;5\n000000012;0000200000;1;70000;0;5\n")
        << "line 7: the sample type 70000 lies outside -32768 to 32767";
    QTest::newRow("largest row time") << "late.log" << nativeLog("9223372036854775807;0000200000;1;1;0;5\n")
                                      << "line 6: the time 9223372036854775807 lies outside any log";
    // The bad time stands on a message row, which is held to the same limits as a sample row.
    QTest::newRow("smallest message time")
        << "early.log"
        << nativeLog("000000011;0000200000;1;1;0;5\n-9223372036854775808;0000200000;15;16;0;x\n")
        << "line 7: the time -9223372036854775808 lies outside any log";
    // Regression: times this far apart loaded, but the saved log could not be read back.
    QTest::newRow("times spanning more than any log")
        << "span.log"
        << nativeLog("-5000000000000;0000200000;1;1;0;5\n5000000000000;0000200000;1;1;0;6\n")
        << "line 7: the time 5000000000000 lies too far from the log's other times";
    // Here the later row holds the earlier time: 11 + 9999999999989 = 10000000000000. The span has
    // to be checked when the earliest time moves down as well as when the latest moves up.
    QTest::newRow("earlier time too far from the later ones")
        << "before.log"
        << nativeLog("000000011;0000200000;1;1;0;5\n-9999999999989;0000200000;15;16;0;x\n")
        << "line 7: the time -9999999999989 lies too far from the log's other times";
    const QByteArray storage = "<k>\n<dataStorage dataStorageID=\"9\" name=\"K\">\n";
    const QByteArray entity = "<entity plainData=\"5;1;0;0;7\"/>\n</dataStorage></k>";
    // Number 0 is where a device's own name is kept, as in the native definition rows, so a
    // parameter cannot use it.
    QTest::newRow("kvl parameter 0") << "zero.kvl"
                                     << storage + "<attrDescription attrID=\"0\" name=\"A\" units=\"\"/>\n"
            + entity << "line 3: the attribute id \"0\" is no parameter number";
    QTest::newRow("kvl parameter without id")
        << "empty.kvl"
        << storage + "<attrDescription attrID=\"1\" name=\"A\" units=\"\"/>\n"
            + "<attrDescription name=\"B\" units=\"\"/>\n" + entity
        << "line 4: the attribute id \"\" is no parameter number";
    QTest::newRow("kvl parameter that is no number")
        << "word.kvl" << storage + "<attrDescription attrID=\"one\" name=\"A\" units=\"\"/>\n" + entity
        << "line 3: the attribute id \"one\" is no parameter number";
    QTest::newRow("kvl entity time beyond any log")
        << "late.kvl"
        << storage + "<attrDescription attrID=\"1\" name=\"A\" units=\"\"/>\n"
            + "<entity plainData=\"99999999999999;1;0;0;7\"/>\n</dataStorage></k>"
        << "line 4: the time 99999999999999 lies outside any log";
}

// A file that cannot be read, or holds no log, leaves the open log, its
// recording and the windows as they were, and says why.
void TestTelemetryData::refusedLoads()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    TelemetryData model;
    // Starting to record clears the loaded log, and the sensor Live is then added by hand. Finding
    // exactly that one sensor afterwards proves that the refused load neither replaced, cleared
    // nor added to the data.
    QVERIFY(model.loadLogData(nativeLog("000000011;0000200000;1;1;0;5\n"), QDateTime::currentDateTime(), 4));
    model.setLogging(true);
    model.package().sensors().append(TelemetrySensor(5, QStringLiteral("Live")));
    // Empty content with a .kvl name stands for a file that does not exist, so only its path is
    // formed. The empty.nmea row also has no content but is written, because an existing empty
    // file is a different case.
    const QString path = content.isEmpty() && name.endsWith(QLatin1String(".kvl"))
        ? dir.filePath(name)
        : writeTestFile(dir, name, content);
    QVERIFY(!path.isEmpty());
    SignalLog log(&model);
    QVERIFY(!model.loadLogFile(path));
    QCOMPARE(model.loadError(), reason);
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(model.package().sensors().size(), 1);
    QCOMPARE(model.package().sensors().at(0).name(), QStringLiteral("Live"));
    QVERIFY(model.package().isLogging());
}

// Bytes from the library are refused under the same rule as files: the open log stays, with its
// old id 4 and not the 5 or 6 of the refused calls. Empty bytes get a reason of their own,
// distinct from a readable log that holds no samples.
void TestTelemetryData::refusedStoredLogs()
{
    TelemetryData model;
    QVERIFY(model.loadLogData(nativeLog("000000011;0000200000;1;1;0;5\n"), QDateTime::currentDateTime(), 4));
    SignalLog log(&model);
    // A stored log whose data is missing or did not decompress.
    QVERIFY(!model.loadLogData(QByteArray(), QDateTime::currentDateTime(), 5));
    QCOMPARE(model.loadError(), QStringLiteral("the stored log data is missing or damaged"));
    QVERIFY(!model.loadLogData("# Title\n# Notes\n", QDateTime::currentDateTime(), 6));
    QCOMPARE(model.loadError(), QStringLiteral("the log holds no samples"));
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(model.package().logId(), 4u);
    QCOMPARE(model.package().title(), QStringLiteral("Title"));
    QVERIFY(!model.package().isEmpty());
}

// Pairs accepted and refused logs that define the same device. In the refused ones with a bad
// line, that line comes after valid definitions, so names stored while reading would already be in
// the library when the refusal happens.
void TestTelemetryData::sensorDefaultsOfAcceptedLogsOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("accepted");
    // Device 42 is named "Evil" with its parameter 1 "Alt" in m.
    const QByteArray definitions = "# T\n# N\n000000000;0004200000;0;Evil; \n000000000;0004200000;1;Alt;m\n";
    QTest::newRow("native log") << "good.log" << definitions + "000000011;0004200000;1;1;0;5\n" << true;
    QTest::newRow("native log with a row of no log")
        << "late.log"
        << definitions + "000000011;0004200000;1;1;0;5\n9223372036854775807;0004200000;1;1;0;5\n"
        << false;
    QTest::newRow("native definitions without samples") << "defs.log" << definitions << false;
    const QByteArray storage = "<k><dataStorage dataStorageID=\"42\" name=\"Evil\">"
                               "<attrDescription attrID=\"1\" name=\"Alt\" units=\"m\"/>";
    QTest::newRow("kvl log") << "good.kvl" << storage + "<entity plainData=\"5;1;0;0;7\"/></dataStorage></k>"
                             << true;
    QTest::newRow("kvl refused after its parameters")
        << "zero.kvl"
        << storage + "<attrDescription attrID=\"0\" name=\"B\" units=\"\"/>"
            + "<entity plainData=\"5;1;0;0;7\"/></dataStorage></k>"
        << false;
    QTest::newRow("kvl without samples") << "defs.kvl" << storage + "</dataStorage></k>" << false;
    QTest::newRow("nmea track") << "good.nmea" << QByteArray("$GPGLL,4900.5,N,01600.25,E,101010,A,A*7E\r\n")
                                << true;
    QTest::newRow("nmea without fixes") << "junk.nmea" << QByteArray("nothing useful\n") << false;
}

// Regression: a refused log still stored its devices' names and parameters,
// and a stored name renames a live device of the same id later on.
void TestTelemetryData::sensorDefaultsOfAcceptedLogsOnly()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, accepted);
    Library library;
    QVERIFY(library.opened);
    // Counted before the load, because the comparison of totals afterwards also catches rows
    // stored under an id that the query below does not ask for.
    const int before = library.count(QStringLiteral("sensors"));
    const QString path = writeTestFile(dir, name, content);
    QVERIFY(!path.isEmpty());
    TelemetryData model;
    QCOMPARE(model.loadLogFile(path), accepted);
    QVERIFY(Library::settled(library.database()));
    // Looks for device 42 with its name and its parameter 1, and for the name of device 1, which
    // covers the NMEA rows. Sorting by parameter puts the device name, number 0, before Alt.
    const QVariantList stored = library.column(QStringLiteral(
        "select label from sensors where (id = 42 and param in (0, 1)) or (id = 1 and param = 0) "
        "order by id desc, param"));
    if (!accepted) {
        QCOMPARE(stored, QVariantList());
        QCOMPARE(library.count(QStringLiteral("sensors")), before);
        return;
    }
    QVERIFY(!stored.isEmpty());
    QVERIFY(library.count(QStringLiteral("sensors")) > before);
    // Only the native rows are compared label by label; for the other formats it is enough that
    // something was stored and the table grew.
    if (name.endsWith(QLatin1String(".log")))
        QCOMPARE(stored, QVariantList({ "Evil", "Alt" }));
}

// A row with an invalid QDateTime expects the file's modification time. The others name the date
// the log carries, expressed in local time.
void TestTelemetryData::logDate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QDateTime>("date"); // invalid: the file's time
    const QByteArray rows = "000000000;0000200000;0;Dev; \n000000000;0000200000;1;Alt;m\n"
                            "000000011;0000200000;1;1;0;5\n";
    // Without a time specification this is local time, the same meaning as an ISO date without a
    // zone in the log text.
    const QDateTime noon(QDate(2024, 2, 29), QTime(12, 30));
    QTest::newRow("native without a date") << "plain.log"
                                           << "# Title\n# Notes\n" + rows << QDateTime();
    QTest::newRow("native titled with a date") << "titled.log"
                                               << "# 2024-02-29T12:30:00\n# Notes\n" + rows << noon;
    // The trailing Z makes the date UTC, so the expected value is converted and differs from noon
    // by the machine's offset.
    QTest::newRow("native described with a date in UTC")
        << "utc.log"
        << "# Title\n# 2024-02-29T12:30:00Z\n" + rows
        << QDateTime(QDate(2024, 2, 29), QTime(12, 30), Qt::UTC).toLocalTime();
    // The description the program gives the logs it takes from the transmitter.
    QTest::newRow("native described in the system's long format")
        << "synced.log"
        << "# Title\n# " + QLocale::system().toString(noon, QLocale::LongFormat).toUtf8() + "\n" + rows
        << noon;
    // A date counts only when it makes up the whole line; one embedded in a sentence is ignored.
    QTest::newRow("native with a date inside other words")
        << "words.log"
        << "# Flight of 2024-02-29T12:30:00\n# Notes\n" + rows << QDateTime();
    const QByteArray storage = "<dataStorage dataStorageID=\"9\" name=\"K\">"
                               "<attrDescription attrID=\"1\" name=\"A\" units=\"\"/>"
                               "<entity plainData=\"5;1;0;0;7\"/></dataStorage>";
    QTest::newRow("kvl without a date") << "plain.kvl"
                                        << "<kvl><data>" + storage + "</data></kvl>" << QDateTime();
    QTest::newRow("kvl dated by an attribute")
        << "attribute.kvl"
        << "<kvl created=\"2024-02-29T12:30:00\"><data>" + storage + "</data></kvl>" << noon;
    QTest::newRow("kvl dated by a header element")
        << "element.kvl"
        << "<kvl><header><title>Flight</title><date>2024-02-29T12:30:00</date></header><data>" + storage
            + "</data></kvl>"
        << noon;
    // The name of a storage is a device name even when it reads like a date, so the file's time is
    // used.
    QTest::newRow("kvl with dates only inside a storage")
        << "storage.kvl"
        << QByteArray("<kvl><data><dataStorage dataStorageID=\"9\" name=\"2024-02-29T12:30:00\">"
                      "<attrDescription attrID=\"1\" name=\"A\" units=\"\"/>"
                      "<entity plainData=\"5;1;0;0;7\"/></dataStorage></data></kvl>")
        << QDateTime();
    // A GGA sentence has a time of day, 10:10:10, but no date. The RMC sentence has the time
    // 10:10:12 and the date 290224, which is 29 February 2024.
    const QByteArray gga = "$GPGGA,101010,4900.5,N,01600.25,E,1,05,1.0,300.0,M,0.0,M,,*4C\r\n";
    const QByteArray rmc = "$GPRMC,101012,A,4900.5,N,01600.25,E,0.0,0.0,290224,,*29\r\n";
    QTest::newRow("nmea without a date") << "plain.nmea" << gga << QDateTime();
    // The date comes with the second fix; the log starts with the first.
    QTest::newRow("nmea dated by a later fix")
        << "dated.nmea" << gga + rmc
        << QDateTime(QDate(2024, 2, 29), QTime(10, 10, 10), Qt::UTC).toLocalTime();
}

// A log that carries its own date is dated by it; other logs by the file's time.
void TestTelemetryData::logDate()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QDateTime, date);
    const QString path = writeTestFile(dir, name, content);
    QVERIFY(!path.isEmpty());
    TelemetryData model;
    QVERIFY2(model.loadLogFile(path), qPrintable(model.loadError()));
    const QDateTime expected = date.isValid() ? date : QFileInfo(path).lastModified();
    QCOMPARE(model.package().date(), expected);
    // QDateTime compares moments, so a date left in UTC would pass the comparison above. The time
    // specification is therefore checked separately.
    QCOMPARE(model.package().date().timeSpec(), Qt::LocalTime);
}

// The library finds a stored log by the date it stored, whatever the log says.
void TestTelemetryData::storedLogKeepsTheLibraryDate()
{
    // The title holds a date that logDate shows to win for a file. Loaded from the library, the
    // same kind of text must not override the date passed in.
    const QDateTime created(QDate(2023, 5, 1), QTime(8, 0));
    TelemetryData model;
    QVERIFY(model.loadLogData("# 2024-02-29T12:30:00\n# Notes\n000000000;0000200000;0;Dev; \n"
                              "000000000;0000200000;1;Alt;m\n000000011;0000200000;1;1;0;5\n",
        created, 3));
    QCOMPARE(model.package().date(), created);
}

// Regression: the id of a stored log outlived it, so deleting that library
// row later closed an unrelated file or recording.
void TestTelemetryData::logIdBelongsToStoredLogsOnly()
{
    // Three ways to leave a stored log are tried: loading a file, starting a recording and
    // adopting a package. Log 4 is loaded again before each, since the previous step has already
    // reset the id to 0.
    const QString path
        = writeTestFile(dir, QStringLiteral("next.log"), nativeLog("000000011;0000200000;1;1;0;5\n"));
    TelemetryData model;
    QVERIFY(model.loadLogData(nativeLog("000000011;0000200000;1;1;0;5\n"), QDateTime::currentDateTime(), 4));
    QSignalSpy loaded(&model, &TelemetryData::logFileLoaded);
    QVERIFY(model.loadLogFile(path));
    QCOMPARE(model.package().logId(), 0u);
    QCOMPARE(loaded.takeFirst().at(0).toInt(), 0);

    QVERIFY(model.loadLogData(nativeLog("000000011;0000200000;1;1;0;5\n"), QDateTime::currentDateTime(), 4));
    model.setLogging(true);
    QCOMPARE(model.package().logId(), 0u);

    QVERIFY(model.loadLogData(nativeLog("000000011;0000200000;1;1;0;5\n"), QDateTime::currentDateTime(), 4));
    TelemetryData collector;
    collector.loadingStarted();
    collector.loadingFinished(true);
    model.setPackage(collector.package());
    QCOMPARE(model.package().logId(), 0u);
}

// Regression: a negative earliest time was taken for "no time yet", so the
// next row became the start and the earliest sample got a negative time.
void TestTelemetryData::negativeFirstTime()
{
    // With -5 as the first time, the samples move to -5 + 5 = 0 and 10 + 5 = 15. No time value can
    // serve as a marker for "unset", because negative ones are valid.
    TelemetryData model;
    QVERIFY(model.loadLogData(
        nativeLog("-5;0000200000;1;1;0;7\n10;0000200000;1;1;0;8\n"), QDateTime::currentDateTime(), 1));
    const TelemetryVar* altitude = model.package().findVar(TelemetrySimplePair(2, 1));
    QCOMPARE(model.package().firstTimestamp(), qint64(-5));
    QCOMPARE(altitude->values().at(0).timestamp(), qint64(0));
    QCOMPARE(altitude->values().at(1).timestamp(), qint64(15));
    // Written again, the log reads back the same.
    TelemetryData reread;
    QVERIFY(reread.loadLogData(model.package().toCSVLog(), QDateTime::currentDateTime(), 1));
    const TelemetryVar* again = reread.package().findVar(TelemetrySimplePair(2, 1));
    QCOMPARE(again->values().size(), 2);
    QCOMPARE(again->values().at(0).timestamp(), qint64(0));
    QCOMPARE(again->values().at(1).timestamp(), qint64(15));
}

// The widest span of times a log may have survives saving and reading back.
void TestTelemetryData::widestSpanReadsBack()
{
    // The span is 5000000000000 + 4999999999999 = 9999999999999, one less than the span refused in
    // refusedLoads. After the shift the last sample stands at that number, and the second load
    // must still accept it.
    TelemetryData model;
    QVERIFY(model.loadLogData(nativeLog("-4999999999999;0000200000;1;1;0;7\n"
                                        "5000000000000;0000200000;1;1;0;8\n"),
        QDateTime::currentDateTime(), 1));
    TelemetryData reread;
    QVERIFY2(reread.loadLogData(model.package().toCSVLog(), QDateTime::currentDateTime(), 1),
        qPrintable(reread.loadError()));
    const TelemetryVar* altitude = reread.package().findVar(TelemetrySimplePair(2, 1));
    QCOMPARE(altitude->values().size(), 2);
    QCOMPARE(altitude->values().at(0).timestamp(), qint64(0));
    QCOMPARE(altitude->values().at(1).timestamp(), qint64(9999999999999));
    QCOMPARE(altitude->values().at(1).raw(), 8);
}

// A stored log counts as saved from the start, has no name and keeps the date and id given by the
// caller, whereas a log from a file is unsaved and named after the file.
void TestTelemetryData::storedLogIsSaved()
{
    TelemetryData model;
    const QDateTime created(QDate(2023, 5, 6), QTime(7, 8, 9));
    QVERIFY(model.loadLogData(nativeLog("000000011;0000200000;1;1;0;5\n"), created, 31));
    QVERIFY(!model.package().isUnsaved());
    QVERIFY(model.package().name().isEmpty());
    QCOMPARE(model.package().date(), created);
    QCOMPARE(model.package().logId(), 31u);
    model.package().setSaved();
    QVERIFY(!model.package().isUnsaved());
}

void TestTelemetryData::durationCoversMessages()
{
    TelemetryData model;
    // Rows with parameter 15 and type 16 become messages. They take part in finding the earliest
    // time, so 501 is the base: the messages move to 0 and 3500 and are sorted, and the sample at
    // 2001 moves to 1500.
    QVERIFY(model.loadLogData(nativeLog("000001001;0000200000;1;1;0;5\n000004001;0000200000;15;16;0;late\n"
                                        "000002001;0000200000;2;1;0;5\n000000501;0000200000;15;16;0;early\n"),
        QDateTime::currentDateTime(), 1));
    const TelemetryDataPackage& package = model.package();
    QCOMPARE(package.firstTimestamp(), qint64(501));
    QCOMPARE(package.alarms().at(0).text(), QStringLiteral("early"));
    QCOMPARE(package.alarms().at(0).timestamp, qint64(0));
    QCOMPARE(package.alarms().at(1).timestamp, qint64(3500));
    QCOMPARE(package.findVar(TelemetrySimplePair(2, 2))->values().at(0).timestamp(), qint64(1500));
    // The last message comes 2000 ms after the last sample.
    QCOMPARE(package.duration(), 3500.0);
}

// The only sample becomes time 0, so its original 9001 must not show up as a duration.
void TestTelemetryData::singleSampleHasNoDuration()
{
    TelemetryData model;
    QVERIFY(model.loadLogData(nativeLog("000009001;0000200000;1;1;0;5\n"), QDateTime::currentDateTime(), 1));
    QCOMPARE(model.package().duration(), 0.0);
}

// Follows the model from a loaded log through recording, pause, resume, stop and a new recording.
// The fresh flag decides what setLogging(true) does: a fresh package is cleared and started anew,
// one that is only paused is continued.
void TestTelemetryData::recordingStates()
{
    TelemetryData model;
    QVERIFY(
        model.loadLogData(nativeLog("000000011;0000200000;1;1;0;5\n"), QDate(2020, 1, 1).startOfDay(), 4));
    SignalLog log(&model);

    // A new recording clears the old log and stamps a new date.
    const QDateTime before = QDateTime::currentDateTime();
    model.setLogging(true);
    // Starting reports only the cleared sensors; loggingStatusChanged is not sent.
    QCOMPARE(log.take(), QStringList { "sensorsChanged" });
    // Taken by reference, so the later checks see what the following calls do to the same package.
    TelemetryDataPackage& package = model.package();
    QVERIFY(package.isEmpty());
    QVERIFY(package.isLogging());
    QVERIFY(!package.isFresh());
    QVERIFY(package.isUnsaved());
    QVERIFY(package.date() >= before.addSecs(-1));
    // For a new recording the offset is the wall clock in epoch milliseconds at the start.
    QVERIFY(package.startOffset() >= before.toMSecsSinceEpoch());

    // Pausing keeps the log; stopLogging(false) changes nothing.
    package.sensors().append(TelemetrySensor(3, QStringLiteral("Rec")));
    model.setLogging(false);
    model.stopLogging(false);
    QVERIFY(!package.isLogging());
    QVERIFY(!package.isFresh());
    model.setLogging(true);
    // The sensor added before the pause is still there, so the recording went on and was not
    // started again.
    QCOMPARE(package.sensors().size(), 1);

    model.stopLogging(true);
    QVERIFY(!package.isLogging());
    QVERIFY(package.isFresh());
    QVERIFY(package.isUnsaved());
    QCOMPARE(package.sensors().size(), 1);
    // Covers everything since the start: pause, resume and stop send none of the recorded signals.
    QCOMPARE(log.take(), QStringList());

    model.setLogging(true);
    QVERIFY(package.isEmpty());
    QCOMPARE(log.take(), QStringList { "sensorsChanged" });
}

// Resuming moves the start offset to the present minus the duration so far. With 10000 ms
// recorded, a time measured from the new offset begins at 10000, and the length of the pause does
// not appear in the log. Up to one second of difference is tolerated because the clock runs on
// between the two readings.
void TestTelemetryData::resumeContinuesWithoutGap()
{
    TelemetryData model;
    QVERIFY(model.loadLogData(nativeLog("000000001;0000200000;1;1;0;5\n000010001;0000200000;1;1;0;6\n"),
        QDateTime::currentDateTime(), 1));
    // The times 1 and 10001 give 10000, the figure the offset below is computed from.
    QCOMPARE(model.package().duration(), 10000.0);
    model.setLogging(true); // clearing keeps the duration
    model.setLogging(false);
    const qint64 resumed = QDateTime::currentMSecsSinceEpoch();
    model.setLogging(true);
    const qint64 offset = model.package().startOffset();
    QVERIFY2(qAbs(offset - (resumed - 10000)) < 1000, qPrintable(QString::number(offset - resumed)));
}

void TestTelemetryData::isLive()
{
    TelemetryData model;
    model.setLogging(true);
    TelemetrySensor sensor(0x102, QStringLiteral("Live"));
    // The recording has only just begun, so negative times stand for moments before now: -3000 is
    // about three seconds old and still live, -5000 is too old.
    sensor.addVar(varWith(3, { { -3000, 1 } }), false);
    sensor.addVar(varWith(4, { { -5000, 1 } }), false);
    model.package().sensors().append(sensor);
    QVERIFY(model.package().isLive(0x102, 3));
    // 0x103 has the low byte 0x03 and so matches parameter 3.
    QVERIFY(model.package().isLive(0x102, 0x103)); // parameter compared in its low 8 bits
    QVERIFY(!model.package().isLive(0x102, 4));
    QVERIFY(!model.package().isLive(0x102, 5));
    QVERIFY(!model.package().isLive(0x103, 3));
}

// Runs the sequence a collector has to keep: loadingStarted, then filling sensors, messages and
// the first timestamp, then loadingFinished. The package counts as both loading and logging in
// between. The id 12 of the log loaded earlier survives the collection and is reported at its end.
void TestTelemetryData::collection()
{
    TelemetryData model;
    QVERIFY(model.loadLogData(nativeLog("000000011;0000200000;1;1;0;5\n"), QDateTime::currentDateTime(), 12));
    SignalLog log(&model);
    model.loadingStarted();
    QCOMPARE(log.take(), QStringList { "sensorsChanged" });
    TelemetryDataPackage& package = model.package();
    QVERIFY(package.isEmpty());
    QVERIFY(package.isLogging());
    QVERIFY(package.isLoading());
    // With an offset of 0 the collected times are absolute, not relative to a start.
    QCOMPARE(package.startOffset(), qint64(0));
    QCOMPARE(package.firstTimestamp(), qint64(0));

    // A collector stores epoch times; finishing rebases them to the first one.
    const qint64 epoch = 1700000000000;
    TelemetrySensor sensor(7, QStringLiteral("Collected"));
    // The later sample is stored first, so the checks after finishing also prove that the samples
    // get sorted.
    sensor.addVar(varWith(1, { { epoch + 900, 3 }, { epoch + 100, 8 } }), false);
    package.sensors().append(sensor);
    package.alarms().append(TelemetryAlarm(7, epoch + 1500, QStringLiteral("done")));
    package.setFirstTimestamp(epoch);

    model.loadingFinished();
    QCOMPARE(log.take(), (QStringList { "loggingStatusChanged(0)", "sensorsChanged", "logFileLoaded(12)" }));
    QVERIFY(!package.isLoading());
    QVERIFY(!package.isLogging());
    QVERIFY(package.isFresh());
    QVERIFY(package.isUnsaved());
    const TelemetryVar* var = package.findVar(TelemetrySimplePair(7, 1));
    // The base is the timestamp set by hand, not the earliest sample: epoch + 100 becomes 100 and
    // not 0. After sorting, the value 8 comes first and is the largest, hence a maxIndex of 0.
    QCOMPARE(var->values().at(0).timestamp(), qint64(100));
    QCOMPARE(var->values().at(1).timestamp(), qint64(900));
    QCOMPARE(var->maxIndex(), 0);
    QCOMPARE(package.alarms().at(0).timestamp, qint64(1500));
    // The message at 1500 comes after the last sample at 900 and sets the duration.
    QCOMPARE(package.duration(), 1500.0);
}

// With false, finishing leaves the collected data as it is: the times are not reduced by 50, the
// order stays 900 before 100, and maxIndex remains -1.
void TestTelemetryData::collectionWithoutRebase()
{
    TelemetryData model;
    model.loadingStarted();
    TelemetrySensor sensor(7, QStringLiteral("Collected"));
    sensor.addVar(varWith(1, { { 900, 3 }, { 100, 8 } }), false);
    model.package().sensors().append(sensor);
    model.package().setFirstTimestamp(50);
    model.loadingFinished(false);
    const TelemetryVar* var = model.package().findVar(TelemetrySimplePair(7, 1));
    QCOMPARE(var->values().at(0).timestamp(), qint64(900));
    QCOMPARE(var->maxIndex(), -1);
}

void TestTelemetryData::adoptPackage()
{
    // A package taken from a model that is still recording keeps its flags.
    TelemetryData source;
    source.setLogging(true);
    source.package().setName(QStringLiteral("Download"));
    source.package().sensors().append(TelemetrySensor(4, QStringLiteral("Terminal")));

    TelemetryData model;
    SignalLog log(&model);
    model.setPackage(source.package());
    // The stop is announced for the receiving model even though the adopted package brings its own
    // logging flag, which is still set afterwards.
    QCOMPARE(log.take(), (QStringList { "loggingStatusChanged(0)", "sensorsChanged", "logFileLoaded(0)" }));
    QVERIFY(model.package().isLogging());
    QVERIFY(!model.package().isFresh());
    QCOMPARE(model.package().name(), QStringLiteral("Download"));
    QCOMPARE(model.package().sensors().at(0).name(), QStringLiteral("Terminal"));
    QCOMPARE(model.package().startOffset(), source.package().startOffset());

    // A collected package arrives idle and unsaved.
    TelemetryData collector;
    // An empty collection is enough here, since only the flags left by loadingFinished matter.
    collector.loadingStarted();
    collector.loadingFinished(true);
    model.setPackage(collector.package());
    QVERIFY(!model.package().isLogging());
    QVERIFY(!model.package().isLoading());
    QVERIFY(model.package().isFresh());
    QVERIFY(model.package().isUnsaved());
}

// The unit is stored as a kind and an index within it. Speed is defined in m/s, and km/h gives
// index 1 of kind 2. A name that is not known sets the index back to 0.
void TestTelemetryData::setUnit()
{
    TelemetryData model;
    QVERIFY(model.loadLogData(nativeLog("000000011;0000200000;1;1;0;5\n"), QDateTime::currentDateTime(), 1));
    SignalLog log(&model);
    model.setUnit(TelemetrySimplePair(2, 2), QStringLiteral("km/h"));
    QCOMPARE(log.take(), QStringList { "sensorsChanged" });
    const TelemetryVar* speed = model.package().findVar(TelemetrySimplePair(2, 2));
    QCOMPARE(speed->unitKind(), uint8_t(2));
    QCOMPARE(speed->unitIndex(), uint8_t(1));
    QCOMPARE(speed->displayUnit(), QStringLiteral("km/h"));

    model.setUnit(TelemetrySimplePair(2, 2), QStringLiteral("furlongs"));
    // Read through the same pointer as before, so setUnit has to change the variable in place.
    QCOMPARE(speed->unitIndex(), uint8_t(0));
    // Drops what the previous call may have sent, so that the last check covers only the two calls
    // below. One names a missing parameter of sensor 2, the other a missing sensor; neither sends
    // a signal.
    log.take();
    model.setUnit(TelemetrySimplePair(2, 9), QStringLiteral("km/h"));
    model.setUnit(TelemetrySimplePair(3, 1), QStringLiteral("km/h"));
    QCOMPARE(log.take(), QStringList());
}

void TestTelemetryData::cuts()
{
    TelemetryData model;
    // After the shift by 1 the altitude samples lie at 0, 1000, 2000 and 3000, the speed samples
    // at 0 and 2000, and the message at 1500.
    QVERIFY(
        model.loadLogData(nativeLog("000000001;0000200000;1;1;0;1;2;1;0;10\n000001001;0000200000;1;1;0;2\n"
                                    "000002001;0000200000;1;1;0;3;2;1;0;30\n000003001;0000200000;1;1;0;4\n"
                                    "000001501;0000200000;15;16;0;msg\n"),
            QDateTime::currentDateTime(), 1));
    SignalLog log(&model);
    // The last sample before the cut is kept and placed at 0, so the curve has a value at its new
    // start. The samples at 1000, 2000 and 3000 therefore become 0, 500 and 1500, where a plain
    // shift would put the first at -500.
    model.removeDataBeforeTimestamp(1500);
    QCOMPARE(log.take(), QStringList { "sensorsChanged" });
    const TelemetryVar* altitude = model.package().findVar(TelemetrySimplePair(2, 1));
    QCOMPARE(altitude->values().size(), 3);
    QCOMPARE(altitude->values().at(0).timestamp(), qint64(0));
    QCOMPARE(altitude->values().at(1).timestamp(), qint64(500));
    QCOMPARE(altitude->values().at(2).timestamp(), qint64(1500));
    // Messages and the duration stay as they were.
    QCOMPARE(model.package().alarms().at(0).timestamp, qint64(1500));
    QCOMPARE(model.package().duration(), 3000.0);

    // The first sample beyond the cut is kept as well. Of 0, 500 and 1500, the one at 500 with the
    // value 3 stays and only the last goes; both speed samples, 0 and 500, remain.
    model.removeDataAfterTimestamp(200);
    QCOMPARE(log.take(), QStringList { "sensorsChanged" });
    QCOMPARE(altitude->values().size(), 2);
    QCOMPARE(altitude->values().at(1).raw(), 3);
    QCOMPARE(model.package().findVar(TelemetrySimplePair(2, 2))->values().size(), 2);
}

void TestTelemetryData::cutLogWritesAndReadsBack()
{
    // A survivor of a cut used to keep a negative time, which the writer put
    // out as a definition marker or a shifted row.
    TelemetryData model;
    // The two parameters have their last sample before the cut at different times, 1000 and 200
    // after the shift. Both are moved to 0 by the cut at 1500, while 3000 becomes 1500 and 2000
    // becomes 500.
    QVERIFY(model.loadLogData(nativeLog("000000001;0000200000;1;1;0;1\n000001001;0000200000;1;1;0;2\n"
                                        "000003001;0000200000;1;1;0;3\n000000201;0000200000;2;1;0;7\n"
                                        "000002001;0000200000;2;1;0;8\n"),
        QDateTime::currentDateTime(), 1));
    model.removeDataBeforeTimestamp(1500);
    const QByteArray text = model.package().toCSVLog();
    TelemetryData reread;
    // Time 0 is also what definition rows carry, so reading the text back shows that the samples
    // placed at 0 are still taken as data.
    QVERIFY(reread.loadLogData(text, QDateTime::currentDateTime(), 1));
    const TelemetryVar* altitude = reread.package().findVar(TelemetrySimplePair(2, 1));
    const TelemetryVar* speed = reread.package().findVar(TelemetrySimplePair(2, 2));
    QCOMPARE(altitude->values().size(), 2);
    QCOMPARE(altitude->values().at(0).raw(), 2);
    QCOMPARE(altitude->values().at(0).timestamp(), qint64(0));
    QCOMPARE(altitude->values().at(1).timestamp(), qint64(1500));
    QCOMPARE(speed->values().size(), 2);
    QCOMPARE(speed->values().at(0).timestamp(), qint64(0));
    QCOMPARE(speed->values().at(1).timestamp(), qint64(500));
}

// Provides a main() with a QCoreApplication, so the tests run without a display. The generated moc
// code is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestTelemetryData)
#include "tst_telemetrydata.moc"
