#include "core/ServerLine.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/UpdateWorker.h"

#include <QScopeGuard>
#include <QtTest>

using fixture::Run;

namespace {

// Files the worker left beside their targets.
QStringList leftovers(const QString& root)
{
    QStringList found;
    const QMap<QString, QByteArray> files = fixture::tree(root);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it.key().endsWith(QLatin1String(".vtdownload")) || it.key().endsWith(QLatin1String(".vtnew"))
            || it.key().endsWith(QLatin1String(".vtold")))
            found.append(it.key());
    }
    return found;
}

} // namespace

class TestUpdateWorker : public QObject
{
    Q_OBJECT

    LocalHttpServer server;
    std::unique_ptr<fixture::Disk> disk;

    // A catalogue file with that destination whose expected content the server serves at /files/<name>.
    File served(const QString& destination, const QByteArray& content, const QByteArray& name)
    {
        server.set("/files/" + name, content);
        return file(destination, content, name);
    }
    File file(const QString& destination, const QByteArray& content, const QByteArray& name) const
    {
        File entry;
        entry.url = QUrl(QString::fromLatin1(server.url("/files/" + name)));
        entry.hash = fixture::sha1(content);
        entry.size = content.size();
        entry.destination = Destination(destination);
        entry.name = destination.mid(destination.lastIndexOf(QLatin1Char('/')) + 1);
        return entry;
    }
    int requestsOf(const QByteArray& name) const { return server.requests.count("/files/" + name); }

private slots:
    void initTestCase() { QVERIFY(server.listen()); }
    void init()
    {
        disk = std::make_unique<fixture::Disk>();
        QVERIFY(disk->isValid());
        server.requests.clear();
    }
    void cleanup() { disk.reset(); }

    void fullUpdate();
    void failedFileKeepsTheOldCopy_data();
    void failedFileKeepsTheOldCopy();
    void wrongTwiceThenRight();
    void hostileDestinationRefused_data();
    void hostileDestinationRefused();
    void folderInThePlaceOfAFile();
    void abortDuringDownload();
    void anotherTransmitterIsNotWritten();
    void fileWithoutDigestIsNotInstalled_data();
    void fileWithoutDigestIsNotInstalled();
    void openFailureNamesTheFile();
    void diskGoneMidDownload_data();
    void diskGoneMidDownload();
    void diskGoneBeforeDownload_data();
    void diskGoneBeforeDownload();
    void anotherDiskAtEachOperation_data();
    void anotherDiskAtEachOperation();
    void obstacleAtEachOperation_data();
    void obstacleAtEachOperation();
};

void TestUpdateWorker::fullUpdate()
{
    const QByteArray current = fixture::readFile(disk->file(QStringLiteral("Apps/Tool/main.lua")));
    File upToDate = file(QStringLiteral("Apps/Tool/main.lua"), current, "main.lua");
    // The catalogue's digest may come in capitals.
    upToDate.hash = upToDate.hash.toUpper();
    const QVector<File> files { served(QStringLiteral("Config/new.bin"), "new config", "new.bin"),
        served(QStringLiteral("Model/glider.bin"), "new glider", "glider.bin"), upToDate,
        served(QStringLiteral("Deep/a/b/c.bin"), fixture::noise(100000, 7), "c.bin") };
    UpdateWorker worker(disk->target(), files);
    Run run(&worker);
    QVERIFY(run.run());

    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.progress, QList<int>({ 0, 25, 50, 75, 100 }));
    QCOMPARE(run.processed,
        QStringList({ "Downloading \"Config/new.bin\"", "Downloading \"Model/glider.bin\"",
            QStringLiteral("File \"%1\" already up-to-date and valid.")
                .arg(QFileInfo(disk->file(QStringLiteral("Apps/Tool/main.lua"))).canonicalFilePath()),
            "Downloading \"Deep/a/b/c.bin\"" }));
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Config/new.bin"))), QByteArray("new config"));
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/glider.bin"))), QByteArray("new glider"));
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Deep/a/b/c.bin"))), fixture::noise(100000, 7));
    QCOMPARE(requestsOf("main.lua"), 0);
    QCOMPARE(leftovers(disk->root()), QStringList());
}

