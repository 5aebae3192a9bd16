/*
 * Checks the telemetry records with Qt Test, from one encoded sample up to a whole data package.
 * Each test whose name has a "_data" twin gets its rows from that twin, and the test slot fetches
 * one row at a time and compares the record's answers with it. The series tests describe samples
 * as plain pairs of time and raw number, turn them into a variable, run one operation and read the
 * pairs back. Expected texts rely on the Czech default locale, which is set before the first test
 * runs.
 */
#include "telemetry/TelemetryAlarm.h"
#include "telemetry/TelemetryDataPackage.h"
#include "telemetry/TelemetrySensor.h"
#include "telemetry/TelemetrySimplePair.h"
#include "telemetry/TelemetryValue.h"
#include "telemetry/TelemetryVar.h"
#include "telemetry/VersionText.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <QtTest>
#include <cmath>
#include <limits>

using Samples = QVector<QPair<qint64, int>>; // time, raw value of type 0 numbers
using Indexes = QVector<int>;

// Rows of the test tables hold this type, and QTest::addColumn and QFETCH pass it through Qt's
// meta-type system. The macro specializes a global template, so it has to stay outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Samples)

namespace {

// Marks "no value at this time" in expected results. NaN is unequal even to itself, so these
// results are compared through sameNumber().
const double noValue = std::numeric_limits<double>::quiet_NaN();

// Builds a variable of type 0 numbers without decimals, so the raw number is also the value.
// Samples go in as listed, even out of time order, and the false flag leaves both extreme indexes
// at -1 until an operation such as finalize() or removeBefore() sets them.
TelemetryVar varWith(const Samples& samples, const QString& unit = QString())
{
    TelemetryVar var(1, QStringLiteral("Value"), unit);
    for (const auto& sample : samples)
        var.addValue(TelemetryValue(0, 0, sample.second, sample.first), false);
    return var;
}

// Reads the samples back in stored order, so comparing the result checks count, order, times and
// raw numbers at once.
Samples samplesOf(const TelemetryVar& var)
{
    Samples result;
    for (const TelemetryValue& value : var.values())
        result.append({ value.timestamp(), value.raw() });
    return result;
}

bool sameNumber(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || qFuzzyCompare(1.0 + a, 1.0 + b);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot ending in "_data" is not a test; it runs just before its namesake to fill the rows, so the
// two names must stay in step.
class TestTelemetryRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void valueEncoding_data();
    void valueEncoding();
    void scalingByExtremeDecimals();
    void gpsConstructor_data();
    void gpsConstructor();
    void dateAndTimeConstructors();
    void numberTextUsesConversion();
    void labelWithUnit_data();
    void labelWithUnit();

    void extremesWhileAppending_data();
    void extremesWhileAppending();
    void finalizeSortsRebasesAndFindsExtremes();
    void emptyVar();
    void indexAtTime_data();
    void indexAtTime();
    void rawValueAt_data();
    void rawValueAt();
    void cursorMovesForwardOnly();
    void removeBefore_data();
    void removeBefore();
    void removeAfter_data();
    void removeAfter();

    void sensorVars();
    void gpsPartner();
    void alarmTexts();
    void packageLookups();
    void versionText_data();
    void versionText();
    void metaTypesRegistered();
};

// Qt Test calls this slot by its name, once, before the first test. The default locale is
// process-wide, so it holds for the later tests too.
void TestTelemetryRecords::initTestCase()
{
    // Decimal comma and a two-digit-year short date: both must show in the texts.
    QLocale::setDefault(QLocale(QStringLiteral("cs_CZ")));
}

// For plain numbers the value is raw / 10^decimals. Types 5 and 9 use the decimals word as a
// selector instead: for type 5, 1 is a date and 0 a time; for type 9, bit 0 means longitude and
// bit 1 means south or west.
void TestTelemetryRecords::valueEncoding_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("raw");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("type 1, two decimals") << 1 << 2 << -1234 << -12.34 << "-12,34";
    QTest::newRow("type 0, no decimals") << 0 << 0 << -5 << -5.0 << "-5";
    QTest::newRow("type 4, one decimal") << 4 << 1 << 1234 << 123.4 << "123,4";
    // The comma is the decimal mark, not a thousands separator: 40000 / 1000 is 40, and the text
    // keeps all three decimals.
    QTest::newRow("type 8, three decimals") << 8 << 3 << 40000 << 40.0 << "40,000";
    QTest::newRow("type 12, no decimals") << 12 << 0 << -999 << -999.0 << "-999";
    // A type without a number reads as 0 whatever its raw word holds, but the text still follows
    // the decimals word, hence "0,0" and not "0".
    QTest::newRow("type 2 has no number") << 2 << 1 << 77 << 0.0 << "0,0";
    // Day, month and two-digit year sit in successive bytes from bit 16 down. The number is month
    // + day / 100, so 31 December gives 12.31 and the year is not part of it.
    QTest::newRow("date 31.12.2019") << 5 << 1 << (31 << 16 | 12 << 8 | 19) << 12.31 << "31.12.2019";
    QTest::newRow("date 5.1.2024") << 5 << 1 << (5 << 16 | 1 << 8 | 24) << 1.05 << "05.01.2024";
    // The number of a time is seconds since midnight: 13 * 3600 + 5 * 60 + 9 = 47109.
    QTest::newRow("time 13:05:09") << 5 << 0 << (13 << 16 | 5 << 8 | 9) << 47109.0 << "13:05:09";
    // 0x21 is 33; its low five bits leave hour 1, so the result is 3600 + 1 seconds.
    QTest::newRow("time hour masked to 5 bits")
        << 5 << 0 << (0x21 << 16 | 0 << 8 | 1) << 3601.0 << "01:00:01";
    // Whole degrees start at bit 16 and the low 16 bits hold thousandths of a minute: 5123 is
    // 5.123 minutes, which the text shows with four decimals.
    QTest::newRow("latitude north") << 9 << 0 << (50 << 16 | 5123) << 50 + 5.123 / 60 << "50\u00B0 5,1230' N";
    // 15000 is 15 minutes, a quarter of a degree. South makes the number negative, while the text
    // keeps it positive and shows the letter S.
    QTest::newRow("latitude south") << 9 << 2 << (33 << 16 | 15000) << -33.25 << "33\u00B0 15,0000' S";
    QTest::newRow("longitude east") << 9 << 1 << (16 << 16 | 36000) << 16.6 << "16\u00B0 36,0000' E";
    QTest::newRow("longitude west") << 9 << 3 << (49 << 16 | 30000) << -49.5 << "49\u00B0 30,0000' W";
}

