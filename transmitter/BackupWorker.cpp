#include "transmitter/BackupWorker.h"

#include "core/FileError.h"
#include "transmitter/HeldFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <zip.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Beyond this the central directory's 32-bit sizes and offsets may overflow
// (compressed data can be a little larger than the files).
constexpr qint64 Zip64Bytes = 0xF0000000LL;
constexpr int Zip64Entries = 0xFFFF;

std::unique_ptr<QTemporaryFile> makeArchiveFile(const QString& proposal)
{
    const QFileInfo proposed(proposal);
    auto file = std::make_unique<QTemporaryFile>(
        proposed.absoluteDir().filePath(proposed.completeBaseName() + QStringLiteral("_XXXXXX.zip")));
    if (!file->open())
        return nullptr;
    return file;
}

// Copies in blocks; false unless every byte went through.
bool copyAll(QIODevice& from, QIODevice& to)
{
    QByteArray block(BackupWorker::BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 length = from.read(block.data(), block.size());
        if (length < 0)
            return false;
        if (length == 0)
            return true;
        if (to.write(block.constData(), length) != length)
            return false;
    }
}

} // namespace

BackupWorker::BackupWorker(
    const TargetDisk& disk, const QStringList& files, const QString& tempZipPath, const BackupInfo& info)
    : info(info)
    , files(files)
    , tempZipPath(tempZipPath)
    , guard(disk)
{
    qRegisterMetaType<BackupWorker::ErrorType>("BackupWorker::ErrorType");
}

BackupWorker::~BackupWorker()
{
    stop();
}

QString BackupWorker::interruptionReport() const
{
    return lastWords(tr("No backup was stored, and nothing was written to the transmitter."));
}

void BackupWorker::failArchive(const QString& reason)
{
    emit error(Fatal,
        tr("The backup archive could not be written (%1), backup process will be aborted. Check the free "
           "space "
           "of the temporary folder %2 and try again.")
            .arg(reason, QDir::toNativeSeparators(QFileInfo(tempZipPath).absolutePath())));
}

void BackupWorker::work()
{
    if (!beginOn(guard))
        return;
    const QString createFailed
        = tr("Could not create backup file, backup process will be aborted. Try again later.");
    std::unique_ptr<QTemporaryFile> archive = makeArchiveFile(tempZipPath);
    if (!archive) {
        emit error(Fatal, createFailed);
        return;
    }
    qint64 totalBytes = 0;
    for (const QString& path : qAsConst(files)) {
        struct statx there;
        if (guard.folder().stat(guard.folder().relativeOf(path), there))
            totalBytes += qint64(there.stx_size);
    }
    const bool zip64 = totalBytes >= Zip64Bytes || files.size() >= Zip64Entries;
    QuaZip zip(archive.get());
    zip.setAutoClose(false);
    zip.setUtf8Enabled(true);
    zip.setZip64Enabled(zip64);
    if (!zip.open(QuaZip::mdCreate)) {
        emit error(Fatal, createFailed);
        return;
    }

    const int count = files.size();
    for (currentIndex = 0; currentIndex < count && !isAborted(); ++currentIndex) {
        if (!guard.stillHere()) {
            loseDisk(guard);
            return;
        }
        const QString& path = files.at(currentIndex);
        QString why;
        const EntryResult result = addEntry(zip, path, &why);
        // A file that could not be read because the disk went is no error of
        // that file: the user is told about the disk, not asked about the file.
        if ((result == EntryResult::Unusable || result == EntryResult::ReadFailed) && !guard.stillHere()) {
            loseDisk(guard);
            return;
        }
        switch (result) {
        case EntryResult::Written:
            emit progressChanged((currentIndex * 100 + 100) / count);
            break;
        case EntryResult::Unusable:
            emit error(
                Recoverable, QStringLiteral("%1:\n%2: %3").arg(tr("Unable to open the file"), path, why));
            waitForAnswer();
            break;
        case EntryResult::ReadFailed:
            emit error(
                Recoverable, QStringLiteral("%1:\n%2: %3").arg(tr("Unable to read the file"), path, why));
            waitForAnswer();
            break;
        case EntryResult::ArchiveFailed:
            failArchive(zip.getZipError() != ZIP_OK ? tr("zip error %1").arg(zip.getZipError())
                                                    : archive->errorString());
            return;
        }
    }
    zip.close();
    if (zip.getZipError() != ZIP_OK || !archive->flush()) {
        failArchive(archive->errorString());
        return;
    }
    if (isAborted())
        return;
    // Its folders alone restore nothing (an emptied disk's selection leaves only them).
    if (fileCount == 0) {
        emit error(Fatal, tr("The backup would hold no file, so nothing was stored."));
        return;
    }
    if (!incomplete.isEmpty() && !dropEntries(archive, zip64)) {
        failArchive(archive->errorString());
        return;
    }
    const bool delivered = deliver(*archive);
    // The temporary archive goes with its file object (on Linux it never had a name).
    archive.reset();
    if (delivered)
        emit finished();
}

