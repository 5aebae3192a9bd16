/*
 * Builds an update's file tree from the cached catalogue on demand, and words the reason for
 * refusing an update from what was counted and refused when the catalogue was read.
 */
#include "online/Update.h"

#include "online/File.h"
#include "online/UpdatesSource.h"

#include <QCoreApplication>

Folder* Update::getRoot()
{
    // While no file has been found the tree stays empty, so the next call looks again.
    if (root.children.isEmpty()) {
        const QVector<File> files = UpdatesSource::getUpdateFiles(id);
        for (const File& file : files)
            root.addItem(file, file.destination.path());
    }
    return &root;
}

QString Update::refusal() const
{
    if (refusedFiles.isEmpty() && fileCount > 0)
        return QString();
    if (refusedFiles.isEmpty()) {
        return QCoreApplication::translate(
            "Update", "The update \"%1\" cannot be installed: the update server gives no file for it.")
            .arg(name.text());
    }
    return QCoreApplication::translate("Update", "The update \"%1\" cannot be installed: %2.")
        .arg(name.text(), refusedFiles.reasons());
}
