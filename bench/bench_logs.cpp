// Speed and memory of the log readers on large logs, each load in a child
// process of its own so that its peak memory is its own, in paired runs with
// the floor or the peer it is compared with:
// - the native log of 5 million samples against `wc -l` on the same file;
// - the NMEA track of 1 million fixes against the parse alone of
//   `TZ=UTC gpsbabel -t -i nmea -f FILE`, time and peak resident memory of
//   both children from wait4.
// gpsbabel is not part of the build: bench/install-gpsbabel.sh installs it;
// without it the program says so and ends with status 2.
// The medians of the runs are printed with the ratios and the targets.
//
// Usage: bench_logs [native samples, default 5000000] [NMEA fixes, default 1000000] [runs, default 5]
//        bench_logs --load native|nmea FILE   (the child: one load, figures on stdout)

#include "bench/BenchLibrary.h"
#include "bench/BenchTools.h"
#include "bench/BufferedFile.h"
#include "telemetry/TelemetryData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

qint64 sampleCount(const TelemetryDataPackage& package)
{
    qint64 count = 0;
    for (const TelemetrySensor& sensor : package.sensors()) {
        for (const TelemetryVar& var : sensor.vars())
            count += var.values().size();
    }
    return count;
}

// The child: loads one file as the program does (sensor defaults in a library
// database of its own) and prints the load time in ns, the samples, the
// resident memory before the load and its peak, and for a native log the time
// of writing it again.
int loadInChild(const QString& kind, const QString& path)
{
    const BenchLibrary library;
    TelemetryData model;
    const qint64 baseline = statusBytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const bool loaded = model.loadLogFile(path);
    const qint64 loadNs = timer.nsecsElapsed();
    const qint64 peak = statusBytes("VmHWM");
    qint64 saveNs = 0;
    if (loaded && kind == QLatin1String("native")) {
        const QString savedPath = path + QStringLiteral(".saved.log");
        timer.start();
        const bool saved = model.package().saveLogFile(savedPath);
        saveNs = saved ? timer.nsecsElapsed() : -1;
        QFile::remove(savedPath);
    }
    std::printf("%lld %lld %lld %lld %lld\n", static_cast<long long>(loaded ? loadNs : -1),
        static_cast<long long>(sampleCount(model.package())), static_cast<long long>(baseline),
        static_cast<long long>(peak), static_cast<long long>(saveNs));
    return loaded ? 0 : 1;
}

// The figures a child of ours printed.
struct LoadFigures
{
    bool ok = false;
    double loadSeconds = 0;
    qint64 samples = 0;
    qint64 baseline = 0;
    qint64 peak = 0;
    double saveSeconds = 0;
    double processSeconds = 0;
    qint64 processPeak = 0;
};

LoadFigures loadFigures(const ChildRun& run)
{
    LoadFigures figures;
    const QList<QByteArray> fields = run.output.trimmed().split(' ');
    if (!run.ok || fields.size() != 5)
        return figures;
    figures.loadSeconds = double(fields.at(0).toLongLong()) / 1e9;
    figures.samples = fields.at(1).toLongLong();
    figures.baseline = fields.at(2).toLongLong();
    figures.peak = fields.at(3).toLongLong();
    figures.saveSeconds = double(fields.at(4).toLongLong()) / 1e9;
    figures.processSeconds = run.seconds;
    figures.processPeak = run.peakBytes;
    figures.ok = fields.at(0).toLongLong() > 0;
    return figures;
}

template<typename T, typename F> double median(const std::vector<T>& runs, F figure)
{
    std::vector<double> values;
    for (const T& run : runs)
        values.push_back(double(figure(run)));
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values.at(values.size() / 2);
}

