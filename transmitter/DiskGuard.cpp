#include "transmitter/DiskGuard.h"

#include "core/ConfinedPath.h"
#include "core/JsonStreams.h"
#include "devices/base/Device.h"
#include "devices/disk/TransmitterDiskScan.h"
#include "transmitter/TemporaryFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The folder's file system and its node there.
bool placeOf(const QString& path, quint64* fileSystem, quint64* node)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    *fileSystem = quint64(info.st_dev);
    *node = quint64(info.st_ino);
    return true;
}

} // namespace

DiskGuard::DiskGuard(const QString& rootPath, int hwId)
    : rootPath(rootPath)
    , hw(hwId)
{
}

bool DiskGuard::check(QString* reason)
{
    checked = false;
    if (rootPath.isEmpty() || !placeOf(rootPath, &fileSystem, &node)) {
        *reason = missing();
        return false;
    }
    if (!identify(reason))
        return false;
    named = DiskIdentity::of(rootPath);
    TemporaryFiles::cleanUp(rootPath, named);
    checked = true;
    return true;
}

bool DiskGuard::stillHere()
{
    if (stillMounted())
        return true;
    quint64 fileSystemNow = 0;
    quint64 nodeNow = 0;
    if (!checked || !placeOf(rootPath, &fileSystemNow, &nodeNow) || DiskIdentity::of(rootPath) != named)
        return false;
    fileSystem = fileSystemNow;
    node = nodeNow;
    return true;
}

QString DiskGuard::missing() const
{
    return QCoreApplication::translate("DiskGuard", "The transmitter is no longer connected (%1 is missing).")
        .arg(rootPath);
}

bool DiskGuard::identify(QString* reason, bool anyModel) const
{
    // An empty folder where the disk was mounted has no configuration: it is
    // the computer's own disk, and nothing of the transmitter's belongs there.
    // A configuration reached through a link is not the disk's own either.
    const QString config = ConfinedPath::resolve(rootPath, QStringLiteral("Config/Config.jsn"));
    if (config.isEmpty() || !QFileInfo(config).isFile()) {
        *reason = QCoreApplication::translate("DiskGuard",
            "The disk at %1 is not the transmitter this wizard was opened for: it has no %2. The transmitter "
            "may no longer be mounted there.")
                      .arg(rootPath, QStringLiteral("Config/Config.jsn"));
        return false;
    }
    JsonFileReader reader(config);
    Device record;
    if (!TransmitterDiskScan::readConfiguration(reader, record) || (!anyModel && record.hw != hw)) {
        *reason = QCoreApplication::translate("DiskGuard",
            "The disk at %1 is not the transmitter this wizard was opened for: its %2 does not name "
            "the same model.")
                      .arg(rootPath, QStringLiteral("Config/Config.jsn"));
        return false;
    }
    return true;
}

bool DiskGuard::stillMounted() const
{
    quint64 fileSystemNow = 0;
    quint64 nodeNow = 0;
    return checked && placeOf(rootPath, &fileSystemNow, &nodeNow) && fileSystemNow == fileSystem
        && nodeNow == node;
}

bool DiskGuard::samePlace(QString* reason) const
{
    quint64 fileSystemNow = 0;
    quint64 nodeNow = 0;
    if (!placeOf(rootPath, &fileSystemNow, &nodeNow)) {
        *reason = missing();
        return false;
    }
    if (!checked || fileSystemNow != fileSystem || nodeNow != node) {
        *reason = QCoreApplication::translate(
            "DiskGuard", "The disk at %1 is no longer the one that was there before.")
                      .arg(rootPath);
        return false;
    }
    return true;
}

QString DiskGuard::lostReason() const
{
    QString reason;
    return samePlace(&reason) ? missing() : reason;
}

bool DiskGuard::stillSame(QString* reason) const
{
    return samePlace(reason) && identify(reason);
}

bool DiskGuard::stillReadable(QString* reason) const
{
    return samePlace(reason) && identify(reason, true);
}

QString DiskGuard::refusal(const QString& reason)
{
    return QCoreApplication::translate("DiskGuard", "The transmitter was disconnected or replaced.")
        + QLatin1Char('\n') + reason;
}
