// The chart window on a long and a short log of the same sample rate (50
// samples a second, 4 curves): the long one of 5 million samples per curve
// (about 28 hours), the short one of 10 thousand (200 s). Each log is
// collected and finalised as a loaded log is, the chart takes it through its
// slots as the window hub hands it over, and its frames are drawn off screen
// by the chart's own routine into an image.
//
// Printed per log: the finalisation of the loaded log (it builds the extremes
// index with the data), the chart's reaction to the new log, the first frame
// and the median of the later ones over the whole log and over a 1-minute
// window (the same 3000 samples per curve in view in both logs, drawn in the
// same value range), the part of a frame that turns samples into curve points,
// the longest step on the GUI thread, and the cost of a live sample. The
// targets: opening and drawing the first frame within 2x of a later frame, no
// step above 100 ms, the 1-minute window of the long log within 2x of the
// short one's. The painting itself is Qt's: how long it takes depends on the
// lines drawn (a whole day of waves is a dense band of tall strokes) and on
// the paint engine, not on the number of samples behind them.
//
// With a display (xvfb-run -a bench_chart) the frames are drawn with OpenGL as
// the window draws them; without one, with the raster engine into an image.
//
// Usage: bench_chart [frames per case, default 20] [width, default 1280] [height, default 720]

#include "framework/WidgetManager.h"
#include "telemetry/TelemetryData.h"
#include "views/ChartScales.h"
#include "views/WidgetGraph.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr int Curves = 4;
constexpr int64_t StepMs = 20; // 50 samples a second
constexpr uint32_t SensorId = 0x00010001;

// Where the frames are drawn: with a display, on OpenGL through Qt's GL
// paint engine into a multisampled frame buffer, as the chart window paints
// (under xvfb-run that is Mesa's software renderer); without one, into an
// image with the raster engine, as the image export paints.
class FrameTarget
{
public:
    FrameTarget(int width, int height)
        : image(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return;
        QSurfaceFormat format;
        format.setSamples(4);
        context.setFormat(format);
        if (!context.create())
            return;
        surface.setFormat(context.format());
        surface.create();
        if (!context.makeCurrent(&surface))
            return;
        QOpenGLFramebufferObjectFormat bufferFormat;
        bufferFormat.setSamples(4);
        bufferFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        buffer = std::make_unique<QOpenGLFramebufferObject>(width, height, bufferFormat);
        buffer->bind();
        device = std::make_unique<QOpenGLPaintDevice>(width, height);
        name = QStringLiteral("OpenGL (%1)")
                   .arg(reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER)));
    }

    // One frame as the window paints it, finished by the renderer.
    void draw(WidgetGraph& graph, int width, int height)
    {
        const QColor background = graph.renderer().theme.background;
        if (!device) {
            image.fill(background);
            QPainter painter(&image);
            graph.renderBitmap(painter, width, height, false);
            return;
        }
        QOpenGLFunctions* gl = context.functions();
        gl->glClearColor(float(background.redF()), float(background.greenF()), float(background.blueF()), 1);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        QPainter painter(device.get());
        graph.renderBitmap(painter, width, height, false);
        painter.end();
        gl->glFinish();
    }

    QString name = QStringLiteral("raster image");

private:
    QImage image;
    QOpenGLContext context;
    QOffscreenSurface surface;
    std::unique_ptr<QOpenGLFramebufferObject> buffer;
    std::unique_ptr<QOpenGLPaintDevice> device;
};

// Slow waves with noise and a few spikes, as a loader adds them: without
// extremes, the log's finalisation computes them.
TelemetrySensor makeSensor(int count)
{
    TelemetrySensor sensor(SensorId, QStringLiteral("Receiver"));
    quint32 noise = 12345;
    for (int param = 1; param <= Curves; ++param) {
        TelemetryVar var(param, QStringLiteral("Value %1").arg(param), QStringLiteral("V"));
        var.reserve(count);
        for (int i = 0; i < count; ++i) {
            const int64_t t = i * StepMs;
            noise = noise * 1664525u + 1013904223u;
            const double wave
                = 500 * std::sin(double(t) / (20000.0 * param)) + 300 * std::sin(double(t) / 7e5);
            const int spike = (noise >> 8) % 100000 == 0 ? 2000 : 0;
            var.addValue(TelemetryValue(1, 1, int(wave) + int((noise >> 16) % 200) + spike, t), false);
        }
        sensor.addVar(var, false);
    }
    return sensor;
}

