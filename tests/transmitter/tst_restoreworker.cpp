/*
 * Runs RestoreWorker against a temporary disk and a zip archive built for the test, then compares
 * what the worker signalled with what the disk holds. A test writes the archive, often takes a
 * snapshot of the disk's tree, wraps the worker in a Run and checks errors, progress and the tree
 * afterwards. Trouble is brought in from the side: through a file that calls back while it is
 * read, a hook on single file operations, or slots connected directly to the worker's signals.
 * Such hooks and connections have to stand before the run starts. The last tests repeat one
 * restore and disturb it at another operation each time.
 */
#include "tests/transmitter/TransmitterFixture.h"
#include "core/AppConfig.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/RestoreWorker.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <utility>

using fixture::Disk;
using fixture::Run;
using fixture::ZipItem;

namespace {

// The two contents of Config/Backup.jsn. The 0 stands there while a restore is under way and stays
// after a cancelled or interrupted one; the 1 replaces it when the restore ends, even if single
// entries were refused or failed.
const QByteArray MarkerDone = R"({"restore-successful":1})";
const QByteArray MarkerRunning = R"({"restore-successful":0})";

// Six entries in a fixed order, which the tests of processed names and progress rely on.
// Model/fresh.bin is the one file the disk does not hold yet, so it takes the path without an old
// file to move aside.
QList<ZipItem> settingsBackup()
{
    return {
        { "Config/", {} },
        { "Config/Config.jsn", fixture::LumoConfig },
        { "Config/radio.bin", "new radio" },
        { "Model/", {} },
        { "Model/glider.bin", "new glider" },
        { "Model/fresh.bin", "fresh" },
    };
}

// Side copies left beside the disk's files.
QStringList sideCopies(const QString& root)
{
    // QMap iterates in key order, so the list comes back sorted and can be compared with a literal
    // list. The match is on the end of the name alone: Model/glider.bin.1.vtold counts as well as
    // Model/glider.bin.vtold.
    QStringList found;
    const QMap<QString, QByteArray> files = fixture::tree(root);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it.key().endsWith(QLatin1String(".vtnew")) || it.key().endsWith(QLatin1String(".vtold")))
            found.append(it.key());
    }
    return found;
}

// An archive that calls back once, in the worker's thread, when reading has
// passed an offset: the moment, inside a long entry, at which a test takes
// the disk away.
class HookedFile : public QFile
{
public:
    // The offset counts bytes of the archive file itself, not of the unpacked entry. The hook is
    // taken by value, so the file owns its copy and can empty it without touching the caller's.
    HookedFile(const QString& path, qint64 at, std::function<void()> hook)
        : QFile(path)
        , at(at)
        , hook(std::move(hook))
    {
    }

protected:
    // Opened unbuffered, so that reads come here at the file's own offsets;
    // the archive's directory at its end is read first, and never holds at.
    qint64 readData(char* data, qint64 maxSize) override
    {
        // This call serves the bytes from start up to, but not including, start + read. With at =
        // 500, a read of 200 bytes from 400 covers 400 to 599 and fires, while the next one from
        // 600 does not. A failed read returns -1 and an exhausted one 0; in both cases the range
        // is empty and nothing fires.
        const qint64 start = pos();
        const qint64 read = QFile::readData(data, maxSize);
        // The exchange empties the member before the call, so the hook cannot run a second time
        // from this file, even if the reader seeks back over the offset. It runs after the bytes
        // were read, so the worker still receives this block and meets the changed disk in its
        // next step.
        if (hook && start <= at && at < start + read)
            std::exchange(hook, nullptr)();
        return read;
    }

private:
    qint64 at;
    std::function<void()> hook;
};

// A restore that opens its archive as a HookedFile. Apart from that it runs the code of
// RestoreWorker unchanged.
class HookedRestore : public RestoreWorker
{
public:
    HookedRestore(const TargetDisk& disk, const BackupSource& source, qint64 at, std::function<void()> hook)
        : RestoreWorker(disk, source)
        , at(at)
        , hook(std::move(hook))
    {
    }
    // The stop has to come here and not be left to the base class: once this destructor is done,
    // hook and at are gone and a virtual call to openFile no longer reaches this class, while the
    // worker's thread might still be in it.
    ~HookedRestore() override { stop(); }

protected:
    std::unique_ptr<QIODevice> openFile(const QString& path) override
    {
        // The hook is copied and not moved, so this object keeps it for a further call, and a file
        // opened by such a call could fire it again.
        auto file = std::make_unique<HookedFile>(path, at, hook);
        if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return nullptr;
        return file;
    }

private:
    qint64 at;
    std::function<void()> hook;
};

} // namespace

// QtTest pairs each slot with the slot of the same name ending in _data, where there is one, and
// runs it once for each row. The rows are built before init() has made the disk, so they cannot
// contain its path; they carry placeholders that the test fills in.
class TestRestoreWorker : public QObject
{
    Q_OBJECT

    std::unique_ptr<Disk> disk;
    // Holds the archive apart from the disk, so that removing or comparing the disk's tree does
    // not touch the file being restored from.
    std::unique_ptr<QTemporaryDir> work;

    QString archive() const { return work->filePath(QStringLiteral("backup.zip")); }
    // The value names the archive by path, so the file has to be written before the worker runs,
    // not before this call. Passing 1 marks a firmware package, for which the restore leaves
    // Config/Backup.jsn alone.
    BackupSource zipSource(int isUpdatePackage = 0) const
    {
        BackupSource source;
        source.type = BackupSource::ZipFile;
        source.isUpdatePackage = isUpdatePackage;
        source.value = archive();
        return source;
    }
    QString marker() const { return disk->file(QStringLiteral("Config/Backup.jsn")); }

private slots:
    void init();
    void cleanup();

