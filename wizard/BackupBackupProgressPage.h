#pragma once

#include "transmitter/BackupInfo.h"
#include "wizard/WorkerProgressPage.h"

#include <QStringList>

class WorkerRun;

// Runs the backup worker over the selection and stores a database backup
// when the worker hands it over.
class BackupBackupProgressPage : public WorkerProgressPage
{
    Q_OBJECT

public:
    explicit BackupBackupProgressPage(QWidget* parent);

    void initializePage() override;

signals:
    void backupSuccessful();

public slots:
    void setBackupPaths(const QStringList& paths) { selection = paths; }
    void setBackupInfo(const BackupInfo& backupInfo) { info = backupInfo; }

private:
    // Stores a database backup that run's worker handed over, where a wait
    // for another program holds up no window, and answers the worker, which
    // waits for that, once it is stored; a backup that was not stored ends
    // the task with the reason.
    void storeBackup(WorkerRun* run, int hwid, const QString& name, const QString& description,
        const QStringList& fileList, const QByteArray& backup);

protected:
    void announceSuccess() override { emit backupSuccessful(); }

private:
    QStringList selection;
    BackupInfo info;
};
