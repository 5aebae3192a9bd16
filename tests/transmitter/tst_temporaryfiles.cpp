#include "core/AppConfig.h"
#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/FileState.h"
#include "transmitter/FreeName.h"
#include "transmitter/NotesFolder.h"
#include "transmitter/SideFileWriter.h"
#include "transmitter/StagedFiles.h"
#include "transmitter/TemporaryFiles.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using fixture::Disk;
using fixture::DiskChange;

namespace {

// Files of ours beside the disk's own.
QStringList sideCopies(const QString& root)
{
    QStringList found;
    for (const QString& name : fixture::tree(root).keys()) {
        if (name.endsWith(QLatin1String(TemporaryFiles::NewCopySuffix))
            || name.endsWith(QLatin1String(TemporaryFiles::OldCopySuffix)))
            found.append(name);
    }
    return found;
}

quint64 nodeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

// Looks at files, on this thread, as a user without privileges does while it
// lives: root reads every file otherwise.
class WithoutPrivileges
{
public:
    explicit WithoutPrivileges(bool wanted)
        : dropped(wanted && ::geteuid() == 0)
    {
        if (dropped) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    ~WithoutPrivileges()
    {
        if (dropped) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    WithoutPrivileges(const WithoutPrivileges&) = delete;
    WithoutPrivileges& operator=(const WithoutPrivileges&) = delete;

private:
    bool dropped;
};

// The warnings given while run runs.
QStringList warningsWhile(const std::function<void()>& run)
{
    static QStringList said;
    said.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
              if (type == QtWarningMsg)
                  said.append(text);
          });
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    run();
    return said;
}

// The messages given while run runs, "info: " or "warning: " and the text.
QStringList messagesWhile(const std::function<void()>& run)
{
    static QStringList said;
    said.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
              if (type == QtInfoMsg || type == QtWarningMsg)
                  said.append((type == QtInfoMsg ? QStringLiteral("info: ") : QStringLiteral("warning: ")) + text);
          });
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    run();
    return said;
}

// A notes line as a program that has ended left it; with state, the file as its step wrote it.
QByteArray noteLine(const TargetDisk& disk, const QString& path, const QString& target = QString(),
    const FileState& state = FileState())
{
    return QStringLiteral(
        R"({"disk":"%1","root":"%2","path":"%3","target":"%4","folder":0,"file":"%5","owner":"gone:1:1:1"})")
        .arg(disk.identity.toString(), disk.root, path, target, state.toString())
        .toUtf8();
}

// The notes that an ended program left of those files of ours on the
// disk, each as it is now; an old copy goes back to the name it was moved from.
bool leftByAnEndedProgram(const QString& kept, const TargetDisk& disk, const QStringList& paths)
{
    QByteArray notes = "[\n";
    for (const QString& path : paths) {
        const QString name = QDir(disk.root).relativeFilePath(path);
        FileState state = FileState::of(HeldFolder::open(disk.root), name);
        state.complete = state.known;
        const QString target = name.endsWith(QLatin1String(TemporaryFiles::OldCopySuffix))
            ? name.chopped(int(qstrlen(TemporaryFiles::OldCopySuffix)))
            : QString();
        notes += noteLine(disk, name, target, state) + ",\n";
    }
    return fixture::write(kept + QStringLiteral("/ended.jsn"), notes + "]\n");
}

// The state of a file as a step that wrote all of it notes it.
FileState written(const QString& path)
{
    const QFileInfo file(path);
    FileState state = FileState::of(HeldFolder::open(file.absolutePath()), file.fileName());
    state.complete = true;
    return state;
}

// The lines naming what was taken away or put back that was not so: a file
// taken away was there and is gone, unless its old content was put back in
// its place; a file put back had its old copy there, and is there now.
QStringList falseClaims(const QStringList& said, const QMap<QString, QByteArray>& before,
    const QMap<QString, QByteArray>& after, const QString& root)
{
    const QString tookAway = QStringLiteral("Took away what a step left: ");
    const QString putBack = QStringLiteral("Put back the old content of ");
    const auto named = [&root](const QString& line, const QString& claim) {
        const int at = line.indexOf(claim);
        return at < 0 ? QString() : QDir(root).relativeFilePath(line.mid(at + claim.size()).trimmed());
    };
    QSet<QString> back;
    QStringList wrong;
    for (const QString& line : said) {
        const QString name = named(line, putBack);
        if (name.isEmpty())
            continue;
        back.insert(name);
        if (!before.contains(name + QLatin1String(TemporaryFiles::OldCopySuffix)) || !after.contains(name))
            wrong.append(line);
    }
    for (const QString& line : said) {
        const QString name = named(line, tookAway);
        if (!name.isEmpty() && (!before.contains(name) || (after.contains(name) && !back.contains(name))))
            wrong.append(line);
    }
    return wrong;
}

// What a step left when its transmitter went before it was done, in the
// notes of a program that has ended since: Model/glider.bin's new copy
// beside it or, swapped, its new content in place and its old one beside it.
bool leftByAStoppedStep(const Disk& disk, const QString& kept, bool swapped)
{
    const QString glider = disk.file(QStringLiteral("Model/glider.bin"));
    const QString copy = glider + QLatin1String(TemporaryFiles::NewCopySuffix);
    const QString oldCopy = glider + QLatin1String(TemporaryFiles::OldCopySuffix);
    DiskChange mountPath(disk, QStringLiteral("removed"));
    {
        TemporaryFiles running(kept);
        const DiskGuard step = disk.held();
        running.made(step, copy);
        if (!fixture::write(copy, "new"))
            return false;
        running.wrote(step, copy, true);
        if (swapped) {
            running.movingAside(step, oldCopy, glider);
            if (!QFile::rename(glider, oldCopy))
                return false;
            running.made(step, glider, copy);
            if (!QFile::rename(copy, glider))
                return false;
            running.placed(copy, glider);
        }
        if (!mountPath.apply() || running.remove(disk.gone(), swapped ? glider : copy)
            || (swapped && running.putBack(disk.gone(), oldCopy)))
            return false;
    }
    return mountPath.restore();
}

// Holds a thread inside the log, at the first line it gives that begins
// with a text, until it is let go: a cleanup stopped between two of the
// files it takes back. Tells when any thread gives a line that begins with
// another text, and keeps every thread's warnings.
class HeldAtLine
{
public:
    HeldAtLine(const QThread* thread, const QString& holdAt, const QString& awaited)
        : thread(thread)
        , holdAt(holdAt)
        , awaited(awaited)
    {
        QMutexLocker lock(&mutex);
        current = this;
        previous = qInstallMessageHandler(&HeldAtLine::handle);
    }
    ~HeldAtLine()
    {
        qInstallMessageHandler(previous);
        QMutexLocker lock(&mutex);
        current = nullptr;
    }
    HeldAtLine(const HeldAtLine&) = delete;
    HeldAtLine& operator=(const HeldAtLine&) = delete;

    bool isHeldWithin(int ms) { return held.tryAcquire(1, ms); }
    void letGo() { go.release(); }
    // What is awaited happened, as another thread than the log tells.
    void tell() { told.release(); }
    bool isToldWithin(int ms) { return told.tryAcquire(1, ms); }
    QStringList warnings() const
    {
        QMutexLocker lock(&mutex);
        return said;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        QMutexLocker lock(&mutex);
        HeldAtLine* hold = current;
        if (!hold)
            return;
        if (type == QtWarningMsg)
            hold->said.append(text);
        if (text.startsWith(hold->awaited))
            hold->told.release();
        if (hold->holding || QThread::currentThread() != hold->thread || !text.startsWith(hold->holdAt))
            return;
        hold->holding = true;
        lock.unlock();
        hold->held.release();
        hold->go.acquire();
    }

