/*
 * Converts between a log's parameter pointers and the id pairs that a window keeps, and stores
 * those pairs in a layout. Resolving leaves the caller's pairs untouched, so one that this log
 * lacks can still be found in a later log.
 */
#include "views/SensorPairs.h"

#include "core/Json.h"

TelemetrySimplePair sensorPairOf(const TelemetryVar* var)
{
    return TelemetrySimplePair(var->sensorId(), uint32_t(var->param()));
}

const TelemetryVar* findSensorVar(const QVector<TelemetrySensor>* sensors, const TelemetrySimplePair& pair)
{
    if (!sensors)
        return nullptr;
    for (const TelemetrySensor& sensor : *sensors) {
        if (sensor.id() == pair.sensorId)
            return sensor.findVar(int(pair.param));
    }
    return nullptr;
}

QVector<const TelemetryVar*> resolveSensorPairs(
    const QList<TelemetrySimplePair>& pairs, const QVector<TelemetrySensor>* sensors)
{
    QVector<const TelemetryVar*> vars;
    for (const TelemetrySimplePair& pair : pairs) {
        if (const TelemetryVar* var = findSensorVar(sensors, pair))
            vars.append(var);
    }
    return vars;
}

void writeSensorPairs(Json& json, const char* key, const QList<TelemetrySimplePair>& pairs)
{
    json.writeKey(key);
    json.beginArray();
    for (const TelemetrySimplePair& pair : pairs) {
        json.beginArray();
        // An id from 0x80000000 up goes out negative, 0xFFFFFFFF as -1, and the cast in
        // readSensorPairs restores it.
        json.writeInt(qint32(pair.sensorId));
        json.writeInt(qint32(pair.param));
        json.endArray();
    }
    json.endArray();
    json.endMember();
}

QList<TelemetrySimplePair> readSensorPairs(const JsonObject* object, const char* key)
{
    QList<TelemetrySimplePair> pairs;
    const JsonArray* array = jsonGetArray(key, object);
    // A null array ends the loop at once and gives an empty list.
    for (int i = 0; array && i < array->count(); ++i) {
        const JsonArray* element = jsonArrayAt(i, array);
        const qint32* id = jsonIntAt(0, element);
        const qint32* param = jsonIntAt(1, element);
        if (id && param)
            pairs.append(TelemetrySimplePair(uint32_t(*id), uint32_t(*param)));
    }
    return pairs;
}
