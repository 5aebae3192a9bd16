/*
 * Classifies a zip by looking for marker entries through ArchiveReader; a configuration entry is
 * looked for first, so an archive with both kinds counts as settings.
 */
#include "transmitter/BackupArchiveCheck.h"

#include "core/JsonStreams.h"
#include "devices/disk/TransmitterDiskScan.h"
#include "devices/disk/TransmitterModelTable.h"
#include "transmitter/ArchiveReader.h"

#include <QFile>

namespace {

// A configuration file is small; a larger entry is not one.
constexpr qint64 ConfigLimit = 65536;

} // namespace

BackupArchiveCheck::Kind BackupArchiveCheck::inspect(
    const QString& path, int transmitterHwId, int* backupHwId)
{
    if (backupHwId)
        *backupHwId = 0;
    QFile file(path);
    ArchiveReader reader(&file);
    if (!reader.open())
        return Invalid;
    const int config = reader.find(QStringLiteral("config/config.jsn"));
    if (config >= 0) {
        JsonByteArrayReader text(reader.read(config, ConfigLimit));
        Device record;
        // The entry's presence alone decides the kind; if its content cannot be read, the id stays
        // 0.
        if (backupHwId && TransmitterDiskScan::readConfiguration(text, record))
            *backupHwId = record.hw;
        return Settings;
    }
    const QString firmware = TransmitterModelTable::firmwareFile(transmitterHwId);
    // An empty firmware name would leave only "update/" to look for.
    if (!firmware.isEmpty() && reader.find(QStringLiteral("update/") + firmware) >= 0)
        return FirmwarePackage;
    return Invalid;
}
