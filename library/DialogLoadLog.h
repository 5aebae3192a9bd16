#pragma once

#include "telemetry/TelemetryDataPackage.h"

#include <QDialog>

class QLineEdit;
class QTextEdit;
class WidgetModel;

// "Save log file to database" for the open log: the user picks the model and
// folder and edits the name and description. The log is taken as it is when
// the dialog is built, so a log opened meanwhile is never stored in its place;
// it is kept as a snapshot that shares the samples, and written as text only
// when the user presses OK.
class DialogLoadLog : public QDialog
{
    Q_OBJECT

public:
    DialogLoadLog(const TelemetryDataPackage& log, QWidget* parent);

signals:
    void modelActivated(int modelId, int logId);

public slots:
    void showDialog();
    void accept() override;
    // Not while the library stores what OK asked for: the dialog waits for its answer.
    void reject() override;

private:
    TelemetryDataPackage log;
    WidgetModel* widgetModels;
    QLineEdit* name;
    QTextEdit* description;
};
