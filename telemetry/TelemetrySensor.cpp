/*
 * Keeps the parameters of one device and turns incoming samples and satellite fixes into stored
 * values. The fix methods convert coordinates, altitude and attributes to integer samples and pass
 * them to addValue, which finds the parameter by number or creates it, then appends. Pointers to
 * parameters lead into m_vars, so adding or sorting parameters makes earlier ones stale.
 */
#include "telemetry/TelemetrySensor.h"

#include "telemetry/GpsParameterNames.h"
#include "telemetry/NmeaPositionInfo.h"
#include "telemetry/SensorDefaultsLookup.h"

#include <QGeoPositionInfo>
#include <algorithm>
#include <cmath>

using namespace GpsParameterNames;

namespace {

// Number type of the altitude, the satellite count and the attributes of a
// fix: 32 bits in every log format, so that any value a track file holds
// survives a save and reload.
constexpr int32_t fixNumberType = 8;

// The same sample: value, kind and time.
bool sameSample(const TelemetryValue& a, const TelemetryValue& b)
{
    return a.timestamp() == b.timestamp() && a.raw() == b.raw() && a.type() == b.type()
        && a.decimals() == b.decimals();
}

// Tenths of a value, half away from zero, limited to the 32-bit range.
int32_t tenths(double value)
{
    // 12.36 gives 123.6 + 0.5 = 124.1, cut to 124; -12.36 gives -124. Callers must rule out NaN
    // first, because the clamp lets it through and the cast to an integer is then undefined.
    const double scaled = std::trunc(value * 10.0 + std::copysign(0.5, value));
    return int32_t(std::clamp(scaled, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

TelemetrySensor::TelemetrySensor(uint32_t id, const QString& name)
    : m_id(id)
    , m_name(name)
{
    static const int registered = qRegisterMetaType<SensorVector>("SensorVector");
    Q_UNUSED(registered);
}

const TelemetryVar* TelemetrySensor::findVar(int param) const
{
    for (const TelemetryVar& var : m_vars) {
        if (var.param() == param)
            return &var;
    }
    return nullptr;
}

TelemetryVar* TelemetrySensor::varByParam(int param)
{
    // The const lookup does not detach by itself, so without this step a write could also change a
    // snapshot that shares the vector.
    m_vars.detach(); // the caller writes into the var
    return const_cast<TelemetryVar*>(findVar(param));
}

void TelemetrySensor::addVar(const TelemetryVar& var, bool sort)
{
    m_vars.append(var);
    m_vars.last().setSensorId(m_id);
    if (sort) {
        // Sorting moves elements, so callers must look a parameter up again afterwards. Equal
        // numbers keep their order of arrival, and findVar returns the first of them.
        std::stable_sort(m_vars.begin(), m_vars.end(),
            [](const TelemetryVar& a, const TelemetryVar& b) { return a.param() < b.param(); });
    }
}

const TelemetryVar* TelemetrySensor::gpsPartner(const TelemetryVar& var) const
{
    const bool latitude = var.isLatitude();
    for (const TelemetryVar& other : m_vars) {
        if (other.param() != var.param() && other.valueType() == TelemetryValue::GpsType
            && other.isLatitude() != latitude)
            return &other;
    }
    return nullptr;
}

void TelemetrySensor::addValue(
    const TelemetryValue& value, int param, const QString& label, const QString& unit)
{
    TelemetryVar* var = varByParam(param);
    if (!var) {
        addVar(varWithStoredDefaults(m_id, param, label, unit), false);
        // The new parameter is the last one only because it was added unsorted.
        var = &m_vars.last();
    }
    var->addValue(value, false);
}

void TelemetrySensor::addGPSPosition(const NmeaPositionInfo& fix)
{
    const QDateTime stamp = fix.info.timestamp();
    const QGeoCoordinate coordinate = fix.info.coordinate();
    const int64_t time = fix.time;
    const TelemetryValue timeOfDay(stamp.time(), time);
    const TelemetryValue latitude(uint8_t(0), coordinate.latitude(), time);
    const TelemetryValue longitude(uint8_t(TelemetryValue::LongitudeFlag), coordinate.longitude(), time);
    // The GGA and RMC sentences of one second give the same time and position:
    // a second copy would add nothing that a chart, a table or a map shows.
    if (!repeatsLastPosition(timeOfDay, latitude, longitude)) {
        addValue(timeOfDay, Time, stored(Time), QString());
        addValue(latitude, Latitude, stored(Latitude), QString());
        addValue(longitude, Longitude, stored(Longitude), QString());
    }
    // Altitude, date and satellites stay outside the repeat check, since the second sentence of
    // the same second may be the one that brings them.
    if (!std::isnan(coordinate.altitude())) {
        addValue(TelemetryValue(fixNumberType, 1, tenths(coordinate.altitude()), time), Altitude,
            stored(Altitude), QStringLiteral("m"));
    }
    if (stamp.date().isValid())
        addValue(TelemetryValue(stamp.date(), time), Date, stored(Date), QString());
    // A negative count stores nothing, while zero is kept as a real sample.
    if (fix.satellites >= 0)
        addValue(TelemetryValue(fixNumberType, 0, fix.satellites, time), Satellites, stored(Satellites),
            QString());
}

bool TelemetrySensor::repeatsLastPosition(
    const TelemetryValue& timeOfDay, const TelemetryValue& latitude, const TelemetryValue& longitude) const
{
    const TelemetryValue* samples[] = { &timeOfDay, &latitude, &longitude };
    const int params[] = { Time, Latitude, Longitude };
    for (int i = 0; i < 3; ++i) {
        const TelemetryVar* var = findVar(params[i]);
        // Only the newest sample of each parameter is compared, time included, so a receiver
        // standing still keeps adding samples as time advances.
        if (!var || var->values().isEmpty() || !sameSample(var->values().constLast(), *samples[i]))
            return false;
    }
    return true;
}

void TelemetrySensor::addGPSAttribute(const QGeoPositionInfo& info, int attribute, int64_t time)
{
    static const QString degrees = QStringLiteral("\u00B0");
    static const QString speed = QStringLiteral("m/s");
    static const QString metres = QStringLiteral("m");
    // Indexed by attribute number, so the order must follow QGeoPositionInfo::Attribute, from
    // direction and ground speed to the two accuracies.
    static const QString* const units[] = { &degrees, &speed, &speed, &degrees, &metres, &metres };
    if (attribute < 0 || attribute > LastAttribute - FirstAttribute)
        return;
    const double value = info.attribute(QGeoPositionInfo::Attribute(attribute));
    if (std::isnan(value))
        return;
    // A ground speed (attribute 1) of 12.34 m/s becomes parameter 16 with raw value 123 and one
    // decimal.
    addValue(TelemetryValue(fixNumberType, 1, tenths(value), time), FirstAttribute + attribute,
        stored(FirstAttribute + attribute), *units[attribute]);
}
