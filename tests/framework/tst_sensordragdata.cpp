/*
 * Checks how a sensor parameter travels through a drag: written as MIME data, read back from it,
 * and looked up in a telemetry package. The binary form is five bytes, the sensor id with its
 * highest byte first and then the low byte of the parameter; the JSON and plain text forms carry
 * the same pair as an object. A GPS parameter also offers the five bytes under a format of its
 * own. Further tests feed in content written by hand, both valid and malformed, and the last one
 * follows a drag through to the variable it names.
 */
#include "framework/SensorDragData.h"
#include "telemetry/TelemetryDataPackage.h"

#include <QMimeData>
#include <QtTest>

#include <memory>

namespace {

const QString sensorFormat = QString::fromLatin1(SensorDragData::SensorFormat);
const QString gpsFormat = QString::fromLatin1(SensorDragData::GpsFormat);
const QString jsonFormat = QString::fromLatin1(SensorDragData::JsonFormat);
const QString textFormat = QString::fromLatin1(SensorDragData::TextFormat);

// Adds the values in the order given, which matters because the first sample decides whether a
// parameter counts as GPS.
TelemetryVar varWith(int param, const QVector<TelemetryValue>& values)
{
    TelemetryVar var(param, QStringLiteral("P%1").arg(param), QString());
    for (const TelemetryValue& value : values)
        var.addValue(value, false);
    return var;
}

// Offers the content under one format only, unlike toMimeData(), so a reader cannot fall back on
// another.
std::unique_ptr<QMimeData> mimeWith(const QString& format, const QByteArray& content)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(format, content);
    return data;
}

} // namespace

// Lets QVector<TelemetryValue> serve as a test data column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(TelemetryValue)

class TestSensorDragData : public QObject
{
    Q_OBJECT

private slots:
    void writtenFormats_data();
    void writtenFormats();
    void gpsFormatFollowsFirstSample_data();
    void gpsFormatFollowsFirstSample();
    void readsForeignBytesAndText_data();
    void readsForeignBytesAndText();
    void malformedIsRefused_data();
    void malformedIsRefused();
    void missingFormatIsRefused();
    void dropFindsTheParameter();
};

void TestSensorDragData::writtenFormats_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("param");
    QTest::addColumn<bool>("gps");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");

    // 291 is 0x123 and 200 is 0xC8, which gives the bytes 00 00 01 23 C8.
    QTest::newRow("plain") << 291u << 200 << false << QByteArray::fromHex("00000123c8")
                           << QByteArray("{\"Sensor\":291,\"Param\":200}");
    // The text must show the id as unsigned: 0x80000001 is 2147483649, where a signed 32-bit
    // number would come out negative.
    QTest::newRow("top bit set") << 0x80000001u << 5 << true << QByteArray::fromHex("8000000105")
                                 << QByteArray("{\"Sensor\":2147483649,\"Param\":5}");
    QTest::newRow("all ones") << 0xFFFFFFFFu << 255 << false << QByteArray::fromHex("ffffffffff")
                              << QByteArray("{\"Sensor\":4294967295,\"Param\":255}");
    QTest::newRow("zero") << 0u << 0 << false << QByteArray::fromHex("0000000000")
                          << QByteArray("{\"Sensor\":0,\"Param\":0}");
    // A parameter wider than a byte is cut when written: 0x1FE & 0xFF is 0xFE, so the last byte is
    // fe and the text says 254.
    QTest::newRow("param low byte") << 0x00A40003u << 0x1FE << true << QByteArray::fromHex("00a40003fe")
                                    << QByteArray("{\"Sensor\":10747907,\"Param\":254}");
}

void TestSensorDragData::writtenFormats()
{
    QFETCH(uint, id);
    QFETCH(int, param);
    QFETCH(bool, gps);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);

    const SensorDragData drag(id, param, gps);
    QCOMPARE(drag.payload(), bytes);
    QCOMPARE(drag.jsonText(), text);

    // The caller owns what toMimeData() returns, so it is put into a unique_ptr at once.
    std::unique_ptr<QMimeData> data(drag.toMimeData());
    QStringList expected { sensorFormat, jsonFormat, textFormat };
    if (gps)
        expected << gpsFormat;
    QStringList formats = data->formats();
    // Both lists are sorted because only the set of formats matters. Comparing them whole also
    // proves that a plain parameter does not offer the GPS format.
    formats.sort();
    expected.sort();
    QCOMPARE(formats, expected);
    QCOMPARE(data->data(sensorFormat), bytes);
    QCOMPARE(data->data(jsonFormat), text);
    QCOMPARE(data->data(textFormat), text);
    if (gps)
        QCOMPARE(data->data(gpsFormat), bytes);

    // Every format reads back as the same parameter.
    for (const QString& format : qAsConst(expected)) {
        const auto back = SensorDragData::fromMimeData(data.get(), format);
        QVERIFY2(back, qPrintable(format));
        QCOMPARE(back->sensorId(), uint32_t(id));
        // Compared with the low byte, as the rest is lost in writing: 0x1FE comes back as 254.
        QCOMPARE(int(back->param()), param & 0xFF);
        // Holds for each format, although neither the five bytes nor the JSON text has a field for
        // it. A GPS parameter read through the plain sensor format is still GPS.
        QCOMPARE(back->isGps(), gps);
        QVERIFY(back->pair() == TelemetrySimplePair(id, uint32_t(param & 0xFF)));
    }
}