    static QMutex mutex;
    static HeldAtLine* current;
    const QThread* thread;
    QString holdAt;
    QString awaited;
    QtMessageHandler previous = nullptr;
    bool holding = false;
    QSemaphore held;
    QSemaphore go;
    QSemaphore told;
    QStringList said;
};

QMutex HeldAtLine::mutex;
HeldAtLine* HeldAtLine::current = nullptr;

// What a step run by a program of its own does until it is killed: writes
// half a new copy of Model/glider.bin, or swaps two files in and stops
// between them, or after that many renames and removals of the swap
// ("instant N"), or ("every kind") makes a folder, begins a download in it
// and stops a swap once the second file is moved aside. Says "ready" once there.
int stepUntilKilled(const QString& root, QString how)
{
    DiskGuard guard(TargetDisk::at(root, fixture::LumoHw));
    QString reason;
    if (!guard.check(&reason))
        return 2;
    const auto ready = [] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        for (;;)
            ::pause();
    };
    if (how == QLatin1String("mid-write")) {
        SideFileWriter writer(root + QStringLiteral("/Model/glider.bin"), guard);
        if (!writer.open() || !writer.write("half", 4))
            return 3;
        ready();
    }
    if (how == QLatin1String("every kind")) {
        const QString made = root + QStringLiteral("/Apps/Fresh");
        TemporaryFiles::program().madeFolder(guard, made);
        if (!guard.folder().makeFolder(QStringLiteral("Apps/Fresh")))
            return 3;
        const QString download
            = made + QStringLiteral("/fresh.lua") + QLatin1String(TemporaryFiles::DownloadSuffix);
        TemporaryFiles::program().made(guard, download);
        if (!fixture::write(download, "half"))
            return 3;
        TemporaryFiles::program().wrote(guard, download, false);
        how = QStringLiteral("instant 3");
    }
    const QString radio = root + QStringLiteral("/Config/radio.bin");
    int changes = 0;
    std::unique_ptr<fixture::OperationHook> stop;
    if (how.startsWith(QLatin1String("instant "))) {
        const int stopAt = how.mid(8).toInt();
        StagedFiles::setChangeFunction([&changes, stopAt, ready] {
            if (++changes == stopAt)
                ready();
        });
    } else {
        stop = std::make_unique<fixture::OperationHook>([&](const FileOperation& operation) {
            if (operation.kind == FileOperation::Rename && operation.path() == radio)
                ready();
            return FileOperation::Made;
        });
    }
    StagedFiles swap(guard);
    for (const QString& name : { QStringLiteral("Model/glider.bin"), QStringLiteral("Config/radio.bin") }) {
        const QString staged
            = freeName(root + QLatin1Char('/') + name, QLatin1String(TemporaryFiles::NewCopySuffix));
        TemporaryFiles::program().made(guard, staged);
        if (!fixture::write(staged, "new"))
            return 3;
        TemporaryFiles::program().wrote(guard, staged, true);
        swap.add(staged, root + QLatin1Char('/') + name);
    }
    swap.commit();
    return 4;
}

} // namespace

class TestTemporaryFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<Disk> disk;

    static TemporaryFiles& notes() { return TemporaryFiles::program(); }

    // Runs stepUntilKilled(how) in a program of its own, and kills it once it is there.
    bool killStep(const QString& how)
    {
        QProcess step;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VOLTRIM_TEST_STEP"), how);
        environment.insert(QStringLiteral("VOLTRIM_TEST_DISK"), disk->root());
        step.setProcessEnvironment(environment);
        step.start(QCoreApplication::applicationFilePath(), QStringList());
        if (!step.waitForStarted())
            return false;
        while (!step.canReadLine() && step.state() == QProcess::Running)
            step.waitForReadyRead(1000);
        const bool there = step.readLine() == "ready\n";
        step.kill();
        return step.waitForFinished() && there;
    }

private slots:
    void init()
    {
        disk = std::make_unique<Disk>();
        QVERIFY(disk->isValid());
    }
    void cleanup()
    {
        disk.reset();
    }

    void leftUntilTheSameTransmitterIsBack_data();
    void leftUntilTheSameTransmitterIsBack();
    void interruptedSwapGetsTheOldContentBack();
    void onlyWhatWasMadeIsTouched();
    void leftoversOutliveTheProgram_data();
    void leftoversOutliveTheProgram();
    void stepKilledIsCleanedUpAfter_data();
    void stepKilledIsCleanedUpAfter();
    void commitKilledAtEveryInstant_data();
    void commitKilledAtEveryInstant();
    void noWordsForWhatWasNotThere();
    void changedSinceItsStepStays_data();
    void changedSinceItsStepStays();
    void cleanupsTakeTurns_data();
    void cleanupsTakeTurns();
    void notedPathsStayOnTheDisk();
    void swappedAtTheLastLookIsRefused_data();
    void swappedAtTheLastLookIsRefused();
    void damagedNotesFile_data();
    void damagedNotesFile();
    void twoProgramsShareTheNotes();
    void leftOnADiskThatTellsNothing();
    void leftOnNamesTheFilesTheyAreFor();
    void earlierNotesFileIsRead();
    void fileStateTellsEachChange_data();
    void fileStateTellsEachChange();
    void notesReachTheDisk();
    void onlyWhatMustOutliveAPowerCutWaitsForTheDisk_data();
    void onlyWhatMustOutliveAPowerCutWaitsForTheDisk();
    void nameTakenAndFreedMeanwhileIsTriedAgain();
    void unfinishedNotesOfEndedProgramsGo();
    void lockedNotesFolderHoldsNoOne();
    void sameFilesOnAnotherTransmitter_data();
    void sameFilesOnAnotherTransmitter();
    void cleanupOfOneTransmitterLeavesAnother();
    void anotherDiskAtEachOperationOfTheCleanup();
    void operationHookFollowsEachLookThatFindsTheFolder();
};

void TestTemporaryFiles::leftUntilTheSameTransmitterIsBack_data()
{
    DiskChange::rows({ "removed", "emptied", "another transmitter" });
}

void TestTemporaryFiles::leftUntilTheSameTransmitterIsBack()
{
    QFETCH(QString, change);
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    const QString copy = disk->file(QStringLiteral("Model/glider.bin.vtnew"));
    const DiskGuard step = disk->held();
    notes().made(step, copy);
    QVERIFY(fixture::write(copy, "new"));
    notes().wrote(step, copy, true);
    DiskChange mountPath(*disk, change);
    QVERIFY(mountPath.apply());
    const QMap<QString, QByteArray> there = fixture::tree(disk->root());
    QVERIFY(!notes().remove(disk->gone(), copy));
    // Another disk at the mount path loses nothing, though it holds that name.
    disk->seen();
    QCOMPARE(fixture::tree(disk->root()), there);

    QVERIFY(mountPath.restore());
    QCOMPARE(sideCopies(disk->root()), QStringList({ "Model/glider.bin.vtnew" }));
    // A step's look at the disk takes nothing away: only finding the transmitter does.
    QString reason;
    QVERIFY(DiskGuard(disk->target()).check(&reason));
    QCOMPARE(sideCopies(disk->root()), QStringList({ "Model/glider.bin.vtnew" }));
    disk->seen();
    QCOMPARE(fixture::tree(disk->root()), before);
}

void TestTemporaryFiles::swappedAtTheLastLookIsRefused_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("a step's check") << "check";
    QTest::newRow("the cleanup of what steps left") << "cleanup";
}

