/*
 * Draws curves of the open log over time and lets the mouse pan, zoom and pick times. The chart
 * object holds the state: properties lists the chosen parameters with their settings, and curves
 * points to those the open log has, so the two lists can differ in length and are matched by
 * sensor pair, not by index. Most changes set chart.dirty, which the 50 ms timer turns into one
 * repaint, while direct mouse actions call update at once. Times are in milliseconds, and follow
 * mode slides the window along while a log is being recorded.
 */
#include "views/WidgetGraph.h"

#include "core/AppConfig.h"
#include "core/Checksum.h"
#include "core/Json.h"
#include "framework/JsonTree.h"
#include "framework/PlainText.h"
#include "framework/SensorDragData.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "storage/DatabaseManager.h"
#include "telemetry/TelemetryData.h"
#include "views/WidgetGraphExport.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyle>
#include <QSurfaceFormat>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The limits for zooming the time window, in milliseconds. A wheel step that would reach or pass
// one of them is not taken.
constexpr double MinTimeWindow = 100;
constexpr double MaxTimeWindow = 604800000; // 7 days
constexpr double ZoomFactor = 1.5;

} // namespace

WidgetGraph::WidgetGraph(WidgetManager* owner, QWidget* parent)
    : QOpenGLWidget(parent)
    , owner(owner)
    , animateTimer(new QTimer(this))
    // Follow scrolling advances by the time since the last tick, also at the first one.
    , lastTick(QDateTime::currentMSecsSinceEpoch())
{
    // The format has to be set before the widget gets its OpenGL context, which happens when it is
    // first shown.
    QSurfaceFormat surface = format();
    surface.setSamples(4);
    setFormat(surface);
    setMinimumSize(200, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAcceptDrops(true);
    // Without tracking, move events arrive only while a button is held, and neither hover times
    // nor alarm tooltips would work.
    setMouseTracking(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::white);
    setPalette(colors);
    setAutoFillBackground(false);

    // The markers live in this library's resources, which a static link drops unless named.
    Q_INIT_RESOURCE(views);
    chart.helpIcon = QPixmap(QStringLiteral(":/Icons/Program/Resources/help32x32.png"));
    chart.alertIcon = QPixmap(QStringLiteral(":/Icons/Program/Resources/alert32x32.png"));
    chart.log = openLog();

    animateTimer->setInterval(50);
    connect(animateTimer, &QTimer::timeout, this, &WidgetGraph::animate);
    animateTimer->start();
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &WidgetGraph::customMenuRequested);
    chart.theme.setTheme(GraphTheme::White);
}

const TelemetryDataPackage* WidgetGraph::openLog() const
{
    // Asked anew on each use, since the manager may have no telemetry data; callers have to handle
    // null.
    return owner && owner->telemetryData() ? &owner->telemetryData()->package() : nullptr;
}

// ---- curves ----

void WidgetGraph::addData(const TelemetryVar* sensorValue)
{
    // The hub sends every added parameter to all windows; only the active one takes it.
    if (!sensorValue || !owner || owner->activeWidget() != this)
        return;
    addCurve(sensorValue);
}

void WidgetGraph::addCurve(const TelemetryVar* var)
{
    TelemetryProperties p;
    p.sensor = ChartRenderer::pairOf(var);
    // An earlier entry of the same parameter goes first, from both lists. The curve therefore
    // moves to the end with fresh settings instead of being drawn twice.
    chart.curves.removeAll(var);
    // Runs backwards, so that removing an entry does not shift the ones still to be checked.
    for (int i = chart.properties.size() - 1; i >= 0; --i) {
        if (chart.properties.at(i).sensor == p.sensor)
            chart.properties.removeAt(i);
    }

    SensorDefaults stored;
    DatabaseManager* database = AppConfig::instance().database;
    // Stored defaults count only when the record is marked as updated; otherwise the colour is
    // random and the range follows from label and unit.
    if (database && database->getSensor(var->sensorId(), uint8_t(var->param()), stored) && stored.updated) {
        p.color = QColor::fromRgb(QRgb(stored.defaultColor));
        p.min = stored.defaultMin;
        p.max = stored.defaultMax;
        p.unit = stored.unitConversion;
        // Equal limits in the database mean that no range was given, so autoRange keeps its
        // initial value.
        if (p.max != p.min)
            p.autoRange = false;
    } else {
        p.color = randomColor();
        setDefaultRange(p, var);
    }
    chart.curves.append(var);
    chart.properties.append(p);
    // Shows the new curve whole: the window starts at 0 and grows to the last sample if it was
    // shorter. A wider window is kept.
    chart.timeFrom = 0;
    chart.timeWindow = std::max(chart.timeWindow, double(var->lastTimestamp()));
    chart.dirty = true;
}

