// Speed and memory of the log readers and the writer on large logs.
//
// The NMEA comparison runs gpsbabel when it is on PATH (bench/install-gpsbabel.sh);
// without it the comparison is skipped.
//
// Usage: bench_logs [native samples, default 5000000] [NMEA fixes, default 1000000]

#include "bench/BenchLibrary.h"
#include "bench/BenchTools.h"
#include "bench/BufferedFile.h"
#include "telemetry/TelemetryData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace {

constexpr int devices = 4;
constexpr int paramsPerDevice = 5;
constexpr int tickMs = 20;

uint32_t deviceId(int device)
{
    return 0x00A40000u + uint32_t(device + 1) * 0x101u;
}

// A native log of about the given number of samples: each device samples all
// its parameters every tick; messages and alarms come now and then.
bool writeNativeLog(const QString& path, qint64 samples)
{
    BufferedFile out(path);
    out.append(std::string("# Benchmark flight\n# Generated samples\n"));
    char line[512];
    for (int d = 0; d < devices; ++d) {
        const uint32_t id = deviceId(d);
        out.append(line,
            std::snprintf(
                line, sizeof(line), "000000000;%05u%05u;0;Device %d; \n", id & 0xFFFF, id >> 16, d));
        for (int p = 1; p <= paramsPerDevice; ++p) {
            out.append(line,
                std::snprintf(line, sizeof(line), "000000000;%05u%05u;%d;Parameter %d;%s\n", id & 0xFFFF,
                    id >> 16, p, p,
                    p == 1       ? "m"
                        : p == 2 ? "m/s"
                                 : "V"));
        }
    }
    uint32_t random = 2463534242u;
    int values[devices][paramsPerDevice] = {};
    const qint64 ticks = samples / (devices * paramsPerDevice);
    for (qint64 tick = 0; tick < ticks; ++tick) {
        const qint64 time = tick * tickMs + 1;
        for (int d = 0; d < devices; ++d) {
            const uint32_t id = deviceId(d);
            int length = std::snprintf(
                line, sizeof(line), "%09lld;%05u%05u", static_cast<long long>(time), id & 0xFFFF, id >> 16);
            for (int p = 0; p < paramsPerDevice; ++p) {
                values[d][p] += int(nextRandom(random) % 21) - 10;
                const int type = p < 2 ? 1 : 8;
                length += std::snprintf(line + length, sizeof(line) - size_t(length), ";%d;%d;%d;%d", p + 1,
                    type, p % 3, type == 1 ? int(int16_t(values[d][p])) : values[d][p]);
            }
            line[length++] = '\n';
            out.append(line, length);
        }
        if (tick % 997 == 500) {
            out.append(line,
                std::snprintf(line, sizeof(line), "%09lld;%05u%05u;15;16;0;Message %lld;2;0\n",
                    static_cast<long long>(time), deviceId(0) & 0xFFFF, deviceId(0) >> 16,
                    static_cast<long long>(tick)));
        }
        if (tick % 4999 == 100)
            out.append(line,
                std::snprintf(line, sizeof(line), "%09lld;0000000000;15;16;0;Alarm: A;7;65\n",
                    static_cast<long long>(time)));
    }
    return out.finish();
}

