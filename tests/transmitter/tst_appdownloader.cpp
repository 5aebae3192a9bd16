#include "online/File.h"
#include "online/LuaApp.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/transmitter/TransmitterFixture.h"
#include "tests/transmitter/WeatherApp.h"
#include "transmitter/AppDownloader.h"
#include "transmitter/AppRemover.h"
#include "transmitter/DiskGuard.h"

#include "core/AppConfig.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using fixture::without;

class TestAppDownloader : public QObject
{
    Q_OBJECT

    LocalHttpServer server;
    std::unique_ptr<fixture::Disk> disk;

    LuaApp weather(const QByteArray& version) { return fixture::weather(server, version); }
    void add(LuaApp& app, const QString& destination, const QByteArray& content)
    {
        fixture::addServed(server, app, destination, content);
    }
    // The file of that destination serves responses instead of its content.
    void serveInstead(
        const LuaApp& app, const QString& destination, const QList<LocalHttpServer::Response>& responses)
    {
        for (const File& file : app.files.getAllFiles()) {
            if (file.destination.path() == destination)
                server.setSequence(file.url.path().toUtf8(), responses);
        }
    }
    static LocalHttpServer::Response body(const QByteArray& content)
    {
        LocalHttpServer::Response response;
        response.body = content;
        return response;
    }
    using Outcome = fixture::InstallOutcome;
    Outcome install(const LuaApp& app) { return fixture::install(disk->target(), app); }
    bool remove(const LuaApp& app)
    {
        QString reason;
        const bool removed = AppRemover::remove(disk->target(), app, &reason);
        if (!removed)
            qWarning().noquote() << reason;
        return removed;
    }
    QByteArray content(const QString& relative) const { return fixture::readFile(disk->file(relative)); }
    bool exists(const QString& relative) const { return QFileInfo::exists(disk->file(relative)); }

private slots:
    void initTestCase() { QVERIFY(server.listen()); }
    void init()
    {
        disk = std::make_unique<fixture::Disk>();
        QVERIFY(disk->isValid());
        server.requests.clear();
    }
    void cleanup() { disk.reset(); }

    void installPutsEachFileAtItsDestination();
    void appAlreadyInPlaceFetchesNothing();
    void wrongTwiceThenRight();
    void failedUpdateKeepsTheOldApp();
    void failedInstallLeavesNothing();
    void cancelTakesEverythingBack();
    void hostileDestinationRefused_data();
    void hostileDestinationRefused();
    void uninstallRemovesEveryFileAndEmptiedFolders();
    void uninstallWithoutMainFile();
    void fileWithoutDigestIsNotInstalled();
    void messagesNameTheFileNotItsCopy_data();
    void messagesNameTheFileNotItsCopy();
    void installRefusedWhenTheDiskChanges_data();
    void installRefusedWhenTheDiskChanges();
    void uninstallRefusedWhenTheDiskChanges_data();
    void uninstallRefusedWhenTheDiskChanges();
    void leftoversGoWhenTheDiskIsBack_data();
    void leftoversGoWhenTheDiskIsBack();
    void stoppedForTheDiskSaysSo_data();
    void stoppedForTheDiskSaysSo();
    void stoppedOnADiskThatTellsNothing();
    void noWaitForACleanup();
    void uninstallNamesAFileThatStays();
};

void TestAppDownloader::installPutsEachFileAtItsDestination()
{
    // Regression: folders were made from the tree's names (Apps/Img,
    // Apps/Widgets) while the files went to their destinations.
    const LuaApp app = weather("1");
    const Outcome outcome = install(app);
    QVERIFY2(outcome.ok, qPrintable(outcome.errorText));
    QCOMPARE(outcome.finished, 1);
    QCOMPARE(outcome.counts, QList<int>({ 1, 2, 3, 4 }));
    QCOMPARE(content(QStringLiteral("Apps/weather.lua")), QByteArray("main 1"));
    QCOMPARE(content(QStringLiteral("Apps/Weather/icons.png")), QByteArray("icons 1"));
    QCOMPARE(content(QStringLiteral("Img/weather.png")), QByteArray("image 1"));
    QCOMPARE(content(QStringLiteral("Widgets/Weather/w.lua")), QByteArray("widget 1"));
    QVERIFY(!exists(QStringLiteral("Apps/Img")));
    QVERIFY(!exists(QStringLiteral("Apps/Widgets")));
    QVERIFY(app.isInstalled(disk->root()));
    // One at a time, nothing left beside the files.
    QCOMPARE(server.requests.size(), 4);
    const QStringList names = fixture::tree(disk->root()).keys();
    for (const QString& name : names)
        QVERIFY2(!name.contains(QLatin1String(".vt")), qPrintable(name));
}