// A step's check, and the cleanup once the transmitter is seen, end with a
// look that the folder they hold is still at its path: another disk put
// there just before it, a copy that reads as the same transmitter, is
// refused, and neither disk is touched. A side copy that a step could not
// take away waits on the disk for the cleanup.
void TestTemporaryFiles::swappedAtTheLastLookIsRefused()
{
    QFETCH(QString, step);
    const QString copy = disk->file(QStringLiteral("Model/glider.bin.vtnew"));
    {
        const DiskGuard made = disk->held();
        notes().made(made, copy);
        QVERIFY(fixture::write(copy, "new"));
        notes().wrote(made, copy, true);
        DiskChange mountPath(*disk, QStringLiteral("removed"));
        QVERIFY(mountPath.apply());
        QVERIFY(!notes().remove(disk->gone(), copy));
        QVERIFY(mountPath.restore());
    }
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    const QString first = disk->root() + QStringLiteral(".out");
    bool swapped = false;
    {
        // At the look, or at what comes first through the folder held were there no look.
        const fixture::OperationHook swap([&](const FileOperation& operation) {
            if ((operation.kind == FileOperation::Look || operation.held) && !swapped)
                swapped = QDir().rename(disk->root(), first) && fixture::copyAll(first, disk->root());
            return FileOperation::Made;
        });
        if (step == QLatin1String("check")) {
            DiskGuard guard(disk->target());
            QString reason;
            QVERIFY(!guard.check(&reason));
            QVERIFY2(reason.contains(disk->root()), qPrintable(reason));
        } else {
            disk->seen();
        }
    }
    QVERIFY(swapped);
    QCOMPARE(fixture::tree(disk->root()), before);
    QCOMPARE(fixture::tree(first), before);
    // The first back, its side copy goes at the next look.
    QVERIFY(QDir(disk->root()).removeRecursively() && QDir().rename(first, disk->root()));
    disk->seen();
    QCOMPARE(sideCopies(disk->root()), QStringList());
}

// An app's files go in place all together: when the disk went between two of
// them, the first, already replaced, gets its old content back once it is back.
void TestTemporaryFiles::interruptedSwapGetsTheOldContentBack()
{
    DiskGuard guard(disk->target());
    QString reason;
    QVERIFY(guard.check(&reason));
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    const QString glider = disk->file(QStringLiteral("Model/glider.bin"));
    const QString radio = disk->file(QStringLiteral("Config/radio.bin"));
    DiskChange mountPath(*disk, QStringLiteral("emptied"));
    bool applied = false;
    const fixture::OperationHook gone([&](const FileOperation& operation) {
        if (operation.kind != FileOperation::Rename || operation.path() != radio || applied)
            return FileOperation::Made;
        applied = mountPath.apply();
        return EIO;
    });
    {
        StagedFiles swap(guard);
        for (const QString& target : { glider, radio }) {
            const QString staged = freeName(target, QLatin1String(TemporaryFiles::NewCopySuffix));
            notes().made(guard, staged);
            QVERIFY(fixture::write(staged, "new"));
            notes().wrote(guard, staged, true);
            swap.add(staged, target);
        }
        QVERIFY(!swap.commit());
        QVERIFY(!swap.isCommitted());
    }
    QVERIFY(applied);
    // The disk that went was still reached through the folder held: the
    // first file got its old content back there at once.
    QCOMPARE(fixture::tree(mountPath.where()), before);

    QVERIFY(mountPath.restore());
    disk->seen();
    QCOMPARE(fixture::tree(disk->root()), before);
}

// A user's own file, folder or link that carries one of our names stays.
void TestTemporaryFiles::onlyWhatWasMadeIsTouched()
{
    const QString folder = disk->file(QStringLiteral("Model/glider.bin.vtnew"));
    QVERIFY(QDir().mkpath(folder));
    const DiskGuard step = disk->held();
    notes().made(step, folder);
    QVERIFY(notes().remove(step, folder));
    QVERIFY(QFileInfo(folder).isDir());

    const QString mine = disk->file(QStringLiteral("Model/mine.vtnew"));
    QVERIFY(fixture::write(mine, "the user's"));
    QVERIFY(notes().remove(step, mine));
    QCOMPARE(fixture::readFile(mine), QByteArray("the user's"));

    // An old copy whose target the user has filled again stays beside it.
    const QString target = disk->file(QStringLiteral("Config/radio.bin"));
    const QString oldCopy = target + QLatin1String(TemporaryFiles::OldCopySuffix);
    notes().movingAside(step, oldCopy, target);
    QVERIFY(QFile::rename(target, oldCopy));
    QVERIFY(fixture::write(target, "the user's"));
    QVERIFY(!notes().putBack(step, oldCopy));
    QCOMPARE(fixture::readFile(target), QByteArray("the user's"));
    QVERIFY(QFileInfo::exists(oldCopy));
    disk->seen();
    QVERIFY(QFileInfo::exists(oldCopy));
}

void TestTemporaryFiles::leftoversOutliveTheProgram_data()
{
    QTest::addColumn<QString>("later"); // what is at the mount path when the program runs again
    QTest::addColumn<bool>("takenAway");
    QTest::newRow("the same transmitter") << "the same transmitter" << true;
    QTest::newRow("another transmitter") << "another transmitter" << false;
    QTest::newRow("a copy made on the same node") << "a copy made on the same node" << false;
}

// Fault: what an interrupted step left was noted only in memory: with the
// program closed before the disk came back, it stayed on the transmitter for
// good, and each later interrupted run added another side copy.
void TestTemporaryFiles::leftoversOutliveTheProgram()
{
    QFETCH(QString, later);
    QFETCH(bool, takenAway);
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    const QString copy = disk->file(QStringLiteral("Model/glider.bin.vtnew"));
    const QString oldCopy = disk->file(QStringLiteral("Config/radio.bin.vtold"));
    const QString target = disk->file(QStringLiteral("Config/radio.bin"));
    const quint64 node = nodeOf(disk->root());
    DiskChange mountPath(*disk, QStringLiteral("removed"));
    {
        TemporaryFiles running(kept);
        const DiskGuard step = disk->held();
        running.made(step, copy);
        QVERIFY(fixture::write(copy, "half"));
        running.wrote(step, copy, false);
        running.movingAside(step, oldCopy, target);
        QVERIFY(QFile::rename(target, oldCopy));
        QVERIFY(mountPath.apply());
        QVERIFY(!running.remove(disk->gone(), copy));
        QVERIFY(!running.putBack(disk->gone(), oldCopy));
    }
    const QMap<QString, QByteArray> left = fixture::tree(mountPath.where());
    QVERIFY(left.contains(QStringLiteral("Model/glider.bin.vtnew")));

    // The program runs again, with a transmitter at the mount path.
    if (later == QLatin1String("the same transmitter")) {
        QVERIFY(mountPath.restore());
    } else {
        // Made anew after the first one went for good (to another file
        // system): the file system gives the new folder the node the first had.
        if (later == QLatin1String("a copy made on the same node")) {
            QVERIFY(QDir(mountPath.where()).removeRecursively());
            QVERIFY(QDir().mkdir(disk->root()));
            if (nodeOf(disk->root()) != node)
                QSKIP("This file system gave the folder made anew another node.");
        }
        for (auto it = left.begin(); it != left.end(); ++it) {
            QVERIFY(it.value() == "<folder>" ? QDir().mkpath(disk->file(it.key()))
                                             : fixture::write(disk->file(it.key()), it.value()));
        }
    }
    const QMap<QString, QByteArray> there = fixture::tree(disk->root());
    TemporaryFiles again(kept);
    QCOMPARE(again.leftOn(disk->target()).isEmpty(), !takenAway);
    again.cleanUp(disk->target());
    if (takenAway) {
        QCOMPARE(fixture::tree(disk->root()), before);
        QCOMPARE(TemporaryFiles(kept).leftOn(disk->target()), QStringList());
    } else {
        QCOMPARE(fixture::tree(disk->root()), there);
    }
    if (later != QLatin1String("another transmitter"))
        return;
    // What was left on the first one waited for it.
    QVERIFY(QDir(disk->root()).removeRecursively());
    QVERIFY(mountPath.restore());
    TemporaryFiles(kept).cleanUp(disk->target());
    QCOMPARE(fixture::tree(disk->root()), before);
}

