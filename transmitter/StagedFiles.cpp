#include "transmitter/StagedFiles.h"

#include "transmitter/DiskGuard.h"
#include "transmitter/TemporaryFiles.h"
#include "transmitter/TransmitterLog.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Set on the application's thread while a worker's thread may commit.
QMutex changeMutex;

std::function<void()>& changeFunction()
{
    static std::function<void()> function;
    return function;
}

// A test stops the program here, after a change on the disk.
void changed()
{
    QMutexLocker lock(&changeMutex);
    const std::function<void()> function = changeFunction();
    lock.unlock();
    if (function)
        function();
}

// Through the folder held, never over an existing file.
bool renameFile(const HeldFolder& on, const QString& from, const QString& to)
{
    const bool renamed = on.rename(on.relativeOf(from), on.relativeOf(to));
    if (renamed)
        changed();
    return renamed;
}

bool namesSomething(const HeldFolder& on, const QString& path)
{
    struct statx info;
    return on.stat(on.relativeOf(path), info) || (errno != ENOENT && errno != ENOTDIR);
}

} // namespace

StagedFiles::StagedFiles(const DiskGuard& disk)
    : disk(disk)
{
}

StagedFiles::~StagedFiles()
{
    discard();
}

void StagedFiles::setChangeFunction(std::function<void()> function)
{
    QMutexLocker lock(&changeMutex);
    changeFunction() = std::move(function);
}

void StagedFiles::add(const QString& staged, const QString& target)
{
    pairs.append({ staged, target, QString(), false });
}

bool StagedFiles::commit()
{
    const HeldFolder& on = disk.folder();
    for (Pair& pair : pairs) {
        if (namesSomething(on, pair.target)) {
            const QString oldCopy
                = TemporaryFiles::freeName(on, pair.target, QLatin1String(TemporaryFiles::OldCopySuffix));
            // Noted before it moves, so that a program that ends in between leaves a note of it.
            if (!oldCopy.isEmpty())
                TemporaryFiles::program().movingAside(disk, oldCopy, pair.target);
            if (oldCopy.isEmpty() || !renameFile(on, pair.target, oldCopy)) {
                const int reason = errno;
                if (!oldCopy.isEmpty())
                    TemporaryFiles::program().kept(oldCopy);
                error = QCoreApplication::translate("StagedFiles", "The file %1 cannot be moved aside: %2.")
                            .arg(pair.target, HeldFolder::errorText(reason));
                rollBack();
                return false;
            }
            pair.oldCopy = oldCopy;
        }
        // Until every file is in place, the new content under the target's name is ours to take back.
        TemporaryFiles::program().made(disk, pair.target, pair.staged);
        if (!renameFile(on, pair.staged, pair.target)) {
            const int reason = errno;
            TemporaryFiles::program().kept(pair.target);
            error = QCoreApplication::translate("StagedFiles", "The new file %1 cannot take its name: %2.")
                        .arg(pair.target, HeldFolder::errorText(reason));
            rollBack();
            return false;
        }
        TemporaryFiles::program().placed(pair.staged, pair.target);
        pair.inPlace = true;
    }
    // The one instant after which the files count as in place, all of them:
    // a program that ends before it has them all undone at the next start,
    // one that ends after it has them all kept.
    QStringList targets;
    QStringList oldCopies;
    for (const Pair& pair : qAsConst(pairs)) {
        targets.append(pair.target);
        if (!pair.oldCopy.isEmpty())
            oldCopies.append(pair.oldCopy);
    }
    TemporaryFiles::program().committed(targets, oldCopies);
    committed = true;
    bool removed = true;
    for (const Pair& pair : qAsConst(pairs)) {
        if (pair.oldCopy.isEmpty())
            continue;
        if (!TemporaryFiles::program().remove(disk, pair.oldCopy)) {
            error = QCoreApplication::translate("StagedFiles",
                "%1 has its new content, but its old content cannot be removed from beside it.")
                        .arg(pair.target);
            removed = false;
        }
        changed();
    }
    pairs.clear();
    return removed;
}

void StagedFiles::rollBack()
{
    // Newest first, so each target is restored from its own old copy.
    for (int i = pairs.size() - 1; i >= 0; --i) {
        Pair& pair = pairs[i];
        if (pair.inPlace && !TemporaryFiles::program().remove(disk, pair.target))
            qCWarning(lcTransmitter).noquote() << "The new file stays in" << pair.target;
        pair.inPlace = false;
        if (!pair.oldCopy.isEmpty())
            TemporaryFiles::program().putBack(disk, pair.oldCopy);
        pair.oldCopy.clear();
    }
}

bool StagedFiles::discard()
{
    bool allGone = true;
    for (const Pair& pair : qAsConst(pairs)) {
        if (!pair.inPlace)
            allGone = TemporaryFiles::program().remove(disk, pair.staged) && allGone;
    }
    pairs.clear();
    return allGone;
}
