/*
 * Fills a two-level tree, sensors above their parameters, and turns double-clicks and drags on
 * parameter rows into signals or drag data. The hash itemMap holds it together: updateItems builds
 * rows and map in one pass, updateLoggedValues inverts the map to rewrite counts in place, and
 * mouse handling looks up a row's parameter in it. Sensor rows are not in the map, so their lookup
 * gives null and nothing happens. After a rebuild or a refresh the name column is fitted again to
 * the width of the counts.
 */
#include "views/WidgetLogSensors.h"

#include "core/Json.h"
#include "framework/SensorDragData.h"
#include "framework/SensorIcon.h"
#include "telemetry/TelemetryValue.h"
#include "views/ParameterNameDelegate.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

namespace {

const QColor infoColor(85, 85, 85);

// Live logs announce every frame; counts are refreshed at most this often.
constexpr qint64 refreshPeriodMs = 1000;

// Ids up to this value are plain bus addresses and show no id text.
constexpr uint32_t plainIdLimit = 0x8000;

} // namespace

WidgetLogSensors::WidgetLogSensors(WidgetManager* owner, QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderLabels({ tr("Sensor param"), tr("Info") });
    // Interactive lets both the user's drag and resizeSection() in leaveRoomForCounts() set the
    // width.
    header()->setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSize(200, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContextMenuPolicy(Qt::CustomContextMenu);
    nameDelegate = new ParameterNameDelegate(this);
    setItemDelegateForColumn(0, nameDelegate);
    connect(header(), &QHeaderView::sectionResized, this, &WidgetLogSensors::nameColumnResized);

    stopIcon = style()->standardIcon(QStyle::SP_BrowserStop);
    exportIcon = QIcon(QStringLiteral(":/Icons/Program/Resources/export16x16.png"));
    // Must follow the two icon assignments, because the menu actions copy the icons when they are
    // built.
    buildMenu();

    connect(this, &QWidget::customContextMenuRequested, this, &WidgetLogSensors::customMenuRequested);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &WidgetLogSensors::doubleClicked);
}

void WidgetLogSensors::buildMenu()
{
    contextMenu = new QMenu(this);

    QAction* exportAction = contextMenu->addAction(exportIcon, tr("Export to KML..."));
    exportAction->setStatusTip(tr("Exports the GPS path to KML"));
    connect(exportAction, &QAction::triggered, this, &WidgetLogSensors::exportGPS);

    QAction* deleteAction = contextMenu->addAction(stopIcon, tr("Delete sensors"));
    deleteAction->setStatusTip(tr("Delete sensor list"));
    connect(deleteAction, &QAction::triggered, this, &WidgetLogSensors::resetSensors);

    realtimeAction = contextMenu->addAction(tr("Realtime logging"));
    realtimeAction->setCheckable(true);
    realtimeAction->setStatusTip(tr("Start/stop real-time logging"));
    connect(realtimeAction, &QAction::triggered, this, &WidgetLogSensors::setLogging);
}

QString WidgetLogSensors::itemCountText(const TelemetryVar& var)
{
    const int count = var.values().size();
    // English, which the program speaks without a translation, says one item
    // in a text of its own; the numerus forms of the translations do the rest.
    return count == 1 ? tr("(1 item)") : tr("(%n items)", nullptr, count);
}

void WidgetLogSensors::updateItems(const QVector<TelemetrySensor>* sensors)
{
    clear();
    // The map's rows are gone with the tree; a stale row must never be written.
    itemMap.clear();
    if (!sensors)
        return;
    // The new rows already carry fresh counts, so the next refresh waits a full period.
    refreshTimer.restart();

    int nameWidth = 0;
    int unitWidth = 0;
    for (const TelemetrySensor& sensor : *sensors) {
        auto* sensorRow = new QTreeWidgetItem(this);
        sensorRow->setText(0, sensor.name().isEmpty() ? tr("Unnamed sensor") : sensor.name());
        // Low half first, then high half, each padded to five digits: 0x00018001 gives "ID:
        // [32769:00001]", while 0x8000 itself is still a plain id.
        if (sensor.id() > plainIdLimit) {
            sensorRow->setText(1,
                QStringLiteral("ID: [%1:%2]")
                    .arg(sensor.id() & 0xFFFF, 5, 10, QLatin1Char('0'))
                    .arg(sensor.id() >> 16, 5, 10, QLatin1Char('0')));
            sensorRow->setForeground(1, infoColor);
        }
        sensorRow->setExpanded(true);
        for (const TelemetryVar& var : sensor.vars()) {
            const QString name = addParameterRow(sensorRow, var);
            nameWidth = std::max(nameWidth, fontMetrics().horizontalAdvance(name));
            // With an empty name only the tab and the unit are left; mid(1) drops the tab so that
            // the unit alone is measured.
            const QString unit = TelemetryVar::withUnit(QString(), var.displayUnit(), QLatin1Char('\t'));
            unitWidth = std::max(unitWidth, fontMetrics().horizontalAdvance(unit.mid(1)));
        }
    }
    nameDelegate->setNameWidth(nameWidth);
    nameDelegate->setUnitWidth(unitWidth);
    // Has to come after the delegate got its widths, since the size hint of column 0 is asked from
    // it. A rebuild also replaces a width the user had dragged.
    wantedNameWidth = std::max(sizeHintForColumn(0), header()->sectionSizeHint(0));
    leaveRoomForCounts();
}

