/*
 * Checks the tables that turn a logged unit into the units a user can choose, and the ranges that
 * sort sensor ids into classes. A logged name leads to a list of target names and a kind; a
 * target's position in that list is the index that convertedUnitName and convertUnitValue take.
 * The tests therefore pin the order of the names as well as their spelling. Each test runs once
 * for every row that the function of the same name ending in _data adds. Sensor ids are looked up
 * separately from the units.
 */
#include "core/Units.h"

#include <QtTest>

// Lets QVariant hold a UnitKind, which addColumn and QFETCH need to carry it from the rows to the
// tests.
Q_DECLARE_METATYPE(UnitKind)

namespace {

// Built from the code point, so the text doesn't depend on the encoding in which the compiler
// reads the source.
const QString degreeC = QString(QChar(0x00B0)) + QLatin1Char('C');
const QString degreeF = QString(QChar(0x00B0)) + QLatin1Char('F');

} // namespace

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void targets_data();
    void targets();
    void indexOf_data();
    void indexOf();
    void convertedName_data();
    void convertedName();
    void convertValue_data();
    void convertValue();
    void deviceClass_data();
    void deviceClass();
};

void TestUnits::targets_data()
{
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<UnitKind>("kind");

    QTest::newRow("length") << "m" << QStringList { "m", "km", "ft.", "yd.", "mi." } << UnitLength;
    QTest::newRow("speed") << "m/s" << QStringList { "m/s", "km/h", "ft/s", "mph", "kt." } << UnitSpeed;
    QTest::newRow("temperature") << degreeC << QStringList { degreeC, degreeF } << UnitTemperature;
    QTest::newRow("pressure") << "kPa" << QStringList { "kPa", "hPa", "psi", "atm", "b" } << UnitPressure;
    QTest::newRow("volume") << "ml" << QStringList { "ml", "l", "hl", "floz", "gal" } << UnitVolume;
    // Here the first target differs from the logged name: "mlM" is what a log holds and "ml/m" is
    // what is shown. That is why "ml/m" as a logged unit, two rows below, finds nothing.
    QTest::newRow("flow") << "mlM" << QStringList { "ml/m", "l/m", "oz/m", "gpm" } << UnitFlow;
    QTest::newRow("target unit is not logged unit") << "km" << QStringList() << UnitNone;
    QTest::newRow("flow display name") << "ml/m" << QStringList() << UnitNone;
    QTest::newRow("case matters") << "M" << QStringList() << UnitNone;
    QTest::newRow("fahrenheit") << degreeF << QStringList() << UnitNone;
    QTest::newRow("C without degree") << "C" << QStringList() << UnitNone;
    // The UTF-8 bytes of the degree sign read as Latin-1 are another text.
    QTest::newRow("mis-decoded degree") << QString::fromLatin1("\xC2\xB0"
                                                               "C")
                                        << QStringList() << UnitNone;
    QTest::newRow("empty") << "" << QStringList() << UnitNone;
}

void TestUnits::targets()
{
    QFETCH(QString, logged);
    QFETCH(QStringList, names);
    QFETCH(UnitKind, kind);

    QCOMPARE(unitTargetNames(logged), names);

    int count = -1;
    // Both outputs start at values that no row expects, so a call that leaves them unset fails,
    // also for units without targets, where 0 and UnitNone must be written.
    UnitKind foundKind = UnitKind(-1);
    const char* const* targets = unitTargets(logged, &count, &foundKind);
    QCOMPARE(count, names.size());
    QCOMPARE(foundKind, kind);
    // A unit without targets gives a null pointer, not a pointer to an empty list. The loop below
    // is then skipped because count is 0.
    QCOMPARE(targets == nullptr, names.isEmpty());
    for (int i = 0; i < count; ++i)
        QCOMPARE(QString::fromUtf8(targets[i]), names.at(i));

    int countOnly = -1;
    // The kind is an optional output, and leaving it out must not change the count.
    unitTargets(logged, &countOnly);
    QCOMPARE(countOnly, names.size());
}

