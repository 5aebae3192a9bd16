/*
 * Runs one kind of step against a disk fixture and, at the moment the step reports its end, lists
 * the descriptors still open there and tries to unmount the disk. The data rows name the step and
 * say whether the disk is a plain folder or a mounted image. The test hands runStep a callback,
 * which runStep calls from inside the scope that owns the downloader or worker. Measuring after
 * runStep returns would prove nothing, since those objects are destroyed by then.
 */
#include "online/File.h"
#include "online/LuaApp.h"
#include "tests/devices/fixtures/MountFixture.h"
#include "tests/transmitter/ServedFile.h"
#include "transmitter/AppDownloader.h"
#include "transmitter/AppRemover.h"
#include "transmitter/BackupInfo.h"
#include "transmitter/BackupSource.h"
#include "transmitter/BackupWorker.h"
#include "transmitter/LogRemover.h"
#include "transmitter/RestoreWorker.h"
#include "transmitter/SyncWorker.h"
#include "transmitter/UpdateWorker.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using fixture::Run;

// What a step leaves open on its disk once it has ended, while what ran it
// lives on, as a wizard page keeps its worker until the user goes on.
class TestStepEnds : public QObject
{
    Q_OBJECT

    LocalHttpServer server;
    std::unique_ptr<QTemporaryDir> work;

    File served(const QString& destination, const QByteArray& content)
    {
        return fixture::servedFile(server, destination, content);
    }
    // Both versions share their two destinations and differ in content, "Apps/weather.lua 1"
    // against "Apps/weather.lua 2", so an update has to replace each file.
    LuaApp weather(const QByteArray& version)
    {
        LuaApp app;
        app.name = ServerLine(QStringLiteral("Weather"));
        app.version = ServerLine(QString::fromLatin1(version));
        for (const QString& destination :
            { QStringLiteral("Apps/weather.lua"), QStringLiteral("Img/weather.png") })
            app.files.addItem(served(destination, destination.toUtf8() + " " + version), destination);
        return app;
    }

    // Runs the step of that kind on the disk to its end; what ran it is
    // still there when done is called. False when the step did not succeed.
    bool runStep(const QString& kind, const fixture::Disk& disk, const std::function<void()>& done)
    {
        const TargetDisk target = disk.target();
        if (kind == QLatin1String("install") || kind == QLatin1String("update")) {
            const LuaApp before = weather("1");
            const LuaApp after = weather("2");
            if (kind == QLatin1String("update") && !install(target, before, [] {}))
                return false;
            return install(target, kind == QLatin1String("update") ? after : before, done);
        }
        // The removal is a static call, so no worker outlives it: done sees what the call itself
        // left open. The downloader of the preparing install is already gone by then.
        if (kind == QLatin1String("uninstall")) {
            const LuaApp app = weather("1");
            QString reason;
            if (!install(target, app, [] {}) || !AppRemover::remove(target, app, &reason))
                return false;
            done();
            return true;
        }
        if (kind == QLatin1String("log deletion")) {
            QString reason;
            if (!LogRemover::remove(target, QStringLiteral("Log/20240501/10-00-00.log"), false, &reason))
                return false;
            done();
            return true;
        }
        // Declared before run, so that run is destroyed first, while the worker it was given still
        // exists. Both stay in scope across done().
        std::unique_ptr<AbstractFileWorker> worker;
        std::unique_ptr<Run> run;
        if (kind == QLatin1String("backup")) {
            BackupInfo info;
            info.location = BackupInfo::ZipFile;
            info.hwId = fixture::LumoHw;
            info.filePath = work->filePath(QStringLiteral("backup.zip"));
            auto* backup = new BackupWorker(target,
                disk.paths({ "Config", "Config/Config.jsn", "Model", "Model/glider.bin" }),
                work->filePath(QStringLiteral("TX.zip")), info);
            worker.reset(backup);
            run = std::make_unique<Run>(backup);
        } else if (kind == QLatin1String("restore")) {
            const QString archive = work->filePath(QStringLiteral("restore.zip"));
            if (!fixture::writeZip(archive,
                    { { "Config/", {} }, { "Config/Config.jsn", fixture::LumoConfig }, { "Model/", {} },
                        { "Model/fresh.bin", "fresh" } }))
                return false;
            BackupSource source;
            source.type = BackupSource::ZipFile;
            source.value = archive;
            auto* restore = new RestoreWorker(target, source);
            worker.reset(restore);
            run = std::make_unique<Run>(restore);
        } else if (kind == QLatin1String("log sync")) {
            // With no logs selected the worker finishes without asking for any log, so no page has
            // to be attached to answer it.
            auto* sync = new SyncWorker(target, 0);
            worker.reset(sync);
            run = std::make_unique<Run>(sync);
        } else {
            // Every kind not matched above lands here, so a misspelt row would run a firmware
            // update instead of failing.
            auto* update
                = new UpdateWorker(target, { served(QStringLiteral("Img/firmware.bin"), "firmware") });
            worker.reset(update);
            run = std::make_unique<Run>(update);
        }
        // A true run() is not enough: an aborted job also returns true, but with finished at 0.
        if (!run->run() || run->finished != 1 || !run->errors.isEmpty()) {
            qWarning().noquote() << run->errors;
            return false;
        }
        done();
        return true;
    }
    // Also prepares the disk for an update or uninstall, with an empty done. The downloader is a
    // local, so it lives through done() and goes on return.
    static bool install(const TargetDisk& target, const LuaApp& app, const std::function<void()>& done)
    {
        AppDownloader downloader(target, &app);
        QSignalSpy finished(&downloader, &AppDownloader::finished);
        downloader.download();
        // The download may finish inside download() itself. wait() only notices a later signal, so
        // without the first check such a finish would cost ten seconds and count as a failure.
        if (finished.isEmpty() && !finished.wait(10000))
            return false;
        if (!downloader.isOk()) {
            qWarning().noquote() << downloader.getErrorText();
            return false;
        }
        done();
        return true;
    }

private slots:
    void initTestCase() { QVERIFY(server.listen()); }
    void init()
    {
        // A new folder for each row, so archives and images of one row never meet those of the
        // next.
        work = std::make_unique<QTemporaryDir>();
        QVERIFY(work->isValid());
    }

