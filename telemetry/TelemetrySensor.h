#pragma once

#include "telemetry/TelemetryVar.h"

#include <QMetaType>
#include <QString>
#include <QVector>
#include <cstdint>

class QGeoPositionInfo;
struct NmeaPositionInfo;

// One device of a log: its 32-bit id (low and high 16-bit halves are shown as
// two numbers), its name and its parameters.
class TelemetrySensor
{
public:
    TelemetrySensor() = default;
    TelemetrySensor(uint32_t id, const QString& name);

    uint32_t id() const { return m_id; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QVector<TelemetryVar>& vars() const { return m_vars; }
    QVector<TelemetryVar>& vars() { return m_vars; }

    const TelemetryVar* findVar(int param) const;
    TelemetryVar* varByParam(int param);
    // Appends a copy stamped with this sensor's id; sort orders the vars by param.
    void addVar(const TelemetryVar& var, bool sort);
    // The other coordinate of a GPS latitude/longitude pair, null when none.
    const TelemetryVar* gpsPartner(const TelemetryVar& var) const;

    // Appends a sample to a parameter, creating the parameter (with its stored
    // display unit) when it is missing.
    void addValue(const TelemetryValue& value, int param, const QString& label, const QString& unit);
    // Stores one NMEA fix: time, coordinates, altitude, date and satellites.
    // Time and coordinates that the last fix already stored at the same time
    // are not stored again.
    void addGPSPosition(const NmeaPositionInfo& fix);
    // Stores one attribute of a fix as parameter 15 + attribute, unless it is NaN.
    void addGPSAttribute(const QGeoPositionInfo& info, int attribute, int64_t time);

private:
    // The last stored time and coordinates are these very samples.
    bool repeatsLastPosition(const TelemetryValue& timeOfDay, const TelemetryValue& latitude,
        const TelemetryValue& longitude) const;

    uint32_t m_id = 0;
    QString m_name;
    QVector<TelemetryVar> m_vars;
};

// The devices of one log; signals carry a pointer to the open log's own vector.
using SensorVector = QVector<TelemetrySensor>;

Q_DECLARE_METATYPE(SensorVector)
Q_DECLARE_METATYPE(const SensorVector*)