void TestUnits::indexOf_data()
{
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("index");
    QTest::addColumn<UnitKind>("kind");

    QTest::newRow("m ft.") << "m"
                           << "ft." << 2 << UnitLength;
    QTest::newRow("m mi. last") << "m"
                                << "mi." << 4 << UnitLength;
    QTest::newRow("m itself") << "m"
                              << "m" << 0 << UnitLength;
    // A target that isn't in the list gives 0, the same as the first entry, so the index alone
    // can't tell "not found" from "the logged unit itself". The kind still reports the list that
    // was searched.
    QTest::newRow("m FT. wrong case") << "m"
                                      << "FT." << 0 << UnitLength;
    QTest::newRow("m ft without dot") << "m"
                                      << "ft" << 0 << UnitLength;
    QTest::newRow("m/s kt.") << "m/s"
                             << "kt." << 4 << UnitSpeed;
    QTest::newRow("m/s mph") << "m/s"
                             << "mph" << 3 << UnitSpeed;
    QTest::newRow("degree F") << degreeC << degreeF << 1 << UnitTemperature;
    QTest::newRow("degree F from UTF-8") << QString::fromUtf8("\xC2\xB0"
                                                              "C")
                                         << QString::fromUtf8("\xC2\xB0"
                                                              "F")
                                         << 1 << UnitTemperature;
    QTest::newRow("degree mis-decoded target") << degreeC
                                               << QString::fromLatin1("\xC2\xB0"
                                                                      "F")
                                               << 0 << UnitTemperature;
    QTest::newRow("kPa b") << "kPa"
                           << "b" << 4 << UnitPressure;
    QTest::newRow("kPa psi") << "kPa"
                             << "psi" << 2 << UnitPressure;
    QTest::newRow("ml gal") << "ml"
                            << "gal" << 4 << UnitVolume;
    QTest::newRow("ml hl") << "ml"
                           << "hl" << 2 << UnitVolume;
    QTest::newRow("mlM gpm") << "mlM"
                             << "gpm" << 3 << UnitFlow;
    QTest::newRow("mlM ml/m") << "mlM"
                              << "ml/m" << 0 << UnitFlow;
    // "gal" is a target of volume, but only the list of the logged unit is searched. Flow has
    // "gpm" instead, so the result is 0.
    QTest::newRow("mlM gal from volume") << "mlM"
                                         << "gal" << 0 << UnitFlow;
    QTest::newRow("V anything") << "V"
                                << "km" << 0 << UnitNone;
    QTest::newRow("V V") << "V"
                         << "V" << 0 << UnitNone;
}

void TestUnits::indexOf()
{
    QFETCH(QString, logged);
    QFETCH(QString, target);
    QFETCH(int, index);
    QFETCH(UnitKind, kind);

    UnitKind found = UnitKind(-1);
    QCOMPARE(unitIndexOf(logged, target, &found), index);
    QCOMPARE(found, kind);
    QCOMPARE(unitIndexOf(logged, target), index);
}

void TestUnits::convertedName_data()
{
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    QTest::newRow("m 0") << "m" << 0 << "m";
    QTest::newRow("m 3") << "m" << 3 << "yd.";
    // The list for "m" has five names, at 0 to 4, so 5 is the first index outside it and gives
    // back the logged name.
    QTest::newRow("m 5 outside") << "m" << 5 << "m";
    QTest::newRow("m -1 outside") << "m" << -1 << "m";
    QTest::newRow("m/s 1") << "m/s" << 1 << "km/h";
    QTest::newRow("degree 0") << degreeC << 0 << degreeC;
    QTest::newRow("degree 1") << degreeC << 1 << degreeF;
    // Temperature doesn't check the index against its list: 0 keeps Celsius, and anything else, -1
    // included, means Fahrenheit. The other units return the logged name for such an index.
    QTest::newRow("degree 7 still F") << degreeC << 7 << degreeF;
    QTest::newRow("degree -1 still F") << degreeC << -1 << degreeF;
    QTest::newRow("kPa 4") << "kPa" << 4 << "b";
    QTest::newRow("ml 3") << "ml" << 3 << "floz";
    QTest::newRow("mlM 0") << "mlM" << 0 << "ml/m";
    QTest::newRow("mlM 2") << "mlM" << 2 << "oz/m";
    // Flow has only four names. The fallback is the logged "mlM", not the display name "ml/m" that
    // index 0 gives.
    QTest::newRow("mlM 4 outside") << "mlM" << 4 << "mlM";
    QTest::newRow("other unit") << "V" << 1 << "V";
}

