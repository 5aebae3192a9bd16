/*
 * Runs BackupWorker on a made-up transmitter disk and checks the archive or database request it
 * ends in, the errors it tells and what it leaves behind. init makes a new disk and a work folder
 * for each test function; the work folder holds the target file and, in its tmp folder, the
 * temporary archive. A Run stands in for the page: it starts the worker, gives the prepared
 * answers to its errors and collects its signals for the test to compare. TestedBackupWorker steps
 * in where a file is opened, to break off or count reads or to change the disk just before.
 */
#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/BackupFileNames.h"
#include "transmitter/BackupWorker.h"
#include "transmitter/RestoreWorker.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

using fixture::Disk;
using fixture::Run;
using fixture::unzipTests;

namespace {

// The arguments of one insertBackupDbRequest signal, copied by captureDb so that the test can look
// at them once the worker has ended.
struct DbRequest
{
    int hwid = 0;
    QString name;
    QString description;
    QStringList fileList;
    QByteArray backup;
};

// The archive's entries as "name=size" in archive order.
QStringList entrySizes(const QList<QPair<QString, QByteArray>>& entries)
{
    // A folder's entry ends in a slash and has no bytes, so the folder Model shows as "Model/=0".
    QStringList result;
    for (const auto& entry : entries)
        result.append(QStringLiteral("%1=%2").arg(entry.first).arg(entry.second.size()));
    return result;
}

// Reads of the files named in failing break off in the middle, once each
// (or always when failEveryTime is set); every read can be counted.
class TestedBackupWorker : public BackupWorker
{
public:
    using BackupWorker::BackupWorker;
    // The worker's thread calls openOnDisk and the hooks below, so it is stopped here. By the time
    // the base class's destructor runs, these members are gone and the override no longer applies.
    ~TestedBackupWorker() override { stop(); }

    // Plain file names without a folder. The worker's thread takes names out of the list during
    // the run, so a test fills it before the run starts.
    QStringList failing;
    bool failEveryTime = false;
    // Called in the thread that reads, just before the bytes are fetched. What it touches has to
    // bear being used from the worker's thread.
    std::function<void()> onRead;
    // Runs as a file is about to be opened, in the worker's thread.
    std::function<void(const QString& path)> beforeOpen;

protected:
    // The base class opens the file first, with its own checks, and only the device it returns is
    // exchanged. Refused and missing files therefore take the same way as in the plain worker.
    std::unique_ptr<QIODevice> openOnDisk(
        const HeldFolder& folder, const QString& relative, struct stat& info) override
    {
        // Comes before the base class's call, so whatever the hook does to the disk is met by that
        // very open.
        if (beforeOpen)
            beforeOpen(folder.pathOf(relative));
        // This can come back null. Both exchanges below ask for a file first, so a failed open
        // reaches the worker unchanged, with its info.
        std::unique_ptr<QIODevice> file = BackupWorker::openOnDisk(folder, relative, info);
        const QString name = QFileInfo(relative).fileName();
        if (file && failing.contains(name)) {
            // Once taken from the list, the name opens normally the next time, which is what lets
            // a Retry succeed.
            if (!failEveryTime)
                failing.removeAll(name);
            // plane.bin has 70000 bytes, so with 40000 as the limit a part of the entry has
            // already been read when the failure comes.
            auto device = std::make_unique<fixture::FailingDevice>(file->readAll(), 40000);
            device->open(QIODevice::ReadOnly);
            return device;
        }
        if (file && onRead)
            return std::make_unique<CountingDevice>(std::move(file), onRead);
        return file;
    }

private:
    // Owns the opened file and passes its reads on, telling the hook of each one.
    class CountingDevice : public QIODevice
    {
    public:
        CountingDevice(std::unique_ptr<QIODevice> file, std::function<void()> onRead)
            : file(std::move(file))
            , onRead(std::move(onRead))
        {
            // QIODevice does not read from a device that is not open, and the state of the file
            // inside does not count for the wrapper.
            open(QIODevice::ReadOnly);
        }

    protected:
        qint64 readData(char* data, qint64 maxSize) override
        {
            // The hook runs before the read, so an abort it calls falls within the block that is
            // still to be handed over.
            onRead();
            return file->read(data, maxSize);
        }
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        std::unique_ptr<QIODevice> file;
        std::function<void()> onRead;
    };
};

} // namespace

class TestBackupWorker : public QObject
{
    Q_OBJECT

    std::unique_ptr<Disk> disk;
    // Apart from the disk, as the user's own folders are: taking the disk away leaves it standing,
    // and the tests can then look for remains in it.
    std::unique_ptr<QTemporaryDir> work;

