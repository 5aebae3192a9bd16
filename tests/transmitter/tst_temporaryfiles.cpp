#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/StagedFiles.h"
#include "transmitter/TemporaryFiles.h"

#include <QtTest>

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

} // namespace

class TestTemporaryFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<Disk> disk;

    // A look at the disk now, as a step's first one or the wizard's watch takes it.
    bool check() const
    {
        QString reason;
        return DiskGuard(disk->root(), fixture::LumoHw).check(&reason);
    }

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
};

void TestTemporaryFiles::leftUntilTheSameTransmitterIsBack_data()
{
    DiskChange::rows({ "removed", "emptied", "another transmitter" });
}

void TestTemporaryFiles::leftUntilTheSameTransmitterIsBack()
{
    QFETCH(QString, change);
    DiskGuard guard(disk->root(), fixture::LumoHw);
    QString reason;
    QVERIFY(guard.check(&reason));
    const QMap<QString, QByteArray> before = fixture::tree(disk->root());
    const QString copy = disk->file(QStringLiteral("Model/glider.bin.vtnew"));
    TemporaryFiles::made(guard, copy);
    QVERIFY(fixture::write(copy, "new"));
    DiskChange mountPath(*disk, change);
    QVERIFY(mountPath.apply());
    const QMap<QString, QByteArray> there = fixture::tree(disk->root());
    QVERIFY(!TemporaryFiles::remove(copy));
    // Another disk at the mount path loses nothing, though it holds that name.
    check();
    QCOMPARE(fixture::tree(disk->root()), there);

    QVERIFY(mountPath.restore());
    QCOMPARE(sideCopies(disk->root()), QStringList({ "Model/glider.bin.vtnew" }));
    QVERIFY(check());
    QCOMPARE(fixture::tree(disk->root()), before);
}

// An app's files go in place all together: when the disk went between two of
// them, the first, already replaced, gets its old content back once it is back.
void TestTemporaryFiles::interruptedSwapGetsTheOldContentBack()
{
    DiskGuard guard(disk->root(), fixture::LumoHw);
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
            TemporaryFiles::made(guard, staged);
            QVERIFY(fixture::write(staged, "new"));
            swap.add(staged, target);
        }
        QVERIFY(!swap.commit());
        QVERIFY(!swap.isCommitted());
    }
    QVERIFY(applied);
    // Where the disk went, the first file is new and its old content beside it.
    QCOMPARE(fixture::readFile(mountPath.where() + QStringLiteral("/Model/glider.bin")), QByteArray("new"));
    QCOMPARE(fixture::readFile(mountPath.where() + QStringLiteral("/Model/glider.bin.vtold")), before.value("Model/glider.bin"));

    QVERIFY(mountPath.restore());
    QVERIFY(check());
    QCOMPARE(fixture::tree(disk->root()), before);
}

// A user's own file, folder or link that carries one of our names stays.
void TestTemporaryFiles::onlyWhatWasMadeIsTouched()
{
    DiskGuard guard(disk->root(), fixture::LumoHw);
    QString reason;
    QVERIFY(guard.check(&reason));
    const QString folder = disk->file(QStringLiteral("Model/glider.bin.vtnew"));
    QVERIFY(QDir().mkpath(folder));
    TemporaryFiles::made(guard, folder);
    QVERIFY(TemporaryFiles::remove(folder));
    QVERIFY(QFileInfo(folder).isDir());

    const QString mine = disk->file(QStringLiteral("Model/mine.vtnew"));
    QVERIFY(fixture::write(mine, "the user's"));
    QVERIFY(TemporaryFiles::remove(mine));
    QCOMPARE(fixture::readFile(mine), QByteArray("the user's"));

    // An old copy whose target the user has filled again stays beside it.
    const QString target = disk->file(QStringLiteral("Config/radio.bin"));
    const QString oldCopy = target + QLatin1String(TemporaryFiles::OldCopySuffix);
    QVERIFY(QFile::rename(target, oldCopy));
    TemporaryFiles::movedAside(guard, oldCopy, target);
    QVERIFY(fixture::write(target, "the user's"));
    QVERIFY(!TemporaryFiles::putBack(oldCopy));
    QCOMPARE(fixture::readFile(target), QByteArray("the user's"));
    QVERIFY(QFileInfo::exists(oldCopy));
    QVERIFY(check());
    QVERIFY(QFileInfo::exists(oldCopy));
}

QTEST_GUILESS_MAIN(TestTemporaryFiles)
#include "tst_temporaryfiles.moc"
