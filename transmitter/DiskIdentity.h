#pragma once

#include <QString>
#include <QtGlobal>

// What tells one transmitter's disk from another's at the same mount folder,
// so that the same transmitter coming back can be told from another one of
// the same model put in its place. A transmitter's FAT disk is named by the
// UUID of its file system (the volume serial number its formatting gave it).
// A folder is known by its node on its file system (for a folder that is no
// mount point of its own, with that file system), and, since a file system
// gives a freed node to the next folder made, by its birth time and its
// generation where the file system keeps them. Where nothing of this tells
// two disks apart, a disk is never taken for another one: it counts as
// another transmitter, even when it is the same.
class DiskIdentity
{
public:
    // What is at the folder now; invalid when there is no folder.
    static DiskIdentity of(const QString& root);
    // The same without the file system's UUID, which takes a look at the
    // mount table: enough to tell that the folder is still the one it was.
    static DiskIdentity ofFolder(const QString& root);

    bool isValid() const { return valid; }
    // Whether it can tell its disk from any other: a file system's UUID, or
    // the folder's birth time or generation.
    bool isDistinct() const;
    // Known to be the same disk: both distinct, and alike in everything read
    // of them. A UUID that could be read at one look and not at another
    // makes two looks differ.
    bool isSameDisk(const DiskIdentity& other) const;
    // Alike in everything read of them, whether that tells the disk from others or not.
    bool operator==(const DiskIdentity& other) const;
    bool operator!=(const DiskIdentity& other) const { return !(*this == other); }

    // A text to keep it in, and the identity read back from it (invalid when it is none).
    QString toString() const;
    static DiskIdentity fromString(const QString& text);

private:
    QString volume; // empty when unknown
    quint64 fileSystem = 0; // only for a folder that is no mount point
    quint64 node = 0;
    qint64 birthNs = 0; // 0 when the file system keeps none
    quint32 generation = 0; // 0 when the file system tells none
    bool valid = false;
};
