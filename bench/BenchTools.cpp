#include "bench/BenchTools.h"

#include "bench/BufferedFile.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace {

std::string withChecksum(const char* body)
{
    int sum = 0;
    for (const char* c = body; *c; ++c)
        sum ^= static_cast<unsigned char>(*c);
    char tail[8];
    std::snprintf(tail, sizeof(tail), "*%02X\r\n", sum);
    return std::string("$") + body + tail;
}

} // namespace

quint32 nextRandom(quint32& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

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

bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

double timeGpsbabel(const QStringList& arguments)
{
    const QString gpsbabel = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
    if (gpsbabel.isEmpty()) {
        std::printf(
            "gpsbabel comparison skipped: gpsbabel is not on PATH (bench/install-gpsbabel.sh installs it)\n");
        return 0;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(gpsbabel, arguments);
    const bool finished = process.waitForFinished(-1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::printf("gpsbabel comparison failed: gpsbabel did not finish cleanly\n");
        return 0;
    }
    return seconds;
}
