/*
 * Feeds NMEA sentences, built in memory or written to a temporary folder, to the line reader, the
 * track loader and the model that opens log files, and compares what comes out with fixed numbers
 * or with Qt's own parser. The early tests drive the reader alone, one sentence for each call, and
 * look at its parsing, its acceptance rules and its clock. The later ones load whole tracks and
 * look at the stored series: sample times from the start of the log, packed raw values, dates and
 * the reason for a refusal. The helpers at the top turn tracks into bytes and stored series into
 * short texts, so that a failed comparison shows the values themselves.
 */
#include "telemetry/NMEALogLoader.h"
#include "telemetry/NmeaInfoSourceLoader.h"
#include "telemetry/TelemetryData.h"
#include "tests/telemetry/TelemetryTestTools.h"

#include <QBuffer>
#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// The time of a fix the reader turned down.
const qint64 rejected = NmeaPositionInfo::noTime;

// "$" + body + "*" + the XOR of the body's characters in hexadecimal + CR LF.
QByteArray sentence(const QByteArray& body)
{
    // The checksum covers the characters between the dollar sign and the star only. For the body
    // "AB" it is 0x41 ^ 0x42 = 3, which gives "$AB*03".
    int sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    // The padding matters for sums below 16, which would otherwise come out as a single digit.
    // Upper case is the usual form; the lower-case form has a row of its own in the parser
    // comparison.
    return '$' + body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// Qt's general NMEA parser, as the reference for the fix sentences.
class ReferenceParser : public QNmeaPositionInfoSource
{
public:
    // No device is ever set: the parser is used for its line parsing alone, never as a running
    // source.
    ReferenceParser()
        : QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode)
    {
    }
    // The parsing function is protected in Qt, so a subclass is needed to call it on one line at a
    // time.
    QGeoPositionInfo parse(const QByteArray& line)
    {
        QGeoPositionInfo info;
        bool hasFix = false;
        // The result and the fix flag are dropped on purpose. For a line Qt refuses, info is
        // returned as Qt left it, so refusals are compared as well as good lines.
        parsePosInfoFromNmeaData(line.constData(), line.size(), &info, &hasFix);
        return info;
    }
};

// Seventeen significant digits are enough to tell any two doubles apart, so equal texts mean equal
// numbers. NaN gets a fixed word because it never compares equal to itself.
QString number(double value)
{
    return std::isnan(value) ? QStringLiteral("nan") : QString::number(value, 'g', 17);
}

// What the loader takes from a parsed sentence.
QString describe(const QGeoPositionInfo& info)
{
    // One text for all the parts lets a single comparison cover position, time, date and
    // attributes and print both sides when they differ.
    const QGeoCoordinate coordinate = info.coordinate();
    QString text = QStringLiteral("coordinate %1 %2 %3 %4; time %5 %6; date %7")
                       .arg(coordinate.isValid())
                       .arg(number(coordinate.latitude()), number(coordinate.longitude()),
                           number(coordinate.altitude()))
                       .arg(info.timestamp().time().isValid())
                       .arg(info.timestamp().time().msecsSinceStartOfDay())
                       .arg(info.timestamp().date().toString(Qt::ISODate));
    // The values 0 to 5 run from Direction to VerticalAccuracy in Qt's attribute enumeration.
    for (int attribute = 0; attribute < 6; ++attribute) {
        const double value = info.attribute(QGeoPositionInfo::Attribute(attribute));
        // An attribute set to NaN counts as absent, so a parser that stores NaN for an empty field
        // agrees with one that stores nothing.
        if (info.hasAttribute(QGeoPositionInfo::Attribute(attribute)) && !std::isnan(value))
            text += QStringLiteral("; attribute %1 %2").arg(attribute).arg(number(value));
    }
    return text;
}

// The variable must exist: callers pass the result of a lookup straight in, and a null pointer
// would be dereferenced here.
QVector<int> rawValues(const TelemetryVar* var)
{
    QVector<int> raws;
    for (const TelemetryValue& value : var->values())
        raws << value.raw();
    return raws;
}

// The times are milliseconds; in a loaded model they count from the start of the log, not from
// midnight.
QVector<qint64> times(const TelemetryVar* var)
{
    QVector<qint64> result;
    for (const TelemetryValue& value : var->values())
        result << value.timestamp();
    return result;
}

// The time and position of every accepted sentence, each sentence a fix of
// its own, as the track was stored before a position was kept once a second.
TelemetrySensor everySentence(const QByteArray& track)
{
    QBuffer buffer;
    buffer.setData(track);
    buffer.open(QIODevice::ReadOnly);
    // The reader works on the buffer above, which must stay alive and open for as long as the
    // reader is used.
    NmeaInfoSourceLoader reader(&buffer);
    TelemetrySensor gps(1, QStringLiteral("GPS"));
    while (reader.hasData()) {
        const NmeaPositionInfo fix = reader.readPosition();
        const QGeoCoordinate where = fix.info.coordinate();
        // A sentence without a usable time or without a position adds nothing, so the three series
        // below stay the same length and share their indexes.
        if (fix.time < 0 || !where.isValid())
            continue;
        // The parameters 1, 2 and 3 are the ones the loader uses for time, latitude and longitude,
        // so a test can look up both results with the same number.
        gps.addValue(
            TelemetryValue(fix.info.timestamp().time(), fix.time), 1, QStringLiteral("Time"), QString());
        gps.addValue(
            TelemetryValue(uint8_t(0), where.latitude(), fix.time), 2, QStringLiteral("Latitude"), QString());
        gps.addValue(TelemetryValue(uint8_t(1), where.longitude(), fix.time), 3, QStringLiteral("Longitude"),
            QString());
    }
    return gps;
}

// A track of GGA and RMC sentences, one pair a second from 12:00:00.
QByteArray pairedTrack(int seconds, int secondsApart)
{
    QByteArray track;
    // The date in the RMC below is fixed, so the track must end before midnight: seconds times
    // secondsApart has to stay within 43200. The longest track here, 20000 seconds, ends at
    // 17:33:19.
    for (int second = 0; second < seconds; ++second) {
        const QByteArray time
            = QTime(12, 0).addSecs(second * secondsApart).toString(QStringLiteral("HHmmss.00")).toLatin1();
        // Each second moves the position by a hundredth of a minute, so neighbouring seconds never
        // share a place. The remainder keeps the minutes small: latitude runs from 4900.0000 to
        // 4905.9900 and starts again, and longitude does so after 700 steps.
        const QByteArray lat = QByteArray::number(4900 + (second % 600) * 0.01, 'f', 4);
        const QByteArray lon = QByteArray::number(1600 + (second % 700) * 0.01, 'f', 4);
        // Longitude needs three digits of degrees, so "1600.0000" is padded to "01600.0000".
        track += sentence("GPGGA," + time + ',' + lat + ",N," + lon.rightJustified(10, '0')
            + ",E,1,08,0.9,250.0,M,46.9,M,,");
        track += sentence("GPRMC," + time + ",A," + lat + ",N," + lon.rightJustified(10, '0')
            + ",E,022.4,084.4,010324,003.1,W");
    }
    return track;
}

// Writes degrees and minutes in the NMEA form ddmm.mmmm. The width of 7 holds two digits, the
// point and four decimals, so 33 degrees and 14.99 minutes give "3314.9900".
QString latitude(int degrees, double minutes)
{
    return QStringLiteral("%1%2")
        .arg(degrees, 2, 10, QLatin1Char('0'))
        .arg(minutes, 7, 'f', 4, QLatin1Char('0'));
}

