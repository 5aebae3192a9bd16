// Speed and memory of the transmitter log sync: the logs of a fixture disk
// (Log/yyyyMMdd/hh-mm-ss.log, native logs of about 1 MB, of four models)
// go through the wizard's log sync page into a fresh library, as a user
// would sync them, and then the page is opened once more and synchronises
// again. Each sync runs in a child process of its own, so that its peak
// memory is its own: a quarter of the logs first, then all of them. The
// peak must not grow with the number of logs (only one log is held at a
// time), and after the second sync the library holds every log once.
//
// Usage: bench_logsync [logs, default 1000] [kilobytes a log, default 1000]
//        bench_logsync --sync DISK   (the child: two syncs, figures on stdout)

#include "bench/BenchLibrary.h"
#include "bench/BenchTools.h"
#include "devices/base/Device.h"
#include "framework/UserPrompt.h"
#include "storage/DatabaseManager.h"
#include "wizard/SyncLogsSyncPage.h"
#include "wizard/TransmitterLogsModel.h"
#include "wizard/TransmitterWizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLinkButton>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <cstdio>
#include <tuple>

namespace {

constexpr int SyncPageId = 40;
constexpr int FinishPageId = 41;
constexpr int SyncTask = 3; // the fourth link of the intro page
const char* const models[] = { "Bench glider", "Bench heli", "Bench jet", "Bench quad" };

// Logs of about kilobytes each, twenty a day, of the four models in turn.
bool makeDisk(const QString& root, int logs, int kilobytes)
{
    if (!makeTransmitterRoot(root))
        return false;
    QDir dir(root);
    // The rows' length depends on the values: a sample log gives the bytes a sample.
    const QString probe = dir.filePath(QStringLiteral("probe.log"));
    const qint64 probeSamples = 100000;
    if (!writeNativeLog(probe, probeSamples))
        return false;
    const qint64 samples = qint64(kilobytes) * 1000 * probeSamples / qMax<qint64>(1, QFileInfo(probe).size());
    if (!QFile::remove(probe))
        return false;
    for (int i = 0; i < logs; ++i) {
        const QString day = QDate(2024, 1, 1).addDays(i / 20).toString(QStringLiteral("yyyyMMdd"));
        const QString name = QTime(8, 0).addSecs(i % 20 * 600).toString(QStringLiteral("hh-mm-ss"));
        const QString folder = QStringLiteral("Log/") + day;
        if (!dir.mkpath(folder)
            || !writeNativeLog(dir.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".log")),
                samples, models[i % 4]))
            return false;
    }
    return true;
}

qint64 count(const char* statement)
{
    QSqlQuery query(QSqlDatabase::database());
    return query.exec(QLatin1String(statement)) && query.next() ? query.value(0).toLongLong() : -1;
}

// One sync through the wizard, as a user runs it; its seconds, or -1.
double sync(const QString& disk)
{
    Device device;
    device.setName("ZARN Corvex Lumo");
    device.hw = 677;
    device.kind = Device::TransmitterDisk;
    auto* wizard = new TransmitterWizard(device, disk);
    wizard->show();
    wizard->page(TransmitterWizard::IntroPageId)->findChildren<QCommandLinkButton*>().at(SyncTask)->click();
    auto* page = qobject_cast<SyncLogsSyncPage*>(wizard->page(SyncPageId));
    TransmitterLogsModel* logs = page ? page->model() : nullptr;
    // Not the invisible root's rows: the log folder must have been listed.
    const auto listed = [logs] { return logs->logFolder().isValid() && logs->rowCount(logs->logFolder()) > 0; };
    if (!logs || !QTest::qWaitFor(listed, 60000)) {
        std::fprintf(stderr, "the disk's log folder was not read\n");
        delete wizard;
        return -1;
    }
    QElapsedTimer timer;
    timer.start();
    logs->setData(logs->logFolder(), Qt::Checked, Qt::CheckStateRole);
    wizard->button(QWizard::CommitButton)->click();
    // An event loop of its own, as in the program: waiting with pauses would
    // delay every answer the worker waits for.
    QEventLoop loop;
    QObject::connect(wizard, &QWizard::currentIdChanged, &loop, [&loop](int id) {
        if (id == FinishPageId)
            loop.quit();
    });
    QTimer::singleShot(3600000, &loop, &QEventLoop::quit);
    loop.exec();
    const bool finished = wizard->currentId() == FinishPageId;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    delete wizard;
    return finished ? seconds : -1;
}

