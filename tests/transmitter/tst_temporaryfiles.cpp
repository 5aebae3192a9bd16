#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/SideFileWriter.h"
#include "transmitter/StagedFiles.h"
#include "transmitter/TemporaryFiles.h"

#include <QScopeGuard>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <functional>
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

// A notes line as a program that has ended left it.
QByteArray noteLine(const TargetDisk& disk, const QString& path, const QString& target = QString())
{
    return QStringLiteral(
        R"({"disk":"%1","root":"%2","path":"%3","target":"%4","folder":0,"file":"","owner":"gone:1:1:1"})")
        .arg(disk.identity.toString(), disk.root, path, target)
        .toUtf8();
}

// What a step run by a program of its own does until it is killed: writes
// half a new copy of Model/glider.bin, or swaps two files in and stops
// between them. Says "ready" once there.
int stepUntilKilled(const QString& root, const QString& how)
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
    const QString radio = root + QStringLiteral("/Config/radio.bin");
    StagedFiles::setRenameFunction([&](const QString& from, const QString& to) {
        if (from == radio)
            ready();
        return QFile::rename(from, to);
    });
    StagedFiles swap(guard);
    for (const QString& name : { QStringLiteral("Model/glider.bin"), QStringLiteral("Config/radio.bin") }) {
        const QString staged = TemporaryFiles::freeName(
            root + QLatin1Char('/') + name, QLatin1String(TemporaryFiles::NewCopySuffix));
        TemporaryFiles::program().made(guard.target(), staged);
        if (!fixture::write(staged, "new"))
            return 3;
        TemporaryFiles::program().wrote(staged, true);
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

private slots:
    void init()
    {
        disk = std::make_unique<Disk>();
        QVERIFY(disk->isValid());
    }
    void cleanup()
    {
        StagedFiles::setRenameFunction({});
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
    void changedSinceItsStepStays_data();
    void changedSinceItsStepStays();
    void notedPathsStayOnTheDisk();
    void damagedNotesFile_data();
    void damagedNotesFile();
    void twoProgramsShareTheNotes();
    void leftOnADiskThatTellsNothing();
    void leftOnNamesTheFilesTheyAreFor();
    void earlierNotesFileIsRead();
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
    notes().made(disk->target(), copy);
    QVERIFY(fixture::write(copy, "new"));
    notes().wrote(copy, true);
    DiskChange mountPath(*disk, change);
    QVERIFY(mountPath.apply());
    const QMap<QString, QByteArray> there = fixture::tree(disk->root());
    QVERIFY(!notes().remove(copy));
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
    StagedFiles::setRenameFunction([&](const QString& from, const QString& to) {
        if (from == radio && !applied) {
            applied = mountPath.apply();
            return false;
        }
        return QFile::rename(from, to);
    });
    {
        StagedFiles swap(guard);
        for (const QString& target : { glider, radio }) {
            const QString staged
                = TemporaryFiles::freeName(target, QLatin1String(TemporaryFiles::NewCopySuffix));
            notes().made(guard.target(), staged);
            QVERIFY(fixture::write(staged, "new"));
            notes().wrote(staged, true);
            swap.add(staged, target);
        }
        QVERIFY(!swap.commit());
        QVERIFY(!swap.isCommitted());
    }
    QVERIFY(applied);
    // Where the disk went, the first file is new and its old content beside it.
    QCOMPARE(fixture::readFile(mountPath.where() + QStringLiteral("/Model/glider.bin")), QByteArray("new"));
    QCOMPARE(fixture::readFile(mountPath.where() + QStringLiteral("/Model/glider.bin.vtold")),
        before.value("Model/glider.bin"));

    QVERIFY(mountPath.restore());
    disk->seen();
    QCOMPARE(fixture::tree(disk->root()), before);
}

// A user's own file, folder or link that carries one of our names stays.
void TestTemporaryFiles::onlyWhatWasMadeIsTouched()
{
    const QString folder = disk->file(QStringLiteral("Model/glider.bin.vtnew"));
    QVERIFY(QDir().mkpath(folder));
    notes().made(disk->target(), folder);
    QVERIFY(notes().remove(folder));
    QVERIFY(QFileInfo(folder).isDir());

    const QString mine = disk->file(QStringLiteral("Model/mine.vtnew"));
    QVERIFY(fixture::write(mine, "the user's"));
    QVERIFY(notes().remove(mine));
    QCOMPARE(fixture::readFile(mine), QByteArray("the user's"));

    // An old copy whose target the user has filled again stays beside it.
    const QString target = disk->file(QStringLiteral("Config/radio.bin"));
    const QString oldCopy = target + QLatin1String(TemporaryFiles::OldCopySuffix);
    notes().movingAside(disk->target(), oldCopy, target);
    QVERIFY(QFile::rename(target, oldCopy));
    QVERIFY(fixture::write(target, "the user's"));
    QVERIFY(!notes().putBack(oldCopy));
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
        running.made(disk->target(), copy);
        QVERIFY(fixture::write(copy, "half"));
        running.wrote(copy, false);
        running.movingAside(disk->target(), oldCopy, target);
        QVERIFY(QFile::rename(target, oldCopy));
        QVERIFY(mountPath.apply());
        QVERIFY(!running.remove(copy));
        QVERIFY(!running.putBack(oldCopy));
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
    QProcess step;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VOLTRIM_TEST_STEP"), how);
    environment.insert(QStringLiteral("VOLTRIM_TEST_DISK"), disk->root());
    step.setProcessEnvironment(environment);
    step.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(step.waitForStarted());
    while (!step.canReadLine() && step.state() == QProcess::Running)
        step.waitForReadyRead(1000);
    QCOMPARE(step.readLine(), QByteArray("ready\n"));
    step.kill();
    QVERIFY(step.waitForFinished());
    QVERIFY(!sideCopies(disk->root()).isEmpty());

    // The next program to find the transmitter takes it all back.
    disk->seen();
    QCOMPARE(fixture::tree(disk->root()), before);
    QCOMPARE(notes().leftOn(disk->target()), QStringList());
}

void TestTemporaryFiles::changedSinceItsStepStays_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a user's file under the noted name") << "user";
    QTest::newRow("the file rewritten on the radio after a swap") << "radio";
}

