/*
 * Thins the samples in view to polylines, keeping the highest and lowest of each bucket.
 * segments() gets the sample range from visibleRange() and the bucket length from bucketSize(),
 * then reads extremes and gaps from the variable's index instead of walking every sample. Nothing
 * is kept between calls.
 */
#include "views/CurveDecimator.h"

#include "telemetry/TelemetryVar.h"

#include <algorithm>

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
    // An end at index 0 leaves no line to draw: there is a single sample, or the view ends at or
    // before the first one.
    if (e == 0)
        return false;
    *first = a;
    *last = e;
    return true;
}

int CurveDecimator::bucketSize(int count, int width)
{
    // A bucket gives up to two points, hence the doubling: 1000 samples on 400 pixels make buckets
    // of 5, so 200 buckets and at most 400 points.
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
    const QVector<TelemetryValue>& values = var.values();
    const ExtremesIndex& index = var.extremesIndex();
    const int b = bucketSize(e - a, geometry.width());
    const double bottom = geometry.bottom();

    Segment segment;
    auto endSegment = [&] {
        if (!segment.isEmpty()) {
            result.append(segment);
            segment.clear();
        }
    };
    auto point = [&](int i) {
        const double v = var.convertValue(values.at(i));
        return QPointF(geometry.xOfTime(values.at(i).timestamp()),
            bottom - (v + mapping.offset - mapping.min) * mapping.scale);
    };
    auto emitRun = [&](int first, int last) {
        const ExtremesIndex::Extremes run = index.extremes(values, first, last);
        if (run.highIndex < 0)
            return;
        const int64_t highTime = values.at(run.highIndex).timestamp();
        const int64_t lowTime = values.at(run.lowIndex).timestamp();
        // The extremes go in by time, so the line does not run backwards; at equal times, as in a
        // bucket of one sample, one point is enough.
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
    // bucket under way and its first sample stands alone. A long step before
    // the first walked sample counts as a gap too.
    int counter = values.at(a).timestamp() - from > GapLength ? 0 : b - 1;
    int gap = index.nextStep(values, a + 1, e, GapLength);
    int i = a;
    int pending = a;
    while (i <= e) {
        // With b = 5 and a walk from sample 10, counter starts at 4 and the buckets are 10-11,
        // 12-16, 17-21; with counter 0 the first is sample 10 alone. The last bucket is cut at e.
        const int emitAt = std::min(counter == 0 ? i : i + (b - counter), e);
        if (gap <= emitAt) {
            endSegment();
            emitRun(gap, gap);
            i = gap + 1;
            gap = index.nextStep(values, i, e, GapLength);
        } else {
            emitRun(pending, emitAt);
            i = emitAt + 1;
        }
        pending = i;
        // Gives 0 when b is 1, so that samples go on being taken singly.
        counter = 1 % b;
    }
    endSegment();
    return result;
}
