#pragma once

#include "telemetry/TelemetryDataPackage.h"

#include <QDialog>
#include <QVector>

class WidgetModel;

// "Save log files to database" for several downloaded logs, all into one
// chosen model and folder, under their own names.
class DialogLoadLogs : public QDialog
{
    Q_OBJECT

public:
    DialogLoadLogs(QVector<TelemetryDataPackage> logs, QWidget* parent);

signals:
    // Every log is stored; logId is 0.
    void modelActivated(int modelId, int logId);

public slots:
    void accept() override;
    // Not while the library stores what OK asked for: the dialog waits for its answer.
    void reject() override;

private:
    // Stores the logs from the first not stored yet, one after the other,
    // and closes the dialog once all are.
    void storeNext();

    QVector<TelemetryDataPackage> logs;
    int stored = 0; // logs stored by earlier attempts, never stored again
    int modelId = 0;
    WidgetModel* widgetModels;
};
