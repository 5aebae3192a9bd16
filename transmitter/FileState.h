#pragma once

#include <QString>
#include <QtGlobal>

class HeldFolder;

// What a file of ours on a transmitter was when its step last looked: which
// file it is (its birth time where the file system keeps one, else its node)
// and, once the step has written all of it, its size and modification time.
// A file that no longer answers all of that is not the step's any more: the
// user or the radio put it there, or changed it, since.
struct FileState
{
    bool known = false;
    bool complete = false; // size and modification time are final
    quint64 node = 0;
    qint64 birthNs = 0; // 0 where the file system keeps none
    qint64 size = 0;
    qint64 modifiedNs = 0;

    // The regular file at that name below a folder held open, now, not
    // followed through a link; unknown when there is none.
    static FileState of(const HeldFolder& folder, const QString& relative);
    // That is still the file described: the same file, and once complete, unchanged.
    bool matches(const HeldFolder& folder, const QString& relative) const;

    // A text to keep it in, and the state read back from it (unknown when it is none).
    QString toString() const;
    static FileState fromString(const QString& text);
};
