#include "devices/base/ProgressPercent.h"
#include "tests/telemetry/TelemetryTestTools.h"
#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/SyncWorker.h"

#include <QtTest>

#include <functional>

using fixture::Run;

namespace {

// The page's side of the worker's requests, on the test's thread: the
// checked logs by position, each with its file, its start time and its
// place in a shared list of models, as the log tree keeps them.
class Page : public QObject
{
public:
    struct Log
    {
        QString path;
        QDateTime start;
        int model = 0; // position in models
        bool gone = false; // the row has left the tree
    };

    QVector<ModelData> models;
    QVector<Log> logs;
    int refusals = 0; // proposed models refused before one is stored
    // Answers a refused model as the user does; Continue (Ignore) when not set.
    std::function<void(SyncWorker*)> onRefused;
    int modelsSubmitted = 0;
    int nextModelId = 10;
    QList<QPair<int, TelemetryDataPackage>> created;
    // Answers a handed-over log; Continue when not set.
    std::function<void(SyncWorker*)> onCreated;

    // Each log handed over, as "name=samples".
    QStringList imported() const
    {
        QStringList result;
        for (const auto& log : created)
            result.append(QStringLiteral("%1=%2")
                              .arg(log.second.name())
                              .arg(log.second.sensors().first().vars().first().values().size()));
        return result;
    }

    void attach(SyncWorker* worker)
    {
        const auto blocking = Qt::BlockingQueuedConnection;
        connect(
            worker, &SyncWorker::requestGetLogsModelData, this,
            [this](QVariant& data, int log, int role) {
                if (role == SyncWorker::LogModelRole && !logs.at(log).gone)
                    data = QVariant::fromValue(models.at(logs.at(log).model));
            },
            blocking);
        connect(
            worker, &SyncWorker::requestSetLogsModelData, this,
            [this](bool& result, int log, const QVariant& data, int role) {
                result = role == SyncWorker::LogModelRole && !logs.at(log).gone;
                if (result)
                    models[logs.at(log).model] = data.value<ModelData>();
            },
            blocking);
        connect(
            worker, &SyncWorker::requestGetLogsModelFileInfo, this,
            [this](QFileInfo& info, int log) {
                if (!logs.at(log).gone)
                    info = QFileInfo(logs.at(log).path);
            },
            blocking);
        connect(
            worker, &SyncWorker::requestGetLogsModelDateTime, this,
            [this](QDateTime& dateTime, int log) {
                if (!logs.at(log).gone)
                    dateTime = logs.at(log).start;
            },
            blocking);
        connect(worker, &SyncWorker::modelProposed, this, [this, worker](ModelData model) {
            ++modelsSubmitted;
            if (refusals > 0) {
                --refusals;
                if (onRefused)
                    onRefused(worker);
                else
                    worker->Continue();
                return;
            }
            model.id = nextModelId++;
            worker->continueWith(QVariant::fromValue(model));
        });
        connect(worker, &SyncWorker::logCreated, this,
            [this, worker](int modelId, const TelemetryDataPackage& log) {
                created.append({ modelId, log });
                if (onCreated)
                    onCreated(worker);
                else
                    worker->Continue();
            });
    }
};

// Reads fail part way, or abort the worker on the first read.
class TestedSyncWorker : public SyncWorker
{
public:
    using SyncWorker::SyncWorker;
    ~TestedSyncWorker() override { stop(); }

    QString failing; // file name whose reads fail after 100 bytes
    bool abortOnRead = false;

protected:
    std::unique_ptr<QIODevice> openOnDisk(
        const HeldFolder& folder, const QString& relative, struct stat& info) override
    {
        std::unique_ptr<QIODevice> file = SyncWorker::openOnDisk(folder, relative, info);
        if (file && QFileInfo(relative).fileName() == failing) {
            auto device = std::make_unique<fixture::FailingDevice>(file->readAll(), 100);
            device->open(QIODevice::ReadOnly);
            return device;
        }
        if (file && abortOnRead) {
            auto device = std::make_unique<AbortingDevice>(this, file->readAll());
            device->open(QIODevice::ReadOnly);
            return device;
        }
        return file;
    }

private:
    class AbortingDevice : public QBuffer
    {
    public:
        AbortingDevice(SyncWorker* worker, const QByteArray& content)
            : worker(worker)
        {
            setData(content);
        }

