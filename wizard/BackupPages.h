#pragma once

#include "wizard/TransmitterPages.h"

#include <QCoreApplication>

class BackupBackupProgressPage;
class BackupInformationPage;
class BackupSelectionPage;

// The backup task: introduction, selection, where it goes, progress, done.
class BackupPages : public TransmitterPages
{
    Q_DECLARE_TR_FUNCTIONS(BackupPages)

public:
    BackupPages()
        : TransmitterPages(tr("Transmitter Backup"), tr("Helps you to create a backup of your transmitter."))
    {
    }

    int firstPage() override { return 0; }
    int lastPage() override { return 4; }
    QVector<QWizardPage*> createPages(QWidget* wizard) override;

    // Hands the selection and the backup's place on from page to page; the
    // firmware update's backup uses the same pages.
    static void connectBackupPages(
        BackupSelectionPage* selection, BackupInformationPage* information, BackupBackupProgressPage* progress);
};
