#pragma once

#include <QString>

class TelemetryVar;

// The icon resource of a parameter in sensor lists: GPS, date or time of
// day, a parameter with samples, or one without.
QString sensorIconPath(const TelemetryVar& var);
