#include "transmitter/TemporaryFiles.h"

#include "core/AppConfig.h"
#include "core/ConfinedPath.h"
#include "online/SaveFileDownloader.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/FreeName.h"
#include "transmitter/TransmitterLog.h"

#include <QDir>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

const char* const TemporaryFiles::NewCopySuffix = ".vtnew";
const char* const TemporaryFiles::OldCopySuffix = ".vtold";
const char* const TemporaryFiles::DownloadSuffix = SaveFileDownloader::tempSuffix;

namespace {

enum class Kind
{
    Missing,
    File,
    Folder,
    Other, // a link or anything else at the name, or reached through one: never ours
    Unreachable // the disk does not answer
};

// What is at the path, looked at through the folder held for its disk.
Kind kindOf(const HeldFolder& on, const QString& path)
{
    const QString relative = on.relativeOf(path);
    struct statx info;
    if (relative.isEmpty())
        return Kind::Other;
    if (!on.stat(relative, info))
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing
            : errno == ELOOP || errno == EXDEV     ? Kind::Other
                                                   : Kind::Unreachable;
    if (S_ISREG(info.stx_mode))
        return Kind::File;
    if (S_ISDIR(info.stx_mode))
        return Kind::Folder;
    return Kind::Other;
}

QString relativeTo(const QString& root, const QString& path)
{
    return path.isEmpty() ? QString() : QDir(root).relativeFilePath(path);
}

// The noted path below root, or an empty text for one that leaves it: a
// damaged or planted note never reaches beyond the disk. A link on the way
// is refused when the path is used, through the folder held.
QString confined(const QString& root, const QString& relative)
{
    if (!ConfinedPath::isConfined(relative))
        return QString();
    return QDir::cleanPath(root + QLatin1Char('/') + relative);
}

} // namespace

QString TemporaryFiles::freeName(const HeldFolder& on, const QString& target, const QString& suffix)
{
    return ::freeName(target, suffix, [&on](const QString& name) {
        // Anything at the name itself takes it; a link, a file or a foreign
        // disk on the way to it makes every name beside it unreachable.
        const QString relative = on.relativeOf(name);
        struct statx info;
        if (relative.isEmpty()) {
            errno = EINVAL;
            return NameLook::Blocked;
        }
        if (on.stat(relative, info))
            return NameLook::Taken;
        return errno == ENOENT ? NameLook::Free : NameLook::Blocked;
    });
}

TemporaryFiles& TemporaryFiles::program()
{
    static TemporaryFiles notes(AppConfig::dataFolder() + QStringLiteral("/transmitter-leftovers"));
    return notes;
}

TemporaryFiles::TemporaryFiles(const QString& notesFolder)
    : folder(notesFolder)
{
    // A damaged file is kept aside and said at once, not at the first step,
    // unless another program holds the notes folder: never waited for here,
    // as the first to ask may be the window.
    claimLeftovers(TargetDisk(), NotesFolder::NoWait);
}

void TemporaryFiles::store(QMutexLocker& lock, Store how)
{
    const QVector<Note> now = notes.values().toVector();
    const quint64 version = ++changes;
    lock.unlock();
    folder.store(now, version, how);
}

void TemporaryFiles::note(
    const DiskGuard& disk, const QString& path, const QString& target, bool folderMade, const QString& stateOf)
{
    const FileState state = FileState::of(disk.folder(), disk.folder().relativeOf(stateOf));
    QMutexLocker lock(&mutex);
    Note made { disk.target(), path, target, folderMade, false, false, state, folder.self() };
    made.state.complete = made.state.known;
    notes.insert(path, made);
    store(lock, Store::OnTheDisk);
}

void TemporaryFiles::made(const DiskGuard& disk, const QString& path, const QString& likeFile)
{
    note(disk, path, QString(), false, likeFile);
}

void TemporaryFiles::wrote(const DiskGuard& disk, const QString& path, bool complete)
{
    const FileState state = FileState::of(disk.folder(), disk.folder().relativeOf(path));
    QMutexLocker lock(&mutex);
    const auto found = notes.find(path);
    if (found == notes.end())
        return;
    found->state = state;
    found->state.complete = complete && state.known;
    store(lock, Store::Written);
}

void TemporaryFiles::madeFolder(const DiskGuard& disk, const QString& path)
{
    note(disk, path, QString(), true, QString());
}