void TestTemporaryFiles::stepKilledIsCleanedUpAfter_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mid-write") << "mid-write";
    QTest::newRow("between two renames of a swap") << "mid-swap";
}

// Fault: what a step was about to make was noted only once a removal failed
// because the disk went: a program killed in the middle of a step left its
// new copy, or its old copy beside a half-swapped file, for good.
void TestTemporaryFiles::stepKilledIsCleanedUpAfter()
{
    QFETCH(QString, how);
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    QVERIFY(killStep(how));
    QVERIFY(!sideCopies(disk->root()).isEmpty());

    // The next program to find the transmitter takes it all back.
    disk->seen();
    QCOMPARE(fixture::tree(disk->root()), before);
    QCOMPARE(notes().leftOn(disk->target()), QStringList());
}

void TestTemporaryFiles::commitKilledAtEveryInstant_data()
{
    QTest::addColumn<int>("instant"); // renames and removals done when it is killed
    QTest::addColumn<bool>("done"); // the new files are kept, else the old ones are back
    QTest::newRow("the first file moved aside") << 1 << false;
    QTest::newRow("the first file's new content in place") << 2 << false;
    QTest::newRow("the second file moved aside") << 3 << false;
    QTest::newRow("the second file's new content in place") << 4 << false;
    QTest::newRow("the first old content removed") << 5 << true;
    QTest::newRow("the second old content removed") << 6 << true;
}

// Fault: each file of a commit counted as kept only just before its old
// content was removed: a program killed between the two removals left the
// first file new, and the next start put the second one's old content back,
// an app of two versions, saying "Put back the old content of" a file whose
// old content was not there. A commit counts as done at one instant, for all
// its files.
void TestTemporaryFiles::commitKilledAtEveryInstant()
{
    QFETCH(int, instant);
    QFETCH(bool, done);
    QMap<QString, QByteArray> expected = fixture::tree(disk->root());
    if (done) {
        expected.insert(QStringLiteral("Model/glider.bin"), "new");
        expected.insert(QStringLiteral("Config/radio.bin"), "new");
    }
    QVERIFY(killStep(QStringLiteral("instant %1").arg(instant)));
    const QMap<QString, QByteArray> left = fixture::tree(disk->root());

    // The next program to find the transmitter.
    const QStringList said = messagesWhile([this] { disk->seen(); });
    const QMap<QString, QByteArray> after = fixture::tree(disk->root());
    QCOMPARE(after, expected);
    QCOMPARE(falseClaims(said, left, after, disk->root()), QStringList());
    QCOMPARE(notes().leftOn(disk->target()), QStringList());
}

// Fault: "Took away what a step left" and "Put back the old content of" were
// logged for files that were not there, and so not taken away or put back.
void TestTemporaryFiles::noWordsForWhatWasNotThere()
{
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const TargetDisk target = disk->target();
    const QString copy = disk->file(QStringLiteral("Img/logo.png.vtnew"));
    QVERIFY(fixture::write(copy, "left"));
    QVERIFY(leftByAnEndedProgram(kept, target,
        { disk->file(QStringLiteral("Model/glider.bin.vtnew")), disk->file(QStringLiteral("Model/none.vtold")),
            disk->file(QStringLiteral("Config/radio.bin.vtold")), copy }));
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    const QStringList said = messagesWhile([&] { TemporaryFiles(kept).cleanUp(target); });
    const QMap<QString, QByteArray> after = fixture::tree(disk->root());
    QVERIFY(!after.contains(QStringLiteral("Img/logo.png.vtnew")));
    QCOMPARE(falseClaims(said, before, after, disk->root()), QStringList());
    // What was taken away is said.
    QVERIFY2(said.filter(QStringLiteral("Took away what a step left")).size() == 1, qPrintable(said.join('\n')));
}

void TestTemporaryFiles::changedSinceItsStepStays_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("said");
    QTest::newRow("a user's file under the noted name") << "user" << "Left on the transmitter";
    QTest::newRow("the file rewritten on the radio after a swap") << "radio" << "Left on the transmitter";
    QTest::newRow("the file deleted on the radio after a swap")
        << "deleted" << "was deleted on the transmitter after its step put it there: it stays deleted";
}

// Fault: the notes held a name and a disk, nothing of the file: across a
// restart, a file the user put under a noted name was deleted, and a file
// the radio rewrote after an interrupted swap was replaced by its copy from
// before the swap. Fault: one the radio deleted came back from that copy.
// Only what is as its step left it is taken back.
void TestTemporaryFiles::changedSinceItsStepStays()
{
    QFETCH(QString, change);
    QFETCH(QString, said);
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const QString glider = disk->file(QStringLiteral("Model/glider.bin"));
    const QString copy = glider + QLatin1String(TemporaryFiles::NewCopySuffix);
    QVERIFY(leftByAStoppedStep(*disk, kept, change != QLatin1String("user")));
    if (change == QLatin1String("radio")) {
        QVERIFY(fixture::write(glider, "the radio's own"));
    } else if (change == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(glider));
    } else {
        QVERIFY(QFile::remove(copy));
        QVERIFY(fixture::write(copy, "the user's"));
    }
    const QMap<QString, QByteArray> there = fixture::tree(disk->root());
    const QString warned
        = warningsWhile([&] { TemporaryFiles(kept).cleanUp(disk->target()); }).join(QLatin1Char('\n'));
    QCOMPARE(fixture::tree(disk->root()), there);
    QVERIFY2(warned.contains(said), qPrintable(warned));
    // Said once: the note is gone.
    QCOMPARE(TemporaryFiles(kept).leftOn(disk->target()), QStringList());
}

void TestTemporaryFiles::cleanupsTakeTurns_data()
{
    QTest::addColumn<QString>("heldAt"); // the line the first cleanup is held at
    QTest::newRow("the new content taken away") << "Took away what a step left";
    QTest::newRow("the old content put back") << "Put back the old content of";
}

// Two cleanups of one transmitter, as when one begins on finding it and a
// step begins meanwhile: the second waits until the first is done. Working
// on the same notes at once, it took the new content the first had just
// taken away for a file deleted on the radio, said so and left the old
// content aside, and its step began before the first had put it back; or
// it took the old content the first had just put back for a file changed
// since, and said that.
void TestTemporaryFiles::cleanupsTakeTurns()
{
    QFETCH(QString, heldAt);
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    QVERIFY(leftByAStoppedStep(*disk, kept, true));
    const TargetDisk target = disk->target();
    TemporaryFiles later(kept);
    QThread* first = QThread::create([&] { later.cleanUp(target); });
    HeldAtLine hold(first, heldAt, QStringLiteral("Waits for the cleanup under way"));
    QMap<QString, QByteArray> whenSecondEnded; // what its step would begin beside
    QThread* second = QThread::create([&] {
        later.cleanUp(target);
        whenSecondEnded = fixture::tree(disk->root());
        hold.tell();
    });
    const auto join = qScopeGuard([&] {
        hold.letGo();
        first->wait();
        second->wait();
        delete first;
        delete second;
    });
    first->start();
    QVERIFY(hold.isHeldWithin(30000));
    second->start();
    // It says that it waits, or it ends without waiting.
    QVERIFY(hold.isToldWithin(30000));
    hold.letGo();
    QVERIFY(second->wait(30000));
    QCOMPARE(whenSecondEnded.keys(), before.keys());
    QCOMPARE(whenSecondEnded, before);
    QVERIFY2(hold.warnings().isEmpty(), qPrintable(hold.warnings().join(QLatin1Char('\n'))));
    QCOMPARE(later.leftOn(target), QStringList());
}

