#pragma once

#include <QString>

// The names of backup files made from a transmitter's name and firmware
// version. The name comes from the disk, so only [A-Za-z0-9_.-] of it is
// kept in a file name; anything else becomes '-', and leading dots go.
class BackupFileNames
{
public:
    static QString safeName(const QString& transmitterName);
    // The first free one of "<name>_V<major>.<minor>.zip", then "..._1.zip",
    // "..._2.zip" and so on, in folder.
    static QString defaultBackupFile(
        const QString& folder, const QString& transmitterName, int major, int minor);
    // The proposed name of the temporary archive, "<name>_<major>.<minor>.zip"
    // in the system's temporary folder.
    static QString temporaryArchive(const QString& transmitterName, int major, int minor);
};
