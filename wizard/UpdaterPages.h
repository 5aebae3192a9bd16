#pragma once

#include "wizard/TransmitterPages.h"

#include <QCoreApplication>

// The firmware update task: introduction, the catalogue's updates, the
// offer of a backup (the backup task's pages, which can be skipped), the
// files to install, progress, done.
class UpdaterPages : public TransmitterPages
{
    Q_DECLARE_TR_FUNCTIONS(UpdaterPages)

public:
    UpdaterPages()
        : TransmitterPages(tr("Transmitter Update"), tr("Update your transmitter to the latest version."))
    {
    }

    int firstPage() override { return 0; }
    int lastPage() override { return 8; }
    QVector<QWizardPage*> createPages(QWidget* wizard) override;
};