// Fault: a notes entry naming "../victim.txt", or a path through a link on
// the disk to a folder elsewhere, deleted those files outside the transmitter.
// Each note describes its file as its step wrote it, so that only the
// confinement to the disk keeps it.
void TestTemporaryFiles::notedPathsStayOnTheDisk()
{
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const QString victim = disk->outside(QStringLiteral("victim.txt"));
    const QString elsewhere = disk->outside(QStringLiteral("elsewhere"));
    QVERIFY(fixture::write(victim, "not the transmitter's"));
    QVERIFY(fixture::write(elsewhere + QStringLiteral("/file.vtnew"), "not the transmitter's"));
    QVERIFY(fixture::write(elsewhere + QStringLiteral("/file.vtold"), "not the transmitter's"));
    QVERIFY(QFile::link(elsewhere, disk->file(QStringLiteral("Link"))));
    const TargetDisk target = disk->target();
    QVERIFY(fixture::write(kept + QStringLiteral("/ended.jsn"),
        "[\n" + noteLine(target, QStringLiteral("../victim.txt"), QString(), written(victim)) + ",\n"
            + noteLine(target, QStringLiteral("Link/file.vtnew"), QString(),
                written(elsewhere + QStringLiteral("/file.vtnew")))
            + ",\n"
            + noteLine(target, QStringLiteral("Link/file.vtold"), QStringLiteral("Link/file"),
                written(elsewhere + QStringLiteral("/file.vtold")))
            + ",\n"
            + noteLine(target, QStringLiteral("Model/glider.bin"), QStringLiteral("../restored.bin"),
                written(disk->file(QStringLiteral("Model/glider.bin"))))
            + "\n]\n"));
    const QMap<QString, QByteArray> outside = fixture::tree(disk->outside(QString()));
    TemporaryFiles(kept).cleanUp(target);
    QCOMPARE(fixture::readFile(victim), QByteArray("not the transmitter's"));
    QCOMPARE(fixture::tree(disk->outside(QString())), outside);
    QCOMPARE(TemporaryFiles(kept).leftOn(target), QStringList());
}

void TestTemporaryFiles::damagedNotesFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("salvaged"); // complete notes still read from it
    QTest::newRow("garbage") << "garbage" << 0;
    QTest::newRow("cut short") << "cut short" << 1;
    QTest::newRow("a folder") << "a folder" << 0;
    QTest::newRow("a FIFO") << "a FIFO" << 0;
    QTest::newRow("unreadable") << "unreadable" << 0;
}

// Fault: a notes file that could not be read was ignored in silence and
// written over at the next note, losing what it held; a FIFO in its place
// blocked the first read, and with it the program's end, for good.
void TestTemporaryFiles::damagedNotesFile()
{
    QFETCH(QString, damage);
    QFETCH(int, salvaged);
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const TargetDisk target = disk->target();
    const QString copy = disk->file(QStringLiteral("Img/logo.png.vtnew"));
    QVERIFY(fixture::write(copy, "left"));
    const QByteArray complete = "[\n" + noteLine(target, QStringLiteral("Img/logo.png.vtnew")) + ",\n";
    // What a program that has ended left, damaged.
    const QString ended = kept + QStringLiteral("/ended.jsn");
    QVERIFY(QDir().mkpath(kept));
    if (damage == QLatin1String("garbage")) {
        QVERIFY(fixture::write(ended, "\x01\x02 not notes {{{"));
    } else if (damage == QLatin1String("cut short")) {
        QVERIFY(fixture::write(ended, complete + noteLine(target, QStringLiteral("Model/x")).left(30)));
    } else if (damage == QLatin1String("a folder")) {
        QVERIFY(QDir().mkpath(ended + QStringLiteral("/inside")));
    } else if (damage == QLatin1String("a FIFO")) {
        QCOMPARE(::mkfifo(QFile::encodeName(ended).constData(), 0600), 0);
    } else {
        QVERIFY(fixture::write(ended, complete + "]\n"));
        QVERIFY(QFile::setPermissions(ended, QFileDevice::WriteOwner));
        // Root, which reads every file, looks as a user without privileges
        // does: the folders on the way must let that user in.
        const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
            | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
            | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(data.path(), open) && QFile::setPermissions(kept, open));
    }
    const bool fifo = damage == QLatin1String("a FIFO");
    // A FIFO is never read: not even by the test.
    const QMap<QString, QByteArray> folder = fifo ? QMap<QString, QByteArray>() : fixture::tree(kept);
    int read = -1;
    const QStringList said = warningsWhile([&] {
        const WithoutPrivileges asUser(damage == QLatin1String("unreadable"));
        TemporaryFiles notes(kept);
        read = notes.leftOn(target).size();
        notes.made(DiskGuard(target), disk->file(QStringLiteral("Model/new.vtnew")));
        notes.kept(disk->file(QStringLiteral("Model/new.vtnew")));
    });
    QCOMPARE(read, salvaged);
    QCOMPARE(said.filter(QStringLiteral("cannot be read")).size(), 1);
    // What was there is kept aside as it was, and nothing wrote over it.
    const QString aside = ended + QStringLiteral(".damaged");
    struct stat asideInfo;
    QCOMPARE(::lstat(QFile::encodeName(aside).constData(), &asideInfo), 0);
    QCOMPARE(S_ISFIFO(asideInfo.st_mode), fifo);
    if (fifo)
        QVERIFY(QFile::remove(aside));
    QMap<QString, QByteArray> now = fixture::tree(kept);
    QMap<QString, QByteArray> asideNow;
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (it.key().startsWith(QStringLiteral("ended.jsn.damaged")))
            asideNow.insert(QString(it.key()).replace(QStringLiteral(".damaged"), QString()), it.value());
    }
    for (auto it = folder.begin(); it != folder.end(); ++it)
        QCOMPARE(asideNow.value(it.key()), it.value());
    // The notes begun anew are read without a word.
    const QStringList again = warningsWhile([&] { read = TemporaryFiles(kept).leftOn(target).size(); });
    QCOMPARE(read, salvaged);
    QCOMPARE(again.filter(QStringLiteral("cannot be read")).size(), 0);
}

// Fault: each program kept its notes in memory and wrote all of them, so
// the later writer dropped the other's: a leftover forgotten on the disk.
void TestTemporaryFiles::twoProgramsShareTheNotes()
{
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    const QString first = disk->file(QStringLiteral("Model/glider.bin.vtnew"));
    const QString second = disk->file(QStringLiteral("Config/radio.bin.vtnew"));
    DiskChange mountPath(*disk, QStringLiteral("removed"));
    {
        TemporaryFiles one(kept);
        TemporaryFiles other(kept);
        const DiskGuard step = disk->held();
        one.made(step, first);
        QVERIFY(fixture::write(first, "one"));
        one.wrote(step, first, true);
        other.made(step, second);
        QVERIFY(fixture::write(second, "other"));
        other.wrote(step, second, true);
        // While both run, neither takes what the other is writing.
        one.cleanUp(disk->target());
        other.cleanUp(disk->target());
        QCOMPARE(sideCopies(disk->root()).size(), 2);
        QVERIFY(mountPath.apply());
        QVERIFY(!one.remove(disk->gone(), first));
        QVERIFY(!other.remove(disk->gone(), second));
    }
    QVERIFY(mountPath.restore());
    TemporaryFiles later(kept);
    QCOMPARE(later.leftOn(disk->target()), QStringList({ "Config/radio.bin", "Model/glider.bin" }));
    later.cleanUp(disk->target());
    QCOMPARE(fixture::tree(disk->root()), before);
}

