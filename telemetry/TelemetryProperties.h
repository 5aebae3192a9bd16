#pragma once

#include "telemetry/TelemetrySimplePair.h"

#include <QColor>
#include <QString>
#include <cstdint>

// Settings of one chart curve; two entries name the same curve when their
// sensor pairs are equal.
struct TelemetryProperties
{
    QColor color; // invalid until chosen
    TelemetrySimplePair sensor;
    QString unit; // display unit of the curve; empty for the logged unit
    bool showGrid = false;
    bool fixedRange = false;
    bool autoRange = true;
    bool fillChart = false;
    uint8_t transparency = 128; // alpha of the fill
    double lineWidth = 2.0; // pixels
    double min = 0;
    double max = 0;
    double offset = 0; // added to every value before drawing

    bool operator==(const TelemetryProperties& other) const { return sensor == other.sensor; }
    bool operator!=(const TelemetryProperties& other) const { return !(*this == other); }
};
