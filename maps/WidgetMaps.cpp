/*
 * Draws a map from square tiles, lays the track of the open log over it and marks the position at
 * the current time. Tiles are fetched one at a time: loadNextTile sends a request, and its answer,
 * good or bad, comes back through mapLoaded or connectionFailed and asks for the next. mapTiles
 * holds the view and mapRoute the track in pixels of that view, so a pan or zoom must reach both.
 * windowProperties holds the settings, and a change of the route's settings takes effect once
 * applySettings hands them to mapRoute. The log comes from the owner and can be absent.
 */
#include "maps/WidgetMaps.h"

#include "core/Json.h"
#include "framework/JsonTree.h"
#include "framework/SensorDragData.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "maps/WidgetMapsProperties.h"
#include "maps/engine/GPSMaps.h"
#include "maps/engine/MapsProjection.h"
#include "telemetry/TelemetryData.h"

#include <QAction>
#include <QActionGroup>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {

const QColor markerColor(79, 108, 171);

// Must write the two numbers in the order readPair takes them. They go out as signed integers: an
// id of 0xFFFFFFFF is stored as -1, and the cast in readPair turns it back.
void writePair(Json& json, const char* key, const TelemetrySimplePair& pair)
{
    json.writeKey(key);
    json.beginArray();
    json.writeInt(qint32(pair.sensorId));
    json.writeInt(qint32(pair.param));
    json.endArray();
    json.endMember();
}

// Leaves the pair as it was when either number is missing, so an older choice or the default
// survives. The parameter is cut to its low eight bits: 261 becomes 5.
void readPair(const char* key, const JsonObject* object, TelemetrySimplePair* pair)
{
    const JsonArray* array = jsonGetArray(key, object);
    const qint32* id = jsonIntAt(0, array);
    const qint32* param = jsonIntAt(1, array);
    if (id && param)
        *pair = TelemetrySimplePair(uint32_t(*id), uint32_t(*param) & 0xFF);
}

// Any dragged parameter is welcome while dragging; only GPS ones are taken.
void acceptSensorDrag(QDragMoveEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(QLatin1String(SensorDragData::GpsFormat))
        || data->hasFormat(QLatin1String(SensorDragData::SensorFormat)))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace

// initialZoom is read back from mapTiles, so it is the zoom the view really took, even if that
// differs from the argument. Members are initialised in the order of their declaration, so
// mapTiles has to be declared before it.
WidgetMaps::WidgetMaps(const GPSPoint& center, int zoom, WidgetManager* owner, QWidget* parent)
    : QWidget(parent)
    , mapTiles(center, zoom)
    , initialZoom(mapTiles.zoom())
    , owner(owner)
{
    dialog = new WidgetMapsProperties(owner, this);
    setAcceptDrops(true);
    setMinimumSize(200, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    maps = new GPSMaps(0, this);
    connect(maps, &GPSMaps::imageLoaded, this, &WidgetMaps::mapLoaded);
    connect(maps, &GPSMaps::connectionError, this, &WidgetMaps::connectionFailed);
    mapRoute.setMaps(maps);
    mapRoute.applySettings(windowProperties.route);
    routeRenderer.setRoute(&mapRoute);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &WidgetMaps::customMenuRequested);
    connect(dialog, &WidgetMapsProperties::propertiesUpdated, this, &WidgetMaps::propertiesChanged);
}

// Null without an owner, and also when the owner has no log; callers have to test it each time.
TelemetryData* WidgetMaps::telemetry() const
{
    return owner ? owner->telemetryData() : nullptr;
}

bool WidgetMaps::isActive() const
{
    return owner && owner->activeWidget() == this;
}

void WidgetMaps::makeActive()
{
    if (owner)
        owner->setActiveWidget(this);
}

// ---------------------------------------------------------------------------
// Tiles

void WidgetMaps::scroll(int dx, int dy)
{
    // Track and tiles shift by the same amount, or the track would slide off the map. A shift of
    // (0, 0) still has a use: it fits the tiles to the present window size. Neither a repaint nor
    // a tile request happens here, so callers add them.
    mapRoute.pan(dx, dy);
    mapTiles.setWindowSize(size());
    mapTiles.updateTiles(dx, dy);
}

