#include "devices/disk/TransmitterDiskScan.h"

#include "core/Json.h"
#include "core/JsonStreams.h"
#include "devices/disk/TransmitterModelTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcDisks, "voltrim.disks")

namespace {

QMutex rootsMutex;
QString sysBlockRoot;
QString mountsFile;
QString byUuidFolder;
QString udevDataFolder;

// A disk of our own (scripts/simulator.sh disk) is found through the
// environment, so the wizard can be tried without a transmitter.
QString sysBlockPath()
{
    QMutexLocker lock(&rootsMutex);
    if (!sysBlockRoot.isEmpty())
        return sysBlockRoot;
    return qEnvironmentVariable("VOLTRIM_SYS_BLOCK", QStringLiteral("/sys/block"));
}

QString mountsPath()
{
    QMutexLocker lock(&rootsMutex);
    if (!mountsFile.isEmpty())
        return mountsFile;
    return qEnvironmentVariable("VOLTRIM_MOUNTS", QStringLiteral("/proc/mounts"));
}

QString byUuidPath()
{
    QMutexLocker lock(&rootsMutex);
    if (!byUuidFolder.isEmpty())
        return byUuidFolder;
    return qEnvironmentVariable("VOLTRIM_DISK_BY_UUID", QStringLiteral("/dev/disk/by-uuid"));
}

QString udevDataPath()
{
    QMutexLocker lock(&rootsMutex);
    if (!udevDataFolder.isEmpty())
        return udevDataFolder;
    return qEnvironmentVariable("VOLTRIM_UDEV_DATA", QStringLiteral("/run/udev/data"));
}

// The FAT driver's own answer for the volume serial number of the file
// system that holds path, as udev writes it ("ABCD-1234"); empty for any
// other file system and for a volume that was given none.
QString fatVolumeId(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return QString();
    __u32 id = 0;
    const bool read = ::ioctl(fd, FAT_IOCTL_GET_VOLUME_ID, &id) == 0;
    ::close(fd);
    if (!read || id == 0)
        return QString();
    return QStringLiteral("%1-%2")
        .arg(id >> 16, 4, 16, QLatin1Char('0'))
        .arg(id & 0xFFFF, 4, 16, QLatin1Char('0'))
        .toUpper();
}

// The UUID udev's database keeps for the block device with that number.
QString udevVolumeOf(dev_t device)
{
    QFile file(QStringLiteral("%1/b%2:%3").arg(udevDataPath()).arg(major(device)).arg(minor(device)));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // A record is a few hundred bytes; more is not one of udev's.
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("E:ID_FS_UUID="))
            return QString::fromUtf8(line.mid(int(qstrlen("E:ID_FS_UUID="))).trimmed());
    }
    return QString();
}

// A volume that names itself with nothing but zeros names no volume.
bool namesAVolume(const QString& uuid)
{
    for (const QChar c : uuid) {
        if (c != QLatin1Char('0') && c != QLatin1Char('-'))
            return true;
    }
    return false;
}

// The first line of a small file, without its line end; null when it cannot be read.
QString firstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readLine()).trimmed();
}

// A field of the mount table: blanks, tabs, line ends and backslashes in
// paths stand there as a backslash and three octal digits ("\040").
QByteArray decodeMountField(const QByteArray& field)
{
    QByteArray decoded;
    decoded.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3'
            && field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            decoded.append(
                char((field[i + 1] - '0') << 6 | (field[i + 2] - '0') << 3 | (field[i + 3] - '0')));
            i += 3;
        } else {
            decoded.append(field[i]);
        }
    }
    return decoded;
}

// The device field names the disk itself or one of its partitions.
bool isOnDisk(const QByteArray& device, const QByteArray& diskDevice)
{
    if (!device.startsWith(diskDevice))
        return false;
    for (int i = diskDevice.size(); i < device.size(); ++i) {
        if (device[i] < '0' || device[i] > '9')
            return false;
    }
    return true;
}

// Mount table lines: device, mount point, then further fields.
QVector<QPair<QByteArray, QString>> readMounts()
{
    QVector<QPair<QByteArray, QString>> mounts;
    QFile file(mountsPath());
    if (!file.open(QIODevice::ReadOnly))
        return mounts;
    // The kernel's table reports no size; read it to its end.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2 || fields[1].isEmpty())
            continue;
        mounts.append({ decodeMountField(fields[0]), QFile::decodeName(decodeMountField(fields[1])) });
    }
    return mounts;
}

bool isTransmitter(const QString& entryPath)
{
    return firstLine(entryPath + QStringLiteral("/removable")) == QLatin1String("1")
        && firstLine(entryPath + QStringLiteral("/device/vendor"))
               .contains(QLatin1String("ZARN"), Qt::CaseInsensitive)
        && firstLine(entryPath + QStringLiteral("/device/model"))
               .contains(QLatin1String("Corvex Flash"), Qt::CaseInsensitive);
}

// A version part: decimal, kept in 8 bits; 0 when it does not parse.
quint8 versionPart(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? quint8(value) : 0;
}

// The record of the disk's configuration file.
bool readDiskConfiguration(const QString& mountPath, Device& record)
{
    JsonFileReader reader(mountPath + QStringLiteral("/Config/Config.jsn"));
    if (!TransmitterDiskScan::readConfiguration(reader, record))
        return false;
    record.setDescription(mountPath.toLatin1());
    return true;
}

} // namespace

