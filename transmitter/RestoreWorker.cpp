/*
 * Puts the entries of a backup archive onto the transmitter's disk one at a time. work() gets the
 * archive's device, begins on the guarded disk, sets the marker to 0 and walks the entries;
 * restoreEntry() settles the name and its folders, and restoreFile() streams the content into a
 * side copy that takes the name last. The helpers for an entry emit no error: they return false
 * with a reason, and work() decides whether that is a question to the user or a lost disk. A
 * cancel or a lost disk leaves work() before the marker is rewritten, so it keeps its 0.
 */
#include "transmitter/RestoreWorker.h"

#include "core/ConfinedPath.h"
#include "core/FileError.h"
#include "core/Json.h"
#include "transmitter/ArchiveReader.h"
#include "transmitter/SideFileWriter.h"
#include "transmitter/TransmitterLog.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Relative to the folder held. work() keeps this file open from the 0 to the 1 and skips an
// archive entry of that name: put in place by a side copy, the entry would leave the open file
// without its name, and the final 1 would miss it.
const char* const RestoreWorker::MarkerPath = "Config/Backup.jsn";

namespace {

QByteArray markerText(int value)
{
    QByteArray text;
    JsonByteArrayWriter sink(text);
    Json json;
    json.beginWrite(sink);
    json.beginObject();
    json.writeKey("restore-successful");
    json.writeInt(value);
    json.endMember();
    json.endObject();
    json.endWrite();
    return text;
}

// Writes the marker over whatever the open file held; false unless all of it reached the disk.
bool writeMarker(QFile& marker, int value)
{
    const QByteArray text = markerText(value);
    // The 1 is written through the same open file as the 0, so without going back and emptying it
    // the second text would follow the first.
    return marker.seek(0) && marker.resize(0) && marker.write(text) == text.size() && marker.flush();
}

} // namespace

RestoreWorker::RestoreWorker(const TargetDisk& disk, const BackupSource& source)
    : source(source)
    , guard(disk)
{
    // Lets the error type travel in a signal queued between threads.
    qRegisterMetaType<RestoreWorker::ErrorType>("RestoreWorker::ErrorType");
}

RestoreWorker::~RestoreWorker()
{
    // Has to happen here and not in the base's destructor: work() uses the guard, the counters and
    // backupData, which are gone by then.
    stop();
}

QString RestoreWorker::interruptionReport() const
{
    // Asked before the comparison below, since both counters are 0 until the entries have been
    // counted and 0 of 0 would read as all files written.
    if (restored == 0)
        return lastWords(tr("None of the backup's files was written to it."));
    if (restored >= files)
        return lastWords(tr("All the backup's files were written to it before that."));
    return lastWords(tr("Files written to the transmitter: %1 of the backup's %2; the others were not, and a "
                        "file that was being written keeps its old content.")
                         .arg(restored.load())
                         .arg(files.load()));
}

std::unique_ptr<QIODevice> RestoreWorker::openSource()
{
    if (source.type == BackupSource::DatabaseRow) {
        bool isId = false;
        // A value that is no number sends no request and ends in the same error as an empty
        // answer.
        const int id = source.value.toInt(&isId);
        if (isId) {
            emit requestBackupFromDb(id);
            waitForAnswer();
            // A cancel while waiting gives null too, but without an error.
            if (isAborted())
                return nullptr;
            backupData = takeAnswerData().toByteArray();
        }
        if (!isId || backupData.isEmpty()) {
            emit error(Fatal, tr("The backup could not be read from the library."));
            return nullptr;
        }
        // The buffer reads backupData in place, which is why that is a member: it must outlive the
        // device returned here.
        return std::make_unique<QBuffer>(&backupData);
    }
    std::unique_ptr<QIODevice> archive = openFile(source.value);
    if (!archive)
        emit error(
            Fatal, tr("Unable to open the backup. If problem persists the backup is probably corrupted."));
    return archive;
}

