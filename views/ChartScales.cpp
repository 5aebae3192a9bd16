#include "views/ChartScales.h"

#include "views/ChartGeometry.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// A value axis never carries more labels than this, whatever its numbers.
constexpr int MaxValueLabels = 1000;

constexpr int MaxLabelInterval = 100000000;

// The next of 1, 2, 5, 10, 20, 50, 100...
int nextLabelInterval(int every)
{
    int decade = 1;
    while (every >= 10 * decade)
        decade *= 10;
    const int leading = every / decade;
    return (leading == 1 ? 2 : leading == 2 ? 5 : 10) * decade;
}

} // namespace

int64_t timeTickStep(double window)
{
    static const struct
    {
        double upTo;
        int64_t step;
    } steps[] = { { 20000, 1000 }, { 60000, 5000 }, { 120000, 10000 }, { 240000, 20000 }, { 480000, 40000 },
        { 960000, 60000 }, { 3600000, 120000 }, { 14400000, 300000 }, { 28800000, 1200000 } };
    for (const auto& entry : steps) {
        if (window <= entry.upTo)
            return entry.step;
    }
    return int64_t(window / 15);
}

int timeLabelInterval(double spacing, double labelSpacing)
{
    int every = 1;
    if (spacing < 10)
        every = 10;
    else if (spacing < 20)
        every = 5;
    else if (spacing < 40)
        every = 2;
    // Ticks close together on a narrow plot, or labels wider than usual (a
    // large font, hours): every 20th, 50th, 100th... so that none overlap.
    while (every * spacing < labelSpacing && every < MaxLabelInterval)
        every = nextLabelInterval(every);
    return every;
}

QVector<TimeTick> timeTicks(int64_t from, double window, int plotWidth, double labelSpacing)
{
    QVector<TimeTick> ticks;
    const int64_t step = timeTickStep(window);
    if (step <= 0)
        return ticks;
    const int64_t r = from % step;
    const int64_t first = r > 0 ? step - r : -r;
    const int every = timeLabelInterval(double(plotWidth) * double(step) / window, labelSpacing);
    int64_t number = (from + first) / step;
    for (int64_t t = first; double(t) <= window; t += step, ++number)
        ticks.append({ t, number % every == 0 });
    return ticks;
}

QString timeLabelText(int64_t logTime)
{
    int64_t s = logTime / 1000;
    QString text;
    if (s < 0) {
        text = QStringLiteral("-");
        s = -s;
    }
    const int64_t hours = s / 3600;
    if (hours != 0)
        text += QString::number(hours) + QLatin1Char(':');
    text += QStringLiteral("%1:%2")
                .arg(int((s / 60) % 60), 2, 10, QLatin1Char('0'))
                .arg(int(s % 60), 2, 10, QLatin1Char('0'));
    return text;
}

ValueAxis valueAxis(double min, double max, int height, bool gpsCoordinate)
{
    ValueAxis axis;
    // A manual range stored the wrong way round would turn the scale upside
    // down and send the label walk away from the axis for ever.
    axis.min = std::fmin(min, max);
    axis.max = std::fmax(min, max);
    const double range = axis.max - axis.min;
    axis.scale = axis.max != axis.min ? (height - 41) / range * 0.99 : 0;

    double step = gpsCoordinate ? 0.001 : 0.1;
    while (step < range * 0.25)
        step *= 10;
    axis.valueStep = step / 10;
    axis.labelStep = axis.valueStep;
    if (axis.scale > 0) {
        const double multiple = std::ceil(20 / (axis.scale * axis.valueStep));
        if (multiple > 1)
            axis.labelStep = axis.valueStep * multiple;
    }

    if (axis.labelStep < 0.01)
        axis.decimals = 3;
    else if (axis.labelStep < 1)
        axis.decimals = 2;
    else if (axis.labelStep <= 10)
        axis.decimals = 1;
    else
        axis.decimals = 0;
    // Ticks a value step apart must read differently: a GPS axis over a few
    // metres steps by 0.0001 degrees, which three decimals round together.
    if (axis.scale > 0)
        axis.decimals = std::max(axis.decimals, int(std::ceil(-std::log10(axis.valueStep) - 1e-9)));
    return axis;
}

QVector<ValueLabel> valueLabels(const ValueAxis& axis, double offset, int height)
{
    QVector<ValueLabel> labels;
    const int bottom = height - ChartGeometry::AxisMargin;
    const double start = axis.min - offset;
    double u = start - std::fmod(start, axis.labelStep);
    // Bounded: huge numbers may not change when a small step is added.
    for (int i = 0; i < MaxValueLabels; ++i) {
        const double y = bottom - (u - axis.min + offset) * axis.scale;
        if (!(y >= ChartGeometry::Top))
            break;
        if (y <= bottom) {
            labels.append({ u, int(y) });
            if (axis.scale == 0)
                break;
        }
        const double next = u + axis.labelStep;
        if (next == u)
            break;
        u = next;
    }
    return labels;
}

QString valueLabelText(const ValueAxis& axis, double value)
{
    // In the user's language, as the values beside the chart are.
    const QLocale locale;
    const QString text = locale.toString(value, 'f', axis.decimals);
    // The label walk adds steps that binary fractions do not hold exactly: a
    // zero it reaches from below is a hair under it and read "-0.00".
    const QString zero = locale.toString(0.0, 'f', axis.decimals);
    return text.startsWith(locale.negativeSign()) && text.midRef(1) == zero ? zero : text;
}
