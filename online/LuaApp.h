#pragma once

#include "online/Folder.h"
#include "online/RefusedFiles.h"
#include "core/ServerLine.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVector>

class File;

// One Lua app of the app catalogue, with its files below the root "Apps".
class LuaApp
{
public:
    // The first file directly in the root whose name ends in ".lc" or
    // ".lua", in name order; null when none. Points into this app's tree.
    const File* getMainFile() const;
    // Where the main file lies below the disk root dir; empty when there is
    // no main file or its destination would lead out of dir.
    QString mainFilePath(const QString& dir) const;
    // Whether the main file is present below the disk root dir.
    bool isInstalled(const QString& dir) const;
    // Why the app is not installed, for the user; empty when nothing stands
    // in the way.
    QString refusal() const;

    ServerLine name;
    // Relative to the catalogue folder of the update server.
    QUrl description;
    ServerLine version;
    ServerLine author;
    QDateTime releaseDate;
    QUrl previewIcon;
    QVector<int> hw;
    Folder files { QStringLiteral("Apps") };
    // The app's file entries that cannot be read. They are not in files: such
    // an app is installed in no part.
    RefusedFiles refusedFiles;
};

Q_DECLARE_METATYPE(LuaApp)