// Each stored fix as "time date hh:mm:ss altitude": its time in the log, its
// date ("-" without one) and its altitude in tenths of metres ("-" without one).
QStringList storedFixes(const TelemetrySensor& gps)
{
    // Joins the series by timestamp, since date and altitude are not stored for each fix and their
    // indexes do not match those of the time series. The search is linear, which suits the few
    // fixes of these tests.
    const auto valueAt = [&gps](int param, qint64 time) -> const TelemetryValue* {
        const TelemetryVar* var = gps.findVar(param);
        if (!var)
            return nullptr;
        for (const TelemetryValue& value : var->values()) {
            if (value.timestamp() == time)
                return &value;
        }
        return nullptr;
    };
    QStringList fixes;
    const TelemetryVar* times = gps.findVar(1);
    // A sensor without a time series has no fixes, so the list is empty rather than a failure.
    if (!times)
        return fixes;
    for (const TelemetryValue& time : times->values()) {
        // Time and date are packed one byte to a part: 10:15:02 is 10 << 16 | 15 << 8 | 2, and
        // 14.03.26 is 14 << 16 | 3 << 8 | 26. Fractions of a second are not in the packed time and
        // show only in the log time.
        const auto twoDigits = [](int raw, int shift) {
            return QStringLiteral("%1").arg((raw >> shift) & 0xFF, 2, 10, QLatin1Char('0'));
        };
        const TelemetryValue* date = valueAt(14, time.timestamp());
        const TelemetryValue* altitude = valueAt(6, time.timestamp());
        fixes << QStringLiteral("%1 %2 %3:%4:%5 %6")
                     .arg(time.timestamp())
                     .arg(date ? QStringLiteral("%1.%2.%3")
                                     .arg(twoDigits(date->raw(), 16), twoDigits(date->raw(), 8),
                                         twoDigits(date->raw(), 0))
                               : QStringLiteral("-"))
                     .arg(twoDigits(time.raw(), 16), twoDigits(time.raw(), 8), twoDigits(time.raw(), 0))
                     .arg(altitude ? QString::number(altitude->raw()) : QStringLiteral("-"));
    }
    return fixes;
}

// Sentences as receivers wrote them, checksums included.
const QByteArray firstFix = "$GPRMC,101500,A,4807.038,N,01131.000,E,5.2,84.4,140326,,,A*4A\r\n";
// The first time is empty and the second holds a letter, while the third sentence is good. Two
// seconds after firstFix, it shows that reading goes on after the bad ones with the clock
// undisturbed.
const QByteArray damagedTimes = "$GPRMC,,A,4807.040,N,01131.010,E,5.2,84.4,140326,,,A*41\r\n"
                                "$GPRMC,10150x,A,4807.041,N,01131.015,E,5.2,84.4,140326,,,A*08\r\n"
                                "$GPRMC,101502,A,4807.042,N,01131.020,E,5.2,84.4,140326,,,A*47\r\n";
// The status field holds N and the mode after it V; the checksum is correct, so only these fields
// can make the sentence void.
const QByteArray voidGll = "$GPGLL,4807.050,N,01131.030,E,101503.000,N,V*48\r\n";
const QByteArray voidRmc = "$GPRMC,101504,N,4807.060,N,01131.040,E,5.2,84.4,140326,,,N*47\r\n";
// Lies 45 minutes, or 2700000 ms, before firstFix. A track that holds both must start here
// although this sentence is read later.
const QByteArray earlierSameDay = "$GPRMC,093000,A,4807.070,N,01131.050,E,5.2,84.4,140326,,,A*4C\r\n";
// Lies three days and five seconds after firstFix. Only the date field tells, since the time of
// day alone would place it five seconds on.
const QByteArray threeDaysOn = "$GPRMC,101505,A,4807.080,N,01131.060,E,5.2,84.4,170326,,,A*49\r\n";
// Both sentences carry the same time and position, so together they make one fix. The V at the end
// of the RMC is not its status field, which holds A, and must not make the sentence void.
const QByteArray rtkPair
    = "$GNGGA,101506.40,4807.08123456,N,01131.06123456,E,4,14,0.7,512.345,M,47.123,M,1.2,0001*5E\r\n"
      "$GNRMC,101506.40,A,4807.08123456,N,01131.06123456,E,0.123,84.400,140326,2.1234,E,R,V*4E\r\n";

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// supplies the rows for the slot of the same name without the ending, which then runs once for
// each row.
class TestNmeaLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fixSentencesMatchQtParser_data();
    void fixSentencesMatchQtParser();
    void positionChecks_data();
    void positionChecks();
    void runningClock_data();
    void runningClock();
    void newPassRestartsTheClock();
    void longLines();

    void trackAcrossMidnight();
    void positionsStoredOnce();
    void roomFromTheFileSize();
    void altitudesSurviveSaving();
    void attributesAndCountsSurviveSaving();
    void receiverCases_data();
    void receiverCases();
    void joinedRecordings();
    void dateFromTheSentencesBeforeTheFile_data();
    void dateFromTheSentencesBeforeTheFile();
    void fileWithoutFixes();
    void refusals_data();
    void refusals();
    void unopenableFileFails();

private:
    // Loads a track as the program opens a file.
    bool openTrack(TelemetryData* model, const QByteArray& track)
    {
        // The same file name serves every row, so only the track of the latest call is on disk.
        const QString path = writeTestFile(dir, QStringLiteral("track.nmea"), track);
        // False stands for a failed write as well as a failed load. A test that expects a refusal
        // therefore also has to compare the model's error text.
        return !path.isEmpty() && model->loadLogFile(path);
    }

    // The folder and the files in it are removed when the test object is destroyed.
    QTemporaryDir dir;
};

void TestNmeaLog::initTestCase()
{
    // A failure here keeps Qt Test from running the other tests, which would otherwise fail one by
    // one for want of a place to write.
    QVERIFY(dir.isValid());
}

// The rows hold no expected values: the result is whatever Qt's parser gives for the same bytes.
// They gather inputs where two parsers could part ways, such as odd fractions, impossible times
// and dates, blanks, signs, exponents and missing fields.
void TestNmeaLog::fixSentencesMatchQtParser_data()
{
    QTest::addColumn<QByteArray>("line");

    // Several bodies differ from a neighbour in a single respect, so a failed row points to its
    // cause. For instance, 29 February appears once in 2024, a leap year, and once in 2023, where
    // no such day exists.
    const QList<QByteArray> bodies {
        "GPGGA,123456,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        "GPGGA,123456.7,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        "GPGGA,123456.78,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        "GPGGA,123456.7891,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        "GPGGA,123456.,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        "GPGGA,12345,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        "GPGGA,246000,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        "GPGGA,235960,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        "GPGGA,12:34:56,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        "GPGGA,123456, 4900.5 ,N,+01600.25,E,1,08,0.9,-25.5,M,46.9,M,,",
        "GPGGA,123456,4900.5,S,01600.25,W,1,08,0.9,,M,46.9,M,,",
        "GPGGA,123456,9100.5,S,01600.25,W,1,08,0.9,12,M,46.9,M,,",
        "GPGGA,123456,4900.5,n,01600.25,W,1,08,0.9,12,M,46.9,M,,",
        "GPGGA,123456,4.9e3,N,01600.25,E,1,08,0.9,1e2,M,46.9,M,,",
        "GPGGA,123456,4900.5x,N,01600.25,E,1,08,0.9,12,M,46.9,M,,",
        "GPGGA,,4900.5,N,01600.25,E,1,08,0.9,250.0,M,46.9,M,,",
        "GNGGA,000001.5,0000.0,N,18000.0,W,1,12,0.9,-0.05,M,46.9,M,,",
        "GPRMC,123456.00,A,4900.5,N,01600.25,E,022.4,084.4,290224,003.1,W",
        "GPRMC,123456.00,A,4900.5,N,01600.25,E,,,311224,,",
        "GPRMC,123456.00,A,4900.5,N,01600.25,E,1,2,3112245,1,X",
        "GPRMC,,A,4900.5,N,01600.25,E,1,2,311224,1,E",
        "GPRMC,123456,A,4900.5,N,01600.25,E,1,2,311299,1,E,A",
        "GPRMC,123456,A,4900.5,N,01600.25,E,1,2,320124,,E,A",
        "GPRMC,123456,A,4900.5,N,01600.25,E,abc,2,010100,1,E,A",
        "GPGLL,4900.5,N,01600.25,E,123456.5,A,A",
        "GPGLL,4900.5,N,01600.25,E,,A,A",
        "GPGLL,4900.5,N,01600.25",
        "GPVTG,084.4,T,,M,022.4,N,041.5,K,A",
        "GPZDA,123456.00,29,02,2024,00,00",
        "GPZDA,123456.00,29,02,2023,00,00",
        "GPZDA,,1,1,1999,,",
        "GPZDA,235959.9,x,12,2024",
        "GPZDA,000000",
        "GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1",
    };
    for (const QByteArray& body : bodies)
        QTest::newRow(body.constData()) << sentence(body);

    const QByteArray good = sentence("GPRMC,123456.00,A,4900.5,N,01600.25,E,022.4,084.4,290224,003.1,W");
    QByteArray wrongSum = good;
    // Changes the first checksum digit to one it surely is not: 0 becomes 1, and any other digit
    // becomes 0.
    wrongSum[wrongSum.indexOf('*') + 1] = wrongSum[wrongSum.indexOf('*') + 1] == '0' ? '1' : '0';
    QTest::newRow("wrong checksum") << wrongSum;
    QTest::newRow("no checksum") << good.left(good.indexOf('*')) + "\r\n";
    // The comma at the end of the body is needed for its effect on the checksum, which is 4F with
    // it. Without it the sum would be 63, and the change to lower case would leave the sentence as
    // it was.
    const QByteArray withLetters = sentence("GPGLL,4900.5,N,01600.25,E,123456.5,A,A,");
    const int star = withLetters.indexOf('*');
    QTest::newRow("lower-case checksum")
        << withLetters.left(star + 1) + withLetters.mid(star + 1, 2).toLower() + withLetters.mid(star + 3);
    // Cutting two bytes takes away CR and LF, so the sentence ends with its checksum, as in a file
    // whose last line has no line end.
    QTest::newRow("checksum at the very end") << good.left(good.size() - 2);
    // Cutting three bytes takes the second checksum digit as well.
    QTest::newRow("one checksum digit") << good.left(good.size() - 3);
}

