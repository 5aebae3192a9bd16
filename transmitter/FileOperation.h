#pragma once

#include <QString>

#include <functional>

// One operation on a file or a folder that a step makes, through a folder it
// holds (HeldFolder) or on the notes of what it leaves (NotesFolder), told
// to the one hook a test sets, on the thread that makes it, just before it
// is made: the hook may change the disk there, or have the operation fail.
class FileOperation
{
public:
    enum Kind
    {
        Look, // a look at a held folder's path, whether the folder is still there (not held: by the path)
        Found, // a look that found a held folder at its path; the folder is used next
        Open,
        Stat,
        List,
        MakeFolder,
        Rename, // never over something that is there
        Replace,
        RemoveFile,
        RemoveFolder,
        Sync // a file or a folder forced to the disk
    };

    // What a hook answers: the operation is made; or any errno, with which
    // it fails unmade. A sync may also be taken as made without waiting for
    // the disk (for speed); any other operation is then made.
    static constexpr int Made = 0;
    static constexpr int Synced = -1;

    using Hook = std::function<int(const FileOperation&)>;

    Kind kind;
    bool held; // through a folder a step holds, not by a path nor on the notes
    QString folder; // the held folder's path, or the notes' folder
    QString name; // relative to folder; empty for the folder itself
    QString to; // the new name of a rename, relative to folder

    QString path() const;
    QString toPath() const;

    // Tells the hook, if any, and returns its answer (Made without one).
    int answer() const;
    // Tells the hook, if any; false when it has the operation fail, with errno set to its answer.
    bool mayBeMade() const;
    // Tells the hook, if any, then makes the operation unless the hook has
    // it fail (false, errno set) or takes it, a sync, as made (true).
    bool make(const std::function<bool()>& operation) const;

    // For tests: the hook told of every operation from now on; the one it
    // replaces is returned. An empty function tells nothing.
    static Hook setHook(Hook hook);
};
