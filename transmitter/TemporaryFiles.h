#pragma once

#include "transmitter/HeldFolder.h"
#include "transmitter/NotesFolder.h"
#include "transmitter/TargetDisk.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

class DiskGuard;
class QMutexLocker;

// The files and folders of ours that a step puts on the transmitter's disk
// for a while: a file's new copy beside it, its old copy moved aside until
// the new one is in place, a download on its way, the folders made for an
// app being installed. Each is noted, with the transmitter it is on, in the
// program's notes (NotesFolder), before it is made, and what the step wrote
// there (which file, and once complete its size and modification time) as
// soon as it is there; the note goes once the file is gone or has become the
// disk's own. What a step could not take away, or a program that ended in
// the middle of a step left, waits there until that same transmitter is seen
// again and cleanUp() is asked for.
//
// Only what was noted is ever touched, only on the transmitter it was noted
// on, through its folder held open (the step's own, or one held and checked
// for a cleanup), only below that folder and through no link, and only as
// the step left it: a file of the user's that carries one of these names, or
// one the radio rewrote or deleted since, stays as it is, and the log says
// so; so does everything on another transmitter.
//
// Locks, in the order they are taken: one cleanup at a time, then the notes
// folder's lock, then the notes in memory. The notes in memory are held only
// while they change, never while a file is written or a lock waited for, so
// that the window's thread, which asks what steps left, never waits on
// another program or on the disk. Any thread.
class TemporaryFiles
{
public:
    // The names we give them: target + suffix, or target + ".1" + suffix and
    // so on when that names something (freeName). A download's own file is its target
    // + DownloadSuffix (SaveFileDownloader's).
    static const char* const NewCopySuffix;
    static const char* const OldCopySuffix;
    static const char* const DownloadSuffix;

    // How long a cleanup waits for another program that holds the notes
    // folder's lock; it goes on without what ended programs left, if it must.
    static constexpr int ClaimWaitMs = 5000;

    // The first of target + suffix, target + ".1" + suffix, ... that names
    // nothing in the folder held; empty, with errno set, when none can be
    // had there (freeName): ELOOP when a link is on the way.
    static QString freeName(const HeldFolder& on, const QString& target, const QString& suffix);

    // The program's notes, kept in its application-data folder.
    static TemporaryFiles& program();
    // Notes kept in notesFolder, whose files are read now.
    explicit TemporaryFiles(const QString& notesFolder);
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

    // A file of ours is about to be made at path, on the disk the guard
    // checked: noted before it is. When it will come by renaming a file of
    // ours (likeFile), that file's state is noted as its own.
    void made(const DiskGuard& disk, const QString& path, const QString& likeFile = QString());
    // The file of ours at path is there now, as the step wrote it: complete,
    // or made and still being written.
    void wrote(const DiskGuard& disk, const QString& path, bool complete);
    // A folder is about to be made at path: ours as long as nothing else comes into it.
    void madeFolder(const DiskGuard& disk, const QString& path);
    // target's content is about to move to oldCopy, to wait there until the
    // new content is in place; should the step end before, it goes back.
    // Noted before the move, as target is now.
    void movingAside(const DiskGuard& disk, const QString& oldCopy, const QString& target);
    // The new content in staged has taken the name target (made() noted it
    // there): what is missing there from now on was deleted since.
    void placed(const QString& staged, const QString& target);
    // The step that put new content at targets is done, in one store of the
    // notes: every target is the disk's own from then on, and the old copies
    // are ours to take away. Before it, the next start undoes the step whole.
    void committed(const QStringList& targets, const QStringList& oldCopies);
    // path has become the disk's own, or was never made: it took its place,
    // the step keeps it, or the move that would have made it failed.
    void kept(const QString& path);
    // Takes a noted path away, through the folder the step holds: a file is
    // deleted, a folder only when empty, an old copy as well (its target
    // keeps the new content). True when it is gone; false when it stays,
    // noted until its transmitter is back.
    bool remove(const DiskGuard& disk, const QString& path);
    // Puts an old copy back under its target's name (the new content must
    // have gone first), through the folder the step holds. True when done;
    // false when it could not be, and it stays noted for when its
    // transmitter is back unless something of the user's stands at the target.
    bool putBack(const DiskGuard& disk, const QString& oldCopy);

    // The files that steps left something of theirs on that transmitter
    // for, each relative to its root, as the user knows them: the file whose
    // new copy, old copy or download it is (never a name of ours), or the
    // folder made. Never waits for another program.
    QStringList leftOn(const TargetDisk& disk);
    // Takes away what steps left on the transmitter recorded in disk, if the
    // disk at its root is that transmitter: new copies, downloads and
    // folders go, an old copy goes back to its target; anything changed
    // since its step wrote it stays, and the log says so. A step that
    // begins on a transmitter calls it first, and waits here while another
    // cleanup runs.
    void cleanUp(const TargetDisk& disk);

private:
    using Note = NotesFolder::Note;
    using Notes = QHash<QString, Note>;
    using Store = NotesFolder::Store;

    void note(const DiskGuard& disk, const QString& path, const QString& target, bool folder,
        const QString& stateOf);
    // Writes the notes as they are now: with the mutex held, which it lets
    // go first. Only a note made before what it is for is made, and a
    // commit, must be on the disk before the step goes on: a power cut that
    // loses any other store leaves the notes of before it, which the next
    // start undoes as it would have.
    void store(QMutexLocker& lock, Store how);
    // The file a note stands for, relative to its disk's root, as leftOn names it.
    static QString shownName(const Note& note);
    // Forgets the note, or marks it left when it must wait for its transmitter.
    void settle(const QString& path, bool gone);
    // Deletes a file or an empty folder of ours, through the folder held for its transmitter.
    static bool takeAway(const Note& note, const HeldFolder& on);
    static bool restoreOldCopy(const Note& note, const HeldFolder& on);
    // Why a noted path may not be touched on its disk now: empty when it may.
    static QString refusalFor(const Note& note);
    // Takes up what ended programs left on the transmitter now at now's
    // root, waiting up to waitMs for the notes folder's lock, and forgets
    // what they left on disks that nothing tells from others (said once).
    void claimLeftovers(const TargetDisk& now, int waitMs);

    NotesFolder folder;
    QMutex cleaning;
    QMutex mutex;
    Notes notes;
    quint64 changes = 0; // the version of the notes
};