    void restoresSettingsBackup();
    void whatAnEndedProgramLeftGoesFirst();
    void hostileArchives_data();
    void hostileArchives();
    void renameFailureKeepsOldFile_data();
    void renameFailureKeepsOldFile();
    void userFilesNamedLikeSideCopies();
    void folderReplacesFile();
    void fileNeverReplacesFolder();
    void fileInTheWayOfAFolder_data();
    void fileInTheWayOfAFolder();
    void markerNeverTakenFromArchive();
    void updatePackageLeavesMarker();
    void corruptedEntryKeepsOldFile_data();
    void corruptedEntryKeepsOldFile();
    void fromDatabase();
    void fromDatabaseFails_data();
    void fromDatabaseFails();
    void notAnArchive();
    void wrongDisk_data();
    void wrongDisk();
    void cancelDuringLargeFile();
    void fullDisk();
    void diskUnpluggedMidRestore();
    void diskGoneMidFile_data();
    void diskGoneMidFile();
    void anotherDiskAtEachOperation_data();
    void anotherDiskAtEachOperation();
    void obstacleAtEachOperation_data();
    void obstacleAtEachOperation();
};

void TestRestoreWorker::init()
{
    // Called before each test and each data row, so no row sees what another wrote. A failed check
    // here keeps the test itself from running on a folder that could not be made.
    disk = std::make_unique<Disk>();
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(disk->isValid() && work->isValid());
}

void TestRestoreWorker::cleanup()
{
    // The workers the tests declare are locals and are gone by now, so none of them still works in
    // the folders removed here.
    disk.reset();
    work.reset();
}

void TestRestoreWorker::restoresSettingsBackup()
{
    QVERIFY(fixture::writeZip(archive(), settingsBackup()));
    // Taken before the restore and edited below with the expected differences, so that a file that
    // was lost, added or changed beyond those shows up in one comparison.
    QMap<QString, QByteArray> expected = fixture::tree(disk->root());
    RestoreWorker worker(disk->target(), zipSource());
    QByteArray markerWhileRunning;
    // The direct connection runs the lambda inside the emission, in the emitting thread, while the
    // restore stands still. A queued one could run after the end and read the final marker
    // instead.
    connect(
        &worker, &AbstractFileWorker::processedFile, &worker,
        [&] {
            // Keeps the first reading that is not empty. It already has to be the running value,
            // which shows that the marker is written before the first entry is reported.
            if (markerWhileRunning.isEmpty())
                markerWhileRunning = fixture::readFile(marker());
        },
        Qt::DirectConnection);
    // The tests expect run() to return true for restores that fail as well, so it says nothing
    // about the outcome. That is in errors and finished.
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.processed,
        QStringList({ "Config/", "Config/Config.jsn", "Config/radio.bin", "Model/", "Model/glider.bin",
            "Model/fresh.bin" }));
    // Percent of entries done, rounded down, with folders counted like files: one of six is 16.7
    // and gives 16, five of six is 83.3 and gives 83.
    QCOMPARE(run.progress, QList<int>({ 16, 33, 50, 66, 83, 100 }));
    QCOMPARE(markerWhileRunning, MarkerRunning);

    // Replaced and new files; everything else stays; no side copy is left.
    expected.insert(QStringLiteral("Config/radio.bin"), "new radio");
    expected.insert(QStringLiteral("Model/glider.bin"), "new glider");
    expected.insert(QStringLiteral("Model/fresh.bin"), "fresh");
    // The archive has no such entry; the worker writes this file itself.
    expected.insert(QStringLiteral("Config/Backup.jsn"), MarkerDone);
    // Config/Config.jsn was processed but is not edited into expected, so this also requires that
    // restoring it left the content the disk had before.
    QCOMPARE(fixture::tree(disk->root()), expected);
}

// A restore takes away what an ended program's step left on the transmitter
// before it writes: without that, an old copy left beside a file it then
// replaced stayed there for good.
void TestRestoreWorker::whatAnEndedProgramLeftGoesFirst()
{
    QVERIFY(fixture::writeZip(archive(), settingsBackup()));
    const QString glider = disk->file(QStringLiteral("Model/glider.bin"));
    {
        // Killed in the middle of a swap: the new content in place, the old one beside it.
        TemporaryFiles ended(AppConfig::dataFolder() + QStringLiteral("/transmitter-leftovers"));
        const QString oldCopy = glider + QLatin1String(TemporaryFiles::OldCopySuffix);
        const QString staged = glider + QLatin1String(TemporaryFiles::NewCopySuffix);
        const DiskGuard step = disk->held();
        // The records go around the disk's steps: made comes before the staged file is written and
        // wrote after it, movingAside before the first rename, made with both names before the
        // second, and placed once that is done. Changing the order would describe a different
        // moment of interruption.
        ended.made(step, staged);
        QVERIFY(fixture::write(staged, "half-swapped"));
        ended.wrote(step, staged, true);
        ended.movingAside(step, oldCopy, glider);
        QVERIFY(QFile::rename(glider, oldCopy));
        ended.made(step, glider, staged);
        QVERIFY(QFile::rename(staged, glider));
        // Here the imagined program ends. The glider file holds "half-swapped", its former content
        // lies beside it with the old-copy suffix, and nothing has recorded the removal of that
        // copy. Leaving the scope also gives up the held disk before the worker starts.
        ended.placed(staged, glider);
    }
    RestoreWorker worker(disk->target(), zipSource());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(fixture::readFile(glider), QByteArray("new glider"));
    QCOMPARE(sideCopies(disk->root()), QStringList());
}

