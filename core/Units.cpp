/*
 * Converts logged measurements to display units and classes sensors by their product code. A
 * logged unit's text is matched to a row of unitRows, which gives its kind, its display units and
 * their factors; a position in that unit list is the index that the naming and converting
 * functions take. Callers usually get kind and index from unitIndexOf() and hand them to
 * convertUnitValue(). All tables are constant, so no call depends on an earlier one.
 */
#include "core/Units.h"

#include <iterator>

namespace {

// Unit texts are UTF-8; the degree sign takes two bytes.
constexpr char celsius[] = "\u00B0C";
constexpr char fahrenheit[] = "\u00B0F";
// Two bytes for the degree sign, one for the letter and the closing zero make 4; another execution
// character set would change the size and break the matching against fromUtf8() texts.
static_assert(sizeof celsius == 4 && sizeof fahrenheit == 4, "unit texts must be UTF-8");

// The order counts: each position here is the index of the factor in the matching table below, and
// position 0 stands for the logged unit with factor 1.
const char* const lengthUnits[] = { "m", "km", "ft.", "yd.", "mi." };
const char* const speedUnits[] = { "m/s", "km/h", "ft/s", "mph", "kt." };
const char* const temperatureUnits[] = { celsius, fahrenheit };
const char* const pressureUnits[] = { "kPa", "hPa", "psi", "atm", "b" };
const char* const volumeUnits[] = { "ml", "l", "hl", "floz", "gal" };
const char* const flowUnits[] = { "ml/m", "l/m", "oz/m", "gpm" };

// Factors are kept in single precision; conversions widen them to double.
const float lengthFactors[] = { 1.0f, 0.001f, 3.28084f, 1.09361f, 0.000621371f };
// Each factor is the number of display units in one logged unit: 10 m/s times 3.6 is 36 km/h.
const float speedFactors[] = { 1.0f, 3.6f, 3.28084f, 2.23694f, 1.94384f };
const float pressureFactors[] = { 1.0f, 10.0f, 0.14503789f, 0.00986923f, 0.01f };
const float volumeFactors[] = { 1.0f, 0.001f, 1e-05f, 0.033814f, 0.00026417f };
const float flowFactors[] = { 1.0f, 0.001f, 0.03381f, 0.0002641f };

// One kind of measurement. The count is taken from the unit list alone, so the factor table must
// be just as long or convertUnitValue() would read past its end.
struct UnitRow
{
    // The exact text found in logged data, which may differ from the first display unit: "mlM" is
    // shown as "ml/m".
    const char* logged;
    const char* const* targets;
    const float* factors; // nullptr for temperature, which is not a plain factor
    int count;
};

// Indexed by UnitKind - 1.
const UnitRow unitRows[] = {
    { "m", lengthUnits, lengthFactors, int(std::size(lengthUnits)) },
    { "m/s", speedUnits, speedFactors, int(std::size(speedUnits)) },
    { celsius, temperatureUnits, nullptr, int(std::size(temperatureUnits)) },
    { "kPa", pressureUnits, pressureFactors, int(std::size(pressureUnits)) },
    { "ml", volumeUnits, volumeFactors, int(std::size(volumeUnits)) },
    { "mlM", flowUnits, flowFactors, int(std::size(flowUnits)) },
};

// Both ends belong to the range, so equal ends match a single code.
struct CodeRange
{
    uint16_t low;
    uint16_t high;
};

// Device classes by product code; the first matching range wins.
const CodeRange deviceClasses[] = {
    { 0xA544, 0xA6A9 },
    { 0xA801, 0xA804 },
    { 0xA821, 0xA824 },
    { 0xA831, 0xA834 },
    { 0xA835, 0xA838 },
    { 0xA851, 0xA854 },
    { 0xA855, 0xA858 },
    { 0xA861, 0xA864 },
    { 0xA865, 0xA868 },
    { 0xA871, 0xA874 },
    { 0xA881, 0xA884 },
    { 0xA885, 0xA888 },
    { 0xA8A1, 0xA8A4 },
    { 0xA8B1, 0xA8B4 },
    { 0xA8C1, 0xA8C4 },
    { 0xA8D1, 0xA8D4 },
    { 0xA911, 0xA928 },
    { 0xA301, 0xA301 },
    { 0xA300, 0xA300 },
    { 0xA931, 0xA954 },
    { 0xA424, 0xA424 },
    { 0xAA81, 0xAA83 },
};

// The position of the range 0xA801 to 0xA804 in deviceClasses; a row put in before it would shift
// this and the class numbers that follow.
const int gpsDeviceClass = 1;

UnitKind kindOf(const QString& loggedUnit)
{
    for (int i = 0; i < int(std::size(unitRows)); ++i) {
        // The comparison is exact, including case. Kinds start at 1 because 0 is UnitNone, so the
        // Celsius row at i = 2 gives UnitTemperature, 3.
        if (loggedUnit == QString::fromUtf8(unitRows[i].logged))
            return UnitKind(i + 1);
    }
    return UnitNone;
}

const UnitRow* rowOf(UnitKind kind)
{
    // Keeps UnitNone from becoming index -1.
    if (kind < UnitLength || kind > UnitFlow)
        return nullptr;
    return &unitRows[kind - 1];
}

} // namespace

