#pragma once

#include "transmitter/HeldFolder.h"
#include "transmitter/TargetDisk.h"

#include <QString>

// Makes sure a step reads and writes the transmitter it was opened for. The
// mount folder may be gone (the disk was unplugged), may be an empty folder
// left on the computer's own disk, or may hold another transmitter mounted
// in its place, of the same model or not: none of them may be written to.
// It only looks; it changes nothing on any disk.
//
// The folder its check passed on is held open from then on (HeldFolder),
// and a step makes every file operation through it: what the step writes
// lands on the disk checked, or nowhere.
class DiskGuard
{
public:
    explicit DiskGuard(const TargetDisk& target);

    // Before the first access: the folder exists, its Config/Config.jsn
    // names the transmitter's model, and the disk there is the transmitter
    // recorded. Holds the folder from then on. False with the reason.
    bool check(QString* reason);
    // Lets go of the folder, once the step has ended or for one who only
    // watches: a folder held keeps its disk from being unmounted.
    void letGo() { held = HeldFolder(); }
    // The folder the check passed on; not held before a check.
    const HeldFolder& folder() const { return held; }
    // Before each later access: the same folder is still there, the one
    // held, and no watch saw the disk leave; a disk mounted or a folder made
    // in its place is another one.
    bool stillMounted() const;
    // Between the items of a step: still mounted, or the transmitter
    // recorded mounted there again (whose new place is remembered from now
    // on), which only a disk that tells itself from others can be.
    bool stillHere();
    // Before a write that comes long after the check: still mounted, and its
    // Config/Config.jsn still there and naming the same model. False with the reason.
    bool stillSame(QString* reason) const;
    // Still mounted, with a Config/Config.jsn that can be read, whichever
    // model it names (a restore may have written another model's).
    bool stillReadable(QString* reason) const;

    // Why the disk is not the one checked (any more): gone, or another one.
    QString lostReason() const;
    // Once the folder held has left its path and a transmitter's disk is
    // there in its place: that what the step did is on the disk checked, and
    // that the one there now was not written to. Empty otherwise.
    QString writtenElsewhere() const;

    const TargetDisk& target() const { return disk; }
    QString root() const { return disk.root; }

    // A refusal as the user reads it: the transmitter was disconnected or
    // replaced, and the reason.
    static QString refusal(const QString& reason);
    // Said after a refusal once another disk is at the folder: what (as the
    // user knows it) stays as it was on the transmitter checked, and the disk
    // at the folder now was not written to.
    QString keptAsItWas(const QString& what) const;

private:
    // The folder's configuration can be read and, unless anyModel, names the transmitter's model.
    bool identify(QString* reason, bool anyModel = false) const;
    bool samePlace(QString* reason) const;
    QString missing() const;
    QString another() const;

    TargetDisk disk;
    TargetDisk here; // the transmitter as the last successful check found it
    HeldFolder held;
    bool checked = false;
};
