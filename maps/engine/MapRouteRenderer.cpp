/*
 * Paints the route from cached cell images. paint() brings the draw list up to date, rebuilds the
 * grid when the extent's size, the colours or the revision differ, marks cells touched by a moved
 * time window, then draws the stale ones in view and copies all in view to the painter.
 * indexTiles() records when the route is in each cell, which is how a moved window finds its
 * cells. Cell positions follow the route's bounds on every paint, so a pan only moves the images.
 */
#include "maps/engine/MapRouteRenderer.h"

#include "maps/engine/MapRoute.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <limits>

namespace {

constexpr int64_t openFrom = -4611686018427387904LL;
constexpr int64_t openTo = 4611686018427387903LL;

// Halves go up on both sides of zero (-1.5 gives -1), so a whole-number pan never changes which
// cell a point falls in.
int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

// Floor division, also for negative numerators.
int floorDiv(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

MapRouteRenderer::MapRouteRenderer()
{
    reset();
}

void MapRouteRenderer::setRoute(MapRoute* route)
{
    m_route = route;
    // Revisions of two routes may be equal, so the old route's cells have to go here.
    clearTiles();
}

void MapRouteRenderer::setTimeRange(int64_t from, int64_t to)
{
    m_rangeFrom = from;
    m_rangeTo = to;
}

void MapRouteRenderer::clearTiles()
{
    m_tiles.resize(0);
    // No extent that gets drawn and no revision is -1, so the next paint builds the grid again.
    m_extentWidth = -1;
    m_extentHeight = -1;
    m_indexed = false;
    m_drawListRevision = -1;
}

void MapRouteRenderer::reset()
{
    clearTiles();
    m_rangeFrom = -1;
    m_rangeTo = -1;
    m_drawnFrom = std::numeric_limits<int64_t>::min();
    m_drawnTo = std::numeric_limits<int64_t>::max();
}

void MapRouteRenderer::paint(QPainter* painter, const QSize& size)
{
    if (!m_route)
        return;
    makeDrawListCurrent();
    const QRect b = m_route->bounds();
    // In 64 bits: an extent wider than an int must be refused, not wrap
    // round to a small or negative size.
    const int64_t width = int64_t(b.right()) - b.left() + 1;
    const int64_t height = int64_t(b.bottom()) - b.top() + 1;
    if (width <= 0 || height <= 0)
        return;
    const int64_t columns64 = width / CellSize + 1;
    const int64_t rows64 = height / CellSize + 1;
    // Cells hold images of the draw list they were drawn from: another draw
    // list (new samples, another value parameter) needs them drawn again
    // even when the extent stayed the same.
    if (width != m_extentWidth || height != m_extentHeight || !m_route->settings().sameColors(m_settings)
        || m_route->drawListRevision() != m_drawListRevision) {
        clearTiles();
        if (columns64 * rows64 > MaxCells)
            return;
        m_tiles.resize(int(columns64 * rows64));
        m_extentWidth = width;
        m_extentHeight = height;
        m_drawListRevision = m_route->drawListRevision();
    }
    // Within the cap both fit an int.
    const int columns = int(columns64);
    const int rows = int(rows64);
    m_settings = m_route->settings();
    if (!m_indexed) {
        indexTiles(b.left(), b.top(), columns);
        m_indexed = true;
    }

    const int64_t newFrom = m_settings.restrictRoute ? m_rangeFrom : openFrom;
    const int64_t newTo = m_settings.restrictRoute ? m_rangeTo : openTo;
    if (newFrom != m_drawnFrom || newTo != m_drawnTo) {
        // When the window moves from 1000..5000 to 1200..5200, the cells marked are those the
        // route crosses during 1000..1200 or 5000..5200. Cells out of view are marked too, as the
        // drawn window is remembered once for the whole grid.
        const int64_t aFrom = std::min(m_drawnFrom, newFrom);
        const int64_t aTo = std::max(m_drawnFrom, newFrom);
        const int64_t bFrom = std::min(m_drawnTo, newTo);
        const int64_t bTo = std::max(m_drawnTo, newTo);
        for (RouteTile& tile : m_tiles) {
            if (tile.drawn && tileTouched(tile, aFrom, aTo, bFrom, bTo))
                tile.drawn = false;
        }
    }

    // Only the cells in view (up to 127 px beyond the left and top edges) are
    // visited, so a paint costs what is on screen, not the route's length.
    const int firstColumn = std::max(0, -floorDiv(b.left() + CellSize - 1, CellSize));
    const int lastColumn = std::min(columns - 1, floorDiv(size.width() - 1 - b.left(), CellSize));
    const int firstRow = std::max(0, -floorDiv(b.top() + CellSize - 1, CellSize));
    const int lastRow = std::min(rows - 1, floorDiv(size.height() - 1 - b.top(), CellSize));
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            RouteTile& tile = m_tiles[c + columns * r];
            tile.x = b.left() + CellSize * c;
            tile.y = b.top() + CellSize * r;
            if (!tile.drawn)
                drawTile(tile);
            // The image has a 1 px margin around its cell, so it is placed 1 px up and left and
            // line edges reach into the neighbouring cells.
            painter->drawImage(tile.x - m_originX, tile.y - m_originY, tile.image);
        }
    }
    m_drawnFrom = newFrom;
    m_drawnTo = newTo;
}