void TestRestoreWorker::hostileArchives_data()
{
    QTest::addColumn<QList<ZipItem>>("items");
    QTest::addColumn<QStringList>("refused"); // entries reported as not recovered, with the reason
    QTest::addColumn<QStringList>("written"); // files that must exist afterwards, relative to the disk

    // Filled in per row with the entry's name as it stands in the archive. The refused lines have
    // to follow the order of the entries, because the errors are later compared as a list.
    const QString out = QStringLiteral("%1: the name is absolute or leads out of its folder");
    QTest::newRow("absolute name") << QList<ZipItem> { { "/OUTSIDE/evil.txt", "x" },
        { "Model/ok.bin", "ok" } } << QStringList { out.arg("/OUTSIDE/evil.txt") }
                                   << QStringList { "Model/ok.bin" };
    QTest::newRow("climbs out") << QList<ZipItem> { { "../evil.txt", "x" } }
                                << QStringList { out.arg("../evil.txt") } << QStringList();
    // Config/.. leads back to the disk's root and the second .. leaves it, so looking at the start
    // of the name alone would miss this one.
    QTest::newRow("climbs out later") << QList<ZipItem> { { "Config/../../evil.txt", "x" } }
                                      << QStringList { out.arg("Config/../../evil.txt") } << QStringList();
    // On Unix a backslash is an ordinary character and this would be one odd file name. The row
    // requires it to be treated as a separator all the same, which makes the name climb out.
    QTest::newRow("backslashes") << QList<ZipItem> { { "..\\evil.txt", "x" } }
                                 << QStringList { out.arg("..\\evil.txt") } << QStringList();
    // The counterpart to the rows above: Apps/.. is the root again, so the path resolves to
    // Model/inside.bin without leaving the disk and is accepted. A check that refused any .. would
    // fail here.
    QTest::newRow("dot-dot that stays inside") << QList<ZipItem> { { "Apps/../Model/inside.bin", "in" } }
                                               << QStringList() << QStringList { "Model/inside.bin" };
    // A zip stores a Unix link as an entry whose mode has the link type 0120000 and whose data is
    // the target. The file after it shows that a refused entry does not end the restore.
    QTest::newRow("symbolic link entry")
        << QList<ZipItem> { { "Apps/passwd", "/etc/passwd", 0120777 }, { "Apps/after.lua", "a" } }
        << QStringList { "Apps/passwd: it is a symbolic link, which is never written to the transmitter" }
        << QStringList { "Apps/after.lua" };
    QTest::newRow("through a link on the disk")
        << QList<ZipItem> { { "Linked/evil.txt", "x" } }
        << QStringList { "Linked/evil.txt: the path passes through a symbolic link" } << QStringList();
    // The byte E9 is é in Latin-1, but in UTF-8 it opens a sequence of three bytes, and the t that
    // follows cannot continue it. The expected message shows the undecodable bytes as Latin-1
    // characters.
    QTest::newRow("name not UTF-8") << QList<ZipItem> { { "Model/\xe9t\xe9.bin",
        "x" } } << QStringList { QString::fromLatin1("Model/\xe9t\xe9.bin: its name is not valid UTF-8") }
                                    << QStringList();
    QTest::newRow("UTF-8 name") << QList<ZipItem> { { "Model/\xc3\xa9t\xc3\xa9.bin", "x" } } << QStringList()
                                << QStringList { QString::fromUtf8("Model/été.bin") };
    // Regression: without folder entries the parents were never created.
    QTest::newRow("no folder entries") << QList<ZipItem> { { "Deep/Er/x.bin", "x" }, { "Deep/y.bin", "y" } }
                                       << QStringList() << QStringList { "Deep/Er/x.bin", "Deep/y.bin" };
}

void TestRestoreWorker::hostileArchives()
{
    QFETCH(QList<ZipItem>, items);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, written);

    // The disk's "Linked" folder leads out of it.
    const QString outside = disk->outside(QStringLiteral("outside"));
    // The target has to exist so that the link leads to a real folder. Otherwise writing through
    // it would fail by itself and the row would prove nothing.
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QFile::link(outside, disk->file(QStringLiteral("Linked"))));
    // Absolute names aim at the temporary folder's own "OUTSIDE".
    for (ZipItem& item : items)
        item.name.replace("/OUTSIDE", QFile::encodeName(disk->outside(QStringLiteral("OUTSIDE"))));
    // The expected messages need the same replacement as the entry names, here as text and there
    // as encoded bytes. /OUTSIDE/evil.txt becomes the full path of OUTSIDE/evil.txt beside the
    // disk, so a name that was followed would land where the test can see it.
    for (QString& name : refused)
        name.replace(QLatin1String("/OUTSIDE"), disk->outside(QStringLiteral("OUTSIDE")));
    QVERIFY(fixture::writeZip(archive(), items));
    const QMap<QString, QByteArray> around = fixture::tree(disk->outside(QString()));

    RestoreWorker worker(disk->target(), zipSource());
    Run run(&worker);
    QVERIFY(run.run());
    QStringList expectedErrors;
    for (const QString& name : refused)
        expectedErrors.append(QStringLiteral("recoverable: Unable to recover:\n") + name);
    // Each refusal is one recoverable error, and the restore still finishes once. The tests with
    // fatal or disconnected errors expect finished to stay 0.
    QCOMPARE(run.errors, expectedErrors);
    QCOMPARE(run.finished, 1);
    for (const QString& name : written)
        QVERIFY2(QFileInfo(disk->file(name)).isFile(), qPrintable(name));
    // Nothing appeared or changed outside the disk.
    QMap<QString, QByteArray> after = fixture::tree(disk->outside(QString()));
    QMap<QString, QByteArray> before = around;
    // Both maps lose what lies on the disk, where changes are expected, and keep its surroundings.
    // keys() returns a list of its own, so removing from the map inside the loop does not disturb
    // the iteration.
    for (auto* files : { &after, &before }) {
        for (const QString& key : files->keys()) {
            if (key.startsWith(QLatin1String("disk/")) || key.startsWith(QLatin1String("backup.zip")))
                files->remove(key);
        }
    }
    QCOMPARE(after, before);
    // Where ../evil.txt and Config/../../evil.txt would have landed: one level above the disk's
    // root.
    QVERIFY(!QFileInfo::exists(disk->outside(QStringLiteral("evil.txt"))));
    QVERIFY(!QFileInfo::exists(disk->outside(QStringLiteral("OUTSIDE/evil.txt"))));
    QCOMPARE(fixture::readFile(marker()), MarkerDone);
}

void TestRestoreWorker::renameFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("failingRename"); // "aside": the old file; "into place": the new one
    QTest::newRow("moving the old file aside") << "aside";
    // Regression: the old file was moved aside and never came back.
    QTest::newRow("putting the new file in place") << "into place";
}