void WidgetLogSensors::leaveRoomForCounts()
{
    // Only parameter rows are measured; the id texts of sensor rows may be cut off.
    int counts = 0;
    for (auto it = itemMap.cbegin(); it != itemMap.cend(); ++it)
        counts = std::max(counts, sizeHintForIndex(indexFromItem(it.key(), 1)).width());
    const int room = viewport()->width() - counts;
    fittingNames = true;
    // With a viewport of 300 and counts of 90, room is 210: a wanted 250 becomes 210, a wanted 150
    // stays. In a very narrow view the minimum section size wins. The flag marks the resize as our
    // own, so nameColumnResized() does not take the reduced width for a wish and the names can
    // grow back later.
    header()->resizeSection(0, std::max(header()->minimumSectionSize(), std::min(wantedNameWidth, room)));
    fittingNames = false;
}

void WidgetLogSensors::nameColumnResized(int section, int, int newSize)
{
    if (section == 0 && !fittingNames)
        wantedNameWidth = newSize;
}

void WidgetLogSensors::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    leaveRoomForCounts();
}

QString WidgetLogSensors::addParameterRow(QTreeWidgetItem* sensorRow, const TelemetryVar& var)
{
    auto* row = new QTreeWidgetItem(sensorRow);
    row->setIcon(1, QIcon(sensorIconPath(var)));
    // Stores the address of the caller's element, not a copy, so the vectors must stay in place
    // until the next updateItems() or resetSensors().
    itemMap.insert(row, &var);

    // Padded with a space to two characters: 7 becomes " 7" and 12 stays "12".
    const QString number = QStringLiteral("%1").arg(var.param(), 2);
    if (var.label().isEmpty()) {
        row->setText(0, tr("%1. Param").arg(number));
        return row->text(0);
    }
    // The unit after the tab goes to the unit column of the name delegate.
    const QString name = tr("%1. %2").arg(number, var.displayLabel());
    row->setText(0, TelemetryVar::withUnit(name, var.displayUnit(), QLatin1Char('\t')));
    QFont font = row->font(1);
    font.setItalic(true);
    row->setFont(1, font);
    row->setForeground(1, infoColor);
    row->setText(1, itemCountText(var));
    return name;
}

void WidgetLogSensors::updateLoggedValues(const QVector<TelemetrySensor>* sensors)
{
    // A timer that was never started is not valid and lets the first call through; afterwards
    // calls within 1000 ms of the last refresh or rebuild are dropped.
    if (!sensors || (refreshTimer.isValid() && refreshTimer.elapsed() <= refreshPeriodMs))
        return;
    refreshTimer.restart();

    // Inverted once per refresh, so that each parameter finds its row without a search through the
    // tree. The match is by address: a parameter that was not there at the last rebuild has no row
    // and is skipped.
    QHash<const TelemetryVar*, QTreeWidgetItem*> rowOfVar;
    rowOfVar.reserve(itemMap.size());
    for (auto it = itemMap.cbegin(); it != itemMap.cend(); ++it)
        rowOfVar.insert(it.value(), it.key());

    for (const TelemetrySensor& sensor : *sensors) {
        for (const TelemetryVar& var : sensor.vars()) {
            QTreeWidgetItem* row = rowOfVar.value(&var);
            if (!row)
                continue;
            row->setText(1, itemCountText(var));
            row->setIcon(1, QIcon(sensorIconPath(var)));
        }
    }
    // A count that gained a digit.
    leaveRoomForCounts();
}

void WidgetLogSensors::setLogStatus(bool status)
{
    // setChecked() does not emit triggered(), so showing the state here does not loop back through
    // setLogging().
    realtimeAction->setChecked(status);
}

void WidgetLogSensors::setLogging(bool status)
{
    emit loggingSet(status);
}

void WidgetLogSensors::resetSensors()
{
    // Rows and pointers go before the signal, so a receiver may free the sensors without leaving
    // stale entries here.
    clear();
    itemMap.clear();
    emit sensorsReset();
}

void WidgetLogSensors::exportGPS()
{
    emit exportGPSRequest();
}

void WidgetLogSensors::customMenuRequested(QPoint pos)
{
    // The position arrives in viewport coordinates, which exclude the header, hence the mapping
    // through viewport().
    contextMenu->popup(viewport()->mapToGlobal(pos));
}

void WidgetLogSensors::doubleClicked(QTreeWidgetItem* item, int column)
{
    const TelemetryVar* var = itemMap.value(item);
    if (var)
        emit sensorDblClick(var);
}

void WidgetLogSensors::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressPos = event->pos();
    // The base class makes the pressed row current, which mouseMoveEvent() relies on to know what
    // is dragged.
    QTreeWidget::mousePressEvent(event);
}

void WidgetLogSensors::mouseMoveEvent(QMouseEvent* event)
{
    // The tree's own move handling (rubber band, its own drags) stays off.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if ((event->pos() - pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // Null for a sensor row and also when there is no current item, as in an empty tree.
    const TelemetryVar* var = itemMap.value(currentItem());
    if (!var)
        return;

    const SensorDragData payload(*var);
    // Must be on the heap: Qt deletes the drag object itself once the drag is over, and the drag
    // owns its mime data.
    auto* drag = new QDrag(this);
    drag->setMimeData(payload.toMimeData());
    drag->setPixmap(QPixmap(payload.isGps() ? QStringLiteral(":/Icons/Program/Resources/globe32x32.png")
                                            : QStringLiteral(":/Icons/Program/Resources/chart32x32.png")));
    drag->setHotSpot(QPoint(32, 0));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

ErrorCode WidgetLogSensors::loadJson(const JsonObject* object)
{
    return Error::Ok;
}

void WidgetLogSensors::saveJson(Json& json, bool isExport)
{
    // Only the type is stored, with or without isExport, because the rows come from the log;
    // loadJson() accordingly reads nothing and accepts any object.
    json.beginObject();
    json.writeKey("Type");
    json.writeString("Sensors");
    json.endMember();
    json.endObject();
}
