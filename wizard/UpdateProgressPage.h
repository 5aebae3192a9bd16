#pragma once

#include "online/File.h"
#include "wizard/WorkerProgressPage.h"

#include <QVector>

// Installs the checked files of the update through the update worker and
// shows its log; the page stays when the update is done.
class UpdateProgressPage : public WorkerProgressPage
{
    Q_OBJECT

public:
    explicit UpdateProgressPage(QWidget* parent);

    void initializePage() override;

signals:
    void updateSuccessful();

public slots:
    void setFilesToUpdate(const QVector<File>& filesToUpdate) { files = filesToUpdate; }

protected:
    void announceSuccess() override { emit updateSuccessful(); }

private:
    QVector<File> files;
};
