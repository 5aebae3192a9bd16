#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/AbstractFileWorker.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>

using fixture::Run;

namespace {

// Items: "ok" succeeds, "fail" always fails, "flaky" fails the first time
// only, "copy" copies blocks until aborted.
class ItemWorker : public AbstractFileWorker
{
    Q_OBJECT

public:
    using AbstractFileWorker::Answer;

    explicit ItemWorker(const QStringList& items)
        : items(items)
    {
        qRegisterMetaType<ItemWorker::ErrorType>("ItemWorker::ErrorType");
    }
    ~ItemWorker() override { stop(); }

    QStringList items;
    QStringList succeeded;
    QList<Answer> answersTaken;
    std::atomic_int blocksCopied { 0 };

signals:
    void error(ItemWorker::ErrorType error, QString message);
    void copying(int block);

protected:
    void work() override
    {
        for (currentIndex = 0; currentIndex < items.size() && !isAborted(); ++currentIndex) {
            const QString item = items.at(currentIndex);
            emit processedFile(item);
            if (succeeds(item)) {
                succeeded.append(item);
                emit progressChanged((currentIndex * 100 + 100) / items.size());
                continue;
            }
            emit error(Recoverable, item);
            answersTaken.append(waitForAnswer());
        }
        if (!isAborted())
            emit finished();
    }

private:
    bool succeeds(const QString& item)
    {
        if (item == QLatin1String("flaky"))
            return !flakyFailed.testAndSetRelaxed(0, 1);
        if (item == QLatin1String("copy")) {
            // A long copy looks at the abort flag before each block.
            for (int block = 0; block < 1000000 && !isAborted(); ++block) {
                ++blocksCopied;
                emit copying(block);
            }
            return true;
        }
        return item == QLatin1String("ok");
    }

    QAtomicInt flakyFailed;
};

// Stuck, as on a dead disk, until the gate opens, whatever it is asked.
// Given done, it then takes a while over its last step, as a slow disk
// does, and says when that is done.
class StuckWorker : public AbstractFileWorker
{
public:
    explicit StuckWorker(std::shared_ptr<QSemaphore> gate, std::shared_ptr<std::atomic_bool> done = nullptr)
        : gate(std::move(gate))
        , done(std::move(done))
    {
    }
    ~StuckWorker() override { stop(); }

protected:
    void work() override
    {
        emit processedFile(QStringLiteral("stuck"));
        gate->acquire();
        if (!done)
            return;
        QSemaphore slowDisk;
        slowDisk.tryAcquire(1, 300);
        *done = true;
    }

private:
    std::shared_ptr<QSemaphore> gate;
    std::shared_ptr<std::atomic_bool> done;
};

} // namespace

class TestAbstractFileWorker : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void answerBeforeTheWait();
    void abortBeforeAnyWait();
    void abortStopsLongCopy();
    void runsOnce();
    void deletingWhileWaitingStopsFirst();
    void releaseOfStoppedWorker();
    void releasedWorkersAreWaitedForTogether();
    void endWaitsForWhatAReleasedWorkerStillDoes();
};

void TestAbstractFileWorker::answers_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("processed");
    QTest::addColumn<QList<int>>("progress");
    QTest::addColumn<int>("finished");

    QTest::newRow("all succeed") << QStringList { "ok", "ok", "ok" } << QList<int>()
                                 << QStringList { "ok", "ok", "ok" } << QList<int> { 33, 66, 100 } << 1;
    QTest::newRow("retry repeats the item")
        << QStringList { "ok", "flaky", "ok" } << QList<int> { Run::Retry }
        << QStringList { "ok", "flaky", "flaky", "ok" } << QList<int> { 33, 66, 100 } << 1;
    // Ignore goes on; 100 comes only with the last item's success.
    QTest::newRow("ignore skips the item")
        << QStringList { "ok", "fail", "ok" } << QList<int> { Run::Continue }
        << QStringList { "ok", "fail", "ok" } << QList<int> { 33, 100 } << 1;
    QTest::newRow("last item ignored") << QStringList { "ok", "fail" } << QList<int> { Run::Continue }
                                       << QStringList { "ok", "fail" } << QList<int> { 50 } << 1;
    QTest::newRow("abort ends the job") << QStringList { "ok", "fail", "ok" } << QList<int> { Run::Abort }
                                        << QStringList { "ok", "fail" } << QList<int> { 33 } << 0;
    QTest::newRow("retry, then abort")
        << QStringList { "fail", "ok" } << QList<int> { Run::Retry, Run::Abort }
        << QStringList { "fail", "fail" } << QList<int>() << 0;
    QTest::newRow("no items") << QStringList() << QList<int>() << QStringList() << QList<int>() << 1;
}

void TestAbstractFileWorker::answers()
{
    QFETCH(QStringList, items);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, processed);
    QFETCH(QList<int>, progress);
    QFETCH(int, finished);

    ItemWorker worker(items);
    Run run(&worker);
    for (int answer : answers)
        run.answers.append(Run::Answer(answer));
    QVERIFY(run.run());
    QCOMPARE(run.processed, processed);
    QCOMPARE(run.progress, progress);
    QCOMPARE(run.finished, finished);
    QVERIFY(run.answers.isEmpty());
}

