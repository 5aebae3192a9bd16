// A transmitter's disk as the disk scan finds it: the block device of a
// Corvex transmitter, the mount table with the disk mounted under a volume
// label of the input's choosing (blanks, tabs, line ends and backslashes
// written as the kernel escapes them), and the disk's "Config/Config.jsn".
// The input: the label behind a length byte, the rest of the mount table
// behind a two-byte length, then the configuration file. The disk must be
// found at its whole mount path; its record must be what the configuration
// says; and the device list must gain it, with that path, and lose it
// again once the disk is gone.
#include "core/JsonStreams.h"
#include "devices/disk/TransmitterDiskScan.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>

#include <cstring>

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

namespace {

// The mount table's form of a path: the kernel writes these four bytes as
// a backslash and three octal digits.
QByteArray escapedForMounts(const QByteArray& path)
{
    QByteArray escaped;
    for (char c : path) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\')
            escaped += '\\' + QByteArray::number(quint8(c), 8).rightJustified(3, '0');
        else
            escaped += c;
    }
    return escaped;
}

// A label is one folder name: no separators, no NUL, not "." or "..".
QString folderName(QByteArray label)
{
    label.replace('/', '_').replace('\0', '_');
    if (label.isEmpty() || label == "." || label == "..")
        label.prepend('L');
    return QFile::decodeName(label);
}

bool sameRecord(const Device& found, const Device& expected)
{
    return std::memcmp(found.name, expected.name, Device::NameSize) == 0
        && std::memcmp(found.description, expected.description, Device::DescriptionSize) == 0
        && found.hw == expected.hw && found.protocol == expected.protocol
        && found.versionMajor == expected.versionMajor && found.versionMinor == expected.versionMinor
        && found.kind == expected.kind;
}

struct Places
{
    Places()
    {
        const QString entry = root + QStringLiteral("/sys/block/sdq");
        QDir().mkpath(entry + QStringLiteral("/device"));
        Fuzz::writeFile(QStringLiteral("sys/block/sdq/removable"), "1\n");
        Fuzz::writeFile(QStringLiteral("sys/block/sdq/device/vendor"), "ZARN    \n");
        Fuzz::writeFile(QStringLiteral("sys/block/sdq/device/model"), "Corvex Flash    \n");
        TransmitterDiskScan::setRoots(root + QStringLiteral("/sys/block"), root + QStringLiteral("/mounts"));
    }

    const QString root = Fuzz::workFolder();
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Places places;
    Fuzz::Input input(data, size);
    const QString label = folderName(input.piece());
    const QByteArray otherMounts = input.piece(true);
    const QByteArray configuration = input.rest();

    QDir media(places.root + QStringLiteral("/media"));
    media.removeRecursively();
    // Joined as text: a label that begins with ':' is a folder here, not one of Qt's resources.
    const QString mountPath = media.path() + QLatin1Char('/') + label;
    // A label too long for a folder name mounts nothing.
    if (!QDir().mkpath(mountPath + QStringLiteral("/Config")))
        return 0;
    QFile config(mountPath + QStringLiteral("/Config/Config.jsn"));
    if (!config.open(QIODevice::WriteOnly) || config.write(configuration) != configuration.size())
        Fuzz::fail("the configuration file could not be written", QFile::encodeName(config.fileName()) + ": "
            + config.errorString().toUtf8());
    config.close();
    Fuzz::writeFile(QStringLiteral("mounts"),
        "/dev/sdq1 " + escapedForMounts(QFile::encodeName(mountPath)) + " vfat rw,nosuid 0 0\n" + otherMounts);

    TransmitterDiskScan scan;
    const QVector<TransmitterDisk> disks = scan.findDisks();
    if (disks.size() != 1 || disks.first().mountPath != mountPath)
        Fuzz::fail("the disk was not found at its mount path", QFile::encodeName(mountPath));
    const TransmitterDisk& disk = disks.first();
    Device expected;
    JsonByteArrayReader reader(configuration);
    const bool configured = TransmitterDiskScan::readConfiguration(reader, expected);
    if (disk.configured != configured)
        Fuzz::fail("the disk's configuration was read otherwise than its text", configuration);
    if (!configured)
        return 0;
    expected.setDescription(mountPath.toLatin1());
    if (!sameRecord(disk.record, expected))
        Fuzz::fail("the disk's record is not what its configuration says", configuration);

    const DiskListChange found = scan.listChange(disks, Vector<Device>());
    if (found.present.size() != 1 || !found.gone.isEmpty() || found.present[0].kind != Device::TransmitterDisk
        || !sameRecord(found.present[0], expected) || scan.mountPath(found.present[0].id) != mountPath)
        Fuzz::fail("the scan did not list the disk with its mount path");
    const quint32 id = found.present[0].id;
    const DiskListChange gone = scan.listChange({}, Vector<Device>());
    if (!gone.present.isEmpty() || gone.gone != QVector<quint32> { id } || !scan.mountPath(id).isEmpty())
        Fuzz::fail("the disk stayed listed after it was gone");
    return 0;
}
