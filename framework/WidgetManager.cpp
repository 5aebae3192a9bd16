/*
 * Passes events on as Qt signals and keeps a list of windows, one of which may be active. The
 * relaying methods store nothing: a call comes in, its arguments go out in an emit, and sensor and
 * device pointers are handed on without being copied. The list and the active pointer belong
 * together: registering, activating and destroying a window change them, and destruction leads
 * back here through a connection made at registration.
 */
#include "framework/WidgetManager.h"

#include <QWidget>

WidgetManager::WidgetManager(TelemetryData* data, QObject* parent)
    : QObject(parent)
    , telemetry(data)
{
}

void WidgetManager::registerWidget(QWidget* window)
{
    if (!window)
        return;
    registered.append(window);
    // Tested after the append, so this holds whenever the list was empty before. With A registered
    // and destroyed, a new B becomes active; with A and B registered and A destroyed, a new C
    // makes the size 2 and the active pointer stays null.
    if (registered.size() == 1)
        active = window;
    // The pointer is captured here: when destroyed() arrives the widget part
    // of the object is already gone.
    connect(window, &QObject::destroyed, this, [this, window] { unregisterWidget(window); });
}

void WidgetManager::unregisterWidget(QWidget* window)
{
    // Takes out every entry of the pointer, as registerWidget() does not look for duplicates. The
    // pointer is only compared, never followed, because the window is already being destroyed.
    registered.removeAll(window);
    if (active == window)
        active = nullptr;
}

void WidgetManager::setActiveWidget(QWidget* window)
{
    if (!window || registered.contains(window))
        active = window;
    emit focusUpdateRequest();
}

void WidgetManager::sensorsReset()
{
    emit resetSensorsRequest();
}

void WidgetManager::addSensorToActiveWidget(const TelemetryVar* sensor)
{
    // The signal does not say which window is active; it reaches every connected receiver alike.
    emit addSensorRequest(sensor);
}

void WidgetManager::logStatusChanged(bool status)
{
    emit setLogStatusRequest(status);
}

void WidgetManager::loggingStopped(bool stopped)
{
    emit setLoggingStoppedRequest(stopped);
}

void WidgetManager::sensorsCleared()
{
    emit clearSensorsRequest();
}

void WidgetManager::sensorsChanged(const QVector<TelemetrySensor>* sensors)
{
    emit updateSensorsRequest(sensors);
}

void WidgetManager::valueAdded(const QVector<TelemetrySensor>* sensor)
{
    emit valueAddedRequest(sensor);
}

void WidgetManager::deviceAdded(const Vector<Device>* devices)
{
    emit deviceAddedRequest(devices);
}

void WidgetManager::focusUpdated()
{
    // The same signal as from setActiveWidget(), but the active pointer stays as it is.
    emit focusUpdateRequest();
}

void WidgetManager::deviceActivated(uint32_t device, int code)
{
    emit activateDeviceRequest(device, code);
}

void WidgetManager::mouseOverTimestampMoved(long timestamp, bool override)
{
    emit mouseOverTimestampRequest(timestamp, override);
}

void WidgetManager::logFileLoaded()
{
    emit logFileLoadedRequest();
}

void WidgetManager::modelActivated(int id)
{
    // Shares the signal of modelFolderActivated(), with 0 for the folder: modelActivated(7) emits
    // (7, 0).
    emit switchToModelFolderRequest(id, 0);
}

void WidgetManager::modelFolderActivated(int modelId, int folderId)
{
    emit switchToModelFolderRequest(modelId, folderId);
}

void WidgetManager::modelFolderDeleted(int modelId, int folderId, int fileId)
{
    emit modelFolderDeletedRequest(modelId, folderId, fileId);
}

void WidgetManager::GPSExport()
{
    emit GPSExportRequested();
}

void WidgetManager::unitChanged(TelemetrySimplePair sensor, QString convertToUnit)
{
    emit changeUnitRequest(sensor, convertToUnit);
}

void WidgetManager::removeTelemetryBeforeTimestamp(long timestamp)
{
    emit removeTelemetryBeforeTimestampRequest(timestamp);
}

void WidgetManager::removeTelemetryAfterTimestamp(long timestamp)
{
    emit removeTelemetryAfterTimestampRequest(timestamp);
}
