#pragma once

#include <QString>
#include <cstdint>

// Stored defaults of one telemetry parameter (one row of the sensors table).
// Parameter 0 stands for the device itself; its label is the device name.
struct SensorDefaults
{
    SensorDefaults() = default;
    // The way decoders and loaders make a new entry: no conversion, no range,
    // no colour, not set by the user.
    SensorDefaults(uint32_t id, uint8_t param, const QString& label, const QString& unit)
        : id(id)
        , param(param)
        , label(label)
        , unit(unit)
    {
    }

    uint32_t id = 0;
    uint8_t param = 0;
    QString label;
    QString unit;
    QString unitConversion; // preferred display unit, empty when none
    double defaultMin = 0;
    double defaultMax = 0;
    uint32_t defaultColor = 0; // ARGB, alpha in the top byte
    bool updated = false; // the user stored these defaults
};
