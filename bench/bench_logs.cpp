// Speed and memory of the log readers on large logs, each load in a child
// process of its own so that its peak memory is its own, in paired runs with
// the floor or the peer it is compared with:
// - the native log of 5 million samples against `wc -l` on the same file;
// - the NMEA track of 1 million fixes against the parse alone of
//   `TZ=UTC gpsbabel -t -i nmea -f FILE`, time and peak resident memory of
//   both children from wait4.
// gpsbabel is not part of the build: bench/install-gpsbabel.sh installs it.
// The medians of the runs are printed with the ratios and the targets.
//
// Usage: bench_logs [native samples, default 5000000] [NMEA fixes, default 1000000] [runs, default 5]
//        bench_logs --load native|nmea FILE   (the child: one load, figures on stdout)

#include "core/AppConfig.h"
#include "storage/DatabaseManager.h"
#include "telemetry/TelemetryData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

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

// A value of /proc/self/status in bytes ("VmHWM", "VmRSS").
qint64 statusBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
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

// The child: loads one file as the program does (sensor defaults in a library
// database of its own) and prints the load time in ns, the samples, the
// resident memory before the load and its peak, and for a native log the time
// of writing it again.
int loadInChild(const QString& kind, const QString& path)
{
    AppConfig& config = AppConfig::instance();
    DatabaseManager database;
    database.open();
    database.initDatabase();
    config.database = &database;
    int result = 1;
    {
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
        result = loaded ? 0 : 1;
    }
    config.database = nullptr;
    return result;
}

// What a child took: wall time, peak resident memory, and its standard output.
struct ChildRun
{
    bool ok = false;
    double seconds = 0;
    qint64 peakBytes = 0;
    QByteArray output;
};

ChildRun runChild(const std::vector<std::string>& arguments, const QString& outputPath, bool utc)
{
    ChildRun run;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (!utc || std::string(*variable).rfind("TZ=", 0) != 0)
            environment.emplace_back(*variable);
    }
    if (utc)
        environment.emplace_back("TZ=UTC");
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    const QByteArray output = QFile::encodeName(outputPath);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, STDOUT_FILENO, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.peakBytes = qint64(usage.ru_maxrss) * 1024;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    QFile file(outputPath);
    if (file.open(QIODevice::ReadOnly))
        run.output = file.readAll();
    return run;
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

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // The loaders store sensor defaults: the children keep them away from the user's database.
    qputenv("XDG_DATA_HOME", QDir(folder.path()).filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(folder.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qint64 samples = arguments.size() > 1 ? arguments.at(1).toLongLong() : 5000000;
    const qint64 fixes = arguments.size() > 2 ? arguments.at(2).toLongLong() : 1000000;
    const int runs = arguments.size() > 3 ? arguments.at(3).toInt() : 5;
    if (samples < devices * paramsPerDevice || fixes < 1 || runs < 1) {
        std::fprintf(stderr, "usage: bench_logs [native samples >= 20] [NMEA fixes >= 1] [runs >= 1]\n");
        return 1;
    }

    const QString nativePath = folder.filePath(QStringLiteral("flight.log"));
    const QString nmeaPath = folder.filePath(QStringLiteral("track.nmea"));
    const QString outputPath = folder.filePath(QStringLiteral("child.out"));
    if (!writeNativeLog(nativePath, samples) || !writeNmeaLog(nmeaPath, fixes)) {
        std::fprintf(stderr, "cannot write the benchmark files\n");
        return 1;
    }
    const qint64 nativeBytes = QFileInfo(nativePath).size();
    const qint64 nmeaBytes = QFileInfo(nmeaPath).size();
    const std::string self = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    const std::string nativeFile = QFile::encodeName(nativePath).toStdString();
    const std::string nmeaFile = QFile::encodeName(nmeaPath).toStdString();
    const qint64 expectedSamples = samples / (devices * paramsPerDevice) * (devices * paramsPerDevice);
    bool ok = true;

    std::printf("native log: %lld samples, %.1f MB; %d paired runs (load, then wc -l)\n",
        static_cast<long long>(expectedSamples), megabytes(nativeBytes), runs);
    std::vector<LoadFigures> native;
    std::vector<ChildRun> wc;
    for (int r = 0; r < runs; ++r) {
        native.push_back(loadFigures(runChild({ self, "--load", "native", nativeFile }, outputPath, false)));
        wc.push_back(runChild({ "wc", "-l", nativeFile }, outputPath, false));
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

    const QString gpsbabel = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
    std::printf("\nNMEA track: %lld fixes, %.1f MB; %d paired runs (load, then gpsbabel)\n",
        static_cast<long long>(fixes), megabytes(nmeaBytes), runs);
    if (gpsbabel.isEmpty()) {
        std::printf("gpsbabel is NOT INSTALLED: the NMEA comparison cannot be made. Install it with "
                    "bench/install-gpsbabel.sh (apt-get install gpsbabel) and run again.\n");
    }
    std::vector<LoadFigures> nmea;
    std::vector<ChildRun> babel;
    for (int r = 0; r < runs; ++r) {
        nmea.push_back(loadFigures(runChild({ self, "--load", "nmea", nmeaFile }, outputPath, false)));
        const LoadFigures& n = nmea.back();
        ok = ok && n.ok;
        std::printf("  run %d: load %.3f s (process %.3f s), peak %.1f MB", r + 1, n.loadSeconds,
            n.processSeconds, megabytes(n.processPeak));
        if (!gpsbabel.isEmpty()) {
            babel.push_back(
                runChild({ QFile::encodeName(gpsbabel).toStdString(), "-t", "-i", "nmea", "-f", nmeaFile },
                    outputPath, true));
            ok = ok && babel.back().ok;
            std::printf(
                "; gpsbabel %.3f s, peak %.1f MB", babel.back().seconds, megabytes(babel.back().peakBytes));
        }
        std::printf("\n");
    }
    if (!ok) {
        std::printf("NMEA load or gpsbabel FAILED\n");
        return 1;
    }
    const double nmeaProcess = median(nmea, [](const LoadFigures& f) { return f.processSeconds; });
    const double nmeaPeak = median(nmea, [](const LoadFigures& f) { return f.processPeak; });
    std::printf("NMEA load, medians: %.3f s in the loader, %.3f s for the whole process, %.2f M fixes/s; "
                "peak %.1f MB, %lld samples\n",
        median(nmea, [](const LoadFigures& f) { return f.loadSeconds; }), nmeaProcess,
        double(fixes) / nmeaProcess / 1e6, megabytes(qint64(nmeaPeak)),
        static_cast<long long>(nmea.front().samples));
    if (gpsbabel.isEmpty())
        return 2;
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
