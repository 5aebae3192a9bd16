#pragma once

#include "views/ChartGeometry.h"

#include <QHash>
#include <QPointF>
#include <QVector>
#include <cstdint>
#include <limits>

class TelemetryVar;

// Turns the visible samples of one parameter into the points of its curve:
// at most about two points per horizontal pixel (the highest and lowest value
// of each bucket of samples, so spikes stay visible), split into segments
// wherever the samples lie more than 3.5 s apart.
//
// For long logs it keeps, per parameter, a pyramid of bucket extremes so that
// a frame costs about the same whatever the number of samples in view. The
// pyramid follows values appended live; clear() drops every pyramid and must
// be called whenever the log's parameters may have moved or changed.
class CurveDecimator
{
public:
    using Segment = QVector<QPointF>;

    static constexpr int64_t GapLength = 3500;
    // Views with more samples than this use the pyramid.
    static constexpr int IndexThreshold = 65536;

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
    QVector<Segment> segments(
        const TelemetryVar& var, const ChartGeometry& geometry, const ValueMapping& mapping);

    void clear() { indexes.clear(); }

private:
    // The highest and lowest value of a run of samples with their indexes;
    // the earliest of equal values wins.
    struct Extremes
    {
        double high = -std::numeric_limits<double>::infinity();
        double low = std::numeric_limits<double>::infinity();
        int highIndex = -1;
        int lowIndex = -1;

        void add(double value, int index);
        void merge(const Extremes& other);
    };

    class SampleIndex
    {
    public:
        static constexpr int Fan = 16;

        // Brings the pyramid up to date with the var's samples.
        void update(const TelemetryVar& var);
        Extremes extremes(const TelemetryVar& var, int first, int last) const;
        // Indexes i where sample i follows sample i - 1 by more than the gap length.
        const QVector<int>& gaps() const { return gapIndexes; }

    private:
        void rebuild(const TelemetryVar& var);

        int count = 0;
        int64_t firstTime = 0;
        uint8_t unitKind = 0;
        uint8_t unitIndex = 0;
        // levels[k] holds the extremes of whole blocks of Fan^(k+1) samples.
        QVector<QVector<Extremes>> levels;
        QVector<int> gapIndexes;
    };

    static Extremes scanRange(const TelemetryVar& var, int first, int last);

    QHash<const TelemetryVar*, SampleIndex> indexes;
};
