#pragma once

#include "core/GPSPoint.h"
#include "framework/SerializableWidget.h"
#include "maps/engine/MapProperties.h"
#include "maps/engine/MapRoute.h"
#include "maps/engine/MapRouteRenderer.h"
#include "maps/engine/MapTiles.h"
#include "telemetry/TelemetrySensor.h"

#include <QPoint>
#include <QWidget>
#include <cstdint>

class GPSMaps;
class QActionGroup;
class QMenu;
class TelemetryData;
class TelemetryVar;
class WidgetManager;
class WidgetMapsProperties;

// The "GPS map" data window: map images in 512 px tiles around a fixed
// centre, fetched one at a time, the GPS track of the open log drawn over
// them coloured by a value, and a marker at the playback time that the view
// follows. Drag to pan, turn the wheel to zoom around the mouse, drop a GPS
// parameter from the sensor tree to show its track.
class WidgetMaps : public QWidget, public SerializableWidget
{
    Q_OBJECT

public:
    WidgetMaps(const GPSPoint& center, int zoom, WidgetManager* owner, QWidget* parent = nullptr);

    ErrorCode loadJson(const JsonObject* object) override;
    void saveJson(Json& json, bool isExport) override;

    const MapProperties& properties() const { return windowProperties; }
    const MapTiles& tiles() const { return mapTiles; }
    const MapRoute& route() const { return mapRoute; }
    const MapRouteRenderer& renderer() const { return routeRenderer; }
    GPSMaps* loader() const { return maps; }
    WidgetMapsProperties* propertiesDialog() const { return dialog; }
    bool isRequestPending() const { return requestPending; }
    // What the window writes over the map: a missing service address or key,
    // and fixes of the track that the map cannot show. Empty when all is well.
    QString notice() const;
    // The context menu, built on first use.
    QMenu* contextMenu();

signals:
    void exportGPSRequest();

public slots:
    void mapLoaded();
    void logFileLoaded();
    void customMenuRequested(QPoint pos);
    void setMap(int mapType);
    void clearMapCache();
    void sensorsUpdated(const QVector<TelemetrySensor>* sensorsAvailable);
    void externalTimestampMoved(long timestamp, bool override);
    void addData(const TelemetryVar* sensorValue);
    void exportGPS();
    void mapProperties();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Moves the route and the tiles by pixels and queues the tiles now needed.
    void scroll(int dx, int dy);
    void loadNextTile();
    void connectionFailed();
    void zoomIn(const QPoint& mouse);
    void zoomOut(const QPoint& mouse);
    void reloadTiles();
    void centerOn(const GPSPoint& point);
    void rebuildRoute();
    void recolorRoute();
    void checkValueSensor();
    void propertiesChanged(const MapProperties& properties);
    void updateTimeRange();
    bool isActive() const;
    void makeActive();
    TelemetryData* telemetry() const;

    WidgetMapsProperties* dialog = nullptr;
    MapProperties windowProperties;
    MapTiles mapTiles;
    MapRoute mapRoute;
    MapRouteRenderer routeRenderer;
    int initialZoom = 0;
    QPoint lastMousePos;
    int64_t markerTime = 0;
    GPSMaps* maps = nullptr;
    bool requestPending = false;
    QMenu* menu = nullptr;
    QActionGroup* mapTypeGroup = nullptr;
    WidgetManager* owner = nullptr;
};
