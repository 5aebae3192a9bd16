/*
 * Changes the open log and announces it. A log is read into a package of its own by the loader for
 * its kind, and replaces the open one in openLog only once it was accepted, so a failed load
 * leaves just an error text behind. Live recording and bulk collection instead fill m_package in
 * place, steered by its logging, fresh and loading flags. Times are shifted to start at the first
 * timestamp before the signals go out, so receivers see the final series.
 */
#include "telemetry/TelemetryData.h"

#include "core/AppConfig.h"
#include "core/Units.h"
#include "storage/DatabaseManager.h"
#include "storage/TreeModel.h"
#include "telemetry/CSVLogLoader.h"
#include "telemetry/KVLLogLoader.h"
#include "telemetry/NMEALogLoader.h"
#include "telemetry/SensorDefaultsLookup.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <utility>

TelemetryData::TelemetryData(QObject* parent)
    : QObject(parent)
{
    // Lets the signals' vector pointer travel through queued connections and spies.
    static const int registered = qRegisterMetaType<const SensorVector*>("const QVector<TelemetrySensor>*");
    Q_UNUSED(registered);
}

void TelemetryData::clearSensors()
{
    // The library no longer shows the old log as open.
    if (DatabaseManager* db = AppConfig::instance().database) {
        if (TreeModel* tree = db->treeModel())
            tree->setActiveIndex(QModelIndex());
    }
    m_package.clear();
    emit sensorsChanged(&m_package.m_sensors);
}

