#include "transmitter/NotesFolder.h"

#include "transmitter/FileOperation.h"
#include "transmitter/FreeName.h"
#include "transmitter/TransmitterLog.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Notes are a few lines each; a file far larger is not ours.
constexpr qint64 MaxNotesBytes = 4 * 1024 * 1024;
// How often a wait for the folder's lock tries it again.
constexpr int LockRetryMs = 20;

// Which program, of those running now, a note belongs to: the boot, the
// process and its start, and the notes folder object within it.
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

// The name of a program's notes file, and the program a notes file's name gives.
QString fileNameOf(const QString& owner)
{
    return QString(owner).replace(QLatin1Char(':'), QLatin1Char('_')) + QStringLiteral(".jsn");
}

QString errorText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

std::atomic_bool everyStoreOnTheDisk { false };

QString relativeTo(const QString& root, const QString& path)
{
    return path.isEmpty() ? QString() : QDir(root).relativeFilePath(path);
}

} // namespace

NotesFolder::NotesFolder(const QString& notesFolder)
    : folder(notesFolder)
    , selfId(newSelf())
    , own(notesFolder + QLatin1Char('/') + fileNameOf(selfId))
{
    {
        QMutexLocker lock(&selvesMutex);
        liveSelves().insert(selfId);
    }
    QDir().mkpath(folder);
    // The one file that earlier versions kept for every program joins the others.
    const QString earlier = folder + QStringLiteral(".jsn");
    struct stat info;
    if (::lstat(QFile::encodeName(earlier).constData(), &info) == 0 && S_ISREG(info.st_mode))
        ::rename(QFile::encodeName(earlier).constData(),
            QFile::encodeName(folder + QStringLiteral("/earlier.jsn")).constData());
}

NotesFolder::~NotesFolder()
{
    QMutexLocker lock(&selvesMutex);
    liveSelves().remove(selfId);
}

bool NotesFolder::isAlive(const QString& owner) const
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

void NotesFolder::setEveryStoreOnTheDisk(bool every)
{
    everyStoreOnTheDisk = every;
}

void NotesFolder::store(const QVector<Note>& notes, quint64 version, Store how)
{
    if (everyStoreOnTheDisk)
        how = Store::OnTheDisk;
    // This program's own file, which no other one writes while it runs: no
    // other program's notes are read or written again for each of its own.
    QMutexLocker lock(&storing);
    if (version <= stored) {
        // A later store, written already, holds these notes too.
        if (how == Store::OnTheDisk && onTheDisk < stored && syncOwn())
            onTheDisk = stored;
        return;
    }
    if (writeNotes(own, notes, how)) {
        stored = version;
        if (how == Store::OnTheDisk)
            onTheDisk = version;
        return;
    }
    if (storeFailed)
        return;
    storeFailed = true;
    qCWarning(lcTransmitter).noquote() << QStringLiteral(
        "The notes of what steps leave on transmitters cannot be written to %1: they are kept "
        "in memory only.")
                                              .arg(own);
}

QVector<NotesFolder::Note> NotesFolder::ofEndedPrograms()
{
    QVector<Note> ended;
    QMutexLocker lock(&reading);
    for (const QString& path : otherFiles()) {
        QVector<Note> read;
        readNotes(path, &read);
        for (const Note& note : qAsConst(read)) {
            if (!isAlive(note.owner))
                ended.append(note);
        }
    }
    return ended;
}

bool NotesFolder::claim(const std::function<bool(const Note&)>& take,
    const std::function<void(const QVector<Note>&)>& adopt, int waitMs)
{
    const int lock = lockFolder(waitMs);
    if (lock < 0)
        return false;
    takeAwayUnfinished();
    for (const QString& file : otherFiles()) {
        QVector<Note> read;
        {
            QMutexLocker readLock(&reading);
            if (!readNotes(file, &read))
                continue;
        }
        QVector<Note> taken;
        QVector<Note> rest;
        for (const Note& note : qAsConst(read)) {
            if (!isAlive(note.owner) && take(note))
                taken.append(note);
            else
                rest.append(note);
        }
        if (taken.isEmpty())
            continue;
        adopt(taken);
        writeNotes(file, rest);
    }
    unlockFolder(lock);
    return true;
}

void NotesFolder::takeAwayUnfinished() const
{
    // Named "<its notes file>.XXXXXX" by the program that wrote it; those of
    // a program that still runs may be on their way to their name.
    static const QRegularExpression unfinished(QStringLiteral("^(.*)\\.jsn\\.[A-Za-z0-9]{6}$"));
    const QStringList names
        = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = unfinished.match(name);
        if (!match.hasMatch())
            continue;
        const QString owner = match.captured(1).replace(QLatin1Char('_'), QLatin1Char(':'));
        if (!isAlive(owner))
            ::unlink(QFile::encodeName(folder + QLatin1Char('/') + name).constData());
    }
}

