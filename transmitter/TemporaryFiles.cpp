#include "transmitter/TemporaryFiles.h"

#include "core/AppConfig.h"
#include "core/ConfinedPath.h"
#include "online/SaveFileDownloader.h"
#include "transmitter/TransmitterLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const TemporaryFiles::NewCopySuffix = ".vtnew";
const char* const TemporaryFiles::OldCopySuffix = ".vtold";
const char* const TemporaryFiles::DownloadSuffix = SaveFileDownloader::tempSuffix;

namespace {

// Notes are a few lines each; a file far larger is not ours.
constexpr qint64 MaxNotesBytes = 4 * 1024 * 1024;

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
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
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

// The noted path below root, or an empty text for one that leaves it or goes
// through a link: a damaged or planted note never reaches beyond the disk.
QString confined(const QString& root, const QString& relative)
{
    const QString clean = ConfinedPath::clean(relative);
    if (clean.isEmpty() || clean != relative)
        return QString();
    const QString parent = QFileInfo(clean).path();
    if (parent != QLatin1String(".") && ConfinedPath::resolve(root, parent).isEmpty())
        return QString();
    return QDir::cleanPath(root + QLatin1Char('/') + clean);
}

// Which program, of those running now, a note belongs to: the boot, the
// process and its start, and the notes object within it.
QString bootId()
{
    static const QString id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readLine().trimmed()) : QString();
    }();
    return id;
}

// The start of the process in clock ticks since boot; empty when it runs no more.
QString startOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray stat = file.readAll();
    // The name may hold blanks and parentheses: the fields follow its last ')'.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? QString::fromLatin1(fields.at(19)) : QString();
}

QMutex selvesMutex;

QSet<QString>& liveSelves()
{
    static QSet<QString> selves;
    return selves;
}

QString newSelf()
{
    static std::atomic<int> count { 0 };
    const qint64 pid = ::getpid();
    return QStringLiteral("%1:%2:%3:%4").arg(bootId()).arg(pid).arg(startOf(pid)).arg(++count);
}

QString errorText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

TemporaryFiles::FileState TemporaryFiles::FileState::of(const QString& path)
{
    FileState state;
    struct statx info;
    if (path.isEmpty()
        || ::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
               STATX_BASIC_STATS | STATX_BTIME, &info)
            != 0
        || !S_ISREG(info.stx_mode))
        return state;
    state.known = true;
    state.node = quint64(info.stx_ino);
    if (info.stx_mask & STATX_BTIME)
        state.birthNs = qint64(info.stx_btime.tv_sec) * 1000000000 + info.stx_btime.tv_nsec;
    state.size = qint64(info.stx_size);
    state.modifiedNs = qint64(info.stx_mtime.tv_sec) * 1000000000 + info.stx_mtime.tv_nsec;
    return state;
}

bool TemporaryFiles::FileState::matches(const QString& path) const
{
    const FileState now = of(path);
    if (!known || !now.known)
        return false;
    // A file keeps its birth time across mounts; a FAT file's node does not.
    const bool same = birthNs != 0 || now.birthNs != 0 ? birthNs == now.birthNs : node == now.node;
    return same && (!complete || (size == now.size && modifiedNs == now.modifiedNs));
}

QString TemporaryFiles::FileState::toString() const
{
    if (!known)
        return QString();
    return QStringLiteral("%1;%2;%3;%4;%5")
        .arg(complete ? 1 : 0)
        .arg(node)
        .arg(birthNs)
        .arg(size)
        .arg(modifiedNs);
}

TemporaryFiles::FileState TemporaryFiles::FileState::fromString(const QString& text)
{
    FileState state;
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.size() != 5)
        return state;
    bool read[5] = {};
    const int complete = fields.at(0).toInt(&read[0]);
    state.node = fields.at(1).toULongLong(&read[1]);
    state.birthNs = fields.at(2).toLongLong(&read[2]);
    state.size = fields.at(3).toLongLong(&read[3]);
    state.modifiedNs = fields.at(4).toLongLong(&read[4]);
    state.complete = complete == 1;
    state.known = std::all_of(std::begin(read), std::end(read), [](bool ok) { return ok; });
    return state;
}

QString TemporaryFiles::freeName(const QString& target, const QString& suffix)
{
    QString name = target + suffix;
    for (int n = 1; kindOf(name) != Kind::Missing; ++n)
        name = target + QLatin1Char('.') + QString::number(n) + suffix;
    return name;
}

