#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>

// Where things lie on a chart of width x height pixels with a given number of
// curves: the value axes take a column of 50 px per curve on the left, the
// plot fills the rest, and log time maps linearly onto the plot's width.
// A chart too narrow for its curves has no plot at all: then nothing maps
// to or from time.
class ChartGeometry
{
public:
    static constexpr int Top = 16; // top of the value axes and of the time grid
    static constexpr int AxisMargin = 25; // the time axis lies this far above the bottom

    ChartGeometry(int width, int height, int curveCount, int64_t timeFrom, double timeWindow);

    int width() const { return w; }
    int height() const { return h; }
    int left() const { return 90 + 50 * n; }
    int plotWidth() const { return w - 90 - 50 * n; }
    int64_t timeFrom() const { return from; }
    double timeWindow() const { return window; }
    // False when the plot has no width or the window no length.
    bool hasPlot() const { return plotWidth() > 0 && window > 0; }

    // y of the time axis line.
    int bottom() const { return h - AxisMargin; }
    // Pixels available to a value range.
    int valueHeight() const { return h - 41; }

    // x of a log time; the product is taken in whole numbers first so that
    // long logs keep their precision. Only meaningful with a plot.
    double xOfTime(int64_t time) const;
    // Log time at x; only meaningful with a plot.
    double timeAtX(double x) const;

    // x of the value axis of curve k.
    static int axisX(int k) { return 135 + 50 * k; }
    // The first curve whose axis column holds x, -1 when none.
    int axisAt(int x) const;
    // The plot as the mouse sees it: right of the axes, between top and time axis.
    bool inPlot(const QPoint& pos) const { return pos.x() >= left() && pos.y() > 15 && pos.y() < h - 24; }
    // Curves and message markers are clipped to this box.
    QRect clipBox() const { return QRect(QPoint(left(), 12), QPoint(w - 1, h - 26)); }

private:
    int w;
    int h;
    int n;
    int64_t from;
    double window;
};