void TestRestoreWorker::renameFailureKeepsOldFile()
{
    QFETCH(QString, failingRename);

    QVERIFY(fixture::writeZip(archive(), settingsBackup()));
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    // The hook is asked about each file operation; an errno as answer makes that operation fail,
    // and Made lets it go ahead. It stays in force until this object goes out of scope at the end
    // of the test.
    const fixture::OperationHook failing([failingRename](const FileOperation& operation) {
        // Moving aside is known by the name a file gets, putting in place by the name it had. The
        // rename that brings an old file back goes from .vtold to the plain name and matches
        // neither, so it succeeds and the old content can return.
        const bool aside = operation.to.endsWith(QLatin1String(".vtold"));
        const bool intoPlace = operation.name.endsWith(QLatin1String(".vtnew"));
        const bool fails = operation.kind == FileOperation::Rename
            && ((failingRename == QLatin1String("aside") && aside)
                || (failingRename == QLatin1String("into place") && intoPlace));
        return fails ? EIO : FileOperation::Made;
    });
    RestoreWorker worker(disk->target(), zipSource());
    Run run(&worker);
    QVERIFY(run.run());
    // Every file that was there failed and kept its old content; a new file
    // comes in only when it needs no rename that fails.
    QStringList failed { "Config/Config.jsn", "Config/radio.bin", "Model/glider.bin" };
    const bool intoPlace = failingRename == QLatin1String("into place");
    // A file without a predecessor has nothing to move aside, so it fails only in this case, where
    // its own rename from the staged name is refused.
    if (intoPlace)
        failed.append(QStringLiteral("Model/fresh.bin"));
    const QString reason = (intoPlace ? QStringLiteral("The new file %1 cannot take its name: ")
                                      : QStringLiteral("The file %1 cannot be moved aside: "))
        + QStringLiteral("the disk could not be read or written; check its connection.");
    // The messages name the file by its resolved path, while the temporary folder may itself be
    // reached through a link. Without this the texts could differ although they mean the same
    // file.
    const QString root = QFileInfo(disk->root()).canonicalFilePath();
    QStringList expectedErrors;
    // The inner arg puts the full path into the reason; the outer one fills %1 and %2 in a single
    // pass, so a percent sign in the path is not taken for a place to fill.
    for (const QString& name : failed) {
        expectedErrors.append(QStringLiteral("recoverable: Unable to recover:\n%1: %2")
                                  .arg(name, reason.arg(root + QLatin1Char('/') + name)));
    }
    QCOMPARE(run.errors, expectedErrors);
    QMap<QString, QByteArray> after = fixture::tree(disk->root());
    // take() checks the marker and removes it from the map at once, so that what remains can be
    // compared with the tree from before the restore.
    QCOMPARE(after.take(QStringLiteral("Config/Backup.jsn")), MarkerDone);
    if (!intoPlace)
        QCOMPARE(after.take(QStringLiteral("Model/fresh.bin")), QByteArray("fresh"));
    QCOMPARE(after, before);
}

void TestRestoreWorker::userFilesNamedLikeSideCopies()
{
    // Regression: files of the user's that carried the side names were deleted.
    QVERIFY(fixture::write(disk->file(QStringLiteral("Model/glider.bin.vtnew")), "user new"));
    QVERIFY(fixture::write(disk->file(QStringLiteral("Model/glider.bin.vtold")), "user old"));
    // With the plain and the first numbered name for the old copy both taken, the worker has to go
    // on to another free name instead of reusing one of them.
    QVERIFY(fixture::write(disk->file(QStringLiteral("Model/glider.bin.1.vtold")), "user old 1"));
    QVERIFY(fixture::writeZip(archive(), settingsBackup()));
    RestoreWorker worker(disk->target(), zipSource());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/glider.bin"))), QByteArray("new glider"));
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/glider.bin.vtnew"))), QByteArray("user new"));
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/glider.bin.vtold"))), QByteArray("user old"));
    QCOMPARE(
        fixture::readFile(disk->file(QStringLiteral("Model/glider.bin.1.vtold"))), QByteArray("user old 1"));
    // Sorted by key: the digit comes before the v, and .vtnew before .vtold. Exactly the three
    // files of the user's may be left, so the worker's own copies have to be gone.
    QCOMPARE(sideCopies(disk->root()),
        QStringList({ "Model/glider.bin.1.vtold", "Model/glider.bin.vtnew", "Model/glider.bin.vtold" }));
}

void TestRestoreWorker::folderReplacesFile()
{
    // The folder has to go first, since a file cannot be written where a folder stands.
    QVERIFY(QDir(disk->file(QStringLiteral("Export"))).removeRecursively());
    QVERIFY(fixture::write(disk->file(QStringLiteral("Export")), "a file"));
    // The backup names Export/ as a folder itself, and that is what lets it take the place of the
    // file. A file that merely lies on the way of a deeper entry is kept, as fileInTheWayOfAFolder
    // checks.
    QVERIFY(fixture::writeZip(archive(), { { "Export/", {} }, { "Export/x.csv", "x" } }));
    RestoreWorker worker(disk->target(), zipSource());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Export/x.csv"))), QByteArray("x"));
}

void TestRestoreWorker::fileNeverReplacesFolder()
{
    // Without a trailing slash the entry is a file. Taking its place would cost the whole Model
    // folder, so it is refused while a file in the place of a folder is replaced.
    QVERIFY(fixture::writeZip(archive(), { { "Model", "a file" } }));
    RestoreWorker worker(disk->target(), zipSource());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors, QStringList({ "recoverable: Unable to recover:\nModel: a folder is in its place" }));
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/glider.bin"))), QByteArray(20000, 'g'));
}

void TestRestoreWorker::fileInTheWayOfAFolder_data()
{
    // Config/radio.bin is a file on the disk, and each row needs it to be a folder. In the last
    // row it is not the direct parent of the entry, yet the message still has to name it and not
    // the missing folder Inner.
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("file entry") << QByteArray("Config/radio.bin/inner.bin");
    QTest::newRow("folder entry") << QByteArray("Config/radio.bin/Inner/");
    QTest::newRow("deeper") << QByteArray("Config/radio.bin/Inner/inner.bin");
}