    void nothingHeldOnceAStepHasEnded_data();
    void nothingHeldOnceAStepHasEnded();
};

void TestStepEnds::nothingHeldOnceAStepHasEnded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("mounted");
    // These strings must match the ones runStep compares. Eight kinds on two disks give 16 rows.
    for (const char* kind : { "install", "update", "uninstall", "backup", "restore", "log sync",
             "log deletion", "firmware update" }) {
        QTest::addRow("%s, stand-in disk", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("%s, loop-mounted image", kind) << QString::fromLatin1(kind) << true;
    }
}

// Fault: a worker let go of its transmitter's folder only when the worker
// itself went, which its page put off until the user went back, started
// another step or closed the wizard: an eject after "done" was refused as
// "target is busy".
void TestStepEnds::nothingHeldOnceAStepHasEnded()
{
    QFETCH(QString, kind);
    QFETCH(bool, mounted);
    fixture::Disk disk;
    QVERIFY(disk.isValid());
    MountFixture mount;
    if (mounted) {
        // Where an image cannot be made or mounted, the row is skipped, not failed.
        if (!mount.makeImage(work->filePath(QStringLiteral("disk.img")))
            || !mount.mountImage(work->filePath(QStringLiteral("disk.img")), disk.root()))
            QSKIP(qPrintable(mount.whatMissing()));
        // A mount hides what the folder held before, so filling must follow it to reach the image.
        disk.fill();
    }
    // Replaced only by the callback, so a step that succeeded without calling done would fail the
    // comparison below.
    QStringList openAtTheEnd { QStringLiteral("the step did not end") };
    bool unmounted = false;
    QVERIFY(runStep(kind, disk, [&] {
        // Listed before the unmount, which would take the disk away from under the folder being
        // examined.
        openAtTheEnd = fixture::descriptorsOn(disk.root());
        unmounted = mounted && mount.unmount();
    }));
    QCOMPARE(openAtTheEnd, QStringList());
    if (mounted)
        QVERIFY2(unmounted, qPrintable(mount.whatMissing()));
}

QTEST_GUILESS_MAIN(TestStepEnds)
#include "tst_stepends.moc"
