#pragma once

#include "transmitter/DiskIdentity.h"

#include <QString>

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

    // The transmitter of that model at root now, as a step would record it.
    static TargetDisk at(const QString& root, int hw);
};
