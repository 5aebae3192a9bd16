#include "devices/poslog/PoslogLink.h"
#include "simulator/PoslogSimulator.h"
#include "tests/app/program/VoltrimProgram.h"
#include "tests/devices/fixtures/MountFixture.h"
#include "tests/online/LocalHttpServer.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <quazip.h>
#include <quazipfile.h>

// The program started as a user starts it, with a transmitter disk that goes
// and comes back and a GPS logger whose port goes during a download.
class TestVoltrimDevices : public VoltrimProgram
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(home.isValid()); }

    // Fault: the program did not notice a transmitter disk going away while
    // its wizard was open: the disk stayed listed and the wizard open for writes.
    void diskGoneWhileTheWizardIsOpen()
    {
        QTemporaryDir own;
        QVERIFY(own.isValid());
        QProcessEnvironment extra;
        const QString disk = standInDisk(own, extra);
        QVERIFY(!disk.isEmpty());
        extra.insert(QStringLiteral("VOLTRIM_TEST_DISK"), QStringLiteral("1"));
        bool removed = false;
        // The disk goes once the wizard is open on it; the mount table still lists its folder.
        const Run run = start({}, false, own.path(), extra, [&](const QString& line) {
            if (line == QLatin1String("voltrim-test: wizard open"))
                removed = QDir(disk).removeRecursively();
        });
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY(removed);
        const int said = run.output.indexOf(QStringLiteral("voltrim-test: wizard says disconnected"));
        QVERIFY2(said >= 0, qPrintable(run.output));
        QVERIFY2(run.output.indexOf(QStringLiteral("voltrim-test: disk unlisted")) > said, qPrintable(run.output));
    }

    // Fault: a restore stopped by the transmitter's disk going away never
    // ended, and could not be started again once the disk was back.
    void diskPulledDuringARestore()
    {
        QTemporaryDir own;
        QVERIFY(own.isValid());
        QProcessEnvironment extra;
        const QString disk = standInDisk(own, extra);
        QVERIFY(!disk.isEmpty());
        QVERIFY(QDir().mkpath(disk + QStringLiteral("/Img")));
        QVERIFY(writeAll(disk + QStringLiteral("/Img/big.bin"), "old"));

        // A backup whose large file is written long enough to be cut short.
        QByteArray big(8 << 20, Qt::Uninitialized);
        quint32 x = 12345;
        for (char& byte : big) {
            x = x * 1103515245u + 12345u;
            byte = char(x >> 24);
        }
        const QString backup = own.filePath(QStringLiteral("backup.zip"));
        QuaZip zip(backup);
        QVERIFY(zip.open(QuaZip::mdCreate));
        const QList<QPair<QString, QByteArray>> entries { { "Config/", {} },
            { "Config/Config.jsn", readAll(disk + QStringLiteral("/Config/Config.jsn")) }, { "Model/", {} },
            { "Model/restored.bin", "restored" }, { "Img/", {} }, { "Img/big.bin", big } };
        for (const auto& entry : entries) {
            QuaZipFile file(&zip);
            QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)));
            QCOMPARE(file.write(entry.second), qint64(entry.second.size()));
            file.close();
        }
        zip.close();
        QCOMPARE(zip.getZipError(), 0);

        extra.insert(QStringLiteral("VOLTRIM_TEST_RESTORE"), backup);
        const Run run = start({}, false, own.path(), extra);
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        int said = -1;
        for (const char* step :
            { "disk pulled", "wizard says disconnected", "new copy taken back on the disk that went",
                "disk put back", "wizard says connected", "restored" }) {
            const int at = run.output.indexOf(QStringLiteral("voltrim-test: ") + QLatin1String(step));
            QVERIFY2(at > said, qPrintable(run.output));
            said = at;
        }
        // Moved away from its folder, the disk still answered the restore, as one lazily unmounted does.
        QVERIFY2(run.output.contains(QStringLiteral("prompt 3 Error | The transmitter's disk was unmounted: it was "
                                                    "taken off %1 while the step ran.\nFiles written to the "
                                                    "transmitter: 2 of the backup's 3;")
                                         .arg(disk)),
            qPrintable(run.output));
        QCOMPARE(readAll(disk + QStringLiteral("/Img/big.bin")), big);
        QCOMPARE(readAll(disk + QStringLiteral("/Model/restored.bin")), QByteArray("restored"));
        QCOMPARE(
            readAll(disk + QStringLiteral("/Config/Backup.jsn")), QByteArray(R"({"restore-successful":1})"));
        // Nothing of the program's own is left for the transmitter to find.
        QDirIterator files(disk, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString name = files.next();
            QVERIFY2(!name.contains(QLatin1String(".vt")), qPrintable(name));
        }
    }

    void uninstallAfterAnotherTransmitterCame_data()
    {
        QTest::addColumn<bool>("images"); // two disk images that nothing tells apart, not a copy
        QTest::newRow("a copy of the disk in its place") << false;
        QTest::newRow("two disks that nothing tells apart") << true;
    }

    // Fault: with "Uninstall Gauges?" open, another transmitter of the same
    // model took the first one's place; "Yes" deleted the app from the other
    // one, and the log said it had been uninstalled. Where nothing told the
    // two disks apart (two ext2 images without a UUID mounted one after the
    // other), the checks before the write still took the second for the first.
    void uninstallAfterAnotherTransmitterCame()
    {
        QFETCH(bool, images);
        QTemporaryDir own;
        QVERIFY(own.isValid());
        QProcessEnvironment extra;
        const QString disk = own.filePath(QStringLiteral("disk"));
        const QString second = own.filePath(QStringLiteral("second.img"));
        MountFixture mount;
        // The second one first, so that the first is mounted when the program starts.
        for (const QString& image : images ? QStringList { second, own.filePath(QStringLiteral("first.img")) }
                                           : QStringList { QString() }) {
            if (!image.isEmpty() && (!mount.makeImage(image) || !mount.mountImage(image, disk)))
                QSKIP(qPrintable(mount.whatMissing()));
            QCOMPARE(standInDisk(own, extra), disk);
            QVERIFY(QDir().mkpath(disk + QStringLiteral("/Apps")));
            QVERIFY(writeAll(disk + QStringLiteral("/Apps/gauges.lua"), "-- gauges 1.0\n"));
        }
        LocalHttpServer server;
        QVERIFY(server.listen());
        const QByteArray gauges = "-- gauges 2.0\n";
        server.set("/files/Apps/gauges.lua", gauges);
        const QJsonObject file { { "url", QString::fromLatin1(server.url("/files/Apps/gauges.lua")) },
            { "hash", QString::fromLatin1(QCryptographicHash::hash(gauges, QCryptographicHash::Sha1).toHex()) },
            { "size", gauges.size() }, { "destination", "Apps/gauges.lua" } };
        const QJsonObject app { { "name", QJsonObject { { "en", "Gauges" } } }, { "version", "2.0" },
            { "author", "Ann" }, { "releaseDate", "2024-01-01T00:00:00" }, { "hw", QJsonArray { 677 } },
            { "files", QJsonArray { file } } };
        server.set("/files/update-corvex/apps.json",
            QJsonDocument(QJsonObject { { "applications", QJsonArray { app } } }).toJson());
        extra.insert(QStringLiteral("VOLTRIM_TEST_UNINSTALL"), QString::fromLatin1(server.url("/")));
        if (images)
            extra.insert(QStringLiteral("VOLTRIM_TEST_SWAP_IMAGE"), second);

        const Run run = start({}, false, own.path(), extra);
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        int said = -1;
        for (const char* step : { "another transmitter put in place", "wizard follows the other transmitter",
                 "status: Failed to uninstall Gauges.", "wizard started again" }) {
            const int at = run.output.indexOf(QStringLiteral("voltrim-test: ") + QLatin1String(step));
            QVERIFY2(at > said, qPrintable(run.output));
            said = at;
        }
        QVERIFY2(run.output.contains(QStringLiteral("Another transmitter is connected at %1").arg(disk)),
            qPrintable(run.output));
        QVERIFY2(!run.output.contains(QStringLiteral("successfully uninstalled")), qPrintable(run.output));
        // Both transmitters keep the app.
        QCOMPARE(readAll(disk + QStringLiteral("/Apps/gauges.lua")), QByteArray("-- gauges 1.0\n"));
        if (images)
            QVERIFY(mount.mountImage(own.filePath(QStringLiteral("first.img")), disk));
        const QString first = images ? disk : disk + QStringLiteral(".out");
        QCOMPARE(readAll(first + QStringLiteral("/Apps/gauges.lua")), QByteArray("-- gauges 1.0\n"));
        QVERIFY(mount.unmount());
    }

    // Fault: with the logger gone during a download the tracks showed 100 %
    // and never arrived; the dialog stayed busy, without a word, until
    // Cancel, and "Load" stayed enabled without a port.
    void poslogGoneDuringADownload()
    {
        QTemporaryDir own;
        QVERIFY(own.isValid());
        PoslogSimulator logger;
        logger.setTracks({ SimulatedTrack::make(1000, 5, QDate(2024, 6, 3), QTime(10, 15, 2), 20),
            SimulatedTrack::make(2000, 6, QDate(2024, 7, 9), QTime(8, 0, 0), 200) });
        // The logger stalls in the middle of the first track until it is gone.
        logger.setFault(PoslogSimulator::LoseReply, -1, 10, PoslogLink::ReadMemory);
        QVERIFY(logger.open());
        const QString port = logger.portName();
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("VOLTRIM_TEST_POSLOG"), port);
        bool gone = false;
        const Run run = start({}, false, own.path(), extra, [&](const QString& line) {
            if (!gone && line == QLatin1String("voltrim-test: poslog downloading")) {
                gone = true;
                logger.close();
            }
        });
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        // What the driver said, without the program's own lines.
        const QString said
            = run.output.split(QLatin1Char('\n')).filter(QStringLiteral("voltrim-test:")).join('\n');
        QVERIFY2(gone, qPrintable(said));
        // One box for the port, one for the download, each naming what went.
        const QString lost = QStringLiteral("The serial port %1 was closed or unplugged.").arg(port);
        QVERIFY2(run.output.contains(
                     QStringLiteral("voltrim-test: prompt 7 Critical Error | <b>%1</b>").arg(lost)),
            qPrintable(said));
        QVERIFY2(
            run.output.contains(QStringLiteral("voltrim-test: prompt 2 Error | <b>Download error: track "
                                               "2024-06-03_1015_005 was not downloaded completely. %1</b>")
                                    .arg(lost)),
            qPrintable(said));
        QCOMPARE(run.output.count(QStringLiteral("voltrim-test: prompt")), 2);
        QVERIFY2(run.output.contains(QStringLiteral(
                     "voltrim-test: poslog download ended: load off, no cancel, no progress, not busy")),
            qPrintable(said));
    }

    // Fault: the first track, downloaded whole before the logger was
    // unplugged in the second one, was dropped without a word.
    void poslogUnpluggedInTheSecondTrack()
    {
        QTemporaryDir own;
        QVERIFY(own.isValid());
        PoslogSimulator logger;
        logger.setTracks({ SimulatedTrack::make(1000, 5, QDate(2024, 6, 3), QTime(10, 15, 2), 20),
            SimulatedTrack::make(2000, 6, QDate(2024, 7, 9), QTime(8, 0, 0), 200) });
        // Unplugged in the middle of the second track, once the first one's 20 messages came.
        logger.setFault(PoslogSimulator::Unplug, 1, 20 + 8, PoslogLink::ReadMemory);
        QVERIFY(logger.open());
        const QString port = logger.portName();
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("VOLTRIM_TEST_POSLOG"), port);
        const Run run = start({}, false, own.path(), extra);
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QString said
            = run.output.split(QLatin1Char('\n')).filter(QStringLiteral("voltrim-test:")).join('\n');
        const QString lost = QStringLiteral("The serial port %1 was closed or unplugged.").arg(port);
        QVERIFY2(run.output.contains(
                     QStringLiteral("voltrim-test: prompt 7 Critical Error | <b>%1</b>").arg(lost)),
            qPrintable(said));
        // The dialog names the track that did not come, why, and the one that was kept.
        const QString notImported = QStringLiteral(
            "voltrim-test: prompt 2 Poslog Importer Error | <b>Partly imported</b><br><br>Download error: "
            "track "
            "2024-07-09_0800_006 was not downloaded completely. %1 Downloaded whole and kept: "
            "2024-06-03_1015_005.");
        QVERIFY2(run.output.contains(notImported.arg(lost)), qPrintable(said));
        // The kept track exists nowhere else: closing the window asks about it.
        QVERIFY2(run.output.contains(
                     QStringLiteral("voltrim-test: prompt 9 Unsaved log | <b>This log is not "
                                    "saved in the library:</b><ul><li>2024-06-03_1015_005</li></ul>")),
            qPrintable(said));
        QCOMPARE(run.output.count(QStringLiteral("voltrim-test: prompt")), 3);
        // The kept track is the open log, offered for saving.
        QVERIFY2(
            run.output.contains(QStringLiteral("voltrim-test: poslog download ended: load off, no cancel, "
                                               "no progress, not busy; open log \"2024-06-03_1015_005\"")),
            qPrintable(said));
    }
};

QTEST_MAIN(TestVoltrimDevices)
#include "tst_voltrim_devices.moc"
