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
    bool refuseModels = false;
    int modelsSubmitted = 0;
    int nextModelId = 10;
    QList<QPair<int, TelemetryDataPackage>> created;
    // Answers a handed-over log; Continue when not set.
    std::function<void(SyncWorker*)> onCreated;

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
        connect(
            worker, &SyncWorker::requestSubmitNewModel, this,
            [this](bool& result, ModelData& model) {
                ++modelsSubmitted;
                result = !refuseModels;
                if (result)
                    model.id = nextModelId++;
            },
            blocking);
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
    std::unique_ptr<QIODevice> openFile(const QString& path) override
    {
        if (QFileInfo(path).fileName() == failing) {
            auto device = std::make_unique<fixture::FailingDevice>(fixture::readFile(path), 100);
            device->open(QIODevice::ReadOnly);
            return device;
        }
        if (abortOnRead) {
            auto device = std::make_unique<AbortingDevice>(this, fixture::readFile(path));
            device->open(QIODevice::ReadOnly);
            return device;
        }
        return SyncWorker::openFile(path);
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

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Page> page;

    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = writeTestFile(*dir, name, content);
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

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        page = std::make_unique<Page>();
        page->models = { model(1, QStringLiteral("Alpha")), model(0, QStringLiteral("Glider")) };
    }
    void cleanup()
    {
        page.reset();
        dir.reset();
        QLocale::setDefault(QLocale::c());
    }

    void emptySelectionFinishesAtOnce();
    void importsEveryLogInOrder();
    void descriptionInTheChosenLanguage_data();
    void descriptionInTheChosenLanguage();
    void newModelStoredOnce();
    void refusedModelIsFatal();
    void invalidDayTakesTheFileTime();
    void unreadableLogs_data();
    void unreadableLogs();
    void retryRepeatsTheSameLog();
    void failedStoreRetried();
    void abortWhileReading();
    void rowGoneEndsTheJob();
};

void TestSyncWorker::emptySelectionFinishesAtOnce()
{
    setProgressPercent(0);
    SyncWorker worker(0);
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
    SyncWorker worker(page->logs.size());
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
    SyncWorker worker(page->logs.size());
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
    SyncWorker worker(page->logs.size());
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

void TestSyncWorker::refusedModelIsFatal()
{
    addLog(QStringLiteral("a.log"), nativeLog("Alpha", 3), 0, at(21, 10));
    addLog(QStringLiteral("b.log"), nativeLog("Glider", 3), 1, at(21, 11));
    addLog(QStringLiteral("c.log"), nativeLog("Alpha", 3), 0, at(21, 12));
    page->refuseModels = true;
    SyncWorker worker(page->logs.size());
    page->attach(&worker);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.errors, QStringList { "fatal: There was an error during creating a model in database." });
    QCOMPARE(run.finished, 0);
    QCOMPARE(page->created.size(), 1);
    QCOMPARE(run.progress, QList<int> { 33 });
}

void TestSyncWorker::invalidDayTakesTheFileTime()
{
    addLog(QStringLiteral("25-61-00.log"), nativeLog("Alpha", 3), 0, QDateTime());
    const QDateTime modified = QDateTime(QDate(2016, 2, 29), QTime(23, 59, 58));
    QFile stamped(page->logs.first().path);
    QVERIFY(stamped.open(QIODevice::ReadWrite));
    QVERIFY(stamped.setFileTime(modified, QFileDevice::FileModificationTime));
    stamped.close();
    SyncWorker worker(1);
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
                                << QStringLiteral("<b>Unable to load the log file: %1</b><br><br>");
    QTest::newRow("not a log") << QString() << false << QByteArray("# Alpha\n000000000;1;2\n;;;;;;;;\n")
                               << QStringLiteral("<b>Unable to load the log file: %1</b><br><br>");
    // Regression: a read that broke off part way was parsed and stored as the whole log.
    QTest::newRow("read breaks off") << QStringLiteral("b.log") << false << nativeLog("Alpha", 50)
                                     << QStringLiteral("<b>Unable to read the log file: %1</b><br><br>");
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
    TestedSyncWorker worker(page->logs.size());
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
    const QString late = dir->filePath(QStringLiteral("late.log"));
    page->logs.append({ late, at(21, 11), 0, false });
    SyncWorker worker(page->logs.size());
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
    SyncWorker worker(page->logs.size());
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
    TestedSyncWorker worker(page->logs.size());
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
    SyncWorker worker(page->logs.size());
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

QTEST_MAIN(TestSyncWorker)
#include "tst_syncworker.moc"