    // Gives the same target at each call, so a test calls it again to find the file that was
    // written. The name may contain a folder, as "gone/backup.zip" does.
    BackupInfo fileTarget(const QString& name = QStringLiteral("backup.zip")) const
    {
        BackupInfo info;
        info.location = BackupInfo::ZipFile;
        info.hwId = fixture::LumoHw;
        info.filePath = work->filePath(name);
        return info;
    }
    // The description has a line break so that the tests see it arrive unchanged.
    BackupInfo dbTarget() const
    {
        BackupInfo info;
        info.location = BackupInfo::Database;
        info.hwId = fixture::LumoHw;
        info.name = QStringLiteral("Before flight");
        info.description = QStringLiteral("line 1\nline 2");
        return info;
    }
    // Only a proposal: temporaryArchive puts a file under this very name and expects the worker to
    // leave it alone.
    QString proposal() const { return work->filePath(QStringLiteral("tmp/TX_4.23.zip")); }
    // Hidden files are listed too, so an archive whose name begins with a dot is not missed. After
    // a run an empty list means the worker cleaned up.
    QStringList temporaryFiles() const
    {
        return QDir(work->filePath(QStringLiteral("tmp"))).entryList(QDir::Files | QDir::Hidden);
    }
    // The slot keeps references to request and count, so both have to last until the run has
    // ended. The connection is direct: the slot runs in the thread that sends the signal, and the
    // request is filled in before the worker gets its answer.
    static void captureDb(BackupWorker& worker, DbRequest& request, int& count)
    {
        QObject::connect(
            &worker, &BackupWorker::insertBackupDbRequest, &worker,
            [&](int hwid, const QString& name, const QString& description, const QStringList& list,
                const QByteArray& backup) {
                request = { hwid, name, description, list, backup };
                ++count;
                // As the page does once the backup is stored.
                worker.Continue();
            },
            Qt::DirectConnection);
    }

private slots:
    void init();
    void cleanup();

    void roundTripByteForByte();
    void entriesAndProgress();
    void databaseTarget_data();
    void databaseTarget();
    void missingFile_data();
    void missingFile();
    void readFailureMidFile_data();
    void readFailureMidFile();
    void linksAreRefused_data();
    void linksAreRefused();
    void pipeIsRefused();
    void abortDuringLargeFile();
    void targetFileFails_data();
    void targetFileFails();
    void temporaryArchive();
    void diskUnpluggedMidBackup();
    void fileGoneWithTheDisk();
    void anotherTransmitter();
    void noFileNoBackup_data();
    void noFileNoBackup();
    void fullDisk();
    void fileNames_data();
    void fileNames();
    void defaultBackupFile();
    void anotherDiskAtEachOperation();
    void obstacleAtEachOperation_data();
    void obstacleAtEachOperation();
};

void TestBackupWorker::init()
{
    disk = std::make_unique<Disk>();
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(disk->isValid() && work->isValid());
    QVERIFY(QDir().mkpath(work->filePath(QStringLiteral("tmp"))));
}

void TestBackupWorker::cleanup()
{
    disk.reset();
    work.reset();
}

void TestBackupWorker::roundTripByteForByte()
{
    // The whole disk, with each folder ahead of what is in it.
    const QStringList selection = fixture::preorder(disk->root());
    BackupWorker backup(disk->target(), selection, proposal(), fileTarget());
    Run run(&backup);
    QVERIFY(run.run());
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.progress.last(), 100);
    QVERIFY(unzipTests(fileTarget().filePath));
    QCOMPARE(temporaryFiles(), QStringList());

    // Restored onto a disk that holds only its configuration, every file and
    // folder comes back as it was.
    const QString blank = work->filePath(QStringLiteral("blank"));
    // A disk is known by the hardware id in this file; without it the restore would have no Lumo
    // to write to.
    QVERIFY(fixture::write(blank + QStringLiteral("/Config/Config.jsn"), fixture::LumoConfig));
    BackupSource source;
    source.type = BackupSource::ZipFile;
    source.value = fileTarget().filePath;
    RestoreWorker restore(TargetDisk::at(blank, fixture::LumoHw), source);
    Run restoreRun(&restore);
    QVERIFY(restoreRun.run());
    QCOMPARE(restoreRun.errors, QStringList());
    QCOMPARE(restoreRun.finished, 1);
    QMap<QString, QByteArray> restored = fixture::tree(blank);
    // The restore writes this file itself. take checks it and removes it from the map, so what
    // remains can be compared with the first disk.
    QCOMPARE(restored.take(QStringLiteral("Config/Backup.jsn")), QByteArray(R"({"restore-successful":1})"));
    QCOMPARE(restored, fixture::tree(disk->root()));
}