void TemporaryFiles::movingAside(const DiskGuard& disk, const QString& oldCopy, const QString& target)
{
    note(disk, oldCopy, target, false, target);
}

void TemporaryFiles::placed(const QString& staged, const QString& target)
{
    QMutexLocker lock(&mutex);
    notes.remove(staged);
    const auto found = notes.find(target);
    if (found != notes.end())
        found->placed = true;
    store(lock, Store::Written);
}

void TemporaryFiles::committed(const QStringList& targets, const QStringList& oldCopies)
{
    QMutexLocker lock(&mutex);
    for (const QString& target : targets)
        notes.remove(target);
    for (const QString& oldCopy : oldCopies) {
        const auto found = notes.find(oldCopy);
        if (found != notes.end())
            found->target.clear();
    }
    store(lock, Store::OnTheDisk);
}

void TemporaryFiles::kept(const QString& path)
{
    QMutexLocker lock(&mutex);
    if (notes.remove(path) > 0)
        store(lock, Store::Written);
}

void TemporaryFiles::settle(const QString& path, bool gone)
{
    QMutexLocker lock(&mutex);
    const auto found = notes.find(path);
    if (found == notes.end())
        return;
    if (gone)
        notes.erase(found);
    else
        found->left = true;
    store(lock, Store::Written);
}

QString TemporaryFiles::refusalFor(const Note& note)
{
    const QString root = note.disk.root;
    if (confined(root, relativeTo(root, note.path)) != note.path
        || (!note.target.isEmpty() && confined(root, relativeTo(root, note.target)) != note.target))
        return QStringLiteral("it is not below the transmitter's folder %1").arg(root);
    return QString();
}

bool TemporaryFiles::takeAway(const Note& note, const HeldFolder& on)
{
    const QString refused = refusalFor(note);
    if (!refused.isEmpty()) {
        qCWarning(lcTransmitter).noquote() << "Not touched:" << note.path << "-" << refused;
        return true;
    }
    const QString& path = note.path;
    const QString relative = on.relativeOf(path);
    switch (kindOf(on, path)) {
    case Kind::File:
        if (note.folder)
            return true;
        // Made by the step, not yet written: the program ended in between,
        // and what is there is not known as ours.
        if (!note.state.matches(on, relative)) {
            qCWarning(lcTransmitter).noquote()
                << "Left on the transmitter:" << path
                << "is not the file its step wrote (it was changed or put there since), so it stays";
            return true;
        }
        if (on.removeFile(relative))
            return true;
        break;
    case Kind::Folder:
        // A folder that holds something else now is no longer ours alone.
        if (!note.folder || on.removeFolder(relative) || errno == ENOTEMPTY || errno == EEXIST)
            return true;
        break;
    case Kind::Other:
        qCWarning(lcTransmitter).noquote() << "Not touched:" << path << "- it is no file of ours, or it is reached through a link";
        return true;
    case Kind::Missing:
        return true;
    case Kind::Unreachable:
        // While its transmitter is away it waits.
        qCWarning(lcTransmitter).noquote() << "Left until its transmitter is back:" << path;
        return false;
    }
    qCWarning(lcTransmitter).noquote() << "Cannot take away" << path;
    return false;
}

bool TemporaryFiles::remove(const DiskGuard& disk, const QString& path)
{
    Note found;
    {
        QMutexLocker lock(&mutex);
        const auto it = notes.find(path);
        if (it == notes.end())
            return true;
        // An old copy taken away leaves the new content at its target.
        it->target.clear();
        found = it.value();
    }
    // The step takes away its own file, made with a name nothing had, which
    // it may have written on since it noted it: the same file is enough. What
    // waited for its transmitter must be as its step left it.
    const HeldFolder& on = disk.folder();
    if (!found.left) {
        if (!found.state.known)
            found.state = FileState::of(on, on.relativeOf(path));
        found.state.complete = false;
    }
    const bool gone = on.isHeld() && takeAway(found, on);
    settle(path, gone);
    return gone;
}