void TestUpdateWorker::failedFileKeepsTheOldCopy_data()
{
    QTest::addColumn<bool>("wrongContent"); // else the server has no such file
    QTest::addColumn<bool>("retry"); // the user answers Retry once, then Ignore
    QTest::newRow("wrong content") << true << false;
    QTest::newRow("wrong content, retried") << true << true;
    QTest::newRow("not found") << false << false;
}

void TestUpdateWorker::failedFileKeepsTheOldCopy()
{
    QFETCH(bool, wrongContent);
    QFETCH(bool, retry);
    // Regression: the digest was checked after the download had replaced the
    // old file, and the wrong file was then deleted: the transmitter lost it.
    const QByteArray old = fixture::readFile(disk->file(QStringLiteral("Model/glider.bin")));
    File glider = wrongContent ? served(QStringLiteral("Model/glider.bin"), "damaged", "glider.bin")
                               : file(QStringLiteral("Model/glider.bin"), "new glider", "missing.bin");
    const QString computed = fixture::sha1("damaged");
    glider.hash = fixture::sha1("new glider");
    const QVector<File> files { glider, served(QStringLiteral("Config/new.bin"), "new config", "new.bin") };
    UpdateWorker worker(disk->target(), files);
    Run run(&worker);
    if (retry)
        run.answers = { Run::Retry, Run::Continue };
    QVERIFY(run.run());

    const QString failure = wrongContent
        ? QStringLiteral("SHA1 for file \"Model/glider.bin\" does not match! Expected: %1, computed: %2")
              .arg(glider.hash, computed)
        : QStringLiteral("Error downloading Model/glider.bin: ");
    QCOMPARE(run.errors.size(), retry ? 2 : 1);
    for (const QString& error : qAsConst(run.errors))
        QVERIFY2(
            error.startsWith(QStringLiteral("recoverable: Updater error.\n") + failure), qPrintable(error));
    // Three attempts per try; an ignored file does not stop the update.
    QCOMPARE(requestsOf(wrongContent ? "glider.bin" : "missing.bin"), retry ? 6 : 3);
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.progress, QList<int>({ 0, 100 }));
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/glider.bin"))), old);
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Config/new.bin"))), QByteArray("new config"));
    QCOMPARE(leftovers(disk->root()), QStringList());
}

void TestUpdateWorker::wrongTwiceThenRight()
{
    LocalHttpServer::Response bad;
    bad.body = "damaged";
    LocalHttpServer::Response good;
    good.body = "new glider";
    server.setSequence("/files/twice.bin", { bad, bad, good });
    UpdateWorker worker(
        disk->target(), { file(QStringLiteral("Model/glider.bin"), "new glider", "twice.bin") });
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(requestsOf("twice.bin"), 3);
    QCOMPARE(run.finished, 1);
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/glider.bin"))), QByteArray("new glider"));
}

void TestUpdateWorker::hostileDestinationRefused_data()
{
    fixture::hostileDestinations();
}

void TestUpdateWorker::hostileDestinationRefused()
{
    QFETCH(QString, destination);
    destination = fixture::prepareHostile(*disk, destination);
    const QMap<QString, QByteArray> before = fixture::tree(disk->outside(QString()));
    UpdateWorker worker(disk->target(), { served(destination, "evil", "evil.bin") });
    Run run(&worker);
    QVERIFY(run.run());

    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors.first().startsWith(
                 QStringLiteral("recoverable: The update file \"%1\" is not installed: ").arg(destination)),
        qPrintable(run.errors.first()));
    QCOMPARE(requestsOf("evil.bin"), 0);
    QCOMPARE(fixture::tree(disk->outside(QString())), before);
}

