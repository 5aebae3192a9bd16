#pragma once

#include "views/ChartGeometry.h"

#include <QPointF>
#include <QVector>
#include <cstdint>

class TelemetryVar;

// Turns the visible samples of one parameter into the points of its curve:
// at most about two points per horizontal pixel (the highest and lowest value
// of each bucket of samples, so spikes stay visible), split into segments
// wherever the samples lie more than 3.5 s apart. The extremes and gaps come
// from the parameter's own extremes index, built with its samples, so a frame
// costs about the same whatever the number of samples in view, the first one
// included.
class CurveDecimator
{
public:
    using Segment = QVector<QPointF>;

    static constexpr int64_t GapLength = 3500;

    // The vertical mapping of a curve: y = bottom - (v + offset - min) * scale.
    struct ValueMapping
    {
        double min = 0;
        double scale = 0;
        double offset = 0;
    };

    // Samples walked for a view: from the one before the view's start to the
    // first one at or after its end. False when none is drawn.
    static bool visibleRange(const TelemetryVar& var, int64_t from, double window, int* first, int* last);
    // Samples per bucket for count samples on a target width pixels wide.
    static int bucketSize(int count, int width);

    // The curve's segments in drawing order; none without a plot.
    static QVector<Segment> segments(
        const TelemetryVar& var, const ChartGeometry& geometry, const ValueMapping& mapping);
};