    protected:
        qint64 readData(char* data, qint64 maxSize) override
        {
            worker->Abort();
            return QBuffer::readData(data, maxSize);
        }

    private:
        SyncWorker* worker;
    };
};

QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2017, 5, day), QTime(hour, 30, 5));
}

} // namespace

class TestSyncWorker : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::Disk> disk;
    std::unique_ptr<Page> page;

    // The path of a log of the transmitter's disk, in a day's folder.
    QString logPath(const QString& name) const { return disk->file(QStringLiteral("Log/20170521/") + name); }
    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = logPath(name);
        fixture::write(path, content);
        return path;
    }
    // A log of the model at that position, started at start.
    void addLog(const QString& name, const QByteArray& content, int model, const QDateTime& start)
    {
        page->logs.append({ file(name, content), start, model, false });
    }
    static ModelData model(int id, const QString& name)
    {
        ModelData data;
        data.id = id;
        data.name = name;
        return data;
    }
    // A new page whose three logs of the disk, of one stored model, hold 5, 6 and 7 samples.
    void threeLogs(const QStringList& names)
    {
        page = std::make_unique<Page>();
        page->models = { model(1, QStringLiteral("Alpha")) };
        for (int i = 0; i < names.size(); ++i)
            addLog(names.at(i), nativeLog("Alpha", 5 + i), 0, at(21, 10 + i));
    }

private slots:
    void init()
    {
        disk = std::make_unique<fixture::Disk>();
        QVERIFY(disk->isValid());
        page = std::make_unique<Page>();
        page->models = { model(1, QStringLiteral("Alpha")), model(0, QStringLiteral("Glider")) };
    }
    void cleanup()
    {
        page.reset();
        disk.reset();
        QLocale::setDefault(QLocale::c());
    }

    void emptySelectionFinishesAtOnce();
    void importsEveryLogInOrder();
    void descriptionInTheChosenLanguage_data();
    void descriptionInTheChosenLanguage();
    void newModelStoredOnce();
    void refusedModelAnswered_data();
    void refusedModelAnswered();
    void invalidDayTakesTheFileTime();
    void unreadableLogs_data();
    void unreadableLogs();
    void retryRepeatsTheSameLog();
    void failedStoreRetried();
    void abortWhileReading();
    void rowGoneEndsTheJob();
    void logGoneWithTheDisk();
    void anotherDiskAtEachOperation();
    void obstacleAtEachOperation_data();
    void obstacleAtEachOperation();
};

void TestSyncWorker::emptySelectionFinishesAtOnce()
{
    setProgressPercent(0);
    SyncWorker worker(disk->target(), 0);
    page->attach(&worker);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.finished, 1);
    QCOMPARE(progressPercent(), 100);
    QVERIFY(run.processed.isEmpty());
}

void TestSyncWorker::importsEveryLogInOrder()
{
    for (int i = 0; i < 4; ++i)
        addLog(QStringLiteral("1%1-30-05.log").arg(i), nativeLog("Alpha", 5 + i), 0, at(21, 10 + i));
    SyncWorker worker(disk->target(), page->logs.size());
    page->attach(&worker);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.finished, 1);
    QVERIFY(run.errors.isEmpty());
    QCOMPARE(run.processed, QStringList({ "10-30-05.log", "11-30-05.log", "12-30-05.log", "13-30-05.log" }));
    QCOMPARE(run.progress, QList<int>({ 25, 50, 75, 100 }));
    QCOMPARE(page->created.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const TelemetryDataPackage& log = page->created.at(i).second;
        QCOMPARE(page->created.at(i).first, 1);
        QCOMPARE(log.name(), QStringLiteral("1%1-30-05").arg(i));
        QCOMPARE(log.date(), at(21, 10 + i));
        QCOMPARE(log.description(), QLocale().toString(at(21, 10 + i), QLocale::LongFormat));
        QCOMPARE(log.sensors().size(), 1);
        QCOMPARE(log.sensors().first().vars().first().values().size(), 5 + i);
        QCOMPARE(log.duration(), double((4 + i) * 100));
    }
    QCOMPARE(page->modelsSubmitted, 0);
}