// Fault: the notes held a name and a disk, nothing of the file: across a
// restart, a file the user put under a noted name was deleted, and a file
// the radio rewrote after an interrupted swap was replaced by its copy from
// before the swap. Only what is as its step left it is taken back.
void TestTemporaryFiles::changedSinceItsStepStays()
{
    QFETCH(QString, change);
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const QString glider = disk->file(QStringLiteral("Model/glider.bin"));
    const QString copy = glider + QLatin1String(TemporaryFiles::NewCopySuffix);
    const QString oldCopy = glider + QLatin1String(TemporaryFiles::OldCopySuffix);
    DiskChange mountPath(*disk, QStringLiteral("removed"));
    {
        TemporaryFiles running(kept);
        running.made(disk->target(), copy);
        QVERIFY(fixture::write(copy, "new"));
        running.wrote(copy, true);
        if (change == QLatin1String("radio")) {
            // Between the two renames of the swap.
            running.movingAside(disk->target(), oldCopy, glider);
            QVERIFY(QFile::rename(glider, oldCopy));
            running.made(disk->target(), glider, copy);
            QVERIFY(QFile::rename(copy, glider));
            QVERIFY(mountPath.apply());
            QVERIFY(!running.remove(glider));
            QVERIFY(!running.putBack(oldCopy));
        } else {
            QVERIFY(mountPath.apply());
            QVERIFY(!running.remove(copy));
        }
    }
    QVERIFY(mountPath.restore());
    if (change == QLatin1String("radio")) {
        QVERIFY(fixture::write(glider, "the radio's own"));
    } else {
        QVERIFY(QFile::remove(copy));
        QVERIFY(fixture::write(copy, "the user's"));
    }
    const QMap<QString, QByteArray> there = fixture::tree(disk->root());
    const QString said
        = warningsWhile([&] { TemporaryFiles(kept).cleanUp(disk->target()); }).join(QLatin1Char('\n'));
    QCOMPARE(fixture::tree(disk->root()), there);
    QVERIFY2(said.contains(QStringLiteral("Left on the transmitter")), qPrintable(said));
    // Said once: the note is gone.
    QCOMPARE(TemporaryFiles(kept).leftOn(disk->target()), QStringList());
}

// Fault: a notes entry naming "../victim.txt", or a path through a link on
// the disk to a folder elsewhere, deleted those files outside the transmitter.
void TestTemporaryFiles::notedPathsStayOnTheDisk()
{
    QTemporaryDir data;
    const QString kept = data.filePath(QStringLiteral("leftovers"));
    const QString victim = disk->outside(QStringLiteral("victim.txt"));
    const QString elsewhere = disk->outside(QStringLiteral("elsewhere"));
    QVERIFY(fixture::write(victim, "not the transmitter's"));
    QVERIFY(fixture::write(elsewhere + QStringLiteral("/file.vtnew"), "not the transmitter's"));
    QVERIFY(fixture::write(elsewhere + QStringLiteral("/file"), "target"));
    QVERIFY(QFile::link(elsewhere, disk->file(QStringLiteral("Link"))));
    const TargetDisk target = disk->target();
    QVERIFY(fixture::write(kept + QStringLiteral("/ended.jsn"),
        "[\n" + noteLine(target, QStringLiteral("../victim.txt")) + ",\n"
            + noteLine(target, QStringLiteral("Link/file.vtnew")) + ",\n"
            + noteLine(target, QStringLiteral("Link/file.vtold"), QStringLiteral("Link/file")) + ",\n"
            + noteLine(target, QStringLiteral("Model/glider.bin"), QStringLiteral("../victim.txt"))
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
        if (::geteuid() == 0)
            QSKIP("root reads every file: an unreadable notes file cannot be made here");
        QVERIFY(fixture::write(ended, complete + "]\n"));
        QVERIFY(QFile::setPermissions(ended, QFileDevice::WriteOwner));
    }
    const bool fifo = damage == QLatin1String("a FIFO");
    // A FIFO is never read: not even by the test.
    const QMap<QString, QByteArray> folder = fifo ? QMap<QString, QByteArray>() : fixture::tree(kept);
    int read = -1;
    const QStringList said = warningsWhile([&] {
        TemporaryFiles notes(kept);
        read = notes.leftOn(target).size();
        notes.made(target, disk->file(QStringLiteral("Model/new.vtnew")));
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
        one.made(disk->target(), first);
        QVERIFY(fixture::write(first, "one"));
        one.wrote(first, true);
        other.made(disk->target(), second);
        QVERIFY(fixture::write(second, "other"));
        other.wrote(second, true);
        // While both run, neither takes what the other is writing.
        one.cleanUp(disk->target());
        other.cleanUp(disk->target());
        QCOMPARE(sideCopies(disk->root()).size(), 2);
        QVERIFY(mountPath.apply());
        QVERIFY(!one.remove(first));
        QVERIFY(!other.remove(second));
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
