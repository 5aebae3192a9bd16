/*
 * Converts between degrees and pixels of a zoom-21 world 2^29 pixels wide, with x growing
 * eastwards and y southwards. pixelOffset subtracts two points in these pixels and divides by the
 * zoom's scale; offsetPoint scales a pixel distance up, adds it and converts back. No function
 * here checks isOnMap for its caller.
 */
#include "maps/engine/MapsProjection.h"

#include <QtGlobal>
#include <cmath>
#include <cstdint>

namespace {

constexpr double worldOrigin = 268435456.0; // 2^28: longitude 0, latitude 0
constexpr double pi = 3.14159265358979323846;
constexpr double radius = worldOrigin / pi;

// Halves go up: 2.5 gives 3, -2.5 gives -2.
int32_t roundHalfUp(double value)
{
    return int32_t(std::floor(value + 0.5));
}

// Zoom-21 pixels per pixel at a zoom; zooms outside 0..21 count as the nearest.
int zoomShift(int zoom)
{
    // Each level down halves the world: zoom 19 gives 2, so one pixel there spans 2^2 = 4 zoom-21
    // pixels.
    return MapsProjection::MaxZoom - qBound(0, zoom, int(MapsProjection::MaxZoom));
}

} // namespace

bool MapsProjection::isOnMap(const GPSPoint& point)
{
    // Also false for NaN, which fails every comparison.
    return std::fabs(point.lat) <= MaxLatitude && std::fabs(point.lng) <= MaxLongitude;
}

double MapsProjection::longitudeToX21(double longitude)
{
    return roundHalfUp(worldOrigin + longitude * radius * pi / 180.0);
}

double MapsProjection::latitudeToY21(double latitude)
{
    const double s = std::sin(latitude * pi / 180.0);
    // Half the logarithm is atanh(s), 0 at the equator and rising northwards; subtracting it makes
    // y shrink towards the north.
    return roundHalfUp(worldOrigin - radius * std::log((1 + s) / (1 - s)) * 0.5);
}

double MapsProjection::x21ToLongitude(double x)
{
    const double n = roundHalfUp(x);
    return (n - worldOrigin) / radius * 180.0 / pi;
}

double MapsProjection::y21ToLatitude(double y)
{
    const double n = roundHalfUp(y);
    return (pi / 2 - 2 * std::atan(std::exp((n - worldOrigin) / radius))) * 180.0 / pi;
}

QPoint MapsProjection::pixelOffset(
    const GPSPoint& reference, const GPSPoint& point, const QPoint& origin, int zoom)
{
    const double scale = std::ldexp(1.0, zoomShift(zoom));
    const double x = (longitudeToX21(point.lng) - longitudeToX21(reference.lng)) / scale + origin.x();
    const double y = (latitudeToY21(point.lat) - latitudeToY21(reference.lat)) / scale + origin.y();
    // Cut towards zero only after the origin is added: 10 zoom-21 pixels at zoom 19 are 2.5, which
    // from origin -5 gives -2.5 and so -2.
    return QPoint(int(std::trunc(x)), int(std::trunc(y)));
}

GPSPoint MapsProjection::offsetPoint(const GPSPoint& point, int dx, int dy, int zoom)
{
    const int shift = zoomShift(zoom);
    const int64_t x = int64_t(dx) * (int64_t(1) << shift);
    const int64_t y = int64_t(dy) * (int64_t(1) << shift);
    GPSPoint result;
    result.lng = x21ToLongitude(longitudeToX21(point.lng) + double(x));
    result.lat = y21ToLatitude(latitudeToY21(point.lat) + double(y));
    return result;
}