// Does nothing while a request is running, since the answer to that one calls this again. Anyone
// who may have added tiles to the queue can therefore call it freely.
void WidgetMaps::loadNextTile()
{
    if (requestPending || mapTiles.queue().isEmpty())
        return;
    const MapTile* tile = mapTiles.startNext();
    // The request may answer at once and add tiles: take what it needs first.
    const GPSPoint center = tile->center;
    const int x = tile->x;
    const int y = tile->y;
    // Set before the request because the answer may arrive inside loadMap and clear the flag. Set
    // afterwards, it would stay true with nothing running, and no further tile would be asked for.
    requestPending = true;
    maps->loadMap(MapTiles::TileSize, MapTiles::TileSize, center, mapTiles.zoom(), x, y);
}

void WidgetMaps::mapLoaded()
{
    // Cleared first, as loadNextTile below would otherwise return at once and the chain of
    // requests would stop.
    requestPending = false;
    mapTiles.setWindowSize(size());
    // An answer without an image is passed over, and the queue still goes on. The image is handed
    // to its tile before clearImage drops it from the loader.
    if (maps->hasImage()) {
        mapTiles.setImage(maps->tile(), maps->image());
        maps->clearImage();
        update();
    }
    mapTiles.prune();
    loadNextTile();
}

void WidgetMaps::connectionFailed()
{
    requestPending = false;
    // The tile that did not come stays white (without the service's address
    // or key, the window says what is missing); the next one is asked for
    // all the same, whatever became of this one.
    update();
    loadNextTile();
}

// The shift by (0, 0) lets mapTiles work out the tiles for the window again after clear. The track
// keeps its place, since the view itself has not moved.
void WidgetMaps::reloadTiles()
{
    mapTiles.clear();
    scroll(0, 0);
    loadNextTile();
    update();
}

void WidgetMaps::setMap(int mapType)
{
    // The code carries the provider in the second byte and the map type in the lowest, as
    // contextMenu packs them: 258 is 1 * 256 + 2, so provider 1, type 2.
    maps->setMap((mapType >> 8) & 0xFF, mapType & 0xFF);
    reloadTiles();
}

void WidgetMaps::clearMapCache()
{
    GPSMaps::clearCache();
    reloadTiles();
}

void WidgetMaps::zoomIn(const QPoint& mouse)
{
    mapTiles.setWindowSize(size());
    // False means the zoom did not change, so there is nothing to redraw or fetch.
    if (!mapTiles.zoomIn(mouse))
        return;
    // A zoom changes the distances between the points, which a pan cannot express, so their pixels
    // are worked out anew from the view mapTiles has just taken.
    mapRoute.reproject(mapTiles.center(), mapTiles.viewOffset(), mapTiles.zoom());
    update();
    loadNextTile();
}

void WidgetMaps::zoomOut(const QPoint& mouse)
{
    mapTiles.setWindowSize(size());
    if (!mapTiles.zoomOut(mouse))
        return;
    mapRoute.reproject(mapTiles.center(), mapTiles.viewOffset(), mapTiles.zoom());
    update();
    loadNextTile();
}

void WidgetMaps::centerOn(const GPSPoint& point)
{
    mapTiles.setWindowSize(size());
    const QPoint p
        = MapsProjection::pixelOffset(mapTiles.center(), point, mapTiles.viewOffset(), mapTiles.zoom());
    // The shift is the window's middle minus the point's present place. In a window 800 wide a
    // point at x = 500 gives 400 - 500 = -100, which moves the map left by 100.
    scroll(width() / 2 - p.x(), height() / 2 - p.y());
    loadNextTile();
}

// ---------------------------------------------------------------------------
// Mouse, wheel and drops

void WidgetMaps::mousePressEvent(QMouseEvent* event)
{
    // The starting place for the first drag step; mouseMoveEvent measures its shift from here.
    lastMousePos = event->pos();
    makeActive();
}

void WidgetMaps::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    const QPoint delta = event->pos() - lastMousePos;
    scroll(delta.x(), delta.y());
    // Moved along with each step, so the next shift counts from here. Measured from the press
    // instead, the map would run ahead of the mouse.
    lastMousePos = event->pos();
    update();
    loadNextTile();
}

