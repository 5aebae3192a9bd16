#pragma once

// A small hand-built log shared by the tests of the value views.

#include "core/Json.h"
#include "framework/SerializableWidget.h"
#include "telemetry/TelemetryData.h"
#include "tests/core/WarningRecorder.h"

#include <QPair>
#include <QStringList>
#include <QVector>

constexpr uint32_t ValueSensor = 0x00010001;

// A number parameter with integer samples at the given times.
inline TelemetryVar integerSeries(
    int param, const QString& label, const QString& unit, const QVector<QPair<qint64, int>>& samples)
{
    TelemetryVar var(param, label, unit);
    for (const auto& sample : samples)
        var.addValue(TelemetryValue(1, 0, sample.second, sample.first), true);
    return var;
}

// Three parameters with gaps: "Speed" ends at 2600 ms with a 2000 ms gap,
// "Temp" starts at 1000 ms and ends at 3100 ms, "Volt" has a 2000 ms gap
// after its sample at 1000 ms.
inline SensorVector gappedLog(const QString& speed = QStringLiteral("Speed"),
    const QString& temp = QStringLiteral("Temp"), const QString& volt = QStringLiteral("Volt"))
{
    TelemetrySensor sensor(ValueSensor, QStringLiteral("Receiver"));
    sensor.addVar(integerSeries(1, speed, QStringLiteral("km/h"),
                      { { 0, 0 }, { 150, 15 }, { 400, 40 }, { 2400, 240 }, { 2600, 260 } }),
        false);
    sensor.addVar(integerSeries(2, temp, QString(QChar(0xB0)) + QLatin1Char('C'),
                      { { 1000, 1 }, { 1200, 2 }, { 3100, 3 } }),
        false);
    sensor.addVar(integerSeries(3, volt, QStringLiteral("V"), { { 0, 5 }, { 1000, 6 }, { 3000, 7 } }), false);
    return { sensor };
}

// A long log for the exports: three parameters sampled every 250 ms up to
// end, by default 8 h 20 min, which the table at 100 ms turns into 300 000
// rows. "Fine" carries three decimals and noise, "Whole" whole numbers, "Half"
// one decimal and only the first half of the log, so later rows end in empty
// fields.
inline SensorVector longLog(qint64 end = 30000000)
{
    TelemetrySensor sensor(ValueSensor, QStringLiteral("Receiver"));
    TelemetryVar fine(1, QStringLiteral("Fine"), QStringLiteral("V"));
    TelemetryVar whole(2, QStringLiteral("Whole"), QStringLiteral("m"));
    TelemetryVar half(3, QStringLiteral("Half"), QStringLiteral("A"));
    quint32 noise = 12345;
    for (qint64 t = 0; t <= end; t += 250) {
        noise = noise * 1664525u + 1013904223u;
        fine.addValue(TelemetryValue(1, 3, int(noise >> 12) - 500000, t), true);
        whole.addValue(TelemetryValue(1, 0, int(t / 1000 % 7919), t), true);
        if (t <= end / 2)
            half.addValue(TelemetryValue(1, 1, int(noise >> 20), t), true);
    }
    sensor.addVar(fine, false);
    sensor.addVar(whole, false);
    sensor.addVar(half, false);
    return { sensor };
}

// The CSV file of the default longLog's table, interpolated at 100 ms, as the
// export has always written it: its size and SHA-1.
constexpr int LongLogCsvBytes = 9583326;
constexpr const char* LongLogCsvSha1 = "f3191570495f9aededd67c07b14593b6e597c974";

inline void loadSensors(TelemetryData& data, const SensorVector& sensors)
{
    data.loadingStarted();
    data.package().sensors() = sensors;
    data.loadingFinished(true);
}

// What a window writes into a layout, as text.
inline QByteArray layoutText(SerializableWidget* window, bool isExport)
{
    QByteArray text;
    JsonByteArrayWriter sink(text);
    Json json;
    json.beginWrite(sink);
    window->saveJson(json, isExport);
    json.endWrite();
    return text;
}

// Hands a layout object, given as text, to a window; false for broken text.
inline bool loadLayoutText(SerializableWidget* window, const QByteArray& text)
{
    Json json;
    JsonByteArrayReader reader(text);
    if (json.parse(reader) != JsonError::Ok || !json.root().asObject())
        return false;
    return window->loadJson(json.root().asObject()) == 0;
}
