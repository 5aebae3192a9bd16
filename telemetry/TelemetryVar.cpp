/*
 * Holds the samples of one parameter and answers questions about extremes, positions in time and
 * values at a time. After loading, finalize rebases the samples and sorts them where needed; the
 * searches rely on that order. finalize and the cuts rebuild what is derived from the samples
 * through scanExtremes, while live samples added with extremes update it one by one. Samples stay
 * in their logged unit, and the display conversion is applied when a value is read.
 */
#include "telemetry/TelemetryVar.h"

#include "core/Units.h"
#include "telemetry/GpsParameterNames.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool earlier(const TelemetryValue& a, const TelemetryValue& b)
{
    return a.timestamp() < b.timestamp();
}

} // namespace

TelemetryVar::TelemetryVar(int param, const QString& label, const QString& unit)
    : m_param(param)
    , m_label(label)
    , m_unit(unit)
{
}

QString TelemetryVar::displayLabel() const
{
    return GpsParameterNames::shown(m_param, m_label);
}

QString TelemetryVar::displayUnit() const
{
    return convertedUnitName(m_unit, m_unitIndex);
}

QString TelemetryVar::withUnit(const QString& text, const QString& unit, QChar separator)
{
    if (unit.isEmpty())
        return text;
    return text + separator + QLatin1Char('[') + unit + QLatin1Char(']');
}

void TelemetryVar::setConversion(uint8_t kind, uint8_t index)
{
    m_unitKind = kind;
    m_unitIndex = index;
}

double TelemetryVar::convertValue(const TelemetryValue& value) const
{
    return convertUnitValue(UnitKind(m_unitKind), m_unitIndex, value.toDouble());
}

bool TelemetryVar::isLatitude() const
{
    return !m_values.isEmpty() && m_values.constFirst().type() == TelemetryValue::GpsType
        && !(m_values.constFirst().decimals() & TelemetryValue::LongitudeFlag);
}

// The pointer leads into the sample vector, so adding or cutting samples can invalidate it.
const TelemetryValue* TelemetryVar::maxRecord() const
{
    if (m_values.isEmpty() || m_maxIndex < 0 || m_maxIndex >= m_values.size())
        return nullptr;
    return &m_values.at(m_maxIndex);
}

const TelemetryValue* TelemetryVar::minRecord() const
{
    if (m_values.isEmpty() || m_minIndex < 0 || m_minIndex >= m_values.size())
        return nullptr;
    return &m_values.at(m_minIndex);
}

double TelemetryVar::maxValue() const
{
    const TelemetryValue* record = maxRecord();
    return record ? convertValue(*record) : 0;
}

double TelemetryVar::minValue() const
{
    const TelemetryValue* record = minRecord();
    return record ? convertValue(*record) : 0;
}

void TelemetryVar::updateExtremesWithLast()
{
    const int n = m_values.size() - 1;
    const double value = m_values.at(n).toDouble();
    if (m_maxIndex < 0)
        m_maxIndex = 0;
    else if (!(m_values.at(m_maxIndex).toDouble() > value))
        m_maxIndex = n;
    if (m_minIndex < 0)
        m_minIndex = 0;
    else if (!(m_values.at(m_minIndex).toDouble() < value))
        m_minIndex = n;
}

bool TelemetryVar::scanExtremes(int64_t shift, bool clampAtZero)
{
    m_maxIndex = 0;
    m_minIndex = 0;
    m_index.clear();
    if (m_values.isEmpty())
        return true;
    TelemetryValue* value = m_values.data();
    const int count = m_values.size();
    double maxValue = value[0].toDouble();
    double minValue = maxValue;
    bool inOrder = true;
    int64_t previous = value[0].timestamp();
    for (int i = 0; i < count; ++i) {
        const int64_t original = value[i].timestamp();
        // Order is judged on the original times, because clamping could make samples that are out
        // of order look equal.
        inOrder = inOrder && original >= previous;
        previous = original;
        int64_t time = original - shift;
        if (clampAtZero && time < 0)
            time = 0;
        value[i].setTimestamp(time);
        const double v = value[i].toDouble();
        if (!(maxValue > v)) {
            maxValue = v;
            m_maxIndex = i;
        }
        if (!(minValue < v)) {
            minValue = v;
            m_minIndex = i;
        }
        m_index.add(v, time);
    }
    m_index.addLevels(m_values);
    return inOrder;
}

