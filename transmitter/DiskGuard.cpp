#include "transmitter/DiskGuard.h"

#include "core/ConfinedPath.h"
#include "core/JsonStreams.h"
#include "devices/Device.h"
#include "devices/TransmitterDiskScan.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool fileSystemOf(const QString& path, quint64* id)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    *id = quint64(info.st_dev);
    return true;
}

} // namespace

DiskGuard::DiskGuard(const QString& rootPath, int hwId)
    : root(rootPath)
    , hw(hwId)
{
}

bool DiskGuard::check(QString* reason)
{
    checked = false;
    if (root.isEmpty() || !fileSystemOf(root, &fileSystem)) {
        *reason = QCoreApplication::translate(
            "DiskGuard", "The transmitter is no longer connected (%1 is missing).")
                      .arg(root);
        return false;
    }
    // An empty folder where the disk was mounted has no configuration: it is
    // the computer's own disk, and nothing of the transmitter's belongs there.
    // A configuration reached through a link is not the disk's own either.
    const QString config = ConfinedPath::resolve(root, QStringLiteral("Config/Config.jsn"));
    if (config.isEmpty() || !QFileInfo(config).isFile()) {
        *reason = QCoreApplication::translate("DiskGuard",
            "The disk at %1 is not the transmitter this wizard was opened for: it has no %2. The transmitter "
            "may no longer be mounted there.")
                      .arg(root, QStringLiteral("Config/Config.jsn"));
        return false;
    }
    JsonFileReader reader(config);
    Device record;
    if (!TransmitterDiskScan::readConfiguration(reader, record) || record.hw != hw) {
        *reason = QCoreApplication::translate("DiskGuard",
            "The disk at %1 is not the transmitter this wizard was opened for: its %2 does not name "
            "the same model.")
                      .arg(root, QStringLiteral("Config/Config.jsn"));
        return false;
    }
    checked = true;
    return true;
}

bool DiskGuard::stillMounted() const
{
    quint64 now = 0;
    return checked && fileSystemOf(root, &now) && now == fileSystem;
}
