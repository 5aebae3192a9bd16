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
    explicit Removal(const DiskGuard& guard)
        : guard(guard)
        , on(guard.folder())
    {
    }

    // A file; with orFolder, a folder in its place goes with what it holds.
    bool takeFile(const QString& relative, bool orFolder = false)
    {
        if (!stillThere())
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
        if (!stillThere())
            return false;
        QStringList names;
        if (!on.list(relative, &names))
            return failed(relative);
        names.sort();
        for (const QString& name : qAsConst(names)) {
            if (!takeFile(relative + QLatin1Char('/') + name, true))
                return false;
        }
        if (!stillThere())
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

    QStringList gone; // what was deleted, in that order
    bool lost = false; // the folder held is no longer at its path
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
};

} // namespace

bool LogRemover::remove(const TargetDisk& disk, const QString& relative, bool folder, QString* reason)
{
    DiskGuard guard(disk);
    if (!guard.check(reason)) {
        *reason = DiskGuard::refusal(*reason);
        return false;
    }
    Removal removal(guard);
    const bool removed = folder ? removal.takeFolder(relative) : removal.takeFile(relative);
    if (removal.stillThere()) {
        if (!removed)
            *reason = removal.error;
        return removed;
    }
    // Everything was done on the disk held: the user learns what of it is gone from there, and that
    // the disk at the folder now kept all.
    QString what;
    if (removed) {
        what = QCoreApplication::translate("LogRemover",
            "%1 was deleted from the transmitter that was at %2 when the step began; the disk that is at %2 "
            "now was not written to.")
                   .arg(relative, disk.root);
    } else if (removal.gone.isEmpty()) {
        what = guard.keptAsItWas(relative);
    } else {
        QStringList inside;
        for (const QString& name : qAsConst(removal.gone))
            inside.append(name.mid(relative.size() + 1));
        what = QCoreApplication::translate("LogRemover",
            "Of %1, only %2 were deleted from the transmitter that was at %3 when the step began; the disk "
            "that is at %3 now was not written to.")
                   .arg(relative, inside.join(QStringLiteral(", ")), disk.root);
    }
    *reason = DiskGuard::refusal(guard.lostReason()) + QLatin1Char('\n') + what;
    qCCritical(lcTransmitter).noquote() << "Deleting" << relative << "stopped:" << *reason;
    return false;
}
