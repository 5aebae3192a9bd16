#include "tests/devices/fixtures/DiskFixture.h"
#include "tests/devices/fixtures/MountFixture.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/DiskIdentity.h"
#include "transmitter/MountWatch.h"
#include "transmitter/TargetDisk.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QScopeGuard>
#include <QWaitCondition>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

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
    void mountKnownByItsVolume_data();
    void mountKnownByItsVolume();
    void mountsThatTellNothing_data();
    void mountsThatTellNothing();
    void mountGoneBetweenTwoQuestions();
    void eachSignOfADeparture_data();
    void eachSignOfADeparture();
    void foldersNoLongerRecordedAreLetGo();
    void questionsWaitForNoLookOfTheWatch();
    void fatVolumeWithoutUdev();
};

namespace {

quint64 nodeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

dev_t deviceOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : 0;
}

// The device and the number among the mounts of now of the mount that holds
// path, as every kernel from 5.8 on tells them.
QPair<dev_t, quint64> mountNumberOf(const QString& path)
{
    struct statx folder;
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_MNT_ID, &folder) != 0)
        return {};
    return { makedev(folder.stx_dev_major, folder.stx_dev_minor), quint64(folder.stx_mnt_id) };
}

// Whether this kernel gives each mount an id it never gives again (Linux 6.8 on).
bool kernelHasUniqueMountIds()
{
#ifndef STATX_MNT_ID_UNIQUE
    constexpr unsigned int STATX_MNT_ID_UNIQUE = 0x4000U;
#endif
    struct statx root;
    return ::statx(AT_FDCWD, "/", 0, STATX_MNT_ID_UNIQUE, &root) == 0
        && (root.stx_mask & STATX_MNT_ID_UNIQUE);
}

const QByteArray TxConfig = R"({"hw":677,"version":"4.23","name":"TX"})";

// Two ext2 images that nothing of their own tells apart, each holding the
// transmitter's configuration; the first one is mounted at folder.
struct TwoImages
{
    QTemporaryDir dir;
    MountFixture mount;
    QString first = dir.filePath(QStringLiteral("first.img"));
    QString second = dir.filePath(QStringLiteral("second.img"));
    QString folder = dir.filePath(QStringLiteral("disk"));

    // False when this machine cannot mount them (mount.whatMissing() says why).
    bool make()
    {
        if (!mount.makeImage(first) || !mount.makeImage(second))
            return false;
        for (const QString& image : { second, first }) {
            if (!mount.mountImage(image, folder))
                return false;
            DiskFixture::writeConfig(folder, TxConfig);
        }
        return true;
    }
};

// The first look of the watch's thread at a folder, held as a disk that
// does not answer would hold it, until let go; it gives up after a while, so
// that a question that waits for it is answered in the end, and fails.
struct HeldLook
{
    QMutex mutex;
    QWaitCondition changed;
    bool looking = false;
    bool letGo = false;
    bool gaveUp = false;

    static HeldLook& instance()
    {
        static HeldLook held;
        return held;
    }
    void arm()
    {
        QMutexLocker lock(&mutex);
        looking = letGo = gaveUp = false;
    }
    static void hold(const QString&)
    {
        HeldLook& held = instance();
        QMutexLocker lock(&held.mutex);
        if (std::exchange(held.looking, true))
            return;
        held.changed.wakeAll();
        const QDeadlineTimer deadline(30000);
        while (!held.letGo && !held.gaveUp)
            held.gaveUp = !held.changed.wait(&held.mutex, deadline);
    }
    bool waitForLook()
    {
        QMutexLocker lock(&mutex);
        const QDeadlineTimer deadline(30000);
        while (!looking) {
            if (!changed.wait(&mutex, deadline))
                return false;
        }
        return true;
    }
    // Whether the look was still held; lets it go.
    bool release()
    {
        QMutexLocker lock(&mutex);
        letGo = true;
        changed.wakeAll();
        return !gaveUp;
    }
};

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

void TestDiskIdentity::mountKnownByItsVolume_data()
{
    QTest::addColumn<bool>("udev"); // the UUID comes from udev's database, not from a link
    QTest::newRow("link of the folder of UUIDs") << false;
    QTest::newRow("udev's database") << true;
}

