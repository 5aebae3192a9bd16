/*
 * Turns the serial worker's flat device list into a tree and keeps its icons current. updateItems
 * empties the tree and builds it anew through addDevices, which starts from parent id 0 and stores
 * the device's id and kind in its item. The timer only changes icons, asking deviceState about the
 * stored ids; it adds and removes no items. Double clicks and the menu's open entries go through
 * activate, which reads the id back from the model index and emits deviceActivated.
 */
#include "devicewindows/WidgetDeviceTree.h"

#include "core/AppConfig.h"
#include "core/Json.h"
#include "devices/serial/SerialPortWrapper.h"
#include "framework/JsonTree.h"
#include "framework/UserPrompt.h"
#include "telemetry/VersionText.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTimer>

namespace {

// Adds the devices under parentId, in list order, each below its parent's
// item. Every device is shown once at most, so a list whose parent ids run
// in a circle cannot recurse for ever.
void addDevices(QTreeWidget* tree, const Vector<Device>& devices, QVector<bool>& shown, quint32 parentId,
    QTreeWidgetItem* parentItem, const QIcon& icon)
{
    for (int i = 0; i < devices.count(); ++i) {
        const Device& device = devices[i];
        // Id 0 stands for the top level here, so a device with that id is skipped: its recursion
        // would collect the top-level devices as its children. A device whose parent chain does
        // not lead to 0 gets no item.
        if (shown[i] || device.id == 0 || device.parentId != parentId)
            continue;
        // Marked before the recursion below, which walks the same list from its start. When two
        // entries share an id, the first one takes all the children.
        shown[i] = true;
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(tree);
        // The name may fill its array without a terminating zero, so the length is bounded by
        // NameSize.
        const QString name = QString::fromLatin1(device.name, int(qstrnlen(device.name, Device::NameSize)));
        item->setIcon(WidgetDeviceTree::DeviceColumn, icon);
        item->setText(WidgetDeviceTree::DeviceColumn,
            name.isEmpty() ? QCoreApplication::translate("WidgetDeviceTree", "Device") : name);
        item->setExpanded(true);
        item->setText(WidgetDeviceTree::InfoColumn, WidgetDeviceTree::infoText(device));
        // Both columns carry the id and kind, because a double click delivers the index of
        // whichever column was hit.
        for (int column : { WidgetDeviceTree::DeviceColumn, WidgetDeviceTree::InfoColumn }) {
            item->setData(column, WidgetDeviceTree::IdRole, uint(device.id));
            item->setData(column, WidgetDeviceTree::KindRole, int(device.kind));
        }
        addDevices(tree, devices, shown, device.id, item, icon);
    }
}

} // namespace

WidgetDeviceTree::WidgetDeviceTree(QWidget* parent)
    : QTreeWidget(parent)
    , absentIcon(QStringLiteral(":/Icons/Program/Resources/cancel16x16.png"))
    , presentIcon(QStringLiteral(":/Icons/Program/Resources/li-fw16x16.png"))
{
    Q_INIT_RESOURCE(devicewindows);
    setHeaderLabels({ tr("Device"), tr("Info") });
    header()->setSectionResizeMode(QHeaderView::Interactive);
    // A double click activates the device, so it must not fold the branch as well.
    setExpandsOnDoubleClick(false);
    setRootIsDecorated(false);
    if (const QStyle* style = AppConfig::instance().style ? AppConfig::instance().style : QApplication::style())
        refreshIcon = style->standardIcon(QStyle::SP_BrowserReload);
    setMinimumSize(200, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &WidgetDeviceTree::customMenuRequested);
    connect(this, &QAbstractItemView::doubleClicked, this, &WidgetDeviceTree::doubleClickedItem);
    refreshTimer = new QTimer(this);
    connect(refreshTimer, &QTimer::timeout, this, &WidgetDeviceTree::timerTick);
    refreshTimer->start(RefreshMs);
}

WidgetDeviceTree::~WidgetDeviceTree() = default;

QString WidgetDeviceTree::infoText(const Device& device)
{
    if (device.kind == Device::TransmitterDisk)
        return tr("Version %1").arg(QStringLiteral("%1.%2").arg(device.versionMajor).arg(device.versionMinor));
    // The low half of the id comes first, each half as five decimal digits: 0x0002000A gives
    // [00010:00002]. The two version texts go in with one arg call, so a percent sign in the first
    // is not taken for a place marker.
    return tr("ID: [%1:%2], Version %3, HW %4")
        .arg(device.id & 0xFFFF, 5, 10, QLatin1Char('0'))
        .arg(device.id >> 16, 5, 10, QLatin1Char('0'))
        .arg(versionToString(device.version()), versionToString(device.hw));
}

