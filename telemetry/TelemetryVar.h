#pragma once

#include "telemetry/ExtremesIndex.h"
#include "telemetry/TelemetryValue.h"

#include <QString>
#include <QVector>
#include <cstdint>

// One parameter of a device: its label and logged unit, the chosen display
// conversion and its samples in time order (once the log is finalised), with
// the indexes of its largest and smallest sample.
class TelemetryVar
{
public:
    TelemetryVar() = default;
    TelemetryVar(int param, const QString& label, const QString& unit);

    int param() const { return m_param; }
    uint32_t sensorId() const { return m_sensorId; }
    void setSensorId(uint32_t id) { m_sensorId = id; }
    // The label as the log stores it.
    const QString& label() const { return m_label; }
    // The label as windows show it, in the user's language where the program
    // named the parameter itself.
    QString displayLabel() const;
    void setLabel(const QString& label) { m_label = label; }
    const QString& unit() const { return m_unit; }
    uint8_t unitKind() const { return m_unitKind; }
    uint8_t unitIndex() const { return m_unitIndex; }
    // The samples; they change only through the operations below, which keep
    // the extremes index in step with them.
    const QVector<TelemetryValue>& values() const { return m_values; }
    // Room for count samples, so that a loader that knows about how many come
    // writes each sample once.
    void reserve(int count) { m_values.reserve(count); }
    int capacity() const { return m_values.capacity(); }
    // Extremes and time steps of runs of samples, built with the samples: by
    // finalize and the cuts for a whole log, by each live sample added with
    // its extremes. Samples added without extremes are covered from the next
    // finalize on.
    const ExtremesIndex& extremesIndex() const { return m_index; }
    int maxIndex() const { return m_maxIndex; }
    int minIndex() const { return m_minIndex; }

    // The unit text after the chosen conversion.
    QString displayUnit() const;
    // "Altitude [m]": the label and its display unit, or the label alone for
    // a parameter without a unit, which empty brackets would only puzzle.
    QString labelWithUnit() const { return withUnit(displayLabel(), displayUnit(), QLatin1Char(' ')); }
    // text, separator and "[unit]"; text alone when unit is empty.
    static QString withUnit(const QString& text, const QString& unit, QChar separator);
    void setConversion(uint8_t kind, uint8_t index);
    // Numeric value of a sample in the display unit.
    double convertValue(const TelemetryValue& value) const;

    // Type, decimals and GPS role of the first sample (0, 0, false without samples).
    int valueType() const { return m_values.isEmpty() ? 0 : m_values.constFirst().type(); }
    int decimals() const { return m_values.isEmpty() ? 0 : m_values.constFirst().decimals(); }
    bool isLatitude() const;
    int64_t lastTimestamp() const { return m_values.isEmpty() ? 0 : m_values.constLast().timestamp(); }

    const TelemetryValue* maxRecord() const;
    const TelemetryValue* minRecord() const;
    double maxValue() const;
    double minValue() const;

    // Appends a sample; with updateExtremes the newest of equal extremes wins
    // and the index follows.
    void addValue(const TelemetryValue& value, bool updateExtremes)
    {
        m_values.append(value);
        if (updateExtremes) {
            updateExtremesWithLast();
            m_index.extend(m_values);
        }
    }
    // Sorts the samples by time, subtracts firstTimestamp from their times,
    // computes the extremes and returns the last sample's new time.
    double finalize(int64_t firstTimestamp);
    // Drops the samples before ms (keeping the last one at or before it) and
    // moves the time base to ms; no sample time becomes negative.
    void removeBefore(int64_t ms);
    // Drops the samples after the first one that follows ms.
    void removeAfter(int64_t ms);
    // Index of the sample at ms, else of the last one before it; 0 before the
    // first sample, -1 without samples or after the last one.
    int indexAtTime(int64_t ms) const;
    // The sample value at a time in seconds: mode 0 interpolated, 1 previous
    // sample, 2 previous sample unless the gap exceeds 1500 ms. A cursor lets a
    // caller that steps forward continue its search; NaN when nothing fits.
    double rawValueAt(int mode, int* cursor, double seconds) const;
    // rawValueAt in the display unit.
    double valueAt(int mode, int* cursor, double seconds) const;

private:
    void updateExtremesWithLast();
    // Recomputes both indexes and the extremes index over all samples,
    // subtracting shift from every time (clamped at 0 when clampAtZero is
    // set); false when the samples were out of time order.
    bool scanExtremes(int64_t shift, bool clampAtZero);

    int m_param = 0;
    uint32_t m_sensorId = 0;
    QString m_label;
    QString m_unit;
    uint8_t m_unitKind = 0;
    uint8_t m_unitIndex = 0;
    QVector<TelemetryValue> m_values;
    int m_maxIndex = -1;
    int m_minIndex = -1;
    ExtremesIndex m_index;
};