bool RestoreWorker::openMarker(QFile& marker)
{
    // On the disk checked, whatever is put at its folder's path meanwhile.
    const HeldFolder& on = guard.folder();
    const int fd = on.openFile(QLatin1String(MarkerPath), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || !marker.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)
        || !writeMarker(marker, 0)) {
        // Once marker is open it owns the descriptor and closes it itself; closing it here as
        // well, after a failed write, would close it twice.
        if (fd >= 0 && !marker.isOpen())
            ::close(fd);
        emit error(Fatal,
            tr("Unable to create \"%1\" file. Can't proceed to restoration.")
                .arg(on.pathOf(QLatin1String(MarkerPath))));
        return false;
    }
    return true;
}

void RestoreWorker::work()
{
    if (source.type != BackupSource::DatabaseRow && source.type != BackupSource::ZipFile)
        return;
    std::unique_ptr<QIODevice> device = openSource();
    if (!device)
        return;
    if (!beginOn(guard))
        return;
    ArchiveReader reader(device.get());
    // Read before the marker is touched, so a corrupt archive does not leave a 0 on the disk.
    if (!reader.open()) {
        emit error(
            Fatal, tr("Unable to open the backup. If problem persists the backup is probably corrupted."));
        return;
    }
    const bool settings = source.isUpdatePackage == 0;
    QFile marker;
    if (!isAborted() && settings && !openMarker(marker))
        return;

    const int count = reader.entries().size();
    files = int(std::count_if(reader.entries().cbegin(), reader.entries().cend(),
        [](const ArchiveReader::Entry& entry) { return !entry.isFolder; }));
    // The index is a member because the answer to an error can move it: a Retry steps it back, so
    // that ++ comes to the same entry again, while an Ignore lets it go on to the next.
    for (currentIndex = 0; currentIndex < count && !isAborted(); ++currentIndex) {
        const ArchiveReader::Entry& entry = reader.entries().at(currentIndex);
        // The marker tells the transmitter about this restore, not the one the backup came from.
        if (entry.nameValid
            && ConfinedPath::clean(entry.name).compare(QLatin1String(MarkerPath), Qt::CaseInsensitive) == 0)
            continue;
        if (!reader.select(currentIndex)) {
            emit error(Fatal, tr("An unexpected error has occurred."));
            return;
        }
        emit processedFile(entry.name);
        if (!guard.stillHere()) {
            loseDisk(guard);
            return;
        }
        QString reason;
        if (restoreEntry(reader, currentIndex, &reason)) {
            if (!entry.isFolder)
                ++restored;
            // Counted over all entries, folders included: three entries give 33, 66 and 100.
            emit progressChanged((currentIndex * 100 + 100) / count);
            continue;
        }
        // A file that could not take its place because the disk went is no
        // error of that file: the user is told about the disk.
        if (diskGone || !guard.stillHere()) {
            loseDisk(guard);
            return;
        }
        const QString what = reason.isEmpty() ? entry.name : QStringLiteral("%1: %2").arg(entry.name, reason);
        emit error(Recoverable, QStringLiteral("%1:\n%2").arg(tr("Unable to recover"), what));
        waitForAnswer();
    }
    reader.close();
    if (isAborted())
        return;
    if (settings) {
        // Entries the user chose to pass over do not hold back the 1; finishOn() is told
        // separately whether the file count was reached.
        const bool stored = writeMarker(marker, 1);
        marker.close();
        // Looked at after close(), so that a failure that shows only on closing counts too.
        if (!stored || marker.error() != QFileDevice::NoError) {
            emit error(Fatal,
                tr("Unable to write \"%1\" file.").arg(guard.folder().pathOf(QLatin1String(MarkerPath))));
            return;
        }
    }
    finishOn(guard, restored >= files);
}