BackupWorker::EntryResult BackupWorker::addEntry(QuaZip& zip, const QString& path, QString* reason)
{
    // Read through the folder held since the check, never by the path: what
    // the backup stores comes from that disk, whatever is put at its folder.
    const HeldFolder& on = guard.folder();
    const QString relative = on.relativeOf(path);
    if (relative.isEmpty()) {
        *reason = tr("it lies outside the transmitter's disk");
        return EntryResult::Unusable;
    }
    // Only plain files and folders of the disk itself: a link, at any level
    // of the path, could lead anywhere, and reading a pipe or a device would
    // never end.
    struct stat info;
    errno = 0;
    std::unique_ptr<QIODevice> source = openOnDisk(on, relative, info);
    const bool folder = S_ISDIR(info.st_mode);
    if (!source && !folder) {
        *reason = errno != 0 ? HeldFolder::errorText(errno) : tr("it cannot be opened");
        return EntryResult::Unusable;
    }
    const QString name = folder ? relative + QLatin1Char('/') : relative;
    // The time and the permissions, as Info-ZIP keeps them, of what was opened.
    QuaZipNewInfo newInfo(name);
    newInfo.dateTime
        = QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
    newInfo.externalAttr = quint32(info.st_mode & (S_IFMT | 0777)) << 16;
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::WriteOnly, newInfo))
        return EntryResult::ArchiveFailed;
    const int position = entryCount++;
    emit processedFile(name);
    bool readFailed = false;
    if (source) {
        QByteArray block(BlockSize, Qt::Uninitialized);
        for (;;) {
            const qint64 length = source->read(block.data(), BlockSize);
            if (length < 0) {
                readFailed = true;
                *reason = source->errorString();
                break;
            }
            // A cancelled run stores nothing, so the entry may stay short.
            if (length == 0 || isAborted())
                break;
            if (entry.write(block.constData(), length) != length)
                return EntryResult::ArchiveFailed;
        }
    }
    entry.close();
    if (entry.getZipError() != ZIP_OK)
        return EntryResult::ArchiveFailed;
    if (readFailed) {
        incomplete.insert(position);
        return EntryResult::ReadFailed;
    }
    written.append(relative);
    if (source)
        ++fileCount;
    return EntryResult::Written;
}

bool BackupWorker::dropEntries(std::unique_ptr<QTemporaryFile>& archive, bool zip64)
{
    std::unique_ptr<QTemporaryFile> copy = makeArchiveFile(tempZipPath);
    if (!copy || !archive->seek(0))
        return false;
    QuaZip from(archive.get());
    from.setAutoClose(false);
    QuaZip to(copy.get());
    to.setAutoClose(false);
    to.setUtf8Enabled(true);
    to.setZip64Enabled(zip64);
    if (!from.open(QuaZip::mdUnzip) || !to.open(QuaZip::mdCreate))
        return false;
    int position = 0;
    for (bool more = from.goToFirstFile(); more; more = from.goToNextFile(), ++position) {
        if (incomplete.contains(position))
            continue;
        // Raw: the compressed bytes move as they are, with their CRC.
        QuaZipFileInfo64 entryInfo;
        QuaZipFile in(&from);
        QuaZipFile out(&to);
        int method = 0;
        int level = 0;
        if (!from.getCurrentFileInfo(&entryInfo) || !in.open(QIODevice::ReadOnly, &method, &level, true)
            || !out.open(
                QIODevice::WriteOnly, QuaZipNewInfo(entryInfo), nullptr, entryInfo.crc, method, level, true)
            || !copyAll(in, out))
            return false;
        in.close();
        out.close();
        if (in.getZipError() != UNZ_OK || out.getZipError() != ZIP_OK)
            return false;
    }
    from.close();
    to.close();
    if (from.getZipError() != UNZ_OK || to.getZipError() != ZIP_OK || !copy->flush())
        return false;
    archive = std::move(copy);
    return true;
}

bool BackupWorker::deliver(QTemporaryFile& archive)
{
    if (info.location == BackupInfo::Database) {
        const QByteArray data = archive.seek(0) ? archive.readAll() : QByteArray();
        if (data.isEmpty() || data.size() != archive.size()) {
            emit error(Fatal,
                tr("The backup could not be stored in the library: its temporary file could not be read "
                   "back."));
            return false;
        }
        emit insertBackupDbRequest(info.hwId, info.name, info.description, written, data);
        return waitForAnswer() == Answer::Continue;
    }
    // The chosen file is never overwritten; it is written whole or not at all.
    QString reason;
    const QFileInfo chosen(info.filePath);
    if (chosen.isDir()) {
        reason = systemErrorText(EISDIR);
    } else if (chosen.exists() || chosen.isSymLink()) {
        reason = tr("a file of that name exists already");
    } else {
        QSaveFile target(info.filePath);
        errno = 0;
        if (!archive.seek(0) || !target.open(QIODevice::WriteOnly) || !copyAll(archive, target)
            || !target.commit()) {
            reason = fileErrorText(target);
            // A failed read of the archive leaves the target's text empty.
            if (reason.isEmpty() || target.error() == QFileDevice::NoError)
                reason = archive.errorString();
        }
    }
    if (!reason.isEmpty()) {
        emit error(Fatal,
            QStringLiteral("%1: %2: %3")
                .arg(tr("There was an error during creating backup file"), info.filePath, reason));
        return false;
    }
    return true;
}