bool TemporaryFiles::restoreOldCopy(const Note& note, const HeldFolder& on)
{
    const QString refused = refusalFor(note);
    if (!refused.isEmpty()) {
        qCWarning(lcTransmitter).noquote() << "Not touched:" << note.path << "-" << refused;
        return true;
    }
    const Kind oldCopy = kindOf(on, note.path);
    const Kind target = kindOf(on, note.target);
    if (oldCopy == Kind::Unreachable || target == Kind::Unreachable) {
        qCWarning(lcTransmitter).noquote()
            << "The old content waits in" << note.path << "for its transmitter";
        return false;
    }
    if (oldCopy == Kind::Missing)
        return true;
    if (oldCopy == Kind::Other) {
        qCWarning(lcTransmitter).noquote() << "Not touched:" << note.path << "- it is reached through a link";
        return true;
    }
    if (target != Kind::Missing) {
        // Something stands at the target: the old content stays where it is.
        qCWarning(lcTransmitter).noquote()
            << "The old content stays in" << note.path << "beside" << note.target << "which is there again";
        return true;
    }
    if (!note.state.matches(on, on.relativeOf(note.path))) {
        qCWarning(lcTransmitter).noquote()
            << "Left on the transmitter:" << note.path
            << "was changed since it was moved aside, so it does not go back to" << note.target;
        return true;
    }
    return on.rename(on.relativeOf(note.path), on.relativeOf(note.target));
}

bool TemporaryFiles::putBack(const DiskGuard& disk, const QString& oldCopy)
{
    Note found;
    {
        QMutexLocker lock(&mutex);
        found = notes.value(oldCopy);
    }
    if (found.target.isEmpty())
        return false;
    const HeldFolder& on = disk.folder();
    const bool standing = kindOf(on, found.target) != Kind::Missing;
    const bool settled = on.isHeld() && restoreOldCopy(found, on);
    settle(oldCopy, settled);
    return settled && !standing;
}

QString TemporaryFiles::shownName(const Note& note)
{
    if (!note.target.isEmpty())
        return relativeTo(note.disk.root, note.target);
    // A download of a new copy carries both suffixes. A number that freeName
    // put before a suffix stays: the target's own name may end in one.
    QString name = relativeTo(note.disk.root, note.path);
    for (const char* suffix : { DownloadSuffix, NewCopySuffix, OldCopySuffix }) {
        if (name.endsWith(QLatin1String(suffix)))
            name.chop(int(qstrlen(suffix)));
    }
    return name;
}

QStringList TemporaryFiles::leftOn(const TargetDisk& disk)
{
    QStringList left;
    for (const Note& ended : folder.ofEndedPrograms()) {
        if (ended.disk.isSameTransmitter(disk))
            left.append(shownName(ended));
    }
    {
        QMutexLocker lock(&mutex);
        for (const Note& note : qAsConst(notes)) {
            if (note.left && note.disk.isSameTransmitter(disk))
                left.append(shownName(note));
        }
    }
    std::sort(left.begin(), left.end());
    left.erase(std::unique(left.begin(), left.end()), left.end());
    return left;
}

void TemporaryFiles::claimLeftovers(const TargetDisk& now, int waitMs)
{
    // What an ended program left on a disk that nothing tells from others
    // can never be known to be on that disk again: said, and forgotten.
    const auto take = [&now](const Note& ended) {
        return !ended.disk.identity.isDistinct() || ended.disk.isSameTransmitter(now);
    };
    const auto adopt = [this, &now](const QVector<Note>& taken) {
        QMutexLocker lock(&mutex);
        for (const Note& ended : taken) {
            if (!ended.disk.identity.isDistinct()) {
                qCWarning(lcTransmitter).noquote()
                    << QStringLiteral("%1 may still be on the transmitter that was at %2: nothing tells that "
                                      "transmitter from another, so it is not taken away.")
                           .arg(relativeTo(ended.disk.root, ended.path), ended.disk.root);
                continue;
            }
            // The same transmitter may be mounted elsewhere now.
            Note taken = ended;
            taken.path = confined(now.root, relativeTo(ended.disk.root, ended.path));
            taken.target = ended.target.isEmpty()
                ? QString()
                : confined(now.root, relativeTo(ended.disk.root, ended.target));
            if (taken.path.isEmpty() || (!ended.target.isEmpty() && taken.target.isEmpty())) {
                qCWarning(lcTransmitter).noquote()
                    << "A note of what a step left names" << relativeTo(ended.disk.root, ended.path)
                    << "outside the transmitter's folder or through a link; nothing is touched for it";
                continue;
            }
            taken.disk = now;
            taken.left = true;
            taken.owner = folder.self();
            notes.insert(taken.path, taken);
        }
        // In this program's notes first, so that an end in between loses none.
        store(lock, Store::OnTheDisk);
    };
    if (!folder.claim(take, adopt, waitMs) && waitMs > 0)
        qCWarning(lcTransmitter).noquote()
            << "Another program holds the notes of what steps left on transmitters: what ended programs "
               "left on this one is taken away at a later look.";
}