void TestBackupWorker::entriesAndProgress()
{
    // Model/Sub is chosen without the file in it. The worker stores the paths it is given and does
    // not go into folders by itself, so plane.bin is absent below.
    BackupWorker worker(
        disk->target(), disk->paths({ "Model", "Model/glider.bin", "Model/Sub" }), proposal(), fileTarget());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.processed, QStringList({ "Model/", "Model/glider.bin", "Model/Sub/" }));
    // One step for each path, cut down to whole percents: 1 of 3 is 33, 2 of 3 is 66, 3 of 3 is
    // 100.
    QCOMPARE(run.progress, QList<int>({ 33, 66, 100 }));
    QCOMPARE(entrySizes(fixture::readZip(fileTarget().filePath)),
        QStringList({ "Model/=0", "Model/glider.bin=20000", "Model/Sub/=0" }));
}

void TestBackupWorker::databaseTarget_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("fileList");
    QTest::newRow("folder with a file")
        << QStringList { "Config", "Config/Config.jsn" } << QStringList { "Config", "Config/Config.jsn" };
    QTest::newRow("nested folders") << QStringList { "Model", "Model/Sub", "Model/Sub/plane.bin" }
                                    << QStringList { "Model", "Model/Sub", "Model/Sub/plane.bin" };
}

void TestBackupWorker::databaseTarget()
{
    QFETCH(QStringList, selection);
    QFETCH(QStringList, fileList);

    BackupWorker worker(disk->target(), disk->paths(selection), proposal(), dbTarget());
    DbRequest request;
    int requests = 0;
    captureDb(worker, request, requests);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.finished, 1);
    QCOMPARE(requests, 1);
    QCOMPARE(request.hwid, fixture::LumoHw);
    QCOMPARE(request.name, QStringLiteral("Before flight"));
    QCOMPARE(request.description, QStringLiteral("line 1\nline 2"));
    // The list names folders without the slash at the end that their archive entries have.
    QCOMPARE(request.fileList, fileList);
    const QString stored = work->filePath(QStringLiteral("stored.zip"));
    // The archive comes as bytes in the signal, so it is written to a file for the check that
    // reads a zip.
    QVERIFY(fixture::write(stored, request.backup));
    QVERIFY(unzipTests(stored));
    QCOMPARE(temporaryFiles(), QStringList());
}

void TestBackupWorker::missingFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("fileList");
    // Ignore leaves the file out of the archive and out of the stored list alike.
    QTest::newRow("ignore") << int(Run::Continue) << QStringList { "Model", "Model/glider.bin" };
    // The retried file keeps its place in the selection, between the folder and glider.bin, and is
    // not added at the end.
    QTest::newRow("retry after it came back")
        << int(Run::Retry) << QStringList { "Model", "Model/late.bin", "Model/glider.bin" };
}

void TestBackupWorker::missingFile()
{
    QFETCH(int, answer);
    QFETCH(QStringList, fileList);

    // Chosen although it does not exist yet, as a file that went after the selection was made.
    const QString late = disk->file(QStringLiteral("Model/late.bin"));
    BackupWorker worker(disk->target(), disk->paths({ "Model", "Model/late.bin", "Model/glider.bin" }),
        proposal(), dbTarget());
    DbRequest request;
    int requests = 0;
    captureDb(worker, request, requests);
    // The file appears while the error is shown: a retry finds it.
    connect(
        &worker, &BackupWorker::error, &worker, [&] { fixture::write(late, "late"); }, Qt::DirectConnection);
    // Made after the connection above. Slots are called in the order they were connected, so the
    // file is there before the answer is given.
    Run run(&worker);
    run.answers = { Run::Answer(answer) };
    QVERIFY(run.run());
    QCOMPARE(run.errors,
        QStringList(
            { "recoverable: Unable to open the file:\n" + late + ": it or its folder does not exist" }));
    QCOMPARE(run.finished, 1);
    // With Ignore the file exists by now as well and is left out all the same: the answer decides,
    // not a second look.
    QCOMPARE(request.fileList, fileList);
    const QString stored = work->filePath(QStringLiteral("stored.zip"));
    QVERIFY(fixture::write(stored, request.backup));
    QStringList names;
    for (const auto& entry : fixture::readZip(stored))
        names.append(entry.first);
    // Only the numbers are compared, as a folder is "Model/" in the archive and "Model" in the
    // list.
    QCOMPARE(names.size(), fileList.size());
}

void TestBackupWorker::readFailureMidFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("entries");
    // A read that fails in the middle of a file no longer ends the entry as
    // if the file were complete: the cut entry never reaches the backup.
    QTest::newRow("ignore") << int(Run::Continue)
                            << QStringList { "Model/=0", "Model/glider.bin=20000", "Config/radio.bin=5000" };
    QTest::newRow("retry") << int(Run::Retry)
                           << QStringList { "Model/=0", "Model/glider.bin=20000", "Model/Sub/plane.bin=70000",
                                  "Config/radio.bin=5000" };
}

