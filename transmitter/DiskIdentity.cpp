#include "transmitter/DiskIdentity.h"

#include "devices/disk/TransmitterDiskScan.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

DiskIdentity DiskIdentity::of(const QString& root)
{
    DiskIdentity identity;
    struct stat folder;
    struct stat parent;
    const QString path = QDir::cleanPath(root);
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &folder) != 0
        || !S_ISDIR(folder.st_mode))
        return identity;
    const bool ownMount = ::stat(QFile::encodeName(path + QStringLiteral("/..")).constData(), &parent) != 0
        || parent.st_dev != folder.st_dev;
    identity.valid = true;
    identity.node = quint64(folder.st_ino);
    // A disk mounted again may come as another device of the computer.
    identity.fileSystem = ownMount ? 0 : quint64(folder.st_dev);
    identity.volume = TransmitterDiskScan::volumeOf(path);
    return identity;
}

bool DiskIdentity::operator==(const DiskIdentity& other) const
{
    // A UUID that cannot be read at one of the two looks tells nothing.
    const bool volumesDiffer = !volume.isEmpty() && !other.volume.isEmpty() && volume != other.volume;
    return valid == other.valid && !volumesDiffer && node == other.node && fileSystem == other.fileSystem;
}