void TestRestoreWorker::fileInTheWayOfAFolder()
{
    QFETCH(QByteArray, entry);
    QVERIFY(fixture::writeZip(archive(), { { entry, entry.endsWith('/') ? QByteArray() : "inner" } }));
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    RestoreWorker worker(disk->target(), zipSource());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors,
        QStringList(
            { QStringLiteral("recoverable: Unable to recover:\n%1: the file Config/radio.bin stands where "
                             "a folder is needed")
                    .arg(QString::fromLatin1(entry)) }));
    QMap<QString, QByteArray> after = fixture::tree(disk->root());
    QCOMPARE(after.take(QStringLiteral("Config/Backup.jsn")), MarkerDone);
    QCOMPARE(after, before);
}

void TestRestoreWorker::markerNeverTakenFromArchive()
{
    // Two spellings of the marker's path: one differs in case, the other has a dot segment. Both
    // have to be recognised, or the junk would take the place of the worker's own record.
    QVERIFY(fixture::writeZip(archive(),
        { { "CONFIG/BACKUP.JSN", "junk" }, { "Config/./Backup.jsn", "junk" }, { "Model/x.bin", "x" } }));
    RestoreWorker worker(disk->target(), zipSource());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.processed, QStringList({ "Model/x.bin" }));
    // The skipped entries are left out of the total as well. One of one gives 100, whereas
    // counting them would have given 33 for a single entry of three.
    QCOMPARE(run.progress, QList<int>({ 100 }));
    QCOMPARE(fixture::readFile(marker()), MarkerDone);
}

void TestRestoreWorker::updatePackageLeavesMarker()
{
    QVERIFY(fixture::writeZip(archive(), { { "update/", {} }, { "update/OSTRA.BIN", "firmware" } }));
    RestoreWorker worker(disk->target(), zipSource(1));
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.finished, 1);
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("update/OSTRA.BIN"))), QByteArray("firmware"));
    // The fixture's disk starts without a marker, so its absence shows that neither the running
    // nor the finished value was written for a package.
    QVERIFY(!QFileInfo::exists(marker()));
}

void TestRestoreWorker::corruptedEntryKeepsOldFile_data()
{
    QTest::addColumn<fixture::RawEntry>("entry");
    QTest::addColumn<int>("isUpdatePackage");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("unzipFindsIt");

    // In the rows below, name and data are followed by whether the data is deflated, the position
    // of a byte to damage or -1 for none, a mask XORed into the CRC, and the length at which the
    // data ends early.
    const QByteArray glider = "Model/glider.bin";
    QTest::newRow("deflated data broken") << fixture::RawEntry { glider, QByteArray(5000, 'n'), true, 5 } << 0
                                          << "the data cannot be decompressed" << true;
    // Each of the following decompresses without a fault: only the size or
    // the CRC tells that the data is not what was backed up.
    QTest::newRow("stored byte flipped") << fixture::RawEntry { glider, fixture::noise(1000, 7), false, 500 }
                                         << 0 << "the data is damaged (CRC mismatch)" << true;
    QTest::newRow("wrong CRC") << fixture::RawEntry { glider, fixture::noise(1000, 7), true, -1, 0x10 } << 0
                               << "the data is damaged (CRC mismatch)" << true;
    // Regression: QuaZip compares the CRC only after the declared size was
    // read, so the short copy replaced the file and the restore succeeded.
    QTest::newRow("ends before its declared size")
        << fixture::RawEntry { glider, fixture::noise(2000, 7), true, -1, 0, 1000 } << 0
        << "the data ends after 1000 of its 2000 bytes" << true;
    QTest::newRow("firmware package ends early")
        << fixture::RawEntry { "update/OSTRA.BIN", fixture::noise(2000, 8), true, -1, 0, 1000 } << 1
        << "the data ends after 1000 of its 2000 bytes" << true;
    // The declared CRC is that of the short data, so only the size tells.
    const QByteArray shortData = fixture::noise(1000, 7);
    // The mask is XORed into the CRC of the full 2000 bytes. CRC(full) ^ (CRC(short) ^ CRC(full))
    // leaves CRC(short), so the checksum fits the 1000 bytes that are there. The false at the end
    // leaves out the check with the other reader.
    QTest::newRow("ends early with a CRC that fits")
        << fixture::RawEntry { glider, shortData + QByteArray(1000, 'x'), true, -1,
               fixture::crc(shortData) ^ fixture::crc(shortData + QByteArray(1000, 'x')), 1000 }
        << 0 << "the data ends after 1000 of its 2000 bytes" << false;
}

void TestRestoreWorker::corruptedEntryKeepsOldFile()
{
    QFETCH(fixture::RawEntry, entry);
    QFETCH(int, isUpdatePackage);
    QFETCH(QString, reason);
    QFETCH(bool, unzipFindsIt);

    const QString name = QString::fromLatin1(entry.name);
    // Gives the entry's place a known content first, also for update/OSTRA.BIN, so that the
    // snapshot below can show that the damaged data did not replace it.
    QVERIFY(fixture::write(disk->file(name), "old content"));
    QVERIFY(fixture::write(archive(), fixture::rawZip(entry)));
    // The archive is damaged for another reader too, not only for ours.
    if (unzipFindsIt)
        QVERIFY(!fixture::unzipTests(archive()));
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    RestoreWorker worker(disk->target(), zipSource(isUpdatePackage));
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors,
        QStringList({ QStringLiteral("recoverable: Unable to recover:\n%1: %2").arg(name, reason) }));
    QMap<QString, QByteArray> after = fixture::tree(disk->root());
    // A firmware package writes no marker, so there is none to take out before the comparison.
    if (!isUpdatePackage)
        QCOMPARE(after.take(QStringLiteral("Config/Backup.jsn")), MarkerDone);
    QCOMPARE(after, before);
}