Vector<Device> WidgetDeviceTree::currentDevices() const
{
    // Without a serial worker the list is empty, and deviceState answers 0.
    const SerialPortWrapper* serial = AppConfig::instance().serial;
    return serial ? serial->devices() : Vector<Device>();
}

int WidgetDeviceTree::deviceState(quint32 id) const
{
    const SerialPortWrapper* serial = AppConfig::instance().serial;
    return serial ? serial->deviceState(id) : 0;
}

void WidgetDeviceTree::updateItems(const Vector<Device>* devices)
{
    // Emptied before the null test, so null leaves an empty tree. The argument is tested for null
    // and its contents are not read.
    clear();
    if (!devices)
        return;
    // The argument may be the bus engine's own list, which the serial
    // thread changes at any time: build from a copy taken under its lock.
    const Vector<Device> copy = currentDevices();
    // One flag for each index of the copy; both must come from the same list.
    QVector<bool> shown(copy.count(), false);
    addDevices(this, copy, shown, 0, nullptr, presentIcon);
    resizeColumnToContents(DeviceColumn);
}

void WidgetDeviceTree::timerTick()
{
    refreshIcons(invisibleRootItem());
}

void WidgetDeviceTree::refreshIcons(QTreeWidgetItem* parent)
{
    for (int row = 0; row < parent->childCount(); ++row) {
        QTreeWidgetItem* item = parent->child(row);
        // The state is looked up by id and not by row, as the worker's list may have changed since
        // the tree was built.
        const quint32 id = item->data(DeviceColumn, IdRole).toUInt();
        item->setIcon(DeviceColumn, deviceState(id) == Device::Present ? presentIcon : absentIcon);
        refreshIcons(item);
    }
}

void WidgetDeviceTree::activate(const QModelIndex& index, int code)
{
    // An invalid index, as when no item is current, yields an empty variant that does not convert,
    // so nothing is emitted.
    bool converted = false;
    const uint id = index.data(IdRole).toUInt(&converted);
    if (converted && id != 0)
        emit deviceActivated(id, code);
}

void WidgetDeviceTree::doubleClickedItem(QModelIndex model)
{
    activate(model, 0);
}

void WidgetDeviceTree::openProperties()
{
    activate(currentIndex(), 0);
}

void WidgetDeviceTree::openParams()
{
    activate(currentIndex(), 1);
}

void WidgetDeviceTree::resetSensors()
{
    // The tree stays empty until updateItems is next called with a list.
    clear();
    emit sensorsReset();
}

void WidgetDeviceTree::customMenuRequested(QPoint pos)
{
    QMenu menu(tr("Connected devices"), this);
    // Over empty space there is no item, and the menu offers only the refresh.
    if (const QTreeWidgetItem* item = itemAt(pos)) {
        const bool busDevice = item->data(DeviceColumn, KindRole).toInt() == Device::BusDevice;
        QAction* open = busDevice ? menu.addAction(tr("Edit properties..."), this, &WidgetDeviceTree::openProperties)
                                  : menu.addAction(tr("Open device dialog..."), this, &WidgetDeviceTree::openProperties);
        open->setStatusTip(busDevice ? tr("Opens device properties dialog") : tr("Opens device dialog"));
        QFont bold = open->font();
        bold.setWeight(QFont::Bold);
        open->setFont(bold);
        if (busDevice) {
            menu.addAction(tr("Show all registers"), this, &WidgetDeviceTree::openParams)
                ->setStatusTip(tr("Displays all device registers"));
        }
    }
    menu.addAction(refreshIcon, tr("Refresh sensors"), this, &WidgetDeviceTree::resetSensors)
        ->setStatusTip(tr("Refresh sensor list"));
    // The position arrives in viewport coordinates, which start below the header, so the viewport
    // has to map it.
    UserPrompt::execMenu(&menu, viewport()->mapToGlobal(pos));
}

ErrorCode WidgetDeviceTree::loadJson(const JsonObject*)
{
    // There is no state to restore: saveJson writes only the type name.
    return Error::Ok;
}

void WidgetDeviceTree::saveJson(Json& json, bool)
{
    json.beginObject();
    writeJsonStringMember(json, "Type", "MorlinkDevices");
    json.endObject();
}
