/*
 * Starts a restore worker each time the page is entered and answers its request for a stored
 * backup. The source must have been set by then, since the worker receives it on construction.
 * Errors go to the handler of the base page.
 */
#include "wizard/RestoreProgressPage.h"

#include "core/AppConfig.h"
#include "storage/DatabaseManager.h"
#include "transmitter/RestoreWorker.h"
#include "wizard/TransmitterWizard.h"
#include "wizard/WorkerRun.h"

RestoreProgressPage::RestoreProgressPage(QWidget* parent)
    : WorkerProgressPage(tr("Do you really want to cancel the recovery process?"), parent)
{
    setTitle(tr("Corvex Transmitter Recovery"));
}

void RestoreProgressPage::initializePage()
{
    const TransmitterWizard* wizard = TransmitterWizard::of(this);
    if (!wizard)
        return;
    const TargetDisk disk = transmitter();
    auto* worker = new RestoreWorker(disk, source);
    WorkerRun* run = newRun(worker, disk);
    // Both connections are made before start(), so no early signal is missed. With run as their
    // context they end when it is destroyed.
    connect(worker, &RestoreWorker::error, run,
        [this](
            AbstractFileWorker::ErrorType error, const QString& message) { onWorkerError(error, message); });
    connect(worker, &RestoreWorker::requestBackupFromDb, run,
        [this](int backupId) { onRequestBackupFromDb(backupId); });
    run->start();
}

void RestoreProgressPage::onRequestBackupFromDb(int backupId)
{
    DatabaseManager* database = AppConfig::instance().database;
    // The archive travels with the answer, so the worker reads it only after its wait.
    if (AbstractFileWorker* worker = currentWorker())
        worker->continueWith(database ? database->getBackupData(backupId) : QByteArray());
}