void TestRestoreWorker::fromDatabase()
{
    QBuffer zip;
    QVERIFY(fixture::writeZip(&zip, settingsBackup()));
    BackupSource source;
    source.type = BackupSource::DatabaseRow;
    source.value = QStringLiteral("7");
    RestoreWorker worker(disk->target(), source);
    QList<int> asked;
    // With this test object as context, a request from the worker's thread is delivered to the
    // test's own thread during the run. The worker gets its archive through continueWith, and the
    // id has to arrive as the number 7 although the source holds it as text.
    connect(&worker, &RestoreWorker::requestBackupFromDb, this, [&](int id) {
        asked.append(id);
        worker.continueWith(zip.data());
    });
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(asked, QList<int>({ 7 }));
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/fresh.bin"))), QByteArray("fresh"));
}

void TestRestoreWorker::fromDatabaseFails_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("answer");
    // An empty answer is how a missing row is told. In the second row the id is no number, so the
    // restore has to fail whatever the answer holds. Both end in the same message.
    QTest::newRow("no such row") << "7" << QByteArray();
    QTest::newRow("id not a number") << "x" << QByteArray("unused");
}

void TestRestoreWorker::fromDatabaseFails()
{
    QFETCH(QString, id);
    QFETCH(QByteArray, answer);

    BackupSource source;
    source.type = BackupSource::DatabaseRow;
    source.value = id;
    RestoreWorker worker(disk->target(), source);
    connect(&worker, &RestoreWorker::requestBackupFromDb, this, [&] { worker.continueWith(answer); });
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors, QStringList({ "fatal: The backup could not be read from the library." }));
    QCOMPARE(run.finished, 0);
    // The unchanged tree includes the absence of a marker: the backup has to be in hand before the
    // first write to the disk.
    QCOMPARE(fixture::tree(disk->root()), before);
}

void TestRestoreWorker::notAnArchive()
{
    // Begins with the signature of a zip's local file header but has no central directory, so a
    // check of the first bytes would accept it and only opening the archive tells.
    QVERIFY(fixture::write(archive(), "PK\x03\x04 but nothing more"));
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    RestoreWorker worker(disk->target(), zipSource());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors,
        QStringList(
            { "fatal: Unable to open the backup. If problem persists the backup is probably corrupted." }));
    QCOMPARE(fixture::tree(disk->root()), before);
}

void TestRestoreWorker::wrongDisk_data()
{
    QTest::addColumn<QString>("state"); // what stands at the mount path
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("error"); // %1: the mount path

    // The %1 stays open in these texts, because each row gets a new disk, and so a new mount path,
    // after the rows were built.
    const QString otherDisk = QStringLiteral("disconnected: The disk at %1 is not the transmitter this "
                                             "wizard was opened for: its Config/Config.jsn does "
                                             "not name the same model.");
    const QString noConfig = QStringLiteral("disconnected: The disk at %1 is not the transmitter this wizard "
                                            "was opened for: it has no Config/Config.jsn. "
                                            "The transmitter may no longer be mounted there.");
    QTest::newRow("another model") << "configured" << QByteArray(R"({"hw":674,"version":"1.0"})")
                                   << otherDisk;
    // JSON that breaks off cannot name the model, so it counts as another disk and not as a
    // missing configuration.
    QTest::newRow("damaged configuration") << "configured" << QByteArray("{\"hw\":") << otherDisk;
    // Regression: a folder without a configuration passed, so the bare
    // mount folder of an unmounted disk was written to.
    QTest::newRow("empty mount folder") << "empty" << QByteArray() << noConfig;
    // The content is the right one, but the file is reached through a link to a place outside the
    // disk, so it is reported like no configuration at all.
    QTest::newRow("configuration through a link") << "linked" << fixture::LumoConfig << noConfig;
    QTest::newRow("unplugged") << "gone" << QByteArray()
                               << "disconnected: The transmitter is no longer connected (%1 is missing).";
}

void TestRestoreWorker::wrongDisk()
{
    QFETCH(QString, state);
    QFETCH(QByteArray, config);
    QFETCH(QString, error);

    const QString configFile = disk->file(QStringLiteral("Config/Config.jsn"));
    if (state == QLatin1String("configured")) {
        QVERIFY(fixture::write(configFile, config));
    } else {
        // The states other than "configured" start from a removed root. "gone" leaves it at that,
        // "empty" makes the bare folder again, and "linked" adds a Config folder whose Config.jsn
        // is a link to a file beside the disk.
        QVERIFY(QDir(disk->root()).removeRecursively());
        if (state != QLatin1String("gone"))
            QVERIFY(QDir().mkpath(disk->root()));
        if (state == QLatin1String("linked")) {
            const QString elsewhere = disk->outside(QStringLiteral("Config.jsn"));
            QVERIFY(fixture::write(elsewhere, config));
            QVERIFY(QDir().mkpath(disk->file(QStringLiteral("Config"))));
            QVERIFY(QFile::link(elsewhere, configFile));
        }
    }
    QVERIFY(fixture::writeZip(archive(), settingsBackup()));
    // Taken one level above the disk, so that it also covers the link's target and a mount folder
    // that is missing and must not be made.
    const QMap<QString, QByteArray> before = fixture::tree(disk->outside(QString()));
    RestoreWorker worker(disk->target(), zipSource());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors, QStringList({ error.arg(disk->root()) }));
    QCOMPARE(run.processed, QStringList());
    QCOMPARE(run.finished, 0);
    QCOMPARE(fixture::tree(disk->outside(QString())), before);
}