void TestNmeaLog::fixSentencesMatchQtParser()
{
    QFETCH(QByteArray, line);
    QBuffer buffer;
    buffer.setData(line);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    NmeaInfoSourceLoader reader(&buffer);
    const NmeaPositionInfo fix = reader.readPosition();
    ReferenceParser reference;
    // Only the parsed sentence is compared. Whether the reader accepts it as a fix, and at what
    // time, is left to positionChecks, so rejected fixes count here too.
    QCOMPARE(describe(fix.info), describe(reference.parse(line)));
}

void TestNmeaLog::positionChecks_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("satellites");
    QTest::addColumn<qint64>("time");

    // 10:10:10 in milliseconds since midnight: 36610 seconds times 1000.
    const qint64 at = 36610000;
    // Regression: only quality 1 gave positions, so the tracks of receivers
    // with SBAS (quality 2) came out empty.
    for (int quality = 0; quality <= 8; ++quality) {
        // Qualities 1, 2, 4 and 5 count as fixes; 0, 3, 6, 7 and 8 do not. These rows give four
        // satellites, the least that is accepted, as the next row with three is refused.
        const bool taken = quality == 1 || quality == 2 || quality == 4 || quality == 5;
        QTest::addRow("quality %d", quality) << sentence(
            "GPGGA,101010,4900.5,N,01600.25,E," + QByteArray::number(quality) + ",04,0.9,250.0,M,,M,,")
                                             << (taken ? 4 : -1) << (taken ? at : rejected);
    }
    QTest::newRow("3 satellites") << sentence("GPGGA,101010,4900.5,N,01600.25,E,1,3,0.9,250.0,M,,M,,") << -1
                                  << rejected;
    QTest::newRow("no satellite field") << sentence("GPGGA,101010,4900.5,N,01600.25,E,1") << -1 << rejected;
    QTest::newRow("lower-case type still checked")
        << QByteArray("$gpgga,101010,4900.5,N,01600.25,E,0,09\r\n") << -1 << rejected;
    // A satellite count of -1 therefore does not mean a rejected sentence: here it comes with a
    // valid time, because an RMC has no such field.
    QTest::newRow("RMC gives no satellites")
        << sentence("GPRMC,101010,A,4900.5,N,01600.25,E,1,2,311224,1,E") << -1 << at;
    // Regression: void sentences gave positions.
    QTest::newRow("void RMC") << sentence("GPRMC,101010,V,4900.5,N,01600.25,E,1,2,311224,1,E") << -1
                              << rejected;
    // This row and the next differ in the status and mode fields, so the time they expect depends
    // on these alone.
    QTest::newRow("void GLL") << sentence("GPGLL,4900.5,N,01600.25,E,101010,V,N") << -1 << rejected;
    QTest::newRow("valid GLL") << sentence("GPGLL,4900.5,N,01600.25,E,101010,A,A") << -1 << at;
    // The count is still given although the fix has no time, so a caller has to test the time and
    // not the satellites.
    QTest::newRow("invalid time") << sentence("GPGGA,,4900.5,N,01600.25,E,1,09,0.9,250.0,M,,M,,") << 9
                                  << rejected;
}

void TestNmeaLog::positionChecks()
{
    QFETCH(QByteArray, line);
    QFETCH(int, satellites);
    QFETCH(qint64, time);

    QBuffer buffer;
    buffer.setData(line);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    NmeaInfoSourceLoader reader(&buffer);
    QVERIFY(reader.hasData());
    const NmeaPositionInfo fix = reader.readPosition();
    QCOMPARE(fix.satellites, satellites);
    QCOMPARE(fix.time, time);
    // One call takes exactly the one line, so a loop on hasData() ends after the last sentence
    // without an extra empty fix.
    QVERIFY(!reader.hasData());
}

// The rows pair times of day with running times in milliseconds. Forward steps of any length here
// stay on the same day, steps back of up to ten minutes are rejected, and longer steps back move
// on to the next day.
void TestNmeaLog::runningClock_data()
{
    QTest::addColumn<QVector<int>>("timesOfDay");
    QTest::addColumn<QVector<qint64>>("expected");

    const int day = 86400000;
    // From 23:59:50 to 00:00:05 the time of day falls by nearly a whole day, far more than ten
    // minutes, so a day is added.
    QTest::newRow("across midnight") << QVector<int> { day - 10000, 5000 }
                                     << QVector<qint64> { day - 10000, day + 5000 };
    // A time of day further back than ten minutes is the next day.
    QTest::newRow("back after a step") << QVector<int> { day - 1000, 200000, day - 2000,
        100 } << QVector<qint64> { day - 1000, day + 200000, 2LL * day - 2000, 2LL * day + 100 };
    QVector<int> steps;
    QVector<qint64> running;
    // The running time t is the expected value and its remainder by a day is what the sentence
    // shows. The first midnight is passed between 23:54:00 and 00:03:00, where 180000 in the
    // sentence has to become day + 180000.
    for (qint64 t = day - 3600000; t < 3LL * day; t += 540000) {
        steps << int(t % day);
        running << t;
    }
    QTest::newRow("nine-minute steps over several days") << steps << running;
    QTest::newRow("exactly ten minutes") << QVector<int> { 1000, 601000 } << QVector<qint64> { 1000, 601000 };
    // Regression: a gap of more than ten minutes dropped every later fix.
    QTest::newRow("a gap of a minute more than ten")
        << QVector<int> { 1000, 661001, 662001 } << QVector<qint64> { 1000, 661001, 662001 };
    QTest::newRow("a gap of hours") << QVector<int> { 36000000, 50400000, 50401000 }
                                    << QVector<qint64> { 36000000, 50400000, 50401000 };
    // 1000000 - 340000 is 660000 ms, eleven minutes and so just past the limit.
    QTest::newRow("eleven minutes back is the next day")
        << QVector<int> { 1000000, 340000 } << QVector<qint64> { 1000000, day + 340000 };
    // The clock never runs backward: a sentence a little behind is out of order.
    QTest::newRow("five seconds back")
        << QVector<int> { 50000, 45000, 51000 } << QVector<qint64> { 50000, rejected, 51000 };
    // 700000 - 100000 is 600000 ms, which is the limit itself and still counts as out of order.
    QTest::newRow("exactly ten minutes back")
        << QVector<int> { 700000, 100000 } << QVector<qint64> { 700000, rejected };
    // An equal time has to pass, since a receiver writes several sentences for the same moment.
    QTest::newRow("repeat") << QVector<int> { 50000, 50000 } << QVector<qint64> { 50000, 50000 };
}

