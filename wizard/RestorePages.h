#pragma once

#include "wizard/TransmitterPages.h"

#include <QCoreApplication>

// The restore task: introduction, the backup to restore, progress, done.
class RestorePages : public TransmitterPages
{
    Q_DECLARE_TR_FUNCTIONS(RestorePages)

public:
    RestorePages()
        : TransmitterPages(
            tr("Recover the Transmitter"), tr("Helps you to restore your transmitter from a backup."))
    {
    }

    int firstPage() override { return 0; }
    int lastPage() override { return 3; }
    QVector<QWizardPage*> createPages(QWidget* wizard) override;
};
