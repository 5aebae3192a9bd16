#include "telemetry/SensorDefaultsLookup.h"

#include "core/AppConfig.h"
#include "core/Units.h"
#include "storage/DatabaseManager.h"

namespace {

DatabaseManager* database()
{
    return AppConfig::instance().database;
}

} // namespace

TelemetryVar varWithStoredDefaults(uint32_t sensorId, int param, const QString& label, const QString& unit)
{
    TelemetryVar var(param, label, unit);
    DatabaseManager* db = database();
    if (!db)
        return var;
    SensorDefaults stored;
    if (db->getSensor(sensorId, uint8_t(param), stored)) {
        UnitKind kind = UnitNone;
        const int index = unitIndexOf(unit, stored.unitConversion, &kind);
        var.setConversion(uint8_t(kind), uint8_t(index));
    } else {
        db->insertSensor(SensorDefaults(sensorId, uint8_t(param), label, unit));
    }
    return var;
}

QString storedDeviceName(uint32_t sensorId, const QString& fallback)
{
    DatabaseManager* db = database();
    SensorDefaults stored;
    if (db && db->getSensor(sensorId, 0, stored))
        return stored.label;
    return fallback;
}

void storeDeviceName(uint32_t sensorId, const QString& name)
{
    if (DatabaseManager* db = database())
        db->insertSensor(SensorDefaults(sensorId, 0, name, QString()));
}
