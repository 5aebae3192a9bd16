#pragma once

#include "transmitter/BackupInfo.h"
#include "wizard/WorkerProgressPage.h"

#include <QStringList>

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

private slots:
    void onInsertBackupDbRequest(int hwid, const QString& name, const QString& description,
        const QStringList& fileList, const QByteArray& backup);

protected:
    void announceSuccess() override { emit backupSuccessful(); }

private:
    QStringList selection;
    BackupInfo info;
};