// The reason must come in empty: text in it after the name checks means the entry is refused.
bool RestoreWorker::restoreEntry(ArchiveReader& reader, int index, QString* reason)
{
    const ArchiveReader::Entry& entry = reader.entries().at(index);
    // Every name is made and looked at through the folder held.
    const HeldFolder& on = guard.folder();
    const QString relative = entry.nameValid ? ConfinedPath::clean(entry.name) : QString();
    if (!entry.nameValid)
        *reason = tr("its name is not valid UTF-8");
    else if (entry.isSymLink)
        *reason = tr("it is a symbolic link, which is never written to the transmitter");
    else if (relative.isEmpty())
        *reason = HeldFolder::errorText(EINVAL);
    if (!reason->isEmpty()) {
        qCWarning(lcTransmitter).noquote() << "Entry refused:" << entry.name << *reason;
        return false;
    }
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    // An archive may hold a file without an entry for its folder. For "MODELS/A/x.bin" the last
    // slash is at 8 and "MODELS/A" is made; a name without a slash needs no folder.
    if (!entry.isFolder && slash > 0 && !makeFolder(relative.left(slash), reason))
        return false;
    struct statx there;
    const bool exists = on.stat(relative, there);
    // ENOENT alone means the name is free. Any other failure says nothing about what is there, so
    // nothing is written.
    if (!exists && errno != ENOENT)
        return refuse(relative, errno, reason);
    // Nothing is written through a link, nor is a link replaced.
    if (exists && S_ISLNK(there.stx_mode))
        return refuse(relative, ELOOP, reason);
    if (entry.isFolder) {
        // The backup's layout wins over a file that stands where it has a folder.
        if (exists && !S_ISDIR(there.stx_mode) && !on.removeFile(relative)) {
            *reason = systemErrorText(errno);
            return false;
        }
        // A folder already there is kept with what it holds.
        return (exists && S_ISDIR(there.stx_mode)) || makeFolder(relative, reason);
    }
    // A folder of the user's is never replaced by a file.
    if (exists && S_ISDIR(there.stx_mode)) {
        *reason = systemErrorText(EISDIR);
        return false;
    }
    return restoreFile(reader, index, on.pathOf(relative), reason);
}

bool RestoreWorker::makeFolder(const QString& folder, QString* reason)
{
    if (guard.folder().makePath(folder))
        return true;
    return refuse(folder, errno, reason);
}

// Returns false in every case, so callers can return its result. ENOTDIR does not say which part
// is at fault, so the path is tried from the top: for "A/B/C" first "A", then "A/B", and the first
// that is neither folder nor link is named.
bool RestoreWorker::refuse(const QString& relative, int error, QString* reason)
{
    // A file of the disk on the name's path is the usual cause: name it.
    const HeldFolder& on = guard.folder();
    if (error == ENOTDIR) {
        const QStringList parts = relative.split(QLatin1Char('/'));
        QString path;
        for (const QString& part : parts) {
            path += (path.isEmpty() ? QString() : QStringLiteral("/")) + part;
            struct statx there;
            if (on.stat(path, there) && !S_ISDIR(there.stx_mode) && !S_ISLNK(there.stx_mode)) {
                *reason = tr("the file %1 stands where a folder is needed").arg(path);
                return false;
            }
        }
    }
    *reason = error != 0 ? HeldFolder::errorText(error) : tr("the folder cannot be created");
    return false;
}

bool RestoreWorker::restoreFile(ArchiveReader& reader, int index, const QString& target, QString* reason)
{
    if (!reader.openData(index)) {
        *reason = reader.errorString();
        return false;
    }
    // Made after the entry's data could be opened. Each early return below destroys it
    // uncommitted, which removes the side copy and leaves the target as it was.
    SideFileWriter out(target, guard);
    if (!out.open()) {
        *reason = out.errorString();
        return false;
    }
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 length = reader.readData(block.data(), BlockSize);
        if (length < 0) {
            *reason = reader.errorString();
            return false;
        }
        // The whole entry was read and verified.
        if (length == 0)
            break;
        // Returning true keeps work() from asking about a file the user cancelled; its loop then
        // ends by itself.
        if (isAborted()) {
            // Cancelled: the side copy goes, the file keeps its old content.
            out.discard();
            return true;
        }
        // Whatever is written after the disk went would be lost with it.
        if (!guard.stillMounted()) {
            // Remembered, since the disk may be back when work() looks again, and the entry has no
            // reason text to show.
            diskGone = true;
            return false;
        }
        if (!out.write(block.constData(), length)) {
            *reason = out.errorString();
            return false;
        }
    }
    // Can also fail with the new content already in place, when the old copy beside it cannot be
    // removed; the reason then says so.
    if (!out.commit()) {
        *reason = out.errorString();
        return false;
    }
    return true;
}