void TestNmeaLog::runningClock()
{
    QFETCH(QVector<int>, timesOfDay);
    QFETCH(QVector<qint64>, expected);

    // The first fix sets the clock to its own time of day.
    QByteArray track;
    // GLL sentences carry no date, so the clock has nothing but the time of day to go by. The
    // milliseconds are written out, or a step such as 100 ms would be lost.
    for (int timeOfDay : timesOfDay) {
        const QTime time = QTime::fromMSecsSinceStartOfDay(timeOfDay);
        track += sentence(
            "GPGLL,4900.5,N,01600.25,E," + time.toString(QStringLiteral("HHmmss.zzz")).toLatin1() + ",A,A");
    }
    QBuffer buffer;
    buffer.setData(track);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    NmeaInfoSourceLoader reader(&buffer);
    QVector<qint64> result;
    while (reader.hasData())
        result << reader.readPosition().time;
    QCOMPARE(result, expected);

    // The buffer stands at its end after the first reader, so it is rewound before the second one
    // reads.
    NmeaInfoSourceLoader direct(&buffer);
    buffer.seek(0);
    QCOMPARE(direct.readPosition().time, qint64(timesOfDay.first()));
    // Asks the clock directly, without a sentence: the same time again is accepted, and one second
    // earlier is rejected.
    QCOMPARE(direct.advanceTime(timesOfDay.first()), qint64(timesOfDay.first()));
    // A first time below one second would give a negative time of day.
    if (timesOfDay.first() >= 1000)
        QCOMPARE(direct.advanceTime(timesOfDay.first() - 1000), rejected);
}

void TestNmeaLog::newPassRestartsTheClock()
{
    QBuffer buffer;
    buffer.setData(
        sentence("GPGLL,4900.5,N,01600.25,E,120000,A,A") + sentence("GPGLL,4900.5,N,01600.25,E,120500,A,A"));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    NmeaInfoSourceLoader reader(&buffer);
    QCOMPARE(reader.readPosition().time, qint64(43200000));
    QCOMPARE(reader.readPosition().time, qint64(43500000));
    // Going back to the start has to reset the clock. Otherwise 12:00:00 would be five minutes
    // behind the 12:05:00 just read, within the ten minutes that count as out of order, and would
    // be rejected.
    buffer.seek(0);
    QCOMPARE(reader.readPosition().time, qint64(43200000));

    // The second GGA looks ahead for the RMC of its second; a new pass starts
    // at the first line all the same.
    QBuffer dated;
    dated.setData(pairedTrack(2, 1));
    QVERIFY(dated.open(QIODevice::ReadOnly));
    NmeaInfoSourceLoader again(&dated);
    // Three calls read the GGA and RMC of 12:00:00 and the GGA of 12:00:01, which leaves the last
    // RMC unread when the buffer is rewound.
    for (int line = 0; line < 3; ++line)
        again.readPosition();
    dated.seek(0);
    QVector<qint64> result;
    while (again.hasData())
        result << again.readPosition().time;
    QCOMPARE(result, (QVector<qint64> { 43200000, 43200000, 43201000, 43201000 }));
}

// Receivers of high precision write sentences beyond 82 bytes; a line longer
// than any sentence is dropped whole, not read in pieces.
void TestNmeaLog::longLines()
{
    // The fill of x characters is added to the last field, so the position, time and status stay
    // valid and only the length can make a line fail.
    const QByteArray head = "GPGLL,4900.5,N,01600.25,E,120000,A,A,";
    // The 6 stands for the dollar sign, the star, two checksum digits, CR and LF. For 100 bytes
    // the head of 37 characters is followed by 57 more. The size asked for must be at least 43.
    const auto ofSize
        = [&head](int bytes) { return sentence(head + QByteArray(bytes - 6 - head.size(), 'x')); };
    const int most = NmeaInfoSourceLoader::maxLineBytes;
    // Checks the helper itself first, as a line one byte off would test the wrong side of the
    // limit.
    QVERIFY(ofSize(most).size() == most && ofSize(most + 1).size() == most + 1);
    const QByteArray rtk
        = "$GNGGA,101506.40,4807.08123456,N,01131.06123456,E,4,14,0.7,512.345,M,47.123,M,1.2,"
          "0001*5E\r\n";
    QBuffer buffer;
    buffer.setData(rtk + ofSize(most) + ofSize(most + 1) + ofSize(3 * most)
        + sentence("GPGLL,4900.5,N,01600.25,E,120001,A,A"));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    NmeaInfoSourceLoader reader(&buffer);
    QVector<qint64> result;
    while (reader.hasData())
        result << reader.readPosition().time;
    // A line over the limit gives one rejected entry however long it is; the one of three times
    // the limit would give more if it were read in pieces. The good sentence after it shows that
    // reading resumes at the next line start.
    QCOMPARE(result, (QVector<qint64> { 36906400, 43200000, rejected, rejected, 43201000 }));
    // The two dropped lines are not counted as sentences.
    QCOMPARE(reader.sentencesRead(), 3);
}

