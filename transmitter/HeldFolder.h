#pragma once

#include "transmitter/FileOperation.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <sys/types.h>

struct statx;

// The transmitter's folder, held open from the moment a step's check of it
// passes to the step's end, and every file operation of the step made
// relative to it. The kernel refuses to unmount a disk while a folder of it
// is held open, and a disk unmounted lazily or a folder moved away keeps the
// held folder on the disk it was on: whatever is put at the folder's path
// meanwhile, another disk mounted or a copy made there, is never written,
// since no operation resolves the path from the root again. Names are
// relative to the folder, separated by '/'; the kernel follows none of their
// parts through a link and refuses any way out of the folder, by ".." or
// from the system's root: nothing reaches beyond the folder.
//
// Copies share the one folder held; it is let go with the last of them.
// Functions that fail set errno.
class HeldFolder
{
public:
    HeldFolder() = default;
    // The folder at root, held; not held, with errno set, when it cannot be opened.
    static HeldFolder open(const QString& root);

    bool isHeld() const { return handle != nullptr; }
    // The path the folder was held at.
    QString root() const { return rootPath; }
    // Whether the folder at root now is the one held.
    bool isAtRoot() const;
    // Whether the folder held can still be read: it was not deleted, and the
    // disk it is on is still attached. A disk unmounted lazily still answers
    // through it; one unplugged does not.
    bool answers() const;
    // The name below the root of a path that lies there, by its text; empty for any other.
    QString relativeOf(const QString& path) const;
    // The path a name below the folder has at the root, for messages and notes.
    QString pathOf(const QString& relative) const;

    // A file (or, read, a folder) below the folder, opened with those
    // open(2) flags; -1 when it cannot be. A pipe, a socket or a device at
    // the name is refused (ENXIO) without waiting on it.
    int openFile(const QString& relative, int flags, mode_t mode = 0666) const;
    bool makeFolder(const QString& relative) const;
    // The folder with every missing folder on its way, each made after
    // beforeEach was told its name; a file or a link on the way fails it.
    bool makePath(const QString& relative, const std::function<void(const QString&)>& beforeEach = {}) const;
    // Renames, never over something that is there.
    bool rename(const QString& from, const QString& to) const;
    // Renames over a file that is there.
    bool replace(const QString& from, const QString& to) const;
    bool removeFile(const QString& relative) const;
    // Only an empty folder.
    bool removeFolder(const QString& relative) const;
    // What is at the name itself, not followed through a link.
    bool stat(const QString& relative, struct statx& info) const;
    // The folder that holds the name, forced to the disk; false when it cannot be.
    bool syncParent(const QString& relative) const;
    // The names in a folder below the held one, read through it, in no
    // order; false when it cannot be read (a link is not followed).
    bool list(const QString& relative, QStringList* names) const;

    // Why an operation failed, from its errno, in the user's words.
    static QString errorText(int error);

private:
    struct Handle;

    // The operation, as the tests' hook is told of it: each one above, and
    // each isAtRoot() that finds the folder at its path (each look at the
    // path itself is told as one not held).
    FileOperation operation(FileOperation::Kind kind, const QString& relative, const QString& to = QString()) const;

    // The folder that holds the name, open as a path, and the name's last
    // part; -1 when it cannot be reached without leaving the folder or
    // following a link. The caller closes it.
    int openParent(const QString& relative, QByteArray* name) const;
    // Renames with renameat2's flags.
    bool move(const QString& from, const QString& to, unsigned flags) const;

    std::shared_ptr<const Handle> handle;
    QString rootPath;
};