void WidgetGraph::setDefaultRange(TelemetryProperties& p, const TelemetryVar* var) const
{
    // The first match wins, label before unit. Degrees get 0 to 360, or -180 to 180 when the data
    // goes below zero, so a lowest value of -12 selects the second. GPS values are left out
    // although they share the unit, and whatever matches nothing returns before autoRange is
    // switched off.
    if (var->label() == QLatin1String("A1") || var->label() == QLatin1String("A2")) {
        p.min = 0;
        p.max = 9;
    } else if (var->unit() == QLatin1String("%")) {
        p.min = 0;
        p.max = 100;
    } else if (var->unit() == QString(QChar(0x00B0)) && var->valueType() != TelemetryValue::GpsType) {
        const bool negative = var->minValue() < 0;
        p.min = negative ? -180 : 0;
        p.max = negative ? 180 : 360;
    } else {
        return;
    }
    p.autoRange = false;
}

QColor WidgetGraph::randomColor() const
{
    // darkYellow stands twice: fifteen distinct colours, so a free one always exists.
    static const Qt::GlobalColor colors[16] = { Qt::black, Qt::darkGray, Qt::gray, Qt::lightGray, Qt::red,
        Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::darkYellow, Qt::darkRed, Qt::darkGreen, Qt::darkBlue,
        Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow };
    // Only the last eight entries are compared, so with ten curves those at 2 to 9. They can block
    // at most eight of the colours, which is why the loop ends.
    const int recent = std::min(8, int(chart.properties.size()));
    for (;;) {
        const QColor color(colors[QRandomGenerator::global()->bounded(16)]);
        bool used = false;
        for (int i = chart.properties.size() - recent; i < chart.properties.size() && !used; ++i)
            used = chart.properties.at(i).color == color;
        if (!used)
            return color;
    }
}

void WidgetGraph::sensorsUpdated(const QVector<TelemetrySensor>* sensorsAvailable)
{
    if (!sensorsAvailable || sensorsAvailable->isEmpty())
        chart.timeFrom = 0;
    // Rebuilds the pointers from the settings, because the old ones belong to the previous sensor
    // list. Settings without a match stay in chart.properties and bring their curve back when a
    // later log has the parameter.
    chart.curves.clear();
    if (sensorsAvailable) {
        for (const TelemetryProperties& p : qAsConst(chart.properties)) {
            for (const TelemetrySensor& sensor : *sensorsAvailable) {
                if (sensor.id() != p.sensor.sensorId)
                    continue;
                if (const TelemetryVar* var = sensor.findVar(int(p.sensor.param)))
                    chart.curves.append(var);
                // Ids are taken as unique: the first sensor that has the id decides, even if it
                // lacks the parameter.
                break;
            }
        }
    }
    chart.dirty = true;
}

void WidgetGraph::dataUpdated(const QVector<TelemetrySensor>*)
{
    chart.dirty = true;
}

bool WidgetGraph::senderIndex(int* index) const
{
    // sender() is set only while a slot runs because of a signal. Called directly, the slots that
    // rely on it find no action and do nothing.
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!action)
        return false;
    *index = action->data().toInt();
    return true;
}

void WidgetGraph::removeSensor()
{
    int index = 0;
    if (!senderIndex(&index))
        return;
    // The -1 of "Remove all" also drops the settings of parameters the open log lacks, which have
    // no menu of their own.
    if (index < 0) {
        chart.curves.clear();
        chart.properties.clear();
    } else if (index < chart.curves.size()) {
        // The menu index counts curves, so the settings entry is searched by sensor pair. This has
        // to happen before the curve is removed, as the pair is read from it.
        const int entry = chart.propertiesIndex(ChartRenderer::pairOf(chart.curves.at(index)));
        if (entry >= 0)
            chart.properties.removeAt(entry);
        chart.curves.removeAt(index);
    }
    chart.dirty = true;
}

const TelemetryVar* WidgetGraph::senderCurve() const
{
    int index = 0;
    // Checked against the present list, since the index was stored when the menu was built. The -1
    // of "Remove all" gives null as well.
    return senderIndex(&index) && index >= 0 && index < chart.curves.size() ? chart.curves.at(index)
                                                                            : nullptr;
}

