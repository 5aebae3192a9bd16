#pragma once

#include "core/GPSPoint.h"

#include <QColor>
#include <cstdint>

// One point of a route: a sample of the longitude parameter, or a point
// filled in between two distant samples (no position, never valid).
struct RoutePoint
{
    GPSPoint position;
    double x = 0; // window pixels when the route was placed
    double y = 0;
    double value = 0; // the value parameter at the sample's time
    bool valid = false;
    int64_t time = 0; // milliseconds from the log's start
    QColor color;
};
