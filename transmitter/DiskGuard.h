#pragma once

#include <QString>
#include <QtGlobal>

// Makes sure a worker reads and writes the transmitter it was started for.
// The mount folder may be gone (the disk was unplugged), may be an empty
// folder left on the computer's own disk, or may hold another transmitter
// mounted in its place: none of them may be written to.
class DiskGuard
{
public:
    DiskGuard(const QString& rootPath, int hwId);

    // Before the first access: the folder exists and its Config/Config.jsn
    // names this hardware id. Remembers the file system the folder is on.
    // False with the reason.
    bool check(QString* reason);
    // Before each later access: the folder is still there on the same file system.
    bool stillMounted() const;

private:
    QString root;
    int hw;
    quint64 fileSystem = 0;
    bool checked = false;
};
