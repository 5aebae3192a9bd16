#pragma once

#include "transmitter/AbstractFileWorker.h"
#include "transmitter/BackupInfo.h"
#include "transmitter/DiskGuard.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;
class QTemporaryFile;
class QuaZip;

// Zips the selected files and folders of the transmitter's disk into a
// temporary archive (deflated, names relative to the disk, folders with a
// trailing '/'), then hands the archive with the list of its entries to the
// page for the library database, or copies it to the chosen zip file. Every
// write to the archive is checked: a backup is reported complete only when
// all of it was stored, and one that would hold no file is never stored.
class BackupWorker : public AbstractFileWorker
{
    Q_OBJECT

public:
    static constexpr int BlockSize = 32768;

    // tempZipPath proposes the folder and the name of the temporary archive;
    // the archive itself gets a unique name beside it, open to its owner only.
    BackupWorker(
        const TargetDisk& disk, const QStringList& files, const QString& tempZipPath, const BackupInfo& info);
    ~BackupWorker() override;

    QString interruptionReport() const override;

signals:
    void error(BackupWorker::ErrorType error, QString message);
    // A database backup: the archive and the names of the entries it holds.
    // The job waits for the page, which stores it, and ends as finished when
    // the answer is Continue.
    void insertBackupDbRequest(
        int hwid, QString name, QString description, QStringList fileList, QByteArray backup);

protected:
    void work() override;

private:
    enum class EntryResult
    {
        Written,
        Unusable, // missing, not a plain file or folder, not readable, or outside the disk
        ReadFailed, // the entry went in incomplete
        ArchiveFailed
    };

    // On failure reason tells the user why.
    EntryResult addEntry(QuaZip& zip, const QString& path, QString* reason);
    // Copies the archive without the given entries; false when that fails.
    bool dropEntries(std::unique_ptr<QTemporaryFile>& archive, bool zip64);
    bool deliver(QTemporaryFile& archive);
    void failArchive(const QString& reason);

    BackupInfo info;
    QStringList files;
    QString tempZipPath;
    DiskGuard guard;
    QStringList written; // relative names of complete entries, folders without '/'
    QSet<int> incomplete; // archive positions of entries cut short by a read failure
    int entryCount = 0;
    int fileCount = 0; // complete entries of files
};
