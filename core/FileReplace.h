#pragma once

#include <QIODevice>
#include <QString>

class QFile;

// Files that are written beside a user's file and then take its place.

// Puts the closed file at source in place of target in one step: the content
// is forced to the disk, then source is renamed over target, so a reader sees
// either the whole old file or the whole new one, never a mix, and a failure
// leaves target as it was. On failure reason (when given) says why.
bool replaceFile(const QString& source, const QString& target, QString* reason = nullptr);

// What createNewFile does with something already at the new file's name.
enum class LeftOver
{
    Refuse,
    // A regular file of this user's, left there by an interrupted run, is
    // removed first; anything else is refused.
    RemoveOwnFile
};

// Creates the file under file's name and opens it with mode, never an
// existing one: nothing at that name, a file, a folder or a symbolic link
// (even a dangling one), is opened, truncated or followed, so a link planted
// where a temporary file goes cannot send the write elsewhere. On failure
// reason (when given) says why.
bool createNewFile(QFile& file, QIODevice::OpenMode mode, LeftOver leftOver, QString* reason = nullptr);
