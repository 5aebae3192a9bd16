#pragma once

#include <QDate>
#include <QGeoPositionInfo>
#include <cstdint>
#include <limits>

// The result of reading one NMEA sentence.
struct NmeaPositionInfo
{
    // The time of a fix that was rejected or has no usable position and time.
    // Dated fixes of days before the first fix's day lie below 0, so the mark
    // is no time a fix can have.
    static constexpr int64_t noTime = std::numeric_limits<int64_t>::min();

    QGeoPositionInfo info;
    // Satellites in use from a GGA sentence that passed its checks; -1 otherwise.
    int32_t satellites = -1;
    // The fix's time on the running clock in ms, or that of a ZDA
    // sentence's date and time, which holds no position; noTime when
    // rejected or without position and time.
    int64_t time = noTime;
    // The day the fix lies on in UTC: its own sentence's date, or that of the
    // RMC or ZDA sentence of its second; invalid when the running clock alone
    // placed it.
    QDate date;
};