void TemporaryFiles::cleanUp(const TargetDisk& disk)
{
    // One cleanup at a time: a step that begins waits here until what
    // earlier steps left is gone. Two at once would work on the same notes,
    // each taking what the other just took away, or put back, for a change
    // made on the transmitter since.
    std::unique_lock<QMutex> oneAtATime(cleaning, std::try_to_lock);
    if (!oneAtATime.owns_lock()) {
        qCInfo(lcTransmitter).noquote()
            << "Waits for the cleanup under way before it looks at what steps left on" << disk.root;
        oneAtATime.lock();
    }
    // Held before it is looked at, so that what is taken away is on the disk looked at.
    const HeldFolder on = HeldFolder::open(disk.root);
    const TargetDisk now = TargetDisk::at(disk.root, disk.hw);
    if (!on.isHeld() || !disk.isSameTransmitter(now) || !on.isAtRoot())
        return;
    claimLeftovers(now, ClaimWaitMs);
    QList<QPair<QString, Note>> left; // the note's key, and the note as on the disk now
    {
        QMutexLocker lock(&mutex);
        for (auto it = notes.begin(); it != notes.end(); ++it) {
            if (!it->left || !it->disk.isSameTransmitter(now))
                continue;
            Note rebased = it.value();
            rebased.path = confined(now.root, relativeTo(rebased.disk.root, it.key()));
            rebased.target = rebased.target.isEmpty()
                ? QString()
                : confined(now.root, relativeTo(rebased.disk.root, rebased.target));
            rebased.disk = now;
            // Unchanged in the notes until it is done with, should the program end meanwhile.
            left.append({ it.key(), rebased });
        }
    }
    if (left.isEmpty())
        return;
    // Files first, so that an old copy finds its target free and a folder
    // finds itself empty; then old copies; then folders, innermost first.
    const auto rank = [](const Note& entry) { return !entry.target.isEmpty() ? 1 : entry.folder ? 2 : 0; };
    std::stable_sort(
        left.begin(), left.end(), [&rank](const QPair<QString, Note>& a, const QPair<QString, Note>& b) {
            return rank(a.second) != rank(b.second) ? rank(a.second) < rank(b.second)
                                                    : a.second.path.size() > b.second.path.size();
        });
    QStringList done;
    QSet<QString> deletedSince; // new content a step put in place, deleted on the transmitter since
    for (const auto& pair : qAsConst(left)) {
        const Note& entry = pair.second;
        bool finished = false;
        const bool there = kindOf(on, entry.path) != Kind::Missing;
        if (entry.path.isEmpty()) {
            qCWarning(lcTransmitter).noquote()
                << "Not touched:" << pair.first << "- it is reached through a link on the transmitter";
            finished = true;
        } else if (entry.target.isEmpty()) {
            finished = takeAway(entry, on);
            if (finished && there && kindOf(on, entry.path) == Kind::Missing)
                qCInfo(lcTransmitter).noquote() << "Took away what a step left:" << entry.path;
            if (finished && !there && entry.placed && refusalFor(entry).isEmpty()) {
                qCWarning(lcTransmitter).noquote()
                    << entry.path
                    << "was deleted on the transmitter after its step put it there: it stays deleted";
                deletedSince.insert(entry.path);
            }
        } else if (deletedSince.contains(entry.target)) {
            if (there)
                qCWarning(lcTransmitter).noquote()
                    << "The old content of" << entry.target << "stays in" << entry.path
                    << "and does not go back: the file was deleted on the transmitter since";
            finished = true;
        } else {
            const bool free = kindOf(on, entry.target) == Kind::Missing;
            finished = restoreOldCopy(entry, on);
            if (finished && there && free && kindOf(on, entry.path) == Kind::Missing
                && kindOf(on, entry.target) != Kind::Missing)
                qCInfo(lcTransmitter).noquote() << "Put back the old content of" << entry.target;
        }
        if (finished)
            done.append(pair.first);
    }
    QMutexLocker lock(&mutex);
    for (const QString& key : qAsConst(done)) {
        // A step that began since may have noted a file of its own under the same name.
        const auto found = notes.find(key);
        if (found != notes.end() && found->left)
            notes.erase(found);
    }
    store(lock, Store::Written);
}