void TestAppDownloader::appAlreadyInPlaceFetchesNothing()
{
    const LuaApp app = weather("1");
    QVERIFY(install(app).ok);
    server.requests.clear();
    AppDownloader downloader(disk->target(), &app);
    QSignalSpy finished(&downloader, &AppDownloader::finished);
    QSignalSpy counts(&downloader, &AppDownloader::filesDownloaded);
    downloader.download();
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(downloader.isOk());
    QCOMPARE(counts.size(), 4);
    QCOMPARE(server.requests.size(), 0);
}

void TestAppDownloader::wrongTwiceThenRight()
{
    const LuaApp app = weather("1");
    serveInstead(app, QStringLiteral("Img/weather.png"), { body("bad"), body("bad"), body("image 1") });
    const Outcome outcome = install(app);
    QVERIFY2(outcome.ok, qPrintable(outcome.errorText));
    QCOMPARE(server.requests.size(), 6);
    QCOMPARE(content(QStringLiteral("Img/weather.png")), QByteArray("image 1"));
}

void TestAppDownloader::failedUpdateKeepsTheOldApp()
{
    // Regression: a failed update removed the whole app, old files included.
    QVERIFY(install(weather("1")).ok);
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    LuaApp update = weather("2");
    add(update, QStringLiteral("Widgets/Forecast/new.lua"), "new 2");
    // The second file of the walk never arrives right.
    serveInstead(update, QStringLiteral("Apps/Weather/icons.png"), { body("bad") });
    server.requests.clear();
    const Outcome outcome = install(update);
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.errorText, QStringLiteral("File \"icons.png\" hash validation failed."));
    QCOMPARE(outcome.finished, 1);
    QCOMPARE(outcome.counts.last(), 5);
    // The first file had arrived, the failing one was tried three times, the rest not at all.
    QCOMPARE(server.requests.size(), 4);
    QCOMPARE(fixture::tree(disk->root()), before);
}

void TestAppDownloader::failedInstallLeavesNothing()
{
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    const LuaApp app = weather("1");
    LocalHttpServer::Response missing;
    missing.status = 404;
    serveInstead(app, QStringLiteral("Widgets/Weather/w.lua"), { missing });
    const Outcome outcome = install(app);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.errorText.contains(QLatin1String("Not Found")), qPrintable(outcome.errorText));
    // The folders made for the app went with its files; the disk's own stayed.
    QCOMPARE(fixture::tree(disk->root()), before);
}

void TestAppDownloader::cancelTakesEverythingBack()
{
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    const LuaApp app = weather("1");
    LocalHttpServer::Response stall;
    stall.stall = true;
    serveInstead(app, QStringLiteral("Apps/Weather/icons.png"), { stall });
    AppDownloader downloader(disk->target(), &app);
    QSignalSpy finished(&downloader, &AppDownloader::finished);
    downloader.download();
    QTRY_COMPARE(server.requests.size(), 2);
    downloader.cancel();
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!downloader.isOk());
    QCOMPARE(downloader.getErrorText(), QStringLiteral("Download aborted."));
    QCOMPARE(fixture::tree(disk->root()), before);
    // Once ended, a cancel says nothing more.
    downloader.cancel();
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
}

void TestAppDownloader::hostileDestinationRefused_data()
{
    fixture::hostileDestinations();
}

void TestAppDownloader::hostileDestinationRefused()
{
    QFETCH(QString, destination);
    destination = fixture::prepareHostile(*disk, destination);
    const QMap<QString, QByteArray> before = fixture::tree(disk->outside(QString()));
    LuaApp app = weather("1");
    add(app, destination, "evil");
    const Outcome outcome = install(app);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.errorText.startsWith(
                 QStringLiteral("The file \"%1\" of the app is not installed: ").arg(destination)),
        qPrintable(outcome.errorText));
    QCOMPARE(fixture::tree(disk->outside(QString())), before);
}