void TestTelemetryRecords::valueEncoding()
{
    QFETCH(int, type);
    QFETCH(int, decimals);
    QFETCH(int, raw);
    QFETCH(double, number);
    QFETCH(QString, text);

    const TelemetryValue value(type, decimals, raw, 1000);
    QCOMPARE(value.toDouble(), number);
    // The variable has a unit in both calls, so only the last argument of toString() decides
    // whether the unit is appended.
    TelemetryVar var(1, QStringLiteral("Label"), QStringLiteral("V"));
    QCOMPARE(TelemetryValue::toString(value, &var, false), text);
    // Dates, times and positions carry their own notation, so the text with a unit is checked for
    // the other types only.
    if (type != 5 && type != 9)
        QCOMPARE(TelemetryValue::toString(value, &var, true), text + QStringLiteral(" V"));
}

// Regression: the smallest decimals word was negated on scaling, which
// overflowed and read a power of ten from far outside its table.
void TestTelemetryRecords::scalingByExtremeDecimals()
{
    // Negative decimals multiply: 5 * 10^2 = 500.
    QCOMPARE(TelemetryValue(1, -2, 5, 0).toDouble(), 500.0);
    // 10^22 is the largest power of ten that a double holds exactly, and the next line goes one
    // beyond it. QCOMPARE on doubles allows a tiny relative error, so a rounded 1e23 still passes.
    QCOMPARE(TelemetryValue(1, -22, 1, 0).toDouble(), 1e22);
    QCOMPARE(TelemetryValue(1, -23, 1, 0).toDouble(), 1e23);
    // The result lies far beyond the range of a double, so infinity is the right answer. At the
    // other end the quotient must be exactly 0, since the fuzzy comparison has no tolerance around
    // zero.
    QVERIFY(std::isinf(TelemetryValue::scaled(5, std::numeric_limits<int>::min())));
    QCOMPARE(TelemetryValue::scaled(5, std::numeric_limits<int>::max()), 0.0);
    // A sample keeps 16 bits of each word: wider ones stay at the nearest end,
    // so that a huge decimals word still scales to nothing or to infinity.
    const TelemetryValue tiny(1, std::numeric_limits<int>::max(), 5, 0);
    QCOMPARE(tiny.decimals(), 32767);
    QCOMPARE(tiny.toDouble(), 0.0);
    // Type and decimals are both out of range, one at each end: 70000 stops at 32767 and the
    // smallest int at -32768. Plain truncation to 16 bits would give 4464 and 0 instead. The time
    // of -1 is kept as given.
    const TelemetryValue huge(70000, std::numeric_limits<int>::min(), 5, -1);
    QCOMPARE(huge.type(), 32767);
    QCOMPARE(huge.decimals(), -32768);
    QCOMPARE(huge.timestamp(), qint64(-1));
    QVERIFY(std::isinf(TelemetryValue(1, -32768, 5, 0).toDouble()));
}

