// How soon each kind of step ends once a link is put on its way: halfway
// through the step's file operations, a link to a folder outside the disk
// takes the place of the folder the step works in, and the time from that
// moment to the step's end (its thread finished, or its call returned, for
// the steps the window hands to a task of its own) is set against the one
// second a user may wait for it. Each step runs whole once first, to count
// its operations; the figure is the worst of the runs with the link.
//
// Usage: bench_obstacles [runs of each step, default 5]
//        The disks are temporary folders of the system's (TMPDIR); the app
//        and firmware files come from a server of its own on 127.0.0.1.

#include "bench/BenchTools.h"
#include "online/File.h"
#include "online/LuaApp.h"
#include "transmitter/AppDownloader.h"
#include "transmitter/AppRemover.h"
#include "transmitter/BackupInfo.h"
#include "transmitter/BackupSource.h"
#include "transmitter/BackupWorker.h"
#include "transmitter/FileOperation.h"
#include "transmitter/LogRemover.h"
#include "transmitter/RestoreWorker.h"
#include "transmitter/SyncWorker.h"
#include "transmitter/TargetDisk.h"
#include "transmitter/UpdateWorker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double TargetMs = 1000;
// Longer than any step of these small disks takes whole: a step that has
// not ended by then is said not to end.
constexpr int GiveUpMs = 10000;
constexpr int Hw = 677; // the model makeTransmitterRoot names
const QString Day = QStringLiteral("Log/20240501");
const QStringList Logs { "10-00-00.log", "11-00-00.log", "12-00-00.log", "13-00-00.log" };
const QString LinkWords = QStringLiteral("the path passes through a symbolic link");

// A transmitter's disk in a folder of its own, and a folder beside it.
class Disk
{
public:
    bool make()
    {
        if (!folder.isValid() || !makeTransmitterRoot(root()))
            return false;
        for (const auto& file : { std::make_pair("Model/glider.bin", 20000),
                 std::make_pair("Model/Sub/plane.bin", 70000), std::make_pair("Config/radio.bin", 5000) }) {
            if (!write(QString::fromLatin1(file.first), QByteArray(file.second, 'x')))
                return false;
        }
        for (int i = 0; i < Logs.size(); ++i) {
            if (!QDir().mkpath(path(Day))
                || !writeNativeLog(path(Day + QLatin1Char('/') + Logs.at(i)), 500 + i))
                return false;
        }
        return QDir().mkpath(path(QStringLiteral("Apps")));
    }
    bool write(const QString& relative, const QByteArray& content) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
    }
    QString root() const { return folder.filePath(QStringLiteral("disk")); }
    QString path(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
    QString outside(const QString& name) const { return folder.filePath(name); }
    TargetDisk target() const { return TargetDisk::at(root(), Hw); }

private:
    QTemporaryDir folder;
};

// At the at-th file operation a step makes through the folder it holds (none
// for 0), a link to an empty folder outside the disk takes the place of a
// folder of the disk, which goes outside it whole.
class LinkAtOperation
{
public:
    LinkAtOperation(const Disk& disk, const QString& relative, int at)
    {
        FileOperation::setHook([this, &disk, relative, at](const FileOperation& operation) {
            if (!operation.held || ++count != at)
                return FileOperation::Made;
            const QString beyond = disk.outside(QStringLiteral("beyond"));
            placed = QDir().rename(disk.path(relative), disk.outside(QStringLiteral("moved")))
                && QDir().mkpath(beyond) && QFile::link(beyond, disk.path(relative));
            when = Clock::now();
            return FileOperation::Made;
        });
    }
    ~LinkAtOperation() { FileOperation::setHook({}); }
    LinkAtOperation(const LinkAtOperation&) = delete;
    LinkAtOperation& operator=(const LinkAtOperation&) = delete;

    std::atomic_int count { 0 };
    bool placed = false;
    Clock::time_point when;
};

// How a step ended: when, and what it said.
struct Ended
{
    bool ended = false;
    Clock::time_point at;
    QString words;
};

// Runs a worker as its page does, every question answered Continue, and
// notes when its thread ends.
template<typename Worker> Ended runWorker(Worker& worker)
{
    Ended result;
    QEventLoop loop;
    QObject::connect(
        &worker, &Worker::error, &loop, [&](AbstractFileWorker::ErrorType type, const QString& message) {
            result.words += message + QLatin1Char('\n');
            if (type == AbstractFileWorker::Recoverable)
                worker.Continue();
        });
    QObject::connect(&worker, &AbstractFileWorker::disconnected, &loop,
        [&result](const QString& reason) { result.words += reason + QLatin1Char('\n'); });
    QObject::connect(
        worker.workerThread(), &QThread::finished, &loop, [&result] { result.at = Clock::now(); },
        Qt::DirectConnection);
    // Queued, so that every signal of the step has come before.
    QObject::connect(
        worker.workerThread(), &QThread::finished, &loop,
        [&] {
            result.ended = true;
            loop.quit();
        },
        Qt::QueuedConnection);
    QTimer::singleShot(GiveUpMs, &loop, &QEventLoop::quit);
    worker.start();
    loop.exec();
    return result;
}

