/*
 * Exports small GPS logs, built in memory, through KMLWriter and checks the files on disk. The
 * helper write() passes parameters 2, 3 and 6 of a sensor to a new writer and returns its result
 * and error text. Successful exports are compared byte for byte with a stored file, parsed back,
 * or searched for exact text. Refused or failed ones must return false with an error text, and a
 * file already at the path must keep its content. The tests share one temporary folder but use
 * different file names, so none relies on another's output.
 */
#include "maps/engine/KMLWriter.h"
#include "tests/maps/engine/MapsTestTools.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Latitude 2, longitude 3 and altitude 6 of a GPS device. The fix at 2 s has
// no latitude and the one at 3 s no longitude: both stay out of the line.
TelemetrySensor smallTrack()
{
    // Only the fixes at 0, 1 and 4 s have both coordinates, so the line gets three points.
    // Altitude is stored with four decimals: 1234.5678 becomes the raw number 12345678.
    return sensorWith(gpsDeviceId, QStringLiteral("GPS"),
        { coordinateVar(
              2, false, { { 0, 49.5 }, { 1000, 49.51 }, { 2000, 0 }, { 3000, 49.53 }, { 4000, 49.54 } }),
            coordinateVar(
                3, true, { { 0, 14.5 }, { 1000, 14.51 }, { 2000, 14.52 }, { 3000, 0 }, { 4000, 14.54 } }),
            numberVar(6, QStringLiteral("Altitude"), QStringLiteral("m"), 4,
                { { 0, 0 }, { 1000, 1234.5678 }, { 4000, 250 } }) });
}

} // namespace

class TestKMLWriter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder;

    // Index 0 is always the start; lastIndex is passed on unchecked, so the writer's own clamping
    // is tested. The error text is fetched before the writer goes out of scope, after a success
    // too.
    static bool write(
        const TelemetrySensor& sensor, const QString& path, int lastIndex, QString* error = nullptr)
    {
        KMLWriter writer;
        writer.setFirstIndex(0);
        writer.setLastIndex(lastIndex);
        writer.setSensors(sensor.findVar(2), sensor.findVar(3), sensor.findVar(6));
        const bool ok = writer.write(path);
        if (error)
            *error = writer.errorString();
        return ok;
    }