const char* const* unitTargets(const QString& loggedUnit, int* count, UnitKind* kind)
{
    const UnitKind found = kindOf(loggedUnit);
    const UnitRow* row = rowOf(found);
    if (count)
        *count = row ? row->count : 0;
    if (kind)
        *kind = found;
    return row ? row->targets : nullptr;
}

QStringList unitTargetNames(const QString& loggedUnit)
{
    int count = 0;
    const char* const* targets = unitTargets(loggedUnit, &count);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString::fromUtf8(targets[i]));
    return names;
}

int unitIndexOf(const QString& loggedUnit, const QString& targetUnit, UnitKind* kind)
{
    int count = 0;
    const char* const* targets = unitTargets(loggedUnit, &count, kind);
    for (int i = 0; i < count; ++i) {
        if (targetUnit == QString::fromUtf8(targets[i]))
            return i;
    }
    // Also the answer for a unit without conversions; either way index 0 leaves the value as
    // logged.
    return 0;
}

QString convertedUnitName(const QString& loggedUnit, int index)
{
    int count = 0;
    UnitKind kind = UnitNone;
    const char* const* targets = unitTargets(loggedUnit, &count, &kind);
    // Any index but 0 means Fahrenheit, just as in convertUnitValue(), so that name and value
    // agree.
    if (kind == UnitTemperature && index != 0)
        return QString::fromUtf8(targets[1]);
    if (index >= 0 && index < count)
        return QString::fromUtf8(targets[index]);
    return loggedUnit;
}

double convertUnitValue(UnitKind kind, int index, double value)
{
    // Temperature needs an offset and has no factor table, so it is handled before the row is
    // used: 25 at index 1 gives 25 * 9 / 5 + 32 = 77.
    if (kind == UnitTemperature)
        return index != 0 ? value * 9 / 5 + 32 : value;
    const UnitRow* row = rowOf(kind);
    // An index outside the list (never produced by unitIndexOf) leaves the value as logged.
    if (!row || index < 0 || index >= row->count)
        return value;
    return value * static_cast<double>(row->factors[index]);
}

int sensorIdRangeIndex(uint32_t sensorId)
{
    // The upper 16 bits play no part: 0x1234A802 has the code 0xA802, which falls in the second
    // range and gives 1.
    const uint16_t code = static_cast<uint16_t>(sensorId & 0xFFFF);
    for (int i = 0; i < int(std::size(deviceClasses)); ++i) {
        if (code >= deviceClasses[i].low && code <= deviceClasses[i].high)
            return i;
    }
    return -1;
}

bool isGpsSensorId(uint32_t sensorId)
{
    return sensorIdRangeIndex(sensorId) == gpsDeviceClass;
}
