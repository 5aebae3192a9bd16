#pragma once

#include "core/GPSPoint.h"
#include "maps/engine/MapTile.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QVector>

// The map tiles of a map window around its fixed geographic centre: which
// 512 px tiles the window needs, the queue of those still to request, the
// view offset that panning moves and the zoom. Tile positions are pixels
// relative to the centre tile; the window draws a tile at its position plus
// the view offset.
class MapTiles
{
public:
    static constexpr int TileSize = 512;
    // Beyond this many tiles, those out of sight are dropped.
    static constexpr int MaxTiles = 64;

    MapTiles(const GPSPoint& center, int zoom);

    const GPSPoint& center() const { return m_center; }
    int zoom() const { return m_zoom; }
    void setWindowSize(const QSize& size) { m_size = size; }
    const QSize& windowSize() const { return m_size; }

    // The window position of the centre tile's top-left corner. (0, 0)
    // counts as unset and is first replaced by the middle of the window.
    QPoint viewOffset();
    // The offset as stored, without that replacement.
    QPoint storedViewOffset() const { return m_viewOffset; }

    // Moves the view and queues the tiles that the window plus one tile
    // beyond its right and bottom edges needs.
    void updateTiles(int dx, int dy);
    // Zoom and offset from a layout; the zoom is kept within 0..21. Drops every tile.
    void setView(int zoom, const QPoint& offset);
    // One zoom step keeping the map point under the mouse; false at the limit.
    bool zoomIn(const QPoint& mouse);
    bool zoomOut(const QPoint& mouse);

    const QVector<MapTile>& tiles() const { return m_tiles; }
    const QList<QPoint>& queue() const { return m_queue; }
    // Takes the first queued position and appends its white tile; null when
    // nothing is queued. The pointer lasts until the tiles change.
    const MapTile* startNext();
    // The first tile at the position gets the image; false when there is none.
    bool setImage(const QPoint& position, const QImage& image);
    // With more than MaxTiles tiles, drops those lying out of the window.
    void prune();
    // Drops every tile and the queue.
    void clear();

private:
    GPSPoint m_center;
    int m_zoom = 0;
    QSize m_size;
    QPoint m_viewOffset;
    QVector<MapTile> m_tiles;
    QList<QPoint> m_queue;
};
