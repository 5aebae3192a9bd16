#pragma once

#include <QString>
#include <QtGlobal>

// What tells one transmitter's disk from another's at the same mount folder,
// so that the same transmitter coming back can be told from another one of
// the same model put in its place. A transmitter's FAT disk is named by the
// UUID of its file system (the volume serial number its formatting gave it).
// The root of a file system has the same node number whenever it is mounted;
// a folder that is no mount point of its own (a disk kept in a folder) is
// named by its node on the computer's file system. Where none of these tells
// two disks apart (two FAT disks without a known UUID), they count as one.
class DiskIdentity
{
public:
    // What is at the folder now; invalid when there is no folder.
    static DiskIdentity of(const QString& root);

    bool isValid() const { return valid; }
    bool operator==(const DiskIdentity& other) const;
    bool operator!=(const DiskIdentity& other) const { return !(*this == other); }

private:
    QString volume; // empty when unknown
    quint64 fileSystem = 0; // only for a folder that is no mount point
    quint64 node = 0;
    bool valid = false;
};
