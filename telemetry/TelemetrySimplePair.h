#pragma once

#include <QMetaType>
#include <cstdint>

// Names one parameter of a log: device id and parameter number.
struct TelemetrySimplePair
{
    TelemetrySimplePair() { metaTypeId(); }
    TelemetrySimplePair(uint32_t sensorId, uint32_t param)
        : sensorId(sensorId)
        , param(param)
    {
        metaTypeId();
    }

    bool operator==(const TelemetrySimplePair& other) const
    {
        return sensorId == other.sensorId && param == other.param;
    }
    bool operator!=(const TelemetrySimplePair& other) const { return !(*this == other); }

    // The meta-type id under "TelemetrySimplePair", registered on first use.
    static int metaTypeId();

    uint32_t sensorId = 0;
    uint32_t param = 0;
};

Q_DECLARE_METATYPE(TelemetrySimplePair)