void TestRestoreWorker::cancelDuringLargeFile()
{
    // 3 << 20 is 3145728 bytes, enough that the entry is still being copied when the cancel
    // arrives and has to be noticed between blocks.
    const QByteArray big = fixture::noise(3 << 20, 5);
    QVERIFY(fixture::writeZip(archive(), { { "Model/glider.bin", big }, { "Model/later.bin", "later" } }));
    RestoreWorker worker(disk->target(), zipSource());
    // Abort is called inside the emission for the first entry. The checks below find that entry
    // reported and its old content still in place, so the report comes before the new file takes
    // its name.
    connect(
        &worker, &AbstractFileWorker::processedFile, &worker, [&] { worker.Abort(); }, Qt::DirectConnection);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.finished, 0);
    QCOMPARE(run.processed, QStringList({ "Model/glider.bin" }));
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/glider.bin"))), QByteArray(20000, 'g'));
    QVERIFY(!QFileInfo::exists(disk->file(QStringLiteral("Model/later.bin"))));
    QCOMPARE(sideCopies(disk->root()), QStringList());
    // The marker stays at the running value, so the transmitter itself shows that the restore did
    // not complete.
    QCOMPARE(fixture::readFile(marker()), MarkerRunning);
}

void TestRestoreWorker::fullDisk()
{
    QVERIFY(fixture::writeZip(
        archive(), { { "Model/glider.bin", fixture::noise(300000, 4) }, { "Model/small.bin", "small" } }));
    RestoreWorker worker(disk->target(), zipSource());
    Run run(&worker);
    // The limit stands in for a full disk: the 300000 bytes of the first entry go beyond 100000,
    // the five of the second do not. The archive, which is large itself, has to be written before
    // the limit applies.
    QVERIFY(run.runWithFileSizeLimit(100000));
    // Regression: the message named the file but not why it failed.
    QCOMPARE(run.errors,
        QStringList({ "recoverable: Unable to recover:\nModel/glider.bin: the file is larger than the disk "
                      "can hold" }));
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/glider.bin"))), QByteArray(20000, 'g'));
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Model/small.bin"))), QByteArray("small"));
    QCOMPARE(sideCopies(disk->root()), QStringList());
}

void TestRestoreWorker::diskUnpluggedMidRestore()
{
    QVERIFY(fixture::writeZip(archive(), settingsBackup()));
    RestoreWorker worker(disk->target(), zipSource());
    // Removes the disk in the middle of the run, directly after the first entry's progress. Later
    // emissions would find nothing left to remove.
    connect(
        &worker, &AbstractFileWorker::progressChanged, &worker,
        [&] { QDir(disk->root()).removeRecursively(); }, Qt::DirectConnection);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors,
        QStringList({ QStringLiteral("disconnected: The transmitter is no longer connected (%1 is missing).")
                          .arg(disk->root()) }));
    QCOMPARE(run.finished, 0);
    // The worker must not make the mount folder anew, or it would go on restoring into a plain
    // folder of the computer.
    QVERIFY(!QFileInfo::exists(disk->root()));
}

void TestRestoreWorker::diskGoneMidFile_data()
{
    fixture::DiskChange::rows({ "removed", "emptied", "another transmitter" });
}

// Fault: a file half written when the disk went stayed on it as
// "Img/logo.png.vtnew" once it was back, for the transmitter to find; and
// the restore went on writing it after the disk had gone. Its report
// counted the archive's folders as written entries.
void TestRestoreWorker::diskGoneMidFile()
{
    QFETCH(QString, change);
    const QByteArray old = fixture::readFile(disk->file(QStringLiteral("Img/logo.png")));
    // Of the five entries three are files, and only Config/Config.jsn is complete when the disk
    // goes, hence the "1 of the backup's 3" below. The 4 MiB of noise make up nearly the whole
    // archive, so half its size falls inside Img/logo.png.
    QVERIFY(fixture::writeZip(archive(),
        { { "Config/", {} }, { "Config/Config.jsn", fixture::LumoConfig }, { "Img/", {} },
            { "Img/logo.png", fixture::noise(4 << 20, 11) }, { "Img/later.png", "later" } }));
    // Declared before the worker, so it outlives it: the hook refers to this object from the
    // worker's thread.
    fixture::DiskChange mountPath(*disk, change);
    bool applied = false;
    HookedRestore worker(
        disk->target(), zipSource(), QFileInfo(archive()).size() / 2, [&] { applied = mountPath.apply(); });
    Run run(&worker);
    QVERIFY(run.run());
    // Without this the test could pass on a run in which the offset was not reached and the disk
    // stayed.
    QVERIFY(applied);
    QVERIFY2(run.endedDisconnected(), qPrintable(run.errors.join(QLatin1Char('\n'))));
    // The report says how the disk went and, with another transmitter at the folder, which holds what.
    QCOMPARE(worker.interruptionReport(),
        fixture::lastWords(change, disk->root(),
            QStringLiteral("Files written to the transmitter: 1 of the backup's 3; the others were not, and a "
                           "file that was being written keeps its old content.")));
    // The disk that went was still reached through the folder the restore
    // held: its half-written copy was taken back there at once.
    QCOMPARE(sideCopies(mountPath.where()), QStringList());
    QCOMPARE(fixture::readFile(mountPath.where() + QStringLiteral("/Img/logo.png")), old);

    // A step on the disk now at the mount path touches nothing of it.
    const QMap<QString, QByteArray> there = fixture::tree(disk->root());
    disk->seen();
    QCOMPARE(fixture::tree(disk->root()), there);

    // Puts the first disk back at the mount path. The step after it may then clean up, but must
    // find no side copy, the old picture and a marker that still says running.
    QVERIFY(mountPath.restore());
    disk->seen();
    QCOMPARE(sideCopies(disk->root()), QStringList());
    QCOMPARE(fixture::readFile(disk->file(QStringLiteral("Img/logo.png"))), old);
    QVERIFY(!QFileInfo::exists(disk->file(QStringLiteral("Img/later.png"))));
    QCOMPARE(fixture::readFile(marker()), MarkerRunning);
}

void TestRestoreWorker::anotherDiskAtEachOperation_data()
{
    // Every file's content differs from the disk's own.
    QTest::addColumn<QList<ZipItem>>("items");
    // A file the disk holds where the backup has a folder; empty for none.
    QTest::addColumn<QString>("fileAt");
    QTest::newRow("over existing files")
        << QList<ZipItem> { { "Config/", {} }, { "Config/radio.bin", "new radio" }, { "Model/", {} },
               { "Model/glider.bin", "new glider" }, { "Model/Sub/plane.bin", "new plane" } }
        << QString();
    QTest::newRow("making folders") << QList<ZipItem> { { "New/", {} }, { "New/Deep/", {} },
        { "New/Deep/a.bin", "a" }, { "Other/More/b.bin", "b" } }
                                    << QString();
    QTest::newRow("a file where the backup has a folder")
        << QList<ZipItem> { { "Export/", {} }, { "Export/x.csv", "x" }, { "Model/glider.bin", "new glider" } }
        << "Export";
}