// The flags argument only chooses longitude (1) or latitude (0). The constructor adds 2 to the
// decimals word for a negative angle, so -49.5 with flag 1 gives 3, and the raw word holds the
// angle without its sign.
void TestTelemetryRecords::gpsConstructor_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("raw");

    QTest::newRow("west longitude") << 1 << -49.5 << 3 << (49 << 16 | 30000);
    QTest::newRow("north latitude") << 0 << 50.25 << 0 << (50 << 16 | 15000);
    // 0.00751 minutes is 7.51 thousandths, stored as 8; cutting off the fraction would store 7.
    QTest::newRow("minutes rounded to nearest") << 0 << 10.0 + 0.00751 / 60 << 0 << (10 << 16 | 8);
    // Negative zero is not less than 0, so this row passes only if the sign itself is examined.
    QTest::newRow("negative zero is south") << 0 << -0.0 << 2 << 0;
    // Degrees keep eight bits: 300 - 256 = 44. The half degree still becomes 30 minutes, stored as
    // 30000.
    QTest::newRow("degrees modulo 256") << 1 << 300.5 << 1 << (44 << 16 | 30000);
}

void TestTelemetryRecords::gpsConstructor()
{
    QFETCH(int, flags);
    QFETCH(double, degrees);
    QFETCH(int, decimals);
    QFETCH(int, raw);

    const TelemetryValue value(uint8_t(flags), degrees, 42);
    QCOMPARE(value.type(), 9);
    QCOMPARE(value.decimals(), decimals);
    QCOMPARE(value.raw(), raw);
    QCOMPARE(value.timestamp(), qint64(42));
}

void TestTelemetryRecords::dateAndTimeConstructors()
{
    const TelemetryValue date(QDate(2019, 12, 31), 7);
    QCOMPARE(date.type(), 5);
    QCOMPARE(date.decimals(), 1);
    QCOMPARE(date.raw(), 31 << 16 | 12 << 8 | 19);
    QCOMPARE(date.toDouble(), 12.31);

    const TelemetryValue oldDate(QDate(1999, 2, 3), 7);
    // The year is stored relative to 2000 in one byte, so 1999 gives -1, which wraps to 255.
    QCOMPARE(oldDate.raw(), 3 << 16 | 2 << 8 | 255);

    const TelemetryValue time(QTime(23, 59, 58), 8);
    QCOMPARE(time.decimals(), 0);
    QCOMPARE(time.raw(), 23 << 16 | 59 << 8 | 58);
    QCOMPARE(time.toDouble(), 23 * 3600.0 + 59 * 60 + 58);
}

// The conversion applies after scaling: -1234 / 100 is -12.34 m, or -0.01234 km. The text keeps
// the two decimals of the logged value and so shows -0,01.
void TestTelemetryRecords::numberTextUsesConversion()
{
    TelemetryVar var(1, QStringLiteral("Height"), QStringLiteral("m"));
    var.setConversion(1, 1); // kilometres
    const TelemetryValue value(1, 2, -1234, 0);
    QCOMPARE(var.displayUnit(), QStringLiteral("km"));
    QCOMPARE(TelemetryValue::toString(value, &var, true), QStringLiteral("-0,01 km"));
    // The factor is a float widened to double. Writing 0.001 here would differ by about 5e-8
    // relative, more than QCOMPARE tolerates.
    QCOMPARE(var.convertValue(value), -12.34 * double(0.001f));
}