void TestUnits::convertedName()
{
    QFETCH(QString, logged);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(convertedUnitName(logged, index), expected);
}

void TestUnits::convertValue_data()
{
    QTest::addColumn<UnitKind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    // Factors are single precision widened to double, so results carry float rounding.
    QTest::newRow("length km") << UnitLength << 1 << 1000.0 << 1000.0 * double(0.001f);
    QTest::newRow("length ft.") << UnitLength << 2 << 10.0 << 10.0 * double(3.28084f);
    QTest::newRow("length mi.") << UnitLength << 4 << 5000.0 << 5000.0 * double(0.000621371f);
    QTest::newRow("speed km/h") << UnitSpeed << 1 << 10.0 << 10.0 * double(3.6f);
    QTest::newRow("speed kt.") << UnitSpeed << 4 << 10.0 << 10.0 * double(1.94384f);
    // The factor 10 is exact in single precision, so this row needs no cast to match.
    QTest::newRow("pressure hPa") << UnitPressure << 1 << 101.3 << 101.3 * 10.0;
    QTest::newRow("pressure psi") << UnitPressure << 2 << 100.0 << 100.0 * double(0.14503789f);
    QTest::newRow("pressure atm") << UnitPressure << 3 << 101.325 << 101.325 * double(0.00986923f);
    QTest::newRow("pressure b") << UnitPressure << 4 << 100.0 << 100.0 * double(0.01f);
    QTest::newRow("volume hl") << UnitVolume << 2 << 1e5 << 1e5 * double(1e-05f);
    QTest::newRow("volume floz") << UnitVolume << 3 << 100.0 << 100.0 * double(0.033814f);
    QTest::newRow("volume gal") << UnitVolume << 4 << 1000.0 << 1000.0 * double(0.00026417f);
    QTest::newRow("flow l/m") << UnitFlow << 1 << 1000.0 << 1000.0 * double(0.001f);
    // Flow and volume don't share their ounce factor: 100 gives about 3.381 here and about 3.3814
    // for volume. Merging the two tables would break this row.
    QTest::newRow("flow oz/m shorter factor") << UnitFlow << 2 << 100.0 << 100.0 * double(0.03381f);
    QTest::newRow("flow gpm shorter factor") << UnitFlow << 3 << 1000.0 << 1000.0 * double(0.0002641f);
    // 100 * 1.8 + 32 is 212. The result must be exact, so the rule of the single-precision factors
    // doesn't hold here: 1.8f widened to double would give about 211.999995.
    QTest::newRow("temperature F") << UnitTemperature << 1 << 100.0 << 212.0;
    QTest::newRow("temperature F negative") << UnitTemperature << 1 << -40.0 << -40.0;
    // Follows the same rule as convertedUnitName, where any index but 0 means Fahrenheit. Name and
    // value have to agree on this, or a number would be shown with the wrong unit.
    QTest::newRow("temperature F any index") << UnitTemperature << 5 << 0.0 << 32.0;
    QTest::newRow("temperature C") << UnitTemperature << 0 << 37.5 << 37.5;
    QTest::newRow("index 0 is identity") << UnitSpeed << 0 << 12.345 << 12.345;
    QTest::newRow("no kind") << UnitNone << 3 << 12.345 << 12.345;
    // Indexes beyond a list never come from unitIndexOf; they must not read past the table.
    QTest::newRow("index beyond flow list") << UnitFlow << 4 << 12.345 << 12.345;
    QTest::newRow("negative index") << UnitLength << -1 << 12.345 << 12.345;
    QTest::newRow("unknown kind") << UnitKind(7) << 1 << 12.345 << 12.345;
}

