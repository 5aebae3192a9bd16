/*
 * Tests how a Corvex transmitter, mounted as a removable disk, is found and entered in the device
 * list. The scan tests set up a DiskFixture with block devices, a mount table and configuration
 * files, then let findDisks() collect the matching disks and listChange() turn them into records,
 * with the ids that disappeared in gone. The scanner remembers its disks from one scan to the
 * next, so tests about ids keep a single scanner while they change the fixture. The model table,
 * the pass counter and volumeOf() are tested without a scan.
 */
#include "devices/disk/TransmitterDiskScan.h"
#include "devices/disk/TransmitterModelTable.h"
#include "tests/devices/fixtures/DiskFixture.h"

#include <QtTest>

namespace {

// The name key must have no effect: the record is expected to carry the model table's name for
// 677, not "TX".
const QByteArray Lumo = R"({"hw":677,"version":"4.23","name":"TX"})";

} // namespace

class TestTransmitterDiskScan : public QObject
{
    Q_OBJECT

private slots:
    void modelTable_data();
    void modelTable();
    void scansEveryTwentyFifthPass();
    void listsMountedTransmitter();
    void configuration_data();
    void configuration();
    void otherDisksAreNeverRead_data();
    void otherDisksAreNeverRead();
    void mountPathWithBlanks();
    void partitionOfThatDiskOnly();
    void twoDisks();
    void unmountRemovesAndMountAddsBack();
    void newDiskTakesNoListedId();
    void missingMountTableListsNothing();
    void volumeNamesTheFileSystem();

private:
    // One scan of the mounted disks against the device list.
    DiskListChange scan(TransmitterDiskScan& scanner, const Vector<Device>& listed = Vector<Device>())
    {
        // findDisks() must come first, as listChange() works on its result. The records in listed
        // matter for the choice of a new id.
        return scanner.listChange(scanner.findDisks(), listed);
    }
};

// 674 to 679 are the known models, and they share firmware files in pairs. 673 and 680 lie just
// outside at either end and must get the fallback name and no file.
void TestTransmitterDiskScan::modelTable_data()
{
    QTest::addColumn<int>("hw");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firmware");
    QTest::newRow("674") << 674 << "ZARN Corvex Nivo"
                         << "NIVO.BIN";
    QTest::newRow("675") << 675 << "ZARN Corvex Quenta"
                         << "NIVO.BIN";
    QTest::newRow("676") << 676 << "ZARN Corvex Ostra"
                         << "OSTRA.BIN";
    QTest::newRow("677") << 677 << "ZARN Corvex Lumo"
                         << "OSTRA.BIN";
    QTest::newRow("678") << 678 << "ZARN Corvex Pravo"
                         << "PRAVO.BIN";
    QTest::newRow("679") << 679 << "ZARN Corvex Sundo"
                         << "PRAVO.BIN";
    QTest::newRow("673") << 673 << "Unknown Transmitter" << QString();
    QTest::newRow("680") << 680 << "Unknown Transmitter" << QString();
}

void TestTransmitterDiskScan::modelTable()
{
    QFETCH(int, hw);
    QFETCH(QString, name);
    QFETCH(QString, firmware);
    QCOMPARE(TransmitterModelTable::displayName(hw), name);
    QCOMPARE(TransmitterModelTable::firmwareFile(hw), firmware);
    // Strictly smaller, so the terminating zero fits into the record's name field as well.
    QVERIFY(name.size() < Device::NameSize);
}

void TestTransmitterDiskScan::scansEveryTwentyFifthPass()
{
    TransmitterDiskScan scanner;
    // The second round checks that the count starts anew after a due pass. With 25 passes per
    // scan, passes 1 to 24 answer false and 25 true, then 26 to 49 false and 50 true.
    for (int round = 0; round < 2; ++round) {
        for (int pass = 1; pass < TransmitterDiskScan::PassesPerScan; ++pass)
            QVERIFY(!scanner.passDue());
        QVERIFY(scanner.passDue());
    }
}

