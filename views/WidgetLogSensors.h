#pragma once

#include "framework/SerializableWidget.h"
#include "telemetry/TelemetrySensor.h"

#include <QElapsedTimer>
#include <QHash>
#include <QIcon>
#include <QPoint>
#include <QTreeWidget>
#include <QVector>

class QAction;
class ParameterNameDelegate;
class QMenu;
class WidgetManager;

// "Available telemetry": the devices of the open log with their parameters and
// sample counts, and the source of every sensor drag. A double-click sends a
// parameter to the hub's active window. The tree keeps pointers into the open
// log's own vectors and is rebuilt whenever its set of sensors changes.
class WidgetLogSensors : public QTreeWidget, public SerializableWidget
{
    Q_OBJECT

public:
    WidgetLogSensors(WidgetManager* owner, QWidget* parent = nullptr);

    ErrorCode loadJson(const JsonObject* object) override;
    void saveJson(Json& json, bool isExport) override;

signals:
    void sensorsReset();
    void loggingSet(bool status);
    void sensorDblClick(const TelemetryVar* sensor);
    void exportGPSRequest();

public slots:
    void updateItems(const QVector<TelemetrySensor>* sensors);
    void setLogStatus(bool status);
    void doubleClicked(QTreeWidgetItem* item, int column);
    // Refreshes sample counts and icons, at most once a second.
    void updateLoggedValues(const QVector<TelemetrySensor>* sensors);

private slots:
    void setLogging(bool status);
    void resetSensors();
    void exportGPS();
    void customMenuRequested(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenu();
    // Gives the name column the width its names want, or what the counts
    // beside it leave: a long name gives up its end, a count is read whole.
    void leaveRoomForCounts();
    void nameColumnResized(int section, int oldSize, int newSize);
    // Adds the row of a parameter; returns its name without the unit.
    QString addParameterRow(QTreeWidgetItem* sensorRow, const TelemetryVar& var);
    static QString itemCountText(const TelemetryVar& var);

    QIcon stopIcon;
    QIcon exportIcon;
    QHash<QTreeWidgetItem*, const TelemetryVar*> itemMap;
    ParameterNameDelegate* nameDelegate = nullptr;
    QMenu* contextMenu = nullptr;
    QAction* realtimeAction = nullptr;
    QPoint pressPos;
    QElapsedTimer refreshTimer;
    // The width of the name column that its names or the user's drag asked for.
    int wantedNameWidth = 0;
    bool fittingNames = false;
};