void TestNmeaLog::trackAcrossMidnight()
{
    // GGA and RMC every second from 23:59:50 on 31.12.2023 to 00:00:10, with
    // noise a receiver puts out and fixes that must be rejected.
    QByteArray track;
    // Gives 21 seconds, so the sample of a second has the index second + 10: index 9 is 23:59:59
    // and index 10 is midnight.
    for (int second = -10; second <= 10; ++second) {
        const QDateTime stamp = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).addSecs(second);
        const QByteArray time = stamp.time().toString(QStringLiteral("HHmmss.00")).toLatin1();
        const QByteArray date = stamp.date().toString(QStringLiteral("ddMMyy")).toLatin1();
        // A thousandth of a minute each second makes every position a new one, from 14.990 to
        // 15.010 minutes.
        const QByteArray lat = latitude(33, 15.0 + second * 0.001).toLatin1();
        const QByteArray altitude = second == 0 ? "4807.3" : second == 1 ? "-12.25" : "250.0";
        track
            += sentence("GPGGA," + time + ',' + lat + ",S,07030.0000,W,1,07,0.9," + altitude + ",M,46.9,M,,");
        track += sentence("GPRMC," + time + ",A," + lat + ",S,07030.0000,W,010.0,180.0," + date + ",002.5,E");
        track += sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00");
        // The three sentences fail for one reason each: quality 0, three satellites and a wrong
        // checksum. Any one that got through would add an altitude and break the count of 21
        // below.
        if (second == 3) {
            track += sentence("GPGGA," + time + ',' + lat + ",S,07030.0000,W,0,07,0.9,999.0,M,46.9,M,,");
            track += sentence("GPGGA," + time + ',' + lat + ",S,07030.0000,W,1,03,0.9,999.0,M,46.9,M,,");
            QByteArray broken
                = sentence("GPGGA," + time + ',' + lat + ",S,07030.0000,W,1,09,0.9,999.0,M,,M,,");
            // The sentence ends in two checksum digits, CR and LF, so the third byte from the end
            // is the last digit.
            broken[broken.size() - 3] = broken[broken.size() - 3] == '0' ? '1' : '0';
            // The sentence already has its line end, so this adds an empty line to the noise.
            track += broken + "\r\n";
        }
    }
    const QString path = writeTestFile(dir, QStringLiteral("track.nmea"), track);
    QVERIFY(!path.isEmpty());

    TelemetryData model;
    QVERIFY(model.loadLogFile(path));
    const TelemetryDataPackage& package = model.package();
    QCOMPARE(package.sensors().size(), 1);
    const TelemetrySensor& gps = package.sensors().at(0);
    QCOMPARE(gps.id(), 1u);
    QCOMPARE(gps.name(), QStringLiteral("GPS"));
    QStringList labels;
    for (const TelemetryVar& var : gps.vars())
        labels << QStringLiteral("%1 %2 [%3]").arg(var.param()).arg(var.label(), var.unit());
    // The order is that of first appearance: the first GGA brings time, position, altitude and
    // satellites, and the RMC after it adds the date and the attributes.
    QCOMPARE(labels,
        (QStringList { "1 Time []", "2 Latitude []", "3 Longitude []", "6 Altitude [m]", "5 Satellites []",
            "14 Date []", "15 Direction [\u00B0]", "16 Ground Speed [m/s]",
            "18 Magnetic Variation [\u00B0]" }));

    // GGA and RMC give the same time and position each second: stored once.
    const TelemetryVar* time = gps.findVar(1);
    // 42 accepted sentences in 21 pairs.
    QCOMPARE(time->values().size(), 21);
    QCOMPARE(times(time).first(), qint64(0));
    QCOMPARE(times(time).at(10), qint64(10000));
    QCOMPARE(times(time).at(15), qint64(15000));
    QCOMPARE(times(time).last(), qint64(20000));
    QCOMPARE(time->values().at(10).raw(), 0);
    // The raw time packs hours, minutes and seconds, so midnight is 0 and this is the largest
    // value a day has.
    QCOMPARE(time->values().at(9).raw(), 23 << 16 | 59 << 8 | 59);
    QCOMPARE(package.duration(), 20000.0);

    const TelemetryVar* dates = gps.findVar(14);
    QCOMPARE(dates->values().size(), 21);
    QCOMPARE(dates->values().at(9).raw(), 31 << 16 | 12 << 8 | 23);
    // The date has to change on the very sample that passes midnight, not one later.
    QCOMPARE(dates->values().at(10).raw(), 1 << 16 | 1 << 8 | 24);
    QCOMPARE(dates->values().at(10).timestamp(), qint64(10000));

    const TelemetryVar* lat = gps.findVar(2);
    // For a coordinate the decimals hold flags: the hemisphere is kept there, and the raw value
    // carries no sign.
    QCOMPARE(lat->values().at(0).decimals(), int(TelemetryValue::SouthWestFlag));
    // Degrees stand above bit 16 and thousandths of a minute below: 14.990 minutes give 14990.
    QCOMPARE(lat->values().at(0).raw(), 33 << 16 | 14990);
    // The sign comes back on conversion: 33 + 14.99 / 60 is about 33.2498, negative in the south.
    QVERIFY(qFuzzyCompare(lat->values().at(0).toDouble(), -(33 + 14.99 / 60)));
    const TelemetryVar* lon = gps.findVar(3);
    QCOMPARE(lon->values().at(0).decimals(), TelemetryValue::LongitudeFlag | TelemetryValue::SouthWestFlag);
    QCOMPARE(lon->values().at(0).raw(), 70 << 16 | 30000);

    const TelemetryVar* satellites = gps.findVar(5);
    QCOMPARE(satellites->values().size(), 21);
    QCOMPARE(satellites->values().at(0).raw(), 7);

    // Altitudes beyond 3276.7 m and negative halves: 32-bit numbers rounded
    // half away from zero.
    const TelemetryVar* altitude = gps.findVar(6);
    QCOMPARE(altitude->values().size(), 21);
    QCOMPARE(altitude->values().at(10).type(), 8);
    QCOMPARE(altitude->values().at(10).raw(), 48073);
    QCOMPARE(altitude->values().at(11).raw(), -123);
    QCOMPARE(altitude->maxValue(), 4807.3);
    QCOMPARE(altitude->minValue(), -12.3);

    const TelemetryVar* speed = gps.findVar(16);
    QCOMPARE(speed->values().size(), 21);
    QCOMPARE(speed->values().at(0).raw(), 51); // 10 knots in tenths of m/s
    // Angles are in tenths too: a course of 180.0 gives 1800, and the variation of 002.5 gives 25.
    QCOMPARE(gps.findVar(15)->values().at(0).raw(), 1800);
    QCOMPARE(gps.findVar(18)->values().at(0).raw(), 25);
}

// Time and position are kept once a second, and a user sees the same values
// as when every sentence stored its own: in charts, tables, maps and cursors.
void TestNmeaLog::positionsStoredOnce()
{
    QByteArray track = pairedTrack(60, 1);
    // An RMC whose position differs from its GGA is a position of its own;
    // so is a fix of a new second at the same place.
    track += sentence("GPGGA,120100.00,4901.0000,N,01601.0000,E,1,08,0.9,250.0,M,46.9,M,,");
    track += sentence("GPRMC,120100.00,A,4901.0010,N,01601.0000,E,022.4,084.4,010324,003.1,W");
    track += sentence("GPGGA,120101.00,4901.0010,N,01601.0000,E,1,08,0.9,250.0,M,46.9,M,,");
    track += sentence("GPRMC,120103.00,A,4901.0010,N,01601.0000,E,022.4,084.4,010324,003.1,W");
    // A gap: the last position before it must still stand on its own.
    track += sentence("GPGGA,120110.00,4901.0010,N,01601.0000,E,1,08,0.9,250.0,M,46.9,M,,");
    track += sentence("GPRMC,120110.00,A,4901.0010,N,01601.0000,E,022.4,084.4,010324,003.1,W");
    const QString path = writeTestFile(dir, QStringLiteral("paired.nmea"), track);
    QVERIFY(!path.isEmpty());

    TelemetryData model;
    QVERIFY(model.loadLogFile(path));
    const TelemetrySensor& gps = model.package().sensors().at(0);
    // Holds a sample for each accepted sentence, repeats included, as the yardstick for the values
    // a user sees.
    TelemetrySensor reference = everySentence(track);
    // The reader's times count from midnight of the first day, the model's from the start of the
    // log. The reference is finalized with its own first time so that both can be asked about the
    // same moments.
    const qint64 start = reference.vars().at(0).values().at(0).timestamp();
    for (TelemetryVar& var : reference.vars())
        var.finalize(start);

    // 60 pairs give 60 positions. Of the last six sentences five are kept: both at 12:01:00, whose
    // places differ, then those at 12:01:01 and 12:01:03 and one of the two equal ones at
    // 12:01:10. The reference has all 120 + 6.
    QCOMPARE(gps.findVar(1)->values().size(), 65);
    QCOMPARE(reference.findVar(1)->values().size(), 126);
    QCOMPARE(model.package().duration(), 70000.0);
    for (const int param : { 1, 2, 3 }) {
        const TelemetryVar* stored = gps.findVar(param);
        const TelemetryVar* everyValue = reference.findVar(param);
        QVERIFY(stored && everyValue);
        QCOMPARE(stored->maxValue(), everyValue->maxValue());
        QCOMPARE(stored->minValue(), everyValue->minValue());
        QCOMPARE(stored->lastTimestamp(), everyValue->lastTimestamp());
        // Runs from before the first sample to after the last, in steps that also fall between
        // samples and into the gap from 63 to 70 seconds. Multiples of 125 ms are exact in seconds
        // as doubles, so no rounding of the time blurs the result.
        for (qint64 t = -500; t <= 71000; t += 125) {
            for (const int mode : { 0, 1, 2 }) {
                const double got = stored->rawValueAt(mode, nullptr, double(t) / 1000.0);
                const double expected = everyValue->rawValueAt(mode, nullptr, double(t) / 1000.0);
                // Two NaN results agree but would not compare equal, so they are tested first.
                // Everything else has to match exactly.
                QVERIFY2((std::isnan(got) && std::isnan(expected)) || got == expected,
                    qPrintable(QStringLiteral("param %1 mode %2 at %3 ms: %4 against %5")
                                   .arg(param)
                                   .arg(mode)
                                   .arg(t)
                                   .arg(got)
                                   .arg(expected)));
            }
            // The indexes themselves differ because the reference holds repeats, so only whether a
            // sample is found can be compared.
            QCOMPARE(stored->indexAtTime(t) < 0, everyValue->indexAtTime(t) < 0);
        }
    }
    // The same samples apart from the repeats of a whole time and position.
    QVector<qint64> kept;
    const QVector<TelemetryValue>& allTimes = reference.findVar(1)->values();
    const QVector<TelemetryValue>& allLatitudes = reference.findVar(2)->values();
    const QVector<TelemetryValue>& allLongitudes = reference.findVar(3)->values();
    for (int i = 0; i < allTimes.size(); ++i) {
        // A sample is a repeat only if log time, time of day, latitude and longitude all equal
        // those of the one before; a change in any one keeps it.
        if (i == 0 || allTimes.at(i).timestamp() != allTimes.at(i - 1).timestamp()
            || allTimes.at(i).raw() != allTimes.at(i - 1).raw()
            || allLatitudes.at(i).raw() != allLatitudes.at(i - 1).raw()
            || allLongitudes.at(i).raw() != allLongitudes.at(i - 1).raw())
            kept << allTimes.at(i).timestamp();
    }
    for (const int param : { 1, 2, 3 })
        QCOMPARE(times(gps.findVar(param)), kept);
    // The other values of both sentences are all there.
    QCOMPARE(gps.findVar(6)->values().size(), 63); // altitude of each GGA
    QCOMPARE(gps.findVar(14)->values().size(), 63); // date of each RMC
}

