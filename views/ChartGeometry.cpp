/*
 * Converts between log time and x, and finds the value axis under an x.
 */
#include "views/ChartGeometry.h"

ChartGeometry::ChartGeometry(int width, int height, int curveCount, int64_t timeFrom, double timeWindow)
    : w(width)
    , h(height)
    , n(curveCount)
    , from(timeFrom)
    , window(timeWindow)
{
}

double ChartGeometry::xOfTime(int64_t time) const
{
    return double((time - from) * int64_t(plotWidth())) / window + left();
}

double ChartGeometry::timeAtX(double x) const
{
    return (x - left()) / plotWidth() * window + double(from);
}

int ChartGeometry::axisAt(int x) const
{
    // Axis 0 answers for x from 95 to 135 and axis 1 from 145 to 185; 136 to 144 belong to
    // neither.
    for (int k = 0; k < n; ++k) {
        if (x > 94 + 50 * k && x <= 135 + 50 * k)
            return k;
    }
    return -1;
}