double TelemetryVar::finalize(int64_t firstTimestamp)
{
    m_maxIndex = -1;
    m_minIndex = -1;
    if (m_values.isEmpty()) {
        m_index.clear();
        return 0;
    }
    // Loaded logs are nearly always in time order already: the one pass that
    // rebases them finds out, and only a log out of order is walked again.
    if (!scanExtremes(firstTimestamp, false)) {
        std::sort(m_values.begin(), m_values.end(), earlier);
        // Shift 0, because the first scan already rebased the times; the scan is repeated since
        // sorting moved the samples under the indexes.
        scanExtremes(0, false);
    }
    return double(m_values.constLast().timestamp());
}

// With samples at 0, 100 and 200, a cut at 150 drops the first; the others move to 0 and 50.
void TelemetryVar::removeBefore(int64_t ms)
{
    if (ms < 0 || m_values.isEmpty())
        return;
    if (m_values.constLast().timestamp() < ms) {
        m_values.clear();
    } else {
        const int k = indexAtTime(ms);
        if (k > 0)
            m_values.erase(m_values.begin(), m_values.begin() + k);
    }
    // The sample kept at or before the cut starts the new time base at 0: a
    // negative time would be written as a definition marker or a shifted row.
    scanExtremes(ms, true);
}

void TelemetryVar::removeAfter(int64_t ms)
{
    if (m_values.isEmpty() || m_values.constLast().timestamp() < ms)
        return;
    const int k = ms < m_values.constFirst().timestamp() ? 0 : indexAtTime(ms);
    if (k < 0 || k >= m_values.size())
        return;
    // The sample at k + 1 stays, so a value at ms can still be interpolated: of 0, 100, 200 and
    // 300, a cut at 150 drops only 300.
    if (k + 2 < m_values.size())
        m_values.erase(m_values.begin() + k + 2, m_values.end());
    scanExtremes(0, false);
}

int TelemetryVar::indexAtTime(int64_t ms) const
{
    if (m_values.isEmpty() || ms > m_values.constLast().timestamp())
        return -1;
    if (ms < m_values.constFirst().timestamp())
        return 0;
    int low = 0;
    int high = m_values.size() - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int64_t time = m_values.at(middle).timestamp();
        if (time == ms)
            return middle;
        if (time < ms)
            low = middle + 1;
        else
            high = middle - 1;
    }
    // low and high have crossed, so high is the last sample before ms: for times 0, 100, 200 and
    // ms 150 it is 1.
    return high;
}

// Walks forward from the cursor to the pair of samples around the time. The cursor is written only
// once a pair is found, and a time before the cursor's sample gives NaN, so a caller that goes
// back must reset it.
double TelemetryVar::rawValueAt(int mode, int* cursor, double seconds) const
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (m_values.isEmpty())
        return nan;
    const double x = seconds * 1000.0;
    // From the last sample on, its value holds in every mode, even mode 2.
    if (x >= double(m_values.constLast().timestamp()))
        return m_values.constLast().toDouble();
    if (x < 0)
        return m_values.constFirst().toDouble();

    const TelemetryValue* value = m_values.constData();
    const int count = m_values.size();
    int i = cursor ? std::max(*cursor, 0) : 0;
    for (; i + 1 < count; ++i) {
        // The interval is half-open, so of two samples with equal times the later one is used, and
        // t1 is greater than t0 for the division below.
        if (double(value[i].timestamp()) <= x && x < double(value[i + 1].timestamp()))
            break;
        if (double(value[i].timestamp()) > x)
            return nan; // the search only moves forward
    }
    if (i + 1 >= count)
        return nan;
    if (cursor)
        *cursor = i;

    const double t0 = double(value[i].timestamp());
    const double t1 = double(value[i + 1].timestamp());
    switch (mode) {
    case 0: {
        const double v0 = value[i].toDouble();
        // 10 at 0 ms and 20 at 1000 ms give 12.5 at 250 ms.
        return v0 + (x - t0) / (t1 - t0) * (value[i + 1].toDouble() - v0);
    }
    case 1:
        return value[i].toDouble();
    case 2:
        // For samples at 0 and 2000 ms the gap is too long: 500 ms gives NaN, 0 ms the first
        // value.
        return (t1 - t0 <= 1500.0 || x == t0) ? value[i].toDouble() : nan;
    default:
        return nan;
    }
}

double TelemetryVar::valueAt(int mode, int* cursor, double seconds) const
{
    const double value = rawValueAt(mode, cursor, seconds);
    return std::isnan(value) ? value : convertUnitValue(UnitKind(m_unitKind), m_unitIndex, value);
}