// A long track is read into room reserved from the file's size: each sample
// is written once, not copied as the series grow.
void TestNmeaLog::roomFromTheFileSize()
{
    // A pair takes 147 bytes, so the track is about 2.9 million bytes, above the size demanded on
    // the next line.
    const QByteArray track = pairedTrack(20000, 1);
    QVERIFY(track.size() > 2 * 1024 * 1024);
    const QString path = writeTestFile(dir, QStringLiteral("long.nmea"), track);
    QVERIFY(!path.isEmpty());

    TelemetryData model;
    QVERIFY(model.loadLogFile(path));
    const TelemetrySensor& gps = model.package().sensors().at(0);
    QCOMPARE(gps.vars().size(), 9);
    for (const TelemetryVar& var : gps.vars()) {
        QCOMPARE(var.values().size(), 20000);
        // Each of the nine series may have room for fewer than 22000 samples. This bounds waste as
        // well: space reserved from the file's size has to fit the number of samples and not
        // merely exceed it.
        QVERIFY2(var.capacity() < 20000 * 1.1, qPrintable(QString::number(var.capacity())));
    }
    QCOMPARE(times(gps.findVar(2)).last(), qint64(19999000));
}

void TestNmeaLog::altitudesSurviveSaving()
{
    // A 16-bit altitude type wrapped on save: 4807.3 m came back as -1746.3 m.
    TelemetrySensor gps(1, QStringLiteral("GPS"));
    // The values test both ends of the range and the rounding to tenths: 3276.8 m is 32768, one
    // more than a signed 16-bit number holds, and 0.04 m rounds to 0.
    for (const double metres : { 8848.86, -430.55, 3276.8, -12.25, 0.04 }) {
        NmeaPositionInfo fix;
        fix.info.setCoordinate(QGeoCoordinate(50.0, 14.0, metres));
        // The timestamp has a time but no date, which is why no date series is expected after
        // loading.
        fix.info.setTimestamp(QDateTime(QDate(), QTime(1, 2, 3), Qt::UTC));
        fix.time = 10;
        // All five fixes share their time and place, yet each altitude has to be stored.
        gps.addGPSPosition(fix);
    }
    TelemetryDataPackage package;
    package.sensors() << gps;
    TelemetryData model;
    // The way through the CSV text is the point of the test: a value kept correctly in memory
    // could still be cut when it is written or read back.
    QVERIFY(model.loadLogData(package.toCSVLog(), QDateTime::currentDateTime(), 1));
    const TelemetryVar* altitude = model.package().findVar(TelemetrySimplePair(1, 6));
    QCOMPARE(rawValues(altitude), (QVector<int> { 88489, -4306, 32768, -123, 0 }));
    QCOMPARE(altitude->unit(), QStringLiteral("m"));
    QVERIFY(!model.package().findVar(TelemetrySimplePair(1, 14))); // no date in the fixes
    QVERIFY(!model.package().findVar(TelemetrySimplePair(1, 5))); // no satellite count
}

// Regression: attributes were 16-bit numbers and the satellite count an
// 8-bit one, so a magnetic variation of 9002.3 degrees came back from a save
// as -4105.3, and 825 satellites as 57.
void TestNmeaLog::attributesAndCountsSurviveSaving()
{
    TelemetrySensor gps(1, QStringLiteral("GPS"));
    NmeaPositionInfo fix;
    fix.info.setCoordinate(QGeoCoordinate(50.0, 14.0));
    fix.info.setTimestamp(QDateTime(QDate(), QTime(1, 2, 3), Qt::UTC));
    fix.info.setAttribute(QGeoPositionInfo::MagneticVariation, 9002.3);
    fix.info.setAttribute(QGeoPositionInfo::GroundSpeed, -4000.04);
    fix.satellites = 825;
    fix.time = 10;
    // In tenths the attributes are 90023 and -40000, beyond both ends of a signed 16-bit number,
    // and 825 satellites do not fit into 8 bits.
    NMEALogLoader::addPosition(&gps, fix);
    TelemetryDataPackage package;
    package.sensors() << gps;
    TelemetryData model;
    QVERIFY(model.loadLogData(package.toCSVLog(), QDateTime::currentDateTime(), 1));
    QCOMPARE(rawValues(model.package().findVar(TelemetrySimplePair(1, 18))), QVector<int> { 90023 });
    QCOMPARE(rawValues(model.package().findVar(TelemetrySimplePair(1, 16))), QVector<int> { -40000 });
    QCOMPARE(rawValues(model.package().findVar(TelemetrySimplePair(1, 5))), QVector<int> { 825 });
}