void TestUnits::convertValue()
{
    QFETCH(UnitKind, kind);
    QFETCH(int, index);
    QFETCH(double, value);
    QFETCH(double, expected);

    const double result = convertUnitValue(kind, index, value);
    // Exact: a double-precision factor would differ in the low digits.
    QVERIFY2(result == expected, qPrintable(QString::number(result, 'g', 17)));
}

void TestUnits::deviceClass_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<int>("deviceClass");

    // The position of a range in this array is the class number the test expects, so a range put
    // in the middle would shift all the later ones. The order isn't by code: 0xA301 is class 17
    // and 0xA300 is class 18.
    const struct
    {
        uint low, high;
    } ranges[] = {
        { 0xA544, 0xA6A9 },
        { 0xA801, 0xA804 },
        { 0xA821, 0xA824 },
        { 0xA831, 0xA834 },
        { 0xA835, 0xA838 },
        { 0xA851, 0xA854 },
        { 0xA855, 0xA858 },
        { 0xA861, 0xA864 },
        { 0xA865, 0xA868 },
        { 0xA871, 0xA874 },
        { 0xA881, 0xA884 },
        { 0xA885, 0xA888 },
        { 0xA8A1, 0xA8A4 },
        { 0xA8B1, 0xA8B4 },
        { 0xA8C1, 0xA8C4 },
        { 0xA8D1, 0xA8D4 },
        { 0xA911, 0xA928 },
        { 0xA301, 0xA301 },
        { 0xA300, 0xA300 },
        { 0xA931, 0xA954 },
        { 0xA424, 0xA424 },
        { 0xAA81, 0xAA83 },
    };
    // Tests both ends of each range, since both belong to it. Classes 17, 18 and 20 hold a single
    // code, so their two rows test the same value.
    for (int i = 0; i < int(std::size(ranges)); ++i) {
        QTest::addRow("class %d low", i) << ranges[i].low << i;
        QTest::addRow("class %d high", i) << ranges[i].high << i;
    }
    // The u suffix makes the literal a uint, as the column was declared; QTest requires the type
    // of each value to match its column.
    QTest::newRow("below class 0") << 0xA543u << -1;
    QTest::newRow("above class 0") << 0xA6AAu << -1;
    QTest::newRow("below gps") << 0xA800u << -1;
    QTest::newRow("above gps") << 0xA805u << -1;
    QTest::newRow("inside class 16") << 0xA920u << 16;
    // Classes 16 and 19 leave 0xA929 to 0xA930 free between them, and a code in such a gap belongs
    // to no class.
    QTest::newRow("gap 16 to 19") << 0xA929u << -1;
    QTest::newRow("below 18") << 0xA2FFu << -1;
    QTest::newRow("above 17") << 0xA302u << -1;
    QTest::newRow("above 21") << 0xAA84u << -1;
    QTest::newRow("unrelated") << 0x1234u << -1;
    QTest::newRow("zero") << 0x0000u << -1;
    QTest::newRow("all ones") << 0xFFFFu << -1;
}

void TestUnits::deviceClass()
{
    QFETCH(uint, code);
    QFETCH(int, deviceClass);

    // Only the product code in the low half counts; the high half is the device's serial part.
    for (uint32_t high : { 0x0000u, 0x0001u, 0x1234u, 0xA801u, 0x8000u, 0xFFFFu }) {
        const uint32_t id = (high << 16) | code;
        QCOMPARE(sensorIdRangeIndex(id), deviceClass);
        // Class 1 is the range 0xA801 to 0xA804, so id 0x1234A801 is a GPS sensor and 0x1234A805
        // isn't. Checking this for every row keeps the two functions in agreement.
        QCOMPARE(isGpsSensorId(id), deviceClass == 1);
    }
}

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