// The CPU time of this thread in ms: unlike the wall clock it leaves out the
// time the thread waits while other programs on a busy machine run.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double elapsedMs(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Frames
{
    double first = 0; // ms
    double median = 0; // ms per later frame; the median resists other load on the machine
    double longest = 0; // ms
    int points = 0; // curve points drawn per frame
    double curvePoints = 0; // ms per frame turning samples into points, median
    double longestCurvePoints = 0; // ms
    double longestCurvePointsCpu = 0; // ms of the thread's CPU time
};

Frames drawFrames(WidgetGraph& graph, FrameTarget& target, int frames, int width, int height)
{
    ChartRenderer& chart = graph.renderer();
    Frames result;
    QVector<double> later;
    QVector<double> pointTimes;
    for (int frame = 0; frame <= frames; ++frame) {
        // The curve points as the frame computes them, on their own.
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = threadCpuMs();
        int points = 0;
        for (const TelemetryVar* var : qAsConst(chart.curves)) {
            const TelemetryProperties p = chart.settingsOf(var);
            const ValueAxis axis = valueAxis(p.min, p.max, height, false);
            for (const CurveDecimator::Segment& segment :
                CurveDecimator::segments(*var, chart.geometry(width, height), { axis.min, axis.scale, 0 }))
                points += segment.size();
        }
        const double pointsMs = elapsedMs(clock);
        result.longestCurvePointsCpu = std::max(result.longestCurvePointsCpu, threadCpuMs() - cpuStart);
        result.points = points;
        pointTimes.append(pointsMs);
        result.longestCurvePoints = std::max(result.longestCurvePoints, pointsMs);

        clock.start();
        target.draw(graph, width, height);
        const double ms = elapsedMs(clock);
        result.longest = std::max(result.longest, ms);
        if (frame == 0)
            result.first = ms;
        else
            later.append(ms);
    }
    std::sort(later.begin(), later.end());
    result.median = later.at(later.size() / 2);
    std::sort(pointTimes.begin(), pointTimes.end());
    result.curvePoints = pointTimes.at(pointTimes.size() / 2);
    return result;
}

struct LogFigures
{
    double finalise = 0; // ms
    double reaction = 0; // ms
    Frames whole;
    Frames minute;
    double liveNs = 0; // per live sample
    double longestStep = 0; // ms, the chart's own work: reaction and curve points
    double longestStepCpu = 0; // ms of the thread's CPU time
    double longestFrame = 0; // ms, painting included
};

