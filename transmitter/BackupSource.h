#pragma once

#include <QMetaType>
#include <QString>

// Where a restore comes from: a row of the library's backups (value holds its
// id in decimal) or a zip file (value holds its path), which may be a
// firmware package instead of a settings backup.
struct BackupSource
{
    enum Type : qint32
    {
        DatabaseRow = 1,
        ZipFile = 2
    };

    qint32 type = DatabaseRow;
    qint32 isUpdatePackage = 0;
    QString value;
};

Q_DECLARE_METATYPE(BackupSource)