void TestTransmitterDiskScan::listsMountedTransmitter()
{
    DiskFixture fixture;
    QVERIFY(fixture.isValid());
    fixture.addBlockDevice(QStringLiteral("sdc"));
    // Longer than the record's 31 characters in any temporary folder.
    const QString folder = fixture.mount("/dev/sdc1", QStringLiteral("media/user/CORVEX-TRANSMITTER"));
    DiskFixture::writeConfig(folder, Lumo);

    TransmitterDiskScan scanner;
    const DiskListChange found = scan(scanner);
    QCOMPARE(found.present.size(), 1);
    QVERIFY(found.gone.isEmpty());
    const Device& disk = found.present[0];
    // Nothing is listed yet, so numbering begins at FirstDiskId.
    QCOMPARE(disk.id, TransmitterDiskScan::FirstDiskId);
    QCOMPARE(QByteArray(disk.name), QByteArray("ZARN Corvex Lumo"));
    QCOMPARE(int(disk.hw), 677);
    QCOMPARE(int(disk.protocol), 1);
    QCOMPARE(int(disk.versionMajor), 4);
    QCOMPARE(int(disk.versionMinor), 23);
    QCOMPARE(int(disk.extensions), 0);
    QCOMPARE(disk.parentId, 0u);
    QCOMPARE(disk.kind, qint32(Device::TransmitterDisk));
    // The description field keeps one byte for the terminating zero, so the path is cut to
    // DescriptionSize - 1 characters. Code that opens files on the disk needs mountPath(), which
    // has the whole path.
    QCOMPARE(QString::fromLatin1(disk.description), folder.left(Device::DescriptionSize - 1));
    // Fault mended: a cut path named another folder; the full one stays beside the record.
    QVERIFY(folder.size() > Device::DescriptionSize - 1);
    QCOMPARE(scanner.mountPath(disk.id), folder);
    QCOMPARE(scanner.mountPath(disk.id + 1), QString());

    // Announced again on each scan: same record, same id.
    const DiskListChange again = scan(scanner);
    QCOMPARE(again.present.size(), 1);
    QCOMPARE(again.present[0].id, TransmitterDiskScan::FirstDiskId);
    QCOMPARE(QByteArray(again.present[0].name), QByteArray("ZARN Corvex Lumo"));
    QVERIFY(again.gone.isEmpty());
}

// A disk is listed if its configuration is a JSON object with a numeric hw and a version; whether
// the version text is a number does not decide it. The zeros in rows with listed false are
// fillers, since configuration() returns before fetching them.
void TestTransmitterDiskScan::configuration_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("hw");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");

    QTest::newRow("unknown model") << QByteArray(R"({"hw":680,"version":"1.2"})") << true
                                   << QByteArray("Unknown Transmitter") << 680 << 1 << 2;
    // Major and minor are separate whole numbers, not a decimal fraction: "2.05" gives 2 and 5.
    QTest::newRow("keys in any case") << QByteArray(R"({"HW":674,"Version":"2.05"})") << true
                                      << QByteArray("ZARN Corvex Nivo") << 674 << 2 << 5;
    QTest::newRow("version without point") << QByteArray(R"({"hw":678,"version":"7"})") << true
                                           << QByteArray("ZARN Corvex Pravo") << 678 << 7 << 0;
    // Parts that are not numbers become 0, and the disk stays listed.
    QTest::newRow("version not a number") << QByteArray(R"({"hw":679,"version":"beta.x"})") << true
                                          << QByteArray("ZARN Corvex Sundo") << 679 << 0 << 0;
    // Each part keeps its low 8 bits: 300 - 256 = 44 and 258 - 256 = 2.
    QTest::newRow("version parts in 8 bits") << QByteArray(R"({"hw":676,"version":"300.258"})") << true
                                             << QByteArray("ZARN Corvex Ostra") << 676 << 44 << 2;
    QTest::newRow("no version") << QByteArray(R"({"hw":677})") << false << QByteArray() << 0 << 0 << 0;
    QTest::newRow("no hw") << QByteArray(R"({"version":"4.23"})") << false << QByteArray() << 0 << 0 << 0;
    QTest::newRow("hw as text") << QByteArray(R"({"hw":"677","version":"4.23"})") << false << QByteArray()
                                << 0 << 0 << 0;
    QTest::newRow("root an array") << QByteArray(R"([677,"4.23"])") << false << QByteArray() << 0 << 0 << 0;
    // The text breaks off before the closing quote and brace, so it does not parse, though both
    // keys are there.
    QTest::newRow("damaged") << QByteArray(R"({"hw":677,"version":"4.23)") << false << QByteArray() << 0 << 0
                             << 0;
    QTest::newRow("empty file") << QByteArray() << false << QByteArray() << 0 << 0 << 0;
}