void TestAppDownloader::uninstallRemovesEveryFileAndEmptiedFolders()
{
    // Regression: files outside the app's folder were deleted at the tree's
    // paths (Apps/Img/weather.png) and so stayed on the disk.
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    const LuaApp app = weather("1");
    QVERIFY(install(app).ok);
    QVERIFY(remove(app));
    QVERIFY(!app.isInstalled(disk->root()));
    // Emptied folders go; the disk's top-level folders stay, also one the install made.
    QCOMPARE(without(fixture::tree(disk->root()), { "Widgets" }), before);
    QVERIFY(QFileInfo(disk->file(QStringLiteral("Widgets"))).isDir());
}

void TestAppDownloader::uninstallWithoutMainFile()
{
    const LuaApp app = weather("1");
    QVERIFY(install(app).ok);
    QVERIFY(QFile::remove(disk->file(QStringLiteral("Apps/weather.lua"))));
    QVERIFY(fixture::write(disk->file(QStringLiteral("Widgets/Weather/user.txt")), "the user's"));
    QVERIFY(remove(app));
    QVERIFY(!exists(QStringLiteral("Apps/Weather")));
    QVERIFY(!exists(QStringLiteral("Img/weather.png")));
    // A folder that holds anything else stays.
    QCOMPARE(fixture::tree(disk->file(QStringLiteral("Widgets"))),
        (QMap<QString, QByteArray> { { "Weather", "<folder>" }, { "Weather/user.txt", "the user's" } }));
}

// Fault: a file without an expected digest was downloaded and installed unchecked.
void TestAppDownloader::fileWithoutDigestIsNotInstalled()
{
    QVERIFY(fixture::write(disk->file(QStringLiteral("Apps/weather.lua")), "main 1"));
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    LuaApp app = weather("2");
    LuaApp unchecked;
    unchecked.name = app.name;
    for (File file : app.files.getAllFiles()) {
        if (file.destination.path() == QLatin1String("Apps/weather.lua"))
            file.hash.clear();
        unchecked.files.addItem(file, file.destination.path());
    }
    const Outcome outcome = install(unchecked);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.errorText.contains(QStringLiteral("has no SHA-1 digest to be checked by")),
        qPrintable(outcome.errorText));
    QCOMPARE(outcome.finished, 1);
    QCOMPARE(fixture::tree(disk->root()), before);
}

void TestAppDownloader::messagesNameTheFileNotItsCopy_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("after"); // what follows the file's name in the message
    QTest::newRow("no digest") << "no digest"
                               << ".";
    QTest::newRow("download cannot be made") << "blocked"
                                             << " (";
}

// Fault: a failed install named the program's own files, such as
// "Apps/weather.lua.vtnew.vtdownload", rather than the app's file.
void TestAppDownloader::messagesNameTheFileNotItsCopy()
{
    QFETCH(QString, fault);
    QFETCH(QString, after);
    LuaApp one;
    one.name = ServerLine(QStringLiteral("Weather"));
    for (File file : weather("1").files.getAllFiles()) {
        if (file.destination.path() != QLatin1String("Apps/weather.lua"))
            continue;
        if (fault == QLatin1String("no digest"))
            file.hash.clear();
        one.files.addItem(file, file.destination.path());
    }
    // A folder stands where the download would be made.
    if (fault == QLatin1String("blocked"))
        QVERIFY(QDir().mkpath(disk->file(QStringLiteral("Apps/weather.lua.vtnew.vtdownload"))));
    const Outcome outcome = install(one);
    QVERIFY(!outcome.ok);
    const QString target = QFileInfo(disk->root()).canonicalFilePath() + QStringLiteral("/Apps/weather.lua");
    QVERIFY2(outcome.errorText.contains(target + after), qPrintable(outcome.errorText));
    QVERIFY2(!outcome.errorText.contains(QLatin1String(".vt")), qPrintable(outcome.errorText));
}

void TestAppDownloader::installRefusedWhenTheDiskChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("during");
    for (const char* how : { "removed", "emptied", "another model", "another disk" }) {
        QTest::addRow("%s before", how) << QString::fromLatin1(how) << false;
        QTest::addRow("%s during", how) << QString::fromLatin1(how) << true;
    }
}