void TestTelemetryRecords::labelWithUnit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("conversion"); // index of the display conversion, 0 none
    QTest::addColumn<QString>("expected");
    QTest::newRow("logged unit") << "m" << 0 << "Height [m]";
    QTest::newRow("converted unit") << "m" << 1 << "Height [km]";
    // Fault: a GPS value without a unit read "Satellites []".
    QTest::newRow("no unit") << "" << 0 << "Height";
}

void TestTelemetryRecords::labelWithUnit()
{
    QFETCH(QString, unit);
    QFETCH(int, conversion);
    QFETCH(QString, expected);
    TelemetryVar var(1, QStringLiteral("Height"), unit);
    var.setConversion(1, uint8_t(conversion));
    QCOMPARE(var.labelWithUnit(), expected);
    // The separator belongs to the unit: with an empty unit the tab disappears together with the
    // brackets, and the leading space of the text stays.
    QCOMPARE(TelemetryVar::withUnit(QStringLiteral(" 1. Height"), unit, QLatin1Char('\t')),
        unit.isEmpty() ? QStringLiteral(" 1. Height") : QStringLiteral(" 1. Height\t[%1]").arg(unit));
}

// With the flag set, addValue() updates the extremes on each append, and a sample equal to the
// current extreme takes its place. In the first row the second 5 equals both the maximum and the
// minimum, so both indexes move to 1.
void TestTelemetryRecords::extremesWhileAppending_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<int>("maxIndex");
    QTest::addColumn<int>("minIndex");

    QTest::newRow("equal samples move both to the newest") << Samples { { 0, 5 }, { 1, 5 } } << 1 << 1;
    QTest::newRow("falling then rising") << Samples { { 0, 3 }, { 1, 1 }, { 2, 2 } } << 0 << 1;
    QTest::newRow("tie on the maximum") << Samples { { 0, 1 }, { 1, 3 }, { 2, 3 } } << 2 << 0;
    // A lone negative sample is also the maximum, so the search must start from the first sample
    // and not from 0.
    QTest::newRow("single sample") << Samples { { 0, -7 } } << 0 << 0;
}

void TestTelemetryRecords::extremesWhileAppending()
{
    QFETCH(Samples, samples);
    QFETCH(int, maxIndex);
    QFETCH(int, minIndex);

    TelemetryVar var(1, QString(), QString());
    for (const auto& sample : samples)
        var.addValue(TelemetryValue(0, 0, sample.second, sample.first), true);
    QCOMPARE(var.maxIndex(), maxIndex);
    QCOMPARE(var.minIndex(), minIndex);

    TelemetryVar untouched = varWith(samples);
    QCOMPARE(untouched.maxIndex(), -1);
    QCOMPARE(untouched.minIndex(), -1);
}