void TestTransmitterDiskScan::configuration()
{
    QFETCH(QByteArray, config);
    QFETCH(bool, listed);
    DiskFixture fixture;
    fixture.addBlockDevice(QStringLiteral("sdb"));
    DiskFixture::writeConfig(fixture.mount("/dev/sdb1", QStringLiteral("TX")), config);

    TransmitterDiskScan scanner;
    const DiskListChange found = scan(scanner);
    QCOMPARE(found.present.size(), listed ? 1 : 0);
    // Nothing more to compare: present is empty, so present[0] below would be out of range.
    if (!listed)
        return;
    QFETCH(QByteArray, name);
    QFETCH(int, hw);
    QFETCH(int, major);
    QFETCH(int, minor);
    const Device& disk = found.present[0];
    QCOMPARE(QByteArray(disk.name), name);
    QCOMPARE(int(disk.hw), hw);
    QCOMPARE(int(disk.versionMajor), major);
    QCOMPARE(int(disk.versionMinor), minor);
}

// The first two rows are accepted; each later row departs from an accepted disk in one property,
// so its refusal can be put down to that property. An empty QByteArray stands for an entry that
// does not exist.
void TestTransmitterDiskScan::otherDisksAreNeverRead_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("removable");
    QTest::addColumn<QByteArray>("vendor");
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<bool>("listed");

    // SCSI vendor fields are padded with blanks to 8 characters, so the comparison has to cope
    // with the blanks after "ZARN".
    QTest::newRow("transmitter") << "sdb" << QByteArray("1") << QByteArray("ZARN    ")
                                 << QByteArray("Corvex Flash") << true;
    // Case does not matter, and the model may go on after "Corvex Flash".
    QTest::newRow("names in any case")
        << "sdb" << QByteArray("1") << QByteArray("zarn") << QByteArray("CORVEX FLASH DISK") << true;
    QTest::newRow("fixed disk") << "sdb" << QByteArray("0") << QByteArray("ZARN")
                                << QByteArray("Corvex Flash") << false;
    QTest::newRow("no removable entry")
        << "sdb" << QByteArray() << QByteArray("ZARN") << QByteArray("Corvex Flash") << false;
    QTest::newRow("stick of another maker")
        << "sdb" << QByteArray("1") << QByteArray("SanDisk") << QByteArray("Corvex Flash") << false;
    QTest::newRow("other model") << "sdb" << QByteArray("1") << QByteArray("ZARN")
                                 << QByteArray("Mass Storage") << false;
    QTest::newRow("no vendor entry") << "sdb" << QByteArray("1") << QByteArray() << QByteArray("Corvex Flash")
                                     << false;
    // Vendor, model and removable all match here; the device name alone keeps it out.
    QTest::newRow("not a SCSI disk") << "mmcblk0" << QByteArray("1") << QByteArray("ZARN")
                                     << QByteArray("Corvex Flash") << false;
}