void TestUpdateWorker::folderInThePlaceOfAFile()
{
    QVERIFY(QDir().mkpath(disk->file(QStringLiteral("Config/empty.bin"))));
    QVERIFY(fixture::write(disk->file(QStringLiteral("Config/full.bin/keep.txt")), "keep"));
    const QVector<File> files { served(
                                    QStringLiteral("Config/empty.bin"), "into the empty folder", "empty.bin"),
        served(QStringLiteral("Config/full.bin"), "not over the full one", "full.bin") };
    UpdateWorker worker(disk->target(), files);
    Run run(&worker);
    QVERIFY(run.run());

    // An empty folder gives way; one with content is the user's to remove.
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Config/empty.bin"))),
        QByteArray("into the empty folder"));
    QCOMPARE(run.errors,
        QStringList(
            { QStringLiteral("recoverable: A folder with the same name as the file \"%1\" exists. This "
                             "folder can't be removed automatically. Please remove the folder manually "
                             "and try again later.")
                    .arg(QFileInfo(disk->file(QStringLiteral("Config/full.bin"))).canonicalFilePath()) }));
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Config/full.bin/keep.txt"))), QByteArray("keep"));
    QCOMPARE(requestsOf("full.bin"), 0);
}

void TestUpdateWorker::abortDuringDownload()
{
    LocalHttpServer::Response stall;
    stall.stall = true;
    server.set("/files/stall.bin", stall);
    const QByteArray old = fixture::readFile(disk->file(QStringLiteral("Model/glider.bin")));
    UpdateWorker worker(disk->target(),
        { file(QStringLiteral("Model/glider.bin"), "new glider", "stall.bin"),
            served(QStringLiteral("Config/new.bin"), "new config", "new.bin") });
    Run run(&worker);
    worker.start();
    QTRY_COMPARE(requestsOf("stall.bin"), 1);
    worker.Abort();
    QVERIFY(run.wait());
    QCOMPARE(run.finished, 0);
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/glider.bin"))), old);
    QVERIFY(!QFileInfo::exists(disk->file(QStringLiteral("Config/new.bin"))));
    QCOMPARE(leftovers(disk->root()), QStringList());
}

void TestUpdateWorker::anotherTransmitterIsNotWritten()
{
    // The disk at the mount path is not the transmitter the update was chosen for.
    UpdateWorker worker(
        disk->target(674), { served(QStringLiteral("Config/new.bin"), "new config", "new.bin") });
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors.first().startsWith(QStringLiteral("disconnected: The disk at ")),
        qPrintable(run.errors.first()));
    QCOMPARE(run.finished, 0);
    QVERIFY(!QFileInfo::exists(disk->file(QStringLiteral("Config/new.bin"))));
}

void TestUpdateWorker::fileWithoutDigestIsNotInstalled_data()
{
    QTest::addColumn<QString>("destination");
    QTest::newRow("a copy on the disk") << QStringLiteral("Model/glider.bin");
    QTest::newRow("a new file") << QStringLiteral("Config/new.bin");
}

// Fault: a file without an expected digest was downloaded and replaced the
// copy on the disk unchecked.
void TestUpdateWorker::fileWithoutDigestIsNotInstalled()
{
    QFETCH(QString, destination);
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    File unchecked = served(destination, "unchecked", "unchecked.bin");
    unchecked.hash.clear();
    UpdateWorker worker(disk->target(), { unchecked });
    Run run(&worker);
    QVERIFY(run.run());

    QCOMPARE(run.errors.size(), 1);
    const QString target = QFileInfo(disk->root()).canonicalFilePath() + QLatin1Char('/') + destination;
    QCOMPARE(run.errors.first(),
        QStringLiteral(
            "recoverable: Updater error.\nError downloading %1: The download of %2 has no SHA-1 digest to "
            "be checked by, so it does not replace %3.")
            .arg(destination, ServerLine(unchecked.url.toDisplayString()).text(), target));
    QCOMPARE(requestsOf("unchecked.bin"), 0);
    QCOMPARE(fixture::tree(disk->root()), before);
}

// Fault: a download that could not be made named the program's own file,
// "Model/glider.bin.vtdownload", rather than the file being updated.
void TestUpdateWorker::openFailureNamesTheFile()
{
    QVERIFY(QDir().mkpath(disk->file(QStringLiteral("Model/glider.bin.vtdownload"))));
    UpdateWorker worker(
        disk->target(), { served(QStringLiteral("Model/glider.bin"), "new glider", "glider.bin") });
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors.size(), 1);
    const QString target = QFileInfo(disk->root()).canonicalFilePath() + QStringLiteral("/Model/glider.bin");
    QVERIFY2(
        run.errors.first().startsWith(QStringLiteral("recoverable: Updater error.\nError downloading "
                                                     "Model/glider.bin: Unable to open output file: %1 (")
                                          .arg(target)),
        qPrintable(run.errors.first()));
    QVERIFY2(!run.errors.first().contains(QLatin1String(".vt")), qPrintable(run.errors.first()));
}