// What an ended program left on a disk that nothing tells from others can
// never be known to be on that disk again: the next program says so once
// and forgets it, rather than keep it for good.
void TestTemporaryFiles::leftOnADiskThatTellsNothing()
{
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    TargetDisk unknown = disk->target();
    unknown.identity = DiskIdentity::fromString(QStringLiteral(";0;0;0;0"));
    QVERIFY(unknown.identity.isValid() && !unknown.identity.isDistinct());
    QVERIFY(fixture::write(kept + QStringLiteral("/ended.jsn"),
        "[\n" + noteLine(unknown, QStringLiteral("Img/logo.png.vtnew")) + ",\n"
            + noteLine(disk->target(), QStringLiteral("Model/glider.bin.vtnew")) + "\n]\n"));
    for (int start = 0; start < 2; ++start) {
        QStringList left;
        const QStringList said = warningsWhile([&] { left = TemporaryFiles(kept).leftOn(disk->target()); });
        QCOMPARE(said.filter(QStringLiteral("nothing tells that transmitter from another")).size(),
            start == 0 ? 1 : 0);
        QCOMPARE(left, QStringList({ "Model/glider.bin" }));
    }
}

// Fault: the wizard told the user that "Img/big.bin.vtnew" stayed on the
// transmitter, a name of the program's own: it names the files they are for.
void TestTemporaryFiles::leftOnNamesTheFilesTheyAreFor()
{
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const TargetDisk target = disk->target();
    QVERIFY(fixture::write(kept + QStringLiteral("/ended.jsn"),
        "[\n" + noteLine(target, QStringLiteral("Model/glider.bin.vtnew")) + ",\n"
            + noteLine(target, QStringLiteral("Apps/weather.lua.vtnew.vtdownload")) + ",\n"
            + noteLine(target, QStringLiteral("Config/radio.bin.vtdownload")) + ",\n"
            + noteLine(target, QStringLiteral("Img/logo.png.vtold"), QStringLiteral("Img/logo.png")) + ",\n"
            + noteLine(target, QStringLiteral("Model/log.1.vtnew")) + ",\n"
            + noteLine(target, QStringLiteral("Widgets/Weather")) + "\n]\n"));
    QCOMPARE(TemporaryFiles(kept).leftOn(target),
        QStringList({ "Apps/weather.lua", "Config/radio.bin", "Img/logo.png", "Model/glider.bin",
            "Model/log.1", "Widgets/Weather" }));
}

// The one notes file of earlier versions, its list on one line, is read with
// the notes of ended programs.
void TestTemporaryFiles::earlierNotesFileIsRead()
{
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const TargetDisk target = disk->target();
    QVERIFY(fixture::write(kept + QStringLiteral(".jsn"),
        QStringLiteral(R"([{"disk":"%1","root":"%2","path":"Img/logo.png.vtnew","target":"","folder":0}])")
            .arg(target.identity.toString(), target.root)
            .toUtf8()));
    QCOMPARE(TemporaryFiles(kept).leftOn(target), QStringList({ "Img/logo.png" }));
    QVERIFY(!QFileInfo::exists(kept + QStringLiteral(".jsn")));
}

void TestTemporaryFiles::fileStateTellsEachChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("complete"); // the step had written all of it
    QTest::addColumn<bool>("matches");
    QTest::newRow("unchanged") << "none" << true << true;
    QTest::newRow("size alone") << "size" << true << false;
    QTest::newRow("modification time alone") << "time" << true << false;
    QTest::newRow("another file, alike in size and time") << "file" << true << false;
    QTest::newRow("still being written: grown") << "size" << false << true;
    QTest::newRow("still being written: another file") << "file" << false << false;
}

// What tells a file of ours from one changed or put there since: each of
// its size, its modification time and which file it is, alone.
void TestTemporaryFiles::fileStateTellsEachChange()
{
    QFETCH(QString, change);
    QFETCH(bool, complete);
    QFETCH(bool, matches);
    const QString path = disk->file(QStringLiteral("Model/glider.bin.vtnew"));
    QVERIFY(fixture::write(path, "content"));
    const HeldFolder on = HeldFolder::open(disk->root());
    const QString name = QStringLiteral("Model/glider.bin.vtnew");
    FileState state = FileState::of(on, name);
    QVERIFY(state.known);
    state.complete = complete;
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    const auto setTime = [](const QString& file, const timespec& time) {
        const timespec times[2] = { time, time };
        return ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0) == 0;
    };
    if (change == QLatin1String("size")) {
        // Cut short, and given its time back.
        QVERIFY(QFile::resize(path, 3));
        QVERIFY(setTime(path, before.st_mtim));
    } else if (change == QLatin1String("time")) {
        timespec later = before.st_mtim;
        later.tv_sec += 10;
        QVERIFY(setTime(path, later));
    } else if (change == QLatin1String("file")) {
        // The same bytes and time, in a file made since that took the name.
        const QString other = disk->file(QStringLiteral("Model/other"));
        QVERIFY(fixture::write(other, "content"));
        QVERIFY(setTime(other, before.st_mtim));
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
    }
    QCOMPARE(state.matches(on, name), matches);
    QCOMPARE(FileState::fromString(state.toString()).matches(on, name), matches);
}

// Fault: notes were replaced by a rename without being forced to the disk:
// a power cut could lose a note made before its file, or bring back one
// dropped after its file became the disk's own. The new notes reach the
// disk before they take the name, and the name with its folder.
void TestTemporaryFiles::notesReachTheDisk()
{
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    TemporaryFiles running(kept);
    QStringList synced;
    const fixture::OperationHook watched([&](const FileOperation& operation) {
        if (operation.kind != FileOperation::Sync || operation.held)
            return FileOperation::Made;
        const QString name = operation.path();
        const QStringList unfinished
            = QDir(kept).entryList({ QStringLiteral("*.jsn.*") }, QDir::Files | QDir::Hidden);
        // A file while it is still the new one beside the notes; the folder once the new one took the name.
        synced.append(name == kept ? QStringLiteral("folder with %1 beside the notes").arg(unfinished.size())
                                   : QFileInfo(name).path() == kept && name.contains(QLatin1String(".jsn."))
                ? QStringLiteral("new notes")
                : name);
        return FileOperation::Made;
    });
    running.made(disk->held(), disk->file(QStringLiteral("Model/glider.bin.vtnew")));
    QCOMPARE(synced, QStringList({ "new notes", "folder with 0 beside the notes" }));
    synced.clear();
    // The last note gone, the file goes, without a wait for the disk: a
    // power cut brings back a note of a file that is no longer there.
    running.kept(disk->file(QStringLiteral("Model/glider.bin.vtnew")));
    QCOMPARE(synced, QStringList());
    QCOMPARE(QDir(kept).entryList({ QStringLiteral("*.jsn*") }, QDir::Files), QStringList());
}

void TestTemporaryFiles::onlyWhatMustOutliveAPowerCutWaitsForTheDisk_data()
{
    QTest::addColumn<bool>("replaced"); // each file had old content
    // Notes forced to the disk a file: its new copy's, then its own name's
    // (and its old copy's) before each is made, and its commit.
    QTest::addColumn<int>("waitsPerFile");
    QTest::newRow("new files") << false << 3;
    QTest::newRow("files replaced") << true << 4;
}