void WidgetGraph::toggleAutoRange()
{
    const TelemetryVar* var = senderCurve();
    if (!var)
        return;
    if (TelemetryProperties* p = chart.settingsEntry(var)) {
        const bool wasAuto = p->autoRange;
        p->autoRange = !p->autoRange;
        // A manual range narrower than 0.1 is replaced by that of the data on leaving automatic
        // mode: stored limits of 0 and 0 with data from 3 to 8 become 3 and 8. A wider stored
        // range comes back unchanged.
        if (wasAuto && p->max - p->min < 0.1) {
            p->max = var->maxValue();
            p->min = var->minValue();
        }
        p->offset = 0;
    }
    chart.dirty = true;
}

void WidgetGraph::updateProperties(TelemetryProperties p)
{
    // Found by sensor pair, because the properties dialog stays open beside the graph and the
    // curve can move or be removed meanwhile. For a removed curve the change is dropped.
    const int entry = chart.propertiesIndex(p.sensor);
    if (entry >= 0) {
        // Compared before the entry is overwritten, as the old unit is gone afterwards.
        if (chart.properties.at(entry).unit != p.unit)
            emit unitChanged(p.sensor, p.unit);
        chart.properties[entry] = p;
    }
    chart.dirty = true;
}

void WidgetGraph::sensorProperties()
{
    const TelemetryVar* var = senderCurve();
    if (!var)
        return;
    TelemetryProperties p = chart.settingsOf(var);
    // The dialog shows the range that is drawn.
    if (!chart.settingsEntry(var) || p.autoRange) {
        p.max = var->maxValue();
        p.min = var->minValue();
    }
    // One dialog serves all curves of this graph. It is connected just once, when created;
    // connecting again on reuse would deliver each change twice.
    if (propertiesDialog) {
        propertiesDialog->setProperties(p, var->displayLabel());
        propertiesDialog->show();
        propertiesDialog->raise();
        propertiesDialog->activateWindow();
    } else {
        propertiesDialog = new WidgetGraphProperties(p, var->displayLabel(), window());
        connect(propertiesDialog, &WidgetGraphProperties::propertiesChanged, this,
            &WidgetGraph::updateProperties);
        connect(propertiesDialog, &QDialog::finished, this, &WidgetGraph::unlockAxes);
        propertiesDialog->show();
    }
    // The dialog sends whole records, so a range dragged or zoomed on an axis meanwhile would be
    // overwritten by its next change. The axes stay locked until the dialog finishes.
    axesLocked = true;
}

void WidgetGraph::unlockAxes()
{
    axesLocked = false;
    chart.dirty = true;
}

void WidgetGraph::setShowMessages(bool status)
{
    chart.showMessages = status;
    chart.dirty = true;
}

void WidgetGraph::setShowGrid(bool status)
{
    chart.showGrid = status;
    chart.dirty = true;
}

void WidgetGraph::exportBitmap()
{
    auto* dialog = new WidgetGraphExport(this, window());
    dialog->exec();
}

// ---- time window ----

void WidgetGraph::updateFollowMode()
{
    // Follows only while recording and while the right edge reaches the end of the data. With data
    // up to 38000, a window from 10000 of 30000 ms ends at 40000 and follows; panned back to 5000
    // it ends at 35000 and stops.
    follow = chart.logging && double(chart.timeFrom) + chart.timeWindow >= double(dataEnd());
}

void WidgetGraph::setLogging(bool status)
{
    chart.logging = status;
    updateFollowMode();
    chart.dirty = true;
}

void WidgetGraph::logFileLoaded()
{
    chart.timeFrom = 0;
    const TelemetryDataPackage* log = openLog();
    chart.timeWindow = log ? log->duration() : 0;
    chart.dirty = true;
}

void WidgetGraph::resetTimeline()
{
    chart.timeFrom = 0;
    chart.timeWindow = double(dataEnd());
    chart.dirty = true;
}

QPoint WidgetGraph::cursorPosition() const
{
    // The point (-1, -1) stands for no mouse over the graph and lies outside its rectangle.
    return underMouse() ? mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
}

