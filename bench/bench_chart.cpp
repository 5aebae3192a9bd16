// Time per frame of the chart drawn off screen, for 4 curves of 10 thousand
// and of 5 million samples over the same span of log time, with the whole log
// in view and with a 1-minute window in its middle. The aim: a frame costs
// what its drawn points cost, whatever the number of samples behind them (the
// 5-million-sample frame within 2x of the 10-thousand-sample one). The points
// drawn are printed beside the times: in the 1-minute window the short log
// has only 60 samples per curve to draw.
//
// Usage: bench_chart [frames per case, default 20] [width, default 1280] [height, default 720]

#include "telemetry/TelemetryDataPackage.h"
#include "views/ChartRenderer.h"
#include "views/ChartScales.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Curves = 4;
constexpr qint64 Span = 10000000; // ms of log time, about 2.8 hours

// A log of one device with Curves parameters of count samples each, evenly
// spread over Span: slow waves with noise and a few spikes.
TelemetryDataPackage makeLog(int count)
{
    TelemetryDataPackage log;
    TelemetrySensor sensor(0x00010001, QStringLiteral("Receiver"));
    quint32 noise = 12345;
    for (int param = 1; param <= Curves; ++param) {
        TelemetryVar var(param, QStringLiteral("Value %1").arg(param), QStringLiteral("V"));
        var.reserve(count);
        for (int i = 0; i < count; ++i) {
            const qint64 t = qint64(double(i) * Span / count);
            noise = noise * 1664525u + 1013904223u;
            const double wave
                = 500 * std::sin(double(t) / (20000.0 * param)) + 300 * std::sin(double(t) / 7e5);
            const int spike = (noise >> 8) % 100000 == 0 ? 2000 : 0;
            var.addValue(TelemetryValue(1, 1, int(wave) + int((noise >> 16) % 200) + spike, t), true);
        }
        sensor.addVar(var, false);
    }
    log.sensors().append(sensor);
    return log;
}

struct Timing
{
    double first = 0; // ms, including any index built on the first frame
    double median = 0; // ms per frame after the first; the median resists other load on the machine
    int points = 0; // curve points drawn per frame
};

Timing measure(const TelemetryDataPackage& log, qint64 from, double window, int frames, int width, int height)
{
    ChartRenderer chart;
    chart.log = &log;
    chart.timeFrom = from;
    chart.timeWindow = window;
    const QColor colors[Curves] = { Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta };
    for (int k = 0; k < Curves; ++k) {
        const TelemetryVar* var = &log.sensors().first().vars().at(k);
        chart.curves.append(var);
        TelemetryProperties p;
        p.sensor = ChartRenderer::pairOf(var);
        p.color = colors[k];
        chart.properties.append(p);
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    Timing timing;
    QVector<double> times;
    CurveDecimator counter;
    for (const TelemetryVar* var : qAsConst(chart.curves)) {
        const ValueAxis axis = valueAxis(var->minValue(), var->maxValue(), height, false);
        for (const CurveDecimator::Segment& segment :
            counter.segments(*var, chart.geometry(width, height), { axis.min, axis.scale, 0 }))
            timing.points += segment.size();
    }
    for (int frame = 0; frame <= frames; ++frame) {
        clock.start();
        image.fill(chart.theme.background);
        QPainter painter(&image);
        chart.renderBitmap(painter, width, height, false);
        painter.end();
        const double ms = clock.nsecsElapsed() / 1e6;
        if (frame == 0)
            timing.first = ms;
        else
            times.append(ms);
    }
    std::sort(times.begin(), times.end());
    timing.median = times.at(times.size() / 2);
    return timing;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int frames = args.size() > 1 ? args.at(1).toInt() : 20;
    const int width = args.size() > 2 ? args.at(2).toInt() : 1280;
    const int height = args.size() > 3 ? args.at(3).toInt() : 720;
    if (frames < 1 || width < 200 || height < 100) {
        std::fprintf(stderr, "usage: bench_chart [frames >= 1] [width >= 200] [height >= 100]\n");
        return 1;
    }

    std::printf("chart %dx%d, %d curves, %d frames per case\n", width, height, Curves, frames);
    std::printf("%-18s %-10s %14s %12s %15s\n", "samples per curve", "view", "points drawn", "first (ms)",
        "median (ms)");
    double perFrame[2][2] = {};
    const int counts[2] = { 10000, 5000000 };
    for (int c = 0; c < 2; ++c) {
        const TelemetryDataPackage log = makeLog(counts[c]);
        const Timing whole = measure(log, 0, double(Span), frames, width, height);
        const Timing minute = measure(log, Span / 2 - 30000, 60000, frames, width, height);
        std::printf("%-18d %-10s %14d %12.2f %15.2f\n", counts[c], "whole log", whole.points, whole.first,
            whole.median);
        std::printf("%-18d %-10s %14d %12.2f %15.2f\n", counts[c], "1 minute", minute.points, minute.first,
            minute.median);
        perFrame[c][0] = whole.median;
        perFrame[c][1] = minute.median;
    }
    const double wholeRatio = perFrame[1][0] / perFrame[0][0];
    const double minuteRatio = perFrame[1][1] / perFrame[0][1];
    std::printf(
        "5M / 10k per frame: whole log %.2fx, 1 minute %.2fx (target: within 2x)\n", wholeRatio, minuteRatio);
    return 0;
}