void TestUpdateWorker::diskGoneMidDownload_data()
{
    fixture::DiskChange::rows({ "removed", "emptied", "another transmitter" });
}

// Fault: a download cut short by the disk's going stayed on it as
// "Model/glider.bin.vtdownload" once it was back.
void TestUpdateWorker::diskGoneMidDownload()
{
    QFETCH(QString, change);
    // Its body trickles for ten seconds: the disk goes while it comes.
    LocalHttpServer::Response slow;
    slow.body = fixture::noise(64 * 2000, 5);
    slow.pieceSize = 64;
    slow.pieceDelayMs = 5;
    server.set("/files/slow.bin", slow);
    const QByteArray old = fixture::readFile(disk->file(QStringLiteral("Model/glider.bin")));
    fixture::DiskChange mountPath(*disk, change);
    UpdateWorker worker(disk->target(), { file(QStringLiteral("Model/glider.bin"), slow.body, "slow.bin") });
    Run run(&worker);
    worker.start();
    const QString partial = disk->file(QStringLiteral("Model/glider.bin.vtdownload"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(partial).size() > 0, 10000);
    QVERIFY(mountPath.apply());
    const QMap<QString, QByteArray> there = fixture::tree(disk->root());
    // The wizard stops the step once it sees the disk gone.
    worker.Abort();
    QVERIFY(run.wait());
    QCOMPARE(run.finished, 0);
    QCOMPARE(fixture::tree(disk->root()), there);
    // The disk that went was still reached through the folder the step held:
    // the partial download was taken back there at once.
    QCOMPARE(leftovers(mountPath.where()), QStringList());

    QVERIFY(mountPath.restore());
    QString reason;
    disk->seen();
    QCOMPARE(leftovers(disk->root()), QStringList());
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/glider.bin"))), old);
}

void TestUpdateWorker::diskGoneBeforeDownload_data()
{
    fixture::DiskChange::rows({ "removed", "emptied", "another transmitter", "another disk" });
}

// Fault: the disk was looked at once for each file, so a download begun
// right after it had gone wrote onto whatever was at the mount path (another
// transmitter mounted there got the file); the step ended as a fatal error.
void TestUpdateWorker::diskGoneBeforeDownload()
{
    QFETCH(QString, change);
    fixture::DiskChange mountPath(*disk, change);
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    UpdateWorker worker(disk->target(),
        { served(QStringLiteral("Model/glider.bin"), "new glider", "glider.bin"),
            served(QStringLiteral("Config/new.bin"), "new config", "new.bin") });
    bool applied = false;
    QMap<QString, QByteArray> there;
    // As the first download is announced, in the worker's thread.
    connect(
        &worker, &AbstractFileWorker::processedFile, &worker,
        [&] {
            if (applied)
                return;
            applied = mountPath.apply();
            there = fixture::tree(disk->root());
        },
        Qt::DirectConnection);
    Run run(&worker);
    QVERIFY(run.run());
    QVERIFY(applied);
    QVERIFY2(run.endedDisconnected(), qPrintable(run.errors.join(QLatin1Char('\n'))));
    QCOMPARE(requestsOf("glider.bin") + requestsOf("new.bin"), 0);
    // The report says how the disk went and, with another disk at the folder, which holds what.
    QCOMPARE(worker.interruptionReport(),
        fixture::lastWords(change, disk->root(), QStringLiteral("None of the update's files was installed.")));
    // Nothing came onto what is at the mount path, nor onto the disk where it went.
    QCOMPARE(fixture::tree(disk->root()), there);
    QVERIFY(mountPath.restore());
    QCOMPARE(fixture::tree(disk->root()), before);
}

void TestUpdateWorker::anotherDiskAtEachOperation_data()
{
    // Each file's new content differs from what the disk holds.
    QTest::addColumn<QStringList>("destinations");
    QTest::newRow("over existing files") << QStringList { "Model/glider.bin", "Config/radio.bin" };
    QTest::newRow("making folders") << QStringList { "Deep/a/b/c.bin", "New/x.bin" };
    // Fault: the folder gave way, and an update stopped before the file came
    // left neither of them.
    QTest::newRow("an empty folder in a file's place") << QStringList { "Model/glider.bin", "Export" };
}

// The update reaches its transmitter only through the disk it checked:
// another disk takes the folder at each operation of the update in turn.
void TestUpdateWorker::anotherDiskAtEachOperation()
{
    QFETCH(QStringList, destinations);
    QVector<File> files;
    for (const QString& destination : qAsConst(destinations)) {
        const QByteArray content = "new " + destination.toUtf8();
        files.append(served(destination, content, destination.toUtf8().replace('/', '_')));
    }
    const auto fast = fixture::notesNotWaitedFor();
    const auto run = [&](int at) {
        return fixture::SwappedWork::run<UpdateWorker>(
            disk, at, [](const fixture::Disk&) { return true; },
            [&](const fixture::Disk& on) { return std::make_unique<UpdateWorker>(on.target(), files); });
    };
    const fixture::SwappedWork whole = run(0);
    QVERIFY(whole.ended);
    QCOMPARE(whole.errors, QStringList());
    QCOMPARE(whole.finished, 1);
    QVERIFY(whole.operations > 0);
    for (int at = 1; at <= whole.operations; ++at) {
        fixture::SwappedWork swapped = run(at);
        const QString where = QStringLiteral("at operation %1 of %2: ").arg(at).arg(whole.operations);
        const QString fault = swapped.check(*disk, whole);
        QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
        if (swapped.finished == 1)
            continue;
        // The report counts the files the first holds new.
        int installed = 0;
        for (const QString& destination : qAsConst(destinations))
            installed += swapped.first.value(destination) == "new " + destination.toUtf8();
        const QString report = fixture::departedLine(QStringLiteral("another disk"), disk->root())
            + QLatin1Char('\n')
            + (installed == 0 ? QStringLiteral("None of the update's files was installed.")
                    : installed == destinations.size()
                    ? QStringLiteral("All the update's files were installed on it before that.")
                    : QStringLiteral("Of the update's %1 files, one was installed").arg(destinations.size()));
        QVERIFY2(swapped.report.startsWith(report), qPrintable(where + swapped.report));
    }
}

void TestUpdateWorker::obstacleAtEachOperation_data()
{
    fixture::obstacles(QStringLiteral("Model"), QStringLiteral("Model/glider.bin"));
}

// Fault: a link on the way made the name search for the update's side
// copy spin for ever. The obstacle is put there at each operation in turn.
void TestUpdateWorker::obstacleAtEachOperation()
{
    QFETCH(int, kind);
    QFETCH(QString, relative);
    const QVector<File> files { served(QStringLiteral("Model/glider.bin"), "new glider", "glider"),
        served(QStringLiteral("Config/radio.bin"), "new radio", "radio") };
    const auto fast = fixture::notesNotWaitedFor();
    const auto run = [&](int at) {
        return fixture::ObstacleWork::run<UpdateWorker>(
            disk, relative, fixture::ObstacleAtOperation::Kind(kind), at, [](const fixture::Disk&) { return true; },
            [&](const fixture::Disk& on) { return std::make_unique<UpdateWorker>(on.target(), files); });
    };
    const fixture::ObstacleWork whole = run(0);
    QVERIFY(whole.ended && whole.errors.isEmpty() && whole.operations > 0);
    for (int at = 1; at <= whole.operations; ++at) {
        const QString fault = run(at).fault(fixture::ObstacleAtOperation::Kind(kind));
        QVERIFY2(fault.isEmpty(),
            qPrintable(QStringLiteral("at operation %1 of %2: ").arg(at).arg(whole.operations) + fault));
    }
}

QTEST_GUILESS_MAIN(TestUpdateWorker)
#include "tst_updateworker.moc"
