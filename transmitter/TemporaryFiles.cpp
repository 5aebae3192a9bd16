#include "transmitter/TemporaryFiles.h"

#include "core/AppConfig.h"
#include "core/Json.h"
#include "online/SaveFileDownloader.h"
#include "transmitter/TransmitterLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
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

QString relativeTo(const QString& root, const QString& path)
{
    return path.isEmpty() ? QString() : QDir(root).relativeFilePath(path);
}

QString under(const QString& root, const QString& relative)
{
    return relative.isEmpty() ? QString() : QDir::cleanPath(root + QLatin1Char('/') + relative);
}

void writeMember(Json& json, const char* key, const QString& value)
{
    json.writeKey(key);
    json.writeString(value.toUtf8().constData());
    json.endMember();
}

QString readMember(const char* key, const JsonObject* object)
{
    const CString* text = jsonGetString(key, object);
    return text ? QString::fromUtf8(text->text(), int(text->length())) : QString();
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

TemporaryFiles& TemporaryFiles::program()
{
    static TemporaryFiles notes(AppConfig::dataFolder() + QStringLiteral("/transmitter-leftovers.jsn"));
    return notes;
}

TemporaryFiles::TemporaryFiles(const QString& notesFile)
    : file(notesFile)
{
    load();
}

void TemporaryFiles::note(const TargetDisk& disk, const QString& path, const QString& target, bool folder)
{
    QMutexLocker lock(&mutex);
    notes.insert(path, { QDir::cleanPath(disk.root), disk.identity, target, folder, false });
}

void TemporaryFiles::made(const TargetDisk& disk, const QString& path)
{
    note(disk, path, QString(), false);
}

void TemporaryFiles::madeFolder(const TargetDisk& disk, const QString& path)
{
    note(disk, path, QString(), true);
}

void TemporaryFiles::movedAside(const TargetDisk& disk, const QString& oldCopy, const QString& target)
{
    note(disk, oldCopy, target, false);
}

void TemporaryFiles::kept(const QString& path)
{
    QMutexLocker lock(&mutex);
    const auto found = notes.find(path);
    if (found == notes.end())
        return;
    const bool waited = found->left;
    notes.erase(found);
    if (waited)
        save();
}

void TemporaryFiles::settle(const QString& path, bool gone)
{
    QMutexLocker lock(&mutex);
    const auto found = notes.find(path);
    if (found == notes.end())
        return;
    const bool waited = found->left;
    if (gone)
        notes.erase(found);
    else
        found->left = true;
    if (waited || !gone)
        save();
}

bool TemporaryFiles::takeAway(const QString& path, const Noted& note)
{
    // While its transmitter is away, or another disk is in its place, it waits.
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

bool TemporaryFiles::remove(const QString& path)
{
    Noted found;
    {
        QMutexLocker lock(&mutex);
        const auto it = notes.find(path);
        if (it == notes.end())
            return true;
        // An old copy taken away leaves the new content at its target.
        it->target.clear();
        found = it.value();
    }
    const bool gone = takeAway(path, found);
    settle(path, gone);
    return gone;
}

bool TemporaryFiles::restoreOldCopy(const QString& oldCopy, const Noted& note)
{
    if (DiskIdentity::of(note.root) != note.identity) {
        qCWarning(lcTransmitter).noquote() << "The old content waits in" << oldCopy << "for its transmitter";
        return false;
    }
    if (kindOf(note.target) != Kind::Missing) {
        // Something stands at the target: the old content stays where it is.
        qCWarning(lcTransmitter).noquote() << "The old content stays in" << oldCopy;
        return true;
    }
    return QFile::rename(oldCopy, note.target);
}

bool TemporaryFiles::putBack(const QString& oldCopy)
{
    Noted found;
    {
        QMutexLocker lock(&mutex);
        found = notes.value(oldCopy);
    }
    if (found.target.isEmpty())
        return false;
    const bool standing = kindOf(found.target) != Kind::Missing;
    const bool settled = restoreOldCopy(oldCopy, found);
    settle(oldCopy, settled);
    return settled && !standing;
}

QStringList TemporaryFiles::leftOn(const DiskIdentity& identity) const
{
    QStringList left;
    QMutexLocker lock(&mutex);
    for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
        if (it->left && it->identity.isSameDisk(identity))
            left.append(relativeTo(it->root, it.key()));
    }
    std::sort(left.begin(), left.end());
    return left;
}

void TemporaryFiles::cleanUp(const TargetDisk& disk)
{
    // Only a transmitter that can be told from others is known to be the one
    // the notes were made on.
    const DiskIdentity now = DiskIdentity::of(disk.root);
    if (!now.isSameDisk(disk.identity))
        return;
    const QString root = QDir::cleanPath(disk.root);
    QList<Entry> left;
    {
        QMutexLocker lock(&mutex);
        for (auto it = notes.begin(); it != notes.end();) {
            if (it->left && it->identity.isSameDisk(now)) {
                // The same transmitter may be mounted elsewhere now.
                Noted rebased = it.value();
                rebased.target = under(root, relativeTo(rebased.root, rebased.target));
                const QString path = under(root, relativeTo(rebased.root, it.key()));
                rebased.root = root;
                left.append({ path, rebased });
                it = notes.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (left.isEmpty())
        return;
    // Files first, so that an old copy finds its target free and a folder
    // finds itself empty; then old copies; then folders, innermost first.
    const auto rank = [](const Entry& entry) {
        return !entry.second.target.isEmpty() ? 1 : entry.second.folder ? 2 : 0;
    };
    std::stable_sort(left.begin(), left.end(), [&rank](const Entry& a, const Entry& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a.first.size() > b.first.size();
    });
    QList<Entry> staying;
    for (const Entry& entry : qAsConst(left)) {
        bool done = false;
        if (entry.second.target.isEmpty()) {
            done = takeAway(entry.first, entry.second);
            if (done)
                qCInfo(lcTransmitter).noquote() << "Took away what a step left:" << entry.first;
        } else {
            done = kindOf(entry.first) == Kind::Missing || restoreOldCopy(entry.first, entry.second);
            if (done)
                qCInfo(lcTransmitter).noquote() << "Put back the old content of" << entry.second.target;
        }
        if (!done)
            staying.append(entry);
    }
    QMutexLocker lock(&mutex);
    for (const Entry& entry : qAsConst(staying))
        notes.insert(entry.first, entry.second);
    save();
}

void TemporaryFiles::load()
{
    JsonFileReader reader(file);
    Json json;
    if (!QFileInfo::exists(file) || json.parse(reader) != JsonError::Ok)
        return;
    const JsonArray* entries = json.root().asArray();
    for (int i = 0; entries && i < entries->count(); ++i) {
        const JsonObject* entry = jsonObjectAt(i, entries);
        const DiskIdentity identity = DiskIdentity::fromString(readMember("disk", entry));
        const QString root = readMember("root", entry);
        const QString path = readMember("path", entry);
        const qint32* folder = jsonGetInt("folder", entry);
        if (!identity.isValid() || root.isEmpty() || path.isEmpty())
            continue;
        notes.insert(under(root, path),
            { root, identity, under(root, readMember("target", entry)), folder && *folder != 0, true });
    }
}

void TemporaryFiles::save() const
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    JsonFileWriter writer(file);
    Json json;
    json.beginWrite(writer);
    json.beginArray();
    for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
        if (!it->left)
            continue;
        json.beginObject();
        writeMember(json, "disk", it->identity.toString());
        writeMember(json, "root", it->root);
        writeMember(json, "path", relativeTo(it->root, it.key()));
        writeMember(json, "target", relativeTo(it->root, it->target));
        json.writeKey("folder");
        json.writeInt(it->folder ? 1 : 0);
        json.endMember();
        json.endObject();
    }
    json.endArray();
    if (json.endWrite() != JsonError::Ok)
        qCWarning(lcTransmitter).noquote() << "The notes of what steps left cannot be written to" << file;
}
