#pragma once

#include "transmitter/AbstractFileWorker.h"
#include "transmitter/BackupSource.h"
#include "transmitter/DiskGuard.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

class ArchiveReader;
class QFile;
class QIODevice;

// Writes a backup archive (from the library database or a zip file) or a
// firmware package back onto the transmitter's disk. Every entry name is
// confined to the disk, and every file operation goes through the folder the
// check held, so nothing is written to a disk put at its path meanwhile;
// every file is replaced through side copies, so an interrupted restore
// never leaves a half-written file under a file's name.
// For a settings backup the marker "Config/Backup.jsn" holds
// {"restore-successful":0} while the restore runs and 1 once it completed.
class RestoreWorker : public AbstractFileWorker
{
    Q_OBJECT

public:
    static const char* const MarkerPath;
    static constexpr int BlockSize = 32768;

    RestoreWorker(const TargetDisk& disk, const BackupSource& source);
    ~RestoreWorker() override;

    QString interruptionReport() const override;

signals:
    void error(RestoreWorker::ErrorType error, QString message);
    // The page answers with continueWith() and the row's archive.
    void requestBackupFromDb(int backupId);

protected:
    void work() override;

private:
    // The archive's device; null after a fatal error has been reported.
    std::unique_ptr<QIODevice> openSource();
    bool openMarker(QFile& marker);
    // False when the entry was not restored; reason then tells the user why.
    bool restoreEntry(ArchiveReader& reader, int index, QString* reason);
    // The folder with any missing parents; false, with the reason, when it cannot be made.
    bool makeFolder(const QString& folder, QString* reason);
    // False, with the reason the name below the folder held cannot be reached or made for that error.
    bool refuse(const QString& relative, int error, QString* reason);
    bool restoreFile(ArchiveReader& reader, int index, const QString& target, QString* reason);

    BackupSource source;
    QByteArray backupData;
    DiskGuard guard;
    // Files, as the user counts them: the archive's folder entries are not.
    std::atomic_int files { 0 };
    std::atomic_int restored { 0 };
    bool diskGone = false; // an entry stopped because the transmitter went
};