// Fault: the app was written onto whatever was at the mount path: into the
// computer's own folder once the disk was unmounted, or onto another
// model's disk, and reported installed.
void TestAppDownloader::installRefusedWhenTheDiskChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, during);
    const LuaApp app = weather("1");
    fixture::DiskChange mountPath(*disk, change);
    AppDownloader downloader(disk->target(), &app);
    QSignalSpy finished(&downloader, &AppDownloader::finished);
    if (during) {
        // Once the first file has arrived beside its place.
        connect(&downloader, &AppDownloader::filesDownloaded, this, [&](int count) {
            if (count == 1)
                QVERIFY(mountPath.apply());
        });
    } else {
        QVERIFY(mountPath.apply());
    }
    downloader.download();
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!downloader.isOk());
    // Refused at a check, or said how the disk went once the step had begun
    // (a configuration rewritten in place fails the check before the commit).
    const QString root = disk->root();
    QVERIFY2(during && change != QLatin1String("another model") ? downloader.getErrorText().startsWith(fixture::departedLine(change, root) + QLatin1Char('\n'))
                    && downloader.getErrorText().endsWith(QLatin1Char('\n') + fixture::departedEnd(change, root))
                    : downloader.getErrorText().startsWith(
                        QStringLiteral("The transmitter was disconnected or replaced.\n")),
        qPrintable(downloader.getErrorText()));
    QCOMPARE(server.requests.size(), during ? 1 : 0);
    // Nothing of the app, nor a file waiting to take its place, is at the mount path.
    QStringList written
        = fixture::tree(disk->root()).keys().filter(QStringLiteral("weather"), Qt::CaseInsensitive);
    written += fixture::tree(disk->root()).keys().filter(QStringLiteral(".vtnew"));
    QCOMPARE(written, QStringList());
}

void TestAppDownloader::uninstallRefusedWhenTheDiskChanges_data()
{
    fixture::DiskChange::rows();
}

// Fault: with the mount folder gone or emptied nothing was removed and the
// uninstall counted as done; on another model's disk that disk's copy of
// the app was deleted.
void TestAppDownloader::uninstallRefusedWhenTheDiskChanges()
{
    QFETCH(QString, change);
    const LuaApp app = weather("1");
    QVERIFY(install(app).ok);
    fixture::DiskChange mountPath(*disk, change);
    QVERIFY(mountPath.apply());
    const QMap<QString, QByteArray> changed = fixture::tree(disk->root());
    QString reason;
    QVERIFY(!AppRemover::remove(disk->target(), app, &reason));
    QVERIFY2(reason.startsWith(QStringLiteral("The transmitter was disconnected or replaced.\n")),
        qPrintable(reason));
    QCOMPARE(fixture::tree(disk->root()), changed);
    QVERIFY(mountPath.restore());
    QVERIFY(app.isInstalled(disk->root()));
}

void TestAppDownloader::leftoversGoWhenTheDiskIsBack_data()
{
    fixture::DiskChange::rows({ "removed", "emptied", "another transmitter", "another disk" });
}

// Fault: an install stopped by the disk's going left the file that had
// arrived beside its place, and the folders made for the app, on the disk
// for good; when another disk had come in its place, nothing could have been
// taken away there either.
void TestAppDownloader::leftoversGoWhenTheDiskIsBack()
{
    QFETCH(QString, change);
    const LuaApp app = weather("1");
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    fixture::DiskChange mountPath(*disk, change);
    QMap<QString, QByteArray> there;
    {
        AppDownloader downloader(disk->target(), &app);
        QSignalSpy finished(&downloader, &AppDownloader::finished);
        connect(&downloader, &AppDownloader::filesDownloaded, this, [&](int count) {
            if (count == 1) {
                QVERIFY(mountPath.apply());
                there = fixture::tree(disk->root());
            }
        });
        downloader.download();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!downloader.isOk());
    }
    QCOMPARE(fixture::tree(disk->root()), there);
    // The disk went on being reached through the folder the install held:
    // what the install began was taken back there, not at the mount path.
    QCOMPARE(fixture::tree(mountPath.where()), before);

    // Whatever is at the mount path now is looked at by a step: it keeps all it holds.
    QString reason;
    disk->seen();
    QCOMPARE(fixture::tree(disk->root()), there);

    QVERIFY(mountPath.restore());
    disk->seen();
    QCOMPARE(fixture::tree(disk->root()), before);
}

// Fault: an install stopped on a disk that nothing tells from others said
// that its files are taken away once it is connected again: that disk is
// never known to be back, and they stay on it.
void TestAppDownloader::stoppedOnADiskThatTellsNothing()
{
    LuaApp app = weather("1");
    TargetDisk unknown = disk->target();
    unknown.identity = DiskIdentity::fromString(QStringLiteral(";0;0;0;0"));
    QVERIFY(unknown.identity.isValid() && !unknown.identity.isDistinct());
    AppDownloader downloader(unknown, &app);
    QSignalSpy finished(&downloader, &AppDownloader::finished);
    downloader.stopForLostDisk();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(downloader.getErrorText(),
        // Fault: it said the fetched files stay on it when nothing was left.
        QStringLiteral("The transmitter was disconnected.\nWeather was not installed: none of the files "
                       "fetched for it were put in place. None of them is left on the transmitter."));
}

