#pragma once

#include "transmitter/FileState.h"
#include "transmitter/TargetDisk.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The notes of what steps leave on transmitters, in a folder of the
// application-data folder that every running program shares. Each program
// writes only a file of its own, whole or not at all: a new file beside it
// takes its name. A store that must outlive a power cut (a note made before
// what it is for is made, a commit) forces the new file to the disk before
// it takes the name, and the folder after it; the others are written the
// same way but not waited for, since losing one leaves the notes of a store
// before it, which the next start undoes as it would have. What a program
// killed while writing left beside its file goes later. A program takes up the notes of one that has ended
// under the folder's lock, which it waits for only as long as its caller says. A notes file that cannot be
// read is kept aside, said once, and never written over.
//
// Nothing here waits for the folder's lock while it holds a lock of its own,
// and its users must not either: a stopped program that holds the folder's
// lock then holds no one but those that wait for it. Any thread.
class NotesFolder
{
public:
    // One file or folder of ours on a transmitter.
    struct Note
    {
        TargetDisk disk;
        QString path;
        QString target; // of an old copy, which goes back there unless its step ended
        bool folder = false;
        bool placed = false; // the step's new content took the name path
        bool left = false; // its step could not take it away; never written
        FileState state;
        QString owner; // the program whose step made it
    };

    // The lock's wait, for callers on a window's thread: none.
    static constexpr int NoWait = 0;

    explicit NotesFolder(const QString& folder);
    ~NotesFolder();
    NotesFolder(const NotesFolder&) = delete;
    NotesFolder& operator=(const NotesFolder&) = delete;

    // This program, as its notes name it.
    QString self() const { return selfId; }
    bool isAlive(const QString& owner) const;

    // Whether a store returns only once its notes are on the disk.
    enum class Store
    {
        Written,
        OnTheDisk
    };

    // This program's notes are notes now, in its file. Of two stores, the
    // later version is kept: one that comes after it, with its notes within
    // the later ones, writes nothing (but forces the later one to the disk
    // when it must be there). Returns once its version is written, or on the
    // disk when asked, or cannot be (said once).
    void store(const QVector<Note>& notes, quint64 version, Store how);

    // The notes that ended programs left, read now without the lock.
    QVector<Note> ofEndedPrograms();
    // Takes up, under the folder's lock, the notes of ended programs that
    // take() accepts: adopt() gets them before they leave the file they were
    // in, so that an end in between loses none. Also takes away what ended
    // programs left while writing their notes. False when the lock was not
    // had within waitMs (nothing was taken then).
    bool claim(const std::function<bool(const Note&)>& take,
        const std::function<void(const QVector<Note>&)>& adopt, int waitMs);

    // For measurements: every store waits for the disk, as if each one had
    // to outlive a power cut.
    static void setEveryStoreOnTheDisk(bool every);

private:
    // The notes files of the folder but this program's own.
    QStringList otherFiles() const;
    // The notes in the file at path: false when it could not be read nor
    // kept aside (said once). One that is kept aside reads as what of it
    // could be read. The reading lock is held.
    bool readNotes(const QString& path, QVector<Note>* read);
    void keepAside(const QString& path, const QString& reason);
    // Replaces the file at path with those notes (none: no file); false when it cannot.
    bool writeNotes(const QString& path, const QVector<Note>& notes, Store how = Store::OnTheDisk) const;
    // Forces this program's file, as it is, and the folder to the disk.
    bool syncOwn() const;
    bool syncFolder() const;
    // Forces the file or folder open at fd, which has that name in the folder, to the disk.
    bool syncToDisk(int fd, const QString& name) const;
    // Takes away the files that programs which have ended were writing their notes into.
    void takeAwayUnfinished() const;
    // The folder's lock, waited for up to waitMs; -1 when not had.
    int lockFolder(int waitMs) const;
    static void unlockFolder(int lock);

    QString folder;
    QString selfId;
    QString own; // this program's notes file
    QMutex reading; // a file kept aside is renamed by one reader only
    QSet<QString> unreadable; // files that could not be read nor kept aside
    QMutex storing;
    quint64 stored = 0; // the version in the file
    quint64 onTheDisk = 0; // the version last forced to the disk
    bool storeFailed = false; // said once
};
