// Speed and memory of a transmitter backup into a zip file, against
// "zip -r -6" of the same folder (apt-get install zip).
//
// The fixture disk holds logs that deflate well and images that do not. The
// backup runs first on a disk of a quarter of the size, so that its peak
// memory can be compared with the full one's: it must not grow with the disk.
//
// Usage: bench_backup [megabytes, default 200] [files, default 3000]

#include "bench/BenchTools.h"
#include "bench/BufferedFile.h"
#include "transmitter/BackupWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

// Goes to both TargetDisk and BackupInfo in backup(), so that the disk and the archive's
// description name the same hardware.
constexpr int LumoHw = 677;

// Writes size bytes: telemetry-like text lines, or noise.
bool writeFixtureFile(const QString& path, qint64 size, bool text, quint32& random)
{
    BufferedFile file(path);
    qint64 written = 0;
    while (written < size) {
        char piece[96];
        int length = 0;
        if (text) {
            // The longest line is 34 characters with its newline, so piece never cuts it and
            // length is the number of characters really written.
            length = std::snprintf(piece, sizeof piece, "%09u;%05u;1;%d;%d;2;%d\n",
                nextRandom(random) % 1000000, 42000 + nextRandom(random) % 8, int(nextRandom(random) % 900),
                int(nextRandom(random) % 120), int(nextRandom(random) % 30000));
        } else {
            // Sixteen random words make 64 bytes, which deflate can hardly shrink.
            for (; length + 4 <= 64; length += 4) {
                const quint32 word = nextRandom(random);
                std::memcpy(piece + length, &word, sizeof word);
            }
        }
        // Cuts the last piece so that the file ends at exactly size bytes: noise of 100 bytes is
        // written as 64 and then 36.
        length = int(qMin<qint64>(length, size - written));
        file.append(piece, length);
        written += length;
    }
    return file.finish();
}

// A transmitter disk of about megabytes in files files, half logs and half images.
bool makeDisk(const QString& root, qint64 megabytes, int files)
{
    if (!makeTransmitterRoot(root))
        return false;
    QDir dir(root);
    // The fixed seed gives the same disk contents on every run. It must not be zero, since a
    // xorshift state of zero stays zero.
    quint32 random = 2463534242u;
    // With the defaults, 200000000 / 3000 gives 66666 bytes. The quarter disk, 50 MB in 750 files,
    // has the same average, so the two disks differ in file count and not in typical file size.
    const qint64 average = megabytes * 1000000 / files;
    for (int i = 0; i < files; ++i) {
        const bool text = i % 2 == 0;
        // Even i go to logs and odd i to images. For example, i = 30 gives "Log/20240003" and i =
        // 31 gives "Img/Set11". The file name carries i itself, so no two files collide.
        const QString folder = text ? QStringLiteral("Log/2024%1").arg(1 + i % 28, 4, 10, QLatin1Char('0'))
                                    : QStringLiteral("Img/Set%1").arg(i % 20);
        if (!dir.mkpath(folder))
            return false;
        // Sizes from a tenth of the average to nearly twice it.
        const qint64 size = average / 10 + qint64(nextRandom(random) % quint32(average * 18 / 10));
        const QString name = folder + QStringLiteral("/%1.%2").arg(i).arg(text ? "log" : "png");
        if (!writeFixtureFile(dir.filePath(name), size, text, random))
            return false;
    }
    return true;
}

// Lists everything below folder, but not folder itself, sorted by name at each level. A directory
// comes before its own contents, because its path is appended before the recursion.
QStringList preorder(const QString& folder)
{
    QStringList paths;
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        paths.append(entry.filePath());
        if (entry.isDir())
            paths += preorder(entry.filePath());
    }
    return paths;
}

// The kernel counts only children that have ended and been waited for, and reports the largest of
// them. Call it after zipFolder(), whose zip is the one child started here.
long childPeakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

