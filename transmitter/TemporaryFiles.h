#pragma once

#include "transmitter/TargetDisk.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

// The files and folders of ours that a step puts on the transmitter's disk
// for a while: a file's new copy beside it, its old copy moved aside until
// the new one is in place, a download on its way, the folders made for an
// app being installed. Each is noted here, with the transmitter it is on,
// when it is made, and forgotten once it is gone or has become the disk's
// own. What a step could not take away because its disk went waits here,
// kept in a file that outlives the program, until that same transmitter is
// seen again and its cleanUp() is asked for. Only what was noted is ever
// touched, and only on the transmitter it was noted on, so a file of the
// user's that carries one of these names stays, and so does everything on
// another transmitter. Any thread.
class TemporaryFiles
{
public:
    // The names we give them: target + suffix, or target + ".1" + suffix and
    // so on when that names something. A download's own file is its target
    // + DownloadSuffix (SaveFileDownloader's).
    static const char* const NewCopySuffix;
    static const char* const OldCopySuffix;
    static const char* const DownloadSuffix;

    // The first of target + suffix, target + ".1" + suffix, ... that names nothing.
    static QString freeName(const QString& target, const QString& suffix);

    // The program's notes, kept in its application-data folder.
    static TemporaryFiles& program();
    // Notes kept in notesFile, read now when it exists.
    explicit TemporaryFiles(const QString& notesFile);

    // A file at path is ours from now on (or will be once made), on the disk.
    void made(const TargetDisk& disk, const QString& path);
    // A folder made at path is ours as long as nothing else comes into it.
    void madeFolder(const TargetDisk& disk, const QString& path);
    // target's old content was moved to oldCopy and waits there until the
    // new content is in place; should the step end before, it goes back.
    void movedAside(const TargetDisk& disk, const QString& oldCopy, const QString& target);
    // path has become the disk's own: it took its place, or the step keeps it.
    void kept(const QString& path);
    // Takes a noted path away: a file is deleted, a folder only when empty,
    // an old copy as well (its target keeps the new content). True when it
    // is gone; false when it stays, noted until its transmitter is back.
    bool remove(const QString& path);
    // Puts an old copy back under its target's name (the new content must
    // have gone first). True when done; false when it could not be, and it
    // stays noted for when its transmitter is back unless something of the
    // user's stands at the target.
    bool putBack(const QString& oldCopy);

    // What steps left on that transmitter, each relative to its root.
    QStringList leftOn(const DiskIdentity& identity) const;
    // Takes away what steps left on the transmitter recorded in disk, if the
    // disk at its root is that transmitter: new copies, downloads and
    // folders go, an old copy goes back to its target.
    void cleanUp(const TargetDisk& disk);

private:
    struct Noted
    {
        QString root;
        DiskIdentity identity;
        QString target; // of an old copy that must go back there
        bool folder = false;
        bool left = false; // its step could not take it away
    };
    using Entry = QPair<QString, Noted>;

    void note(const TargetDisk& disk, const QString& path, const QString& target, bool folder);
    // Forgets the note, or marks it left when it must wait for its transmitter.
    void settle(const QString& path, bool gone);
    // Deletes a file or an empty folder of ours, on its own transmitter only.
    static bool takeAway(const QString& path, const Noted& note);
    bool restoreOldCopy(const QString& oldCopy, const Noted& note);
    void load();
    // Writes the notes that wait for their transmitters; with the lock held.
    void save() const;

    QString file;
    mutable QMutex mutex;
    QHash<QString, Noted> notes;
};
