#include "transmitter/HeldFolder.h"

#include "core/ConfinedPath.h"
#include "core/FileError.h"
#include "transmitter/FileOperation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Below the folder and through no link, whatever the name holds: glibc has
// no wrapper for openat2.
int openBeneath(int folder, const QByteArray& relative, quint64 flags, quint64 mode)
{
    struct open_how how = {};
    how.flags = flags | O_CLOEXEC;
    how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    int fd;
    do
        fd = int(::syscall(SYS_openat2, folder, relative.constData(), &how, sizeof how));
    while (fd < 0 && errno == EAGAIN);
    return fd;
}

// Whether the kernel can be handed the name as it is: the kernel, not its
// text, keeps what it resolves below the folder.
bool isWhole(const QString& relative)
{
    return !relative.isEmpty() && !relative.contains(QChar(0));
}

// Closes the descriptor when it goes, keeping errno as it was.
class Closer
{
public:
    explicit Closer(int fd)
        : fd(fd)
    {
    }
    ~Closer()
    {
        if (fd < 0)
            return;
        const int saved = errno;
        ::close(fd);
        errno = saved;
    }
    Closer(const Closer&) = delete;
    Closer& operator=(const Closer&) = delete;

private:
    int fd;
};

} // namespace

struct HeldFolder::Handle
{
    explicit Handle(int fd)
        : fd(fd)
    {
    }
    ~Handle() { ::close(fd); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    const int fd;
};

HeldFolder HeldFolder::open(const QString& root)
{
    HeldFolder folder;
    const int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return folder;
    folder.handle = std::make_shared<const Handle>(fd);
    folder.rootPath = QDir::cleanPath(root);
    return folder;
}

FileOperation HeldFolder::operation(FileOperation::Kind kind, const QString& relative, const QString& to) const
{
    return FileOperation { kind, true, rootPath, relative, to };
}

bool HeldFolder::isAtRoot() const
{
    if (!FileOperation { FileOperation::Look, false, rootPath, QString(), QString() }.mayBeMade())
        return false;
    struct stat held = {};
    struct stat there = {};
    const bool atRoot = handle && ::fstat(handle->fd, &held) == 0
        && ::stat(QFile::encodeName(rootPath).constData(), &there) == 0 && held.st_dev == there.st_dev
        && held.st_ino == there.st_ino;
    // Found there, the folder is used next: what went by its path from here
    // on would reach whatever is put there in between.
    return atRoot && operation(FileOperation::Found, QString()).mayBeMade();
}

bool HeldFolder::answers() const
{
    struct stat held = {};
    if (!handle || ::fstat(handle->fd, &held) != 0 || held.st_nlink == 0)
        return false;
    // A disk's block device goes when the disk is unplugged; a file system
    // with no device under it (major 0) has none to lose.
    if (major(held.st_dev) != 0
        && !QFileInfo::exists(QStringLiteral("/sys/dev/block/%1:%2").arg(major(held.st_dev)).arg(minor(held.st_dev))))
        return false;
    const int folder = ::openat(handle->fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    ::close(folder);
    return true;
}

QString HeldFolder::relativeOf(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    if (rootPath.isEmpty() || !clean.startsWith(rootPath + QLatin1Char('/')))
        return QString();
    const QString relative = clean.mid(rootPath.size() + 1);
    return ConfinedPath::isConfined(relative) ? relative : QString();
}

QString HeldFolder::pathOf(const QString& relative) const
{
    return rootPath + QLatin1Char('/') + relative;
}

int HeldFolder::openParent(const QString& relative, QByteArray* name) const
{
    // The kernel keeps the way to the folder below the held one; the last
    // part, which the operation makes, removes or renames there, is no way
    // the kernel takes, so it must be a name in that folder.
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString last = relative.mid(slash + 1);
    if (!handle || !isWhole(relative) || last.isEmpty() || last == QLatin1String(".")
        || last == QLatin1String("..")) {
        errno = handle ? EINVAL : EBADF;
        return -1;
    }
    *name = QFile::encodeName(last);
    if (slash < 0)
        return ::fcntl(handle->fd, F_DUPFD_CLOEXEC, 0);
    // With its slash: a name at the system's root then leads out of the folder, as it does.
    return openBeneath(handle->fd, QFile::encodeName(relative.left(slash + 1)), O_PATH | O_DIRECTORY, 0);
}

int HeldFolder::openFile(const QString& relative, int flags, mode_t mode) const
{
    if (!operation(FileOperation::Open, relative).mayBeMade())
        return -1;
    if (!handle || !isWhole(relative)) {
        errno = handle ? EINVAL : EBADF;
        return -1;
    }
    // Opened without waiting, so that a pipe put at the name cannot hold
    // the step; then only a file or a folder is kept.
    const int fd = openBeneath(handle->fd, QFile::encodeName(relative), quint64(flags) | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0)
        return -1;
    struct stat info;
    int error = 0;
    int status = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        error = ENXIO;
    else if (!(flags & O_NONBLOCK)
        && ((status = ::fcntl(fd, F_GETFL)) < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0))
        error = errno;
    if (error == 0)
        return fd;
    ::close(fd);
    errno = error;
    return -1;
}

bool HeldFolder::makeFolder(const QString& relative) const
{
    if (!operation(FileOperation::MakeFolder, relative).mayBeMade())
        return false;
    QByteArray name;
    const int parent = openParent(relative, &name);
    const Closer closer(parent);
    return parent >= 0 && ::mkdirat(parent, name.constData(), 0777) == 0;
}

bool HeldFolder::makePath(const QString& relative, const std::function<void(const QString&)>& beforeEach) const
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    QString path;
    for (const QString& part : parts) {
        path += (path.isEmpty() ? QString() : QStringLiteral("/")) + part;
        struct statx there;
        if (stat(path, there)) {
            if (S_ISDIR(there.stx_mode))
                continue;
            errno = S_ISLNK(there.stx_mode) ? ELOOP : ENOTDIR;
            return false;
        }
        if (errno != ENOENT)
            return false;
        if (beforeEach)
            beforeEach(path);
        if (!makeFolder(path))
            return false;
    }
    return true;
}

QString HeldFolder::errorText(int error)
{
    if (error == ELOOP)
        return QCoreApplication::translate("HeldFolder", "the path passes through a symbolic link");
    if (error == EINVAL)
        return QCoreApplication::translate("HeldFolder", "the name is absolute or leads out of its folder");
    if (error == EEXIST)
        return QCoreApplication::translate("HeldFolder", "something else was put at its name meanwhile");
    if (error == EXDEV)
        return QCoreApplication::translate("HeldFolder", "the path leads onto another disk or out of its folder");
    if (error == ENXIO)
        return QCoreApplication::translate(
            "HeldFolder", "a pipe, a socket or a device stands where a file should be");
    // openat2, which keeps every operation below the folder held, came with Linux 5.6.
    if (error == ENOSYS)
        return QCoreApplication::translate("HeldFolder",
            "this system cannot open files confined to the transmitter's folder (openat2 is missing: Linux 5.6 "
            "or later is needed, and a sandbox must allow it)");
    return systemErrorText(error);
}

bool HeldFolder::rename(const QString& from, const QString& to) const
{
    return move(from, to, RENAME_NOREPLACE);
}

bool HeldFolder::replace(const QString& from, const QString& to) const
{
    return move(from, to, 0);
}

bool HeldFolder::move(const QString& from, const QString& to, unsigned flags) const
{
    const FileOperation::Kind kind = flags & RENAME_NOREPLACE ? FileOperation::Rename : FileOperation::Replace;
    if (!operation(kind, from, to).mayBeMade())
        return false;
    QByteArray fromName;
    QByteArray toName;
    const int fromParent = openParent(from, &fromName);
    const Closer fromCloser(fromParent);
    const int toParent = fromParent < 0 ? -1 : openParent(to, &toName);
    const Closer toCloser(toParent);
    return toParent >= 0 && ::renameat2(fromParent, fromName.constData(), toParent, toName.constData(), flags) == 0;
}

bool HeldFolder::removeFile(const QString& relative) const
{
    if (!operation(FileOperation::RemoveFile, relative).mayBeMade())
        return false;
    QByteArray name;
    const int parent = openParent(relative, &name);
    const Closer closer(parent);
    return parent >= 0 && ::unlinkat(parent, name.constData(), 0) == 0;
}

bool HeldFolder::removeFolder(const QString& relative) const
{
    if (!operation(FileOperation::RemoveFolder, relative).mayBeMade())
        return false;
    QByteArray name;
    const int parent = openParent(relative, &name);
    const Closer closer(parent);
    if (parent < 0 || ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0)
        return parent >= 0;
    // A link where the folder was is no file on its path: said as the link it is.
    struct stat there;
    if (errno == ENOTDIR && ::fstatat(parent, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISLNK(there.st_mode))
        errno = ELOOP;
    return false;
}

bool HeldFolder::stat(const QString& relative, struct statx& info) const
{
    if (!operation(FileOperation::Stat, relative).mayBeMade())
        return false;
    QByteArray name;
    const int parent = openParent(relative, &name);
    const Closer closer(parent);
    return parent >= 0
        && ::statx(parent, name.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) == 0;
}

bool HeldFolder::syncParent(const QString& relative) const
{
    return operation(FileOperation::Sync, relative).make([this, &relative] {
        QByteArray name;
        const int parent = openParent(relative, &name);
        const Closer closer(parent);
        if (parent < 0)
            return false;
        // A path descriptor cannot be synced; the folder itself is opened through it.
        const int folder = ::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const Closer folderCloser(folder);
        return folder >= 0 && ::fsync(folder) == 0;
    });
}

bool HeldFolder::list(const QString& relative, QStringList* names) const
{
    if (!operation(FileOperation::List, relative).mayBeMade())
        return false;
    if (!handle || !isWhole(relative)) {
        errno = handle ? EINVAL : EBADF;
        return false;
    }
    const int fd = openBeneath(handle->fd, QFile::encodeName(relative), O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0)
        return false;
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        const Closer closer(fd);
        return false;
    }
    names->clear();
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names->append(QFile::decodeName(name));
    }
    const int error = errno;
    ::closedir(folder);
    errno = error;
    return error == 0;
}