// The child: a fresh library, two syncs of the disk.
int syncInChild(const QString& disk)
{
    QTemporaryDir data;
    if (!useTemporaryDataFolders(data))
        return 1;
    const BenchLibrary library;
    int prompts = 0;
    UserPrompt::setHandler([&prompts](const UserPrompt::Request& request) {
        std::fprintf(stderr, "prompt: %s: %s\n", qPrintable(request.title), qPrintable(request.text));
        ++prompts;
        UserPrompt::Reply reply;
        reply.button = QMessageBox::Ignore;
        return reply;
    });
    const qint64 baseline = statusBytes("VmRSS");
    const double first = sync(disk);
    const double second = sync(disk);
    if (first < 0 || second < 0 || prompts > 0)
        return 1;
    std::printf("%.3f %.3f %lld %lld %lld %lld\n", first, second, static_cast<long long>(baseline),
        static_cast<long long>(count("select count(*) from logs")),
        static_cast<long long>(count("select count(distinct dateCreated) from logs")),
        static_cast<long long>(count("select count(*) from models")));
    return 0;
}

struct Figures
{
    ChildRun run;
    double first = 0;
    double second = 0;
    qint64 baseline = 0;
    qint64 logs = 0;
    qint64 distinct = 0;
    qint64 models = 0;
};

bool runSync(const QString& program, const QString& disk, Figures& figures)
{
    figures.run = runChild({ program, QStringLiteral("--sync"), disk }, false);
    const QList<QByteArray> values = figures.run.output.trimmed().split(' ');
    if (!figures.run.ok || values.size() != 6)
        return false;
    figures.first = values.at(0).toDouble();
    figures.second = values.at(1).toDouble();
    figures.baseline = values.at(2).toLongLong();
    figures.logs = values.at(3).toLongLong();
    figures.distinct = values.at(4).toLongLong();
    figures.models = values.at(5).toLongLong();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A user's windows, without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--sync")
        return syncInChild(QString::fromLocal8Bit(argv[2]));

    const int logs = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const int kilobytes = argc > 2 ? QByteArray(argv[2]).toInt() : 1000;
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("quarter"));
    const QString full = dir.filePath(QStringLiteral("full"));
    if (logs < 4 || kilobytes < 1 || !makeDisk(small, logs / 4, kilobytes)
        || !makeDisk(full, logs, kilobytes)) {
        std::fprintf(stderr, "cannot write the fixture disks in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const qint64 logBytes = QFileInfo(full + QStringLiteral("/Log/20240101/08-00-00.log")).size();
    std::printf("Fixture disks: %d logs of %.2f MB, and a quarter of that\n", logs, megabytes(logBytes));

    Figures quarter;
    Figures whole;
    const QString program = QCoreApplication::applicationFilePath();
    if (!runSync(program, small, quarter) || !runSync(program, full, whole)) {
        std::fprintf(stderr, "a sync failed\n");
        return 1;
    }
    for (const auto& [name, figures, count] :
        { std::make_tuple("quarter", &quarter, logs / 4), std::make_tuple("full", &whole, logs) }) {
        std::printf("Sync, %-7s %5d logs: %7.2f s, %6.1f logs/s, %6.1f MB/s; second sync %.2f s\n", name,
            count, figures->first, count / figures->first, count * megabytes(logBytes) / figures->first,
            figures->second);
        std::printf("               peak memory %.1f MB (%.1f MB before the syncs)\n",
            megabytes(figures->run.peakBytes), megabytes(figures->baseline));
        std::printf("               library after two syncs: %lld logs (%lld start times), %lld models\n",
            static_cast<long long>(figures->logs), static_cast<long long>(figures->distinct),
            static_cast<long long>(figures->models));
    }
    const double growth = double(whole.run.peakBytes - whole.baseline)
        / double(qMax<qint64>(1, quarter.run.peakBytes - quarter.baseline));
    std::printf("Peak memory above the start, full to quarter: %.2f (target about 1: bounded by one log, "
                "not by the number of logs)\n",
        growth);
    std::printf("Library holds each log once: %s\n",
        whole.logs == logs && whole.distinct == logs && quarter.logs == logs / 4 ? "yes" : "NO");
    return 0;
}