// Each disk carries a valid configuration, so a disk missing from the result was turned down for
// its block device properties and not for its content.
void TestTransmitterDiskScan::otherDisksAreNeverRead()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, removable);
    QFETCH(QByteArray, vendor);
    QFETCH(QByteArray, model);
    QFETCH(bool, listed);
    DiskFixture fixture;
    fixture.addBlockDevice(entry, removable, vendor, model);
    DiskFixture::writeConfig(fixture.mount("/dev/" + entry.toLatin1() + "1", QStringLiteral("TX")), Lumo);

    TransmitterDiskScan scanner;
    QCOMPARE(scan(scanner).present.size(), listed ? 1 : 0);
}

void TestTransmitterDiskScan::mountPathWithBlanks()
{
    DiskFixture fixture;
    fixture.addBlockDevice(QStringLiteral("sdb"));
    const QString folder = fixture.mount("/dev/sdb1", QStringLiteral("media/My Corvex TX"));
    DiskFixture::writeConfig(folder, Lumo);
    // Makes sure the folder really has a blank, without which the test would prove nothing.
    QVERIFY(folder.contains(QLatin1Char(' ')));

    // Fault mended: the table's "\040" was kept as it stood, so the folder was never found.
    TransmitterDiskScan scanner;
    const QVector<TransmitterDisk> disks = scanner.findDisks();
    QCOMPARE(disks.size(), 1);
    QCOMPARE(disks[0].mountPath, folder);
    QVERIFY(disks[0].configured);
    const DiskListChange found = scanner.listChange(disks, Vector<Device>());
    QCOMPARE(found.present.size(), 1);
    QCOMPARE(scanner.mountPath(found.present[0].id), folder);
}

void TestTransmitterDiskScan::partitionOfThatDiskOnly()
{
    DiskFixture fixture;
    fixture.addBlockDevice(QStringLiteral("sdb"));
    // Removable too, but of another maker. "sdb" is a prefix of "sdba1", so matching device names
    // by their beginning would count this partition as the transmitter's.
    fixture.addBlockDevice(QStringLiteral("sdba"), "1", "Generic", "USB Stick");
    // A disk whose name begins with the transmitter's is listed first.
    DiskFixture::writeConfig(fixture.mount("/dev/sdba1", QStringLiteral("stick")), Lumo);
    const QString folder = fixture.mount("/dev/sdb1", QStringLiteral("tx"));
    // A different model from the 677 on the stick, so hw tells which folder's configuration was
    // read.
    DiskFixture::writeConfig(folder, R"({"hw":674,"version":"1.0"})");

    TransmitterDiskScan scanner;
    const QVector<TransmitterDisk> disks = scanner.findDisks();
    QCOMPARE(disks.size(), 1);
    QCOMPARE(disks[0].mountPath, folder);
    QCOMPARE(int(disks[0].record.hw), 674);
}

void TestTransmitterDiskScan::twoDisks()
{
    DiskFixture fixture;
    fixture.addBlockDevice(QStringLiteral("sdb"));
    fixture.addBlockDevice(QStringLiteral("sdc"));
    fixture.addBlockDevice(QStringLiteral("sdd")); // mounted, but without Config.jsn
    const QString first = fixture.mount("/dev/sdb1", QStringLiteral("first"));
    // Mounted as a whole, without a partition number; that has to be recognised as well.
    const QString second = fixture.mount("/dev/sdc", QStringLiteral("second"));
    fixture.mount("/dev/sdd1", QStringLiteral("third"));
    DiskFixture::writeConfig(first, R"({"hw":674,"version":"1.0"})");
    DiskFixture::writeConfig(second, R"({"hw":679,"version":"2.0"})");

    TransmitterDiskScan scanner;
    const QVector<Device> disks = scan(scanner).present;
    QCOMPARE(disks.size(), 2);
    QVERIFY(disks[0].id != disks[1].id);
    QCOMPARE(int(disks[0].hw), 674);
    QCOMPARE(int(disks[1].hw), 679);
    QCOMPARE(scanner.mountPath(disks[0].id), first);
    QCOMPARE(scanner.mountPath(disks[1].id), second);
}