void WidgetGraph::animate()
{
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    if (follow && !chart.markerSet) {
        // Scrolling starts when the data passes three quarters of the window, for a window of
        // 30000 from 0 at 22500. From then on the flag keeps it going on each tick, until
        // following ends or a marker is set.
        if (double(dataEnd()) > double(chart.timeFrom) + 0.75 * chart.timeWindow || scrolling) {
            // Advances by the clock, not by new samples, so the chart glides evenly even if data
            // arrives in bursts.
            chart.timeFrom += now - lastTick;
            scrolling = true;
            chart.dirty = true;
            const ChartGeometry g = geometry();
            const QPoint mouse = cursorPosition();
            // The chart slides under a resting mouse, so the time beneath it changes without a
            // move event. It is sent on every tenth tick, about twice a second.
            if (tickCount % 10 == 0 && rect().contains(mouse) && g.hasPlot())
                emit mouseOverTimestamp(long(g.timeAtX(mouse.x())), false);
        }
    } else {
        scrolling = false;
    }
    // Updated on ticks without scrolling too; otherwise the first scrolled step would jump by the
    // whole pause.
    lastTick = now;
    ++tickCount;
    if (chart.dirty) {
        // Gathers the changes since the last tick into one repaint.
        chart.dirty = false;
        update();
    }
}

void WidgetGraph::externalTimestampMoved(long timestamp, bool overriden)
{
    chart.markerSet = overriden;
    chart.markerTime = timestamp;
    // Only a set marker moves the window; a plain hover time is just recorded.
    if (overriden) {
        const double window = chart.timeWindow;
        const double from = double(chart.timeFrom);
        // Keeps the marker in the middle half while there is data beyond the right edge. With a
        // window of 40000 from 0 and data to 60000, a marker at 35000 lies past 30000, so the
        // window moves to 5000 and the marker sits at three quarters. The left side works alike at
        // one quarter, but does not go below 0.
        if (double(timestamp) > from + 0.75 * window && from + window < double(dataEnd()))
            chart.timeFrom = int64_t(double(timestamp) - 0.75 * window);
        else if (double(timestamp) < from + 0.25 * window && chart.timeFrom > 0)
            chart.timeFrom = std::max<int64_t>(0, int64_t(double(timestamp) - 0.25 * window));
    }
    chart.dirty = true;
}

// ---- mouse ----

void WidgetGraph::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos(qRound(event->localPos().x()), qRound(event->localPos().y()));
    mousePos = pos;
    // Another button leaves an impossible position, which keeps mouseReleaseEvent from taking its
    // release for a click.
    pressPos = event->button() == Qt::LeftButton ? pos : QPoint(-1, -1);
    // The axis is chosen at the press and kept for the whole drag. With -1 the drag pans the time
    // instead.
    pickedAxis = -1;
    if (pos.y() > ChartGeometry::Top && pos.y() < height() - ChartGeometry::AxisMargin)
        pickedAxis = geometry().axisAt(pos.x());
    if (owner)
        owner->setActiveWidget(this);
    chart.dirty = true;
}

void WidgetGraph::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos(qRound(event->localPos().x()), qRound(event->localPos().y()));
    const ChartGeometry g = geometry();
    const QPoint moved = pos - pressPos;
    // A press and release within three pixels, counted as horizontal plus vertical distance, is a
    // click and sends its time with the override flag. While recording, on a value axis or outside
    // the plot it sends nothing.
    if (pickedAxis < 0 && pressPos.x() >= 1 && pressPos.y() >= 1 && moved.manhattanLength() <= 3
        && !chart.logging && g.hasPlot() && g.inPlot(pressPos))
        emit mouseOverTimestamp(long(g.timeAtX(pressPos.x())), true);
}

void WidgetGraph::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos(qRound(event->localPos().x()), qRound(event->localPos().y()));
    const ChartGeometry g = geometry();
    if (event->buttons() & Qt::LeftButton) {
        if (pickedAxis < 0) {
            // A chart too narrow for its curves has no time to pan.
            if (!g.hasPlot())
                return;
            // Pixels become time in proportion to the plot: 100 pixels to the right on a plot 400
            // wide with a window of 20000 give 5000, and the window starts that much earlier, so
            // the curve stays under the mouse.
            const double shift = double(pos.x() - mousePos.x()) / g.plotWidth() * chart.timeWindow;
            chart.timeFrom = int64_t(double(chart.timeFrom) - shift);
            mousePos = pos;
            // Panning away from the end of the data stops following, and panning back to it
            // resumes.
            updateFollowMode();
            update();
        } else if (!axesLocked) {
            panAxis(pickedAxis, pos.y() - mousePos.y());
            mousePos = pos;
        }
        return;
    }
    if (event->buttons() != Qt::NoButton)
        return;

    if (chart.showMessages)
        showAlarmTooltip(pos, event->globalPos());
    // A marker holds the shown time, so hovering must not send others.
    if (chart.markerSet)
        return;
    if (g.hasPlot() && g.inPlot(pos)) {
        const double t = g.timeAtX(pos.x());
        // Hover times go out only when they differ by more than 100 ms from the last one sent,
        // which limits the updates in the receivers.
        if (std::fabs(t - double(lastHoverTime)) > 100) {
            lastHoverTime = int64_t(t);
            emit mouseOverTimestamp(long(lastHoverTime), false);
        }
    } else if (lastHoverTime != -1) {
        // Sent once on leaving the plot; the -1 kept in lastHoverTime prevents repeats.
        emit mouseOverTimestamp(-1, false);
        lastHoverTime = -1;
    }
}

