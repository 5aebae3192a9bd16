#pragma once

#include "transmitter/TargetDisk.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// The files and folders of ours that a step puts on the transmitter's disk
// for a while: a file's new copy beside it, its old copy moved aside until
// the new one is in place, a download on its way, the folders made for an
// app being installed. Each is noted, with the transmitter it is on, in a
// file of the program's own that outlives it, before it is made, and what the step wrote
// there (node, birth time, and once complete size and modification time) as
// soon as it is there; the note goes once the file is gone or has become the
// disk's own. What a step could not take away, or a program that ended in
// the middle of a step left, waits there until that same transmitter is seen
// again and cleanUp() is asked for.
//
// Only what was noted is ever touched, only on the transmitter it was noted
// on, only below that transmitter's folder and through no link, and only as
// the step left it: a file of the user's that carries one of these names, or
// one the radio rewrote since, stays, and so does everything on another
// transmitter. Several programs share the notes folder: each writes only its
// own file, and takes up, under a lock, the notes of a program that has
// ended. A notes file that cannot be read is kept aside, said once in the
// log, and never written over. Any thread.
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
    // Notes kept in notesFolder, whose files are read now.
    explicit TemporaryFiles(const QString& notesFolder);
    ~TemporaryFiles();
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

    // A file of ours is about to be made at path, on the disk: noted before
    // it is. When it will come by renaming a file of ours (likeFile), that
    // file's state is noted as its own.
    void made(const TargetDisk& disk, const QString& path, const QString& likeFile = QString());
    // The file of ours at path is there now, as the step wrote it: complete,
    // or made and still being written.
    void wrote(const QString& path, bool complete);
    // A folder is about to be made at path: ours as long as nothing else comes into it.
    void madeFolder(const TargetDisk& disk, const QString& path);
    // target's content is about to move to oldCopy, to wait there until the
    // new content is in place; should the step end before, it goes back.
    // Noted before the move, as target is now.
    void movingAside(const TargetDisk& disk, const QString& oldCopy, const QString& target);
    // path has become the disk's own, or was never made: it took its place,
    // the step keeps it, or the move that would have made it failed.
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

    // The files that steps left something of theirs on that transmitter
    // for, each relative to its root, as the user knows them: the file whose
    // new copy, old copy or download it is (never a name of ours), or the
    // folder made.
    QStringList leftOn(const TargetDisk& disk);
    // Takes away what steps left on the transmitter recorded in disk, if the
    // disk at its root is that transmitter: new copies, downloads and
    // folders go, an old copy goes back to its target; anything changed
    // since its step wrote it stays, and the log says so. A step that
    // begins on a transmitter calls it first, and waits here while another
    // cleanup runs.
    void cleanUp(const TargetDisk& disk);

private:
    // What a file of ours was when its step last looked.
    struct FileState
    {
        bool known = false;
        bool complete = false; // size and modification time are final
        quint64 node = 0;
        qint64 birthNs = 0; // 0 where the file system keeps none
        qint64 size = 0;
        qint64 modifiedNs = 0;

        static FileState of(const QString& path);
        // path is still the file described: the same file, and once complete, unchanged.
        bool matches(const QString& path) const;
        QString toString() const;
        static FileState fromString(const QString& text);
    };
    struct Noted
    {
        TargetDisk disk;
        QString path;
        QString target; // of an old copy that must go back there
        bool folder = false;
        bool left = false; // its step could not take it away
        FileState state;
        QString owner; // the program whose step made it
    };
    using Notes = QHash<QString, Noted>;

    void note(const TargetDisk& disk, const QString& path, const QString& target, bool folder,
        const QString& stateOf);
    // The file a note stands for, relative to its disk's root, as leftOn names it.
    static QString shownName(const Noted& noted);
    // Forgets the note, or marks it left when it must wait for its transmitter.
    void settle(const QString& path, bool gone);
    // Deletes a file or an empty folder of ours, on its own transmitter only.
    static bool takeAway(const Noted& note);
    static bool restoreOldCopy(const Noted& note);
    // Why a noted path may not be touched on its disk now: empty when it may.
    static QString refusalFor(const Noted& note);

    // The notes files of the folder but this program's own.
    QStringList otherFiles() const;
    // The notes in the file at path: false when it could not be read nor
    // kept aside (said once). One that is kept aside reads as what of it
    // could be read.
    bool readNotes(const QString& path, QVector<Noted>* read);
    // Replaces the file at path with those notes (none: no file); false when it cannot.
    static bool writeNotes(const QString& path, const QVector<Noted>& kept);
    // Writes this program's notes into its own file now.
    void store();
    // The lock that programs hold while they take up or prune another's notes.
    int lockFolder() const;
    static void unlockFolder(int lock);
    // Takes up the notes of programs that have ended, on the transmitter now at disk's root.
    void claimLeftovers(const TargetDisk& now);
    void keepAside(const QString& path, const QString& reason);
    bool isAlive(const QString& owner) const;

    QString folder;
    QString self; // this program, as its notes name it
    QString own; // this program's notes file
    QMutex mutex;
    QMutex cleaning;
    Notes notes;
    QSet<QString> unreadable; // files that could not be read nor kept aside
    bool storeFailed = false; // said once
};
