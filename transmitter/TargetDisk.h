#pragma once

#include "transmitter/DiskIdentity.h"

#include <QString>

#include <memory>

// The transmitter a step works on, as the wizard recorded it: the folder its
// disk is mounted at, its model, and what tells its disk from any other.
// Steps, and the questions a step asks before it writes, carry it from the
// moment they are opened, so that what they write goes to this transmitter
// and to no other one put in its place meanwhile.
struct TargetDisk
{
    QString root;
    int hw = 0;
    DiskIdentity identity; // invalid when no disk was there to record
    // Where the disk was at the recording, and the mark of the last
    // departure of the mount that holds root by then (MountWatch): for a
    // disk that nothing tells from others, what says that it is still the
    // one recorded. The watch follows root while a record of it is kept.
    DiskIdentity place;
    quint64 departures = 0;
    std::shared_ptr<const void> following;

    // The transmitter of that model at root now, as a step would record it.
    static TargetDisk at(const QString& root, int hw);

    // The one question asked before every write, every check before a write
    // and every cleanup: is the transmitter of other the one recorded here?
    // A disk that tells itself from others is by its identity, wherever and
    // whenever it was recorded. One that tells nothing is only while it never
    // left: recorded in the same place, with no departure seen in between.
    bool isSameTransmitter(const TargetDisk& other) const;
    // Whether the transmitter at root now is the one recorded.
    bool isHere() const;
    // Cheaper, for a disk found here before: the folder is still where it
    // was at the recording and its mount has not gone since.
    bool isInPlace() const;
};