void WidgetGraph::showAlarmTooltip(const QPoint& pos, const QPoint& globalPos)
{
    const TelemetryDataPackage* log = openLog();
    const ChartGeometry g = geometry();
    if (log && g.hasPlot()) {
        const QVector<TelemetryAlarm>& alarms = log->alarms();
        const int iconWidth = chart.helpIcon.width();
        const int iconHeight = chart.helpIcon.height();
        // The vertical band of the alarm icons: with a height of 300 and an icon of 32 pixels it
        // runs from 227 to 259.
        const int row = height() - iconHeight - 41;
        const double end = double(chart.timeFrom) + chart.timeWindow;
        // Searched from the end, so where icons overlap the alarm later in the list is shown.
        for (int i = alarms.size() - 1; i >= 0; --i) {
            const TelemetryAlarm& alarm = alarms.at(i);
            if (alarm.timestamp < chart.timeFrom || double(alarm.timestamp) > end)
                continue;
            const int ax = int(g.xOfTime(alarm.timestamp));
            if (pos.x() < ax - iconWidth / 2 || pos.x() > ax + iconWidth / 2 || pos.y() < row
                || pos.y() > row + iconHeight)
                continue;
            // Shown once for an alarm while the mouse stays on its icon. Leaving the icons resets
            // the time below, so the same alarm can show again.
            if (alarm.timestamp != lastTooltipTime) {
                // QToolTip expects the rectangle in the coordinates of the widget passed to it,
                // here the window.
                const QRect marker(
                    mapTo(window(), QPoint(ax - iconWidth / 2, row)), QSize(iconWidth, iconHeight));
                QToolTip::showText(globalPos, labelText(alarm.text()), window(), marker, 5000);
                lastTooltipTime = alarm.timestamp;
            }
            return;
        }
    }
    lastTooltipTime = 0;
}

void WidgetGraph::panAxis(int k, int dy)
{
    // The index must be that of an existing curve, as axisAt returns it for a hit.
    const TelemetryVar* var = chart.curves.at(k);
    TelemetryProperties* p = chart.settingsEntry(var);
    if (!p || p->fixedRange)
        return;
    const double range = p->autoRange ? var->maxValue() - var->minValue() : p->max - p->min;
    // A drag of 50 pixels down at a value height of 200 and a range of 10 shifts by 2.5. Manual
    // limits both rise by that, so the curve moves down with the mouse. In automatic mode the
    // offset falls instead, which has the same effect because the visible limits are the data's
    // minus the offset.
    const double shift = range * dy / geometry().valueHeight();
    if (p->autoRange) {
        p->offset -= shift;
    } else {
        p->max += shift;
        p->min += shift;
    }
    update();
}

void WidgetGraph::wheelEvent(QWheelEvent* event)
{
    if (owner)
        owner->setActiveWidget(this);
    event->accept();
    const QPoint pos(qRound(event->position().x()), qRound(event->position().y()));
    const int delta = event->angleDelta().y();
    const ChartGeometry g = geometry();

    // Above, below or right of the value axes the wheel zooms the time; on an axis it zooms that
    // curve's values.
    if (pos.y() <= ChartGeometry::Top || pos.y() >= g.bottom() || pos.x() >= g.left()) {
        // A chart too narrow for its curves has no time to zoom.
        if (!g.hasPlot())
            return;
        // The time between the left edge and the mouse. It keeps the moment under the mouse in
        // place: with a window of 30000 and the mouse in the middle, f is 15000, the window
        // shrinks to 20000 and starts 5000 later, and 5000 + 10000 is 15000 again. Zooming out
        // subtracts half of f for the same reason.
        const double f = double(pos.x() - g.left()) / g.plotWidth() * chart.timeWindow;
        if (delta > 0 && chart.timeWindow / ZoomFactor > MinTimeWindow) {
            chart.timeWindow /= ZoomFactor;
            chart.timeFrom = int64_t(double(chart.timeFrom) + f / 3);
        } else if (delta < 0 && chart.timeWindow * ZoomFactor < MaxTimeWindow) {
            chart.timeWindow *= ZoomFactor;
            chart.timeFrom = int64_t(double(chart.timeFrom) - f / 2);
        }
        updateFollowMode();
        update();
        return;
    }
    const int k = g.axisAt(pos.x());
    if (k >= 0)
        zoomAxis(k, pos.y(), delta);
}