bool TransmitterDiskScan::readConfiguration(JsonReader& source, Device& record)
{
    Json json;
    if (json.parse(source) != JsonError::Ok)
        return false;
    const JsonObject* root = json.root().asObject();
    const CString* version = root ? jsonGetString("version", root) : nullptr;
    const qint32* hw = root ? jsonGetInt("hw", root) : nullptr;
    if (!version || !hw)
        return false;

    // "major.minor"; a version without a point has minor number 0.
    const QString text = QString::fromUtf8(version->text(), int(version->length()));
    const int point = text.indexOf(QLatin1Char('.'));
    Device::init(record);
    record.setName(TransmitterModelTable::displayName(*hw).toLatin1());
    record.hw = quint16(*hw);
    record.protocol = 1;
    record.versionMajor = versionPart(point < 0 ? text : text.left(point));
    record.versionMinor = point < 0 ? 0 : versionPart(text.mid(point + 1));
    record.kind = Device::TransmitterDisk;
    return true;
}

void TransmitterDiskScan::setRoots(
    const QString& sysBlock, const QString& mounts, const QString& byUuid, const QString& udevData)
{
    QMutexLocker lock(&rootsMutex);
    sysBlockRoot = sysBlock;
    mountsFile = mounts;
    byUuidFolder = byUuid;
    udevDataFolder = udevData;
}

QString TransmitterDiskScan::volumeOf(const QString& mountPath)
{
    const QString folder = QDir::cleanPath(mountPath);
    const QByteArray name = QFile::encodeName(folder);
    // The FAT driver answers without udev, which containers, chroots and
    // small systems do without.
    const QString fat = fatVolumeId(name);
    if (!fat.isEmpty())
        return fat;
    // A later line mounts over an earlier one at the same folder.
    QByteArray device;
    for (const auto& mount : readMounts()) {
        if (QDir::cleanPath(mount.second) == folder)
            device = mount.first;
    }
    if (!device.startsWith("/dev/"))
        return QString();
    // Each UUID is a link to its device ("../../sdb1"), which need not exist here to be compared.
    const QString deviceName = QFileInfo(QFile::decodeName(device)).fileName();
    const QFileInfoList links
        = QDir(byUuidPath()).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& link : links) {
        if (link.isSymLink() && QFileInfo(link.symLinkTarget()).fileName() == deviceName
            && namesAVolume(link.fileName()))
            return link.fileName();
    }
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        return QString();
    const QString recorded = udevVolumeOf(info.st_dev);
    return namesAVolume(recorded) ? recorded : QString();
}

bool TransmitterDiskScan::passDue()
{
    if (++passCount < PassesPerScan)
        return false;
    passCount = 0;
    return true;
}

QVector<TransmitterDisk> TransmitterDiskScan::findDisks() const
{
    QVector<TransmitterDisk> disks;
    QVector<QPair<QByteArray, QString>> mounts;
    bool mountsRead = false;
    const QFileInfoList entries
        = QDir(sysBlockPath())
              .entryInfoList({ QStringLiteral("sd*") }, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!isTransmitter(entry.filePath()))
            continue;
        if (!mountsRead) {
            mounts = readMounts();
            mountsRead = true;
        }
        const QByteArray diskDevice = "/dev/" + QFile::encodeName(entry.fileName());
        for (const auto& mount : qAsConst(mounts)) {
            if (!isOnDisk(mount.first, diskDevice))
                continue;
            TransmitterDisk disk;
            disk.mountPath = mount.second;
            disk.configured = readDiskConfiguration(disk.mountPath, disk.record);
            if (!disk.configured)
                qCDebug(lcDisks).noquote() << "No usable Config/Config.jsn on" << disk.mountPath;
            disks.append(disk);
            break;
        }
    }
    return disks;
}

DiskListChange TransmitterDiskScan::listChange(
    const QVector<TransmitterDisk>& disks, const Vector<Device>& listed)
{
    DiskListChange change;
    QSet<QString> currentMounts;
    for (const TransmitterDisk& disk : disks) {
        // A disk whose configuration cannot be read (its folder emptied or
        // gone, the computer's own folder left where it was mounted) is no
        // transmitter to work on: it leaves the list until the file is back.
        if (!disk.configured)
            continue;
        currentMounts.insert(disk.mountPath);
        auto known = mountToId.find(disk.mountPath);
        if (known == mountToId.end())
            known = mountToId.insert(disk.mountPath, takeFreeId(listed));
        Device record = disk.record;
        record.id = known.value();
        change.present.append(record);
    }
    for (const QString& mount : qAsConst(previousMounts)) {
        if (currentMounts.contains(mount))
            continue;
        const quint32 id = mountToId.take(mount);
        if (id != 0)
            change.gone.append(id);
    }
    previousMounts = currentMounts;
    return change;
}

QString TransmitterDiskScan::mountPath(quint32 id) const
{
    return id != 0 ? mountToId.key(id) : QString();
}

quint32 TransmitterDiskScan::takeFreeId(const Vector<Device>& listed)
{
    const QList<quint32> taken = mountToId.values();
    for (;;) {
        const quint32 id = nextId;
        nextId = nextId == 0xFFFFFFFF ? FirstDiskId : nextId + 1;
        bool used = taken.contains(id);
        for (int i = 0; !used && i < listed.count(); ++i)
            used = listed[i].id == id;
        if (!used)
            return id;
    }
}
