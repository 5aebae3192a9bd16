#include "core/FileReplace.h"

#include "core/FileError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool syncPath(const QByteArray& path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

} // namespace

bool replaceFile(const QString& source, const QString& target, QString* reason)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (!syncPath(from, O_RDONLY) || std::rename(from.constData(), to.constData()) != 0)
        return fail(reason, systemErrorText(errno));
    // The rename has happened; syncing the folder only makes it survive a
    // power loss sooner, so its failure changes nothing for the caller.
    syncPath(QFile::encodeName(QFileInfo(target).absolutePath()), O_RDONLY | O_DIRECTORY);
    return true;
}

bool createNewFile(QFile& file, QIODevice::OpenMode mode, LeftOver leftOver, QString* reason)
{
    const QByteArray path = QFile::encodeName(file.fileName());
    struct stat info = {};
    if (::lstat(path.constData(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            return fail(reason,
                QCoreApplication::translate("FileReplace", "a symbolic link is in its place"));
        }
        if (S_ISDIR(info.st_mode))
            return fail(reason, systemErrorText(EISDIR));
        if (leftOver == LeftOver::Refuse || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            return fail(reason, QCoreApplication::translate("FileReplace", "another file is in its place"));
        // unlink takes away the name itself, whatever it has become meanwhile.
        if (::unlink(path.constData()) != 0 && errno != ENOENT)
            return fail(reason, systemErrorText(errno));
    }
    // NewOnly creates the file or fails (O_EXCL), also on a link that appeared since.
    if (!file.open(mode | QIODevice::NewOnly))
        return fail(reason, file.errorString());
    return true;
}