void WidgetMaps::wheelEvent(QWheelEvent* event)
{
    makeActive();
    const QPointF position = event->position();
    // Rounds to the nearest whole pixel, halves upwards: 10.5 becomes 11. The zoom functions take
    // this place as the mouse position.
    const QPoint mouse(int(std::floor(position.x() + 0.5)), int(std::floor(position.y() + 0.5)));
    if (event->angleDelta().y() > 0)
        zoomIn(mouse);
    else
        zoomOut(mouse);
    event->accept();
}

void WidgetMaps::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A larger window uncovers ground without tiles; the empty shift takes in the new size before
    // the next tile is requested.
    scroll(0, 0);
    loadNextTile();
}

void WidgetMaps::dragEnterEvent(QDragEnterEvent* event)
{
    acceptSensorDrag(event);
}

void WidgetMaps::dragMoveEvent(QDragMoveEvent* event)
{
    acceptSensorDrag(event);
}

void WidgetMaps::dropEvent(QDropEvent* event)
{
    const auto dropped
        = SensorDragData::fromMimeData(event->mimeData(), QLatin1String(SensorDragData::GpsFormat));
    if (!dropped)
        return;
    // Has to come before addData, which ignores parameters while another widget is the active one.
    makeActive();
    if (const TelemetryData* data = telemetry()) {
        if (const TelemetrySensor* sensor = data->package().findSensor(dropped->sensorId()))
            addData(sensor->findVar(dropped->param()));
    }
    event->acceptProposedAction();
}

// ---------------------------------------------------------------------------
// Route

void WidgetMaps::addData(const TelemetryVar* sensorValue)
{
    const TelemetryData* data = telemetry();
    if (!sensorValue || !isActive() || !data)
        return;
    // The caller passes only the parameter, so its sensor is looked up in the log. If
    // takeGpsParameter refuses the pair, the route stays untouched.
    const TelemetrySensor* sensor = data->package().sensorOf(sensorValue);
    if (!sensor || !windowProperties.takeGpsParameter(*sensor, *sensorValue))
        return;
    mapRoute.applySettings(windowProperties.route);
    rebuildRoute();
}

void WidgetMaps::rebuildRoute()
{
    const TelemetryData* data = telemetry();
    if (!data) {
        update();
        return;
    }
    mapTiles.setWindowSize(size());
    // Places the points for the view as it is now; centerOn below then shifts track and tiles
    // together.
    mapRoute.fill(
        data->package(), windowProperties, mapTiles.center(), mapTiles.viewOffset(), mapTiles.zoom());
    const QVector<RoutePoint>& points = mapRoute.points();
    // Searches from the end, so the map moves to the last valid fix. With fixes valid, valid,
    // invalid it centres on the second. Without any valid fix the view stays where it is.
    for (int i = points.size() - 1; i >= 0; --i) {
        if (points.at(i).valid) {
            centerOn(points.at(i).position);
            break;
        }
    }
    update();
}

void WidgetMaps::recolorRoute()
{
    const TelemetryData* data = telemetry();
    // New colours need the altitude parameter in the log. The points keep their places, so the
    // view does not jump as it can in rebuildRoute.
    if (data && data->package().findVar(windowProperties.altitude))
        mapRoute.recolor();
    update();
}

// Turns the custom line colour off when the open log lacks the altitude parameter. Without a log
// there is nothing to judge by and the setting stays. The change is made in windowProperties
// itself, so saveJson writes it too.
void WidgetMaps::checkValueSensor()
{
    const TelemetryData* data = telemetry();
    if (!data || data->package().findVar(windowProperties.altitude))
        return;
    windowProperties.route.customLineColor = false;
    mapRoute.applySettings(windowProperties.route);
}

void WidgetMaps::updateTimeRange()
{
    // The range ends at the marker and reaches back by restrictedTime, in the same unit: marker
    // 60000 and 10000 give 50000 to 60000. It depends on both values, so a change of either must
    // come through here.
    routeRenderer.setTimeRange(markerTime - windowProperties.route.restrictedTime, markerTime);
}

