#include "transmitter/LogRemover.h"

#include "transmitter/DiskGuard.h"
#include "transmitter/TransmitterLog.h"

#include <QCoreApplication>
#include <QStringList>

#include <cerrno>

namespace {

// One deletion, name by name, through the folder its guard holds.
class Removal
{
public:
    Removal(const DiskGuard& guard, const std::function<bool()>& stopped)
        : guard(guard)
        , on(guard.folder())
        , stopped(stopped)
    {
    }

    // A file; with orFolder, a folder in its place goes with what it holds.
    bool takeFile(const QString& relative, bool orFolder = false)
    {
        if (!goOn())
            return false;
        if (on.removeFile(relative)) {
            gone.append(relative);
            return true;
        }
        // A folder itself, not a link to one: unlinkat does not follow.
        return orFolder && errno == EISDIR ? takeFolder(relative) : failed(relative);
    }
    bool takeFolder(const QString& relative)
    {
        if (!goOn())
            return false;
        QStringList names;
        if (!on.list(relative, &names))
            return failed(relative);
        names.sort();
        for (const QString& name : qAsConst(names)) {
            if (!takeFile(relative + QLatin1Char('/') + name, true))
                return false;
        }
        if (!goOn())
            return false;
        // It held only what was listed, all deleted since.
        if (!on.removeFolder(relative))
            return failed(relative, errno == ENOTEMPTY || errno == EEXIST
                    ? QCoreApplication::translate("LogRemover", "something else was put in it meanwhile")
                    : QString());
        gone.append(relative);
        return true;
    }
    // The folder held is still the one at its path: checked before each
    // deletion, and once more after the last.
    bool stillThere()
    {
        lost = lost || !guard.stillMounted();
        return !lost;
    }

    // Before each deletion: the folder is still there, and no one asked to stop.
    bool goOn()
    {
        cancelled = cancelled || (stillThere() && stopped && stopped());
        return !lost && !cancelled;
    }

    QStringList gone; // what was deleted, in that order
    bool lost = false; // the folder held is no longer at its path
    bool cancelled = false; // asked to stop before a deletion
    QString error; // why a deletion failed, when one did

private:
    // Why, from errno unless given.
    bool failed(const QString& relative, const QString& why = QString())
    {
        error = why.isEmpty() ? HeldFolder::errorText(errno) : why;
        qCWarning(lcTransmitter).noquote() << "Cannot delete" << on.pathOf(relative) << "-" << error;
        return false;
    }

    const DiskGuard& guard;
    const HeldFolder& on;
    const std::function<bool()>& stopped;
};

// What of relative was deleted, name by name below it, when only part of it was.
QString deletedOf(const QString& relative, const QStringList& gone)
{
    QStringList inside;
    for (const QString& name : gone)
        inside.append(name.mid(relative.size() + 1));
    return inside.join(QStringLiteral(", "));
}

} // namespace

bool LogRemover::remove(const TargetDisk& disk, const QString& relative, bool folder, QString* reason,
    const std::function<bool()>& stopped, bool* done)
{
    if (done)
        *done = false;
    DiskGuard guard(disk);
    if (!guard.check(reason)) {
        *reason = DiskGuard::refusal(*reason);
        return false;
    }
    Removal removal(guard, stopped);
    const bool removed = folder ? removal.takeFolder(relative) : removal.takeFile(relative);
    if (removal.stillThere()) {
        if (removal.cancelled)
            *reason = removal.gone.isEmpty()
                ? QCoreApplication::translate(
                    "LogRemover", "Deleting %1 was cancelled: it stays on the transmitter as it was.")
                      .arg(relative)
                : QCoreApplication::translate("LogRemover",
                    "Deleting %1 was cancelled: only %2 were deleted, the rest stays on the transmitter.")
                      .arg(relative, deletedOf(relative, removal.gone));
        else if (!removed)
            *reason = removal.error;
        return removed;
    }
    // Everything was done on the disk held: the user learns what of it is gone from there, and what
    // became of the folder.
    const QString what = removed
        ? QCoreApplication::translate(
            "LogRemover", "%1 was deleted from the transmitter that was at %2 when the step began.")
              .arg(relative, disk.root)
        : removal.gone.isEmpty()
        ? QCoreApplication::translate(
            "LogRemover", "%1 stays as it was on the transmitter that was at %2 when the step began.")
              .arg(relative, disk.root)
        : QCoreApplication::translate("LogRemover",
            "Of %1, only %2 were deleted from the transmitter that was at %3 when the step began.")
              .arg(relative, deletedOf(relative, removal.gone), disk.root);
    *reason = guard.lastWords(what);
    if (done)
        *done = removed;
    qCCritical(lcTransmitter).noquote() << "Deleting" << relative << "stopped:" << *reason;
    return false;
}