bool MapRouteRenderer::tileTouched(
    const RouteTile& tile, int64_t aFrom, int64_t aTo, int64_t bFrom, int64_t bTo) const
{
    for (const RouteTileSpan& span : tile.spans) {
        if ((span.from < aTo && aFrom < span.to) || (span.from < bTo && bFrom < span.to))
            return true;
    }
    return false;
}

void MapRouteRenderer::makeDrawListCurrent()
{
    // A single point never makes a draw list; asking for one would clear the empty list again and
    // raise the revision on every paint.
    if (m_route->points().size() >= 2)
        m_route->ensureDrawList(false);
}

// Consecutive points in one cell share a span; a cell the route returns to gets another. With
// points at 10 and 20 in one cell and 30 and 40 in a second, the spans are 10..30 and 30..40: the
// step between them counts for the cell being left.
void MapRouteRenderer::indexTiles(int left, int top, int columns)
{
    makeDrawListCurrent();
    const QVector<RoutePoint>& points = m_route->drawList();
    const int panX = m_route->panX();
    const int panY = m_route->panY();
    int previous = -1;
    for (const RoutePoint& point : points) {
        const int x = roundHalfUp(point.x + panX);
        const int y = roundHalfUp(point.y + panY);
        const int index = floorDiv(x - left, CellSize) + columns * floorDiv(y - top, CellSize);
        if (index < 0 || index >= m_tiles.size())
            continue;
        if (index != previous) {
            m_tiles[index].spans.append(RouteTileSpan());
            if (previous < 0)
                m_tiles[index].spans.last().from = point.time;
            else {
                m_tiles[previous].spans.last().to = point.time;
                m_tiles[index].spans.last().from = point.time;
            }
            previous = index;
        }
        m_tiles[index].spans.last().to = point.time;
    }
}

void MapRouteRenderer::drawTile(RouteTile& tile)
{
    ++m_drawCount;
    if (tile.image.isNull())
        tile.image = QImage(CellSize + 2, CellSize + 2, QImage::Format_ARGB32);
    tile.image.fill(Qt::transparent);
    QPainter painter(&tile.image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QBrush(Qt::red), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);

    makeDrawListCurrent();
    const QVector<RoutePoint>& points = m_route->drawList();
    int first = 0;
    int last = points.size() - 1;
    // first is the last point at or before the window's start, so the segment containing the start
    // is drawn whole. A negative limit leaves its side open.
    if (m_settings.restrictRoute) {
        first = m_rangeFrom < 0 ? 0 : m_route->indexAt(m_rangeFrom);
        if (m_rangeTo >= 0)
            last = m_route->indexAt(m_rangeTo);
    }
    // Set before the early return, so a cell with nothing to show is not drawn again on each
    // paint.
    tile.drawn = true;
    if (first > last || last < 0)
        return;

    const double panX = m_route->panX();
    const double panY = m_route->panY();
    // Must round as indexTiles() does, or a point would be drawn in another cell than the one its
    // span is recorded for.
    auto inside = [&](const RoutePoint& point) {
        const int x = roundHalfUp(point.x + panX) - tile.x;
        const int y = roundHalfUp(point.y + panY) - tile.y;
        return x >= 0 && x < CellSize && y >= 0 && y < CellSize;
    };
    auto local = [&](const RoutePoint& point) {
        return QPointF(point.x + panX - tile.x + m_originX, point.y + panY - tile.y + m_originY);
    };
    bool wasInside = false;
    for (int i = first + 1; i <= last; ++i) {
        const RoutePoint& prev = points.at(i - 1);
        const RoutePoint& cur = points.at(i);
        const bool isInside = inside(cur);
        // A segment is skipped when neither end is known to lie in the cell; the others are drawn
        // whole and clipped by the image.
        if (!wasInside && !isInside)
            continue;
        const QPointF from = local(prev);
        const QPointF to = local(cur);
        if (m_settings.customLineColor) {
            QLinearGradient gradient(from, to);
            gradient.setColorAt(0, prev.color);
            gradient.setColorAt(1, cur.color);
            pen.setBrush(gradient);
            painter.setPen(pen);
        }
        painter.drawLine(from, to);
        wasInside = isInside;
    }
}