// finalize() sorts by time, subtracts the given start and then looks for the extremes. It returns
// the last rebased time, here 1500 - 1000 = 500.
void TestTelemetryRecords::finalizeSortsRebasesAndFindsExtremes()
{
    TelemetryVar var = varWith({ { 1500, 4 }, { 1100, 9 }, { 1300, -2 }, { 1200, 9 }, { 1400, -2 } });
    QCOMPARE(var.finalize(1000), 500.0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(samplesOf(var), (Samples { { 100, 9 }, { 200, 9 }, { 300, -2 }, { 400, -2 }, { 500, 4 } }));
    // Ties go to the later sample.
    QCOMPARE(var.maxIndex(), 1);
    QCOMPARE(var.minIndex(), 3);
    QCOMPARE(var.maxValue(), 9.0);
    QCOMPARE(var.minValue(), -2.0);
    QCOMPARE(var.lastTimestamp(), qint64(500));

    // Extremes compare numeric values, not raw numbers of different scales.
    TelemetryVar scaled(2, QString(), QString());
    // The values are 5 and 300 / 100 = 3, so the first sample is the maximum although its raw
    // number is the smaller one.
    scaled.addValue(TelemetryValue(1, 0, 5, 10), false);
    scaled.addValue(TelemetryValue(1, 2, 300, 20), false);
    scaled.finalize(0);
    QCOMPARE(scaled.maxIndex(), 0);
    QCOMPARE(scaled.minIndex(), 1);
}

// Queries on a variable without samples must answer with a neutral result: 0 for numbers, null for
// records, NaN for a reading and -1 for an index.
void TestTelemetryRecords::emptyVar()
{
    TelemetryVar var(3, QStringLiteral("Empty"), QStringLiteral("m"));
    QCOMPARE(var.minValue(), 0.0);
    QCOMPARE(var.maxValue(), 0.0);
    QVERIFY(!var.maxRecord());
    QVERIFY(!var.minRecord());
    QVERIFY(std::isnan(var.rawValueAt(0, nullptr, 1.0)));
    QCOMPARE(var.indexAtTime(0), -1);
    QCOMPARE(var.lastTimestamp(), qint64(0));
    QCOMPARE(var.valueType(), 0);
    QCOMPARE(var.decimals(), 0);
    QVERIFY(!var.isLatitude());
    // With no last sample the start time is not subtracted, so the length is 0 and not -100.
    QCOMPARE(var.finalize(100), 0.0);
    QCOMPARE(var.maxIndex(), -1);
    QCOMPARE(var.minIndex(), -1);
}

// The answer is the last sample at or before the time, so 250 gives index 1. Times before the
// first sample give 0, while those after the last give -1, even one millisecond later.
void TestTelemetryRecords::indexAtTime_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("index");

    // Samples at 100, 200, 300, 400.
    QTest::newRow("before the first") << qint64(50) << 0;
    QTest::newRow("at the first") << qint64(100) << 0;
    QTest::newRow("between") << qint64(250) << 1;
    QTest::newRow("exact middle") << qint64(300) << 2;
    QTest::newRow("at the last") << qint64(400) << 3;
    QTest::newRow("after the last") << qint64(401) << -1;
}

void TestTelemetryRecords::indexAtTime()
{
    QFETCH(qint64, time);
    QFETCH(int, index);
    const TelemetryVar var = varWith({ { 100, 1 }, { 200, 2 }, { 300, 3 }, { 400, 4 } });
    QCOMPARE(var.indexAtTime(time), index);
}

// Modes: 0 interpolates, 1 holds the previous sample, 2 holds it only across gaps of at most 1500
// ms, and other numbers such as 3 give NaN. Samples are timed in milliseconds but the wanted time
// is in seconds.
void TestTelemetryRecords::rawValueAt_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("expected");

    const Samples ramp { { 0, 0 }, { 1000, 10 }, { 2000, 30 } };
    // 1.5 s lies halfway between 10 at 1000 ms and 30 at 2000 ms, hence 20.
    QTest::newRow("linear inside") << ramp << 0 << 1.5 << 20.0;
    QTest::newRow("linear at a sample") << ramp << 0 << 1.0 << 10.0;
    QTest::newRow("previous") << ramp << 1 << 1.9 << 10.0;
    QTest::newRow("after the last") << ramp << 0 << 7.0 << 30.0;
    QTest::newRow("negative time") << ramp << 1 << -1.0 << 0.0;
    QTest::newRow("unknown mode") << ramp << 3 << 0.5 << noValue;
    QTest::newRow("one sample at 0, later") << Samples { { 0, 8 } } << 0 << 3.0 << 8.0;
    QTest::newRow("one sample at 0, negative") << Samples { { 0, 8 } } << 0 << -3.0 << 8.0;
    // A time before a sole sample that does not start at 0 has no value, whereas after it the
    // sample is held.
    QTest::newRow("one sample at 5 s, before") << Samples { { 5000, 8 } } << 0 << 2.0 << noValue;
    QTest::newRow("one sample at 5 s, after") << Samples { { 5000, 8 } } << 0 << 6.0 << 8.0;
    // Mode 2 does not interpolate: it returns the earlier 4, where mode 0 would give about 5.33.
    QTest::newRow("gap of 1500 ms") << Samples { { 0, 4 }, { 1500, 6 } } << 2 << 1.0 << 4.0;
    QTest::newRow("gap of 1501 ms") << Samples { { 0, 4 }, { 1501, 6 } } << 2 << 1.0 << noValue;
    // A gap that is too long hides only the times inside it; the sample at its start can still be
    // read.
    QTest::newRow("gap of 1501 ms at the sample") << Samples { { 0, 4 }, { 1501, 6 } } << 2 << 0.0 << 4.0;
}

