#include "transmitter/AppRemover.h"

#include "core/ConfinedPath.h"
#include "online/File.h"
#include "online/LuaApp.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/TransmitterLog.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// The file's name below the disk's folder; empty, with a warning, when it would leave the disk.
QString placeOf(const File& file)
{
    const QString relative = ConfinedPath::clean(file.destination.path());
    if (relative.isEmpty())
        qCWarning(lcTransmitter).noquote()
            << "Skipped" << file.destination.shown().text() << "of the app:" << HeldFolder::errorText(EINVAL);
    return relative;
}

bool isFile(const HeldFolder& on, const QString& relative)
{
    struct statx there;
    return on.stat(relative, there) && S_ISREG(there.stx_mode);
}

// Why the file at relative stays, from the errno of its removal.
QString notDeleted(const HeldFolder& on, const QString& relative)
{
    const int error = errno;
    return QCoreApplication::translate("AppRemover", "%1 cannot be deleted: %2.")
        .arg(on.pathOf(relative), HeldFolder::errorText(error));
}

// Removes folder and each parent it leaves empty, stopping below the disk's
// top level: rmdir removes only an empty folder.
void prune(const HeldFolder& on, QString folder)
{
    while (folder.contains(QLatin1Char('/'))) {
        if (!on.removeFolder(folder)) {
            if (errno != ENOENT && errno != ENOTEMPTY && errno != EEXIST)
                qCWarning(lcTransmitter).noquote() << "Failed to remove folder: " + on.pathOf(folder);
            return;
        }
        folder = folder.left(folder.lastIndexOf(QLatin1Char('/')));
    }
}

} // namespace

bool AppRemover::remove(const TargetDisk& disk, const LuaApp& app, QString* reason, bool* done,
    const std::function<bool()>& stopped)
{
    bool removedWhole = false;
    if (!done)
        done = &removedWhole;
    *done = false;
    // Without this, an emptied mount folder made every file "already gone",
    // and another transmitter's disk lost its copy of the app.
    DiskGuard guard(disk);
    if (!guard.check(reason)) {
        *reason = DiskGuard::refusal(*reason);
        qCCritical(lcTransmitter).noquote() << "Failed to remove app " + app.name.text() + ": " + *reason;
        return false;
    }
    // Every removal goes through the folder checked.
    const HeldFolder& on = guard.folder();
    if (const File* main = app.getMainFile()) {
        const QString relative = placeOf(*main);
        if (!relative.isEmpty() && isFile(on, relative) && !on.removeFile(relative)) {
            *reason = notDeleted(on, relative);
            qCCritical(lcTransmitter).noquote() << "Failed to remove app " + app.name.text();
            return false;
        }
    }
    QSet<QString> folders;
    QStringList staying;
    const QVector<File> files = app.files.getAllFiles();
    bool cancelled = false;
    for (const File& file : files) {
        if (stopped && stopped()) {
            cancelled = true;
            break;
        }
        const QString relative = placeOf(file);
        if (relative.isEmpty())
            continue;
        if (relative.contains(QLatin1Char('/')))
            folders.insert(relative.left(relative.lastIndexOf(QLatin1Char('/'))));
        if (isFile(on, relative) && !on.removeFile(relative)) {
            staying.append(notDeleted(on, relative));
            qCWarning(lcTransmitter).noquote() << "Failed to remove file: " + on.pathOf(relative);
        }
    }
    // Deepest first, so a folder's emptied subfolders are gone before it is looked at.
    QStringList ordered = folders.values();
    std::sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
        return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
    });
    for (const QString& folder : qAsConst(ordered))
        prune(on, folder);
    *done = staying.isEmpty() && !cancelled;
    // All of it was done on the disk held: when it has left its folder, the user learns so.
    if (!guard.stillMounted()) {
        const QString where = staying.isEmpty()
            ? QCoreApplication::translate(
                "AppRemover", "%1 was removed from the transmitter that was at %2 when the step began.")
                  .arg(app.name.text(), disk.root)
            : staying.join(QLatin1Char('\n')) + QLatin1Char('\n')
                + QCoreApplication::translate("AppRemover",
                    "The other files of %1 were removed from the transmitter that was at %2 when the step began.")
                      .arg(app.name.text(), disk.root);
        *reason = guard.lastWords(where);
        qCWarning(lcTransmitter).noquote() << "Uninstall of " + app.name.text() + " ended on a disk that went: " + *reason;
        return false;
    }
    if (cancelled) {
        *reason = QCoreApplication::translate("AppRemover",
            "Uninstalling %1 was cancelled: the files deleted until then are gone, the others stay on the "
            "transmitter.")
                      .arg(app.name.text());
        qCWarning(lcTransmitter).noquote() << "Uninstall of " + app.name.text() + " cancelled";
        return false;
    }
    if (staying.isEmpty())
        return true;
    *reason = staying.join(QLatin1Char('\n'));
    qCCritical(lcTransmitter).noquote() << "Failed to remove app " + app.name.text();
    return false;
}
