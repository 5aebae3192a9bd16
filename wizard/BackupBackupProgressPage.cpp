#include "wizard/BackupBackupProgressPage.h"

#include "core/AppConfig.h"
#include "storage/DatabaseManager.h"
#include "transmitter/BackupFileNames.h"
#include "transmitter/BackupWorker.h"
#include "wizard/TransmitterWizard.h"

#include <QGuiApplication>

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
    auto* worker = new BackupWorker(wizard->mountPath(), selection,
        BackupFileNames::temporaryArchive(
            wizard->transmitterName(), device.versionMajor, device.versionMinor),
        info);
    connect(worker, &BackupWorker::error, this, &BackupBackupProgressPage::onWorkerError);
    connect(worker, &BackupWorker::insertBackupDbRequest, this,
        &BackupBackupProgressPage::onInsertBackupDbRequest);
    runWorker(worker);
}

void BackupBackupProgressPage::onInsertBackupDbRequest(int hwid, const QString& name,
    const QString& description, const QStringList& fileList, const QByteArray& backup)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    DatabaseManager* database = AppConfig::instance().database;
    const bool stored = database && database->insertBackup(hwid, name, description, fileList, backup);
    QGuiApplication::restoreOverrideCursor();
    if (!stored)
        onWorkerError(AbstractFileWorker::Fatal,
            tr("There was an error during creating the backup in database. Database might be corrupted. Try "
               "again later."));
}
