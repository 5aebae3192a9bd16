/*
 * Routes the file operations of a download through a held folder instead of through plain paths.
 * createOutput() makes the temporary file, putInPlace() flushes it and renames it to the target,
 * and removeOutput() deletes it; each first turns the path it is given into a name relative to the
 * folder, and an empty name is not acted on.
 */
#include "transmitter/DiskDownloader.h"

#include "online/FileHash.h"

#include <QCoreApplication>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DiskDownloader::DiskDownloader(
    const QUrl& url, const HeldFolder& folder, const QString& targetPath, QObject* parent)
    : SaveFileDownloader(url, targetPath, parent)
    , folder(folder)
{
}

// Once this destructor has run, the folder member is gone and virtual calls no longer reach this
// class's removeOutput(), so the cleanup cannot be left to the base destructor.
DiskDownloader::~DiskDownloader()
{
    releaseReply();
    // Here, while the file is still removed through the folder.
    removePartialFile();
}

bool DiskDownloader::isInPlace(const HeldFolder& folder, const QString& relative, const QString& sha1)
{
    struct statx there;
    if (!folder.stat(relative, there) || !S_ISREG(there.stx_mode))
        return false;
    const int fd = folder.openFile(relative, O_RDONLY);
    QFile file;
    // After a successful open the QFile owns the descriptor and closes it; until then it has to be
    // closed by hand.
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    return checkFileHash(file, sha1, QCryptographicHash::Sha1);
}

bool DiskDownloader::createOutput(QFile& file, const QString& path, QString* reason)
{
    const QString name = folder.relativeOf(path);
    struct statx there = {};
    if (!name.isEmpty() && folder.stat(name, there)) {
        // A file of ours left by an interrupted run goes; anything else stays, refused.
        if (!S_ISREG(there.stx_mode) || there.stx_uid != ::geteuid()) {
            *reason = QCoreApplication::translate("DiskDownloader", "another file is in its place");
            return false;
        }
        // ENOENT counts as success: the file vanished after the look at it, and the name is free.
        if (!folder.removeFile(name) && errno != ENOENT) {
            *reason = HeldFolder::errorText(errno);
            return false;
        }
    }
    // O_EXCL makes the open fail if something took the name after the removal above, so an
    // existing file is not written into.
    const int fd = name.isEmpty() ? -1 : folder.openFile(name, O_RDWR | O_CREAT | O_EXCL, 0644);
    if (fd < 0 || !file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        *reason = HeldFolder::errorText(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    return true;
}

bool DiskDownloader::putInPlace(const QString& temporary, const QString& target, QString* reason)
{
    const QString from = folder.relativeOf(temporary);
    const QString to = folder.relativeOf(target);
    const int fd = from.isEmpty() || to.isEmpty() ? -1 : folder.openFile(from, O_RDONLY);
    // The data is flushed before the rename, so that a crash cannot leave the target name on a
    // file whose contents were not stored. The errno is saved at once because close() may
    // overwrite it.
    const bool stored = fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!stored || !folder.replace(from, to)) {
        *reason = HeldFolder::errorText(stored ? errno : error);
        return false;
    }
    // The rename has happened; the folder's sync only makes it last sooner.
    folder.syncParent(to);
    return true;
}

void DiskDownloader::removeOutput(const QString& path)
{
    const QString name = folder.relativeOf(path);
    if (!name.isEmpty())
        folder.removeFile(name);
}