const char* verdict(bool met)
{
    return met ? "meets" : "MISSES";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::string(argv[1]) == "--load") {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("bench_logs"));
        return loadInChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }

    // The children inherit the temporary data folders.
    QTemporaryDir folder;
    if (!useTemporaryDataFolders(folder))
        return 1;
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qint64 samples = arguments.size() > 1 ? arguments.at(1).toLongLong() : 5000000;
    const qint64 fixes = arguments.size() > 2 ? arguments.at(2).toLongLong() : 1000000;
    const int runs = arguments.size() > 3 ? arguments.at(3).toInt() : 5;
    if (samples < nativeSamplesPerTick || fixes < 1 || runs < 1) {
        std::fprintf(stderr, "usage: bench_logs [native samples >= 20] [NMEA fixes >= 1] [runs >= 1]\n");
        return 1;
    }

    const QString nativePath = folder.filePath(QStringLiteral("flight.log"));
    const QString nmeaPath = folder.filePath(QStringLiteral("track.nmea"));
    if (!writeNativeLog(nativePath, samples) || !writeNmeaLog(nmeaPath, fixes)) {
        std::fprintf(stderr, "cannot write the benchmark files\n");
        return 1;
    }
    const qint64 nativeBytes = QFileInfo(nativePath).size();
    const qint64 nmeaBytes = QFileInfo(nmeaPath).size();
    const QString self = QCoreApplication::applicationFilePath();
    const qint64 expectedSamples = samples / (nativeSamplesPerTick) * (nativeSamplesPerTick);
    bool ok = true;

    std::printf("native log: %lld samples, %.1f MB; %d paired runs (load, then wc -l)\n",
        static_cast<long long>(expectedSamples), megabytes(nativeBytes), runs);
    std::vector<LoadFigures> native;
    std::vector<ChildRun> wc;
    for (int r = 0; r < runs; ++r) {
        native.push_back(loadFigures(
            runChild({ self, QStringLiteral("--load"), QStringLiteral("native"), nativePath }, false)));
        wc.push_back(runChild({ QStringLiteral("wc"), QStringLiteral("-l"), nativePath }, false));
        const LoadFigures& n = native.back();
        ok = ok && n.ok && wc.back().ok && n.samples == expectedSamples;
        std::printf("  run %d: load %.3f s (%.2f M samples/s), peak %.1f MB above %.1f MB; save %.3f s; "
                    "wc -l %.3f s\n",
            r + 1, n.loadSeconds, double(n.samples) / n.loadSeconds / 1e6, megabytes(n.peak - n.baseline),
            megabytes(n.baseline), n.saveSeconds, wc.back().seconds);
    }
    if (!ok) {
        std::printf("native load FAILED\n");
        return 1;
    }
    const double loadSeconds = median(native, [](const LoadFigures& f) { return f.loadSeconds; });
    const double growth = median(native, [](const LoadFigures& f) { return f.peak - f.baseline; });
    const double wcSeconds = median(wc, [](const ChildRun& run) { return run.seconds; });
    const double rate = double(expectedSamples) / loadSeconds;
    const double budget = double(nativeBytes) + 24.0 * double(expectedSamples);
    std::printf("native load, medians: %.3f s, %.2f M samples/s, %.1f MB/s; wc -l %.3f s (the load takes "
                "%.1f times as long)\n",
        loadSeconds, rate / 1e6, megabytes(nativeBytes) / loadSeconds, wcSeconds, loadSeconds / wcSeconds);
    std::printf(
        "native load memory, median: %.1f MB above the start, %.1f bytes per sample; budget file size "
        "+ 24 bytes per sample = %.1f MB (%.2f of it)\n",
        megabytes(qint64(growth)), growth / double(expectedSamples), megabytes(qint64(budget)),
        growth / budget);
    std::printf("native save, median: %.3f s, %.2f M samples/s\n",
        median(native, [](const LoadFigures& f) { return f.saveSeconds; }),
        double(expectedSamples) / median(native, [](const LoadFigures& f) { return f.saveSeconds; }) / 1e6);
    std::printf("native targets: %s 8 M samples/s (%.2f of it); %s file size + 24 bytes per sample\n",
        verdict(rate >= 8e6), rate / 8e6, growth <= budget ? "within" : "EXCEEDS");

    std::printf("\nNMEA track: %lld fixes, %.1f MB; %d paired runs (load, then the parse alone of TZ=UTC "
                "gpsbabel -t -i nmea -f FILE)\n",
        static_cast<long long>(fixes), megabytes(nmeaBytes), runs);
    bool babelRuns = true;
    std::vector<LoadFigures> nmea;
    std::vector<ChildRun> babel;
    for (int r = 0; r < runs; ++r) {
        nmea.push_back(loadFigures(
            runChild({ self, QStringLiteral("--load"), QStringLiteral("nmea"), nmeaPath }, false)));
        const LoadFigures& n = nmea.back();
        ok = ok && n.ok;
        std::printf("  run %d: load %.3f s (process %.3f s), peak %.1f MB", r + 1, n.loadSeconds,
            n.processSeconds, megabytes(n.processPeak));
        if (babelRuns) {
            babel.push_back(runGpsbabel({ QStringLiteral("-t"), QStringLiteral("-i"), QStringLiteral("nmea"),
                QStringLiteral("-f"), nmeaPath }));
            babelRuns = babel.back().ok;
            if (babelRuns)
                std::printf("; gpsbabel %.3f s, peak %.1f MB", babel.back().seconds,
                    megabytes(babel.back().peakBytes));
        }
        std::printf("\n");
    }
    if (!ok) {
        std::printf("NMEA load FAILED\n");
        return 1;
    }
    const double nmeaProcess = median(nmea, [](const LoadFigures& f) { return f.processSeconds; });
    const double nmeaPeak = median(nmea, [](const LoadFigures& f) { return f.processPeak; });
    std::printf("NMEA load, medians: %.3f s in the loader, %.3f s for the whole process, %.2f M fixes/s; "
                "peak %.1f MB, %lld samples\n",
        median(nmea, [](const LoadFigures& f) { return f.loadSeconds; }), nmeaProcess,
        double(fixes) / nmeaProcess / 1e6, megabytes(qint64(nmeaPeak)),
        static_cast<long long>(nmea.front().samples));
    if (!babelRuns) {
        std::printf("NMEA targets NOT CHECKED: gpsbabel did not run\n");
        return 2;
    }
    const double babelSeconds = median(babel, [](const ChildRun& run) { return run.seconds; });
    const double babelPeak = median(babel, [](const ChildRun& run) { return run.peakBytes; });
    std::printf(
        "gpsbabel parse alone, medians: %.3f s, peak %.1f MB\n", babelSeconds, megabytes(qint64(babelPeak)));
    std::printf("NMEA targets: %s 4 times as fast as gpsbabel (%.1f times, process against process); "
                "peak memory %s gpsbabel's (%.1f MB against %.1f MB, %.2f of it)\n",
        verdict(babelSeconds >= 4 * nmeaProcess), babelSeconds / nmeaProcess,
        nmeaPeak < babelPeak ? "below" : "NOT BELOW", megabytes(qint64(nmeaPeak)),
        megabytes(qint64(babelPeak)), nmeaPeak / babelPeak);
    return 0;
}
