#pragma once

#include "core/GPSPoint.h"
#include "maps/engine/MapRouteSettings.h"
#include "maps/engine/RoutePoint.h"

#include <QPoint>
#include <QRect>
#include <QVector>
#include <cstdint>

class GPSMaps;
class TelemetryDataPackage;
struct MapProperties;

// The GPS track of a map window: one point per longitude sample, placed in
// window pixels and coloured by a value, and the draw list derived from it,
// which drops samples closer than 3 px and fills long jumps with points on
// a Catmull-Rom spline, so drawing follows the track's length on screen and
// not its number of samples.
class MapRoute
{
public:
    MapRoute();

    void setMaps(GPSMaps* maps) { m_maps = maps; }
    void applySettings(const MapRouteSettings& settings) { m_settings = settings; }
    const MapRouteSettings& settings() const { return m_settings; }

    // Empties the points (keeping their storage), the pan and the draw list.
    void clear();
    void addPoint(const RoutePoint& point);
    // Fills the route from the log's latitude and longitude parameters of the
    // properties, each point placed at pixelOffset(center, position, origin,
    // zoom); false when either parameter is missing. Longitude samples whose
    // latitude is undefined at their time, and positions off the map
    // (MapsProjection::isOnMap), are left out; polarFixes counts those left
    // out for lying nearer to a pole than the map reaches.
    bool fill(const TelemetryDataPackage& log, const MapProperties& properties, const GPSPoint& center,
        const QPoint& origin, int zoom);

    void pan(int dx, int dy);
    int panX() const { return m_panX; }
    int panY() const { return m_panY; }
    // The draw list's extent in window pixels, inclusive corners; right <
    // left when there is nothing to draw.
    QRect bounds() const;

    QColor colorFor(int value) const;

    const QVector<RoutePoint>& points() const { return m_points; }
    int polarFixes() const { return m_polarFixes; }
    const QVector<RoutePoint>& drawList() const { return m_drawList; }
    int firstValidIndex() const { return m_firstValidIndex; }

    // The draw-list index of the last point at or before the time; 0 before
    // the first point and for an empty list.
    int indexAt(int64_t time) const;
    // That point in window pixels (pan added); a default point when there is none.
    RoutePoint pointAt(int64_t time) const;

    void buildDrawList();
    void ensureDrawList(bool force);
    bool isDrawListCurrent() const;
    // Changes whenever the draw list is emptied or rebuilt.
    int64_t drawListRevision() const { return m_revision; }

    // Places every point again for a new view; nothing without the loader.
    void reproject(const GPSPoint& center, const QPoint& origin, int zoom);
    // Colours every point again by the current settings.
    void recolor();

private:
    void clearDrawList();
    void appendDrawPoint(const RoutePoint& point);
    void fillGap(int cur, int next, int distance);
    int previousValidIndex(int index) const;
    int nextValidIndex(int index) const;

    GPSMaps* m_maps = nullptr;
    QVector<RoutePoint> m_points;
    QVector<RoutePoint> m_drawList;
    int m_firstValidIndex = -1;
    int m_polarFixes = 0;
    int m_minX;
    int m_minY;
    int m_maxX;
    int m_maxY;
    int m_panX = 0;
    int m_panY = 0;
    MapRouteSettings m_settings;
    int64_t m_revision = 0;
};