// Fault: a mount point was known by its root's node, birth time and
// generation, which say nothing of the volume (an exFAT root is born at each
// mount): the user's own transmitter counted as another one after every
// re-plug. Each tmpfs mount has a root of its own; only the UUID, given here
// through the disk scan's seams, is the volume's.
void TestDiskIdentity::mountKnownByItsVolume()
{
    QFETCH(bool, udev);
    DiskFixture fixture;
    MountFixture mount;
    const QString folder = fixture.path(QStringLiteral("media/TX"));
    const auto plug = [&](const QByteArray& uuid) {
        if (!mount.mountTmpfs(folder))
            return false;
        // What names the volume plugged before goes with it.
        QDir(fixture.byUuid()).removeRecursively();
        QDir(fixture.udevData()).removeRecursively();
        QDir().mkpath(fixture.byUuid());
        QDir().mkpath(fixture.udevData());
        const dev_t device = deviceOf(folder);
        if (udev)
            fixture.recordVolume(uuid, major(device), minor(device));
        else
            fixture.nameVolume(uuid, "/dev/sdz1");
        DiskFixture::writeConfig(folder, TxConfig);
        return true;
    };
    if (!plug("1A2B-3C4D"))
        QSKIP(qPrintable(mount.whatMissing()));
    fixture.mount("/dev/sdz1", QStringLiteral("media/TX"));
    const DiskIdentity first = DiskIdentity::of(folder);
    QVERIFY(first.isDistinct());
    DiskGuard guard(TargetDisk::at(folder, 677));
    QString reason;
    QVERIFY(guard.check(&reason));
    // A folder held keeps its disk from being unmounted: this guard only looks.
    guard.letGo();

    QVERIFY(plug("1A2B-3C4D"));
    QVERIFY(DiskIdentity::of(folder).isSameDisk(first));
    const TargetDisk recorded { folder, 677, first, DiskIdentity(), 0, nullptr };
    QVERIFY(recorded.isHere());
    // A check long after the first one tells which disk it found: the same
    // one, mounted again, is not called another transmitter.
    QVERIFY(!guard.stillSame(&reason));
    QCOMPARE(
        reason, QStringLiteral("The disk at %1 is no longer the one that was there before.").arg(folder));

    QVERIFY(plug("5E6F-7A8B"));
    QVERIFY(!DiskIdentity::of(folder).isSameDisk(first));
    QVERIFY(!guard.stillSame(&reason));
    QVERIFY2(reason.startsWith(QStringLiteral("Another transmitter is connected at")), qPrintable(reason));
    // A UUID of zeros names no volume.
    QVERIFY(plug("0000-0000"));
    QVERIFY(!DiskIdentity::of(folder).isDistinct());
}

void TestDiskIdentity::mountsThatTellNothing_data()
{
    // The kernel gives each mount an id of its own (Linux 6.8 on), or the
    // number the last mount at the folder had (Debian 12's 6.1).
    QTest::addColumn<bool>("uniqueIds");
    // The watch's thread takes in no notice before the question is asked.
    QTest::addColumn<bool>("watchLate");
    QTest::newRow("unique mount ids") << true << false;
    QTest::newRow("mount numbers given again") << false << false;
    QTest::newRow("mount numbers given again, the watch late") << false << true;
    QTest::newRow("unique mount ids, the watch late") << true << true;
}

