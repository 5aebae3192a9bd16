#pragma once

#include "core/GPSPoint.h"

#include <QPoint>

// Spherical Web Mercator as the imagery services draw it: a 256 px world at
// zoom 0 that doubles with each level. Every conversion passes through whole
// zoom-21 pixels, so positions are quantised to about 7 cm, and positions
// leave this class only as offsets from a reference point.
class MapsProjection
{
public:
    static constexpr int MaxZoom = 21;
    // The latitude at which the square world ends, north and south: atan(sinh(pi)) in degrees.
    static constexpr double MaxLatitude = 85.05112877980659;
    static constexpr double MaxLongitude = 180.0;

    // Whether the point lies on the map: finite, within +-MaxLatitude and
    // +-MaxLongitude. Beyond it the conversions give no usable pixels (the
    // poles lie at infinity).
    static bool isOnMap(const GPSPoint& point);

    static double longitudeToX21(double longitude);
    static double latitudeToY21(double latitude);
    static double x21ToLongitude(double x);
    static double y21ToLatitude(double y);

    // Window pixels of point when reference lies at origin, at zoom 0..21.
    static QPoint pixelOffset(
        const GPSPoint& reference, const GPSPoint& point, const QPoint& origin, int zoom);
    // The position dx, dy pixels away from point at zoom 0..21.
    static GPSPoint offsetPoint(const GPSPoint& point, int dx, int dy, int zoom);
};