// Recordings of real receivers, most cases after a first good fix, read as
// the program opens a file.
void TestNmeaLog::receiverCases_data()
{
    QTest::addColumn<QByteArray>("track");
    QTest::addColumn<QStringList>("fixes");

    // The log starts at its earliest fix, so firstFix has the time 0 unless a track holds an
    // earlier one. An RMC gives no altitude, hence the dash at the end.
    const QString first = QStringLiteral("0 14.03.26 10:15:00 -");
    // Regression: both became fixes at midnight, and the next fix a day later.
    QTest::newRow("time empty or not a time")
        << firstFix + damagedTimes << QStringList { first, QStringLiteral("2000 14.03.26 10:15:02 -") };
    // Regression: only the status 'V' was taken for void.
    QTest::newRow("GLL of status N") << firstFix + voidGll << QStringList { first };
    QTest::newRow("RMC of status and mode N") << firstFix + voidRmc << QStringList { first };
    QTest::newRow("RMC of mode N") << firstFix
            + sentence("GPRMC,101504,A,4807.060,N,01131.040,E,5.2,84.4,140326,,,N")
                                   << QStringList { first };
    QTest::newRow("GLL of mode N") << firstFix + sentence("GPGLL,4807.050,N,01131.030,E,101503.000,A,N")
                                   << QStringList { first };
    // Regression: the running clock put both on other days than their own.
    QTest::newRow("an earlier time of the same day") << firstFix + earlierSameDay
                                                     << QStringList { QStringLiteral("0 14.03.26 09:30:00 -"),
                                                            QStringLiteral("2700000 14.03.26 10:15:00 -") };
    // Three days are 259200000 ms, and the step from 10:15:00 to 10:15:05 adds 5000.
    QTest::newRow("three days on") << firstFix + threeDaysOn
                                   << QStringList { first, QStringLiteral("259205000 17.03.26 10:15:05 -") };
    // The GGA has no date, so it must take the one of the RMC that follows, past another sentence.
    // Both then fall on the same moment and make one fix with date and altitude. The running clock
    // alone would put the GGA at 1000.
    QTest::newRow("GGA before the RMC of another day")
        << firstFix + sentence("GPGGA,101501.00,4807.040,N,01131.010,E,1,08,0.9,250.0,M,46.9,M,,")
            + sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1")
            + sentence("GPRMC,101501.00,A,4807.040,N,01131.010,E,5.2,84.4,170326,,,A")
        << QStringList { first, QStringLiteral("259201000 17.03.26 10:15:01 2500") };
    // Matching goes by the whole second, so the RMC at .50 dates the GGA at .00. They remain two
    // fixes, and the GGA shows no date because only the RMC stores one.
    QTest::newRow("GGA before the RMC of its second, fractions aside")
        << firstFix + sentence("GPGGA,101501.00,4807.040,N,01131.010,E,1,08,0.9,250.0,M,46.9,M,,")
            + sentence("GPRMC,101501.50,A,4807.041,N,01131.010,E,5.2,84.4,170326,,,A")
        << QStringList { first, QStringLiteral("259201000 - 10:15:01 2500"),
               QStringLiteral("259201500 17.03.26 10:15:01 -") };
    // Here the date comes before the fix, and the ZDA gives no fix of its own.
    QTest::newRow("GGA after the ZDA of its second")
        << firstFix + sentence("GPZDA,101501.00,17,03,2026,00,00")
            + sentence("GPGGA,101501.20,4807.040,N,01131.010,E,1,08,0.9,250.0,M,46.9,M,,")
        << QStringList { first, QStringLiteral("259201200 - 10:15:01 2500") };
    // The look for the date of a second reaches 2 KiB past the fix: the
    // first GGA does not see the RMC, the second one does.
    QByteArray satellites;
    // Each of these sentences has 70 bytes, so a block has 700. Between the first GGA and the RMC
    // lie three blocks and a GGA of 70 bytes, 2170 in all and more than 2048. From the second GGA
    // it is only two blocks, 1400 bytes.
    for (int i = 0; i < 10; ++i)
        satellites += sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00");
    QTest::newRow("RMC of the second beyond the look of one GGA")
        << firstFix + sentence("GPGGA,101501.00,4807.040,N,01131.010,E,1,08,0.9,250.0,M,46.9,M,,")
            + satellites + sentence("GPGGA,101501.20,4807.040,N,01131.010,E,1,08,0.9,250.0,M,46.9,M,,")
            + satellites + satellites
            + sentence("GPRMC,101501.50,A,4807.041,N,01131.010,E,5.2,84.4,170326,,,A")
        << QStringList { first, QStringLiteral("1000 - 10:15:01 2500"),
               QStringLiteral("259201200 - 10:15:01 2500"), QStringLiteral("259201500 17.03.26 10:15:01 -") };
    // Regression: the first GGA of the second capture fell to the running
    // clock, for want of an RMC of its exact time, and the clock took its
    // step 52 minutes back for the next day.
    const auto capture = [](const QTime& start, int seconds) {
        // Each second has a GGA and a ZDA at .00 and an RMC at .50 with a slightly different
        // position, so it gives two fixes, of which only the later has a date.
        QByteArray sentences;
        for (int i = 0; i < seconds; ++i) {
            const QByteArray hhmmss = start.addSecs(i).toString(QStringLiteral("HHmmss")).toLatin1();
            sentences
                += sentence("GPGGA," + hhmmss + ".00,4916.4512,N,01618.2040,E,1,08,0.9,250.0,M,46.9,M,,");
            sentences += sentence("GPZDA," + hhmmss + ".00,09,12,2009,00,00");
            sentences
                += sentence("GPRMC," + hhmmss + ".50,A,4916.4513,N,01618.2041,E,000.4,084.4,091209,003.1,E");
        }
        return sentences;
    };
    // The middle capture is the earliest, so the log starts at 14:33:06. From there to 15:24:59
    // are 51 minutes and 53 seconds, or 3113000 ms, and to 15:33:00 it is 3594000.
    QTest::newRow("captures of one day joined")
        << capture(QTime(15, 24, 59), 2) + capture(QTime(14, 33, 6), 2) + capture(QTime(15, 33), 1)
        << QStringList { "0 - 14:33:06 2500", "500 09.12.09 14:33:06 -", "1000 - 14:33:07 2500",
               "1500 09.12.09 14:33:07 -", "3113000 - 15:24:59 2500", "3113500 09.12.09 15:24:59 -",
               "3114000 - 15:25:00 2500", "3114500 09.12.09 15:25:00 -", "3594000 - 15:33:00 2500",
               "3594500 09.12.09 15:33:00 -" };
    // Regression: sentences of more than 81 bytes were cut and refused.
    QTest::newRow("RTK sentences of 91 bytes")
        << firstFix + rtkPair << QStringList { first, QStringLiteral("6400 14.03.26 10:15:06 5123") };
    for (int quality = 4; quality <= 8; ++quality) {
        QStringList fixes { first };
        // Qualities 4 and 5 give a second fix. With no date near it the running clock places it,
        // one second after the first.
        if (quality <= 5)
            fixes << QStringLiteral("1000 - 10:15:01 2500");
        QTest::addRow("GGA of quality %d", quality) << firstFix
                + sentence("GPGGA,101501.00,4807.040,N,01131.010,E," + QByteArray::number(quality)
                    + ",08,0.9,250.0,M,46.9,M,,") << fixes;
    }
}

void TestNmeaLog::receiverCases()
{
    QFETCH(QByteArray, track);
    QFETCH(QStringList, fixes);
    TelemetryData model;
    QVERIFY2(openTrack(&model, track), qPrintable(model.loadError()));
    QCOMPARE(storedFixes(model.package().sensors().at(0)), fixes);
}

// Recordings of one receiver joined into one file, with sentences that give
// no fix of their own between them.
void TestNmeaLog::joinedRecordings()
{
    // Six fixes' worth of sentences, two of them one RTK pair, stand among others that must leave
    // no trace. The order in the file is not that of time: the 09:30 sentence comes after 10:15,
    // and the RTK pair follows a fix from three days later.
    const QByteArray track = firstFix + damagedTimes + sentence("GPVTG,084.4,T,,M,022.4,N,041.5,K,A")
        + voidGll + voidRmc + earlierSameDay + sentence("GPZDA,093000.00,15,03,2026,00,00") + threeDaysOn
        + rtkPair;
    TelemetryData model;
    QVERIFY2(openTrack(&model, track), qPrintable(model.loadError()));
    const TelemetryDataPackage& package = model.package();
    // All times count from 09:30 on the 14th: 10:15:06.4 is 2706400, and the fix on the 17th is
    // three days and 2705000 ms on. The ZDA of the 15th adds no entry.
    QCOMPARE(storedFixes(package.sensors().at(0)),
        (QStringList { "0 14.03.26 09:30:00 -", "2700000 14.03.26 10:15:00 -", "2702000 14.03.26 10:15:02 -",
            "2706400 14.03.26 10:15:06 5123", "261905000 17.03.26 10:15:05 -" }));
    QCOMPARE(package.duration(), 261905000.0);
    QCOMPARE(package.date().toUTC(), QDateTime(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC));
    // Thousandths of a minute of the high-precision position.
    const TelemetryVar* latitude = package.sensors().at(0).findVar(2);
    // The fourth sample is the RTK position: 07.08123456 minutes are cut to 7081 thousandths.
    QCOMPARE(latitude->values().at(3).raw(), 48 << 16 | 7081);
    // Only the GGA of the RTK pair gives a satellite count.
    QCOMPARE(package.sensors().at(0).findVar(5)->values().size(), 1);
}

