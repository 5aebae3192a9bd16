#pragma once

#include <QMetaType>
#include <QString>

// Where a backup goes: a row of the library database with a name and a
// description, or a zip file. Fields the location does not use stay empty.
struct BackupInfo
{
    enum Location : qint32
    {
        Database = 1,
        ZipFile = 2
    };

    qint32 location = Database;
    qint32 hwId = 0;
    QString name;
    QString description;
    QString filePath;
};

Q_DECLARE_METATYPE(BackupInfo)
