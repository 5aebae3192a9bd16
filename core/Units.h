#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Conversion kind of a logged unit; each kind has a list of display units whose
// index 0 is the logged unit itself.
enum UnitKind : int
{
    UnitNone = 0,
    UnitLength = 1,
    UnitSpeed = 2,
    UnitTemperature = 3,
    UnitPressure = 4,
    UnitVolume = 5,
    UnitFlow = 6
};

// Display units (UTF-8) offered for a logged unit, with their count and kind;
// nullptr, 0 and UnitNone for a unit that has no conversions.
const char* const* unitTargets(const QString& loggedUnit, int* count, UnitKind* kind = nullptr);

// The display units of a logged unit as texts (empty when it has none).
QStringList unitTargetNames(const QString& loggedUnit);

// Position of targetUnit among the display units of loggedUnit, 0 when absent.
// The kind is that of the logged unit even when the target is not found.
int unitIndexOf(const QString& loggedUnit, const QString& targetUnit, UnitKind* kind = nullptr);

// Name of the display unit at index, or the logged unit when the index is outside its list.
QString convertedUnitName(const QString& loggedUnit, int index);

// Value in the logged unit converted to the display unit at index.
double convertUnitValue(UnitKind kind, int index, double value);

// Device class (0..21) of a sensor by the product code in its low 16 bits, -1 when none.
int sensorIdRangeIndex(uint32_t sensorId);

// True for sensors of the GPS device class.
bool isGpsSensorId(uint32_t sensorId);
