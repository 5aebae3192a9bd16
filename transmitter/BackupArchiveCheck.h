#pragma once

#include <QString>

// What a zip file chosen for a restore holds: a settings backup (it has
// "config/config.jsn", in any case), the firmware package of the
// transmitter's model (it has "update/" and the model's firmware file), or
// nothing a transmitter can take.
class BackupArchiveCheck
{
public:
    enum Kind
    {
        Invalid,
        Settings,
        FirmwarePackage
    };

    // backupHwId (when given) receives the hardware id that a settings
    // backup's Config/Config.jsn names, or 0 when it names none.
    static Kind inspect(const QString& path, int transmitterHwId, int* backupHwId = nullptr);
};