void TestTelemetryRecords::rawValueAt()
{
    QFETCH(Samples, samples);
    QFETCH(int, mode);
    QFETCH(double, seconds);
    QFETCH(double, expected);

    const TelemetryVar var = varWith(samples);
    const double value = var.rawValueAt(mode, nullptr, seconds);
    // sameNumber() yields only true or false, so the value read is passed along for the failure
    // message.
    QVERIFY2(sameNumber(value, expected), qPrintable(QString::number(value)));
}

// The cursor keeps the index found by one reading so that the next can go on from there. It suits
// rising times only; passing null instead searches without that limit.
void TestTelemetryRecords::cursorMovesForwardOnly()
{
    TelemetryVar var = varWith({ { 0, 0 }, { 1000, 10 }, { 2000, 20 }, { 3000, 30 } }, QStringLiteral("m"));
    int cursor = 0;
    QCOMPARE(var.rawValueAt(1, &cursor, 2.5), 20.0);
    QCOMPARE(cursor, 2);
    // A cursor past the wanted time finds nothing and stays.
    QVERIFY(std::isnan(var.rawValueAt(1, &cursor, 0.5)));
    QCOMPARE(cursor, 2);
    // The cursor is still at 2, so this interpolates between 20 at 2 s and 30 at 3 s: 20 + 0.75 *
    // 10 = 27.5.
    QCOMPARE(var.rawValueAt(0, &cursor, 2.75), 27.5);

    var.setConversion(1, 2); // feet
    // valueAt() reads as rawValueAt() does and then converts: 15 m at 1.5 s, times the factor for
    // feet.
    QCOMPARE(var.valueAt(0, nullptr, 1.5), 15.0 * double(3.28084f));
    QVERIFY(std::isnan(var.valueAt(1, &cursor, 0.5)));
}

// removeBefore() keeps the last sample at or before the cut, so that a value exists at the new
// time 0, and subtracts the cut from the rest. With a cut at 250 the times 200, 300 and 400 become
// 0, 50 and 150.
void TestTelemetryRecords::removeBefore_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<qint64>("cut");
    QTest::addColumn<Samples>("expected");
    QTest::addColumn<Indexes>("extremes"); // max, min

    const Samples four { { 100, 1 }, { 200, 5 }, { 300, 2 }, { 400, 3 } };
    // The survivor at or before the cut used to get a negative time, which the
    // writer turned into a shifted row; times are clamped at 0.
    QTest::newRow("between samples") << four << qint64(250) << Samples { { 0, 5 }, { 50, 2 }, { 150, 3 } }
                                     << Indexes { 0, 1 };
    QTest::newRow("at a sample") << four << qint64(300) << Samples { { 0, 2 }, { 100, 3 } }
                                 << Indexes { 1, 0 };
    // With no sample before the cut all four remain, but they are still shifted by 50.
    QTest::newRow("before the first")
        << four << qint64(50) << Samples { { 50, 1 }, { 150, 5 }, { 250, 2 }, { 350, 3 } }
        << Indexes { 1, 0 };
    QTest::newRow("after the last") << four << qint64(500) << Samples {} << Indexes { 0, 0 };
    // A negative cut returns without searching for extremes, so the indexes stay at the -1 left by
    // varWith().
    QTest::newRow("negative time does nothing") << four << qint64(-1) << four << Indexes { -1, -1 };
}

void TestTelemetryRecords::removeBefore()
{
    QFETCH(Samples, samples);
    QFETCH(qint64, cut);
    QFETCH(Samples, expected);
    QFETCH(Indexes, extremes);

    TelemetryVar var = varWith(samples);
    var.removeBefore(cut);
    QCOMPARE(samplesOf(var), expected);
    QCOMPARE((Indexes { var.maxIndex(), var.minIndex() }), extremes);
}

