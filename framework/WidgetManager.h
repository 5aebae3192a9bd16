#pragma once

#include "core/Vector.h"
#include "devices/base/Device.h"
#include "telemetry/TelemetrySimplePair.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>
#include <cstdint>

class QWidget;
class TelemetryData;
class TelemetrySensor;
class TelemetryVar;

// The event hub between the telemetry model, the main window and the data
// windows of the layout cells. Every slot re-emits one request signal, so the
// windows never connect to each other or to the model. It also keeps the
// registry of data windows with the one active window, and the clipboard of
// "Copy window properties". It never follows the window pointers it keeps.
class WidgetManager : public QObject
{
    Q_OBJECT

public:
    WidgetManager(TelemetryData* data, QObject* parent = nullptr);

    // Appends the window; the first window ever in the registry becomes the
    // active one without a signal. A destroyed window leaves the registry by
    // itself, and stops being the active one.
    void registerWidget(QWidget* window);
    // A registered window or null becomes active; any other pointer changes
    // nothing. focusUpdateRequest() follows in every case.
    void setActiveWidget(QWidget* window);
    QWidget* activeWidget() const { return active; }
    // The registered windows in creation order.
    QList<QWidget*> registeredWidgets() const { return registered; }
    TelemetryData* telemetryData() const { return telemetry; }

    void setClipboard(const QByteArray& bytes) { propertyClipboard = bytes; }
    QByteArray clipboard() const { return propertyClipboard; }
    bool hasClipboard() const { return !propertyClipboard.isEmpty(); }

signals:
    void resetSensorsRequest();
    void addSensorRequest(const TelemetryVar* sensor);
    void setLogStatusRequest(bool status);
    void setLoggingStoppedRequest(bool status);
    void clearSensorsRequest();
    void updateSensorsRequest(const QVector<TelemetrySensor>* sensors);
    void valueAddedRequest(const QVector<TelemetrySensor>* sensors);
    void deviceAddedRequest(const Vector<Device>* devices);
    void focusUpdateRequest();
    void activateDeviceRequest(uint32_t device, int code);
    void mouseOverTimestampRequest(long timestamp, bool override);
    void logFileLoadedRequest();
    void switchToModelFolderRequest(int modelId, int folderId);
    void modelFolderDeletedRequest(int modelId, int folderId, int fileId);
    void GPSExportRequested();
    void changeUnitRequest(TelemetrySimplePair sensor, QString convertToUnit);
    void removeTelemetryBeforeTimestampRequest(long timestamp);
    void removeTelemetryAfterTimestampRequest(long timestamp);

public slots:
    void sensorsReset();
    void addSensorToActiveWidget(const TelemetryVar* sensor);
    void logStatusChanged(bool status);
    void loggingStopped(bool stopped);
    void sensorsCleared();
    void sensorsChanged(const QVector<TelemetrySensor>* sensors);
    void valueAdded(const QVector<TelemetrySensor>* sensor);
    void deviceAdded(const Vector<Device>* devices);
    void focusUpdated();
    void deviceActivated(uint32_t device, int code);
    void mouseOverTimestampMoved(long timestamp, bool override);
    void logFileLoaded();
    void modelActivated(int id);
    void modelFolderActivated(int modelId, int folderId);
    void modelFolderDeleted(int modelId, int folderId, int fileId);
    void GPSExport();
    void unitChanged(TelemetrySimplePair sensor, QString convertToUnit);
    void removeTelemetryBeforeTimestamp(long timestamp);
    void removeTelemetryAfterTimestamp(long timestamp);

private:
    void unregisterWidget(QWidget* window);

    QWidget* active = nullptr;
    QList<QWidget*> registered;
    TelemetryData* telemetry = nullptr;
    QByteArray propertyClipboard;
};
