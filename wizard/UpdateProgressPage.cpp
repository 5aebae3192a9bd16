#include "wizard/UpdateProgressPage.h"

#include "transmitter/UpdateWorker.h"
#include "wizard/TransmitterWizard.h"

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
    auto* worker = new UpdateWorker(wizard->mountPath(), wizard->device().hw, files);
    connect(worker, &UpdateWorker::error, this, &UpdateProgressPage::onWorkerError);
    runWorker(worker);
}
