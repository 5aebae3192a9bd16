#pragma once

#include "framework/SerializableWidget.h"
#include "telemetry/TelemetrySensor.h"
#include "telemetry/TelemetrySimplePair.h"
#include "views/DataTableExport.h"

#include <QList>
#include <QPoint>
#include <QVector>
#include <QWidget>

class DataTableModel;
class QCheckBox;
class QLabel;
class QMenu;
class QProgressDialog;
class QPushButton;
class QSpinBox;
class QTableView;
class QTabWidget;
class TelemetryVar;
class WidgetManager;

// The data table window: chosen parameters of the open log resampled on one
// time grid, with the period and value rule on its "Settings" tab and the CSV
// and Excel exports. It keeps the chosen parameters as (sensor, parameter)
// pairs, which survive a log without them, and resolves them to the open
// log's own parameters whenever the sensors change.
class WidgetDataTable : public QWidget, public SerializableWidget
{
    Q_OBJECT

public:
    WidgetDataTable(WidgetManager* owner, QWidget* parent = nullptr);

    ErrorCode loadJson(const JsonObject* object) override;
    void saveJson(Json& json, bool isExport) override;

    DataTableModel* tableModel() const { return model; }
    QTableView* table() const { return tableView; }
    const QList<TelemetrySimplePair>& sensorPairs() const { return pairs; }
    const QVector<const TelemetryVar*>& columns() const { return vars; }
    // The header menu for a column (-1 for none); owned by the caller.
    QMenu* createMenu(int column);

public slots:
    void dataUpdated(const QVector<TelemetrySensor>* sensors);
    void sensorsUpdated(const QVector<TelemetrySensor>* sensorsAvailable);
    void addData(const TelemetryVar* sensorValue);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void contextMenu(QPoint p);
    void deleteSensor();
    void sampleRateChanged();
    void exportCSVClicked();
    void exportExcelClicked();
    void exportFinished(DataTableExport::Result result, const QString& reason);
    // Widens every column that is narrower than its header: a long name with
    // its unit is read whole, not cut at both ends.
    void fitColumnsToHeaders();

private:
    // Moves the parameter to the last column, adding it when new. Only a new
    // column is built: a table of millions of rows takes a column at a time.
    void addSensor(const TelemetryVar* var);
    void removeSensor(const TelemetryVar* var);
    // Asks for a file and starts an export of the table, off the window's
    // thread; the progress dialog shows when it takes more than a moment.
    void exportTable(bool excel);

    WidgetManager* owner;
    QTabWidget* tabs;
    // Shown while the table ends before the log (DataTableModel::isCut).
    QLabel* cutNotice;
    QTableView* tableView;
    QSpinBox* periodSpin;
    QPushButton* excelButton;
    QPushButton* csvButton;
    QCheckBox* interpolateCheck;
    QCheckBox* validOnlyCheck;
    DataTableModel* model;
    QVector<const TelemetryVar*> vars;
    QList<TelemetrySimplePair> pairs;
    // The export under way, if any, and its progress. A window closed while
    // it runs ends it and keeps the old file.
    DataTableExport* exportJob = nullptr;
    QProgressDialog* exportProgress = nullptr;
};
