#include "transmitter/TemporaryFiles.h"

#include "online/SaveFileDownloader.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/DiskIdentity.h"
#include "transmitter/TransmitterLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

const char* const TemporaryFiles::NewCopySuffix = ".vtnew";
const char* const TemporaryFiles::OldCopySuffix = ".vtold";
const char* const TemporaryFiles::DownloadSuffix = SaveFileDownloader::tempSuffix;

namespace {

struct Noted
{
    QString root;
    DiskIdentity identity;
    QString target; // of an old copy that must go back there
    bool folder = false;
    bool left = false; // its step could not take it away
};

QMutex notesMutex;

QHash<QString, Noted>& notes()
{
    static QHash<QString, Noted> noted;
    return noted;
}

enum class Kind
{
    Missing,
    File,
    Folder,
    Other // a link or anything else at the name: never ours
};

Kind kindOf(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Kind::File;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return Kind::Other;
}

// Forgets the note, or marks it left when it must wait for its transmitter.
void settle(const QString& path, bool gone)
{
    QMutexLocker lock(&notesMutex);
    const auto found = notes().find(path);
    if (found == notes().end())
        return;
    if (gone)
        notes().erase(found);
    else
        found->left = true;
}

// Deletes a file or an empty folder of ours, on its own transmitter only:
// while that one is away (or another is in its place) it waits. A name that
// is missing has gone already; anything else at the name is not ours.
bool takeAway(const QString& path, const Noted& note)
{
    if (DiskIdentity::of(note.root) != note.identity) {
        qCWarning(lcTransmitter).noquote() << "Left until its transmitter is back:" << path;
        return false;
    }
    switch (kindOf(path)) {
    case Kind::File:
        if (note.folder || QFile::remove(path))
            return true;
        break;
    case Kind::Folder:
        // A folder that holds something else now is no longer ours alone.
        if (!note.folder || ::rmdir(QFile::encodeName(path).constData()) == 0 || errno == ENOTEMPTY
            || errno == EEXIST)
            return true;
        break;
    case Kind::Other:
    case Kind::Missing:
        return true;
    }
    qCWarning(lcTransmitter).noquote() << "Cannot take away" << path;
    return false;
}

} // namespace

QString TemporaryFiles::freeName(const QString& target, const QString& suffix)
{
    const auto namesSomething = [](const QString& path) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink();
    };
    QString name = target + suffix;
    for (int n = 1; namesSomething(name); ++n)
        name = target + QLatin1Char('.') + QString::number(n) + suffix;
    return name;
}

void TemporaryFiles::made(const DiskGuard& disk, const QString& path)
{
    QMutexLocker lock(&notesMutex);
    notes().insert(path, { QDir::cleanPath(disk.root()), disk.identity(), QString(), false, false });
}

void TemporaryFiles::madeFolder(const DiskGuard& disk, const QString& path)
{
    QMutexLocker lock(&notesMutex);
    notes().insert(path, { QDir::cleanPath(disk.root()), disk.identity(), QString(), true, false });
}

void TemporaryFiles::movedAside(const DiskGuard& disk, const QString& oldCopy, const QString& target)
{
    QMutexLocker lock(&notesMutex);
    notes().insert(oldCopy, { QDir::cleanPath(disk.root()), disk.identity(), target, false, false });
}

void TemporaryFiles::kept(const QString& path)
{
    QMutexLocker lock(&notesMutex);
    notes().remove(path);
}

bool TemporaryFiles::remove(const QString& path)
{
    Noted note;
    {
        QMutexLocker lock(&notesMutex);
        const auto found = notes().find(path);
        if (found == notes().end())
            return true;
        // An old copy taken away leaves the new content at its target.
        found->target.clear();
        note = found.value();
    }
    const bool gone = takeAway(path, note);
    settle(path, gone);
    return gone;
}

bool TemporaryFiles::putBack(const QString& oldCopy)
{
    Noted note;
    {
        QMutexLocker lock(&notesMutex);
        note = notes().value(oldCopy);
    }
    if (note.target.isEmpty())
        return false;
    bool done = false;
    if (DiskIdentity::of(note.root) != note.identity) {
        qCWarning(lcTransmitter).noquote() << "The old content waits in" << oldCopy << "for its transmitter";
    } else if (kindOf(note.target) != Kind::Missing) {
        // Something stands at the target: the old content stays where it is.
        qCWarning(lcTransmitter).noquote() << "The old content stays in" << oldCopy;
        kept(oldCopy);
        return false;
    } else {
        done = QFile::rename(oldCopy, note.target);
    }
    settle(oldCopy, done);
    return done;
}

void TemporaryFiles::cleanUp(const QString& root, const DiskIdentity& identity)
{
    const QString folder = QDir::cleanPath(root);
    QList<QPair<QString, Noted>> left;
    {
        QMutexLocker lock(&notesMutex);
        for (auto it = notes().begin(); it != notes().end();) {
            if (it->left && it->root == folder && it->identity == identity) {
                left.append({ it.key(), it.value() });
                it = notes().erase(it);
            } else {
                ++it;
            }
        }
    }
    // Files first, so that an old copy finds its target free and a folder
    // finds itself empty; then old copies; then folders, innermost first.
    QList<QPair<QString, Noted>> files;
    QList<QPair<QString, Noted>> oldCopies;
    QList<QPair<QString, Noted>> folders;
    for (const auto& entry : qAsConst(left)) {
        if (!entry.second.target.isEmpty())
            oldCopies.append(entry);
        else if (entry.second.folder)
            folders.append(entry);
        else
            files.append(entry);
    }
    std::sort(
        folders.begin(), folders.end(), [](const QPair<QString, Noted>& a, const QPair<QString, Noted>& b) {
            return a.first.size() > b.first.size();
        });
    QList<QPair<QString, Noted>> staying;
    for (const auto& entry : files + oldCopies + folders) {
        bool done = false;
        if (entry.second.target.isEmpty()) {
            done = takeAway(entry.first, entry.second);
            if (done)
                qCInfo(lcTransmitter).noquote() << "Took away what a step left:" << entry.first;
        } else if (kindOf(entry.first) == Kind::Missing) {
            done = true;
        } else if (kindOf(entry.second.target) != Kind::Missing) {
            qCWarning(lcTransmitter).noquote() << "The old content stays in" << entry.first;
            done = true;
        } else {
            done = QFile::rename(entry.first, entry.second.target);
            if (done)
                qCInfo(lcTransmitter).noquote() << "Put back the old content of" << entry.second.target;
        }
        if (!done)
            staying.append(entry);
    }
    QMutexLocker lock(&notesMutex);
    for (const auto& entry : qAsConst(staying))
        notes().insert(entry.first, entry.second);
}