void WidgetMaps::propertiesChanged(const MapProperties& properties)
{
    // Kept before the new settings replace it, to find out below how much work the change needs.
    const MapProperties old = windowProperties;
    windowProperties = properties;
    mapRoute.applySettings(windowProperties.route);
    updateTimeRange();
    checkValueSensor();
    const MapRouteSettings& a = old.route;
    const MapRouteSettings& b = windowProperties.route;
    // Other parameters mean other points, so the track is read again and the map centred on it.
    // Colours and their values alone take the lighter way, which leaves the user's view alone. The
    // update at the end shows the remaining settings.
    if (old.latitude != properties.latitude || old.longitude != properties.longitude
        || old.altitude != properties.altitude) {
        rebuildRoute();
    } else if (a.minColor != b.minColor || a.minValue != b.minValue || a.midColor != b.midColor
        || a.midValue != b.midValue || a.maxColor != b.maxColor || a.maxValue != b.maxValue) {
        recolorRoute();
    }
    update();
}

void WidgetMaps::logFileLoaded()
{
    // Undoes the user's zoom for a new log but keeps the stored offset. rebuildRoute then places
    // the points for this zoom, so it must come second.
    if (mapTiles.zoom() != initialZoom)
        mapTiles.setView(initialZoom, mapTiles.storedViewOffset());
    rebuildRoute();
}

void WidgetMaps::sensorsUpdated(const QVector<TelemetrySensor>* sensorsAvailable)
{
    // Comes before rebuildRoute, so that the route is filled with the line colour setting that
    // fits these sensors.
    checkValueSensor();
    rebuildRoute();
    dialog->sensorsChanged();
}

void WidgetMaps::externalTimestampMoved(long timestamp, bool override)
{
    // The marker never goes below time 0; a negative time counts as the start.
    markerTime = std::max<int64_t>(timestamp, 0);
    // The map follows the marker only when override is set. Two points are the least that enclose
    // a time, and the draw list has to be brought up to date before it is read.
    if (override && mapRoute.points().size() >= 2) {
        mapRoute.ensureDrawList(false);
        const QVector<RoutePoint>& list = mapRoute.drawList();
        for (int i = 1; i < list.size(); ++i) {
            // The start of an interval belongs to it, the end does not. With times 100, 200, 200,
            // 300 the time 200 falls in the last interval only. A time before the first point or
            // from the last one on finds none, and the map stays put.
            if (!(list.at(i - 1).time <= timestamp && timestamp < list.at(i).time))
                continue;
            // Pulls the marker halfway back into the middle half of the window.
            const QPoint p(int(list.at(i - 1).x + mapRoute.panX()), int(list.at(i - 1).y + mapRoute.panY()));
            // In a window 800 wide the middle half runs from 200 to 600. A marker at 100 gives
            // (200 - 100) / 2 = 50, one at 700 gives -50, and one at 400 gives 0.
            auto pull = [](int at, int length) {
                const int low = length / 4;
                const int high = (3 * length) / 4;
                return at < low ? (low - at) / 2 : at > high ? (high - at) / 2 : 0;
            };
            const int dx = pull(p.x(), width());
            const int dy = pull(p.y(), height());
            if (dy != 0)
                scroll(dx, dy);
            else if (dx != 0)
                scroll(dx, 0);
            if (dx != 0 || dy != 0)
                loadNextTile();
            break;
        }
    }
    updateTimeRange();
    update();
}

// ---------------------------------------------------------------------------
// Painting

void WidgetMaps::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    mapTiles.setWindowSize(size());
    const QPoint offset = mapTiles.viewOffset();
    // Tile places do not include the view offset, so it is added here: a tile at (256, 0) with
    // offset (-100, 20) is drawn at (156, 20). Tiles come first because all that follows is
    // painted over them.
    for (const MapTile& tile : mapTiles.tiles()) {
        const QRect area(QPoint(tile.x, tile.y) + offset, QSize(MapTiles::TileSize, MapTiles::TileSize));
        if (area.intersects(rect()))
            painter.drawImage(area.topLeft(), tile.image);
    }
    routeRenderer.paint(&painter, size());

    const RoutePoint marker = mapRoute.pointAt(markerTime);
    // A place of exactly (0, 0) is taken to mean that there is no marker to show.
    if (marker.x != 0 || marker.y != 0) {
        painter.setBrush(Qt::white);
        painter.setPen(QPen(markerColor, 3));
        painter.drawEllipse(QRectF(marker.x - 8, marker.y - 8, 16, 16));
    }

    const QString shown = notice();
    if (!shown.isEmpty()) {
        const QRect box = rect().adjusted(8, 8, -8, -8);
        // Measured with the same box and wrapping as drawText below, so the pale background fits
        // the text, with a margin of 6 pixels at the sides and 4 above and below.
        const QRect needed
            = painter.fontMetrics().boundingRect(box, Qt::TextWordWrap, shown).adjusted(-6, -4, 6, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRect(needed);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::TextWordWrap, shown);
    }
}