TemporaryFiles& TemporaryFiles::program()
{
    static TemporaryFiles notes(AppConfig::dataFolder() + QStringLiteral("/transmitter-leftovers"));
    return notes;
}

TemporaryFiles::TemporaryFiles(const QString& notesFolder)
    : folder(notesFolder)
    , self(newSelf())
    , own(QStringLiteral("%1/%2.jsn")
              .arg(notesFolder, QString(self).replace(QLatin1Char(':'), QLatin1Char('_'))))
{
    {
        QMutexLocker lock(&selvesMutex);
        liveSelves().insert(self);
    }
    QMutexLocker lock(&mutex);
    QDir().mkpath(folder);
    const int folderLock = lockFolder();
    // The one file that earlier versions kept for every program joins the others.
    const QString earlier = folder + QStringLiteral(".jsn");
    if (kindOf(earlier) == Kind::File)
        ::rename(QFile::encodeName(earlier).constData(),
            QFile::encodeName(folder + QStringLiteral("/earlier.jsn")).constData());
    // A damaged file is kept aside and said at once, not at the first step.
    // What an ended program left on a disk that nothing tells from others can
    // never be known to be on that disk again: said, and forgotten.
    for (const QString& path : otherFiles()) {
        QVector<Noted> read;
        if (!readNotes(path, &read))
            continue;
        QVector<Noted> kept;
        for (const Noted& noted : qAsConst(read)) {
            if (noted.disk.identity.isDistinct() || isAlive(noted.owner))
                kept.append(noted);
            else
                qCWarning(lcTransmitter).noquote()
                    << QStringLiteral("%1 may still be on the transmitter that was at %2: nothing tells that "
                                      "transmitter from another, so it is not taken away.")
                           .arg(relativeTo(noted.disk.root, noted.path), noted.disk.root);
        }
        if (kept.size() != read.size())
            writeNotes(path, kept);
    }
    unlockFolder(folderLock);
}

TemporaryFiles::~TemporaryFiles()
{
    QMutexLocker lock(&selvesMutex);
    liveSelves().remove(self);
}

bool TemporaryFiles::isAlive(const QString& owner) const
{
    const QStringList fields = owner.split(QLatin1Char(':'));
    if (fields.size() != 4 || fields.at(0) != bootId())
        return false;
    const qint64 pid = fields.at(1).toLongLong();
    if (pid <= 0 || startOf(pid) != fields.at(2))
        return false;
    if (pid != ::getpid())
        return true;
    QMutexLocker lock(&selvesMutex);
    return liveSelves().contains(owner);
}

void TemporaryFiles::note(
    const TargetDisk& disk, const QString& path, const QString& target, bool folder, const QString& stateOf)
{
    QMutexLocker lock(&mutex);
    Noted noted { disk, path, target, folder, false, FileState::of(stateOf), self };
    noted.state.complete = noted.state.known;
    notes.insert(path, noted);
    store();
}

void TemporaryFiles::made(const TargetDisk& disk, const QString& path, const QString& likeFile)
{
    note(disk, path, QString(), false, likeFile);
}

void TemporaryFiles::wrote(const QString& path, bool complete)
{
    QMutexLocker lock(&mutex);
    const auto found = notes.find(path);
    if (found == notes.end())
        return;
    found->state = FileState::of(path);
    found->state.complete = complete && found->state.known;
    store();
}

void TemporaryFiles::madeFolder(const TargetDisk& disk, const QString& path)
{
    note(disk, path, QString(), true, QString());
}

void TemporaryFiles::movingAside(const TargetDisk& disk, const QString& oldCopy, const QString& target)
{
    note(disk, oldCopy, target, false, target);
}

void TemporaryFiles::kept(const QString& path)
{
    QMutexLocker lock(&mutex);
    if (notes.remove(path) > 0)
        store();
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
    store();
}

QString TemporaryFiles::refusalFor(const Noted& note)
{
    const QString root = note.disk.root;
    if (confined(root, relativeTo(root, note.path)) != note.path
        || (!note.target.isEmpty() && confined(root, relativeTo(root, note.target)) != note.target))
        return QStringLiteral("it is not below the transmitter's folder %1, or it is reached through a link")
            .arg(root);
    return QString();
}

