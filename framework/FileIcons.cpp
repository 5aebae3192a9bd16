/*
 * Serves file-tree icons from one shared provider; the folder icon alone is cached, and a null
 * result is asked for again.
 */
#include "framework/FileIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>

QFileIconProvider& fileIconProvider()
{
    static QFileIconProvider provider;
    return provider;
}

QIcon folderIcon()
{
    static QIcon icon;
    if (icon.isNull())
        icon = fileIconProvider().icon(QFileIconProvider::Folder);
    return icon;
}

QIcon fileIcon(const QString& path)
{
    return fileIconProvider().icon(QFileInfo(path));
}
