#pragma once

// A small open log shared by the chart tests that need the whole window.

#include "telemetry/TelemetryData.h"

constexpr uint32_t LevelSensor = 0x00100001;

// One device with one parameter "Level" [%] at 50 every 100 ms for 30 s,
// loaded as a log file would be.
inline void loadLevelLog(TelemetryData& data)
{
    TelemetrySensor sensor(LevelSensor, QStringLiteral("Receiver"));
    TelemetryVar var(1, QStringLiteral("Level"), QStringLiteral("%"));
    for (qint64 t = 0; t <= 30000; t += 100)
        var.addValue(TelemetryValue(1, 0, 50, t), true);
    sensor.addVar(var, false);
    data.loadingStarted();
    data.package().sensors() = { sensor };
    data.loadingFinished(true);
}
