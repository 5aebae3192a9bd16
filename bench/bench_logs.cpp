// Speed and memory of the log readers and the writer on large logs.
//
// The NMEA comparison runs gpsbabel when it is on PATH (apt-get install gpsbabel);
// without it the comparison is skipped.
//
// Usage: bench_logs [native samples, default 5000000] [NMEA fixes, default 1000000]

#include "bench/ProcessMemory.h"
#include "core/AppConfig.h"
#include "storage/DatabaseManager.h"
#include "telemetry/TelemetryData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace {

constexpr int devices = 4;
constexpr int paramsPerDevice = 5;
constexpr int tickMs = 20;

// Writes text through a large buffer; false once a write has failed.
class BufferedFile
{
public:
    explicit BufferedFile(const QString& path)
        : file(path)
    {
        ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        buffer.reserve(1 << 20);
    }
    void append(const char* text, int length)
    {
        buffer.append(text, size_t(length));
        if (buffer.size() >= (1 << 20))
            flush();
    }
    void append(const std::string& text) { append(text.data(), int(text.size())); }
    bool finish()
    {
        flush();
        file.close();
        return ok && file.error() == QFileDevice::NoError;
    }

private:
    void flush()
    {
        if (ok && file.write(buffer.data(), qint64(buffer.size())) != qint64(buffer.size()))
            ok = false;
        buffer.clear();
    }

    QFile file;
    std::string buffer;
    bool ok = false;
};

uint32_t nextRandom(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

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

std::string withChecksum(const char* body)
{
    int sum = 0;
    for (const char* c = body; *c; ++c)
        sum ^= static_cast<unsigned char>(*c);
    char tail[8];
    std::snprintf(tail, sizeof(tail), "*%02X\r\n", sum);
    return std::string("$") + body + tail;
}

// One GGA and one RMC sentence per second, starting before a midnight.
bool writeNmeaLog(const QString& path, qint64 fixes)
{
    BufferedFile out(path);
    char body[128];
    const qint64 start = 23 * 3600;
    for (qint64 i = 0; i < fixes; ++i) {
        const qint64 second = (start + i) % 86400;
        const int day = int(1 + (start + i) / 86400 % 28);
        const int hh = int(second / 3600), mm = int(second / 60 % 60), ss = int(second % 60);
        const double latMinutes = double(i % 6000) / 1000.0;
        const double lonMinutes = double(i % 7777) / 1000.0;
        std::snprintf(body, sizeof(body),
            "GPGGA,%02d%02d%02d.00,49%07.4f,N,016%07.4f,E,1,08,0.9,%.1f,M,46.9,M,,", hh, mm, ss, latMinutes,
            lonMinutes, 250.0 + double(i % 1000) / 10.0);
        out.append(withChecksum(body));
        std::snprintf(body, sizeof(body),
            "GPRMC,%02d%02d%02d.00,A,49%07.4f,N,016%07.4f,E,022.4,084.4,%02d0324,003.1,W", hh, mm, ss,
            latMinutes, lonMinutes, day);
        out.append(withChecksum(body));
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
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // The loaders store sensor defaults: keep them away from the user's database.
    qputenv("XDG_DATA_HOME", QDir(folder.path()).filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(folder.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_logs"));
    const QStringList arguments = app.arguments();
    const qint64 samples = arguments.size() > 1 ? arguments.at(1).toLongLong() : 5000000;
    const qint64 fixes = arguments.size() > 2 ? arguments.at(2).toLongLong() : 1000000;
    // The loaders look up and store sensor defaults in the library database, as in the program;
    // the settings make its folder.
    AppConfig& config = AppConfig::instance();
    DatabaseManager database;
    database.open();
    database.initDatabase();
    config.database = &database;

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

    const QString gpsbabel = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
    if (gpsbabel.isEmpty()) {
        std::printf("gpsbabel comparison skipped: gpsbabel is not on PATH\n");
    } else {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        process.start(gpsbabel,
            { QStringLiteral("-t"), QStringLiteral("-i"), QStringLiteral("nmea"), QStringLiteral("-f"),
                nmeaPath, QStringLiteral("-o"), QStringLiteral("unicsv"), QStringLiteral("-F"),
                QStringLiteral("/dev/null") });
        const bool finished = process.waitForFinished(-1);
        const double babelSeconds = double(timer.nsecsElapsed()) / 1e9;
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            std::printf("gpsbabel comparison failed: gpsbabel did not finish cleanly\n");
        } else {
            const double ratio = babelSeconds / nmeaSeconds;
            std::printf("gpsbabel parse: %.3f s; NMEA load is %.1f times as fast (target at least 2): %s\n",
                babelSeconds, ratio, ratio >= 2 ? "meets" : "MISSES");
        }
    }
    config.database = nullptr;
    return ok ? 0 : 1;
}