void TestAbstractFileWorker::answerBeforeTheWait()
{
    // The page answers while the job has not reached its wait yet: the job
    // finds the answer and goes on at once.
    ItemWorker worker({ "fail", "ok" });
    connect(
        &worker, &ItemWorker::error, &worker, [&worker] { worker.Continue(); }, Qt::DirectConnection);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(worker.answersTaken.size(), 1);
    QVERIFY(worker.answersTaken.first() == ItemWorker::Answer::Continue);
    QCOMPARE(run.finished, 1);
}

void TestAbstractFileWorker::abortBeforeAnyWait()
{
    // Aborted before its first wait: every wait returns at once.
    ItemWorker worker({ "fail", "fail" });
    connect(
        &worker, &AbstractFileWorker::processedFile, &worker, [&worker] { worker.Abort(); },
        Qt::DirectConnection);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(run.processed, QStringList { "fail" });
    QCOMPARE(worker.answersTaken.size(), 1);
    QVERIFY(worker.answersTaken.first() == ItemWorker::Answer::Abort);
    QCOMPARE(run.finished, 0);
}

void TestAbstractFileWorker::abortStopsLongCopy()
{
    ItemWorker worker({ "copy", "ok" });
    // Abort as the fifth block goes; the copy stops before the next one.
    connect(
        &worker, &ItemWorker::copying, &worker,
        [&worker](int block) {
            if (block == 4)
                worker.Abort();
        },
        Qt::DirectConnection);
    Run run(&worker);
    QVERIFY(run.run());
    QCOMPARE(worker.blocksCopied.load(), 5);
    QCOMPARE(run.processed, QStringList { "copy" });
    QCOMPARE(run.finished, 0);
}

void TestAbstractFileWorker::runsOnce()
{
    ItemWorker worker({ "ok" });
    Run run(&worker);
    QVERIFY(run.run());
    QVERIFY(worker.workerThread()->isFinished());
    worker.start();
    QVERIFY(!worker.workerThread()->isRunning());
    QCoreApplication::processEvents();
    QCOMPARE(run.processed, QStringList { "ok" });
    QCOMPARE(run.finished, 1);
}

void TestAbstractFileWorker::deletingWhileWaitingStopsFirst()
{
    // The job waits for an answer that never comes; deleting the worker
    // aborts it and waits for its thread before its items go away (the
    // sanitizer would see the job touch freed memory otherwise).
    auto* worker = new ItemWorker({ "fail", "ok" });
    QSignalSpy errors(worker, &ItemWorker::error);
    worker->start();
    QVERIFY(errors.wait());
    delete worker;
}

void TestAbstractFileWorker::releaseOfStoppedWorker()
{
    QPointer<ItemWorker> worker = new ItemWorker({ "fail" });
    QSignalSpy errors(worker.data(), &ItemWorker::error);
    worker->start();
    QVERIFY(errors.wait());
    // Nothing waits for it: it goes once its thread has ended.
    AbstractFileWorker::release(worker);
    QTRY_VERIFY(worker.isNull());
    // A worker that never ran goes at once as well.
    QPointer<ItemWorker> idle = new ItemWorker({ "ok" });
    AbstractFileWorker::release(idle);
    QVERIFY(idle.isNull());
}

// Fault: the program's end waited up to 10 s for each released worker in
// turn, and only for those let go before its end began.
void TestAbstractFileWorker::releasedWorkersAreWaitedForTogether()
{
    const auto gate = std::make_shared<QSemaphore>();
    QList<QPointer<AbstractFileWorker>> stuck;
    for (int i = 0; i < 3; ++i) {
        auto* worker = new StuckWorker(gate);
        QSignalSpy started(worker, &AbstractFileWorker::processedFile);
        worker->start();
        // Its thread may say so before the wait begins.
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 20000);
        AbstractFileWorker::release(worker);
        stuck.append(worker);
    }
    QElapsedTimer clock;
    clock.start();
    // One bound for all three, not one for each.
    AbstractFileWorker::finishReleased(1000);
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QStringLiteral("waited %1 ms").arg(clock.elapsed())));
    for (const auto& worker : stuck)
        QVERIFY(!worker.isNull());
    // Once they get on, a later wait finds them and lets them go.
    gate->release(3);
    AbstractFileWorker::finishReleased();
    for (const auto& worker : stuck)
        QVERIFY(worker.isNull());
}

// What a released worker still does on its disk (putting back what it moved
// aside) ends before the program's services go: the end waits for it.
void TestAbstractFileWorker::endWaitsForWhatAReleasedWorkerStillDoes()
{
    const auto gate = std::make_shared<QSemaphore>();
    const auto done = std::make_shared<std::atomic_bool>(false);
    auto* worker = new StuckWorker(gate, done);
    QSignalSpy started(worker, &AbstractFileWorker::processedFile);
    worker->start();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 20000);
    QPointer<AbstractFileWorker> released = worker;
    AbstractFileWorker::release(worker);
    gate->release();
    AbstractFileWorker::finishReleased();
    QVERIFY(*done);
    QVERIFY(released.isNull());
}

QTEST_GUILESS_MAIN(TestAbstractFileWorker)
#include "tst_abstractfileworker.moc"