// Fault: every store of a step's notes waited for the disk, about seven a
// file (20-30 s for 3,000 files, on the window's thread for an app install).
// Only a note made before what it is for is made, and the commit, must be
// on the disk before the step goes on; the others are written and not
// waited for. Each file is written as a restore writes it.
void TestTemporaryFiles::onlyWhatMustOutliveAPowerCutWaitsForTheDisk()
{
    QFETCH(bool, replaced);
    QFETCH(int, waitsPerFile);
    constexpr int Files = 100;
    const QString kept = AppConfig::dataFolder() + QStringLiteral("/transmitter-leftovers");
    const auto file = [this](int n) { return disk->file(QStringLiteral("Img/f%1.png").arg(n)); };
    for (int n = 0; replaced && n < Files; ++n)
        QVERIFY(fixture::write(file(n), "old"));
    QByteArray onTheDisk; // the notes as the last wait for the disk left them
    int waits = 0;
    const auto notedOnTheDisk = [&](const QString& path) {
        return QString::fromUtf8(onTheDisk).contains(
            QLatin1Char('"') + QDir(disk->root()).relativeFilePath(path) + QLatin1Char('"'));
    };
    // What each rename makes, and what it moves, are noted on the disk before it.
    QStringList unsafe;
    const fixture::OperationHook watched([&](const FileOperation& operation) {
        if (operation.kind == FileOperation::Rename) {
            for (const QString& path : { operation.path(), operation.toPath() }) {
                if (!notedOnTheDisk(path))
                    unsafe.append(
                        QStringLiteral("%1 is not noted on the disk before %2 moves").arg(path, operation.path()));
            }
        }
        if (operation.kind != FileOperation::Sync || operation.held)
            return FileOperation::Made;
        // A store that waits forces its file, if any, then the folder.
        if (operation.path() == kept) {
            ++waits;
            onTheDisk.clear();
            for (const QFileInfo& notes : QDir(kept).entryInfoList({ QStringLiteral("*.jsn") }, QDir::Files))
                onTheDisk += fixture::readFile(notes.filePath());
        }
        return FileOperation::Synced;
    });
    DiskGuard guard(disk->target());
    QString reason;
    QVERIFY(guard.check(&reason));
    for (int n = 0; n < Files; ++n) {
        SideFileWriter out(file(n), guard);
        QVERIFY(out.open());
        QVERIFY(out.write("new", 3));
        QVERIFY2(out.commit(), qPrintable(out.errorString()));
        // Committed on the disk: no longer ours to take back.
        if (notedOnTheDisk(file(n)))
            unsafe.append(QStringLiteral("%1 is not committed on the disk").arg(file(n)));
    }
    QCOMPARE(unsafe, QStringList());
    QCOMPARE(waits, Files * waitsPerFile);
    QCOMPARE(fixture::readFile(file(Files - 1)), QByteArray("new"));
    QCOMPARE(sideCopies(disk->root()), QStringList());
}

// Fault: the new copy of a stopped step took the name a step beginning
// beside it had chosen, and was taken away as its step ended, before that
// step looked at the name again: the name free, the step gave up and ended
// at once. Each store of the notes waits for the disk here, so that the
// other step acts at the waits around the failed try.
void TestTemporaryFiles::nameTakenAndFreedMeanwhileIsTriedAgain()
{
    const QString kept = AppConfig::dataFolder() + QStringLiteral("/transmitter-leftovers");
    const QString target = disk->file(QStringLiteral("Img/logo.png"));
    const QString chosen = target + QLatin1String(TemporaryFiles::NewCopySuffix);
    int folderWaits = 0;
    NotesFolder::setEveryStoreOnTheDisk(true);
    const fixture::OperationHook watched([&](const FileOperation& operation) {
        if (operation.kind != FileOperation::Sync || operation.held)
            return FileOperation::Made;
        if (operation.path() != kept)
            return FileOperation::Synced;
        // Once the name is noted, the other step makes its file there; once
        // the failed try is forgotten, that step takes it away.
        if (++folderWaits == 1)
            fixture::write(chosen, "the other step's");
        else if (folderWaits == 2)
            QFile::remove(chosen);
        return FileOperation::Synced;
    });
    const auto restore = qScopeGuard([] { NotesFolder::setEveryStoreOnTheDisk(false); });
    DiskGuard guard(disk->target());
    QString reason;
    QVERIFY(guard.check(&reason));
    SideFileWriter out(target, guard);
    QVERIFY2(out.open(), qPrintable(out.errorString()));
    QVERIFY(folderWaits > 2);
    QCOMPARE(out.newCopyPath(), chosen);
    QVERIFY(out.write("new", 3));
    QVERIFY2(out.commit(), qPrintable(out.errorString()));
    QCOMPARE(fixture::readFile(target), QByteArray("new"));
}

// Fault: a program killed while it wrote its notes left the new file beside
// them for good. What a program that has ended left so goes; what a running
// one is writing stays.
void TestTemporaryFiles::unfinishedNotesOfEndedProgramsGo()
{
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    NotesFolder running(kept);
    const QString ended = kept + QStringLiteral("/gone_1_1_1.jsn.AbC123");
    const QString writing = kept + QLatin1Char('/') + QString(running.self()).replace(QLatin1Char(':'), QLatin1Char('_'))
        + QStringLiteral(".jsn.XyZ789");
    QVERIFY(fixture::write(ended, "[\n"));
    QVERIFY(fixture::write(writing, "[\n"));
    TemporaryFiles(kept).leftOn(disk->target());
    QVERIFY(!QFileInfo::exists(ended));
    QVERIFY(QFileInfo::exists(writing));
}

namespace {

// The time this thread stood ready for a processor, from the system's count.
qint64 queuedNs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    return stat.readAll().split(' ').value(1).toLongLong();
}

} // namespace

// Fault: a cleanup held the notes while it waited, without bound, for
// another program's lock on the notes folder, and every question of the
// window waited with it (for as long as that program, stopped perhaps,
// held it). It waits without holding them, for a while only, and takes up
// what ended programs left once it has the lock.
void TestTemporaryFiles::lockedNotesFolderHoldsNoOne()
{
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const TargetDisk target = disk->target();
    const QString copy = disk->file(QStringLiteral("Img/logo.png.vtnew"));
    QVERIFY(fixture::write(copy, "left") && leftByAnEndedProgram(kept, target, { copy }));
    // A lock belongs to an open file: another open of it stands for another program.
    const int other = ::open(QFile::encodeName(kept + QStringLiteral("/.lock")).constData(),
        O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(other >= 0 && ::flock(other, LOCK_EX) == 0);
    // Should the window wait all the same, the other lets go after a while,
    // so that the test fails rather than hang.
    QSemaphore done;
    QThread* letGo = QThread::create([&done, other] {
        done.tryAcquire(1, 10000);
        ::flock(other, LOCK_UN);
    });
    letGo->start();
    const auto release = qScopeGuard([&] {
        done.release();
        letGo->wait();
        delete letGo;
        ::close(other);
    });
    TemporaryFiles running(kept);
    QThread* cleaning = QThread::create([&] { running.cleanUp(target); });
    const auto joinCleaning = qScopeGuard([&] {
        done.release();
        cleaning->wait();
        delete cleaning;
    });
    cleaning->start();
    // The window asks meanwhile, and notes what a step makes.
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        const qint64 queued = queuedNs();
        const QStringList left = running.leftOn(target);
        // Its own time, less what it stood waiting for a processor on a busy machine.
        const qint64 ownMs = clock.elapsed() - (queuedNs() - queued) / 1000000;
        QVERIFY2(ownMs < 500, qPrintable(QStringLiteral("the window waited %1 ms").arg(ownMs)));
        QCOMPARE(left, QStringList({ "Img/logo.png" }));
        running.made(DiskGuard(target), disk->file(QStringLiteral("Model/new.vtnew")));
        running.kept(disk->file(QStringLiteral("Model/new.vtnew")));
        QThread::msleep(50);
    }
    // Nothing an ended program left was taken while the other held the lock.
    QVERIFY(QFileInfo::exists(copy));
    done.release();
    QVERIFY(cleaning->wait(TemporaryFiles::ClaimWaitMs * 4));
    // Taken up now, or at the next cleanup if the wait ended first.
    running.cleanUp(target);
    QVERIFY(!QFileInfo::exists(copy));
}

