#pragma once

#include "maps/engine/MapRouteSettings.h"
#include "maps/engine/RouteTile.h"

#include <QSize>
#include <QVector>
#include <cstdint>

class MapRoute;
class QPainter;

// Draws a route's draw list in a grid of 128 px cells over the route's
// extent. Each cell is drawn once into a small image and kept; a changed
// time window redraws only the cells the route passes through at the
// changed ends, and panning draws nothing.
class MapRouteRenderer
{
public:
    static constexpr int CellSize = 128;
    // A larger grid is not built (an extent of about 313,000 px square).
    static constexpr int64_t MaxCells = 6000000;

    MapRouteRenderer();

    void setRoute(MapRoute* route);
    // [playback time - restricted time, playback time]; -1 means open.
    void setTimeRange(int64_t from, int64_t to);
    void paint(QPainter* painter, const QSize& size);
    void clearTiles();
    void reset();

    const QVector<RouteTile>& tiles() const { return m_tiles; }
    // Cells drawn since the renderer was made; lets tests and benchmarks see what a paint cost.
    int64_t drawCount() const { return m_drawCount; }

private:
    void indexTiles(int left, int top, int columns);
    bool tileTouched(const RouteTile& tile, int64_t aFrom, int64_t aTo, int64_t bFrom, int64_t bTo) const;
    void drawTile(RouteTile& tile);
    void makeDrawListCurrent();

    int m_originX = 1;
    int m_originY = 1;
    MapRoute* m_route = nullptr;
    QVector<RouteTile> m_tiles;
    int64_t m_rangeFrom = -1;
    int64_t m_rangeTo = -1;
    int64_t m_drawnFrom;
    int64_t m_drawnTo;
    int64_t m_extentWidth = -1;
    int64_t m_extentHeight = -1;
    MapRouteSettings m_settings;
    bool m_indexed = false;
    int64_t m_drawListRevision = -1;
    int64_t m_drawCount = 0;
};
