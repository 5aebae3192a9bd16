#pragma once

#include "transmitter/TargetDisk.h"

#include <QString>

#include <functional>

// Deletes a log of the transmitter, or a day folder with everything in it,
// through the transmitter's folder held from its check on (DiskGuard): what
// is deleted is on the transmitter checked, never on a disk put at its folder
// meanwhile. Before each deletion it asks whether the folder held is still
// the one at its path, and stops when it is not: a day folder may then stay
// in part on the transmitter that went, and the reason says what of it is gone.
class LogRemover
{
public:
    // Deletes relative, below the disk's root: a folder with what it holds
    // when folder, else a file. False with the reason when the disk is gone
    // or another one, when the folder is reached through a link, when
    // something could not be deleted, or when stopped said yes before a deletion.
    // done, if given, tells whether it was all deleted from the disk checked,
    // which went only after: the reason then says so, and the deletion did not fail.
    static bool remove(const TargetDisk& disk, const QString& relative, bool folder, QString* reason,
        const std::function<bool()>& stopped = {}, bool* done = nullptr);
};
