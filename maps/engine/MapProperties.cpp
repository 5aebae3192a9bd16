/*
 * Derives a map's position settings from a single GPS parameter: a sensor in the maker's GPS range
 * gets fixed parameter numbers, while another sensor gets the parameter itself for one coordinate
 * and its partner for the other.
 */
#include "maps/engine/MapProperties.h"

#include "core/Units.h"
#include "telemetry/TelemetrySensor.h"
#include "telemetry/TelemetryValue.h"

#include <cmath>

namespace {

// Parameters of the maker's GPS devices.
constexpr uint32_t latitudeParam = 2;
constexpr uint32_t longitudeParam = 3;
constexpr uint32_t fixParam = 4;
constexpr uint32_t valueParam = 9; // colours the route of a GPS device
constexpr int gpsDeviceRange = 1;

TelemetrySimplePair pairOf(uint32_t sensorId, int param)
{
    return TelemetrySimplePair(sensorId, uint32_t(param) & 0xFF);
}

} // namespace

bool MapProperties::takeGpsParameter(const TelemetrySensor& sensor, const TelemetryVar& var)
{
    if (var.valueType() != TelemetryValue::GpsType)
        return false;
    const uint32_t id = sensor.id();
    if (sensorIdRangeIndex(id) == gpsDeviceRange) {
        latitude = pairOf(id, latitudeParam);
        longitude = pairOf(id, longitudeParam);
        if (valid == TelemetrySimplePair())
            valid = pairOf(id, fixParam);
        // A value chosen earlier keeps its own colour range. Otherwise the limits are cut toward
        // zero and the middle is halved as an integer: -3.7 and 20.9 give -3, 20 and 8.
        if (altitude == TelemetrySimplePair()) {
            altitude = pairOf(id, valueParam);
            if (const TelemetryVar* value = sensor.findVar(valueParam)) {
                route.minValue = int(std::trunc(value->minValue()));
                route.maxValue = int(std::trunc(value->maxValue()));
                route.midValue = (route.minValue + route.maxValue) / 2;
            }
        }
        return true;
    }
    // Without a partner the other coordinate keeps what it had.
    const TelemetryVar* partner = sensor.gpsPartner(var);
    if (var.isLatitude()) {
        latitude = pairOf(id, var.param());
        if (partner)
            longitude = pairOf(id, partner->param());
    } else {
        longitude = pairOf(id, var.param());
        if (partner)
            latitude = pairOf(id, partner->param());
    }
    return true;
}