// removeAfter() keeps the first sample past the cut, so values up to the cut can still be
// interpolated. Unlike removeBefore(), it leaves the times unchanged.
void TestTelemetryRecords::removeAfter_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<qint64>("cut");
    QTest::addColumn<Samples>("expected");

    const Samples four { { 100, 1 }, { 200, 5 }, { 300, 2 }, { 400, 3 } };
    QTest::newRow("between samples keeps the next one")
        << four << qint64(250) << Samples { { 100, 1 }, { 200, 5 }, { 300, 2 } };
    // Two samples remain even though both lie after the cut.
    QTest::newRow("before the first keeps two") << four << qint64(10) << Samples { { 100, 1 }, { 200, 5 } };
    QTest::newRow("at the last keeps all") << four << qint64(400) << four;
    QTest::newRow("after the last keeps all") << four << qint64(900) << four;
}

void TestTelemetryRecords::removeAfter()
{
    QFETCH(Samples, samples);
    QFETCH(qint64, cut);
    QFETCH(Samples, expected);

    TelemetryVar var = varWith(samples);
    var.removeAfter(cut);
    QCOMPARE(samplesOf(var), expected);
    // The extremes are checked only where something was removed. In both such rows the 5 at index
    // 1 is the largest and the 1 at index 0 the smallest.
    if (expected != samples) {
        QCOMPARE(var.maxIndex(), 1);
        QCOMPARE(var.minIndex(), 0);
    }
}

// The flag of addVar() asks for sorting by param. Without it variables stay in the order added (5,
// 2); one call with it sorts the whole list to 2, 3, 5, including those added earlier.
void TestTelemetryRecords::sensorVars()
{
    TelemetrySensor sensor(0x00020003, QStringLiteral("Device"));
    sensor.addVar(TelemetryVar(5, QStringLiteral("E"), QString()), false);
    sensor.addVar(TelemetryVar(2, QStringLiteral("B"), QString()), false);
    QCOMPARE(sensor.vars().at(0).param(), 5);
    sensor.addVar(TelemetryVar(3, QStringLiteral("C"), QString()), true);
    QCOMPARE(sensor.vars().at(0).param(), 2);
    QCOMPARE(sensor.vars().at(1).param(), 3);
    QCOMPARE(sensor.vars().at(2).param(), 5);
    // The variables were made without a sensor id, so addVar() has to put the sensor's own id on
    // each one.
    for (const TelemetryVar& var : sensor.vars())
        QCOMPARE(var.sensorId(), 0x00020003u);
    QCOMPARE(sensor.findVar(3)->label(), QStringLiteral("C"));
    QVERIFY(!sensor.findVar(4));
    // varByParam() gives access to the stored variable itself, so the new label shows up in the
    // later lookup.
    sensor.varByParam(5)->setLabel(QStringLiteral("Five"));
    QCOMPARE(sensor.findVar(5)->label(), QStringLiteral("Five"));
}

// Latitude and longitude are paired by the type and flags of their samples. The time variable has
// the same decimals word, 0, as the northern latitude, so only its type keeps it from being taken
// for one.
void TestTelemetryRecords::gpsPartner()
{
    TelemetrySensor sensor(1, QStringLiteral("GPS"));
    TelemetryVar time(1, QStringLiteral("Time"), QString());
    time.addValue(TelemetryValue(QTime(1, 2, 3), 0), false);
    TelemetryVar latitude(2, QStringLiteral("Latitude"), QString());
    latitude.addValue(TelemetryValue(uint8_t(0), 50.0, 0), false);
    TelemetryVar longitude(3, QStringLiteral("Longitude"), QString());
    longitude.addValue(TelemetryValue(uint8_t(TelemetryValue::LongitudeFlag), 14.0, 0), false);
    sensor.addVar(time, false);
    sensor.addVar(latitude, false);
    sensor.addVar(longitude, false);

    QVERIFY(sensor.findVar(2)->isLatitude());
    QVERIFY(!sensor.findVar(3)->isLatitude());
    // This compares addresses: the partner must be the variable held by the sensor, not an equal
    // copy.
    QCOMPARE(sensor.gpsPartner(*sensor.findVar(2)), sensor.findVar(3));
    QCOMPARE(sensor.gpsPartner(*sensor.findVar(3)), sensor.findVar(2));

    TelemetrySensor lonely(2, QStringLiteral("Half"));
    lonely.addVar(latitude, false);
    QVERIFY(!lonely.gpsPartner(*lonely.findVar(2)));
}