void TestBackupWorker::readFailureMidFile()
{
    QFETCH(int, answer);
    QFETCH(QStringList, entries);

    TestedBackupWorker worker(disk->target(),
        disk->paths({ "Model", "Model/glider.bin", "Model/Sub/plane.bin", "Config/radio.bin" }), proposal(),
        fileTarget());
    // The broken file stands third of four, so the entries show both that those before it are kept
    // and that radio.bin after it is still stored.
    worker.failing = QStringList { "plane.bin" };
    Run run(&worker);
    run.answers = { Run::Answer(answer) };
    QVERIFY(run.run());
    QCOMPARE(run.errors,
        QStringList({ "recoverable: Unable to read the file:\n"
            + disk->file(QStringLiteral("Model/Sub/plane.bin")) + ": Input/output error" }));
    QCOMPARE(run.finished, 1);
    // After Retry plane.bin has its full 70000 bytes, with nothing left of the first attempt.
    // After Ignore it has no entry at all, not one of 40000 bytes.
    QCOMPARE(entrySizes(fixture::readZip(fileTarget().filePath)), entries);
    // Taking back a half-written entry must leave an archive that another reader still accepts.
    QVERIFY(unzipTests(fileTarget().filePath));
    QCOMPARE(temporaryFiles(), QStringList());
}

void TestBackupWorker::linksAreRefused_data()
{
    QTest::addColumn<QString>("refused"); // relative to the disk; "Linked" leads to a folder outside it
    QTest::newRow("link to a folder") << "Linked";
    // Regression: only the last part of a path was looked at.
    QTest::newRow("file below a linked folder") << "Linked/secret.txt";
    QTest::newRow("folder below a linked folder") << "Linked/Inner";
    QTest::newRow("link to a file") << "Model/secret.txt";
}

void TestBackupWorker::linksAreRefused()
{
    QFETCH(QString, refused);

    // The link's goal lies outside the disk, so anything stored through it would be a file the
    // transmitter never held.
    const QString outside = disk->outside(QStringLiteral("outside"));
    QVERIFY(fixture::write(outside + QStringLiteral("/secret.txt"), "secret"));
    QVERIFY(QDir().mkpath(outside + QStringLiteral("/Inner")));
    QVERIFY(QFile::link(outside, disk->file(QStringLiteral("Linked"))));
    QVERIFY(
        QFile::link(outside + QStringLiteral("/secret.txt"), disk->file(QStringLiteral("Model/secret.txt"))));
    // The refused path stands between two good ones: glider.bin in the archive shows that the
    // backup went on after the error.
    BackupWorker worker(
        disk->target(), disk->paths({ "Model", refused, "Model/glider.bin" }), proposal(), fileTarget());
    Run run(&worker);
    QVERIFY(run.run());
    // The message names the path as it was chosen, not the place the link leads to.
    QCOMPARE(run.errors,
        QStringList({ "recoverable: Unable to open the file:\n" + disk->file(refused)
            + ": the path passes through a symbolic link" }));
    QCOMPARE(run.finished, 1);
    QCOMPARE(entrySizes(fixture::readZip(fileTarget().filePath)),
        QStringList({ "Model/=0", "Model/glider.bin=20000" }));
}

// A pipe on the disk is neither stored nor waited for: what was opened is
// looked at before anything of it is read.
void TestBackupWorker::pipeIsRefused()
{
    const QString pipe = disk->file(QStringLiteral("Model/pipe"));
    // Opening a pipe to read normally waits until someone writes to it. Nobody does here, so a
    // worker that waited would never end the run.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    BackupWorker worker(
        disk->target(), disk->paths({ "Model", "Model/pipe", "Model/glider.bin" }), proposal(), fileTarget());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors,
        QStringList({ "recoverable: Unable to open the file:\n" + pipe
            + ": a pipe, a socket or a device stands where a file should be" }));
    QCOMPARE(run.finished, 1);
    QCOMPARE(entrySizes(fixture::readZip(fileTarget().filePath)),
        QStringList({ "Model/=0", "Model/glider.bin=20000" }));
}

