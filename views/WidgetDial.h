#pragma once

#include "framework/SerializableWidget.h"
#include "telemetry/TelemetrySensor.h"
#include "views/DialProperties.h"
#include "views/QuickViewWidget.h"

class QMenu;
class TelemetryVar;

// The dial: one parameter of the open log on a round gauge drawn by a QML
// view, into whose root item the window pushes plain values. It keeps the
// parameter as sensor id and parameter number, which outlive any one log.
class WidgetDial : public QuickViewWidget, public SerializableWidget
{
    Q_OBJECT

public:
    WidgetDial(WidgetManager* owner, QWidget* parent = nullptr);

    ErrorCode loadJson(const JsonObject* object) override;
    void saveJson(Json& json, bool isExport) override;

    // Marks the view as showing a parameter; optionally ends its first load.
    void setSensorLoaded(bool loaded, bool clearFirstLoad);
    const DialProperties& dialProperties() const { return properties; }
    int sensor() const { return sensorId; }
    int parameter() const { return param; }
    const TelemetryVar* shownVar() const { return var; }
    // The context menu; owned by the caller.
    QMenu* createMenu();

public slots:
    void sensorsUpdated(const QVector<TelemetrySensor>* sensorsAvailable);
    void dataAdded(const QVector<TelemetrySensor>* sensorsAvailable);
    void setProperties(DialProperties properties);
    void mouseOverTimestampMoved(long timestamp, bool overriden);

private slots:
    void popupMenu();
    void sensorDropped(int id, int param);
    void removeSensor();
    void propertiesOpen();

protected:
    void connectRoot(QObject* root) override;
    void setDisplayLatest(bool latest) override;

private:
    const QVector<TelemetrySensor>* openSensors() const;

    int sensorId = 0;
    int param = 0;
    const TelemetryVar* var = nullptr;
    DialProperties properties;
};
