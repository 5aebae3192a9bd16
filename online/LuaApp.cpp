#include "online/LuaApp.h"

#include "core/ConfinedPath.h"
#include "online/File.h"

#include <QFileInfo>

const File* LuaApp::getMainFile() const
{
    for (const FSItem* item : files.children) {
        if (item->isFolder())
            continue;
        if (item->name.endsWith(QLatin1String(".lc")) || item->name.endsWith(QLatin1String(".lua")))
            return static_cast<const File*>(item);
    }
    return nullptr;
}

bool LuaApp::isInstalled(const QString& dir) const
{
    const File* main = getMainFile();
    if (!main)
        return false;
    const QString path = ConfinedPath::join(dir, main->destination);
    return !path.isEmpty() && QFileInfo(path).isFile();
}