// Regression: a receiver that writes GGA and ZDA and no RMC gave its
// recording the date of the file, the day it was copied.
void TestNmeaLog::dateFromTheSentencesBeforeTheFile_data()
{
    QTest::addColumn<QByteArray>("track");
    QTest::addColumn<QDateTime>("date"); // in UTC; invalid: the file's own
    // Builds the sentences of one second. The RMC is optional, so the same data can be tried with
    // and without the sentence that gives both a date and a fix.
    const auto second = [](const QByteArray& hhmmss, bool rmc) {
        QByteArray sentences
            = sentence("GPGGA," + hhmmss + ".00,4916.4512,N,01618.2040,E,1,08,0.9,250.0,M,46.9,M,,")
            + sentence("GPZDA," + hhmmss + ".00,09,12,2018,00,00");
        if (rmc)
            sentences
                += sentence("GPRMC," + hhmmss + ".00,A,4916.4512,N,01618.2040,E,000.4,084.4,091218,003.1,E");
        return sentences;
    };
    const QDateTime start(QDate(2018, 12, 9), QTime(14, 33, 6), Qt::UTC);
    QTest::newRow("GGA and ZDA") << second("143306", false) + second("143307", false) << start;
    // The log starts at its first fix, which the clock placed before the first ZDA.
    QTest::newRow("ZDA before the GGA of its second")
        << sentence("GPGGA,143305.00,4916.4512,N,01618.2040,E,1,08,0.9,250.0,M,46.9,M,,")
            + sentence("GPZDA,143306.00,09,12,2018,00,00")
            + sentence("GPGGA,143306.00,4916.4512,N,01618.2040,E,1,08,0.9,250.0,M,46.9,M,,")
        << start.addSecs(-1);
    QTest::newRow("GGA, ZDA and RMC") << second("143306", true) << start;
    // Regression: with no fix in a second of its own ZDA, the file's time was taken.
    QTest::newRow("every fix before the first ZDA")
        << sentence("GPGGA,143306.00,4916.4512,N,01618.2040,E,1,08,0.9,250.0,M,46.9,M,,")
            + sentence("GPGGA,143307.00,4916.4512,N,01618.2040,E,1,08,0.9,250.0,M,46.9,M,,")
            + sentence("GPZDA,143309.00,09,12,2018,00,00")
        << start;
    // The ZDA after midnight dates a track that began the day before.
    QTest::newRow("first ZDA after midnight")
        << sentence("GPGGA,235959.00,4916.4512,N,01618.2040,E,1,08,0.9,250.0,M,46.9,M,,")
            + sentence("GPGGA,000001.00,4916.4512,N,01618.2040,E,1,08,0.9,250.0,M,46.9,M,,")
            + sentence("GPZDA,000002.00,10,12,2018,00,00")
        << QDateTime(QDate(2018, 12, 9), QTime(23, 59, 59), Qt::UTC);
    // With no date in the track, the invalid value here tells the test to expect the file's own
    // time.
    QTest::newRow("GGA alone") << sentence(
        "GPGGA,143306.00,4916.4512,N,01618.2040,E,1,08,0.9,250.0,M,46.9,M,,")
                               << QDateTime();
}

void TestNmeaLog::dateFromTheSentencesBeforeTheFile()
{
    QFETCH(QByteArray, track);
    QFETCH(QDateTime, date);
    const QString path = writeTestFile(dir, QStringLiteral("zda.nmea"), track);
    QVERIFY(!path.isEmpty());
    // A day in another year than the sentences, so the two sources of a date cannot be mistaken
    // for each other. It is local time, which is why the comparison is made in UTC.
    const QDateTime copied(QDate(2024, 5, 6), QTime(7, 8, 9));
    {
        // Setting the time needs an open file, and this mode keeps the contents. The block closes
        // the file before the model reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(copied, QFileDevice::FileModificationTime));
    }
    TelemetryData model;
    QVERIFY2(model.loadLogFile(path), qPrintable(model.loadError()));
    QCOMPARE(model.package().date().toUTC(), date.isValid() ? date : copied.toUTC());
}

void TestNmeaLog::fileWithoutFixes()
{
    QBuffer buffer;
    buffer.setData(
        sentence("GPGSV,1,1,00") + "garbage\n" + sentence("GPGGA,101010,4900.5,N,01600.25,E,0,00,,,M,,M,,"));
    // The buffer is handed over unopened, as load() opens the device itself. A reader used
    // directly gets an open one.
    NMEALogLoader loader(&buffer);
    TelemetryDataPackage package;
    // For the loader, a file it could read to the end is a success even without a fix: it reports
    // the reason and leaves a GPS sensor without variables. The model refuses such a file with the
    // same text, as refusals() checks.
    QVERIFY(loader.load(&package));
    QCOMPARE(loader.errorString(), QStringLiteral("no sentence holds a valid GPS fix"));
    QCOMPARE(package.sensors().size(), 1);
    QCOMPARE(package.sensors().at(0).name(), QStringLiteral("GPS"));
    QVERIFY(package.sensors().at(0).vars().isEmpty());
}

// A file that gives no track says why, in terms that tell the user what is wrong with it.
void TestNmeaLog::refusals_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // The three reasons follow how far the content gets: no sentence at all, sentences but no
    // correct checksum, or correct sentences without a fix.
    const QString noSentence = QStringLiteral("no line is an NMEA sentence");
    const QString noChecksum = QStringLiteral("no NMEA sentence has a correct checksum");
    const QString noFix = QStringLiteral("no sentence holds a valid GPS fix");
    QTest::newRow("empty") << QByteArray() << noSentence;
    QTest::newRow("text") << QByteArray("time;lat;lon\n10:15:00;48.1;11.5\n") << noSentence;
    QTest::newRow("binary") << QByteArray(5000, '\xA5') << noSentence;
    const QByteArray withoutSum = firstFix.left(firstFix.indexOf('*')) + "\r\n";
    QTest::newRow("no checksums") << withoutSum + withoutSum << noChecksum;
    QByteArray wrongSum = firstFix;
    // Changes one digit of the checksum and nothing else, so the line still has the form of a
    // sentence.
    wrongSum.replace("*4A", "*4B");
    QTest::newRow("wrong checksums") << wrongSum << noChecksum;
    QTest::newRow("void fixes") << voidGll + voidRmc << noFix;
    // Both sentences are correct, but neither type carries a position.
    QTest::newRow("no position sentences")
        << sentence("GPVTG,084.4,T,,M,022.4,N,041.5,K,A") + sentence("GPZDA,093000.00,15,03,2026,00,00")
        << noFix;
}

void TestNmeaLog::refusals()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    TelemetryData model;
    QVERIFY(!openTrack(&model, content));
    // The text is compared as well because a file that could not be written would also make
    // openTrack() return false.
    QCOMPARE(model.loadError(), reason);
}

void TestNmeaLog::unopenableFileFails()
{
    // A track that cannot be opened used to load as an empty success.
    TelemetryData model;
    // The spy has to exist before the load, or a signal sent during it would go unseen.
    QSignalSpy loaded(&model, &TelemetryData::logFileLoaded);
    QVERIFY(!model.loadLogFile(dir.filePath(QStringLiteral("missing.nmea"))));
    QCOMPARE(loaded.count(), 0);
    QVERIFY(model.package().isEmpty());

    // Checks the same for the loader alone: it fails to open the device and has to leave the
    // package untouched, without even the empty GPS sensor it adds for a readable file.
    QFile missing(dir.filePath(QStringLiteral("missing.txt")));
    NMEALogLoader loader(&missing);
    TelemetryDataPackage package;
    QVERIFY(!loader.load(&package));
    QVERIFY(package.isEmpty());
}

// The tests need an event loop and no windows, so they also run without a display. The moc output
// is included below because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestNmeaLog)
#include "tst_nmealog.moc"
