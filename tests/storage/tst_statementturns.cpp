#include "storage/StatementTurns.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// A thread that takes a turn when told, and notes what happened.
class Taker
{
public:
    Taker(StatementTurns& turns, StatementTurns::Access access, std::vector<int>& order, QMutex& orderLock,
        int name)
    {
        thread.reset(QThread::create([&turns, access, &order, &orderLock, name, this] {
            const StatementTurns::Turn turn(turns, access);
            given = bool(turn);
            if (given) {
                const QMutexLocker lock(&orderLock);
                order.push_back(name);
            }
            done = true;
        }));
    }
    ~Taker() { thread->wait(); }

    std::unique_ptr<QThread> thread;
    std::atomic<bool> given { false };
    std::atomic<bool> done { false };
};

} // namespace

class TestStatementTurns : public QObject
{
    Q_OBJECT

private slots:
    // Threads that wait get the turn in the order they came, each when the
    // one before it ended: none polls, so none can miss its turn.
    void turnsComeInOrder()
    {
        StatementTurns turns(30000);
        std::vector<int> order;
        QMutex orderLock;
        std::vector<std::unique_ptr<Taker>> takers;
        {
            const StatementTurns::Turn held(turns, StatementTurns::Writing);
            QVERIFY(held);
            for (int name = 0; name < 5; ++name) {
                takers.push_back(
                    std::make_unique<Taker>(turns, StatementTurns::Writing, order, orderLock, name));
                takers.back()->thread->start();
                // Each is in the queue before the next one starts.
                QTRY_COMPARE_WITH_TIMEOUT(turns.waiting(), name + 1, 10000);
            }
            QVERIFY(!takers.front()->done);
        }
        for (auto& taker : takers)
            QVERIFY(taker->thread->wait(10000));
        QCOMPARE(order, std::vector<int>({ 0, 1, 2, 3, 4 }));
        QCOMPARE(turns.waiting(), 0);
    }

    // A transaction takes the turn again for each of its statements.
    void holderTakesItAgain()
    {
        StatementTurns turns(30000);
        std::vector<int> order;
        QMutex orderLock;
        Taker other(turns, StatementTurns::Writing, order, orderLock, 1);
        {
            const StatementTurns::Turn transaction(turns, StatementTurns::Writing);
            QVERIFY(transaction);
            other.thread->start();
            QTRY_COMPARE_WITH_TIMEOUT(turns.waiting(), 1, 10000);
            {
                const StatementTurns::Turn statement(turns, StatementTurns::Writing);
                QVERIFY(statement);
                QVERIFY(turns.heldByCaller());
            }
            // The inner turn's end is not the transaction's.
            QVERIFY(turns.heldByCaller());
            QCOMPARE(turns.waiting(), 1);
            QVERIFY(!other.done);
        }
        QVERIFY(!turns.heldByCaller());
        QVERIFY(other.thread->wait(10000));
        QVERIFY(other.given);
    }

    // A turn that does not come within the bound is refused, and the threads
    // behind the one that gave up still get theirs.
    void waitIsBounded()
    {
        StatementTurns turns(300);
        std::vector<int> order;
        QMutex orderLock;
        Taker late(turns, StatementTurns::Writing, order, orderLock, 1);
        QElapsedTimer clock;
        {
            const StatementTurns::Turn held(turns, StatementTurns::Writing);
            clock.start();
            late.thread->start();
            QVERIFY(late.thread->wait(30000));
            QVERIFY(clock.elapsed() >= 300);
            QVERIFY(!late.given);
            QCOMPARE(turns.waiting(), 0);
        }
        const StatementTurns::Turn next(turns, StatementTurns::Writing);
        QVERIFY(next);
    }

    // With the write-ahead log a reader waits for nobody; with the rollback
    // journal it waits for the writer as writers do.
    void readersWaitOnlyWhereTheFileMakesThem_data()
    {
        QTest::addColumn<bool>("readersWait");
        QTest::newRow("write-ahead log") << false;
        QTest::newRow("rollback journal") << true;
    }

    void readersWaitOnlyWhereTheFileMakesThem()
    {
        QFETCH(bool, readersWait);
        StatementTurns turns(30000);
        // Until the file is known, readers wait as they must with the rollback journal.
        QVERIFY(turns.readersWait());
        turns.setReadersWait(readersWait);
        std::vector<int> order;
        QMutex orderLock;
        Taker reader(turns, StatementTurns::Reading, order, orderLock, 1);
        {
            const StatementTurns::Turn writer(turns, StatementTurns::Writing);
            reader.thread->start();
            if (readersWait) {
                QTRY_COMPARE_WITH_TIMEOUT(turns.waiting(), 1, 10000);
                QVERIFY(!reader.done);
            } else {
                QVERIFY(reader.thread->wait(10000));
                QCOMPARE(turns.waiting(), 0);
            }
        }
        QVERIFY(reader.thread->wait(10000));
        QVERIFY(reader.given);
    }
};

QTEST_GUILESS_MAIN(TestStatementTurns)
#include "tst_statementturns.moc"