void TestBackupWorker::abortDuringLargeFile()
{
    // 4 MiB of noise takes many more than three reads, so the abort comes far from the end of the
    // file.
    fixture::write(disk->file(QStringLiteral("Model/big.bin")), fixture::noise(4 << 20, 7));
    TestedBackupWorker worker(
        disk->target(), disk->paths({ "Model/big.bin", "Model/glider.bin" }), proposal(), dbTarget());
    // Counted in the worker's thread and read in the test's, hence atomic.
    std::atomic_int reads { 0 };
    worker.onRead = [&] {
        if (++reads == 3)
            worker.Abort();
    };
    DbRequest request;
    int requests = 0;
    captureDb(worker, request, requests);
    Run run(&worker);
    QVERIFY(run.run());
    // The block read when the abort came is the last one.
    QCOMPARE(reads.load(), 3);
    // Neither a request nor a finish nor an error follows: an abort is the user's wish, so there
    // is nothing to store and nothing to tell. glider.bin, next in the selection, is not read
    // either.
    QCOMPARE(requests, 0);
    QCOMPARE(run.finished, 0);
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(temporaryFiles(), QStringList());
}

void TestBackupWorker::targetFileFails_data()
{
    QTest::addColumn<QString>("target"); // relative to the work folder
    QTest::addColumn<QString>("standing"); // what is there already: "file", "folder" or nothing
    QTest::addColumn<QString>("reason");
    QTest::newRow("existing file is kept") << "backup.zip"
                                           << "file"
                                           << "a file of that name exists already";
    QTest::newRow("folder in its place") << "backup.zip"
                                         << "folder"
                                         << "a folder is in its place";
    QTest::newRow("folder missing") << "gone/backup.zip" << QString() << "it or its folder does not exist";
    // Any standing text other than "file" or "folder" puts a file at the target's parent. Here
    // "mine" becomes a file, so "mine/backup.zip" has no folder to go into.
    QTest::newRow("file on the folder's path") << "mine/backup.zip"
                                               << "file of the folder"
                                               << "a file stands where a folder of its path should be";
}

void TestBackupWorker::targetFileFails()
{
    QFETCH(QString, target);
    QFETCH(QString, standing);
    QFETCH(QString, reason);

    // Regression: the message named the file but not why it could not be written.
    const BackupInfo info = fileTarget(target);
    if (standing == QLatin1String("file"))
        QVERIFY(fixture::write(info.filePath, "mine"));
    else if (standing == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(info.filePath));
    else if (!standing.isEmpty())
        QVERIFY(fixture::write(QFileInfo(info.filePath).path(), "mine"));
    // Taken once the obstacle stands. The comparison at the end then shows both that the obstacle
    // is unchanged and that nothing new lies beside it.
    const QMap<QString, QByteArray> before = fixture::tree(work->path());
    BackupWorker worker(disk->target(), disk->paths({ "Config", "Config/Config.jsn" }), proposal(), info);
    Run run(&worker);
    QVERIFY(run.run());
    // The error is fatal and not recoverable: without a target there is no file to leave out and
    // go on.
    QCOMPARE(run.errors,
        QStringList({ QStringLiteral("fatal: There was an error during creating backup file: %1: %2")
                          .arg(info.filePath, reason) }));
    QCOMPARE(run.finished, 0);
    QCOMPARE(fixture::tree(work->path()), before);
    QCOMPARE(temporaryFiles(), QStringList());
}

void TestBackupWorker::temporaryArchive()
{
    // Files under the predictable names of the temporary archive are
    // neither used nor overwritten nor removed; the archive itself, when it
    // shows in the folder at all, is open to its owner only.
    const QStringList planted { "00_TX_4.23.zip", "01_TX_4.23.zip", "TX_4.23.zip" };
    for (const QString& name : planted)
        QVERIFY(fixture::write(work->filePath("tmp/" + name), name.toLatin1()));
    BackupWorker worker(
        disk->target(), disk->paths({ "Config", "Config/Config.jsn" }), proposal(), fileTarget());
    QStringList shared;
    // Direct, so the folder is looked at from the worker's thread while the backup is still being
    // made. After the run the archive would be gone and there would be nothing to look at.
    connect(
        &worker, &AbstractFileWorker::processedFile, &worker,
        [&] {
            for (const QString& name : temporaryFiles()) {
                const QFile::Permissions others
                    = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
                // The planted files have ordinary permissions and would be reported here, so they
                // are passed over.
                if (!planted.contains(name)
                    && (QFileInfo(work->filePath("tmp/" + name)).permissions() & others))
                    shared.append(name);
            }
        },
        Qt::DirectConnection);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.finished, 1);
    QCOMPARE(shared, QStringList());
    // entryList sorts by name, and the planted names are written in that order, so the lists can
    // be compared directly.
    QCOMPARE(temporaryFiles(), QStringList(planted.begin(), planted.end()));
    for (const QString& name : planted)
        QCOMPARE(fixture::readFile(work->filePath("tmp/" + name)), name.toLatin1());
}