// One line for each problem; empty when there is none, and then paintEvent draws no box.
QString WidgetMaps::notice() const
{
    QStringList lines;
    const QString problem = maps->serviceProblem();
    if (!problem.isEmpty())
        lines.append(problem);
    // The map's projection ends short of the poles; a track that reaches past
    // it would otherwise just look shorter than the log.
    if (mapRoute.polarFixes() > 0) {
        lines.append(tr("Fixes of the track beyond 85.05° north or south cannot be drawn on this map: "
                        "%1 left out.")
                         .arg(mapRoute.polarFixes()));
    }
    return lines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------
// Menu and dialogs

QMenu* WidgetMaps::contextMenu()
{
    // Built at the first request and kept, so the ticks in it last from one opening to the next.
    if (menu)
        return menu;
    menu = new QMenu(this);
    QAction* exportAction = menu->addAction(
        QIcon(QStringLiteral(":/Icons/Program/Resources/export16x16.png")), tr("Export to KML..."));
    connect(exportAction, &QAction::triggered, this, &WidgetMaps::exportGPS);

    QMenu* providerMenu = menu->addMenu(tr("Map provider"));
    providerMenu->setStatusTip(tr("Set map provider and map type"));
    mapTypeGroup = new QActionGroup(this);
    // One group spans the submenus of all providers, so choosing a type under one provider also
    // unticks the type chosen under another.
    mapTypeGroup->setExclusive(true);
    int currentProvider = 0;
    int currentType = 0;
    maps->map(currentProvider, currentType);
    const QStringList providers = GPSMaps::providers();
    for (int provider = 0; provider < providers.size(); ++provider) {
        QMenu* typeMenu = providerMenu->addMenu(providers.at(provider));
        const QStringList types = maps->mapTypes(provider);
        for (int type = 0; type < types.size(); ++type) {
            QAction* action = typeMenu->addAction(types.at(type));
            action->setCheckable(true);
            action->setChecked(provider == currentProvider && type == currentType);
            mapTypeGroup->addAction(action);
            // setMap takes this number apart again, which works while both parts stay below 256.
            // The lambda copies it, as the variable is gone when the action fires.
            const int code = type + 256 * provider;
            connect(action, &QAction::triggered, this, [this, code] { setMap(code); });
        }
    }
    QAction* clearAction = menu->addAction(tr("Clear map cache"));
    connect(clearAction, &QAction::triggered, this, &WidgetMaps::clearMapCache);
    QAction* propertiesAction = menu->addAction(tr("Properties"));
    connect(propertiesAction, &QAction::triggered, this, &WidgetMaps::mapProperties);
    return menu;
}

void WidgetMaps::customMenuRequested(QPoint pos)
{
    UserPrompt::execMenu(contextMenu(), mapToGlobal(pos));
}

void WidgetMaps::exportGPS()
{
    emit exportGPSRequest();
}

void WidgetMaps::mapProperties()
{
    // The dialog gets the present settings each time it opens. Its answer arrives later through
    // propertiesUpdated, so this returns without waiting.
    dialog->setProperties(windowProperties);
    dialog->show();
}

// ---------------------------------------------------------------------------
// Layout

void WidgetMaps::saveJson(Json& json, bool isExport)
{
    json.beginObject();
    writeJsonStringMember(json, "Type", "Maps");
    writeJsonIntMember(json, "Zoom", mapTiles.zoom());
    writeJsonIntMember(json, "Width", width());
    writeJsonIntMember(json, "Height", height());
    writeJsonIntMember(json, "posX", mapTiles.storedViewOffset().x());
    writeJsonIntMember(json, "posY", mapTiles.storedViewOffset().y());
    int provider = 0;
    int mapType = 0;
    maps->map(provider, mapType);
    writeJsonIntMember(json, "MapProvider", provider);
    writeJsonIntMember(json, "MapType", mapType);
    // An export carries only the window's size, view and map; the chosen parameters and the
    // route's settings stay out of it.
    if (!isExport) {
        writePair(json, "Sensor-Lat", windowProperties.latitude);
        writePair(json, "Sensor-Lon", windowProperties.longitude);
        writePair(json, "Sensor-Valid", windowProperties.valid);
        writePair(json, "Sensor-Alti", windowProperties.altitude);
        writePair(json, "Sensor-Azim", windowProperties.azimuth);
        const MapRouteSettings& route = windowProperties.route;
        writeJsonIntMember(json, "RestrictRoute", route.restrictRoute ? 1 : 0);
        writeJsonIntMember(json, "RestrictedTime", route.restrictedTime);
        writeJsonIntMember(json, "CustomLineColor", route.customLineColor ? 1 : 0);
        json.writeKey("Colors");
        // A flat list of colour and value in turn, for minimum, middle and maximum. loadJson finds
        // them by position, so the order must not change.
        json.beginArray();
        json.writeString(route.minColor.name().toLatin1().constData());
        json.writeInt(route.minValue);
        json.writeString(route.midColor.name().toLatin1().constData());
        json.writeInt(route.midValue);
        json.writeString(route.maxColor.name().toLatin1().constData());
        json.writeInt(route.maxValue);
        json.endArray();
        json.endMember();
    }
    json.endObject();
}

ErrorCode WidgetMaps::loadJson(const JsonObject* object)
{
    // The only reason to fail, tested before anything is changed. Members missing further on
    // simply leave the present value in place.
    if (!jsonTextIs(jsonGetString("Type", object), "Maps"))
        return Error::BadContent;
    const qint32* width = jsonGetInt("Width", object);
    const qint32* height = jsonGetInt("Height", object);
    if (width && height)
        resize(*width, *height);
    const qint32* provider = jsonGetInt("MapProvider", object);
    const qint32* mapType = jsonGetInt("MapType", object);
    // Set before the view, so that the tile requested below already comes from the loaded map.
    if (provider && mapType)
        maps->setMap(*provider, *mapType);
    const qint32* zoom = jsonGetInt("Zoom", object);
    const qint32* x = jsonGetInt("posX", object);
    const qint32* y = jsonGetInt("posY", object);
    if (zoom && x && y) {
        // The projection knows zooms 0 to 21 only; the view takes the nearest.
        mapTiles.setView(*zoom, QPoint(*x, *y));
        loadNextTile();
    }
    readPair("Sensor-Lat", object, &windowProperties.latitude);
    readPair("Sensor-Lon", object, &windowProperties.longitude);
    readPair("Sensor-Valid", object, &windowProperties.valid);
    readPair("Sensor-Alti", object, &windowProperties.altitude);
    readPair("Sensor-Azim", object, &windowProperties.azimuth);
    MapRouteSettings& route = windowProperties.route;
    if (const qint32* value = jsonGetInt("RestrictRoute", object))
        route.restrictRoute = *value != 0;
    if (const qint32* value = jsonGetInt("RestrictedTime", object))
        route.restrictedTime = *value;
    if (const qint32* value = jsonGetInt("CustomLineColor", object))
        route.customLineColor = *value != 0;
    const JsonArray* colors = jsonGetArray("Colors", object);
    QColor* colorSlots[3] = { &route.minColor, &route.midColor, &route.maxColor };
    int* valueSlots[3] = { &route.minValue, &route.midValue, &route.maxValue };
    for (int i = 0; i < 3; ++i) {
        // Entry 2 * i is the colour and the one after it its value: for i = 1, entries 2 and 3
        // give the middle pair. A text that is no colour leaves the present one, and each entry is
        // judged by itself.
        const QColor color(jsonToQString(jsonStringAt(2 * i, colors)));
        if (color.isValid())
            *colorSlots[i] = color;
        if (const qint32* value = jsonIntAt(2 * i + 1, colors))
            *valueSlots[i] = *value;
    }
    mapRoute.applySettings(route);
    // The track of the open log shows at once, placed for the loaded view.
    if (telemetry())
        rebuildRoute();
    return Error::Ok;
}
