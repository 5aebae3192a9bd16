#pragma once

#include <QString>
#include <QtGlobal>

// What tells one transmitter's disk from another's at the same mount folder,
// so that the same transmitter coming back can be told from another one of
// the same model put in its place. A folder that is a mount point of its own
// is known by its volume alone: for a transmitter's FAT disk, the volume
// serial number its formatting gave it. The node, birth time and generation
// of a mount's root say nothing of the volume (a FAT root is always node 1,
// an exFAT root is born at each mount). A folder kept on another file system
// is known by its node there and, since a file system gives a freed node to
// the next folder made, by its birth time and its generation where the file
// system keeps them, and by a volume where the mount table names one there
// (the stand-in disk). Where nothing of this tells two disks apart, a disk is
// never known to be the same one again (TargetDisk says for how long it is).
class DiskIdentity
{
public:
    // What is at the folder now; invalid when there is no folder.
    static DiskIdentity of(const QString& root);
    // Where the folder is now: its file system, node, birth time and
    // generation, and the mount that holds it, so that a disk mounted again
    // at the folder, the same or another, differs from the one before. For
    // comparing within one run of the program, never kept.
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

    // For tests: whether the mount is known by the id the kernel never gives
    // again (Linux 6.8 on), or, as on older kernels, by its number among the
    // mounts of now. On by default wherever the kernel has it.
    static void setUniqueMountIds(bool used);

private:
    // Whether the folder read at root is a mount point: its parent is on another file system.
    bool isOwnMount(const QString& root) const;

    QString volume; // empty when unknown
    quint64 fileSystem = 0; // the next four: not for a mount point
    quint64 node = 0;
    qint64 birthNs = 0; // 0 when the file system keeps none
    quint32 generation = 0; // 0 when the file system tells none
    quint64 mount = 0; // only where the folder is (ofFolder)
    bool valid = false;
};