void WidgetGraph::zoomAxis(int k, int y, int delta)
{
    const TelemetryVar* var = chart.curves.at(k);
    TelemetryProperties* p = chart.settingsEntry(var);
    if (!p || p->fixedRange || axesLocked)
        return;
    if (p->autoRange) {
        // What was visible becomes the manual range.
        p->autoRange = false;
        // Data from 0 to 10 with an offset of 2 was drawn as -2 to 8, and these become the manual
        // limits. The offset is then cleared, or it would count twice.
        p->min = var->minValue() - p->offset;
        p->max = var->maxValue() - p->offset;
        p->offset = 0;
    }
    const double range = p->max - p->min;
    // The value under the mouse, from its height above the lower edge and the pixels per unit. A
    // range below 0.01 uses its midpoint, which avoids dividing by a range of zero.
    const double center = range >= 0.01
        ? (height() - 25 - y) / (geometry().valueHeight() / range * 0.99) + p->min
        : (p->max + p->min) / 2;
    p->offset = 0;
    const double factor = delta > 0 ? 1 / ZoomFactor : ZoomFactor;
    // Both limits move towards or away from the centre by the same factor, so the value there
    // stays put: limits 1 and 10 around 4 become 2 and 8 when zooming in.
    p->max = center + (p->max - center) * factor;
    p->min = center + (p->min - center) * factor;
    update();
}

// ---- drag and drop ----

void WidgetGraph::dragEnterEvent(QDragEnterEvent* event)
{
    SensorDragData::acceptDrag(event, SensorDragData::SensorFormat);
}

void WidgetGraph::dragMoveEvent(QDragMoveEvent* event)
{
    SensorDragData::acceptDrag(event, SensorDragData::SensorFormat);
}

void WidgetGraph::dropEvent(QDropEvent* event)
{
    const QString format = QLatin1String(SensorDragData::SensorFormat);
    // A drop in another format is refused here and changes neither the curves nor the active
    // window.
    if (!event->mimeData()->hasFormat(format)) {
        event->ignore();
        return;
    }
    const std::optional<SensorDragData> dragged = SensorDragData::fromMimeData(event->mimeData(), format);
    const TelemetryDataPackage* log = openLog();
    if (dragged && log) {
        // The drag carries only the sensor pair, which is looked up in the open log. If the log
        // lacks it, no curve is added, yet the drop is accepted and this window becomes active.
        if (const TelemetryVar* var = log->findVar(dragged->pair()))
            addCurve(var);
    }
    if (owner)
        owner->setActiveWidget(this);
    event->acceptProposedAction();
}

// ---- menu ----