qint64 sampleCount(const TelemetryDataPackage& package)
{
    qint64 count = 0;
    for (const TelemetrySensor& sensor : package.sensors()) {
        for (const TelemetryVar& var : sensor.vars())
            count += var.values().size();
    }
    return count;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir folder;
    if (!useTemporaryDataFolders(folder))
        return 1;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_logs"));
    const QStringList arguments = app.arguments();
    const qint64 samples = arguments.size() > 1 ? arguments.at(1).toLongLong() : 5000000;
    const qint64 fixes = arguments.size() > 2 ? arguments.at(2).toLongLong() : 1000000;
    const BenchLibrary library;

    const QString nativePath = folder.filePath(QStringLiteral("flight.log"));
    const QString savedPath = folder.filePath(QStringLiteral("saved.log"));
    const QString nmeaPath = folder.filePath(QStringLiteral("track.nmea"));
    if (!writeNativeLog(nativePath, samples) || !writeNmeaLog(nmeaPath, fixes)) {
        std::fprintf(stderr, "cannot write the benchmark files\n");
        return 1;
    }
    const qint64 nativeBytes = QFileInfo(nativePath).size();
    const qint64 nmeaBytes = QFileInfo(nmeaPath).size();

    bool ok = true;
    {
        TelemetryData model;
        const bool peakReset = resetPeak();
        const qint64 baseline = statusBytes("VmRSS");
        QElapsedTimer timer;
        timer.start();
        const bool loaded = model.loadLogFile(nativePath);
        const qint64 loadNs = timer.nsecsElapsed();
        const qint64 peak = statusBytes("VmHWM");
        const qint64 loadedSamples = sampleCount(model.package());
        const double loadSeconds = double(loadNs) / 1e9;
        const qint64 growth = peak - baseline;
        std::printf("native load: %s, %lld samples, %.1f MB, %.3f s: %.2f M samples/s, %.1f MB/s\n",
            loaded ? "ok" : "FAILED", static_cast<long long>(loadedSamples), megabytes(nativeBytes),
            loadSeconds, double(loadedSamples) / loadSeconds / 1e6, megabytes(nativeBytes) / loadSeconds);
        std::printf(
            "native load peak memory: %.1f MB resident, %.1f MB above the start (%.1f bytes per sample)%s\n",
            megabytes(peak), megabytes(growth), double(growth) / double(loadedSamples),
            peakReset ? "" : " [peak not reset: includes earlier phases]");
        const bool fastEnough = double(loadedSamples) / loadSeconds >= 3e6;
        const bool smallEnough = growth <= 64 * loadedSamples + nativeBytes;
        std::printf("native load targets: %s 3 M samples/s, %s 64 bytes per sample beyond the file size\n",
            fastEnough ? "meets" : "MISSES", smallEnough ? "within" : "EXCEEDS");
        ok = ok && loaded
            && loadedSamples == samples / (devices * paramsPerDevice) * (devices * paramsPerDevice);

        timer.start();
        const bool saved = model.package().saveLogFile(savedPath);
        const double saveSeconds = double(timer.nsecsElapsed()) / 1e9;
        const qint64 savedBytes = QFileInfo(savedPath).size();
        std::printf("native save: %s, %.1f MB, %.3f s: %.2f M samples/s, %.1f MB/s\n",
            saved ? "ok" : "FAILED", megabytes(savedBytes), saveSeconds,
            double(loadedSamples) / saveSeconds / 1e6, megabytes(savedBytes) / saveSeconds);
        ok = ok && saved;
    }

    double nmeaSeconds = 0;
    {
        TelemetryData model;
        QElapsedTimer timer;
        timer.start();
        const bool loaded = model.loadLogFile(nmeaPath);
        nmeaSeconds = double(timer.nsecsElapsed()) / 1e9;
        const qint64 loadedSamples = sampleCount(model.package());
        std::printf("NMEA load: %s, %lld fixes, %lld samples, %.1f MB, %.3f s: %.2f M fixes/s, %.1f MB/s\n",
            loaded ? "ok" : "FAILED", static_cast<long long>(fixes), static_cast<long long>(loadedSamples),
            megabytes(nmeaBytes), nmeaSeconds, double(fixes) / nmeaSeconds / 1e6,
            megabytes(nmeaBytes) / nmeaSeconds);
        ok = ok && loaded;
    }

    const double babelSeconds = timeGpsbabel({ QStringLiteral("-t"), QStringLiteral("-i"),
        QStringLiteral("nmea"), QStringLiteral("-f"), nmeaPath, QStringLiteral("-o"),
        QStringLiteral("unicsv"), QStringLiteral("-F"), QStringLiteral("/dev/null") });
    if (babelSeconds > 0) {
        const double ratio = babelSeconds / nmeaSeconds;
        std::printf("gpsbabel parse: %.3f s; NMEA load is %.1f times as fast (target at least 2): %s\n",
            babelSeconds, ratio, ratio >= 2 ? "meets" : "MISSES");
    }
    return ok ? 0 : 1;
}
