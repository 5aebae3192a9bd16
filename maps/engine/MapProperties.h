#pragma once

#include "maps/engine/MapRouteSettings.h"
#include "telemetry/TelemetrySimplePair.h"

#include <QMetaType>

class TelemetrySensor;
class TelemetryVar;

// The settings of a map window: which parameters give the position, which
// one colours the route and which one marks usable fixes, and how the route
// is drawn.
struct MapProperties
{
    TelemetrySimplePair latitude;
    TelemetrySimplePair longitude;
    TelemetrySimplePair altitude; // the value that colours the route
    TelemetrySimplePair valid; // value 1 marks a usable fix
    TelemetrySimplePair azimuth; // carried through layouts only
    MapRouteSettings route;

    // Takes a GPS parameter of the sensor as the position (and, for the
    // maker's GPS devices, their fix flag and parameter 9 as valid and value
    // when those are unset); false for a parameter that is not a GPS coordinate.
    bool takeGpsParameter(const TelemetrySensor& sensor, const TelemetryVar& var);

    bool operator==(const MapProperties& other) const
    {
        return latitude == other.latitude && longitude == other.longitude && altitude == other.altitude
            && valid == other.valid && azimuth == other.azimuth && route == other.route;
    }
    bool operator!=(const MapProperties& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(MapProperties)
