#pragma once

#include "wizard/TransmitterPages.h"

#include <QCoreApplication>

// The view of the backups stored in the library, where they can be deleted.
class ManageBackupsPages : public TransmitterPages
{
    Q_DECLARE_TR_FUNCTIONS(ManageBackupsPages)

public:
    ManageBackupsPages()
        : TransmitterPages(tr("View backups"), tr("Browse and remove transmitter backups in the library."))
    {
    }

    int firstPage() override { return 0; }
    int lastPage() override { return 0; }
    QVector<QWizardPage*> createPages(QWidget* wizard) override;
};