LogFigures measure(int count, FrameTarget& target, int frames, int width, int height)
{
    LogFigures figures;
    TelemetryData data;
    WidgetManager hub(&data);
    WidgetGraph graph(&hub);
    graph.resize(width, height);
    QObject::connect(&data, &TelemetryData::sensorsChanged, &graph, &WidgetGraph::sensorsUpdated);
    QObject::connect(&data, &TelemetryData::logFileLoaded, &graph, &WidgetGraph::logFileLoaded);
    // The curves as a restored layout names them, before the log is there,
    // with one value range for both logs: the same samples give the same
    // lines to draw.
    const QColor colors[Curves] = { Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta };
    for (int k = 0; k < Curves; ++k) {
        TelemetryProperties p;
        p.sensor = TelemetrySimplePair(SensorId, uint32_t(k + 1));
        p.color = colors[k];
        p.autoRange = false;
        p.min = -150;
        p.max = 150;
        graph.renderer().properties.append(p);
    }

    data.loadingStarted();
    data.package().sensors() = { makeSensor(count) };
    QElapsedTimer clock;
    clock.start();
    data.loadingFinished(true); // finalises the log; the chart reacts through its slots
    const double loaded = elapsedMs(clock);

    // The chart's own reaction to a loaded log, once more on its own.
    const double reactionCpu = threadCpuMs();
    clock.start();
    graph.sensorsUpdated(&data.package().sensors());
    graph.logFileLoaded();
    figures.reaction = elapsedMs(clock);
    const double reactionCpuMs = threadCpuMs() - reactionCpu;
    figures.finalise = std::max(0.0, loaded - figures.reaction);

    figures.whole = drawFrames(graph, target, frames, width, height);
    ChartRenderer& chart = graph.renderer();
    chart.timeFrom = int64_t(count) * StepMs / 2 - 30000;
    chart.timeWindow = 60000;
    figures.minute = drawFrames(graph, target, frames, width, height);

    // A recording: live samples, each added with its extremes and index as
    // the frame decoder adds them.
    TelemetryVar recorded(1, QStringLiteral("Live"), QStringLiteral("V"));
    const int liveSamples = 1000000;
    clock.start();
    for (int i = 0; i < liveSamples; ++i)
        recorded.addValue(TelemetryValue(1, 1, i % 977, i * StepMs), true);
    figures.liveNs = double(clock.nsecsElapsed()) / liveSamples;

    figures.longestStep
        = std::max({ figures.reaction, figures.whole.longestCurvePoints, figures.minute.longestCurvePoints });
    figures.longestStepCpu = std::max(
        { reactionCpuMs, figures.whole.longestCurvePointsCpu, figures.minute.longestCurvePointsCpu });
    figures.longestFrame = std::max(figures.whole.longest, figures.minute.longest);
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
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

    FrameTarget target(width, height);
    std::printf("chart %dx%d, %d curves at 50 samples a second, %d frames per case, drawn on %s\n", width,
        height, Curves, frames, qPrintable(target.name));
    std::printf("%-9s %-10s %13s %11s %12s %11s %18s\n", "per curve", "view", "points drawn", "first (ms)",
        "median (ms)", "first/later", "curve points (ms)");
    // The window has been drawn before a log opens, as in the program: fonts
    // and glyphs are ready.
    measure(1000, target, 1, width, height);
    const int counts[2] = { 10000, 5000000 };
    LogFigures figures[2];
    for (int c = 0; c < 2; ++c) {
        figures[c] = measure(counts[c], target, frames, width, height);
        const LogFigures& f = figures[c];
        for (const Frames* view : { &f.whole, &f.minute }) {
            std::printf("%-9d %-10s %13d %11.2f %12.2f %11.2f %18.2f\n", counts[c],
                view == &f.whole ? "whole log" : "1 minute", view->points, view->first, view->median,
                view->first / view->median, view->curvePoints);
        }
        std::printf("%-9d finalising the loaded log (extremes index included) %.1f ms; the chart's reaction "
                    "%.2f ms; a recorded live sample %.0f ns; longest chart step %.2f ms (%.2f ms of CPU), "
                    "longest frame %.2f ms\n",
            counts[c], f.finalise, f.reaction, f.liveNs, f.longestStep, f.longestStepCpu, f.longestFrame);
    }
    const LogFigures& big = figures[1];
    const double opening = (big.reaction + big.whole.first) / big.whole.median;
    const double minuteRatio = big.minute.median / figures[0].minute.median;
    const double longestStep = std::max(figures[0].longestStep, big.longestStep);
    const double longestStepCpu = std::max(figures[0].longestStepCpu, big.longestStepCpu);
    const double longestFrame = std::max(figures[0].longestFrame, big.longestFrame);
    std::printf("targets: opening the long log and its first frame %.2fx a later frame (at most 2: %s); "
                "1-minute window long/short %.2fx (at most 2: %s); longest step of the chart's own work "
                "%.1f ms of CPU, %.1f ms by the wall clock of this machine (at most 100 of CPU: %s); longest "
                "whole frame, painting on %s included, %.1f ms (at most 100: %s)\n",
        opening, opening <= 2 ? "meets" : "MISSES", minuteRatio, minuteRatio <= 2 ? "meets" : "MISSES",
        longestStepCpu, longestStep, longestStepCpu <= 100 ? "meets" : "MISSES", qPrintable(target.name),
        longestFrame, longestFrame <= 100 ? "meets" : "MISSES");
    return 0;
}