// Fault: where nothing told two disks apart (two ext2 images without a UUID
// or birth times, or a FAT disk without udev), every check before a write
// found them equal: a transmitter swapped in while a question was open lost
// the files meant for the first. Such a disk is the one recorded only while
// its mount never went. Fault: that rested on the mount's own id, which
// kernels before 6.8 give again to the next mount at the folder: two images
// swapped within milliseconds counted as one.
void TestDiskIdentity::mountsThatTellNothing()
{
    QFETCH(bool, uniqueIds);
    QFETCH(bool, watchLate);
    DiskIdentity::setUniqueMountIds(uniqueIds);
    const auto restore = qScopeGuard([] {
        DiskIdentity::setUniqueMountIds(true);
        MountWatch::setThreadHeld(false);
    });
    TwoImages images;
    if (!images.make())
        QSKIP(qPrintable(images.mount.whatMissing()));
    MountFixture& mount = images.mount;
    const QString& first = images.first;
    const QString& second = images.second;
    const QString& folder = images.folder;
    const TargetDisk recorded = TargetDisk::at(folder, 677);
    QVERIFY(recorded.identity.isValid());
    QVERIFY(!recorded.identity.isDistinct());
    DiskGuard guard(recorded);
    QString reason;
    QVERIFY(guard.check(&reason));
    // A folder held keeps its disk from being unmounted: this guard only looks.
    guard.letGo();
    QVERIFY(recorded.isHere());

    // Unmounted and the other mounted in its place, one right after the other.
    const QPair<dev_t, quint64> numberBefore = mountNumberOf(folder);
    MountWatch::setThreadHeld(watchLate);
    QVERIFY(mount.mountImage(second, folder));
    const TargetDisk other = TargetDisk::at(folder, 677);
    MountWatch::setThreadHeld(false);
    // Nothing of their own tells them apart, yet neither is taken for the other.
    QVERIFY(other.identity == recorded.identity);
    // Where the mount is known by the id the kernel never gives again, the
    // place tells them apart; where by its number, and the kernel gave the
    // same loop device and number again, only the watch does.
    if (uniqueIds && kernelHasUniqueMountIds())
        QVERIFY(other.place != recorded.place);
    if (!uniqueIds && mountNumberOf(folder) == numberBefore)
        QVERIFY(other.place == recorded.place);
    QVERIFY(!recorded.isHere());
    QVERIFY(!recorded.isSameTransmitter(other));
    QVERIFY(!guard.stillMounted());
    QVERIFY(!guard.stillHere());
    QVERIFY(!guard.stillSame(&reason));
    QVERIFY(!DiskGuard(recorded).check(&reason));
    QVERIFY2(reason.startsWith(QStringLiteral("Another transmitter")), qPrintable(reason));
    // The first one back is not known to be it either.
    QVERIFY(mount.mountImage(first, folder));
    QVERIFY(!recorded.isHere());
    QVERIFY(!DiskGuard(recorded).check(&reason));

    // The same image mounted again is not known to be the one recorded before.
    const TargetDisk again = TargetDisk::at(folder, 677);
    DiskGuard still(again);
    QVERIFY(still.check(&reason));
    still.letGo();
    QVERIFY(again.isHere());
    MountWatch::setThreadHeld(watchLate);
    QVERIFY(mount.mountImage(first, folder));
    QVERIFY(!again.isHere());
    QVERIFY(!still.stillMounted());
    QVERIFY(!DiskGuard(again).check(&reason));
}

// Fault: the mount table was looked at only when a question was asked: a
// disk unmounted and another put in its place, while some other disk was
// mounted elsewhere, left nothing to see by the next question. The watch's
// own thread takes each notice in as it comes.
void TestDiskIdentity::mountGoneBetweenTwoQuestions()
{
    DiskIdentity::setUniqueMountIds(false);
    const auto restore = qScopeGuard([] { DiskIdentity::setUniqueMountIds(true); });
    TwoImages images;
    if (!images.make())
        QSKIP(qPrintable(images.mount.whatMissing()));
    MountFixture elsewhere;
    MountFixture& mount = images.mount;
    const QString& folder = images.folder;
    const TargetDisk recorded = TargetDisk::at(folder, 677);
    QVERIFY(recorded.isHere());
    QVERIFY(mount.unmount());
    // No question is asked meanwhile.
    QTRY_VERIFY(MountWatch::departuresCounted(folder) != recorded.departures);
    QVERIFY(mount.mountImage(images.second, folder));
    if (!elsewhere.mountTmpfs(images.dir.filePath(QStringLiteral("elsewhere"))))
        QSKIP(qPrintable(elsewhere.whatMissing()));
    QVERIFY(!recorded.isHere());
}

void TestDiskIdentity::eachSignOfADeparture_data()
{
    QTest::addColumn<QString>("change");
    // The kernel gives the new mount the number the last one had, and the
    // partition is on the same disk: only the table's line tells them apart.
    QTest::newRow("another partition of the disk") << QStringLiteral("partition");
    // The same partition mounted again over itself: only the mount's id has changed.
    QTest::newRow("the same partition mounted over it") << QStringLiteral("over");
}