bool TemporaryFiles::takeAway(const Noted& note)
{
    // While its transmitter is away, or another disk is in its place, it waits.
    if (!note.disk.isHere()) {
        qCWarning(lcTransmitter).noquote() << "Left until its transmitter is back:" << note.path;
        return false;
    }
    const QString refused = refusalFor(note);
    if (!refused.isEmpty()) {
        qCWarning(lcTransmitter).noquote() << "Not touched:" << note.path << "-" << refused;
        return true;
    }
    const QString& path = note.path;
    switch (kindOf(path)) {
    case Kind::File:
        if (note.folder)
            return true;
        // Made by the step, not yet written: the program ended in between,
        // and what is there is not known as ours.
        if (!note.state.matches(path)) {
            qCWarning(lcTransmitter).noquote()
                << "Left on the transmitter:" << path
                << "is not the file its step wrote (it was changed or put there since), so it stays";
            return true;
        }
        if (QFile::remove(path))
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
    // The step takes away its own file, made with a name nothing had, which
    // it may have written on since it noted it: the same file is enough. What
    // waited for its transmitter must be as its step left it.
    if (!found.left) {
        if (!found.state.known)
            found.state = FileState::of(path);
        found.state.complete = false;
    }
    const bool gone = takeAway(found);
    settle(path, gone);
    return gone;
}

bool TemporaryFiles::restoreOldCopy(const Noted& note)
{
    if (!note.disk.isHere()) {
        qCWarning(lcTransmitter).noquote()
            << "The old content waits in" << note.path << "for its transmitter";
        return false;
    }
    const QString refused = refusalFor(note);
    if (!refused.isEmpty()) {
        qCWarning(lcTransmitter).noquote() << "Not touched:" << note.path << "-" << refused;
        return true;
    }
    if (kindOf(note.target) != Kind::Missing) {
        // Something stands at the target: the old content stays where it is.
        qCWarning(lcTransmitter).noquote()
            << "The old content stays in" << note.path << "beside" << note.target << "which is there again";
        return true;
    }
    if (!note.state.matches(note.path)) {
        qCWarning(lcTransmitter).noquote()
            << "Left on the transmitter:" << note.path
            << "was changed since it was moved aside, so it does not go back to" << note.target;
        return true;
    }
    return QFile::rename(note.path, note.target);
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
    const bool settled = restoreOldCopy(found);
    settle(oldCopy, settled);
    return settled && !standing;
}

QString TemporaryFiles::shownName(const Noted& noted)
{
    if (!noted.target.isEmpty())
        return relativeTo(noted.disk.root, noted.target);
    // A download of a new copy carries both suffixes. A number that freeName
    // put before a suffix stays: the target's own name may end in one.
    QString name = relativeTo(noted.disk.root, noted.path);
    for (const char* suffix : { DownloadSuffix, NewCopySuffix, OldCopySuffix }) {
        if (name.endsWith(QLatin1String(suffix)))
            name.chop(int(qstrlen(suffix)));
    }
    return name;
}

QStringList TemporaryFiles::leftOn(const TargetDisk& disk)
{
    QStringList left;
    QMutexLocker lock(&mutex);
    for (const QString& path : otherFiles()) {
        QVector<Noted> read;
        readNotes(path, &read);
        for (const Noted& noted : qAsConst(read)) {
            if (!isAlive(noted.owner) && noted.disk.isSameTransmitter(disk))
                left.append(shownName(noted));
        }
    }
    for (const Noted& noted : qAsConst(notes)) {
        if (noted.left && noted.disk.isSameTransmitter(disk))
            left.append(shownName(noted));
    }
    std::sort(left.begin(), left.end());
    left.erase(std::unique(left.begin(), left.end()), left.end());
    return left;
}

void TemporaryFiles::claimLeftovers(const TargetDisk& now)
{
    const int folderLock = lockFolder();
    for (const QString& file : otherFiles()) {
        QVector<Noted> read;
        if (!readNotes(file, &read))
            continue;
        QVector<Noted> others;
        for (const Noted& noted : qAsConst(read)) {
            if (isAlive(noted.owner) || !noted.disk.isSameTransmitter(now)) {
                others.append(noted);
                continue;
            }
            // The same transmitter may be mounted elsewhere now.
            Noted taken = noted;
            const QString path = confined(now.root, relativeTo(noted.disk.root, noted.path));
            taken.target = noted.target.isEmpty()
                ? QString()
                : confined(now.root, relativeTo(noted.disk.root, noted.target));
            if (path.isEmpty() || (!noted.target.isEmpty() && taken.target.isEmpty())) {
                qCWarning(lcTransmitter).noquote()
                    << "A note of what a step left names" << relativeTo(noted.disk.root, noted.path)
                    << "outside the transmitter's folder or through a link; nothing is touched for it";
                continue;
            }
            taken.path = path;
            taken.disk = now;
            taken.left = true;
            taken.owner = self;
            notes.insert(path, taken);
        }
        if (others.size() == read.size())
            continue;
        // In this program's notes first, so that an end in between loses none.
        store();
        writeNotes(file, others);
    }
    unlockFolder(folderLock);
}

void TemporaryFiles::cleanUp(const TargetDisk& disk)
{
    // One cleanup at a time: a step that begins waits here until what
    // earlier steps left is gone.
    QMutexLocker cleaningLock(&cleaning);
    const TargetDisk now = TargetDisk::at(disk.root, disk.hw);
    if (!disk.isSameTransmitter(now))
        return;
    QList<QPair<QString, Noted>> left; // the note's key, and the note as on the disk now
    {
        QMutexLocker lock(&mutex);
        claimLeftovers(now);
        for (auto it = notes.begin(); it != notes.end(); ++it) {
            if (!it->left || !it->disk.isSameTransmitter(now))
                continue;
            Noted rebased = it.value();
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
    const auto rank = [](const Noted& entry) { return !entry.target.isEmpty() ? 1 : entry.folder ? 2 : 0; };
    std::stable_sort(
        left.begin(), left.end(), [&rank](const QPair<QString, Noted>& a, const QPair<QString, Noted>& b) {
            return rank(a.second) != rank(b.second) ? rank(a.second) < rank(b.second)
                                                    : a.second.path.size() > b.second.path.size();
        });
    QStringList done;
    for (const auto& pair : qAsConst(left)) {
        const Noted& entry = pair.second;
        bool finished = false;
        if (entry.path.isEmpty()) {
            qCWarning(lcTransmitter).noquote()
                << "Not touched:" << pair.first << "- it is reached through a link on the transmitter";
            finished = true;
        } else if (entry.target.isEmpty()) {
            finished = takeAway(entry);
            if (finished && kindOf(entry.path) == Kind::Missing)
                qCInfo(lcTransmitter).noquote() << "Took away what a step left:" << entry.path;
        } else {
            finished = kindOf(entry.path) == Kind::Missing || restoreOldCopy(entry);
            if (finished && kindOf(entry.path) == Kind::Missing)
                qCInfo(lcTransmitter).noquote() << "Put back the old content of" << entry.target;
        }
        if (finished)
            done.append(pair.first);
    }
    QMutexLocker lock(&mutex);
    for (const QString& key : qAsConst(done))
        notes.remove(key);
    store();
}

QStringList TemporaryFiles::otherFiles() const
{
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList({ QStringLiteral("*.jsn") },
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.filePath() != own)
            files.append(entry.filePath());
    }
    return files;
}

void TemporaryFiles::keepAside(const QString& path, const QString& reason)
{
    const QString aside = freeName(path, QStringLiteral(".damaged"));
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0) {
        qCWarning(lcTransmitter).noquote()
            << QStringLiteral("The notes of what steps left on transmitters, %1, cannot be read (%2): kept "
                              "aside as %3.")
                   .arg(path, reason, aside);
        return;
    }
    const QString why = errorText();
    // Read again at each look, it is said only once.
    if (!unreadable.contains(path))
        qCWarning(lcTransmitter).noquote() << QStringLiteral(
            "The notes of what steps left on transmitters, %1, cannot be read (%2) nor kept "
            "aside (%3): they stay as they are.")
                                                  .arg(path, reason, why);
    unreadable.insert(path);
}

bool TemporaryFiles::readNotes(const QString& path, QVector<Noted>* read)
{
    // Never blocks, whatever is at the name: a FIFO is opened and refused at once.
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        keepAside(path, errorText());
        return false;
    }
    struct stat info;
    QByteArray content;
    QString damage;
    if (::fstat(fd, &info) != 0) {
        damage = errorText();
    } else if (!S_ISREG(info.st_mode)) {
        damage = QStringLiteral("it is not a file");
    } else if (info.st_size > MaxNotesBytes) {
        damage = QStringLiteral("it is far too large");
    } else {
        QFile in;
        if (!in.open(fd, QIODevice::ReadOnly) || (content = in.readAll()).size() != info.st_size)
            damage = in.errorString();
    }
    ::close(fd);
    if (damage.isEmpty()) {
        // One note a line: a file cut short loses only its last, unfinished
        // line. Earlier versions wrote the whole list on one line.
        const QJsonDocument whole = QJsonDocument::fromJson(content);
        QList<QByteArray> lines;
        if (whole.isArray()) {
            for (const QJsonValue& entry : whole.array())
                lines.append(QJsonDocument(entry.toObject()).toJson(QJsonDocument::Compact));
        } else {
            lines = content.split('\n');
        }
        for (QByteArray line : qAsConst(lines)) {
            line = line.trimmed();
            if (line.endsWith(','))
                line.chop(1);
            if (line.isEmpty() || line == "[" || line == "]")
                continue;
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            Noted noted;
            noted.disk.root = entry.value(QLatin1String("root")).toString();
            noted.disk.identity = DiskIdentity::fromString(entry.value(QLatin1String("disk")).toString());
            const QString relative = entry.value(QLatin1String("path")).toString();
            const QString target = entry.value(QLatin1String("target")).toString();
            noted.path = QDir::cleanPath(noted.disk.root + QLatin1Char('/') + relative);
            noted.target
                = target.isEmpty() ? QString() : QDir::cleanPath(noted.disk.root + QLatin1Char('/') + target);
            noted.folder = entry.value(QLatin1String("folder")).toInt() != 0;
            noted.state = FileState::fromString(entry.value(QLatin1String("file")).toString());
            noted.owner = entry.value(QLatin1String("owner")).toString();
            if (!noted.disk.identity.isValid() || noted.disk.root.isEmpty() || relative.isEmpty()) {
                damage = QStringLiteral("a note cannot be read");
                continue;
            }
            read->append(noted);
        }
    }
    if (damage.isEmpty())
        return true;
    keepAside(path, damage);
    // What could be read of it goes on under its name.
    if (!unreadable.contains(path) && !read->isEmpty())
        writeNotes(path, *read);
    return !unreadable.contains(path);
}