void TestSyncWorker::descriptionInTheChosenLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("month"); // May, as the date of the language names it
    QTest::newRow("Czech") << "cs" << QStringLiteral("května");
    QTest::newRow("German") << "de" << QStringLiteral("Mai");
    QTest::newRow("French") << "fr" << QStringLiteral("mai");
    QTest::newRow("Italian") << "it" << QStringLiteral("maggio");
}

// Fault: a synchronised log was described in the system's language, not in
// the one the program was started in.
void TestSyncWorker::descriptionInTheChosenLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, month);
    QLocale::setDefault(QLocale(code));
    addLog(QStringLiteral("10-30-05.log"), nativeLog("Alpha", 5), 0, at(21, 10));
    SyncWorker worker(disk->target(), page->logs.size());
    page->attach(&worker);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(page->created.size(), 1);
    const QString description = page->created.first().second.description();
    QVERIFY2(description.contains(month), qPrintable(description));
    QCOMPARE(description, QLocale().toString(at(21, 10), QLocale::LongFormat));
}

void TestSyncWorker::newModelStoredOnce()
{
    addLog(QStringLiteral("a.log"), nativeLog("Glider", 3), 1, at(21, 10));
    addLog(QStringLiteral("b.log"), nativeLog("Glider", 3), 1, at(21, 11));
    addLog(QStringLiteral("c.log"), nativeLog("Alpha", 3), 0, at(21, 12));
    SyncWorker worker(disk->target(), page->logs.size());
    page->attach(&worker);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.finished, 1);
    QCOMPARE(page->modelsSubmitted, 1);
    QCOMPARE(page->models.at(1).id, 10);
    QCOMPARE(page->models.at(1).name, QStringLiteral("Glider"));
    QCOMPARE(page->created.at(0).first, 10);
    QCOMPARE(page->created.at(1).first, 10);
    QCOMPARE(page->created.at(2).first, 1);
}

void TestSyncWorker::refusedModelAnswered_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("proposals");
    QTest::addColumn<QStringList>("created"); // the logs handed over, in order
    QTest::addColumn<int>("finished");
    QTest::newRow("Ignore goes past the log") << "Ignore" << 1 << QStringList { "a", "c" } << 1;
    QTest::newRow("Retry proposes it again") << "Retry" << 2 << QStringList { "a", "b", "c" } << 1;
    QTest::newRow("Abort ends the job") << "Abort" << 1 << QStringList { "a" } << 0;
}

// The page stores a proposed model; when it cannot, it asks the user, whose
// answer the job takes.
void TestSyncWorker::refusedModelAnswered()
{
    QFETCH(QString, answer);
    QFETCH(int, proposals);
    QFETCH(QStringList, created);
    QFETCH(int, finished);
    addLog(QStringLiteral("a.log"), nativeLog("Alpha", 3), 0, at(21, 10));
    addLog(QStringLiteral("b.log"), nativeLog("Glider", 3), 1, at(21, 11));
    addLog(QStringLiteral("c.log"), nativeLog("Alpha", 3), 0, at(21, 12));
    page->refusals = 1;
    page->onRefused = [answer](SyncWorker* worker) {
        if (answer == QLatin1String("Retry"))
            worker->Retry();
        else if (answer == QLatin1String("Abort"))
            worker->Abort();
        else
            worker->Continue();
    };
    SyncWorker worker(disk->target(), page->logs.size());
    page->attach(&worker);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(run.finished, finished);
    QCOMPARE(page->modelsSubmitted, proposals);
    QStringList names;
    for (const auto& log : page->created)
        names.append(log.second.name());
    QCOMPARE(names, created);
    // Stored on the second proposal only.
    QCOMPARE(page->models.at(1).id, answer == QLatin1String("Retry") ? 10 : 0);
}

