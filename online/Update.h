#pragma once

#include "online/Folder.h"
#include "online/LuaApp.h"
#include "online/RefusedFiles.h"
#include "core/ServerLine.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVector>

// One firmware update of the update catalogue for a set of transmitters,
// with its file tree below the root "/" and the apps offered with it.
class Update
{
public:
    // The file tree, filled from the cached catalogue on first use.
    Folder* getRoot();
    // Why the update is not installed, for the user; empty when nothing
    // stands in the way.
    QString refusal() const;

    int id = -1;
    ServerLine name;
    QString update;
    // Relative to the catalogue folder of the update server.
    QUrl description;
    QDateTime releaseDate;
    QVector<int> hw;
    int variant = 1;
    Folder root { QStringLiteral("/") };
    QVector<LuaApp> apps;
    // The update's file entries that cannot be read. They are not in the
    // tree: such an update is installed in no part.
    RefusedFiles refusedFiles;
    // The update's file entries that were read; an update of none is not
    // installed either, since it would install nothing.
    int fileCount = 0;
};

Q_DECLARE_METATYPE(Update)
