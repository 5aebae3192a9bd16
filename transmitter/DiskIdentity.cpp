#include "transmitter/DiskIdentity.h"

#include "devices/disk/TransmitterDiskScan.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <atomic>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The folder's generation, which a file system that reuses nodes changes
// with each new folder on the same node; 0 where it tells none.
quint32 generationOf(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return 0;
    unsigned int generation = 0;
    if (::ioctl(fd, FS_IOC_GETVERSION, &generation) != 0)
        generation = 0;
    ::close(fd);
    return quint32(generation);
}

std::atomic_bool uniqueMountIds { true };

// The mount that holds the folder: never given to another mount while the
// computer runs, where the kernel tells that (Linux 6.8 on); else its number
// among the mounts of now (Linux 5.8 on), which the next mount may get again.
quint64 mountOf(const QByteArray& path)
{
#ifndef STATX_MNT_ID_UNIQUE
    constexpr unsigned int STATX_MNT_ID_UNIQUE = 0x4000U;
#endif
    struct statx folder;
    if (uniqueMountIds && ::statx(AT_FDCWD, path.constData(), 0, STATX_MNT_ID_UNIQUE, &folder) == 0
        && (folder.stx_mask & STATX_MNT_ID_UNIQUE))
        return quint64(folder.stx_mnt_id);
    if (::statx(AT_FDCWD, path.constData(), 0, STATX_MNT_ID, &folder) == 0 && (folder.stx_mask & STATX_MNT_ID))
        return quint64(folder.stx_mnt_id);
    return 0;
}

} // namespace

DiskIdentity DiskIdentity::of(const QString& root)
{
    DiskIdentity identity = ofFolder(root);
    if (!identity.valid)
        return identity;
    identity.mount = 0;
    if (identity.isOwnMount(root)) {
        // A disk mounted again may come as another device of the computer,
        // with a root that looks like any other's.
        identity.fileSystem = 0;
        identity.node = 0;
        identity.birthNs = 0;
        identity.generation = 0;
    }
    identity.volume = TransmitterDiskScan::volumeOf(QDir::cleanPath(root));
    return identity;
}

DiskIdentity DiskIdentity::ofFolder(const QString& root)
{
    DiskIdentity identity;
    const QString path = QDir::cleanPath(root);
    if (path.isEmpty())
        return identity;
    const QByteArray name = QFile::encodeName(path);
    struct statx folder;
    if (::statx(AT_FDCWD, name.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &folder) != 0
        || !S_ISDIR(folder.stx_mode))
        return identity;
    identity.valid = true;
    identity.node = quint64(folder.stx_ino);
    identity.fileSystem = quint64(makedev(folder.stx_dev_major, folder.stx_dev_minor));
    if (folder.stx_mask & STATX_BTIME)
        identity.birthNs = qint64(folder.stx_btime.tv_sec) * 1000000000 + folder.stx_btime.tv_nsec;
    identity.generation = generationOf(name);
    identity.mount = mountOf(name);
    return identity;
}

void DiskIdentity::setUniqueMountIds(bool used)
{
    uniqueMountIds = used;
}

bool DiskIdentity::isOwnMount(const QString& root) const
{
    struct stat parent;
    return ::stat(QFile::encodeName(QDir::cleanPath(root) + QStringLiteral("/..")).constData(), &parent) != 0
        || quint64(parent.st_dev) != fileSystem;
}

bool DiskIdentity::isDistinct() const
{
    return valid && (!volume.isEmpty() || birthNs != 0 || generation != 0);
}

bool DiskIdentity::isSameDisk(const DiskIdentity& other) const
{
    return isDistinct() && *this == other;
}

bool DiskIdentity::operator==(const DiskIdentity& other) const
{
    return valid == other.valid && volume == other.volume && fileSystem == other.fileSystem
        && node == other.node && birthNs == other.birthNs && generation == other.generation
        && mount == other.mount;
}

QString DiskIdentity::toString() const
{
    if (!valid)
        return QString();
    return QStringLiteral("%1;%2;%3;%4;%5")
        .arg(volume)
        .arg(fileSystem)
        .arg(node)
        .arg(birthNs)
        .arg(generation);
}

DiskIdentity DiskIdentity::fromString(const QString& text)
{
    DiskIdentity identity;
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.size() != 5)
        return identity;
    bool read[4] = {};
    identity.volume = fields.at(0);
    identity.fileSystem = fields.at(1).toULongLong(&read[0]);
    identity.node = fields.at(2).toULongLong(&read[1]);
    identity.birthNs = fields.at(3).toLongLong(&read[2]);
    identity.generation = fields.at(4).toUInt(&read[3]);
    identity.valid = read[0] && read[1] && read[2] && read[3];
    return identity;
}
