#pragma once

#include "telemetry/TelemetrySensor.h"
#include "telemetry/TelemetrySimplePair.h"

#include <QList>
#include <QVector>

class Json;
class JsonObject;

// What the value windows share about the parameters they show: they keep
// (sensor id, parameter) pairs, which outlive any one log, and resolve them to
// the open log's own parameters whenever its sensors change.

TelemetrySimplePair sensorPairOf(const TelemetryVar* var);
// The parameter of the first sensor with the pair's id; null when the vector
// is null or lacks either.
const TelemetryVar* findSensorVar(const QVector<TelemetrySensor>* sensors, const TelemetrySimplePair& pair);
// The parameters of the pairs that the vector holds, in pair order.
QVector<const TelemetryVar*> resolveSensorPairs(
    const QList<TelemetrySimplePair>& pairs, const QVector<TelemetrySensor>* sensors);

// The pairs as a layout member: an array of [sensor id, parameter] arrays,
// the id written as a signed 32-bit integer.
void writeSensorPairs(Json& json, const char* key, const QList<TelemetrySimplePair>& pairs);
// The pairs of such a member, skipping elements that are not two integers.
QList<TelemetrySimplePair> readSensorPairs(const JsonObject* object, const char* key);