void TestSensorDragData::gpsFormatFollowsFirstSample_data()
{
    QTest::addColumn<QVector<TelemetryValue>>("values");
    QTest::addColumn<bool>("gps");

    const TelemetryValue coordinate(uint8_t(0), 50.5, 0);
    const TelemetryValue number(1, 0, 12, 10);
    QTest::newRow("coordinates") << QVector<TelemetryValue> { coordinate, coordinate } << true;
    // This row and the next hold the same two samples in opposite order, so only the first one can
    // make the difference.
    QTest::newRow("coordinate first") << QVector<TelemetryValue> { coordinate, number } << true;
    QTest::newRow("number first") << QVector<TelemetryValue> { number, coordinate } << false;
    QTest::newRow("date") << QVector<TelemetryValue> { TelemetryValue(QDate(2024, 5, 1), 0) } << false;
    // Without a first sample to look at, the parameter counts as plain.
    QTest::newRow("no samples") << QVector<TelemetryValue>() << false;
}

void TestSensorDragData::gpsFormatFollowsFirstSample()
{
    QFETCH(QVector<TelemetryValue>, values);
    QFETCH(bool, gps);

    TelemetrySensor sensor(0x00A40003, QStringLiteral("GPS"));
    // varWith() names no sensor. The id in the payload below comes from the sensor that the
    // variable is added to.
    sensor.addVar(varWith(2, values), false);
    const SensorDragData drag(sensor.vars().constFirst());
    QCOMPARE(drag.payload(), QByteArray::fromHex("00a4000302"));
    QCOMPARE(drag.isGps(), gps);
    std::unique_ptr<QMimeData> data(drag.toMimeData());
    QCOMPARE(data->hasFormat(gpsFormat), gps);
}

void TestSensorDragData::readsForeignBytesAndText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("param");

    QTest::newRow("bytes") << sensorFormat << QByteArray::fromHex("00000123c8") << 291u << 200;
    // Both parts have their top bit set: read as signed, 0xFFFFFFFE would be -2 and 0x80 would be
    // -128 instead of 128.
    QTest::newRow("gps bytes") << gpsFormat << QByteArray::fromHex("fffffffe80") << 0xFFFFFFFEu << 128;
    QTest::newRow("json") << jsonFormat << QByteArray("{\"Sensor\":291,\"Param\":200}") << 291u << 200;
    // Blanks, a line break and swapped keys are all valid JSON, so the reader may not rely on the
    // exact text that jsonText() writes.
    QTest::newRow("json blanks, other order")
        << jsonFormat << QByteArray(" { \"Param\" : 7 ,\n \"Sensor\" : 4294967295 } ") << 0xFFFFFFFFu << 7;
    QTest::newRow("plain text") << textFormat << QByteArray("{\"Sensor\":2147483649,\"Param\":0}")
                                << 0x80000001u << 0;
}

void TestSensorDragData::readsForeignBytesAndText()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, content);
    QFETCH(uint, id);
    QFETCH(int, param);

    const auto data = mimeWith(format, content);
    const auto drag = SensorDragData::fromMimeData(data.get(), format);
    QVERIFY(drag);
    QCOMPARE(drag->sensorId(), uint32_t(id));
    QCOMPARE(int(drag->param()), param);
    // With a single format on offer, the result is GPS exactly when that format is the GPS one.
    QCOMPARE(drag->isGps(), format == gpsFormat);
}

