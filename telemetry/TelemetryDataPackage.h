#pragma once

#include "telemetry/TelemetryAlarm.h"
#include "telemetry/TelemetrySensor.h"
#include "telemetry/TelemetrySimplePair.h"

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVector>
#include <cstdint>

// Everything of one log: devices with their samples, messages and alarms,
// texts and date, database id, duration, and the flags and time base of live
// recording. Copied by value; its containers are implicitly shared.
class TelemetryDataPackage
{
public:
    TelemetryDataPackage();
    // Lets a package and a list of them travel in queued signals, also a list
    // sent before any package was made (an empty download).
    static void registerMetaTypes();

    bool isEmpty() const { return m_sensors.isEmpty(); }
    // Some parameter holds a sample, or the log holds a message.
    bool hasData() const;
    bool isLogging() const { return m_logging; }

    const SensorVector& sensors() const { return m_sensors; }
    SensorVector& sensors() { return m_sensors; }
    const QVector<TelemetryAlarm>& alarms() const { return m_alarms; }
    QVector<TelemetryAlarm>& alarms() { return m_alarms; }

    const TelemetrySensor* findSensor(uint32_t id) const;
    TelemetrySensor* sensorById(uint32_t id);
    const TelemetryVar* findVar(const TelemetrySimplePair& pair) const;
    // The sensor whose id is the var's sensor id; null for a null var.
    const TelemetrySensor* sensorOf(const TelemetryVar* var) const;
    // True when the parameter (low 8 bits of param) got a sample within the
    // last 4000 ms of live recording.
    bool isLive(int sensorId, int param) const;

    double duration() const { return m_duration; }
    uint32_t logId() const { return m_logId; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }
    const QDateTime& date() const { return m_date; }
    void setDate(const QDateTime& date) { m_date = date; }
    bool isUnsaved() const { return m_unsaved; }
    void setSaved() { m_unsaved = false; }

    // Earliest raw time seen by a loader or the frame decoder; 0 when none.
    int64_t firstTimestamp() const { return m_firstTimestamp; }
    void setFirstTimestamp(int64_t time) { m_firstTimestamp = time; }
    uint8_t lastAlarmChar() const { return m_lastAlarmChar; }
    int64_t lastAlarmTime() const { return m_lastAlarmTime; }
    bool isFresh() const { return m_fresh; }
    bool isLoading() const { return m_loading; }
    int64_t startOffset() const { return m_startOffset; }

    // Empties devices, messages, texts and date (keeping the vectors' storage)
    // and marks the package saved.
    void clear();

    // A copy to keep while this log goes on changing. The samples are shared
    // until either side changes them; the vectors of devices and parameters
    // are the copy's own, so that this log's devices and parameters stay
    // where the windows point to them.
    TelemetryDataPackage snapshot() const;

    // The native log text.
    QByteArray toCSVLog() const;
    // Writes the native log text to a file; false when anything fails.
    bool saveLogFile(const QString& path) const;

private:
    friend class TelemetryData;

    SensorVector m_sensors;
    QString m_title;
    QString m_name;
    QString m_description;
    QDateTime m_date;
    uint32_t m_logId = 0;
    bool m_unsaved = false;
    QVector<TelemetryAlarm> m_alarms;
    uint8_t m_lastAlarmChar = 0;
    int64_t m_lastAlarmTime = 0;
    double m_duration = 0;
    int64_t m_firstTimestamp = 0;
    bool m_logging = false;
    bool m_fresh = true;
    bool m_loading = false;
    int64_t m_startOffset = 0;
};

Q_DECLARE_METATYPE(TelemetryDataPackage)
