#pragma once

// Small GPS logs built in memory for the map tests.

#include "maps/engine/RoutePoint.h"
#include "telemetry/TelemetryDataPackage.h"
#include "tests/core/TestFiles.h"
#include "tests/storage/TestImages.h"

#include <QBuffer>
#include <QImage>
#include <QMutex>
#include <QStringList>
#include <QVector>
#include <cmath>

struct TestSample
{
    int64_t time;
    double value;
};

// A coordinate parameter; GPS values keep thousandths of minutes.
inline TelemetryVar coordinateVar(int param, bool isLongitude, const QVector<TestSample>& samples)
{
    TelemetryVar var(
        param, isLongitude ? QStringLiteral("Longitude") : QStringLiteral("Latitude"), QString());
    for (const TestSample& s : samples)
        var.addValue(
            TelemetryValue(uint8_t(isLongitude ? TelemetryValue::LongitudeFlag : 0), s.value, s.time), true);
    var.finalize(0);
    return var;
}

// A number parameter with the given decimals.
inline TelemetryVar numberVar(
    int param, const QString& label, const QString& unit, int decimals, const QVector<TestSample>& samples)
{
    TelemetryVar var(param, label, unit);
    for (const TestSample& s : samples) {
        const int32_t raw = int32_t(std::lround(s.value * std::pow(10.0, decimals)));
        var.addValue(TelemetryValue(1, decimals, raw, s.time), true);
    }
    var.finalize(0);
    return var;
}

inline TelemetrySensor sensorWith(uint32_t id, const QString& name, const QVector<TelemetryVar>& vars)
{
    TelemetrySensor sensor(id, name);
    for (const TelemetryVar& var : vars)
        sensor.addVar(var, true);
    return sensor;
}

// The maker's GPS device id range starts at 0xA801 in the low 16 bits.
constexpr uint32_t gpsDeviceId = 0x0001A801;

// A route sample placed at window pixels.
inline RoutePoint routePoint(double x, double y, int64_t time, bool valid = true, double value = 0)
{
    RoutePoint point;
    point.x = x;
    point.y = y;
    point.time = time;
    point.valid = valid;
    point.value = value;
    point.position = { 1, 1 };
    return point;
}

// A 512 px map image of one colour as a service sends it.
inline QByteArray pngTile(const QColor& color)
{
    return pngImage(color, 512, 512);
}

// Keeps every message of the program while installed, to prove that a key
// never reaches the log.
class MessageRecorder
{
public:
    static void install() { previous = qInstallMessageHandler(record); }
    static void uninstall() { qInstallMessageHandler(previous); }
    static QStringList take()
    {
        QMutexLocker lock(&mutex);
        return std::exchange(messages, {});
    }
    static QStringList all()
    {
        QMutexLocker lock(&mutex);
        return messages;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        {
            QMutexLocker lock(&mutex);
            messages.append(text);
        }
        previous(type, context, text);
    }

    static inline QMutex mutex;
    static inline QStringList messages;
    static inline QtMessageHandler previous = nullptr;
};