QMenu* WidgetGraph::createMenu()
{
    // Has no parent, so the caller deletes it. The curve entries carry their index as action data,
    // which is valid for the list as it stands now; a menu is therefore built for one use.
    auto* menu = new QMenu(tr("Visualization menu"));
    const TelemetryDataPackage* log = openLog();
    const int alarmCount = log ? log->alarms().size() : 0;

    // English, which the program speaks without a translation, says one item
    // in a text of its own; the numerus forms of the translations do the rest.
    QAction* action = menu->addAction(
        alarmCount == 1 ? tr("Show alarms (1 item)") : tr("Show alarms (%n items)", nullptr, alarmCount));
    action->setCheckable(true);
    action->setChecked(chart.showMessages);
    connect(action, &QAction::triggered, this, &WidgetGraph::setShowMessages);
    action = menu->addAction(tr("Show time grid"));
    action->setCheckable(true);
    action->setChecked(chart.showGrid);
    connect(action, &QAction::triggered, this, &WidgetGraph::setShowGrid);
    connect(menu->addAction(tr("Reset timeline")), &QAction::triggered, this, &WidgetGraph::resetTimeline);
    connect(menu->addAction(tr("Export image...")), &QAction::triggered, this, &WidgetGraph::exportBitmap);

    QMenu* themes = menu->addMenu(tr("Theme"));
    auto* themeGroup = new QActionGroup(themes);
    const QString themeNames[3] = { tr("White"), tr("Black"), tr("Gray") };
    // The position in the list is also the theme number given to setTheme and saved in the layout,
    // so the names must keep their order.
    for (int number = 0; number < 3; ++number) {
        action = themes->addAction(themeNames[number]);
        action->setCheckable(true);
        action->setChecked(chart.theme.number == number);
        themeGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, number] {
            chart.theme.setTheme(number);
            // The clear colour is an OpenGL call that needs the current context, so it is left to
            // paintGL.
            themeChanged = true;
            update();
        });
    }
    menu->addSeparator();

    const QIcon stopIcon = style()->standardIcon(QStyle::SP_BrowserStop);
    for (int k = 0; k < chart.curves.size(); ++k) {
        const TelemetryVar* var = chart.curves.at(k);
        const TelemetryProperties p = chart.settingsOf(var);
        QPixmap swatch(16, 16);
        swatch.fill(p.color);
        QMenu* curveMenu = menu->addMenu(QIcon(swatch), menuText(var->displayLabel()));
        action = curveMenu->addAction(tr("Properties..."));
        action->setData(k);
        connect(action, &QAction::triggered, this, &WidgetGraph::sensorProperties);
        action = curveMenu->addAction(tr("Auto zoom"));
        action->setCheckable(true);
        action->setChecked(p.autoRange);
        action->setData(k);
        connect(action, &QAction::triggered, this, &WidgetGraph::toggleAutoRange);
        action = curveMenu->addAction(stopIcon, tr("Remove"));
        action->setData(k);
        connect(action, &QAction::triggered, this, &WidgetGraph::removeSensor);
    }
    action = menu->addAction(stopIcon, tr("Remove all"));
    // Tells removeSensor to clear everything, as no curve has a negative index.
    action->setData(-1);
    connect(action, &QAction::triggered, this, &WidgetGraph::removeSensor);
    return menu;
}

void WidgetGraph::customMenuRequested(QPoint pos)
{
    QMenu* menu = createMenu();
    UserPrompt::execMenu(menu, mapToGlobal(pos));
    delete menu;
}

// ---- painting ----

void WidgetGraph::initializeGL()
{
    const QColor& background = chart.theme.background;
    context()->functions()->glClearColor(background.redF(), background.greenF(), background.blueF(), 1);
}

void WidgetGraph::paintGL()
{
    QOpenGLFunctions* gl = context()->functions();
    // The context is current here, so a theme chosen since the last paint can take effect before
    // the clear.
    if (themeChanged) {
        const QColor& background = chart.theme.background;
        gl->glClearColor(background.redF(), background.greenF(), background.blueF(), 1);
        themeChanged = false;
    }
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    QPainter painter;
    if (!painter.begin(this))
        return;
    renderBitmap(painter, width(), height(), false);
    painter.end();
}

void WidgetGraph::renderBitmap(QPainter& painter, int width, int height, bool isExport)
{
    // Fetched before drawing, because another log may have been opened since the last time. An
    // export gets no cursor position, so the mouse leaves no trace in the image.
    chart.log = openLog();
    chart.renderBitmap(painter, width, height, isExport, isExport ? QPoint(-1, -1) : cursorPosition());
}

QPixmap WidgetGraph::renderPixmap(int width, int height)
{
    chart.log = openLog();
    return chart.renderPixmap(width, height);
}

// ---- layout ----

