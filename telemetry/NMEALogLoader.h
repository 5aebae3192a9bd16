#pragma once

#include "telemetry/LogFileLoader.h"
#include "telemetry/NmeaInfoSourceLoader.h"

class TelemetrySensor;

// Reader of NMEA 0183 track files: every accepted fix becomes values of the
// device "GPS" (id 1).
class NMEALogLoader : public LogFileLoader
{
    Q_DECLARE_TR_FUNCTIONS(NMEALogLoader)

public:
    explicit NMEALogLoader(QIODevice* device);
    ~NMEALogLoader() override;

    // False when the device is not open; a file without usable fixes gives the
    // GPS device without values, and errorString says so.
    bool load(TelemetryDataPackage* package) override;

    // Stores the fix and those of its attributes that it has.
    static void addPosition(TelemetrySensor* sensor, const NmeaPositionInfo& fix);

private:
    NmeaInfoSourceLoader m_reader;
};