void TestSyncWorker::invalidDayTakesTheFileTime()
{
    addLog(QStringLiteral("25-61-00.log"), nativeLog("Alpha", 3), 0, QDateTime());
    const QDateTime modified = QDateTime(QDate(2016, 2, 29), QTime(23, 59, 58));
    QFile stamped(page->logs.first().path);
    QVERIFY(stamped.open(QIODevice::ReadWrite));
    QVERIFY(stamped.setFileTime(modified, QFileDevice::FileModificationTime));
    stamped.close();
    SyncWorker worker(disk->target(), 1);
    page->attach(&worker);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.finished, 1);
    QCOMPARE(page->created.first().second.date(), modified);
    QCOMPARE(page->created.first().second.name(), QStringLiteral("25-61-00"));
}

void TestSyncWorker::unreadableLogs_data()
{
    QTest::addColumn<QString>("failing"); // a file whose reads fail part way
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QString() << true << nativeLog("Alpha", 3)
                             << QStringLiteral("Unable to open the log file: %1");
    QTest::newRow("no samples") << QString() << false << QByteArray("# Alpha\n# notes\n")
                                << QStringLiteral("Unable to load the log file: %1\n\n");
    QTest::newRow("not a log") << QString() << false << QByteArray("# Alpha\n000000000;1;2\n;;;;;;;;\n")
                               << QStringLiteral("Unable to load the log file: %1\n\n");
    // Regression: a read that broke off part way was parsed and stored as the whole log.
    QTest::newRow("read breaks off") << QStringLiteral("b.log") << false << nativeLog("Alpha", 50)
                                     << QStringLiteral("Unable to read the log file: %1\n\n");
}

void TestSyncWorker::unreadableLogs()
{
    QFETCH(QString, failing);
    QFETCH(bool, missing);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    addLog(QStringLiteral("a.log"), nativeLog("Alpha", 3), 0, at(21, 10));
    addLog(QStringLiteral("b.log"), content, 0, at(21, 11));
    addLog(QStringLiteral("c.log"), nativeLog("Alpha", 3), 0, at(21, 12));
    const QString broken = page->logs.at(1).path;
    if (missing)
        QVERIFY(QFile::remove(broken));
    TestedSyncWorker worker(disk->target(), page->logs.size());
    worker.failing = failing;
    page->attach(&worker);
    Run run(&worker);
    QVERIFY(run.run());
    // Ignored: the others are imported, the broken one is neither handed over nor counted.
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors.first().startsWith(QStringLiteral("recoverable: ") + message.arg(broken)),
        qPrintable(run.errors.first()));
    QCOMPARE(run.finished, 1);
    QCOMPARE(page->created.size(), 2);
    QCOMPARE(page->created.at(1).second.name(), QStringLiteral("c"));
    QCOMPARE(run.progress, QList<int>({ 33, 100 }));
}

void TestSyncWorker::retryRepeatsTheSameLog()
{
    addLog(QStringLiteral("a.log"), nativeLog("Alpha", 3), 0, at(21, 10));
    const QString late = logPath(QStringLiteral("late.log"));
    page->logs.append({ late, at(21, 11), 0, false });
    SyncWorker worker(disk->target(), page->logs.size());
    page->attach(&worker);
    Run run(&worker);
    run.answers = { Run::Retry };
    // The file is there when the log is tried again.
    connect(&worker, &SyncWorker::error, this, [late] { fixture::write(late, nativeLog("Alpha", 2)); });
    QVERIFY(run.run());
    QCOMPARE(run.errors.size(), 1);
    QCOMPARE(run.processed, QStringList({ "a.log", "late.log", "late.log" }));
    QCOMPARE(page->created.size(), 2);
    QCOMPARE(run.progress, QList<int>({ 50, 100 }));
    QCOMPARE(run.finished, 1);
}

