#pragma once

#include "telemetry/NmeaPositionInfo.h"

#include <QNmeaPositionInfoSource>
#include <cstdint>

class QIODevice;

// NMEA 0183 sentence reader on an open device. The fixes get a running time:
// milliseconds on a clock that starts at midnight of the first fix's day and
// keeps counting across midnights.
class NmeaInfoSourceLoader : private QNmeaPositionInfoSource
{
public:
    explicit NmeaInfoSourceLoader(QIODevice* device);
    ~NmeaInfoSourceLoader() override;

    // True while the device is not at its end.
    bool hasData() const;
    // Reads and parses one sentence (one line of at most 81 bytes).
    NmeaPositionInfo readPosition();
    // Moves the running clock on to a time of day in ms: a later time of day
    // is a gap of that day, an earlier one the next day. -1 (clock unchanged)
    // for a time up to ten minutes before the last accepted fix: the clock
    // never runs backward.
    int64_t advanceTime(int timeOfDay);

protected:
    // The sentences that carry a time (GGA, GLL, RMC and ZDA) are parsed here
    // in UTC, without the local-time conversions of the general parser, which
    // cost a file-system call each; every other sentence goes to that parser.
    bool parsePosInfoFromNmeaData(
        const char* data, int size, QGeoPositionInfo* posInfo, bool* hasFix) override;

private:
    QIODevice* m_device;
    int64_t m_runningTime = -1;
};