// Fault: the restore reached its disk by the folder's path: the marker was
// opened there, folders were made there and a file in a folder's way was
// removed there, so a disk put at the folder meanwhile got them, and the
// first was left with a part of the restore. Another disk takes the folder
// at each operation of the restore in turn.
void TestRestoreWorker::anotherDiskAtEachOperation()
{
    QFETCH(QList<ZipItem>, items);
    QFETCH(QString, fileAt);
    QVERIFY(fixture::writeZip(archive(), items));
    // Counts files only, since the report leaves folders out: the first row has five entries but a
    // total of 3.
    int total = 0;
    for (const ZipItem& item : qAsConst(items))
        total += item.name.endsWith('/') ? 0 : 1;
    // Kept in a variable so that the returned object lives through all the runs below; dropped, it
    // would be destroyed at the end of this line.
    const auto fast = fixture::notesNotWaitedFor();
    // One complete restore on a disk prepared by the first lambda, with the other disk put in
    // place at operation number at. 0 matches no operation, so that run is undisturbed and serves
    // as the measure and for the count of operations.
    const auto run = [&](int at) {
        return fixture::SwappedWork::run<RestoreWorker>(
            disk, at,
            [&](const Disk& on) {
                return fileAt.isEmpty()
                    || (QDir(on.file(fileAt)).removeRecursively()
                        && fixture::write(on.file(fileAt), "a file"));
            },
            [&](const Disk& on) { return std::make_unique<RestoreWorker>(on.target(), zipSource()); });
    };
    const fixture::SwappedWork whole = run(0);
    QVERIFY(whole.ended);
    QCOMPARE(whole.errors, QStringList());
    QCOMPARE(whole.finished, 1);
    QVERIFY(whole.operations > 0);
    const QString marker = QLatin1String(RestoreWorker::MarkerPath);
    for (int at = 1; at <= whole.operations; ++at) {
        fixture::SwappedWork swapped = run(at);
        const QString where = QStringLiteral("at operation %1 of %2: ").arg(at).arg(whole.operations);
        const QString fault = swapped.check(*disk, whole, { marker });
        QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
        // A restore that still finished has no interruption to report, so the checks of the report
        // do not apply to it.
        if (swapped.finished == 1)
            continue;
        // The report counts the files the first holds new; the marker says
        // the restore completed only when all of them are.
        int written = 0;
        // A missing file reads as empty and matches none of the entries, which all have data. If
        // the swap comes when radio.bin alone is in place, written is 1 and the report has to say
        // 1 of the backup's 3.
        for (const ZipItem& item : qAsConst(items))
            written += !item.name.endsWith('/')
                && swapped.first.value(QString::fromLatin1(item.name)) == item.data;
        const QString replaced = fixture::departedLine(QStringLiteral("another disk"), disk->root()) + QLatin1Char('\n');
        if (written == 0)
            QVERIFY2(swapped.report.startsWith(replaced + QStringLiteral("None of the backup's files was written to it.")),
                qPrintable(where + swapped.report));
        else if (written == total)
            QVERIFY2(swapped.report.startsWith(
                         replaced + QStringLiteral("All the backup's files were written to it before that.")),
                qPrintable(where + swapped.report));
        else
            QVERIFY2(swapped.report.contains(
                         QStringLiteral("Files written to the transmitter: %1 of the backup's %2;")
                             .arg(written)
                             .arg(total)),
                qPrintable(where + swapped.report));
        // Read from the disk that was taken away. The finished value is accepted only with the
        // full count of files, the running one with any count; a marker that is missing reads as
        // empty and fails.
        const QByteArray said = swapped.first.value(marker);
        QVERIFY2(said == MarkerRunning || (said == MarkerDone && written == total),
            qPrintable(where + QStringLiteral("the marker holds ") + QString::fromLatin1(said)));
    }
}

void TestRestoreWorker::obstacleAtEachOperation_data()
{
    fixture::obstacles(QStringLiteral("Model"), QStringLiteral("Model/glider.bin"));
}

// Fault: a link put on the way made the name search for a side copy spin
// for ever, the worker's thread with it; a pipe would have held its read.
// The obstacle is put there at each operation of the restore in turn.
void TestRestoreWorker::obstacleAtEachOperation()
{
    QFETCH(int, kind);
    QFETCH(QString, relative);
    QVERIFY(fixture::writeZip(archive(), settingsBackup()));
    const auto fast = fixture::notesNotWaitedFor();
    const auto run = [&](int at) {
        return fixture::ObstacleWork::run<RestoreWorker>(
            disk, relative, fixture::ObstacleAtOperation::Kind(kind), at, [](const Disk&) { return true; },
            [&](const Disk& on) { return std::make_unique<RestoreWorker>(on.target(), zipSource()); });
    };
    // The undisturbed run has to end without errors; otherwise a failure further down could not be
    // put down to the obstacle. Its number of operations sets how often the loop repeats the
    // restore.
    const fixture::ObstacleWork whole = run(0);
    QVERIFY(whole.ended && whole.errors.isEmpty() && whole.operations > 0);
    for (int at = 1; at <= whole.operations; ++at) {
        // The result is judged by the kind of obstacle and not by an empty error list, since a
        // restore with something in its way may rightly report errors.
        const QString fault = run(at).fault(fixture::ObstacleAtOperation::Kind(kind));
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("at operation %1 of %2: ").arg(at).arg(whole.operations) + fault));
    }
}

// Makes a main() with a core application: the tests need its event loop for signals between
// threads, but no display. The moc file is included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestRestoreWorker)
#include "tst_restoreworker.moc"
