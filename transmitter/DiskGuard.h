#pragma once

#include "transmitter/DiskIdentity.h"

#include <QString>
#include <QtGlobal>

// Makes sure a worker reads and writes the transmitter it was started for.
// The mount folder may be gone (the disk was unplugged), may be an empty
// folder left on the computer's own disk, or may hold another transmitter
// mounted in its place: none of them may be written to.
class DiskGuard
{
public:
    DiskGuard(const QString& rootPath, int hwId);

    // Before the first access: the folder exists and its Config/Config.jsn
    // names this hardware id. Remembers the folder itself (its file system,
    // its place there and what names the transmitter), and takes away what
    // earlier steps on this same transmitter left on it (TemporaryFiles).
    // False with the reason.
    bool check(QString* reason);
    // Before each later access: the same folder is still there, on the same
    // file system; a disk mounted or a folder made in its place is another one.
    bool stillMounted() const;
    // Between the items of a step: still mounted, or the same transmitter
    // mounted there again (whose new place is remembered from now on).
    bool stillHere();
    // Before a write that comes long after the check: still mounted, and its
    // Config/Config.jsn still there and naming the same model. False with the reason.
    bool stillSame(QString* reason) const;
    // Still mounted, with a Config/Config.jsn that can be read, whichever
    // model it names (a restore may have written another model's).
    bool stillReadable(QString* reason) const;

    // Why the disk is not the one checked (any more): gone, or another one.
    QString lostReason() const;

    QString root() const { return rootPath; }
    // What names the transmitter found by the last successful check.
    const DiskIdentity& identity() const { return named; }

    // A refusal as the user reads it: the transmitter was disconnected or
    // replaced, and the reason.
    static QString refusal(const QString& reason);

private:
    // The folder's configuration can be read and, unless anyModel, names this hardware id.
    bool identify(QString* reason, bool anyModel = false) const;
    bool samePlace(QString* reason) const;
    QString missing() const;

    QString rootPath;
    int hw;
    quint64 fileSystem = 0;
    quint64 node = 0;
    DiskIdentity named;
    bool checked = false;
};
