/*
 * Keeps the 512 px images that cover the window and a queue of positions still to be started.
 * updateTiles() moves the view and queues missing positions, startNext() turns the oldest entry
 * into a white tile, and setImage() later gives it its picture. Tile positions do not depend on
 * the view offset, so a pan changes only that offset and the queue.
 */
#include "maps/engine/MapTiles.h"

#include "maps/engine/MapsProjection.h"

#include <QColor>
#include <algorithm>

namespace {

// The tile column or row boundary in 0..512 congruent to the offset.
int firstBoundary(int offset)
{
    if (offset >= 0 && offset <= MapTiles::TileSize)
        return offset;
    // 513 becomes 1, while 1024 becomes 512 and not 0.
    if (offset > MapTiles::TileSize)
        return (offset - 1) % MapTiles::TileSize + 1;
    // The remainder of a negative offset is zero or negative, so 512 is added: -1 gives 511.
    return (offset % MapTiles::TileSize + MapTiles::TileSize) % MapTiles::TileSize;
}

} // namespace

MapTiles::MapTiles(const GPSPoint& center, int zoom)
    : m_center(center)
    , m_zoom(qBound(0, zoom, int(MapsProjection::MaxZoom)))
{
}

QPoint MapTiles::viewOffset()
{
    // (0, 0) counts as not set and centres the first tile: a width of 800 gives 400 - 256 = 144.
    if (m_viewOffset.isNull())
        m_viewOffset = QPoint(m_size.width() / 2 - TileSize / 2, m_size.height() / 2 - TileSize / 2);
    return m_viewOffset;
}

void MapTiles::updateTiles(int dx, int dy)
{
    m_viewOffset = viewOffset() + QPoint(dx, dy);
    const int ox = m_viewOffset.x();
    const int oy = m_viewOffset.y();
    const int sx = firstBoundary(ox);
    const int sy = firstBoundary(oy);
    auto queueTile = [this](const QPoint& position) {
        const bool exists = std::any_of(m_tiles.cbegin(), m_tiles.cend(),
            [&](const MapTile& tile) { return tile.x == position.x() && tile.y == position.y(); });
        if (!exists && !m_queue.contains(position))
            m_queue.append(position);
    };
    // Each step queues two columns and two rows. With a width of 800 and ox = 144, c takes 144 and
    // 1168, which gives tile x of 0, -512, 1024 and 512.
    for (int c = sx; c <= m_size.width() - 1 + TileSize; c += 2 * TileSize) {
        for (int r = sy; r <= m_size.height() - 1 + TileSize; r += 2 * TileSize) {
            queueTile(QPoint(c - ox, r - oy));
            queueTile(QPoint(c - ox - TileSize, r - oy));
            queueTile(QPoint(c - ox - TileSize, r - oy - TileSize));
            queueTile(QPoint(c - ox, r - oy - TileSize));
        }
    }
}

void MapTiles::setView(int zoom, const QPoint& offset)
{
    m_zoom = qBound(0, zoom, int(MapsProjection::MaxZoom));
    m_viewOffset = offset;
    clear();
}

bool MapTiles::zoomIn(const QPoint& mouse)
{
    if (m_zoom >= MapsProjection::MaxZoom)
        return false;
    ++m_zoom;
    // Old tiles must go before updateTiles(), which does not queue a position that is already
    // held.
    clear();
    const QPoint offset = viewOffset();
    // Distances from the offset double, so the point under the mouse stays put: with the mouse at
    // 444, an offset of 144 becomes -156, and -156 + 600 is 444.
    updateTiles(offset.x() - mouse.x(), offset.y() - mouse.y());
    return true;
}

bool MapTiles::zoomOut(const QPoint& mouse)
{
    if (m_zoom <= 0)
        return false;
    --m_zoom;
    clear();
    const QPoint offset = viewOffset();
    // Distances halve here: with the mouse at 444, 144 becomes 294, and 294 + 150 is 444.
    updateTiles((mouse.x() - offset.x()) / 2, (mouse.y() - offset.y()) / 2);
    return true;
}

const MapTile* MapTiles::startNext()
{
    if (m_queue.isEmpty())
        return nullptr;
    const QPoint position = m_queue.takeFirst();
    MapTile tile;
    tile.image = QImage(TileSize, TileSize, QImage::Format_RGB32);
    tile.image.fill(Qt::white);
    tile.x = position.x();
    tile.y = position.y();
    tile.center = MapsProjection::offsetPoint(m_center, tile.x + TileSize / 2, tile.y + TileSize / 2, m_zoom);
    m_tiles.append(tile);
    return &m_tiles.constLast();
}

bool MapTiles::setImage(const QPoint& position, const QImage& image)
{
    for (MapTile& tile : m_tiles) {
        if (tile.x == position.x() && tile.y == position.y()) {
            tile.image = image;
            return true;
        }
    }
    return false;
}

// Above the limit only tiles wholly outside the window go, so visible ones can keep the count over
// it. A tile at x = -511 still shows one column.
void MapTiles::prune()
{
    if (m_tiles.size() <= MaxTiles)
        return;
    const QPoint offset = viewOffset();
    const int right = m_size.width() - 1;
    const int bottom = m_size.height() - 1;
    m_tiles.erase(std::remove_if(m_tiles.begin(), m_tiles.end(),
                      [&](const MapTile& tile) {
                          const int x = tile.x + offset.x();
                          const int y = tile.y + offset.y();
                          return x < -(TileSize - 1) || x > right || y < -(TileSize - 1) || y > bottom;
                      }),
        m_tiles.end());
}

void MapTiles::clear()
{
    m_tiles.clear();
    m_queue.clear();
}
