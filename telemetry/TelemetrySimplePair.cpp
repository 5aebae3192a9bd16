/*
 * Registers the pair with Qt once, through a thread-safe static local.
 */
#include "telemetry/TelemetrySimplePair.h"

int TelemetrySimplePair::metaTypeId()
{
    static const int id = qRegisterMetaType<TelemetrySimplePair>("TelemetrySimplePair");
    return id;
}