void TestBackupWorker::diskUnpluggedMidBackup()
{
    BackupWorker worker(disk->target(), fixture::preorder(disk->root()), proposal(), fileTarget());
    // The disk goes with the first progress signal, between two paths. The connection is direct,
    // so it is gone before the worker takes up the next one.
    connect(
        &worker, &AbstractFileWorker::progressChanged, &worker,
        [&](int) { QDir(disk->root()).removeRecursively(); }, Qt::DirectConnection);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors,
        QStringList({ QStringLiteral("disconnected: The transmitter is no longer connected (%1 is missing).")
                          .arg(disk->root()) }));
    // The loss is noticed at the very next path: no second step is told, and the paths left do not
    // each bring an error of their own.
    QCOMPARE(run.progress.size(), 1);
    QCOMPARE(run.finished, 0);
    QVERIFY(!QFileInfo::exists(fileTarget().filePath));
    QCOMPARE(temporaryFiles(), QStringList());
}

// Fault: a file that could not be opened because the disk had just gone
// was asked about with Retry, Ignore and Abort, as if the file were damaged.
void TestBackupWorker::fileGoneWithTheDisk()
{
    TestedBackupWorker worker(disk->target(), fixture::preorder(disk->root()), proposal(), fileTarget());
    worker.beforeOpen = [this](const QString& path) {
        // Here the disk goes later than in the test before: at the open of one file, after the
        // worker has turned to that file. The failed open then has to be told as a lost
        // transmitter.
        if (path.endsWith(QLatin1String("/plane.bin")))
            QDir(disk->root()).removeRecursively();
    };
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors,
        QStringList({ QStringLiteral("disconnected: The transmitter is no longer connected (%1 is missing).")
                          .arg(disk->root()) }));
    QCOMPARE(run.finished, 0);
    QVERIFY(!QFileInfo::exists(fileTarget().filePath));
}

void TestBackupWorker::anotherTransmitter()
{
    // The folder is there and readable, but its configuration names hardware 674, while the backup
    // is for the Lumo's id.
    QVERIFY(fixture::write(disk->file(QStringLiteral("Config/Config.jsn")), R"({"hw":674,"version":"1.0"})"));
    BackupWorker worker(disk->target(), disk->paths({ "Config" }), proposal(), fileTarget());
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors.size(), 1);
    QVERIFY(run.errors.first().startsWith(QStringLiteral("disconnected: The disk at ")));
    // The disk is checked before the first path is taken up, so nothing of the wrong transmitter
    // is touched.
    QCOMPARE(run.processed, QStringList());
    QVERIFY(!QFileInfo::exists(fileTarget().filePath));
}

void TestBackupWorker::noFileNoBackup_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<int>("gone"); // paths that went after they were selected, each ignored
    QTest::newRow("an empty folder") << QStringList({ "Export" }) << 0;
    // Model goes with the glider.bin in it, so two of the three paths fail. Export is still there,
    // but it is a folder and holds no file for the backup.
    QTest::newRow("files gone, ignored") << QStringList({ "Model", "Model/glider.bin", "Export" }) << 2;
}

// Fault: a selection left with nothing but folders (the disk had been
// emptied and filled again) was stored as a 22-byte backup and reported made.
void TestBackupWorker::noFileNoBackup()
{
    QFETCH(QStringList, selection);
    QFETCH(int, gone);
    if (gone > 0)
        QVERIFY(QDir(disk->file(QStringLiteral("Model"))).removeRecursively());
    BackupWorker worker(disk->target(), disk->paths(selection), proposal(), dbTarget());
    // A spy is enough here: no request is expected, so nobody has to answer one.
    QSignalSpy stored(&worker, &BackupWorker::insertBackupDbRequest);
    Run run(&worker);
    QVERIFY(run.run());
    // One error for each path that went and the fatal one at the end, so three for the second row
    // and one for the first.
    QCOMPARE(run.errors.size(), gone + 1);
    QCOMPARE(
        run.errors.last(), QStringLiteral("fatal: The backup would hold no file, so nothing was stored."));
    QCOMPARE(run.finished, 0);
    QCOMPARE(stored.count(), 0);
    QCOMPARE(temporaryFiles(), QStringList());
}

void TestBackupWorker::fullDisk()
{
    // A file-size limit makes every write past it fail as a full disk would.
    QVERIFY(fixture::write(disk->file(QStringLiteral("Model/noise.bin")), fixture::noise(300000, 9)));
    // Noise hardly shrinks when compressed: 300000 bytes of it pass the limit of 100000 while the
    // first file is being stored.
    BackupWorker worker(disk->target(), disk->paths({ "Model", "Model/noise.bin", "Model/glider.bin" }),
        proposal(), fileTarget());
    Run run(&worker);
    QVERIFY(run.runWithFileSizeLimit(100000));
    QCOMPARE(run.finished, 0);
    // A single error, although another file follows: the failure is the archive's, so going on to
    // the next file would not help.
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors.first().startsWith(QStringLiteral("fatal: The backup archive could not be written")),
        qPrintable(run.errors.first()));
    QVERIFY(!QFileInfo::exists(fileTarget().filePath));
    QCOMPARE(temporaryFiles(), QStringList());
}

