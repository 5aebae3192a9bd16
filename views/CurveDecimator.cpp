#include "views/CurveDecimator.h"

#include "telemetry/TelemetryVar.h"

#include <algorithm>

void CurveDecimator::Extremes::add(double value, int index)
{
    if (value > high) {
        high = value;
        highIndex = index;
    }
    if (value < low) {
        low = value;
        lowIndex = index;
    }
}

void CurveDecimator::Extremes::merge(const Extremes& other)
{
    if (other.high > high) {
        high = other.high;
        highIndex = other.highIndex;
    }
    if (other.low < low) {
        low = other.low;
        lowIndex = other.lowIndex;
    }
}

CurveDecimator::Extremes CurveDecimator::scanRange(const TelemetryVar& var, int first, int last)
{
    Extremes result;
    const TelemetryValue* values = var.values().constData();
    for (int i = first; i <= last; ++i)
        result.add(var.convertValue(values[i]), i);
    return result;
}

void CurveDecimator::SampleIndex::update(const TelemetryVar& var)
{
    const QVector<TelemetryValue>& values = var.values();
    const bool sameSeries = values.size() >= count && var.unitKind() == unitKind
        && var.unitIndex() == unitIndex && (count == 0 || values.constFirst().timestamp() == firstTime);
    if (!sameSeries) {
        rebuild(var);
        return;
    }
    if (values.size() == count)
        return;

    // Live samples were appended: add the blocks they complete.
    const TelemetryValue* data = values.constData();
    for (int i = std::max(count, 1); i < values.size(); ++i) {
        if (data[i].timestamp() - data[i - 1].timestamp() > GapLength)
            gapIndexes.append(i);
    }
    count = values.size();
    firstTime = data[0].timestamp();
    int64_t size = Fan;
    for (int k = 0; count / size > 0; ++k, size *= Fan) {
        if (k == levels.size())
            levels.append(QVector<Extremes>());
        QVector<Extremes>& level = levels[k];
        const int blocks = int(count / size);
        for (int b = level.size(); b < blocks; ++b) {
            if (k == 0) {
                level.append(scanRange(var, b * Fan, b * Fan + Fan - 1));
            } else {
                Extremes block;
                for (int j = b * Fan; j < b * Fan + Fan; ++j)
                    block.merge(levels[k - 1][j]);
                level.append(block);
            }
        }
    }
}

void CurveDecimator::SampleIndex::rebuild(const TelemetryVar& var)
{
    count = 0;
    firstTime = 0;
    unitKind = var.unitKind();
    unitIndex = var.unitIndex();
    levels.clear();
    gapIndexes.clear();
    if (!var.values().isEmpty())
        update(var);
}

CurveDecimator::Extremes CurveDecimator::SampleIndex::extremes(
    const TelemetryVar& var, int first, int last) const
{
    Extremes result;
    const TelemetryValue* values = var.values().constData();
    const int end = last + 1;
    int i = first;
    while (i < end) {
        // The largest whole block that starts here and ends inside the run.
        int k = levels.size() - 1;
        int64_t size = Fan;
        for (int j = 0; j < k; ++j)
            size *= Fan;
        for (; k >= 0; --k, size /= Fan) {
            if (i % size == 0 && i + size <= end && i / size < levels[k].size())
                break;
        }
        if (k < 0) {
            result.add(var.convertValue(values[i]), i);
            ++i;
        } else {
            result.merge(levels[k][int(i / size)]);
            i += int(size);
        }
    }
    return result;
}

bool CurveDecimator::visibleRange(const TelemetryVar& var, int64_t from, double window, int* first, int* last)
{
    const int i0 = var.indexAtTime(from);
    if (i0 < 0)
        return false;
    const QVector<TelemetryValue>& values = var.values();
    const int a = i0 > 0 ? i0 - 1 : 0;
    const double end = double(from) + window;
    const auto it = std::lower_bound(values.cbegin() + a, values.cend(), end,
        [](const TelemetryValue& value, double time) { return double(value.timestamp()) < time; });
    const int e = it == values.cend() ? values.size() - 1 : int(it - values.cbegin());
    if (e == 0)
        return false;
    *first = a;
    *last = e;
    return true;
}

int CurveDecimator::bucketSize(int count, int width)
{
    return width > 0 && width < count ? 2 * count / width : 1;
}

QVector<CurveDecimator::Segment> CurveDecimator::segments(
    const TelemetryVar& var, const ChartGeometry& geometry, const ValueMapping& mapping)
{
    QVector<Segment> result;
    int a = 0;
    int e = 0;
    if (!geometry.hasPlot() || !visibleRange(var, geometry.timeFrom(), geometry.timeWindow(), &a, &e))
        return result;

    const int64_t from = geometry.timeFrom();
    const TelemetryValue* values = var.values().constData();
    const int b = bucketSize(e - a, geometry.width());
    const double bottom = geometry.bottom();

    // Gaps after the first walked sample; a long one before it counts too.
    const SampleIndex* index = nullptr;
    QVector<int> localGaps;
    if (b > 1 && e - a > IndexThreshold) {
        SampleIndex& entry = indexes[&var];
        entry.update(var);
        index = &entry;
    } else {
        for (int i = a + 1; i <= e; ++i) {
            if (values[i].timestamp() - values[i - 1].timestamp() > GapLength)
                localGaps.append(i);
        }
    }
    const QVector<int>& gaps = index ? index->gaps() : localGaps;
    int nextGap = int(std::upper_bound(gaps.cbegin(), gaps.cend(), a) - gaps.cbegin());

    Segment segment;
    auto endSegment = [&] {
        if (!segment.isEmpty()) {
            result.append(segment);
            segment.clear();
        }
    };
    auto point = [&](int i) {
        const double v = var.convertValue(values[i]);
        return QPointF(geometry.xOfTime(values[i].timestamp()),
            bottom - (v + mapping.offset - mapping.min) * mapping.scale);
    };
    auto emitRun = [&](int first, int last) {
        const Extremes run
            = index && last > first ? index->extremes(var, first, last) : scanRange(var, first, last);
        if (run.highIndex < 0)
            return;
        const int64_t highTime = values[run.highIndex].timestamp();
        const int64_t lowTime = values[run.lowIndex].timestamp();
        if (highTime < lowTime) {
            segment.append(point(run.highIndex));
            segment.append(point(run.lowIndex));
        } else if (lowTime < highTime) {
            segment.append(point(run.lowIndex));
            segment.append(point(run.highIndex));
        } else {
            segment.append(point(run.highIndex));
        }
    };

    // The first bucket holds two samples, the next ones b; a gap drops the
    // bucket under way and its first sample stands alone.
    int counter = values[a].timestamp() - from > GapLength ? 0 : b - 1;
    int i = a;
    int pending = a;
    while (i <= e) {
        const int emitAt = std::min(counter == 0 ? i : i + (b - counter), e);
        const int gap = nextGap < gaps.size() ? gaps[nextGap] : e + 1;
        if (gap <= emitAt) {
            endSegment();
            emitRun(gap, gap);
            i = gap + 1;
            ++nextGap;
        } else {
            emitRun(pending, emitAt);
            i = emitAt + 1;
        }
        pending = i;
        counter = 1 % b;
    }
    endSegment();
    return result;
}
