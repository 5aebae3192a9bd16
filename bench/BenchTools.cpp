/*
 * Writes made-up flight logs and measures what it costs to read them, in this process and in
 * others. The two log writers build their text line by line through a BufferedFile and use no
 * clock and no outside randomness, so equal arguments give equal files. Memory and thread times of
 * the running process come from Linux's /proc. Another program is spawned with its output caught
 * in a temporary file and timed until it ends; the gpsbabel calls are thin layers over that.
 */
#include "bench/BenchTools.h"

#include "bench/BufferedFile.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// The checksum is the XOR of the characters between $ and *, both left out. It never exceeds one
// byte, so two hex digits hold it and tail has room to spare.
std::string withChecksum(const char* body)
{
    int sum = 0;
    for (const char* c = body; *c; ++c)
        sum ^= static_cast<unsigned char>(*c);
    char tail[8];
    std::snprintf(tail, sizeof(tail), "*%02X\r\n", sum);
    return std::string("$") + body + tail;
}

constexpr int devices = 4;
constexpr int paramsPerDevice = 5;
constexpr int tickMs = 20;
// writeNativeLog divides by the header's constant to get its ticks, so the build stops if the two
// drift apart.
static_assert(devices * paramsPerDevice == nativeSamplesPerTick, "one sample of every parameter a tick");

// Device 0 gets 0x00A40101. The log prints the low half first, then the high one, five decimal
// digits each: 257 and 164 become 0025700164.
uint32_t deviceId(int device)
{
    return 0x00A40000u + uint32_t(device + 1) * 0x101u;
}

} // namespace

bool makeTransmitterRoot(const QString& root)
{
    QDir dir(root);
    if (!dir.mkpath(QStringLiteral("Config")))
        return false;
    BufferedFile config(dir.filePath(QStringLiteral("Config/Config.jsn")));
    config.append(std::string(R"({"hw":677,"version":"4.23"})"));
    return config.finish();
}

// A xorshift generator: a state of zero would stay zero for good, so the seed must be something
// else.
quint32 nextRandom(quint32& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Has to run before anything looks up its data or settings folder, and the folder must outlive
// their use, as QTemporaryDir by default deletes it when destroyed.
bool useTemporaryDataFolders(const QTemporaryDir& folder)
{
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return false;
    }
    qputenv("XDG_DATA_HOME", QDir(folder.path()).filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(folder.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    return true;
}

bool writeNativeLog(const QString& path, qint64 samples, const char* title)
{
    BufferedFile out(path);
    out.append(std::string("# ") + title + "\n# Generated samples\n");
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
    quint32 random = 2463534242u;
    int values[devices][paramsPerDevice] = {};
    // Only whole ticks are written: with 20 samples a tick, 50 samples asked for give 2 ticks and
    // 40 samples.
    const qint64 ticks = samples / nativeSamplesPerTick;
    for (qint64 tick = 0; tick < ticks; ++tick) {
        // Data starts at 1 ms, after the header lines' zero time; tick 3 is at 61 ms.
        const qint64 time = tick * tickMs + 1;
        for (int d = 0; d < devices; ++d) {
            const uint32_t id = deviceId(d);
            int length = std::snprintf(
                line, sizeof(line), "%09lld;%05u%05u", static_cast<long long>(time), id & 0xFFFF, id >> 16);
            for (int p = 0; p < paramsPerDevice; ++p) {
                // A random walk in steps of -10 to 10, so neighbouring values stay close together.
                values[d][p] += int(nextRandom(random) % 21) - 10;
                const int type = p < 2 ? 1 : 8;
                // Type 1 values are cut to 16 bits, so a walk that leaves that range wraps around;
                // type 8 values are written whole.
                length += std::snprintf(line + length, sizeof(line) - size_t(length), ";%d;%d;%d;%d", p + 1,
                    type, p % 3, type == 1 ? int(int16_t(values[d][p])) : values[d][p]);
            }
            // Overwrites the terminating zero, so the line is no C string from here on and its
            // length must go along.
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

bool writeNmeaLog(const QString& path, qint64 fixes)
{
    BufferedFile out(path);
    char body[128];
    // Starting at 23:00:00 takes a log of more than 3600 fixes over midnight: fix 3600 has time
    // 00:00:00 and day 2.
    const qint64 start = 23 * 3600;
    for (qint64 i = 0; i < fixes; ++i) {
        const qint64 second = (start + i) % 86400;
        // The day runs from 1 to 28 and starts over, so it is valid in any month.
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

// Returns -1 when the file or the key is missing. A line such as "VmHWM: 5124 kB" gives 5124 *
// 1024 = 5246976.
qint64 statusBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    // Files in /proc report a size of zero, so the end is told by an empty read; a blank line
    // would still hold its newline.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// Writing 5 here makes Linux set the process's peak resident size back to its present size.
bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

ChildRun runChild(const QStringList& command, bool utc)
{
    ChildRun run;
    // A file, unlike a pipe, cannot fill up and block the child while the parent only waits.
    QTemporaryFile output;
    if (command.isEmpty() || !output.open())
        return run;
    std::vector<QByteArray> arguments;
    for (const QString& argument : command)
        arguments.push_back(QFile::encodeName(argument));
    // These pointers lead into the byte arrays above, which must stay unchanged until the spawn;
    // the same holds for envp.
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> environment;
    for (char** variable = environ; *variable; ++variable) {
        // An inherited TZ is dropped, so that the one added below is the only one.
        if (!utc || std::strncmp(*variable, "TZ=", 3) != 0)
            environment.emplace_back(*variable);
    }
    if (utc)
        environment.emplace_back("TZ=UTC");
    std::vector<char*> envp;
    for (QByteArray& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output.handle(), STDOUT_FILENO);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage {};
    // Reports this child's own usage, where getrusage would give the largest peak among all
    // children waited for.
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.peakBytes = qint64(usage.ru_maxrss) * 1024; // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Opened anew to read from the start: the child's output shares its file position with the
    // first handle.
    QFile written(output.fileName());
    if (written.open(QIODevice::ReadOnly))
        run.output = written.readAll();
    return run;
}

ChildRun runGpsbabel(const QStringList& arguments)
{
    const QString gpsbabel = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
    if (gpsbabel.isEmpty()) {
        std::printf(
            "gpsbabel is NOT INSTALLED, so the comparison with it is not made: bench/install-gpsbabel.sh "
            "installs it\n");
        return ChildRun();
    }
    const ChildRun run = runChild(QStringList { gpsbabel } + arguments, true);
    if (!run.ok)
        std::printf("gpsbabel comparison failed: gpsbabel did not finish cleanly\n");
    return run;
}

// Zero means no measurement, whether gpsbabel is absent or failed, so check before dividing by it.
double timeGpsbabel(const QStringList& arguments)
{
    const ChildRun run = runGpsbabel(arguments);
    return run.ok ? run.seconds : 0;
}

// Time on the processor plus time spent waiting for one, without sleep. It is a running total of
// the calling thread, so a span is the difference of two calls on the same thread; an unreadable
// file gives 0.
qint64 threadBusyNs()
{
    long long running = 0;
    long long queued = 0;
    std::ifstream("/proc/thread-self/schedstat") >> running >> queued;
    return running + queued;
}
