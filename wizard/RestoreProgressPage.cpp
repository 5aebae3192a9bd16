#include "wizard/RestoreProgressPage.h"

#include "core/AppConfig.h"
#include "storage/DatabaseManager.h"
#include "transmitter/RestoreWorker.h"
#include "wizard/TransmitterWizard.h"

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
    auto* worker = new RestoreWorker(wizard->mountPath(), wizard->device().hw, source);
    connect(worker, &RestoreWorker::error, this, &RestoreProgressPage::onWorkerError);
    connect(worker, &RestoreWorker::requestBackupFromDb, this, &RestoreProgressPage::onRequestBackupFromDb);
    runWorker(worker);
}

void RestoreProgressPage::onRequestBackupFromDb(int backupId)
{
    DatabaseManager* database = AppConfig::instance().database;
    // The archive travels with the answer, so the worker reads it only after its wait.
    if (AbstractFileWorker* worker = currentWorker())
        worker->continueWith(database ? database->getBackupData(backupId) : QByteArray());
}
