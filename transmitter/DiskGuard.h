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

    // How the disk checked left its folder. Disconnected: nothing of it
    // answers, and the folder is gone or holds no transmitter. Replaced:
    // another transmitter's disk is at the folder. Unmounted: the disk was
    // taken off its folder while the folder held still answers (a lazy
    // unmount), and no transmitter is at the folder.
    enum class Departure
    {
        Stayed,
        Disconnected,
        Replaced,
        Unmounted
    };
    Departure departure() const;
    // Why the disk is not the one checked (any more), as departure() finds it.
    QString lostReason() const;
    // A step's last words once its disk went, how: how it went, then done
    // (what the step did, did not do or took back on the transmitter it
    // began on; left out when empty), then what became of the folder's
    // other disk, if any.
    static QString lastWords(Departure how, const QString& root, const QString& done);
    // The same, for the way the guard finds the disk went now. One it finds
    // still in place was seen to go by whoever stopped the step: as far as
    // the guard can tell, it was disconnected.
    QString lastWords(const QString& done) const;

    const TargetDisk& target() const { return disk; }
    QString root() const { return disk.root; }

    // A refusal as the user reads it: the transmitter was disconnected or
    // replaced, and the reason.
    static QString refusal(const QString& reason);

private:
    // The folder's configuration can be read and, unless anyModel, names the transmitter's model.
    bool identify(QString* reason, bool anyModel = false) const;
    bool samePlace(QString* reason) const;
    QString missing() const;
    QString another() const;
    QString unmounted() const;

    TargetDisk disk;
    TargetDisk here; // the transmitter as the last successful check found it
    HeldFolder held;
    bool checked = false;
    Departure refused = Departure::Disconnected; // how the disk was found by the last check that failed
};