private slots:
    void initTestCase() { QVERIFY(folder.isValid()); }

    // The landing index is clamped to the last longitude sample.
    void golden_data()
    {
        // The longitude has five samples, so its last index is 4: 5 and 1000 must both end there,
        // and all three rows give the same file.
        QTest::addColumn<int>("lastIndex");
        QTest::newRow("number of samples") << 5;
        QTest::newRow("last sample") << 4;
        QTest::newRow("far beyond") << 1000;
    }

    void golden()
    {
        QFETCH(int, lastIndex);
        const QString path = folder.filePath(QStringLiteral("track.kml"));
        QVERIFY(write(smallTrack(), path, lastIndex));
        const QByteArray written = readFile(path);
        const QByteArray expected
            = readFile(qEnvironmentVariable("TEST_SOURCE_DIR") + QStringLiteral("/maps/engine/data/track.kml"));
        // Stops on a reference that is empty or not XML, so that the writer's output is not
        // measured against it.
        QVERIFY(expected.startsWith("<?xml"));
        QCOMPARE(written, expected);

        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        QVERIFY2(!xmllint.isEmpty(), "xmllint is missing (package libxml2-utils)");
        QProcess lint;
        // With --noout xmllint prints no document; its exit code alone tells whether the file
        // parses.
        lint.start(xmllint, { QStringLiteral("--noout"), path });
        QVERIFY(lint.waitForFinished(10000));
        QCOMPARE(lint.exitCode(), 0);
    }

    void readBack()
    {
        const QString path = folder.filePath(QStringLiteral("read.kml"));
        QVERIFY(write(smallTrack(), path, 5));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList names;
        QStringList coordinates;
        // atEnd() is also true after a parse error, so a broken file ends the loop early and
        // hasError() has to be checked after it.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("kml"))
                QCOMPARE(xml.namespaceUri().toString(), QStringLiteral("http://earth.google.com/kml/2.0"));
            else if (xml.name() == QLatin1String("name"))
                names.append(xml.readElementText());
            else if (xml.name() == QLatin1String("coordinates"))
                coordinates.append(xml.readElementText().simplified());
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(names, QStringList({ "GPS tracklog", "Start", "Landing" }));
        QCOMPARE(coordinates.size(), 3);
        // The line comes first in the file, then the start and landing markers. simplified() has
        // turned its line breaks and indents into single spaces, so each part is one fix.
        const QStringList line = coordinates.at(0).split(QLatin1Char(' '));
        QCOMPARE(line.size(), 3);
        QCOMPARE(line.constFirst(), coordinates.at(1));
        QCOMPARE(line.constLast(), coordinates.at(2));
    }

    // A 0 coordinate leaves the line, not the markers.
    void zeroCoordinatesInMarkers()
    {
        // Each fix lacks one coordinate, so the line stays empty while the markers show longitude
        // first: 14.4,0 and 0,49.6. The altitude has no samples and is written as 0.
        const TelemetrySensor track = sensorWith(gpsDeviceId, QStringLiteral("GPS"),
            { coordinateVar(2, false, { { 0, 0 }, { 1000, 49.6 } }),
                coordinateVar(3, true, { { 0, 14.4 }, { 1000, 0 } }),
                numberVar(6, QStringLiteral("Altitude"), QStringLiteral("m"), 0, {}) });
        const QString path = folder.filePath(QStringLiteral("zero.kml"));
        QVERIFY(write(track, path, 2));
        const QByteArray text = readFile(path);
        QVERIFY(text.contains("<coordinates>\n     </coordinates>"));
        QVERIFY(text.contains("<coordinates>14.4000000,0.0000000,0 </coordinates>"));
        QVERIFY(text.contains("<coordinates>0.0000000,49.6000000,0 </coordinates>"));
    }

    // A longitude without samples gave a last index of -1 and a read before
    // the first sample.
    void refusedWithoutSamples_data()
    {
        QTest::addColumn<bool>("emptyLongitude");
        QTest::addColumn<QString>("reason");
        QTest::newRow("longitude") << true << "longitude";
        QTest::newRow("latitude") << false << "latitude";
    }

    void refusedWithoutSamples()
    {
        QFETCH(bool, emptyLongitude);
        QFETCH(QString, reason);
        // Just one coordinate is empty per row and the other has a sample, so the error must name
        // the right one.
        const TelemetrySensor track = sensorWith(gpsDeviceId, QStringLiteral("GPS"),
            { coordinateVar(
                  2, false, emptyLongitude ? QVector<TestSample>({ { 0, 49 } }) : QVector<TestSample>()),
                coordinateVar(
                    3, true, emptyLongitude ? QVector<TestSample>() : QVector<TestSample>({ { 0, 14 } })),
                numberVar(6, QStringLiteral("Altitude"), QStringLiteral("m"), 0, { { 0, 1 } }) });
        const QString path = folder.filePath(QStringLiteral("old.kml"));
        QVERIFY(writeFile(path, "old content"));
        QString error;
        QVERIFY(!write(track, path, 0, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(readFile(path), QByteArray("old content"));
    }

    void missingFolder()
    {
        QString error;
        QVERIFY(!write(smallTrack(), folder.filePath(QStringLiteral("no/such/folder/t.kml")), 5, &error));
        QVERIFY(!error.isEmpty());
    }

    // The old file was truncated first and write errors went unnoticed.
    void fullDiskKeepsOldFile()
    {
        // No coordinate is 0, so all 2000 fixes belong in the line. At 21 characters or more for
        // each pair, that is over 40000 bytes, far beyond the limit of 4096 set below.
        QVector<TestSample> lat;
        QVector<TestSample> lng;
        for (int i = 0; i < 2000; ++i) {
            lat.append({ i * 1000, 49 + i / 10000.0 });
            lng.append({ i * 1000, 14 + i / 10000.0 });
        }
        const TelemetrySensor big = sensorWith(gpsDeviceId, QStringLiteral("GPS"),
            { coordinateVar(2, false, lat), coordinateVar(3, true, lng),
                numberVar(6, QStringLiteral("Altitude"), QStringLiteral("m"), 0, { { 0, 300 } }) });
        const QString path = folder.filePath(QStringLiteral("full.kml"));
        QVERIFY(writeFile(path, "previous export"));

        rlimit previous {};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &previous) == 0);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error instead, so this must come before the limit is
        // lowered.
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        // Only the soft limit changes; lowering the hard one could not be undone without
        // privileges.
        small.rlim_cur = 4096;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        QString error;
        const bool written = write(big, path, 2000, &error);
        // Restored before the result is checked, because a failing QVERIFY returns at once and
        // would leave the limit on for the rest of the run.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(path), QByteArray("previous export"));
        // The pattern also matches names with something after "full.kml", so a partial file left
        // under such a name fails the test.
        QCOMPARE(QDir(folder.path()).entryList({ QStringLiteral("full.kml*") }, QDir::Files),
            QStringList({ "full.kml" }));
    }
};

QTEST_MAIN(TestKMLWriter)
#include "tst_kmlwriter.moc"
