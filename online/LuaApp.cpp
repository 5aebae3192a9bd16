/*
 * Finds an app's main file in its tree and tells from that file alone whether the app is
 * installed. isInstalled asks mainFilePath, which asks getMainFile, so an app without a main file
 * counts as not installed.
 */
#include "online/LuaApp.h"

#include "core/ConfinedPath.h"
#include "online/File.h"

#include <QCoreApplication>
#include <QFileInfo>

const File* LuaApp::getMainFile() const
{
    for (const FSItem* item : files.children) {
        if (item->isFolder())
            continue;
        // The endings are matched with their case, so MAIN.LUA is passed over.
        if (item->name.endsWith(QLatin1String(".lc")) || item->name.endsWith(QLatin1String(".lua")))
            return static_cast<const File*>(item);
    }
    return nullptr;
}

QString LuaApp::mainFilePath(const QString& dir) const
{
    const File* main = getMainFile();
    return main ? ConfinedPath::resolve(dir, main->destination.path()) : QString();
}

bool LuaApp::isInstalled(const QString& dir) const
{
    const QString path = mainFilePath(dir);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString LuaApp::refusal() const
{
    if (refusedFiles.isEmpty())
        return QString();
    return QCoreApplication::translate("LuaApp", "The app \"%1\" cannot be installed: %2.")
        .arg(name.text(), refusedFiles.reasons());
}
