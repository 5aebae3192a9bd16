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
    // Moves the running clock to a time of day in ms; -1 (clock unchanged)
    // when that is more than ten minutes after the last accepted fix.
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
