#include "telemetry/TelemetryData.h"

#include "core/Units.h"
#include "telemetry/CSVLogLoader.h"
#include "telemetry/KVLLogLoader.h"
#include "telemetry/NMEALogLoader.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

TelemetryData::TelemetryData(QObject* parent)
    : QObject(parent)
{
    // Lets the signals' vector pointer travel through queued connections and spies.
    static const int registered = qRegisterMetaType<const SensorVector*>("const QVector<TelemetrySensor>*");
    Q_UNUSED(registered);
}

void TelemetryData::clearSensors()
{
    // Seam: the library tree's mark of the open log is removed here
    // (TreeModel::setActiveIndex with an invalid index) once the tree exists.
    m_package.clear();
    emit sensorsChanged(&m_package.m_sensors);
}

void TelemetryData::setLogging(bool loggingEnabled)
{
    if (loggingEnabled && m_package.m_fresh) {
        clearSensors();
        m_package.m_date = QDateTime::currentDateTime();
        m_package.m_startOffset = 0;
        m_package.m_unsaved = true;
        m_package.m_fresh = false;
    }
    if (loggingEnabled) {
        const int64_t now = QDateTime::currentMSecsSinceEpoch();
        // A resumed recording continues right after the last stored time.
        m_package.m_startOffset
            = m_package.m_startOffset == 0 ? now : int64_t(double(now) - m_package.m_duration);
    }
    m_package.m_logging = loggingEnabled;
}

void TelemetryData::stopLogging(bool loggingStopped)
{
    if (!loggingStopped)
        return;
    m_package.m_logging = false;
    m_package.m_fresh = true;
    m_package.m_unsaved = true;
}

void TelemetryData::loadingStarted()
{
    m_package.clear();
    m_package.m_date = QDateTime::currentDateTime();
    m_package.m_firstTimestamp = 0;
    m_package.m_logging = true;
    m_package.m_startOffset = 0;
    m_package.m_loading = true;
    emit sensorsChanged(&m_package.m_sensors);
}

void TelemetryData::loadingFinished(bool updateTimestamps)
{
    m_package.m_loading = false;
    m_package.m_fresh = true;
    m_package.m_unsaved = true;
    setLogging(false);
    emit loggingStatusChanged(false);
    if (updateTimestamps)
        finalizeLog();
    emitLoaded();
}

void TelemetryData::loadingFinished()
{
    loadingFinished(true);
}

void TelemetryData::setUnit(TelemetrySimplePair sensor, QString unit)
{
    TelemetrySensor* device = m_package.sensorById(sensor.sensorId);
    TelemetryVar* var = device ? device->varByParam(int(sensor.param)) : nullptr;
    if (!var)
        return;
    UnitKind kind = UnitNone;
    const int index = unitIndexOf(var->unit(), unit, &kind);
    qDebug().nospace().noquote() << "Unit " << var->unit() << "->" << unit << "," << int(kind) << ","
                                 << index;
    var->setConversion(uint8_t(kind), uint8_t(index));
    emit sensorsChanged(&m_package.m_sensors);
}

void TelemetryData::removeDataBeforeTimestamp(long timestamp)
{
    for (TelemetrySensor& sensor : m_package.m_sensors) {
        for (TelemetryVar& var : sensor.vars())
            var.removeBefore(timestamp);
    }
    emit sensorsChanged(&m_package.m_sensors);
}

void TelemetryData::removeDataAfterTimestamp(long timestamp)
{
    for (TelemetrySensor& sensor : m_package.m_sensors) {
        for (TelemetryVar& var : sensor.vars())
            var.removeAfter(timestamp);
    }
    emit sensorsChanged(&m_package.m_sensors);
}

bool TelemetryData::loadLogFile(const QString& path)
{
    const QFileInfo info(path);
    const QString extension = info.suffix().toLower();
    int kind;
    if (extension == QLatin1String("log"))
        kind = NativeLog;
    else if (extension == QLatin1String("kvl"))
        kind = KvlLog;
    else if (extension == QLatin1String("nmea") || extension == QLatin1String("txt"))
        kind = NmeaLog;
    else
        return false;
    QFile file(path);
    return loadLogDevice(&file, kind, info.baseName(), info.lastModified());
}

bool TelemetryData::loadLogDevice(QIODevice* device, int kind, const QString& name, const QDateTime& date)
{
    prepareLoad();
    std::unique_ptr<LogFileLoader> loader;
    switch (kind) {
    case NativeLog:
        loader = std::make_unique<CSVLogLoader>(device);
        break;
    case KvlLog:
        loader = std::make_unique<KVLLogLoader>(device);
        break;
    case NmeaLog:
        loader = std::make_unique<NMEALogLoader>(device);
        break;
    default:
        return false;
    }
    m_package.clear();
    const bool loaded = loader->load(&m_package);
    loader.reset();
    if (!loaded) {
        emit sensorsChanged(&m_package.m_sensors);
        return false;
    }
    m_package.m_date = date;
    m_package.m_name = name;
    m_package.m_unsaved = true;
    finalizeLog();
    emitLoaded();
    return true;
}

bool TelemetryData::loadLogData(const QByteArray& text, const QDateTime& date, int logId)
{
    prepareLoad();
    m_package.m_logId = uint32_t(logId);
    m_package.clear();
    QBuffer buffer;
    buffer.setData(text);
    bool loaded;
    {
        CSVLogLoader loader(&buffer);
        loaded = loader.load(&m_package);
    }
    if (!loaded) {
        emit sensorsChanged(&m_package.m_sensors);
        return false;
    }
    m_package.m_date = date;
    m_package.m_unsaved = false;
    finalizeLog();
    emitLoaded();
    return true;
}

void TelemetryData::setPackage(const TelemetryDataPackage& package)
{
    m_package.m_loading = false;
    m_package.m_fresh = true;
    m_package.m_unsaved = true;
    setLogging(false);
    emit loggingStatusChanged(false);
    m_package = package;
    emitLoaded();
}

void TelemetryData::prepareLoad()
{
    m_package.m_duration = 0;
    m_package.m_firstTimestamp = 0;
    m_package.m_fresh = true;
    if (m_package.m_logging) {
        m_package.m_logging = false;
        emit loggingStatusChanged(false);
    }
}

void TelemetryData::finalizeLog()
{
    double duration = 0;
    for (TelemetrySensor& sensor : m_package.m_sensors) {
        for (TelemetryVar& var : sensor.vars())
            duration = std::max(duration, var.finalize(m_package.m_firstTimestamp));
    }
    QVector<TelemetryAlarm>& alarms = m_package.m_alarms;
    std::stable_sort(alarms.begin(), alarms.end());
    for (TelemetryAlarm& alarm : alarms)
        alarm.timestamp -= m_package.m_firstTimestamp;
    if (!alarms.isEmpty())
        duration = std::max(duration, double(alarms.constLast().timestamp));
    m_package.m_duration = duration;
}

void TelemetryData::emitLoaded()
{
    emit sensorsChanged(&m_package.m_sensors);
    emit logFileLoaded(int(m_package.m_logId));
}
