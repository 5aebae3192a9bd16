#pragma once

#include "framework/SerializableWidget.h"
#include "telemetry/TelemetrySensor.h"
#include "telemetry/TelemetrySimplePair.h"
#include "views/QuickViewWidget.h"

#include <QList>

class QMenu;
class QTimer;
class SensorModel;
class TelemetryVar;

// The value list: cards of chosen parameters with their newest live value or
// the value under the time cursor, drawn by a QML view over a SensorModel. It
// keeps the chosen parameters as (sensor, parameter) pairs, which survive a
// log without them, and resolves them whenever the sensors change.
class WidgetValuesQuick : public QuickViewWidget, public SerializableWidget
{
    Q_OBJECT

public:
    WidgetValuesQuick(WidgetManager* owner, QWidget* parent = nullptr);

    ErrorCode loadJson(const JsonObject* object) override;
    void saveJson(Json& json, bool isExport) override;

    SensorModel* sensorModel() const { return model; }
    const QList<TelemetrySimplePair>& sensorPairs() const { return pairs; }
    bool isDisplayLatest() const { return displayLatestValues; }
    // The context menu for a card's row (-1: the background); owned by the caller.
    QMenu* createMenu(int index);

public slots:
    void sensorsUpdated(const QVector<TelemetrySensor>* sensorsAvailable);
    void mouseOverTimestampMoved(long timestamp, bool overriden);
    void addData(const TelemetryVar* sensorValue);

private slots:
    void sensorDropped(int id, int paramid);
    void popupMenu(int index);
    void removeSensor();
    void timeout();
    void swapPairs(const TelemetryVar* s1, const TelemetryVar* s2);

protected:
    void connectRoot(QObject* root) override;
    void setDisplayLatest(bool latest) override;

private:
    void removeSensor(const TelemetryVar* sensor);
    // Moves the parameter to the last card, adding it when new.
    void addSensor(const TelemetryVar* var);

    SensorModel* model;
    QList<TelemetrySimplePair> pairs;
    bool displayLatestValues = true;
    QTimer* refreshTimer;
};
