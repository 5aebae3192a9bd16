/*
 * Picks a parameter's icon by value type first and by samples second, so a GPS or date parameter
 * keeps its own icon even when it has no values.
 */
#include "framework/SensorIcon.h"

#include "telemetry/TelemetryValue.h"
#include "telemetry/TelemetryVar.h"

QString sensorIconPath(const TelemetryVar& var)
{
    if (var.valueType() == TelemetryValue::GpsType)
        return QStringLiteral(":/Icons/Program/Resources/globe16x16.png");
    if (var.valueType() == TelemetryValue::DateTimeType)
        return QStringLiteral(":/Icons/Program/Resources/clock16x16.png");
    if (!var.values().isEmpty())
        return QStringLiteral(":/Icons/Program/Resources/chart16x16.png");
    return QStringLiteral(":/Icons/Program/Resources/cancel16x16.png");
}
