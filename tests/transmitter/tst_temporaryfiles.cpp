#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/StagedFiles.h"
#include "transmitter/TemporaryFiles.h"

#include <QtTest>

#include <sys/stat.h>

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
    QVERIFY(QFile::rename(target, oldCopy));
    notes().movedAside(disk->target(), oldCopy, target);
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
    const QString kept = data.filePath(QStringLiteral("leftovers.jsn"));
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
        QVERIFY(QFile::rename(target, oldCopy));
        running.movedAside(disk->target(), oldCopy, target);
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
    QCOMPARE(again.leftOn(disk->target().identity).isEmpty(), !takenAway);
    again.cleanUp(disk->target());
    if (takenAway) {
        QCOMPARE(fixture::tree(disk->root()), before);
        QCOMPARE(TemporaryFiles(kept).leftOn(disk->target().identity), QStringList());
    } else {
        QCOMPARE(fixture::tree(disk->root()), there);
    }
}

QTEST_GUILESS_MAIN(TestTemporaryFiles)
#include "tst_temporaryfiles.moc"