void TelemetryData::setLogging(bool loggingEnabled)
{
    // Only a package marked fresh, meaning that the last recording or load is complete, is
    // replaced by a new recording. Without the mark, recording resumes in the same package and its
    // samples stay.
    if (loggingEnabled && m_package.m_fresh) {
        clearSensors();
        // A new recording is no stored log.
        m_package.m_logId = 0;
        // clearSensors() has just reset the date and the unsaved flag, so both must be set after
        // it.
        m_package.m_date = QDateTime::currentDateTime();
        m_package.m_startOffset = 0;
        m_package.m_unsaved = true;
        m_package.m_fresh = false;
    }
    if (loggingEnabled) {
        // Zero means that no recording has set the offset yet. With now at 1,000,000 and a
        // duration of 4,000, a resumed recording gets the offset 996,000, so the present moment
        // lies at 4,000 on the log's time axis.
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
    // The next setLogging(true) then starts a new log instead of adding to this one.
    m_package.m_fresh = true;
    m_package.m_unsaved = true;
}

void TelemetryData::loadingStarted()
{
    m_package.clear();
    m_package.m_date = QDateTime::currentDateTime();
    // clear() leaves the time base and the flags alone, so the collection resets those it depends
    // on here.
    m_package.m_firstTimestamp = 0;
    m_frameTimeSeen = false;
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
    // With false this only ends logging; the fresh mark set above stays for the next recording.
    setLogging(false);
    emit loggingStatusChanged(false);
    // Sorting and shifting must come before emitLoaded(), whose receivers read the series.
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
    // sensorById() gives the model its own copy of a shared sensor array first, so the new
    // conversion does not reach other copies of that array.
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
    TelemetryDataPackage loaded;
    if (!readLogFile(path, &loaded))
        return false;
    openLog(std::move(loaded));
    return true;
}

bool TelemetryData::readLogFile(const QString& path, TelemetryDataPackage* loaded)
{
    const QFileInfo info(path);
    // Only the part after the last dot decides, in any case of letters, while the name ends at the
    // first dot: "a.b.LOG" is a native log named "a".
    const QString extension = info.suffix().toLower();
    int kind;
    if (extension == QLatin1String("log"))
        kind = NativeLog;
    else if (extension == QLatin1String("kvl"))
        kind = KvlLog;
    else if (extension == QLatin1String("nmea") || extension == QLatin1String("txt"))
        kind = NmeaLog;
    else {
        m_loadError = tr("only files ending in .log, .kvl, .nmea or .txt are logs");
        return false;
    }
    QFile file(path);
    return readLogDevice(&file, kind, info.baseName(), info.lastModified(), loaded);
}

bool TelemetryData::loadLogDevice(QIODevice* device, int kind, const QString& name, const QDateTime& date)
{
    TelemetryDataPackage loaded;
    if (!readLogDevice(device, kind, name, date, &loaded))
        return false;
    openLog(std::move(loaded));
    return true;
}

bool TelemetryData::readLogDevice(
    QIODevice* device, int kind, const QString& name, const QDateTime& date, TelemetryDataPackage* loaded)
{
    if (!readLog(device, kind, loaded))
        return false;
    // A date the loader found in the log itself wins over the one passed in.
    if (!loaded->m_date.isValid())
        loaded->m_date = date;
    loaded->m_name = name;
    loaded->m_unsaved = true;
    return true;
}

bool TelemetryData::loadLogData(const QByteArray& text, const QDateTime& date, int logId)
{
    TelemetryDataPackage loaded;
    if (!readLogData(text, date, logId, &loaded))
        return false;
    openLog(std::move(loaded));
    return true;
}

bool TelemetryData::readLogData(
    const QByteArray& text, const QDateTime& date, int logId, TelemetryDataPackage* loaded)
{
    if (text.isEmpty()) {
        m_loadError = tr("the stored log data is missing or damaged");
        return false;
    }
    QBuffer buffer;
    buffer.setData(text);
    if (!readLog(&buffer, NativeLog, loaded))
        return false;
    // The library's date is the log's: it is how the library finds it again.
    loaded->m_date = date;
    // Set after the read, so that it replaces whatever the loader left there; emitLoaded() later
    // reports this id.
    loaded->m_logId = uint32_t(logId);
    return true;
}

void TelemetryData::setPackage(const TelemetryDataPackage& package)
{
    m_package.m_loading = false;
    m_package.m_fresh = true;
    m_package.m_unsaved = true;
    setLogging(false);
    emit loggingStatusChanged(false);
    // Replaces every field, so the flags of the given package hold from here on. finalizeLog() is
    // not run, so its times and duration are taken as they are.
    m_package = package;
    emitLoaded();
}

bool TelemetryData::readLog(QIODevice* device, int kind, TelemetryDataPackage* target)
{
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
        m_loadError = tr("no reader for logs of kind %1").arg(kind);
        return false;
    }
    // A refused log leaves no names behind that could later rename a live
    // device of the same id.
    PendingSensorDefaults defaults;
    // Each early return from here on destroys the keeper above uncommitted, which drops the rows
    // the loader wanted to store.
    if (!loader->load(target)) {
        m_loadError = loader->errorString();
        return false;
    }
    // A log without a single sample or message is a file of something else.
    if (!target->hasData()) {
        m_loadError
            = loader->errorString().isEmpty() ? tr("the log holds no samples") : loader->errorString();
        return false;
    }
    defaults.commit();
    return true;
}

void TelemetryData::openLog(TelemetryDataPackage&& loaded)
{
    // A bulk collection and the recording's time base are no part of a log.
    loaded.m_loading = m_package.m_loading;
    loaded.m_startOffset = m_package.m_startOffset;
    // Read before the move overwrites the flag, so that the status signal is sent only when a
    // recording really ended.
    const bool wasLogging = m_package.m_logging;
    // Moved, not shared: the rebase below would otherwise copy every series.
    m_package = std::move(loaded);
    if (wasLogging)
        emit loggingStatusChanged(false);
    finalizeLog();
    emitLoaded();
}

void TelemetryData::finalizeLog()
{
    // Takes the longest of the values that the series return and the time of the last message.
    // With a first timestamp of 1,000, a message at 5,000 moves to 4,000 and the duration is at
    // least 4,000. An empty log gets 0. Run this once per log: m_firstTimestamp keeps its value,
    // so a second run would subtract it from the messages again.
    double duration = 0;
    for (TelemetrySensor& sensor : m_package.m_sensors) {
        for (TelemetryVar& var : sensor.vars())
            duration = std::max(duration, var.finalize(m_package.m_firstTimestamp));
    }
    QVector<TelemetryAlarm>& alarms = m_package.m_alarms;
    // The stable sort keeps messages of equal time in their logged order, and makes the last one
    // the latest for the duration below.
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
