#pragma once

#include "storage/SensorDefaults.h"
#include "telemetry/TelemetryVar.h"

#include <QString>
#include <QVector>
#include <cstdint>

// Sensor-defaults look-ups shared by the log readers: the stored rows of the
// sensors table decide display units and device names, and unknown parameters
// get a row of their own. While a PendingSensorDefaults lives on the calling
// thread, the rows are kept back until it is committed.

// The stored row of a parameter (0: the device); false when there is none or
// the database cannot be read.
bool storedDefaults(uint32_t sensorId, int param, SensorDefaults* row);

// Chooses the var's display unit from a stored row's preferred unit.
void applyStoredConversion(TelemetryVar& var, const SensorDefaults& row);

// A new parameter whose display unit comes from its stored row; when the row is
// missing one is stored with the label and the logged unit.
TelemetryVar varWithStoredDefaults(uint32_t sensorId, int param, const QString& label, const QString& unit);

// The stored name of a device (the label of its parameter-0 row), or fallback.
QString storedDeviceName(uint32_t sensorId, const QString& fallback);

// Stores the parameter-0 row that names a device; an existing row stays.
void storeDeviceName(uint32_t sensorId, const QString& name);

// Keeps back the rows that the look-ups above would store on this thread
// while it lives, so that a log that turns out to be refused leaves the
// sensors table as it was.
class PendingSensorDefaults
{
public:
    PendingSensorDefaults();
    // Drops the rows that were not committed.
    ~PendingSensorDefaults();
    PendingSensorDefaults(const PendingSensorDefaults&) = delete;
    PendingSensorDefaults& operator=(const PendingSensorDefaults&) = delete;

    // Stores the rows kept back.
    void commit();
    void keep(const SensorDefaults& row) { rows.append(row); }

private:
    QVector<SensorDefaults> rows;
    PendingSensorDefaults* outer;
};