QStringList NotesFolder::otherFiles() const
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

void NotesFolder::keepAside(const QString& path, const QString& reason)
{
    const QString aside = freeName(path, QStringLiteral(".damaged"));
    if (!aside.isEmpty() && ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0) {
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

bool NotesFolder::readNotes(const QString& path, QVector<Note>* read)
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
            Note note;
            note.disk.root = entry.value(QLatin1String("root")).toString();
            note.disk.identity = DiskIdentity::fromString(entry.value(QLatin1String("disk")).toString());
            const QString relative = entry.value(QLatin1String("path")).toString();
            const QString target = entry.value(QLatin1String("target")).toString();
            note.path = QDir::cleanPath(note.disk.root + QLatin1Char('/') + relative);
            note.target
                = target.isEmpty() ? QString() : QDir::cleanPath(note.disk.root + QLatin1Char('/') + target);
            note.folder = entry.value(QLatin1String("folder")).toInt() != 0;
            note.placed = entry.value(QLatin1String("placed")).toInt() != 0;
            note.state = FileState::fromString(entry.value(QLatin1String("file")).toString());
            note.owner = entry.value(QLatin1String("owner")).toString();
            if (!note.disk.identity.isValid() || note.disk.root.isEmpty() || relative.isEmpty()) {
                damage = QStringLiteral("a note cannot be read");
                continue;
            }
            read->append(note);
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

bool NotesFolder::writeNotes(const QString& path, const QVector<Note>& notes, Store how) const
{
    const bool wait = how == Store::OnTheDisk;
    if (notes.isEmpty()) {
        if (::unlink(QFile::encodeName(path).constData()) != 0)
            return errno == ENOENT;
    } else {
        QByteArray text = "[\n";
        for (const Note& note : notes) {
            QJsonObject entry;
            entry.insert(QLatin1String("disk"), note.disk.identity.toString());
            entry.insert(QLatin1String("root"), note.disk.root);
            entry.insert(QLatin1String("path"), relativeTo(note.disk.root, note.path));
            entry.insert(QLatin1String("target"), relativeTo(note.disk.root, note.target));
            entry.insert(QLatin1String("folder"), note.folder ? 1 : 0);
            if (note.placed)
                entry.insert(QLatin1String("placed"), 1);
            entry.insert(QLatin1String("file"), note.state.toString());
            entry.insert(QLatin1String("owner"), note.owner);
            text += QJsonDocument(entry).toJson(QJsonDocument::Compact) + ",\n";
        }
        text += "]\n";
        // The new notes reach the disk before they take the file's name.
        QByteArray name = QFile::encodeName(path) + ".XXXXXX";
        const int out = ::mkostemp(name.data(), O_CLOEXEC);
        if (out < 0)
            return false;
        bool written = true;
        for (qint64 done = 0; written && done < text.size();) {
            const ssize_t length = ::write(out, text.constData() + done, size_t(text.size() - done));
            written = length > 0 || (length < 0 && errno == EINTR);
            done += qMax<ssize_t>(length, 0);
        }
        written = written && (!wait || syncToDisk(out, QFileInfo(QFile::decodeName(name)).fileName()));
        written = ::close(out) == 0 && written;
        if (!written || ::rename(name.constData(), QFile::encodeName(path).constData()) != 0) {
            ::unlink(name.constData());
            return false;
        }
    }
    // And the name, or its removal, with the folder.
    return !wait || syncFolder();
}

bool NotesFolder::syncOwn() const
{
    const int file = ::open(QFile::encodeName(own).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0 && errno != ENOENT)
        return false;
    const bool synced = file < 0 || syncToDisk(file, QFileInfo(own).fileName());
    if (file >= 0)
        ::close(file);
    return synced && syncFolder();
}

bool NotesFolder::syncFolder() const
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && syncToDisk(dir, QString());
    if (dir >= 0)
        ::close(dir);
    return synced;
}

bool NotesFolder::syncToDisk(int fd, const QString& name) const
{
    return FileOperation { FileOperation::Sync, false, folder, name, QString() }.make([fd] { return ::fsync(fd) == 0; });
}

int NotesFolder::lockFolder(int waitMs) const
{
    // Programs that take up another's notes, or prune them, do it one at a time.
    const int lock = ::open(QFile::encodeName(folder + QStringLiteral("/.lock")).constData(),
        O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (lock < 0)
        return -1;
    // Tried again and again rather than waited for in the system: a wait
    // there would last as long as another program, stopped perhaps, holds it.
    QDeadlineTimer deadline(waitMs);
    while (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
            ::close(lock);
            return -1;
        }
        QThread::msleep(ulong(qMin<qint64>(LockRetryMs, qMax<qint64>(1, deadline.remainingTime()))));
    }
    return lock;
}

void NotesFolder::unlockFolder(int lock)
{
    if (lock >= 0)
        ::close(lock);
}