void TestTemporaryFiles::sameFilesOnAnotherTransmitter_data()
{
    QTest::addColumn<QString>("left"); // what the step left on the first transmitter
    QTest::newRow("a new copy") << "new copy";
    QTest::newRow("an old copy") << "old copy";
}

// Another transmitter in the place of the first holds the very file the step
// left (a link to it on the same file system): only the question whether it
// is the same transmitter keeps it from being taken away or put back there.
void TestTemporaryFiles::sameFilesOnAnotherTransmitter()
{
    QFETCH(QString, left);
    const bool newCopy = left == QLatin1String("new copy");
    const QString glider = disk->file(QStringLiteral("Model/glider.bin"));
    const QString side
        = glider + QLatin1String(newCopy ? TemporaryFiles::NewCopySuffix : TemporaryFiles::OldCopySuffix);
    const DiskGuard step = disk->held();
    if (newCopy) {
        notes().made(step, side);
        QVERIFY(fixture::write(side, "new"));
        notes().wrote(step, side, true);
    } else {
        notes().movingAside(step, side, glider);
        QVERIFY(QFile::rename(glider, side));
    }
    DiskChange mountPath(*disk, QStringLiteral("another transmitter"));
    QVERIFY(mountPath.apply());
    const QString first = disk->outside(QStringLiteral("away/Model/")) + QFileInfo(side).fileName();
    QVERIFY(QFile::remove(side));
    QVERIFY(::link(QFile::encodeName(first).constData(), QFile::encodeName(side).constData()) == 0);
    const QMap<QString, QByteArray> there = fixture::tree(disk->root());
    QVERIFY(newCopy ? !notes().remove(disk->gone(), side) : !notes().putBack(disk->gone(), side));
    QCOMPARE(fixture::tree(disk->root()), there);
    disk->seen();
    QCOMPARE(fixture::tree(disk->root()), there);

    // The first one back.
    QVERIFY(mountPath.restore());
    disk->seen();
    QVERIFY(!QFileInfo::exists(side));
    QVERIFY(QFileInfo::exists(glider));
}

// A cleanup asked for one transmitter, while another is in its place, takes
// nothing that steps left, on either.
void TestTemporaryFiles::cleanupOfOneTransmitterLeavesAnother()
{
    const TargetDisk first = disk->target();
    DiskChange mountPath(*disk, QStringLiteral("another transmitter"));
    QVERIFY(mountPath.apply());
    const TargetDisk second = disk->target();
    const QString copy = disk->file(QStringLiteral("Model/glider.bin.vtnew"));
    const DiskGuard onSecond = disk->held();
    notes().made(onSecond, copy);
    QVERIFY(fixture::write(copy, "new"));
    notes().wrote(onSecond, copy, true);
    // Left on the second one, which was away when its step ended.
    const QString aside = disk->outside(QStringLiteral("aside"));
    QVERIFY(QDir().rename(disk->root(), aside));
    QVERIFY(!notes().remove(disk->gone(), copy));
    QVERIFY(QDir().rename(aside, disk->root()));
    QVERIFY(second.isHere());

    notes().cleanUp(first);
    QVERIFY(QFileInfo::exists(copy));
    notes().cleanUp(second);
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(mountPath.restore());
}

// What a step killed midway left, new copies, old copies, a download and a
// folder made, taken back while another disk takes the transmitter's folder
// at each file operation of the cleanup in turn: the disk put in place is
// left as it was, and the first ends whole, or keeps noted what it still
// holds, for when it is back.
void TestTemporaryFiles::anotherDiskAtEachOperationOfTheCleanup()
{
    struct Run : fixture::SwappedRun // the step here is the cleanup
    {
        bool left = false; // the step killed left what it was to leave
        QMap<QString, QByteArray> clean; // the disk before the step killed
    };
    const auto fast = fixture::notesNotWaitedFor();
    const auto run = [&](int at) {
        Run result;
        disk = std::make_unique<Disk>();
        result.clean = fixture::tree(disk->root());
        const QStringList copies
            = { "Model/glider.bin.vtold", "Config/radio.bin.vtold", "Config/radio.bin.vtnew",
                  QStringLiteral("Apps/Fresh/fresh.lua") + QLatin1String(TemporaryFiles::DownloadSuffix) };
        const QMap<QString, QByteArray> leftByIt = killStep(QStringLiteral("every kind"))
            ? fixture::tree(disk->root())
            : QMap<QString, QByteArray>();
        result.left = std::all_of(copies.begin(), copies.end(),
            [&leftByIt](const QString& name) { return leftByIt.contains(name); });
        result.record(*disk, at, [&] { disk->seen(); });
        return result;
    };
    const Run whole = run(0);
    QVERIFY(whole.left);
    QCOMPARE(whole.first, whole.clean);
    QVERIFY(whole.operations > 0);
    for (int at = 1; at <= whole.operations; ++at) {
        const Run swapped = run(at);
        const QString where = QStringLiteral("at operation %1 of %2: ").arg(at).arg(whole.operations);
        QVERIFY2(swapped.left, qPrintable(where + QStringLiteral("the step left nothing")));
        const QString copyFault = swapped.copyFault(*disk, true);
        QVERIFY2(copyFault.isEmpty(), qPrintable(where + copyFault));
        // The first is whole, or what it still holds of the step is noted: once back, it is taken back.
        if (swapped.first != swapped.clean) {
            QVERIFY2(QDir(disk->root()).removeRecursively() && QDir().rename(swapped.firstRoot, disk->root()),
                qPrintable(where + QStringLiteral("the first cannot be put back")));
            disk->seen();
            QVERIFY2(fixture::tree(disk->root()) == swapped.clean,
                qPrintable(where + QStringLiteral("the first is not whole: ")
                    + QStringList(fixture::tree(disk->root()).keys()).join(QLatin1Char(' '))));
        }
    }
}

// A test puts another disk in place right after a step found its folder
// there: a step that went by the path from then on would write to that disk.
void TestTemporaryFiles::operationHookFollowsEachLookThatFindsTheFolder()
{
    const HeldFolder on = HeldFolder::open(disk->root());
    int calls = 0;
    const fixture::OperationHook counted([&](const FileOperation& operation) {
        calls += operation.kind == FileOperation::Found ? 1 : 0;
        return FileOperation::Made;
    });
    QVERIFY(on.isAtRoot());
    QCOMPARE(calls, 1);
    const QString aside = disk->outside(QStringLiteral("aside"));
    QVERIFY(QDir().rename(disk->root(), aside));
    QVERIFY(!on.isAtRoot());
    QCOMPARE(calls, 1);
    QVERIFY(QDir().rename(aside, disk->root()));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A program of its own for the step that is killed.
    const QString step = qEnvironmentVariable("VOLTRIM_TEST_STEP");
    if (!step.isEmpty())
        return stepUntilKilled(qEnvironmentVariable("VOLTRIM_TEST_DISK"), step);
    TestTemporaryFiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_temporaryfiles.moc"