// Follows two disks through one scanner as they go and return. Each step changes the fixture,
// scans once and looks at the outcome: present holds the disks there now, gone the ids that left
// since the previous scan.
void TestTransmitterDiskScan::unmountRemovesAndMountAddsBack()
{
    DiskFixture fixture;
    fixture.addBlockDevice(QStringLiteral("sdb"));
    fixture.addBlockDevice(QStringLiteral("sdc"));
    const QString first = fixture.mount("/dev/sdb1", QStringLiteral("first"));
    const QString second = fixture.mount("/dev/sdc1", QStringLiteral("second"));
    DiskFixture::writeConfig(first, R"({"hw":674,"version":"1.0"})");
    DiskFixture::writeConfig(second, R"({"hw":679,"version":"2.0"})");

    TransmitterDiskScan scanner;
    DiskListChange change = scan(scanner);
    QCOMPARE(change.present.size(), 2);
    const quint32 firstId = change.present.at(0).id;
    const quint32 secondId = change.present.at(1).id;

    fixture.unmount("/dev/sdb1");
    change = scan(scanner);
    QCOMPARE(change.present.size(), 1);
    // The remaining disk moves from index 1 to 0 but keeps its id, so a record must be identified
    // by id and not by position.
    QCOMPARE(change.present.at(0).id, secondId);
    QCOMPARE(int(change.present.at(0).hw), 679);
    QCOMPARE(change.gone, QVector<quint32> { firstId });
    QCOMPARE(scanner.mountPath(firstId), QString());

    // A configuration that can no longer be read takes the disk off the
    // list; it is found again once the file is back.
    QVERIFY(QFile::remove(second + QStringLiteral("/Config/Config.jsn")));
    change = scan(scanner);
    QVERIFY(change.present.isEmpty());
    QCOMPARE(change.gone, QVector<quint32> { secondId });
    QCOMPARE(scanner.mountPath(secondId), QString());
    DiskFixture::writeConfig(second, R"({"hw":679,"version":"2.0"})");
    change = scan(scanner);
    QCOMPARE(change.present.size(), 1);
    QVERIFY(change.gone.isEmpty());
    QCOMPARE(int(change.present.at(0).hw), 679);
    QCOMPARE(scanner.mountPath(change.present.at(0).id), second);
    const quint32 secondIdAgain = change.present.at(0).id;

    fixture.mount("/dev/sdb1", QStringLiteral("first"));
    change = scan(scanner);
    QCOMPARE(change.present.size(), 2);
    QVERIFY(change.gone.isEmpty());
    // Mounted again: a new id, not the one of the record that went away.
    const quint32 firstIdAgain = change.present.at(0).id;
    QVERIFY(firstIdAgain != firstId);
    QVERIFY(firstIdAgain != secondIdAgain);
    // sdb1 stands at index 0 again although it was mounted after sdc1, so the order is not that of
    // mounting.
    QCOMPARE(change.present.at(1).id, secondIdAgain);
    QCOMPARE(scanner.mountPath(firstIdAgain), first);
}

void TestTransmitterDiskScan::newDiskTakesNoListedId()
{
    DiskFixture fixture;
    fixture.addBlockDevice(QStringLiteral("sdb"));
    DiskFixture::writeConfig(fixture.mount("/dev/sdb1", QStringLiteral("tx")), Lumo);

    // Fault mended: the disk's id was the last letter of its name ('b'), the
    // same as this bus device's, and took over its record.
    Vector<Device> listed;
    Device busDevice;
    Device::init(busDevice);
    busDevice.id = 'b';
    busDevice.hw = 0x120;
    busDevice.protocol = 2;
    busDevice.setName("Servo");
    QCOMPARE(listed.append(busDevice), 0);
    // Takes the id that the scanner would otherwise give out first; the disk must move on to
    // FirstDiskId + 1.
    busDevice.id = TransmitterDiskScan::FirstDiskId;
    QCOMPARE(listed.append(busDevice), 0);

    TransmitterDiskScan scanner;
    const DiskListChange found = scan(scanner, listed);
    QCOMPARE(found.present.size(), 1);
    QCOMPARE(found.present[0].kind, qint32(Device::TransmitterDisk));
    // An id no listed device has.
    QCOMPARE(found.present[0].id, TransmitterDiskScan::FirstDiskId + 1);
    // A bus device that reports the disk's id later changes nothing for the disk.
    busDevice.id = found.present[0].id;
    // The clash now exists, but the disk is already known to the scanner and keeps its id; listed
    // ids matter when a disk is new.
    QCOMPARE(listed.append(busDevice), 0);
    QCOMPARE(scan(scanner, listed).present[0].id, TransmitterDiskScan::FirstDiskId + 1);
}

