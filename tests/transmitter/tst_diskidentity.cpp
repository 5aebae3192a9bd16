#include "tests/devices/fixtures/DiskFixture.h"
#include "transmitter/DiskIdentity.h"

#include <QtTest>

#include <sys/stat.h>

// What tells the transmitter a wizard works on from another one of its
// model put at the same mount folder.
class TestDiskIdentity : public QObject
{
    Q_OBJECT

private slots:
    void folderOfItsOwn();
    void folderMadeAnewOnTheSameNode();
    void volumeNamesTheTransmitter();
    void keptAsText();
};

namespace {

quint64 nodeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

} // namespace

void TestDiskIdentity::folderOfItsOwn()
{
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    const QString away = dir.filePath(QStringLiteral("away"));
    QVERIFY(QDir().mkpath(disk));
    const DiskIdentity first = DiskIdentity::of(disk);
    QVERIFY(first.isValid());
    QVERIFY(first.isDistinct());
    QVERIFY(DiskIdentity::of(disk + QStringLiteral("/")).isSameDisk(first));

    QVERIFY(QDir().rename(disk, away));
    QVERIFY(!DiskIdentity::of(disk).isValid());
    // The empty folder left where it was mounted is not it.
    QVERIFY(QDir().mkdir(disk));
    QVERIFY(!DiskIdentity::of(disk).isSameDisk(first));
    QVERIFY(QDir().rmdir(disk));
    QVERIFY(QDir().rename(away, disk));
    QVERIFY(DiskIdentity::of(disk).isSameDisk(first));
}

// Fault: a disk in a plain folder was known by the folder's node alone,
// which the file system gives again to the next folder made: a copy made in
// place of a disk that had gone counted as the same transmitter back.
void TestDiskIdentity::folderMadeAnewOnTheSameNode()
{
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    const quint64 node = nodeOf(disk);
    const DiskIdentity first = DiskIdentity::of(disk);
    bool sameNode = false;
    // Right away, within the clock tick of the first: its birth time may be the same too.
    for (int round = 0; round < 20 && !sameNode; ++round) {
        QVERIFY(QDir().rmdir(disk));
        QVERIFY(QDir().mkdir(disk));
        sameNode = nodeOf(disk) == node;
    }
    if (!sameNode)
        QSKIP("This file system gives a folder made anew another node.");
    const DiskIdentity again = DiskIdentity::of(disk);
    QVERIFY(again.isValid());
    QVERIFY(!again.isSameDisk(first));
    QVERIFY(!first.isSameDisk(again));
}

void TestDiskIdentity::volumeNamesTheTransmitter()
{
    DiskFixture fixture;
    const QString folder = fixture.mount("/dev/sdb1", QStringLiteral("media/TX"));
    QVERIFY(fixture.nameVolume("1A2B-3C4D", "/dev/sdb1"));
    const DiskIdentity first = DiskIdentity::of(folder);
    QVERIFY(DiskIdentity::of(folder).isSameDisk(first));
    // Another transmitter mounted from the same device at the same folder:
    // its file system has a UUID of its own.
    const QString link = fixture.byUuid() + QStringLiteral("/1A2B-3C4D");
    QVERIFY(QFile::remove(link));
    QVERIFY(fixture.nameVolume("5E6F-7A8B", "/dev/sdb1"));
    const DiskIdentity other = DiskIdentity::of(folder);
    QVERIFY(!other.isSameDisk(first));
    // A look that cannot read the UUID is not taken for either: sameness
    // holds from one look to the next, never through a look that tells less.
    QVERIFY(QFile::remove(fixture.byUuid() + QStringLiteral("/5E6F-7A8B")));
    const DiskIdentity unnamed = DiskIdentity::of(folder);
    QVERIFY(!unnamed.isSameDisk(first));
    QVERIFY(!unnamed.isSameDisk(other));
}

void TestDiskIdentity::keptAsText()
{
    QTemporaryDir dir;
    const DiskIdentity identity = DiskIdentity::of(dir.path());
    const DiskIdentity read = DiskIdentity::fromString(identity.toString());
    QVERIFY(read.isSameDisk(identity));
    QVERIFY(read.isSameDisk(DiskIdentity::of(dir.path())));
    for (const char* damaged : { "", "a;b;c;d;e", "1;2;3;4", "uuid;1;2;3;4;5" })
        QVERIFY2(!DiskIdentity::fromString(QString::fromLatin1(damaged)).isValid(), damaged);
}

QTEST_GUILESS_MAIN(TestDiskIdentity)
#include "tst_diskidentity.moc"
