/*
 * Starts one update worker each time the page is initialised, with the files last given to
 * setFilesToUpdate, so these must be set before the page is entered.
 */
#include "wizard/UpdateProgressPage.h"

#include "transmitter/UpdateWorker.h"
#include "wizard/TransmitterWizard.h"
#include "wizard/WorkerRun.h"

UpdateProgressPage::UpdateProgressPage(QWidget* parent)
    : WorkerProgressPage(tr("Do you really want to abort the updating process?"), tr("Update finished."),
        tr("Update canceled."), parent)
{
    setTitle(tr("Corvex Transmitter Update"));
}

void UpdateProgressPage::initializePage()
{
    const TransmitterWizard* wizard = TransmitterWizard::of(this);
    if (!wizard)
        return;
    const TargetDisk disk = transmitter();
    auto* worker = new UpdateWorker(disk, files);
    WorkerRun* run = newRun(worker, disk);
    // Connected before start() so no early error is missed; with run as context, the connection
    // ends with the run.
    connect(worker, &UpdateWorker::error, run,
        [this](
            AbstractFileWorker::ErrorType error, const QString& message) { onWorkerError(error, message); });
    run->start();
}