void TestBackupWorker::fileNames_data()
{
    QTest::addColumn<QString>("transmitter");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << "ZARN Corvex Lumo"
                           << "ZARN-Corvex-Lumo";
    QTest::newRow("surrounding blanks") << "  Lumo  "
                                        << "Lumo";
    // Regression: only blanks used to be replaced, so a name could lead into another folder.
    QTest::newRow("separators") << "../../etc/x"
                                << "-..-etc-x";
    // Dots go only from the front, and those further in stay. In the row above, "../../etc/x"
    // loses its first two dots and each slash becomes a dash, which gives "-..-etc-x".
    QTest::newRow("leading dots") << "..hidden"
                                  << "hidden";
    // One dash for each character, not for each byte: the u with dots is two bytes in UTF-8 and
    // gives one dash, and the eight signs at the end give eight.
    QTest::newRow("others") << QString::fromUtf8("Lümo*?:|\"<>\\") << "L-mo--------";
    QTest::newRow("kept") << "A-z_0.9"
                          << "A-z_0.9";
    // With its dots gone the name would be empty, so a fixed word takes its place.
    QTest::newRow("nothing left") << "..."
                                  << "Transmitter";
}

void TestBackupWorker::fileNames()
{
    QFETCH(QString, transmitter);
    QFETCH(QString, safe);
    QCOMPARE(BackupFileNames::safeName(transmitter), safe);
    QCOMPARE(QFileInfo(BackupFileNames::temporaryArchive(transmitter, 4, 23)).fileName(),
        safe + QStringLiteral("_4.23.zip"));
    // The separators row matters here too: the archive has to stay directly in the temporary
    // folder whatever the transmitter is called.
    QCOMPARE(QFileInfo(BackupFileNames::temporaryArchive(transmitter, 4, 23)).absolutePath(),
        QFileInfo(QDir::tempPath()).absoluteFilePath());
}

void TestBackupWorker::defaultBackupFile()
{
    const QString folder = work->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(folder));
    // The folder is empty, so the name is used without a number.
    QCOMPARE(BackupFileNames::defaultBackupFile(folder, QStringLiteral("ZARN Corvex Lumo"), 4, 23),
        folder + QStringLiteral("/ZARN-Corvex-Lumo_V4.23.zip"));
    QVERIFY(fixture::write(folder + QStringLiteral("/ZARN-Corvex-Lumo_V4.23.zip"), "a"));
    QVERIFY(fixture::write(folder + QStringLiteral("/ZARN-Corvex-Lumo_V4.23_1.zip"), "b"));
    // The plain name and the one with _1 are both taken, so the count goes on to _2 and neither
    // file is offered for overwriting.
    QCOMPARE(BackupFileNames::defaultBackupFile(folder, QStringLiteral("ZARN Corvex Lumo"), 4, 23),
        folder + QStringLiteral("/ZARN-Corvex-Lumo_V4.23_2.zip"));
}

