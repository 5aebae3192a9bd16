#include "transmitter/RestoreWorker.h"

#include "core/ConfinedPath.h"
#include "core/FileError.h"
#include "core/Json.h"
#include "transmitter/ArchiveReader.h"
#include "transmitter/SideFileWriter.h"
#include "transmitter/TransmitterLog.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <memory>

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
    return marker.seek(0) && marker.resize(0) && marker.write(text) == text.size() && marker.flush();
}

} // namespace

RestoreWorker::RestoreWorker(const TargetDisk& disk, const BackupSource& source)
    : rootPath(disk.root)
    , source(source)
    , guard(disk)
{
    qRegisterMetaType<RestoreWorker::ErrorType>("RestoreWorker::ErrorType");
}

RestoreWorker::~RestoreWorker()
{
    stop();
}

QString RestoreWorker::interruptionReport() const
{
    if (restored == 0)
        return tr(
            "The transmitter was disconnected during the recovery, before any of the backup's files was "
            "written to it.");
    return tr("The transmitter was disconnected during the recovery. Files written to the transmitter: %1 of "
              "the backup's %2; the others were not, and a file that was being written keeps its old "
              "content.")
        .arg(restored.load())
        .arg(files.load());
}

std::unique_ptr<QIODevice> RestoreWorker::openSource()
{
    if (source.type == BackupSource::DatabaseRow) {
        bool isId = false;
        const int id = source.value.toInt(&isId);
        if (isId) {
            emit requestBackupFromDb(id);
            waitForAnswer();
            if (isAborted())
                return nullptr;
            backupData = takeAnswerData().toByteArray();
        }
        if (!isId || backupData.isEmpty()) {
            emit error(Fatal, tr("There was an error during reading backup from database."));
            return nullptr;
        }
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
    QString reason;
    const QString path = ConfinedPath::resolve(rootPath, QLatin1String(MarkerPath), &reason);
    marker.setFileName(path);
    if (path.isEmpty() || !marker.open(QIODevice::ReadWrite | QIODevice::Truncate)
        || !writeMarker(marker, 0)) {
        emit error(Fatal,
            tr("Unable to create \"%1\" file. Can't proceed to restoration.")
                .arg(QDir(rootPath).filePath(QLatin1String(MarkerPath))));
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
            loseDisk(guard.lostReason());
            return;
        }
        QString reason;
        if (restoreEntry(reader, currentIndex, &reason)) {
            if (!entry.isFolder)
                ++restored;
            emit progressChanged((currentIndex * 100 + 100) / count);
            continue;
        }
        if (diskGone) {
            loseDisk(reason);
            return;
        }
        // A file that could not take its place because the disk went is no
        // error of that file: the user is told about the disk.
        if (!guard.stillHere()) {
            loseDisk(guard.lostReason());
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
        const bool stored = writeMarker(marker, 1);
        marker.close();
        if (!stored || marker.error() != QFileDevice::NoError) {
            emit error(Fatal, tr("Unable to write \"%1\" file.").arg(marker.fileName()));
            return;
        }
    }
    emit finished();
}

bool RestoreWorker::restoreEntry(ArchiveReader& reader, int index, QString* reason)
{
    const ArchiveReader::Entry& entry = reader.entries().at(index);
    QString target;
    if (!entry.nameValid)
        *reason = tr("its name is not valid UTF-8");
    else if (entry.isSymLink)
        *reason = tr("it is a symbolic link, which is never written to the transmitter");
    else
        target = ConfinedPath::resolve(rootPath, entry.name, reason);
    if (target.isEmpty()) {
        qCWarning(lcTransmitter).noquote() << "Entry refused:" << entry.name << *reason;
        return false;
    }
    const QFileInfo info(target);
    if (entry.isFolder) {
        // The backup's layout wins over a file that stands where it has a folder.
        if (info.exists() && !info.isDir()) {
            QFile file(target);
            errno = 0;
            if (!file.remove()) {
                *reason = fileErrorText(file);
                return false;
            }
        }
        return QFileInfo(target).isDir() || makeFolder(target, reason);
    }
    // A folder of the user's is never replaced by a file.
    if (info.isDir()) {
        *reason = systemErrorText(EISDIR);
        return false;
    }
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir() && !makeFolder(folder, reason))
        return false;
    return restoreFile(reader, index, target, reason);
}

bool RestoreWorker::makeFolder(const QString& folder, QString* reason)
{
    errno = 0;
    if (QDir().mkpath(folder))
        return true;
    // A file of the disk on the folder's path is the usual cause: name it.
    const QString base = QFileInfo(rootPath).canonicalFilePath();
    for (QString path = folder; !base.isEmpty() && path.startsWith(base + QLatin1Char('/'));
         path = QFileInfo(path).absolutePath()) {
        const QFileInfo on(path);
        if (on.exists() && !on.isDir()) {
            *reason
                = tr("the file %1 stands where a folder is needed").arg(QDir(base).relativeFilePath(path));
            return false;
        }
    }
    *reason = errno != 0 ? systemErrorText(errno) : tr("the folder cannot be created");
    return false;
}

bool RestoreWorker::restoreFile(ArchiveReader& reader, int index, const QString& target, QString* reason)
{
    if (!reader.openData(index)) {
        *reason = reader.errorString();
        return false;
    }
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
        if (isAborted()) {
            // Cancelled: the side copy goes, the file keeps its old content.
            out.discard();
            return true;
        }
        // Whatever is written after the disk went would be lost with it.
        if (!guard.stillMounted()) {
            diskGone = true;
            *reason = guard.lostReason();
            return false;
        }
        if (!out.write(block.constData(), length)) {
            *reason = out.errorString();
            return false;
        }
    }
    if (!out.commit()) {
        *reason = out.errorString();
        return false;
    }
    return true;
}
