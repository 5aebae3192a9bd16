#include "tests/devices/fixtures/DiskFixture.h"
#include "transmitter/DiskIdentity.h"

#include <QtTest>

// What tells the transmitter a wizard works on from another one of its
// model put at the same mount folder.
class TestDiskIdentity : public QObject
{
    Q_OBJECT

private slots:
    void folderOfItsOwn();
    void volumeNamesTheTransmitter();
};

void TestDiskIdentity::folderOfItsOwn()
{
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    const QString away = dir.filePath(QStringLiteral("away"));
    QVERIFY(QDir().mkpath(disk));
    const DiskIdentity first = DiskIdentity::of(disk);
    QVERIFY(first.isValid());
    QVERIFY(DiskIdentity::of(disk + QStringLiteral("/")) == first);

    QVERIFY(QDir().rename(disk, away));
    QVERIFY(!DiskIdentity::of(disk).isValid());
    // The empty folder left where it was mounted is not it.
    QVERIFY(QDir().mkdir(disk));
    QVERIFY(DiskIdentity::of(disk) != first);
    QVERIFY(QDir().rmdir(disk));
    QVERIFY(QDir().rename(away, disk));
    QVERIFY(DiskIdentity::of(disk) == first);
}

void TestDiskIdentity::volumeNamesTheTransmitter()
{
    DiskFixture fixture;
    const QString folder = fixture.mount("/dev/sdb1", QStringLiteral("media/TX"));
    QVERIFY(fixture.nameVolume("1A2B-3C4D", "/dev/sdb1"));
    const DiskIdentity first = DiskIdentity::of(folder);
    QVERIFY(DiskIdentity::of(folder) == first);
    // Another transmitter mounted from the same device at the same folder:
    // its file system has a UUID of its own.
    const QString link = fixture.byUuid() + QStringLiteral("/1A2B-3C4D");
    QVERIFY(QFile::remove(link));
    QVERIFY(fixture.nameVolume("5E6F-7A8B", "/dev/sdb1"));
    QVERIFY(DiskIdentity::of(folder) != first);
    // A UUID that cannot be read at one look tells nothing.
    QVERIFY(QFile::remove(fixture.byUuid() + QStringLiteral("/5E6F-7A8B")));
    QVERIFY(DiskIdentity::of(folder) == first);
}

QTEST_GUILESS_MAIN(TestDiskIdentity)
#include "tst_diskidentity.moc"
