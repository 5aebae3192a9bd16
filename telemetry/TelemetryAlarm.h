#pragma once

#include <QString>
#include <cstdint>

// One message or alarm of a log. Alarms carry an alarm character and no text;
// messages carry a text, a class and one extra byte.
class TelemetryAlarm
{
public:
    TelemetryAlarm() = default;
    TelemetryAlarm(uint32_t deviceId, int64_t timestamp, const QString& text);
    TelemetryAlarm(
        uint32_t deviceId, int64_t timestamp, const QString& text, uint8_t extra, int32_t messageClass);
    TelemetryAlarm(int64_t timestamp, uint8_t alarmChar);

    // Class under which alarms are written to the native log.
    static constexpr int32_t AlarmClass = 7;
    static constexpr int32_t DefaultClass = 2;

    // The shown text: "Alarm: <character>" for alarms, else the message text.
    QString text() const;

    bool operator<(const TelemetryAlarm& other) const { return timestamp < other.timestamp; }

    int64_t timestamp = 0;
    uint32_t deviceId = 0;
    QString messageText;
    uint8_t alarmChar = 0;
    int32_t messageClass = 0;
    uint8_t extra = 0;
};
