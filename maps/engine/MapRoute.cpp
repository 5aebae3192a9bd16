/*
 * Turns logged fixes into a line to draw. fill() joins longitude samples with latitude, value and
 * validity, projects them to pixels and passes them to addPoint(); buildDrawList() then thins and
 * fills those points into the draw list. Both lists hold pixels without the pan, which is added in
 * bounds() and pointAt(), so panning rebuilds nothing. The revision rises whenever the draw list
 * is cleared and tells a holder of drawn images that they are stale.
 */
#include "maps/engine/MapRoute.h"

#include "maps/engine/MapProperties.h"
#include "maps/engine/MapsProjection.h"
#include "telemetry/TelemetryDataPackage.h"

#include <cmath>

namespace {

// An inverted extent, so that the first point sets all four sides and an empty list gives right <
// left. Half the int range leaves room for adding the pan.
constexpr int emptyMin = 1073741823;
constexpr int emptyMax = -1073741824;
// Samples closer than this (Manhattan pixels) are not drawn.
constexpr int minDistance = 2;
// At most this many points fill one gap.
constexpr int maxFilled = 999;

QColor blend(const QColor& low, const QColor& high, double f)
{
    return QColor(int(std::trunc(f * (high.red() - low.red()) + low.red())),
        int(std::trunc(f * (high.green() - low.green()) + low.green())),
        int(std::trunc(f * (high.blue() - low.blue()) + low.blue())), 255);
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape its direction there.
double catmullRom(double p0, double p1, double p2, double p3, double t)
{
    return 0.5
        * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t
            + (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
}

// The index of the last sample at or before the time; -1 before the first
// sample and without samples.
int lastSampleAtOrBefore(const TelemetryVar& var, int64_t ms)
{
    const QVector<TelemetryValue>& values = var.values();
    if (values.isEmpty() || ms < values.constFirst().timestamp())
        return -1;
    if (ms >= values.constLast().timestamp())
        return values.size() - 1;
    return var.indexAtTime(ms);
}

} // namespace

MapRoute::MapRoute()
{
    clearDrawList();
}

void MapRoute::clear()
{
    m_points.resize(0);
    m_firstValidIndex = -1;
    m_polarFixes = 0;
    m_panX = 0;
    m_panY = 0;
    clearDrawList();
}

void MapRoute::clearDrawList()
{
    ++m_revision;
    m_drawList.resize(0);
    m_minX = emptyMin;
    m_minY = emptyMin;
    m_maxX = emptyMax;
    m_maxY = emptyMax;
}

void MapRoute::addPoint(const RoutePoint& point)
{
    m_points.append(point);
    RoutePoint& added = m_points.last();
    // The colour passed in is replaced by the one for the current settings; after a change of
    // settings recolor() is needed.
    added.color = colorFor(int(std::trunc(point.value)));
    if (m_firstValidIndex == -1 && point.valid)
        m_firstValidIndex = m_points.size() - 1;
}

bool MapRoute::fill(const TelemetryDataPackage& log, const MapProperties& properties, const GPSPoint& center,
    const QPoint& origin, int zoom)
{
    clear();
    const TelemetryVar* latitude = log.findVar(properties.latitude);
    const TelemetryVar* longitude = log.findVar(properties.longitude);
    if (!latitude || !longitude)
        return false;
    const TelemetryVar* value = log.findVar(properties.altitude);
    const TelemetryVar* valid = log.findVar(properties.valid);

    m_points.reserve(longitude->values().size());
    int cursor = 0;
    for (const TelemetryValue& sample : longitude->values()) {
        RoutePoint point;
        point.time = sample.timestamp();
        point.position.lng = sample.toDouble();
        point.position.lat = latitude->rawValueAt(0, &cursor, double(point.time) / 1000.0);
        // Outside the latitude's samples there is no position to draw, and a
        // fix off the map (a pole, a damaged coordinate) has no pixel.
        if (!MapsProjection::isOnMap(point.position)) {
            if (std::fabs(point.position.lat) > MapsProjection::MaxLatitude
                && std::isfinite(point.position.lat))
                ++m_polarFixes;
            continue;
        }
        if (value) {
            const int index = lastSampleAtOrBefore(*value, point.time);
            if (index >= 0)
                point.value = value->convertValue(value->values().at(index));
        }
        // The 100 ms allowance accepts a flag logged just after its fix: for a fix at 1000, a flag
        // at 1080 counts. Without a flag parameter, a coordinate of exactly 0 marks the fix as
        // unusable. Unusable fixes stay in the points but are skipped when drawing.
        if (valid) {
            // A flag logged only when it changes still holds after its last sample.
            const int index = lastSampleAtOrBefore(*valid, point.time + 100);
            point.valid = index >= 0 && valid->values().at(index).raw() == 1;
        } else {
            point.valid = point.position.lat != 0 && point.position.lng != 0;
        }
        const QPoint pixel = MapsProjection::pixelOffset(center, point.position, origin, zoom);
        point.x = pixel.x();
        point.y = pixel.y();
        addPoint(point);
    }
    ensureDrawList(false);
    return true;
}

void MapRoute::pan(int dx, int dy)
{
    m_panX += dx;
    m_panY += dy;
}

QRect MapRoute::bounds() const
{
    return QRect(QPoint(m_minX + m_panX, m_minY + m_panY), QPoint(m_maxX + m_panX, m_maxY + m_panY));
}

QColor MapRoute::colorFor(int value) const
{
    // The strict comparisons keep both divisors above zero, even when limits are equal. With a red
    // minimum at 0 and a green middle at 10, the value 5 gives f = 0.5 and the colour (127, 127,
    // 0).
    const MapRouteSettings& s = m_settings;
    if (value < s.minValue)
        return s.minColor;
    if (value < s.midValue)
        return blend(s.minColor, s.midColor, double(value - s.minValue) / double(s.midValue - s.minValue));
    if (value < s.maxValue)
        return blend(s.midColor, s.maxColor, double(value - s.midValue) / double(s.maxValue - s.midValue));
    return s.maxColor;
}

int MapRoute::indexAt(int64_t time) const
{
    int lo = 0;
    int hi = m_drawList.size() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int64_t at = m_drawList.at(mid).time;
        if (time < at)
            hi = mid - 1;
        else if (time == at)
            return mid;
        else
            lo = mid + 1;
    }
    // lo is now the first index with a later time. For times 10, 20, 30 and a search for 25, lo
    // ends at 2 and the result is 1.
    return lo == 0 ? 0 : lo - 1;
}

RoutePoint MapRoute::pointAt(int64_t time) const
{
    if (m_drawList.isEmpty())
        return RoutePoint();
    RoutePoint point = m_drawList.at(indexAt(time));
    point.x += m_panX;
    point.y += m_panY;
    return point;
}

// From the first usable fix on, each drawn sample is followed by the next usable one more than 2
// px away. Those between are dropped, as are trailing ones that never get that far: with x at 0,
// 1, 2 and 5 in one row, only 0 and 5 remain.
void MapRoute::buildDrawList()
{
    clearDrawList();
    const int count = m_points.size();
    if (count < 2 || m_firstValidIndex == -1)
        return;
    int cur = m_firstValidIndex;
    for (;;) {
        appendDrawPoint(m_points.at(cur));
        const RoutePoint& from = m_points.at(cur);
        int next = -1;
        int distance = 0;
        for (int j = cur + 1; j < count; ++j) {
            const RoutePoint& candidate = m_points.at(j);
            if (!candidate.valid)
                continue;
            distance = int(std::trunc(std::fabs(candidate.x - from.x) + std::fabs(candidate.y - from.y)));
            if (distance > minDistance) {
                next = j;
                break;
            }
        }
        if (next < 0)
            return;
        // A gap that ends at index 1 or at the last sample stays a straight line.
        if (next > 1 && next < count - 1)
            fillGap(cur, next, distance);
        cur = next;
    }
}

// Adds only the points between cur and next; buildDrawList() appends the two ends. A distance of
// 30 gives n = 10 and nine points at steps of 0.1, while a distance below 6 gives none.
void MapRoute::fillGap(int cur, int next, int distance)
{
    const int n = distance / 3;
    if (n < 2)
        return;
    const int filled = n > 1000 ? maxFilled : n - 1;
    const double step = n > 1000 ? 0.001 : 1.0 / n;
    const RoutePoint& p0 = m_points.at(previousValidIndex(cur));
    const RoutePoint& p1 = m_points.at(cur);
    const RoutePoint& p2 = m_points.at(next);
    const RoutePoint& p3 = m_points.at(nextValidIndex(next));

    // Time advances evenly between the two fixes, which keeps the draw list in the time order that
    // indexAt() relies on.
    const double timeStep = step * double(p2.time - p1.time);
    const double valueStep = step * (p2.value - p1.value);
    const double redStep = step * (p2.color.red() - p1.color.red());
    const double greenStep = step * (p2.color.green() - p1.color.green());
    const double blueStep = step * (p2.color.blue() - p1.color.blue());
    double t = 0;
    double time = double(p1.time);
    double value = p1.value;
    double red = p1.color.red();
    double green = p1.color.green();
    double blue = p1.color.blue();
    for (int k = 1; k <= filled; ++k) {
        t += step;
        time += timeStep;
        value += valueStep;
        red += redStep;
        green += greenStep;
        blue += blueStep;
        RoutePoint point;
        point.x = catmullRom(p0.x, p1.x, p2.x, p3.x, t);
        point.y = catmullRom(p0.y, p1.y, p2.y, p3.y, t);
        point.time = int64_t(std::trunc(time));
        point.value = value;
        point.color = QColor(int(std::trunc(red)), int(std::trunc(green)), int(std::trunc(blue)), 255);
        appendDrawPoint(point);
    }
}

int MapRoute::previousValidIndex(int index) const
{
    for (int i = index - 1; i >= 0; --i) {
        if (m_points.at(i).valid)
            return i;
    }
    return index;
}

int MapRoute::nextValidIndex(int index) const
{
    for (int i = index + 1; i < m_points.size(); ++i) {
        if (m_points.at(i).valid)
            return i;
    }
    return index;
}

void MapRoute::appendDrawPoint(const RoutePoint& point)
{
    // Minimum and maximum are tested separately because the first point has to set both. Filled
    // points have fractions, so rounding outward keeps them inside the extent.
    if (point.x < m_minX)
        m_minX = int(std::floor(point.x));
    if (point.x > m_maxX)
        m_maxX = int(std::ceil(point.x));
    if (point.y < m_minY)
        m_minY = int(std::floor(point.y));
    if (point.y > m_maxY)
        m_maxY = int(std::ceil(point.y));
    m_drawList.append(point);
}

void MapRoute::ensureDrawList(bool force)
{
    if (force || !isDrawListCurrent())
        buildDrawList();
}

// Only the first drawn point is compared with the first usable fix, so a change further along
// needs ensureDrawList(true).
bool MapRoute::isDrawListCurrent() const
{
    if (m_firstValidIndex == -1)
        return true;
    if (m_drawList.isEmpty())
        return false;
    const RoutePoint& drawn = m_drawList.constFirst();
    const RoutePoint& first = m_points.at(m_firstValidIndex);
    return drawn.position.lat == first.position.lat && drawn.position.lng == first.position.lng
        && std::fabs(drawn.x - first.x) <= 1e-12 && std::fabs(drawn.y - first.y) <= 1e-12
        && drawn.value == first.value && drawn.time == first.time && drawn.color == first.color;
}

// The new pixels already contain the new origin, so the old pan is dropped. The draw list must
// follow, because which samples are dropped and which gaps are filled depends on distances in
// pixels.
void MapRoute::reproject(const GPSPoint& center, const QPoint& origin, int zoom)
{
    if (!m_maps)
        return;
    for (RoutePoint& point : m_points) {
        const QPoint pixel = MapsProjection::pixelOffset(center, point.position, origin, zoom);
        point.x = pixel.x();
        point.y = pixel.y();
    }
    m_panX = 0;
    m_panY = 0;
    buildDrawList();
}

void MapRoute::recolor()
{
    for (RoutePoint& point : m_points)
        point.color = colorFor(int(std::trunc(point.value)));
    // The draw list holds copies of the points and would keep the old colours.
    buildDrawList();
}