// An install or an uninstall never waits for a cleanup of what steps left,
// which may wait for another program that holds the notes folder. Fault: an
// install's first note waited for as long as that program held it.
void TestAppDownloader::noWaitForACleanup()
{
    const QString notes = AppConfig::dataFolder() + QStringLiteral("/transmitter-leftovers");
    QVERIFY(QDir().mkpath(notes));
    // A lock belongs to an open file: another open of it stands for another program.
    const int other = ::open(QFile::encodeName(notes + QStringLiteral("/.lock")).constData(),
        O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(other >= 0 && ::flock(other, LOCK_EX) == 0);
    // Should the install wait all the same, the other lets go after a while,
    // so that the test fails rather than hang.
    QSemaphore done;
    QThread* letGo = QThread::create([&done, other] {
        done.tryAcquire(1, 2 * TemporaryFiles::ClaimWaitMs);
        ::flock(other, LOCK_UN);
    });
    QThread* cleaning = QThread::create([this] { TemporaryFiles::program().cleanUp(disk->target()); });
    const auto release = qScopeGuard([&] {
        done.release();
        letGo->wait();
        cleaning->wait();
        delete letGo;
        delete cleaning;
        ::close(other);
    });
    letGo->start();
    cleaning->start();
    const LuaApp app = weather("1");
    QVERIFY(install(app).ok);
    QVERIFY(remove(app));
    // The cleanup still waits for the other program.
    QVERIFY(cleaning->isRunning());
}

void TestAppDownloader::stoppedForTheDiskSaysSo_data()
{
    QTest::addColumn<bool>("update"); // the app is on the disk already
    QTest::addColumn<QString>("said");
    QTest::newRow("update")
        << true
        << "The transmitter was disconnected.\nWeather stays on the transmitter as it was: none of the "
           "files fetched for it were put in place. None of them is left on the transmitter.";
    // Fault: an install of an app that was never there said it stayed as it was.
    QTest::newRow("install") << false
                             << "The transmitter was disconnected.\nWeather was not installed: none of the "
                                "files fetched for it were put in place. None of them is left on the transmitter.";
}

// Fault: an install stopped because the transmitter went said only "Download aborted.".
void TestAppDownloader::stoppedForTheDiskSaysSo()
{
    QFETCH(bool, update);
    QFETCH(QString, said);
    if (update)
        QVERIFY(install(weather("1")).ok);
    LuaApp app = weather("2");
    LocalHttpServer::Response stall;
    stall.stall = true;
    serveInstead(app, QStringLiteral("Apps/weather.lua"), { stall });
    server.requests.clear();
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    AppDownloader downloader(disk->target(), &app);
    QSignalSpy finished(&downloader, &AppDownloader::finished);
    downloader.download();
    QTRY_VERIFY(!server.requests.isEmpty());
    downloader.stopForLostDisk();
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!downloader.isOk());
    QCOMPARE(downloader.getErrorText(), said);
    QCOMPARE(fixture::tree(disk->root()), before);
}

// Fault: a file of the app that could not be deleted was only written to
// the log, and the uninstall counted as done.
void TestAppDownloader::uninstallNamesAFileThatStays()
{
    const LuaApp app = weather("1");
    QVERIFY(install(app).ok);
    const QString stays = disk->file(QStringLiteral("Img/weather.png"));
    fixture::Undeletable held(stays);
    if (!held.isHeld())
        QSKIP("Nothing here keeps a file from being deleted.");
    QString reason;
    QVERIFY(!AppRemover::remove(disk->target(), app, &reason));
    QCOMPARE(reason, QFileInfo(stays).canonicalFilePath() + QStringLiteral(" cannot be deleted: permission denied."));
    QVERIFY(QFileInfo::exists(stays));
    // What could go went.
    QVERIFY(!exists(QStringLiteral("Apps/weather.lua")));
    QVERIFY(!exists(QStringLiteral("Widgets/Weather/w.lua")));
}

QTEST_GUILESS_MAIN(TestAppDownloader)
#include "tst_appdownloader.moc"
