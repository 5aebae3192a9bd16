#include "online/Update.h"

#include "online/File.h"
#include "online/UpdatesSource.h"

Folder* Update::getRoot()
{
    if (root.children.isEmpty()) {
        const QVector<File> files = UpdatesSource::getUpdateFiles(id);
        for (const File& file : files)
            root.addItem(file, file.destination);
    }
    return &root;
}
