#pragma once

#include "wizard/TransmitterPages.h"

#include <QCoreApplication>

// The log sync task: the transmitter's logs to import, then done.
class SyncLogsPages : public TransmitterPages
{
    Q_DECLARE_TR_FUNCTIONS(SyncLogsPages)

public:
    SyncLogsPages()
        : TransmitterPages(
            tr("Synchronize log files"), tr("Synchronize the transmitter log files with Voltrim."))
    {
    }

    int firstPage() override { return 0; }
    int lastPage() override { return 1; }
    QVector<QWizardPage*> createPages(QWidget* wizard) override;
};