bool TemporaryFiles::writeNotes(const QString& path, const QVector<Noted>& kept)
{
    if (kept.isEmpty())
        return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
    QByteArray text = "[\n";
    for (const Noted& noted : kept) {
        QJsonObject entry;
        entry.insert(QLatin1String("disk"), noted.disk.identity.toString());
        entry.insert(QLatin1String("root"), noted.disk.root);
        entry.insert(QLatin1String("path"), relativeTo(noted.disk.root, noted.path));
        entry.insert(QLatin1String("target"), relativeTo(noted.disk.root, noted.target));
        entry.insert(QLatin1String("folder"), noted.folder ? 1 : 0);
        entry.insert(QLatin1String("file"), noted.state.toString());
        entry.insert(QLatin1String("owner"), noted.owner);
        text += QJsonDocument(entry).toJson(QJsonDocument::Compact) + ",\n";
    }
    text += "]\n";
    // Whole or not at all, by a rename; not forced to the disk each time, as
    // a step notes several times a file: a program that is killed or crashes
    // leaves what it wrote to the system all the same.
    QTemporaryFile out(path + QStringLiteral(".XXXXXX"));
    out.setAutoRemove(false);
    const bool written = out.open() && out.write(text) == text.size() && out.flush();
    out.close();
    if (written
        && ::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    QFile::remove(out.fileName());
    return false;
}

void TemporaryFiles::store()
{
    // This program's own file, which no other one writes while it runs: no
    // other program's notes are read or written again for each of its own.
    if (writeNotes(own, notes.values().toVector()) || storeFailed)
        return;
    storeFailed = true;
    qCWarning(lcTransmitter).noquote() << QStringLiteral(
        "The notes of what steps leave on transmitters cannot be written to %1: they are kept "
        "in memory only.")
                                              .arg(own);
}

int TemporaryFiles::lockFolder() const
{
    // Programs that take up another's notes, or prune them, do it one at a time.
    const int lock = ::open(QFile::encodeName(folder + QStringLiteral("/.lock")).constData(),
        O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
    return lock;
}

void TemporaryFiles::unlockFolder(int lock)
{
    if (lock >= 0)
        ::close(lock);
}
