/*
 * Connects the log readers to the sensors table. Look-ups read the database directly, while new
 * rows all go through storeSensorDefaults, which gives them to the innermost PendingSensorDefaults
 * of the calling thread or, without one, to the database. Rows kept back are therefore not found
 * by storedDefaults before commit(). Without a database, look-ups fail and rows are dropped.
 */
#include "telemetry/SensorDefaultsLookup.h"

#include "core/AppConfig.h"
#include "core/Units.h"
#include "storage/DatabaseManager.h"

#include <utility>

namespace {

DatabaseManager* database()
{
    return AppConfig::instance().database;
}

// The innermost keeper of this thread; the constructor and destructor link and unlink it, so
// keepers must end in reverse order of their creation.
thread_local PendingSensorDefaults* pending = nullptr;

void storeSensorDefaults(const SensorDefaults& row)
{
    if (pending)
        pending->keep(row);
    else if (DatabaseManager* db = database())
        db->keepSensors({ row });
}

} // namespace

bool storedDefaults(uint32_t sensorId, int param, SensorDefaults* row)
{
    DatabaseManager* db = database();
    return db && db->getSensor(sensorId, uint8_t(param), *row);
}

void applyStoredConversion(TelemetryVar& var, const SensorDefaults& row)
{
    UnitKind kind = UnitNone;
    const int index = unitIndexOf(var.unit(), row.unitConversion, &kind);
    var.setConversion(uint8_t(kind), uint8_t(index));
}

TelemetryVar varWithStoredDefaults(uint32_t sensorId, int param, const QString& label, const QString& unit)
{
    TelemetryVar var(param, label, unit);
    SensorDefaults stored;
    if (storedDefaults(sensorId, param, &stored))
        applyStoredConversion(var, stored);
    else
        storeSensorDefaults(SensorDefaults(sensorId, uint8_t(param), label, unit));
    return var;
}

QString storedDeviceName(uint32_t sensorId, const QString& fallback)
{
    SensorDefaults stored;
    return storedDefaults(sensorId, 0, &stored) ? stored.label : fallback;
}

void storeDeviceName(uint32_t sensorId, const QString& name)
{
    storeSensorDefaults(SensorDefaults(sensorId, 0, name, QString()));
}

PendingSensorDefaults::PendingSensorDefaults()
    : outer(pending)
{
    pending = this;
}

PendingSensorDefaults::~PendingSensorDefaults()
{
    pending = outer;
}

void PendingSensorDefaults::commit()
{
    // Emptied before storing, so a second commit() does not write the same rows again.
    const QVector<SensorDefaults> kept = std::exchange(rows, {});
    if (DatabaseManager* db = database())
        db->keepSensors(kept);
}