void TestTransmitterDiskScan::missingMountTableListsNothing()
{
    DiskFixture fixture;
    fixture.addBlockDevice(QStringLiteral("sdb"));
    DiskFixture::writeConfig(fixture.mount("/dev/sdb1", QStringLiteral("tx")), Lumo);
    // Disk, folder and configuration stay; just the mount table goes. The search must then come
    // back with an empty list.
    QVERIFY(QFile::remove(fixture.mountsPath()));
    TransmitterDiskScan scanner;
    QVERIFY(scanner.findDisks().isEmpty());
}

// What tells one transmitter from another of the same model: the UUID that
// formatting gave its file system, found through the device it is mounted from.
void TestTransmitterDiskScan::volumeNamesTheFileSystem()
{
    // No block device is added: volumeOf() needs no scan and works from the mount table and the
    // UUID entries.
    DiskFixture fixture;
    const QString folder = fixture.mount("/dev/sdb1", QStringLiteral("media/My TX"));
    const QString other = fixture.mount("/dev/sdc1", QStringLiteral("other"));
    const QString plain = fixture.path(QStringLiteral("plain"));
    QVERIFY(QDir().mkpath(plain));
    QVERIFY(fixture.nameVolume("1A2B-3C4D", "/dev/sdb1"));
    // "/dev/sdb11" begins with "/dev/sdb1", so a comparison of beginnings could return the wrong
    // UUID.
    QVERIFY(fixture.nameVolume("9999-0000", "/dev/sdb11"));
    QCOMPARE(TransmitterDiskScan::volumeOf(folder), QStringLiteral("1A2B-3C4D"));
    // The same folder written with ".." and a trailing slash: different spellings of a path must
    // lead to the same mount point.
    QCOMPARE(
        TransmitterDiskScan::volumeOf(folder + QStringLiteral("/../My TX/")), QStringLiteral("1A2B-3C4D"));
    // No UUID names its device, or it is no mount point.
    QCOMPARE(TransmitterDiskScan::volumeOf(other), QString());
    QCOMPARE(TransmitterDiskScan::volumeOf(plain), QString());

    // Another transmitter plugged in gets the same device, not the same UUID.
    QVERIFY(QFile::remove(fixture.byUuid() + QStringLiteral("/1A2B-3C4D")));
    QVERIFY(fixture.nameVolume("5E6F-7A8B", "/dev/sdb1"));
    QCOMPARE(TransmitterDiskScan::volumeOf(folder), QStringLiteral("5E6F-7A8B"));
    // A disk mounted over the folder later is the one there.
    fixture.mount("/dev/sdd1", QStringLiteral("media/My TX"));
    // The folder now has two mounts, sdb1 and sdd1, and the later one decides. Unmounting sdd1
    // makes sdb1 the answer again.
    QVERIFY(fixture.nameVolume("0C0D-0E0F", "/dev/sdd1"));
    QCOMPARE(TransmitterDiskScan::volumeOf(folder), QStringLiteral("0C0D-0E0F"));
    fixture.unmount("/dev/sdd1");
    QCOMPARE(TransmitterDiskScan::volumeOf(folder), QStringLiteral("5E6F-7A8B"));
}

QTEST_GUILESS_MAIN(TestTransmitterDiskScan)
#include "tst_transmitterdiskscan.moc"
