#pragma once

#include "core/Vector.h"
#include "devices/base/Device.h"
#include "framework/SerializableWidget.h"

#include <QIcon>
#include <QModelIndex>
#include <QPoint>
#include <QTreeWidget>

#include <cstdint>

class QTimer;

// The device explorer: every device the serial link knows, as a tree by
// parent id (bus devices with the devices behind their extension ports, the
// Quomax terminal, the transmitter's USB disk, the Poslog logger), with its
// identity and version and an icon, refreshed every second, that tells
// whether it is present. Activating a device asks the main window to open
// its window; the context menu can also make the bus discover its devices
// again. The list belongs to the serial thread, so the tree is built from
// the copy the worker hands out, never from the bus engine's own list.
class WidgetDeviceTree : public QTreeWidget, public SerializableWidget
{
    Q_OBJECT

public:
    enum Column
    {
        DeviceColumn = 0,
        InfoColumn = 1
    };
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int KindRole = Qt::UserRole + 1;
    static constexpr int RefreshMs = 1000;

    explicit WidgetDeviceTree(QWidget* parent = nullptr);
    ~WidgetDeviceTree() override;

    ErrorCode loadJson(const JsonObject* object) override;
    void saveJson(Json& json, bool isExport) override;

    // The identity and version text of the info column.
    static QString infoText(const Device& device);

signals:
    void sensorsReset();
    // Code 0 opens the device's own window, 1 its table of registers.
    void deviceActivated(uint32_t deviceId, int code);

public slots:
    // Rebuilds the tree from a fresh copy of the worker's device list; null
    // only empties it.
    void updateItems(const Vector<Device>* devices);
    void customMenuRequested(QPoint pos);
    void resetSensors();
    void openProperties();
    void openParams();
    void timerTick();

protected:
    // What the serial worker knows now; tests put a fixed list in its place.
    virtual Vector<Device> currentDevices() const;
    virtual int deviceState(quint32 id) const;

private slots:
    void doubleClickedItem(QModelIndex model);

private:
    void activate(const QModelIndex& index, int code);
    void refreshIcons(QTreeWidgetItem* parent);

    QIcon absentIcon;
    QIcon presentIcon;
    QIcon refreshIcon;
    QTimer* refreshTimer = nullptr;
};