// An app install (or update) through its window-side handle, to its end.
Ended install(const Disk& disk, const LuaApp& app)
{
    AppDownloader downloader(disk.target(), &app);
    Ended result;
    QEventLoop loop;
    QObject::connect(&downloader, &AppDownloader::finished, &loop, [&] {
        result = { true, Clock::now(), downloader.getErrorText() };
        loop.quit();
    });
    QTimer::singleShot(GiveUpMs, &loop, &QEventLoop::quit);
    downloader.download();
    loop.exec();
    return result;
}

// A call the window hands to a task of its own, to its return.
Ended call(const std::function<bool(QString*)>& step)
{
    QString reason;
    step(&reason);
    return { true, Clock::now(), reason };
}

// The page's side of a log sync: each log of the day's folder is of a
// stored model, and every log handed over is taken.
class SyncPage : public QObject
{
public:
    SyncPage(SyncWorker& worker, const Disk& disk)
    {
        const auto blocking = Qt::BlockingQueuedConnection;
        connect(
            &worker, &SyncWorker::requestGetLogsModelData, this,
            [](QVariant& data, int, int) {
                ModelData model;
                model.id = 1;
                model.name = QStringLiteral("Alpha");
                data = QVariant::fromValue(model);
            },
            blocking);
        connect(
            &worker, &SyncWorker::requestGetLogsModelFileInfo, this,
            [&disk](QFileInfo& info, int log) {
                info = QFileInfo(disk.path(Day + QLatin1Char('/') + Logs.at(log)));
            },
            blocking);
        connect(
            &worker, &SyncWorker::requestGetLogsModelDateTime, this,
            [](QDateTime& start, int log) { start = QDateTime(QDate(2024, 5, 1), QTime(10 + log, 0)); },
            blocking);
        connect(&worker, &SyncWorker::logCreated, this, [&worker] { worker.Continue(); });
    }
};

// The files the steps download, on 127.0.0.1: each path answers with its
// content, in one piece, and the connection closes.
class FileServer : public QTcpServer
{
public:
    FileServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
    }

    // The entry of a file with that destination, which the server serves.
    File serve(const QString& destination, const QByteArray& content)
    {
        const QByteArray path = "/" + QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex();
        contents.insert(path, content);
        File file;
        file.url
            = QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QString::fromLatin1(path)));
        file.hash = QString::fromLatin1(path.mid(1));
        file.size = content.size();
        file.destination = Destination(destination);
        file.name = QFileInfo(destination).fileName();
        return file;
    }

