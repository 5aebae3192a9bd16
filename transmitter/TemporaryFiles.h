#pragma once

#include <QString>

class DiskGuard;
class DiskIdentity;

// The files and folders of ours that a step puts on the transmitter's disk
// for a while: a file's new copy beside it, its old copy moved aside until
// the new one is in place, a download on its way, the folders made for an
// app being installed. Each is noted here, with the transmitter it is on,
// when it is made, and forgotten once it is gone or has become the disk's
// own. What a step could not take away because its disk went waits here,
// and goes when that same transmitter is checked again (DiskGuard::check):
// as soon as it is back in the wizard, or at the latest when the next step
// on it starts. Only what was noted is ever touched, so a file of the
// user's that carries one of these names stays. Process-wide; any thread.
class TemporaryFiles
{
public:
    // The names we give them: target + suffix, or target + ".1" + suffix and
    // so on when that names something. A download's own file is its target
    // + DownloadSuffix (SaveFileDownloader's).
    static const char* const NewCopySuffix;
    static const char* const OldCopySuffix;
    static const char* const DownloadSuffix;

    // The first of target + suffix, target + ".1" + suffix, ... that names nothing.
    static QString freeName(const QString& target, const QString& suffix);

    // A file at path is ours from now on (or will be once made), on the
    // transmitter the guard checked.
    static void made(const DiskGuard& disk, const QString& path);
    // A folder made at path is ours as long as nothing else comes into it.
    static void madeFolder(const DiskGuard& disk, const QString& path);
    // target's old content was moved to oldCopy and waits there until the
    // new content is in place; should the step end before, it goes back.
    static void movedAside(const DiskGuard& disk, const QString& oldCopy, const QString& target);
    // path has become the disk's own: it took its place, or the step keeps it.
    static void kept(const QString& path);
    // Takes a noted path away: a file is deleted, a folder only when empty,
    // an old copy as well (its target keeps the new content). True when it
    // is gone; false when it stays, noted until its transmitter is back.
    static bool remove(const QString& path);
    // Puts an old copy back under its target's name (the new content must
    // have gone first). True when done; false when it could not be, and it
    // stays noted for when its transmitter is back unless something of the
    // user's stands at the target.
    static bool putBack(const QString& oldCopy);

    // Takes away what steps left on the transmitter now at root: new copies,
    // downloads and folders go, an old copy goes back to its target. Run by
    // DiskGuard::check once the disk is known to be that transmitter.
    static void cleanUp(const QString& root, const DiskIdentity& identity);
};
