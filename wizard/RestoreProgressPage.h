#pragma once

#include "transmitter/BackupSource.h"
#include "wizard/WorkerProgressPage.h"

// Runs the restore worker and hands it the archive of a stored backup when
// it asks for it.
class RestoreProgressPage : public WorkerProgressPage
{
    Q_OBJECT

public:
    explicit RestoreProgressPage(QWidget* parent);

    void initializePage() override;

signals:
    void restoreSuccessful();

public slots:
    void setBackupSource(const BackupSource& backupSource) { source = backupSource; }

private slots:
    void onRequestBackupFromDb(int backupId);

protected:
    void announceSuccess() override { emit restoreSuccessful(); }

private:
    BackupSource source;
};
