// How long the window waits for the library while two other threads write
// it. The window (the main thread) looks sensors up one after the other, as
// the live decoder and the charts do, and stores a log of about 4 MB every
// half second, as the save-log dialogs and the log sync do; meanwhile two
// threads store sensor defaults one after the other, as the serial thread
// does while it decodes a download and the log-sync worker while it reads
// logs. Prints the window's worst sensor read and a writer's worst store of
// a sensor (the target for both is under 50 ms), with their medians and the
// window's worst log store.
//
// Each time is also given as the time the thread sat blocked: its wall time
// less its own running and its waits for a processor, as the system counts
// them per thread. That is the time it waited for a lock, another thread or
// the disk, which a busy machine does not inflate.
//
// Usage: bench_librarywaits [seconds, default 20] [megabytes a log, default 4]

#include "bench/BenchTools.h"
#include "storage/DatabaseManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QModelIndex>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One device of 256 parameters, which the window looks up.
constexpr int SeededSensors = 256;
constexpr qint64 StoreEveryMs = 500;

// Wall and blocked nanoseconds of one call.
struct Sample
{
    qint64 wall = 0;
    qint64 blocked = 0;
};

// Wall and blocked time of a call on the calling thread.
template<typename Call> Sample timed(Call call)
{
    QElapsedTimer wall;
    const qint64 busyBefore = threadBusyNs();
    wall.start();
    call();
    const qint64 elapsed = wall.nsecsElapsed();
    return { elapsed, std::max<qint64>(0, elapsed - (threadBusyNs() - busyBefore)) };
}

struct Figures
{
    std::vector<Sample> samples;
    int failures = 0;

    void add(const Sample& sample, bool ok)
    {
        samples.push_back(sample);
        if (!ok)
            ++failures;
    }
    void add(const Figures& other)
    {
        samples.insert(samples.end(), other.samples.begin(), other.samples.end());
        failures += other.failures;
    }
    double worstMs(qint64 Sample::*field) const
    {
        qint64 worst = 0;
        for (const Sample& sample : samples)
            worst = std::max(worst, sample.*field);
        return double(worst) / 1e6;
    }
    double medianMs(qint64 Sample::*field) const
    {
        if (samples.empty())
            return 0;
        std::vector<qint64> values;
        for (const Sample& sample : samples)
            values.push_back(sample.*field);
        std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
        return double(values[values.size() / 2]) / 1e6;
    }
    void print(const char* what) const
    {
        std::printf("%-22s %7zu, worst %8.2f ms (blocked %8.2f ms), median %6.3f ms (blocked %6.3f ms), "
                    "%d failed\n",
            what, samples.size(), worstMs(&Sample::wall), worstMs(&Sample::blocked), medianMs(&Sample::wall),
            medianMs(&Sample::blocked), failures);
    }
};

// A native log of about the given size, read back whole.
QByteArray nativeLog(const QTemporaryDir& dir, double megabytesWanted)
{
    const QString path = dir.filePath(QStringLiteral("flight.log"));
    const qint64 probeSamples = 100000;
    if (!writeNativeLog(path, probeSamples))
        return QByteArray();
    const qint64 samples
        = qint64(megabytesWanted * 1e6 * double(probeSamples) / double(QFileInfo(path).size()));
    QFile file(path);
    if (!writeNativeLog(path, samples) || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString journalMode(const DatabaseManager& library)
{
    QSqlQuery query(library.database());
    return query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next() ? query.value(0).toString()
                                                                             : QStringLiteral("unknown");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    const double logMegabytes = argc > 2 ? QByteArray(argv[2]).toDouble() : 4;
    QTemporaryDir dir;
    if (seconds < 1 || logMegabytes <= 0 || !useTemporaryDataFolders(dir))
        return 1;
    const QByteArray log = nativeLog(dir, logMegabytes);
    auto library = std::make_unique<DatabaseManager>();
    if (log.isEmpty() || !library->open(dir.filePath(QStringLiteral("data.sqlite")))
        || !library->initDatabase()
        || !QSqlQuery(library->database())
                .exec(QStringLiteral("insert into models (id,filename,name,rx1,rx2,description) "
                                     "values (1,'','Bench model',0,0,'')"))) {
        std::fprintf(stderr, "cannot make the library in %s\n", qPrintable(dir.path()));
        return 1;
    }
    for (int i = 0; i < SeededSensors; ++i)
        library->insertSensor(
            SensorDefaults(1, uint8_t(i), QStringLiteral("P%1").arg(i), QStringLiteral("V")));

    std::printf("Library under two writers for %d s, logs of %.2f MB, journal %s\n", seconds,
        megabytes(log.size()), qPrintable(journalMode(*library)));

    std::atomic<bool> stop { false };
    Figures writers[2];
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            const uint32_t device = uint32_t(t + 2) << 20;
            for (uint32_t i = 0; !stop.load(); ++i) {
                bool ok = false;
                const SensorDefaults row(
                    device + (i >> 8), uint8_t(i & 0xff), QStringLiteral("W"), QString());
                const Sample sample = timed([&] { ok = library->insertSensor(row); });
                writers[t].add(sample, ok);
            }
        }));
        threads.back()->start();
    }

    Figures reads;
    Figures stores;
    quint32 random = 12345;
    QElapsedTimer run;
    run.start();
    qint64 nextStore = StoreEveryMs;
    while (run.elapsed() < qint64(seconds) * 1000) {
        if (run.elapsed() >= nextStore) {
            nextStore += StoreEveryMs;
            bool ok = false;
            const Sample sample = timed([&] {
                ok = library->storeLog(QModelIndex(), 1, QStringLiteral("Flight"), QString(),
                         QDateTime::currentDateTimeUtc(), log, 1000)
                    != nullptr;
            });
            stores.add(sample, ok);
            continue;
        }
        SensorDefaults out;
        bool ok = false;
        const Sample sample
            = timed([&] { ok = library->getSensor(1, uint8_t(nextRandom(random) % SeededSensors), out); });
        reads.add(sample, ok);
    }
    stop = true;
    for (auto& thread : threads)
        thread->wait();

    Figures written;
    written.add(writers[0]);
    written.add(writers[1]);
    reads.print("Window, sensor reads:");
    stores.print("Window, log stores:");
    written.print("Writers, sensor stores:");
    std::printf("Target: the window's worst read and a writer's worst store under 50 ms: %s\n",
        reads.worstMs(&Sample::wall) < 50 && written.worstMs(&Sample::wall) < 50 ? "met" : "NOT met");
    threads.clear();
    library.reset();
    return 0;
}