private:
    void answer(QTcpSocket* socket)
    {
        socket->setProperty("request", socket->property("request").toByteArray() + socket->readAll());
        const QByteArray request = socket->property("request").toByteArray();
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        const QByteArray path = line.value(1);
        const bool known = contents.contains(path);
        const QByteArray body = contents.value(path);
        socket->write((known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
            + QByteArray("Content-Length: ") + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QHash<QByteArray, QByteArray> contents;
};

// One kind of step: the folder the link takes the place of, what the disk
// holds before the step, and the step itself run to its end.
struct Step
{
    const char* name;
    QString folder;
    std::function<bool(const Disk&)> prepare;
    std::function<Ended(const Disk&)> run;
};

struct Figure
{
    int operations = 0; // of the whole step
    int at = 0;
    bool placed = true;
    bool ended = true;
    int told = 0; // runs whose words named the link
    int well = 0; // runs that ended well without a word
    int other = 0; // runs that said something else
    std::vector<double> ms; // from the link to the end, of each run
};

// Runs the step on a new disk with the link put at its operation at (none for 0).
bool measureOnce(const Step& step, int at, Figure& figure)
{
    Disk disk;
    if (!disk.make() || !step.prepare(disk))
        return false;
    const LinkAtOperation link(disk, step.folder, at);
    const Ended end = step.run(disk);
    if (at == 0) {
        figure.operations = link.count;
        return end.ended && end.words.isEmpty();
    }
    figure.placed = figure.placed && link.placed;
    figure.ended = figure.ended && end.ended;
    if (end.words.isEmpty())
        ++figure.well;
    else if (end.words.contains(LinkWords))
        ++figure.told;
    else
        ++figure.other;
    if (end.ended && link.placed)
        figure.ms.push_back(std::chrono::duration<double, std::milli>(end.at - link.when).count());
    return true;
}

} // namespace

// Everything on the disk, each folder before what it holds, as a backup's selection.
QStringList everything(const Disk& disk)
{
    QStringList paths;
    QDirIterator it(
        disk.root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    return paths;
}

// A backup of the disk into the zip file at path.
std::unique_ptr<BackupWorker> backup(const Disk& disk, const QString& path, const QString& temporary)
{
    BackupInfo info;
    info.location = BackupInfo::ZipFile;
    info.hwId = Hw;
    info.filePath = path;
    QFile::remove(path);
    return std::make_unique<BackupWorker>(disk.target(), everything(disk), temporary, info);
}

int main(int argc, char** argv)
{
    // A log's model carries a picture, which wants a screen: none is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "minimal");
    QGuiApplication app(argc, argv);
    // The figures alone: what the steps say of what they met goes to the log.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false\n*.critical=false"));
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    QTemporaryDir work;
    if (!work.isValid() || !useTemporaryDataFolders(work)) {
        std::fprintf(stderr, "cannot make the temporary folders\n");
        return 1;
    }
    FileServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "cannot serve the files\n");
        return 1;
    }
    const auto weather = [&server](const QByteArray& version) {
        LuaApp app;
        app.name = ServerLine(QStringLiteral("Weather"));
        app.version = ServerLine(QString::fromLatin1(version));
        for (const QString& destination :
            { QStringLiteral("Apps/weather.lua"), QStringLiteral("Img/weather.png") })
            app.files.addItem(server.serve(destination, destination.toUtf8() + " " + version), destination);
        return app;
    };
    const LuaApp before = weather("1");
    const LuaApp after = weather("2");
    const QVector<File> firmware { server.serve(QStringLiteral("Model/glider.bin"), "new glider"),
        server.serve(QStringLiteral("Model/Sub/plane.bin"), "new plane"),
        server.serve(QStringLiteral("Config/radio.bin"), "new radio") };
    const QString archive = work.filePath(QStringLiteral("restore.zip"));
    const QString temporary = work.filePath(QStringLiteral("TX.zip"));
    {
        Disk disk;
        if (!disk.make() || !runWorker(*backup(disk, archive, temporary)).words.isEmpty()) {
            std::fprintf(stderr, "cannot make the backup to restore\n");
            return 1;
        }
    }
    const auto installed = [&before](const Disk& disk) { return install(disk, before).words.isEmpty(); };
    const auto nothing = [](const Disk&) { return true; };
    const std::vector<Step> steps {
        { "backup", QStringLiteral("Model"), nothing,
            [&](const Disk& disk) {
                return runWorker(*backup(disk, work.filePath(QStringLiteral("backup.zip")), temporary));
            } },
        { "restore", QStringLiteral("Model"), nothing,
            [&archive](const Disk& disk) {
                BackupSource source;
                source.type = BackupSource::ZipFile;
                source.value = archive;
                RestoreWorker worker(disk.target(), source);
                return runWorker(worker);
            } },
        { "log sync", Day, nothing,
            [](const Disk& disk) {
                SyncWorker worker(disk.target(), Logs.size());
                const SyncPage page(worker, disk);
                return runWorker(worker);
            } },
        { "firmware update", QStringLiteral("Model"), nothing,
            [&firmware](const Disk& disk) {
                UpdateWorker worker(disk.target(), firmware);
                return runWorker(worker);
            } },
        { "app install", QStringLiteral("Apps"), nothing,
            [&before](const Disk& disk) { return install(disk, before); } },
        { "app update", QStringLiteral("Apps"), installed,
            [&after](const Disk& disk) { return install(disk, after); } },
        { "uninstall", QStringLiteral("Apps"), installed,
            [&before](const Disk& disk) {
                return call(
                    [&](QString* reason) { return AppRemover::remove(disk.target(), before, reason); });
            } },
        { "log deletion", Day, nothing,
            [](const Disk& disk) {
                return call(
                    [&](QString* reason) { return LogRemover::remove(disk.target(), Day, true, reason); });
            } },
    };

    std::printf("%-16s %10s %8s %12s %9s  %s\n", "step", "operations", "link at", "worst ms", "of 1 s",
        "its words, of each run");
    bool allOk = true;
    for (const Step& step : steps) {
        Figure figure;
        if (!measureOnce(step, 0, figure) || figure.operations == 0) {
            std::printf("%-16s does not run whole without the link\n", step.name);
            allOk = false;
            continue;
        }
        figure.at = qMax(1, figure.operations / 2);
        for (int run = 0; run < runs; ++run) {
            if (!measureOnce(step, figure.at, figure)) {
                figure.ended = false;
                break;
            }
        }
        if (!figure.placed || !figure.ended || figure.ms.empty()) {
            std::printf("%-16s %10d %8d %s\n", step.name, figure.operations, figure.at,
                !figure.placed ? "the link could not be put there" : "did not end");
            allOk = false;
            continue;
        }
        const double worst = *std::max_element(figure.ms.begin(), figure.ms.end());
        std::printf("%-16s %10d %8d %12.2f %9.4f  %d told the link, %d ended well, %d said else\n", step.name,
            figure.operations, figure.at, worst, worst / TargetMs, figure.told, figure.well, figure.other);
        allOk = allOk && figure.other == 0 && worst <= TargetMs;
    }
    return allOk ? 0 : 1;
}