// Fault: no departure was counted where only the mount's line of the table,
// or only its id, told it; each is looked at on its own. The watch's thread
// is held, so that only what is at the folder when the question is asked
// tells it (the disk's number is the same for both partitions).
void TestDiskIdentity::eachSignOfADeparture()
{
    QFETCH(QString, change);
    DiskIdentity::setUniqueMountIds(false);
    const auto restore = qScopeGuard([] {
        DiskIdentity::setUniqueMountIds(true);
        MountWatch::setThreadHeld(false);
    });
    QTemporaryDir dir;
    MountFixture mount;
    QStringList partitions;
    const QString folder = dir.filePath(QStringLiteral("disk"));
    if (!mount.makePartitions(dir.filePath(QStringLiteral("disk.img")), &partitions)
        || !mount.mountDevice(partitions.first(), folder))
        QSKIP(qPrintable(mount.whatMissing()));
    MountFixture over;
    quint64 before = 0;
    const std::shared_ptr<const void> following = MountWatch::follow(folder, &before);
    MountWatch::setThreadHeld(true);
    if (change == QLatin1String("partition"))
        QVERIFY2(mount.mountDevice(partitions.last(), folder), qPrintable(mount.whatMissing()));
    else
        QVERIFY2(over.bindMount(folder, folder), qPrintable(over.whatMissing()));
    QVERIFY(MountWatch::departuresFrom(folder) != before);
}

// Fault: the watch looked at every folder it had ever followed, at each
// change of the mount table, for as long as the program ran. A folder is
// followed while a record of a transmitter there is kept; one followed again
// later never gives a mark of before.
void TestDiskIdentity::foldersNoLongerRecordedAreLetGo()
{
    QTemporaryDir dir;
    const int before = MountWatch::followedCount();
    TargetDisk recorded = TargetDisk::at(dir.path(), 677);
    {
        const TargetDisk copy = recorded;
        const TargetDisk again = TargetDisk::at(dir.path(), 677);
        QCOMPARE(again.departures, recorded.departures);
        QCOMPARE(MountWatch::followedCount(), before + 1);
    }
    QCOMPARE(MountWatch::followedCount(), before + 1);
    QVERIFY(recorded.isInPlace());
    const quint64 mark = recorded.departures;
    recorded = TargetDisk();
    QCOMPARE(MountWatch::followedCount(), before);
    QVERIFY(MountWatch::departuresFrom(dir.path()) != mark);
    QVERIFY(TargetDisk::at(dir.path(), 677).departures != mark);
}

// Fault: the watch's thread looked at every folder it follows under the
// lock that each question takes, so a disk slow to answer held the window's
// thread, which asks before each step, as long as it held the watch. The
// watch looks outside that lock, and takes it only to note what it saw.
void TestDiskIdentity::questionsWaitForNoLookOfTheWatch()
{
    QTemporaryDir dir;
    quint64 before = 0;
    const std::shared_ptr<const void> following = MountWatch::follow(dir.path(), &before);
    HeldLook& held = HeldLook::instance();
    held.arm();
    MountWatch::setBeforeThreadLooks(&HeldLook::hold);
    const auto restore = qScopeGuard([&held] {
        MountWatch::setBeforeThreadLooks(nullptr);
        held.release();
    });
    // A change of the mount table elsewhere sends the watch's thread to look.
    MountFixture elsewhere;
    if (!elsewhere.mountTmpfs(dir.filePath(QStringLiteral("elsewhere"))))
        QSKIP(qPrintable(elsewhere.whatMissing()));
    QVERIFY(held.waitForLook());
    QCOMPARE(MountWatch::departuresFrom(dir.path()), before);
    QVERIFY2(held.release(), "the question waited for the watch's look at a folder");
}

// The FAT driver names its volume without udev, which containers and
// chroots do without: no link and no database here.
void TestDiskIdentity::fatVolumeWithoutUdev()
{
    QTemporaryDir dir;
    DiskFixture fixture;
    MountFixture mount;
    const QString image = dir.filePath(QStringLiteral("fat.img"));
    const QString folder = dir.filePath(QStringLiteral("disk"));
    if (!mount.makeFatImage(image, QStringLiteral("1A2B3C4D")) || !mount.mountImage(image, folder))
        QSKIP(qPrintable(mount.whatMissing() + QStringLiteral(" (a FAT file system)")));
    QCOMPARE(TransmitterDiskScan::volumeOf(folder), QStringLiteral("1A2B-3C4D"));
    const DiskIdentity first = DiskIdentity::of(folder);
    QVERIFY(first.isDistinct());
    QVERIFY(mount.mountImage(image, folder));
    QVERIFY(DiskIdentity::of(folder).isSameDisk(first));
    QVERIFY(mount.makeFatImage(image, QStringLiteral("5E6F7A8B")) && mount.mountImage(image, folder));
    QVERIFY(!DiskIdentity::of(folder).isSameDisk(first));
}

QTEST_GUILESS_MAIN(TestDiskIdentity)
#include "tst_diskidentity.moc"