// Fault: the backup read each file by its path after its check of the disk:
// a disk put at the folder in between gave its files to the backup, which
// stored them as the transmitter's. Another disk, whose files all differ from
// the first's, takes the folder at each operation of the step in turn.
void TestBackupWorker::anotherDiskAtEachOperation()
{
    using Entries = QList<QPair<QString, QByteArray>>;
    // The backup of a new disk, the other put in place at operation at
    // (never for 0); stored: the backup's entries, none when none was stored.
    const auto backUp = [this](int at, Entries* stored) {
        // A new disk for each run, as the run before may have left another one at its folder.
        disk = std::make_unique<Disk>();
        // A backup left by the run before would make this one fail, since an existing target file
        // is kept and told as an error.
        QFile::remove(fileTarget().filePath);
        BackupWorker worker(disk->target(), fixture::preorder(disk->root()), proposal(), fileTarget());
        // A transmitter of the same model, each of whose files holds other bytes.
        const fixture::SwappedWork run = fixture::SwappedWork::of(&worker, *disk, at, [](const QString& root) {
            // The configuration keeps hardware id 677 and version 4.23 and changes only the name,
            // so a look at the model alone cannot tell the two disks apart. The other files get
            // "second " in front of their bytes, so one read from the wrong disk shows in the
            // comparison.
            const QMap<QString, QByteArray> files = fixture::tree(root);
            for (auto it = files.begin(); it != files.end(); ++it) {
                // The tree gives folders this text in place of contents. They are already there,
                // and only files are written.
                if (it.value() != "<folder>")
                    fixture::write(root + QLatin1Char('/') + it.key(),
                        it.key() == QLatin1String("Config/Config.jsn")
                            ? QByteArray(R"({"hw":677,"version":"4.23","name":"TX2"})")
                            : "second " + it.value());
            }
        });
        *stored
            = QFileInfo::exists(fileTarget().filePath) ? fixture::readZip(fileTarget().filePath) : Entries();
        return run;
    };
    Entries all;
    // The run without an exchange gives two measures: how many operations there are to go through,
    // and which entries a full backup holds.
    const fixture::SwappedWork whole = backUp(0, &all);
    QVERIFY2(whole.fault(nullptr, *disk).isEmpty(), qPrintable(whole.fault(nullptr, *disk)));
    QVERIFY(!all.isEmpty());
    for (int at = 1; at <= whole.operations; ++at) {
        Entries stored;
        const fixture::SwappedWork swapped = backUp(at, &stored);
        // The backup holds the first disk's files, all of them, or none was stored.
        QString fault = swapped.fault(&whole, *disk);
        // Names and bytes are both compared. A run that finished must have stored what the
        // undisturbed one did, and a run that did not finish must have left no file at the target.
        if (fault.isEmpty() && stored != (swapped.finished == 1 ? all : Entries()))
            fault = QStringLiteral("what was stored is not the first disk's");
        if (fault.isEmpty() && !temporaryFiles().isEmpty())
            fault = QStringLiteral("left: ") + temporaryFiles().join(QLatin1Char(' '));
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("at operation %1: %2").arg(at).arg(fault)));
    }
}

void TestBackupWorker::obstacleAtEachOperation_data()
{
    // Fills the table with the kinds of obstacle for one folder and one file of the disk; each row
    // gives the kind and relative fetched below.
    fixture::obstacles(QStringLiteral("Model"), QStringLiteral("Model/glider.bin"));
}

// Fault: a pipe met on the way was told only as "neither a plain file nor a
// folder". A link, a pipe or a folder is put on the backup's way at each of
// its operations in turn: the backup ends, says what it met, reads nothing
// through the link and stores only what the disk held.
void TestBackupWorker::obstacleAtEachOperation()
{
    QFETCH(int, kind);
    QFETCH(QString, relative);
    const auto run = [&](int at) {
        QFile::remove(fileTarget().filePath);
        // The worker is built by the last function for the disk of that run, so its selection is
        // read from that disk and not from an earlier one.
        return fixture::ObstacleWork::run<BackupWorker>(
            disk, relative, fixture::ObstacleAtOperation::Kind(kind), at, [](const Disk&) { return true; },
            [&](const Disk& on) {
                return std::make_unique<BackupWorker>(
                    on.target(), fixture::preorder(on.root()), proposal(), fileTarget());
            });
    };
    // The undisturbed run has to end without an error and with at least one operation; otherwise
    // the loop below would test nothing and still pass.
    const fixture::ObstacleWork whole = run(0);
    QVERIFY(whole.ended && whole.errors.isEmpty() && whole.operations > 0);
    // Read before the loop starts, because the next run removes the target file.
    const QList<QPair<QString, QByteArray>> all = fixture::readZip(fileTarget().filePath);
    for (int at = 1; at <= whole.operations; ++at) {
        QString fault = run(at).fault(fixture::ObstacleAtOperation::Kind(kind));
        const QList<QPair<QString, QByteArray>> stored = QFileInfo::exists(fileTarget().filePath)
            ? fixture::readZip(fileTarget().filePath)
            : QList<QPair<QString, QByteArray>>();
        for (const auto& entry : stored) {
            // Fewer entries than in the full backup are allowed, since a path that was blocked may
            // be left out. A file entry must match one of the full backup in name and bytes;
            // folder entries have no bytes and are passed over.
            if (fault.isEmpty() && !entry.first.endsWith(QLatin1Char('/')) && !all.contains(entry))
                fault = QStringLiteral("it stored what the disk did not hold: ") + entry.first;
        }
        // An earlier fault is kept, so the message tells the first thing that went wrong and not
        // what followed from it.
        if (fault.isEmpty() && !temporaryFiles().isEmpty())
            fault = QStringLiteral("left: ") + temporaryFiles().join(QLatin1Char(' '));
        QVERIFY2(fault.isEmpty(),
            qPrintable(QStringLiteral("at operation %1 of %2: ").arg(at).arg(whole.operations) + fault));
    }
}

QTEST_GUILESS_MAIN(TestBackupWorker)
#include "tst_backupworker.moc"
