#pragma once

#include <QGeoPositionInfo>
#include <cstdint>

// The result of reading one NMEA sentence.
struct NmeaPositionInfo
{
    QGeoPositionInfo info;
    // Satellites in use from a GGA sentence that passed its checks; -1 otherwise.
    int32_t satellites = -1;
    // The fix's time on the running clock in ms; -1 when rejected or without position and time.
    int64_t time = -1;
};