// Backs the disk up into target; the seconds it took, or -1 on failure.
double backup(const QString& root, const QString& target)
{
    BackupInfo info;
    info.location = BackupInfo::ZipFile;
    info.hwId = LumoHw;
    info.filePath = target;
    // The file list is built before the timer starts, so walking the disk is not part of the
    // backup's time, while zip's time includes its own walk.
    BackupWorker worker(TargetDisk::at(root, LumoHw), preorder(root),
        QDir(QDir::tempPath()).filePath(QStringLiteral("bench_1.0.zip")), info);
    bool failed = false;
    // Without a receiver object the lambda runs directly in the thread that emits the signal. The
    // flag is read only after the loop below has ended.
    QObject::connect(
        &worker, &BackupWorker::error, [&](AbstractFileWorker::ErrorType, const QString& message) {
            std::fprintf(stderr, "backup error: %s\n", qPrintable(message));
            failed = true;
            worker.Abort();
        });
    QEventLoop loop;
    // Connected before start() and queued: should the thread finish before exec() is entered, the
    // quit waits in the event queue, whereas a direct call would be lost and the loop would never
    // end.
    QObject::connect(
        worker.workerThread(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QElapsedTimer timer;
    timer.start();
    worker.start();
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    return failed || !QFileInfo::exists(target) ? -1 : seconds;
}

// Runs inside root and packs ".", so the archive holds relative paths. The target must lie outside
// root, or zip would meet its own output there.
double zipFolder(const QString& root, const QString& target)
{
    QProcess zip;
    zip.setWorkingDirectory(root);
    QElapsedTimer timer;
    timer.start();
    zip.start(QStringLiteral("zip"),
        { QStringLiteral("-r"), QStringLiteral("-6"), QStringLiteral("-q"), target, QStringLiteral(".") });
    // With -1 the wait has no time limit. It also returns false when zip could not be started, for
    // instance because it is not installed.
    if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 diskMegabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    const int files = argc > 2 ? QByteArray(argv[2]).toInt() : 3000;
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small"));
    const QString full = dir.filePath(QStringLiteral("full"));
    // At least 4 of each, so that the quarter disk still gets 1 MB and one file and makeDisk()
    // never divides by zero. Arguments that are not numbers parse as 0 and end here too.
    if (diskMegabytes < 4 || files < 4 || !makeDisk(small, diskMegabytes / 4, files / 4)
        || !makeDisk(full, diskMegabytes, files)) {
        std::fprintf(stderr, "cannot write the fixture disks in %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("Fixture disks: %lld MB in %d files, and a quarter of that\n",
        static_cast<long long>(diskMegabytes), files);

    const qint64 before = statusBytes("VmRSS");
    resetPeak();
    const double smallSeconds = backup(small, dir.filePath(QStringLiteral("small.zip")));
    const qint64 smallPeak = statusBytes("VmHWM");
    // VmHWM only ever rises, so without this second reset the full disk's figure could not fall
    // below the small one's and the comparison would say nothing.
    resetPeak();
    const double seconds = backup(full, dir.filePath(QStringLiteral("backup.zip")));
    const qint64 fullPeak = statusBytes("VmHWM");
    const double zipSeconds = zipFolder(full, dir.filePath(QStringLiteral("zip.zip")));
    if (smallSeconds < 0 || seconds < 0 || zipSeconds < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("Memory before the backups: %.1f MB\n", megabytes(before));
    std::printf("Backup, quarter disk: %.2f s, peak memory %.1f MB\n", smallSeconds, megabytes(smallPeak));
    std::printf("Backup, full disk:    %.2f s, peak memory %.1f MB\n", seconds, megabytes(fullPeak));
    std::printf(
        "zip -r -6:            %.2f s, peak memory %.1f MB\n", zipSeconds, childPeakKilobytes() / 1024.0);
    std::printf("Archive sizes: backup %lld bytes, zip %lld bytes\n",
        static_cast<long long>(QFileInfo(dir.filePath(QStringLiteral("backup.zip"))).size()),
        static_cast<long long>(QFileInfo(dir.filePath(QStringLiteral("zip.zip"))).size()));
    // For example, 3 s against zip's 2 s prints 1.50. The target is only printed: missing it does
    // not change the exit code.
    std::printf("Ratio to zip: %.2f (target at most 1.5)\n", seconds / zipSeconds);
    return 0;
}