void TestSyncWorker::failedStoreRetried()
{
    addLog(QStringLiteral("a.log"), nativeLog("Alpha", 3), 0, at(21, 10));
    addLog(QStringLiteral("b.log"), nativeLog("Alpha", 4), 0, at(21, 11));
    SyncWorker worker(disk->target(), page->logs.size());
    page->attach(&worker);
    // The page could not store the first hand-over of b and asks for it again.
    int handed = 0;
    page->onCreated = [&handed](SyncWorker* worker) {
        if (++handed == 2)
            worker->Retry();
        else
            worker->Continue();
    };
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(page->created.size(), 3);
    QCOMPARE(page->created.at(2).second.name(), QStringLiteral("b"));
    QCOMPARE(run.processed, QStringList({ "a.log", "b.log", "b.log" }));
    QCOMPARE(run.progress.last(), 100);
    QCOMPARE(run.finished, 1);
}

void TestSyncWorker::abortWhileReading()
{
    setProgressPercent(0);
    addLog(QStringLiteral("a.log"), nativeLog("Alpha", 3), 0, at(21, 10));
    addLog(QStringLiteral("b.log"), nativeLog("Alpha", 3), 0, at(21, 11));
    TestedSyncWorker worker(disk->target(), page->logs.size());
    worker.abortOnRead = true;
    page->attach(&worker);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.processed, QStringList { "a.log" });
    QVERIFY(page->created.isEmpty());
    QCOMPARE(run.finished, 0);
    QCOMPARE(progressPercent(), 100);
}

void TestSyncWorker::rowGoneEndsTheJob()
{
    addLog(QStringLiteral("a.log"), nativeLog("Glider", 3), 1, at(21, 10));
    addLog(QStringLiteral("b.log"), nativeLog("Glider", 3), 1, at(21, 11));
    addLog(QStringLiteral("c.log"), nativeLog("Glider", 3), 1, at(21, 12));
    SyncWorker worker(disk->target(), page->logs.size());
    page->attach(&worker);
    // The transmitter goes while the first log is stored.
    page->onCreated = [this](SyncWorker* worker) {
        page->logs[1].gone = true;
        page->logs[2].gone = true;
        worker->Continue();
    };
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(page->created.size(), 1);
    QCOMPARE(page->modelsSubmitted, 1);
    QVERIFY(run.errors.isEmpty());
    QCOMPARE(run.finished, 0);
}

// A log that could not be opened because the disk had just gone is no fault
// of the log: the user is told about the disk, not asked about the log.
void TestSyncWorker::logGoneWithTheDisk()
{
    addLog(QStringLiteral("a.log"), nativeLog("Alpha", 3), 0, at(21, 10));
    addLog(QStringLiteral("b.log"), nativeLog("Alpha", 3), 0, at(21, 11));
    // The disk goes as the second log is opened, after the look before it:
    // the check's look, the first log's look and opening, the second's look.
    int operations = 0;
    const QString root = disk->root();
    const fixture::OperationHook gone([&operations, root](const FileOperation& operation) {
        if (operation.held && ++operations == 4)
            QDir(root).removeRecursively();
        return FileOperation::Made;
    });
    SyncWorker worker(disk->target(), page->logs.size());
    page->attach(&worker);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors,
        QStringList({ QStringLiteral("disconnected: The transmitter is no longer connected (%1 is missing).")
                          .arg(root) }));
    QCOMPARE(page->created.size(), 1);
    QCOMPARE(run.finished, 0);
}

