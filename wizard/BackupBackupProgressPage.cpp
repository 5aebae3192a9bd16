/*
 * Builds a backup worker from the selection and backup info set earlier, runs it, and answers it
 * when it delivers a backup for the library. The worker gets both values at construction, so they
 * must be set before initializePage(). After an insert request it waits until storeBackup() lets
 * Continue() or Abort() be called on it.
 */
#include "wizard/BackupBackupProgressPage.h"

#include "core/AppConfig.h"
#include "storage/DatabaseManager.h"
#include "transmitter/BackupFileNames.h"
#include "transmitter/BackupWorker.h"
#include "wizard/TransmitterWizard.h"
#include "wizard/WorkerRun.h"

BackupBackupProgressPage::BackupBackupProgressPage(QWidget* parent)
    : WorkerProgressPage(tr("Do you really want to cancel the backup process?"), parent)
{
    setTitle(tr("Corvex Transmitter Backup"));
}

void BackupBackupProgressPage::initializePage()
{
    const TransmitterWizard* wizard = TransmitterWizard::of(this);
    if (!wizard)
        return;
    const Device& device = wizard->device();
    const TargetDisk disk = transmitter();
    auto* worker = new BackupWorker(disk, selection,
        BackupFileNames::temporaryArchive(
            wizard->transmitterName(), device.versionMajor, device.versionMinor),
        info);
    WorkerRun* run = newRun(worker, disk);
    // The run is the context object of both connections, so they end when it is destroyed.
    connect(worker, &BackupWorker::error, run,
        [this](
            AbstractFileWorker::ErrorType error, const QString& message) { onWorkerError(error, message); });
    connect(worker, &BackupWorker::insertBackupDbRequest, run,
        [this, run](int hwid, const QString& name, const QString& description, const QStringList& fileList,
            const QByteArray& backup) { storeBackup(run, hwid, name, description, fileList, backup); });
    // Started last, so that no signal can come before its handler is connected.
    run->start();
}

void BackupBackupProgressPage::storeBackup(WorkerRun* run, int hwid, const QString& name,
    const QString& description, const QStringList& fileList, const QByteArray& backup)
{
    // One callback serves success and failure, because the waiting worker needs an answer in both
    // cases.
    const auto stored = [this, run](const LibraryOutcome& outcome) {
        if (outcome.done) {
            run->worker()->Continue();
            return;
        }
        run->worker()->Abort();
        onWorkerError(AbstractFileWorker::Fatal,
            outcome.message(tr("The backup could not be stored in the library.")));
    };
    DatabaseManager* database = AppConfig::instance().database;
    if (!database) {
        // Goes through the same callback, so the worker is answered even when there is no
        // database.
        stored(LibraryOutcome());
        return;
    }
    // With the run as the receiver: a run let go meanwhile hears nothing.
    database->writeAside(
        run, tr("The backup \"%1\" was not stored in the library.").arg(name),
        [database, hwid, name, description, fileList, backup] {
            // The captures are copies, so the write does not depend on the caller's references.
            return database->insertBackup(hwid, name, description, fileList, backup);
        },
        stored);
}
