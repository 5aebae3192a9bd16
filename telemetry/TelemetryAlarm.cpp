/*
 * Builds messages and alarms, which share one type and are told apart by alarmChar alone.
 */
#include "telemetry/TelemetryAlarm.h"

#include <QCoreApplication>

TelemetryAlarm::TelemetryAlarm(uint32_t deviceId, int64_t timestamp, const QString& text)
    : timestamp(timestamp)
    , deviceId(deviceId)
    , messageText(text)
    , messageClass(DefaultClass)
{
}

TelemetryAlarm::TelemetryAlarm(
    uint32_t deviceId, int64_t timestamp, const QString& text, uint8_t extra, int32_t messageClass)
    : timestamp(timestamp)
    , deviceId(deviceId)
    , messageText(text)
    , messageClass(messageClass)
    , extra(extra)
{
}

TelemetryAlarm::TelemetryAlarm(int64_t timestamp, uint8_t alarmChar)
    : timestamp(timestamp)
    , alarmChar(alarmChar)
    , messageClass(DefaultClass)
{
}

QString TelemetryAlarm::text() const
{
    // Zero marks a message, so an alarm needs a nonzero character; the byte is read as Latin-1,
    // for example 0x41 gives "Alarm: A".
    if (alarmChar)
        return QCoreApplication::translate("QObject", "Alarm: %1").arg(QChar::fromLatin1(char(alarmChar)));
    return messageText;
}