// Fault: the logs were read by their paths, and nothing looked at the disk
// during the import: a disk put at the folder meanwhile gave its logs to the
// library as the transmitter's. Another disk, whose logs all differ from the
// first's, takes the folder at each operation of the import in turn.
void TestSyncWorker::anotherDiskAtEachOperation()
{
    const QStringList names { "10-30-05.log", "11-30-05.log", "12-30-05.log" };
    // The import from a new disk, the other put in place at operation swapAt
    // (never for 0); imported: each log handed over, as "name=samples".
    const auto import = [&](int swapAt, QStringList* imported) {
        disk = std::make_unique<fixture::Disk>();
        threeLogs(names);
        SyncWorker worker(disk->target(), page->logs.size());
        page->attach(&worker);
        // A transmitter of the same model whose logs hold other samples.
        const fixture::SwappedWork run
            = fixture::SwappedWork::of(&worker, *disk, swapAt, [&names](const QString& root) {
                  for (int i = 0; i < names.size(); ++i)
                      fixture::write(
                          root + QStringLiteral("/Log/20170521/") + names.at(i), nativeLog("Alpha", 20 + i));
              });
        *imported = page->imported();
        return run;
    };
    QStringList all;
    const fixture::SwappedWork whole = import(0, &all);
    QVERIFY2(whole.fault(nullptr, *disk).isEmpty(), qPrintable(whole.fault(nullptr, *disk)));
    QCOMPARE(all, QStringList({ "10-30-05=5", "11-30-05=6", "12-30-05=7" }));
    for (int swapAt = 1; swapAt <= whole.operations; ++swapAt) {
        QStringList imported;
        const fixture::SwappedWork swapped = import(swapAt, &imported);
        // Only logs of the first disk were handed over, in their order, all of them when it finished.
        QVERIFY2(swapped.fault(&whole, *disk).isEmpty(),
            qPrintable(QStringLiteral("at operation %1: %2").arg(swapAt).arg(swapped.fault(&whole, *disk))));
        QVERIFY2(imported == all.mid(0, swapped.finished == 1 ? all.size() : imported.size()),
            qPrintable(
                QStringLiteral("at operation %1: %2").arg(swapAt).arg(imported.join(QLatin1Char(' ')))));
    }
}

void TestSyncWorker::obstacleAtEachOperation_data()
{
    fixture::obstacles(QStringLiteral("Log/20170521"), QStringLiteral("Log/20170521/11-30-05.log"));
}

// Fault: a log that could not be opened was named without a reason, so a
// link, a pipe or a folder met on the way was not told. The obstacle is put
// on the import's way at each of its operations in turn: the import ends,
// says what it met, and hands over no log that was not the disk's.
void TestSyncWorker::obstacleAtEachOperation()
{
    QFETCH(int, kind);
    QFETCH(QString, relative);
    const QStringList names { "10-30-05.log", "11-30-05.log", "12-30-05.log" };
    const auto run = [&](int operation, QStringList* imported) {
        fixture::ObstacleWork result = fixture::ObstacleWork::run<SyncWorker>(
            disk, relative, fixture::ObstacleAtOperation::Kind(kind), operation,
            [&](const fixture::Disk&) {
                threeLogs(names);
                return true;
            },
            [&](const fixture::Disk& on) {
                auto worker = std::make_unique<SyncWorker>(on.target(), page->logs.size());
                page->attach(worker.get());
                return worker;
            });
        *imported = page->imported();
        return result;
    };
    QStringList all;
    const fixture::ObstacleWork whole = run(0, &all);
    QVERIFY(whole.ended && whole.errors.isEmpty() && whole.operations > 0);
    QCOMPARE(all, QStringList({ "10-30-05=5", "11-30-05=6", "12-30-05=7" }));
    for (int obstacleAt = 1; obstacleAt <= whole.operations; ++obstacleAt) {
        QStringList imported;
        QString fault = run(obstacleAt, &imported).fault(fixture::ObstacleAtOperation::Kind(kind));
        for (const QString& log : qAsConst(imported)) {
            if (fault.isEmpty() && !all.contains(log))
                fault = QStringLiteral("it handed over what the disk did not hold: ") + log;
        }
        QVERIFY2(fault.isEmpty(),
            qPrintable(
                QStringLiteral("at operation %1 of %2: ").arg(obstacleAt).arg(whole.operations) + fault));
    }
}

QTEST_MAIN(TestSyncWorker)
#include "tst_syncworker.moc"
