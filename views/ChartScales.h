#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

// The tick and label arithmetic of the chart's time and value axes, kept
// apart from the painting.

// One tick of the time axis, at a time relative to the left edge of the view.
struct TimeTick
{
    int64_t time = 0;
    bool labelled = false;
};

// Distance between time ticks for a visible span of window ms.
int64_t timeTickStep(double window);
// Every how many ticks a label fits when ticks lie spacing pixels apart and
// labels need labelSpacing pixels from one to the next.
int timeLabelInterval(double spacing, double labelSpacing = 0);
// The ticks of a view starting at log time from and spanning window ms on a
// plot plotWidth pixels wide, labels at least labelSpacing pixels apart.
// Labels stay on the same log times while the view scrolls.
QVector<TimeTick> timeTicks(int64_t from, double window, int plotWidth, double labelSpacing = 0);
// The label of a log time: [H:]MM:SS, with a leading "-" before the start.
QString timeLabelText(int64_t logTime);

// The scale of one curve's value axis on a chart of the given height.
struct ValueAxis
{
    double min = 0; // bottom of the range (the smaller bound)
    double max = 0;
    double scale = 0; // pixels per value unit; 0 for a flat range
    double valueStep = 0;
    double labelStep = 0;
    int decimals = 0;
};

// The axis of the range [min, max]; bounds given the wrong way round are taken
// swapped. GPS coordinates start their step search finer.
ValueAxis valueAxis(double min, double max, int height, bool gpsCoordinate);

// One value label with the y of its tick.
struct ValueLabel
{
    double value = 0;
    int y = 0;
};

// The labelled values of an axis whose curve is drawn shifted by offset.
QVector<ValueLabel> valueLabels(const ValueAxis& axis, double offset, int height);
// The text of a value label: fixed notation with the axis's decimals.
QString valueLabelText(const ValueAxis& axis, double value);