void TestSensorDragData::malformedIsRefused_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("empty bytes") << sensorFormat << QByteArray();
    // One byte short, and one too many in the next row: the length must be exactly five.
    QTest::newRow("four bytes") << sensorFormat << QByteArray::fromHex("00000123");
    QTest::newRow("six bytes") << sensorFormat << QByteArray::fromHex("00000123c800");
    QTest::newRow("short gps bytes") << gpsFormat << QByteArray::fromHex("01");
    // Each form is refused under the other's format. This text has 22 bytes, and the five bytes in
    // the next row are not JSON.
    QTest::newRow("json as bytes") << sensorFormat << QByteArray("{\"Sensor\":1,\"Param\":2}");
    QTest::newRow("bytes as json") << jsonFormat << QByteArray::fromHex("00000123c8");
    QTest::newRow("empty text") << jsonFormat << QByteArray();
    QTest::newRow("not json") << textFormat << QByteArray("Sensor 1 Param 2");
    QTest::newRow("cut off") << jsonFormat << QByteArray("{\"Sensor\":1,\"Param\":");
    // Valid JSON with both numbers in it, but not an object, so there are no keys to find them by.
    QTest::newRow("array") << jsonFormat << QByteArray("[291,200]");
    QTest::newRow("no param") << jsonFormat << QByteArray("{\"Sensor\":1}");
    QTest::newRow("no sensor") << jsonFormat << QByteArray("{\"Param\":1}");
    // A number in quotes is not converted.
    QTest::newRow("text id") << jsonFormat << QByteArray("{\"Sensor\":\"1\",\"Param\":2}");
    // The first value that does not fit a byte. Reading refuses it instead of cutting it to 0,
    // while writing does cut a wide parameter.
    QTest::newRow("param above a byte") << jsonFormat << QByteArray("{\"Sensor\":1,\"Param\":256}");
    QTest::newRow("negative param") << textFormat << QByteArray("{\"Sensor\":1,\"Param\":-1}");
}

void TestSensorDragData::malformedIsRefused()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, content);

    const auto data = mimeWith(format, content);
    QVERIFY(!SensorDragData::fromMimeData(data.get(), format));
}

void TestSensorDragData::missingFormatIsRefused()
{
    // A drag of other data offers none of the formats.
    const auto files = mimeWith(QStringLiteral("text/uri-list"), QByteArray("file:///tmp/a.log\r\n"));
    for (const QString& format : { sensorFormat, gpsFormat, jsonFormat, textFormat })
        QVERIFY(!SensorDragData::fromMimeData(files.get(), format));
    // Missing data gives an empty result too, so a caller may pass a null pointer.
    QVERIFY(!SensorDragData::fromMimeData(nullptr, sensorFormat));

    // The map window reads only the GPS format, which plain parameters lack.
    std::unique_ptr<QMimeData> plain(SensorDragData(291, 200, false).toMimeData());
    QVERIFY(!SensorDragData::fromMimeData(plain.get(), gpsFormat));
    // A format that is not a sensor format is never read, even when present.
    const auto html = mimeWith(QStringLiteral("text/html"), QByteArray("{\"Sensor\":1,\"Param\":2}"));
    QVERIFY(!SensorDragData::fromMimeData(html.get(), QStringLiteral("text/html")));
}

void TestSensorDragData::dropFindsTheParameter()
{
    TelemetryDataPackage package;
    TelemetrySensor vario(0x80000123, QStringLiteral("Vario"));
    vario.addVar(varWith(200, { TelemetryValue(1, 0, 1, 0) }), false);
    // A second parameter of the same sensor, so that finding the sensor alone is not enough.
    vario.addVar(varWith(3, {}), false);
    package.sensors().append(vario);
    // Taken after the append, because findVar() is compared by address and must return the
    // package's own variable. Adding to the package after this could leave the pointer dangling.
    const TelemetryVar* expected = &package.sensors().at(0).vars().at(0);

    std::unique_ptr<QMimeData> data(SensorDragData(*expected).toMimeData());
    for (const QString& format : { sensorFormat, jsonFormat, textFormat }) {
        const auto drag = SensorDragData::fromMimeData(data.get(), format);
        QVERIFY(drag);
        QCOMPARE(package.findVar(drag->pair()), expected);
    }
    // A parameter that the open log does not have names nothing.
    QVERIFY(!package.findVar(SensorDragData(0x80000123, 4, false).pair()));
    // Differs from the sensor in the package only in the top bit of the id, so all 32 bits have to
    // match.
    QVERIFY(!package.findVar(SensorDragData(0x123, 200, false).pair()));
}

// QMimeData belongs to Qt Core, so these tests run without a GUI application or a display.
QTEST_GUILESS_MAIN(TestSensorDragData)
#include "tst_sensordragdata.moc"