// An alarm without its own text builds one from its code, read as a character. Alarms made with a
// code get message class 2 unless another is given, while a default-constructed one has class 0.
void TestTelemetryRecords::alarmTexts()
{
    const TelemetryAlarm alarm(1500, uint8_t('A'));
    QCOMPARE(alarm.text(), QStringLiteral("Alarm: A"));
    QCOMPARE(alarm.deviceId, 0u);
    QCOMPARE(alarm.messageClass, 2);

    const TelemetryAlarm message(7, 10, QStringLiteral("Low battery"));
    QCOMPARE(message.text(), QStringLiteral("Low battery"));
    QCOMPARE(message.messageClass, 2);
    QCOMPARE(message.extra, uint8_t(0));

    const TelemetryAlarm full(7, 10, QStringLiteral("x"), 200, 5);
    QCOMPARE(full.extra, uint8_t(200));
    QCOMPARE(full.messageClass, 5);
    QVERIFY(message < TelemetryAlarm(20, uint8_t('B')));

    const TelemetryAlarm empty;
    QCOMPARE(empty.messageClass, 0);
    QCOMPARE(empty.timestamp, qint64(0));
}

void TestTelemetryRecords::packageLookups()
{
    TelemetryDataPackage package;
    QVERIFY(package.isEmpty());
    QVERIFY(package.isFresh());
    QVERIFY(!package.date().isValid());
    package.sensors().append(TelemetrySensor(10, QStringLiteral("A")));
    package.sensors().append(TelemetrySensor(20, QStringLiteral("B")));
    package.sensorById(20)->addVar(TelemetryVar(3, QStringLiteral("Volt"), QStringLiteral("V")), false);

    const TelemetryVar* var = package.findVar(TelemetrySimplePair(20, 3));
    QVERIFY(var);
    QCOMPARE(var->label(), QStringLiteral("Volt"));
    QCOMPARE(package.sensorOf(var)->name(), QStringLiteral("B"));
    QVERIFY(!package.sensorOf(nullptr));
    // Param 3 exists only under sensor 20, so a lookup has to match both halves of the pair.
    QVERIFY(!package.findVar(TelemetrySimplePair(10, 3)));
    QVERIFY(!package.findSensor(30));
    QVERIFY(!package.isLive(20, 3)); // no samples at all
    QVERIFY(!package.isLive(20, 4));

    package.setTitle(QStringLiteral("T"));
    package.alarms().append(TelemetryAlarm(1, uint8_t('x')));
    package.clear();
    QVERIFY(package.isEmpty());
    QVERIFY(package.alarms().isEmpty());
    QVERIFY(package.title().isEmpty());
    QVERIFY(!package.isUnsaved());
}

// The high byte is padded with a space and the low byte with a zero, both in upper-case
// hexadecimal, so the text is five characters wide for each row: 0x0105 gives " 1.05".
void TestTelemetryRecords::versionText_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");

    QTest::newRow("one digit high byte") << 0x0105 << " 1.05";
    QTest::newRow("letters upper case") << 0x1A0B << "1A.0B";
    QTest::newRow("zero") << 0 << " 0.00";
}

void TestTelemetryRecords::versionText()
{
    QFETCH(int, version);
    QFETCH(QString, text);
    QCOMPARE(versionToString(uint16_t(version)), text);
}

// Lookup by name works only for types registered at run time, and an unregistered name gives
// UnknownType. The name has to match the registered spelling, which is why the alias and the
// vector are looked up as strings of their own.
void TestTelemetryRecords::metaTypesRegistered()
{
    const TelemetrySimplePair pair(1, 2);
    QVERIFY(pair == TelemetrySimplePair(1, 2));
    QVERIFY(pair != TelemetrySimplePair(1, 3));
    QCOMPARE(QMetaType::type("TelemetrySimplePair"), TelemetrySimplePair::metaTypeId());
    const TelemetrySensor sensor(1, QStringLiteral("x"));
    QVERIFY(QMetaType::type("SensorVector") != QMetaType::UnknownType);
    const TelemetryDataPackage package;
    QVERIFY(QMetaType::type("TelemetryDataPackage") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("QVector<TelemetryDataPackage>") != QMetaType::UnknownType);
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestTelemetryRecords)
#include "tst_telemetryrecords.moc"