void WidgetGraph::saveJson(Json& json, bool isExport)
{
    json.beginObject();
    writeJsonStringMember(json, "Type", "Graph");
    writeJsonIntMember(json, "ShowMessages", chart.showMessages ? 1 : 0);
    writeJsonIntMember(json, "ShowGrid", chart.showGrid ? 1 : 0);
    writeJsonIntMember(json, "Theme", chart.theme.number);
    // An exported layout keeps the display options but leaves out what depends on a log: the times
    // and the parameters.
    if (!isExport) {
        // Written in seconds and capped at an hour: a window of 7200000 ms is saved as 3600.
        writeJsonIntMember(json, "TimeWindow", truncatedJsonInt(std::min(chart.timeWindow / 1000, 3600.0)));
        writeJsonIntMember(
            json, "TimeFrom", chart.timeFrom < -999 ? 0 : truncatedJsonInt(double(chart.timeFrom / 1000)));
        json.writeKey("Sensors");
        json.beginArray();
        // Goes through the settings, not the curves, so parameters the open log lacks are saved
        // too.
        for (const TelemetryProperties& p : qAsConst(chart.properties)) {
            json.beginArray();
            // The entries have no keys: loadJson reads them by position, 0 to 11. A new one
            // belongs at the end, or existing layouts would be misread.
            json.writeInt(qint32(p.sensor.sensorId));
            json.writeInt(qint32(p.sensor.param));
            json.writeInt(p.autoRange ? 1 : 0);
            json.writeInt(p.fixedRange ? 1 : 0);
            json.writeInt(p.showGrid ? 1 : 0);
            json.writeInt(truncatedJsonInt(p.min * 100));
            json.writeInt(truncatedJsonInt(p.max * 100));
            // The colour's 32 bits are stored as a signed number, often negative, and loadJson
            // casts them back unchanged.
            json.writeInt(qint32(p.color.rgb()));
            json.writeString(p.unit.toUtf8().constData());
            json.writeInt(p.fillChart ? 1 : 0);
            json.writeInt(p.transparency);
            // The line width is kept in tenths: 1.5 is written as 15.
            json.writeInt(truncatedJsonInt(p.lineWidth * 10));
            json.endArray();
        }
        json.endArray();
        json.endMember();
    }
    json.endObject();
}

ErrorCode WidgetGraph::loadJson(const JsonObject* object)
{
    chart.properties.clear();
    chart.curves.clear();
    if (const qint32* value = jsonGetInt("ShowMessages", object))
        chart.showMessages = *value != 0;
    if (const qint32* value = jsonGetInt("ShowGrid", object))
        chart.showGrid = *value != 0;
    if (const qint32* value = jsonGetInt("Theme", object)) {
        chart.theme.setTheme(*value);
        themeChanged = true;
    }
    const qint32* window = jsonGetInt("TimeWindow", object);
    // Seconds are widened to 64 bits before the multiplication, since a value such as 3600000
    // would overflow 32 bits. Without an entry the window is 30 seconds.
    chart.timeWindow = window ? double(int64_t(*window) * 1000) : 30000;
    // Starts the scroll clock afresh, so the time spent loading is not scrolled.
    lastTick = QDateTime::currentMSecsSinceEpoch();
    chart.timeFrom = 0;

    const JsonArray* sensors = jsonGetArray("Sensors", object);
    for (int i = 0; sensors; ++i) {
        const JsonArray* element = jsonArrayAt(i, sensors);
        if (!element)
            break;
        const qint32* id = jsonIntAt(0, element);
        const qint32* param = jsonIntAt(1, element);
        // An entry without both numbers is passed over and the next one is read, while an index
        // that yields no array ends the loop.
        if (!id || !param)
            continue;
        TelemetryProperties p;
        p.sensor = TelemetrySimplePair(uint32_t(*id), uint32_t(*param));
        // Fields missing from a shorter entry keep the defaults of TelemetryProperties.
        if (const qint32* value = jsonIntAt(2, element))
            p.autoRange = *value != 0;
        if (const qint32* value = jsonIntAt(3, element))
            p.fixedRange = *value != 0;
        if (const qint32* value = jsonIntAt(4, element))
            p.showGrid = *value != 0;
        if (const qint32* value = jsonIntAt(5, element))
            p.min = *value / 100.0;
        if (const qint32* value = jsonIntAt(6, element))
            p.max = *value / 100.0;
        if (const qint32* value = jsonIntAt(7, element))
            p.color.setRgb(QRgb(*value));
        if (const CString* value = jsonStringAt(8, element))
            p.unit = jsonToQString(value);
        if (const qint32* value = jsonIntAt(9, element))
            p.fillChart = *value != 0;
        // Line width and transparency stay within what the curve dialog offers.
        if (const qint32* value = jsonIntAt(10, element)) {
            qint32 alpha = *value;
            // Limited before the cast to eight bits, which would turn 300 into 44.
            clampInt(&alpha, 0, 255);
            p.transparency = uint8_t(alpha);
        }
        if (const qint32* value = jsonIntAt(11, element)) {
            qint32 tenths = *value;
            // In tenths, so the width ends up between 0.5 and 10.
            clampInt(&tenths, 5, 100);
            p.lineWidth = tenths / 10.0;
        }
        chart.properties.append(p);
    }
    const TelemetryDataPackage* log = openLog();
    // Comes after the settings are complete, as the curves are built from them. Without an open
    // log the curves stay empty until sensors arrive.
    sensorsUpdated(log ? &log->sensors() : nullptr);
    return Error::Ok;
}
