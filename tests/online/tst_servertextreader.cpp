#include "online/ServerTextReader.h"
#include "tests/online/HeldPool.h"
#include "tests/online/HeldReaderThreads.h"
#include "tests/online/HostileHtml.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

using Turn = ServerTextReader::Turn;

QString line(ServerText::Cut cut, int limit)
{
    return ServerText::line(ServerText::cutLine(cut, limit));
}

// Work that does nothing in its requester's thread.
std::function<void()> nothingThen()
{
    return {};
}

} // namespace

// The reader of server text: off the asking thread, on threads of its own,
// only what is still wanted, with an end.
class TestServerTextReader : public QObject
{
    Q_OBJECT

private slots:
    void readOffTheAskingThread();
    void readOnThreadsOfItsOwn();
    void noLongerWantedNeverRuns_data();
    void noLongerWantedNeverRuns();
    void lateReadingIsDropped();
    void onlyWhatIsReadWaits();
    void waitingIsBounded();
    void endDropsWhatWaitsAndWaitsForWhatRuns();
};

// Fault: text from servers was read on the window's thread.
void TestServerTextReader::readOffTheAskingThread()
{
    ServerTextReader reader;
    QObject receiver;
    QThread* ranOn = nullptr;
    reader.run(&receiver, [&ranOn] {
        ranOn = QThread::currentThread();
        return nothingThen();
    });
    QTRY_VERIFY(ranOn);
    QVERIFY(ranOn != QThread::currentThread());

    HeldReaderThreads held(reader);
    QVERIFY(held.holds());
    QVector<ServerText::Shown> shown;
    reader.read(&receiver,
        { { "<p>first</p>", true, ServerText::Notes }, { "second", false, ServerText::NewsTitle } },
        [&](const QVector<ServerText::Shown>& texts) { shown = texts; });
    // The asking thread goes on while the reader's threads are taken.
    bool wentOn = false;
    QTimer::singleShot(0, &receiver, [&wentOn] { wentOn = true; });
    QTRY_VERIFY(wentOn);
    QVERIFY(shown.isEmpty());
    held.release();
    QTRY_COMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).html, QStringLiteral("<p>first</p>"));
    QCOMPARE(shown.at(1).html, QStringLiteral("<p>second</p>"));
}

// The global pool waits on pictures' decoders; a reading does not wait behind them.
void TestServerTextReader::readOnThreadsOfItsOwn()
{
    ServerTextReader reader;
    const HeldPool pool;
    QObject receiver;
    QVector<ServerText::Shown> shown;
    reader.read(&receiver, { { "<p>read</p>", true, ServerText::Notes } },
        [&](const QVector<ServerText::Shown>& texts) { shown = texts; });
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(shown.first().html, QStringLiteral("<p>read</p>"));
}

void TestServerTextReader::noLongerWantedNeverRuns_data()
{
    QTest::addColumn<int>("turn");
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("firstRuns");
    QTest::addColumn<bool>("secondRuns");
    // Fault: each entry passed by a key held down a list was read in turn.
    QTest::newRow("a newer one asked for") << int(Turn::Replaces) << "" << false << true;
    QTest::newRow("several at once") << int(Turn::Beside) << "" << true << true;
    QTest::newRow("several at once, dropped") << int(Turn::Beside) << "drop" << false << false;
    QTest::newRow("the requester gone") << int(Turn::Replaces) << "gone" << false << false;
}

// A reading that is no longer wanted when its turn comes is not read, and
// its requester hears nothing of it.
void TestServerTextReader::noLongerWantedNeverRuns()
{
    QFETCH(int, turn);
    QFETCH(QString, then);
    QFETCH(bool, firstRuns);
    QFETCH(bool, secondRuns);
    ServerTextReader reader;
    auto requester = std::make_unique<QObject>();
    std::atomic<int> ran[2] = { { 0 }, { 0 } };
    int heard[2] = { 0, 0 };
    {
        HeldReaderThreads held(reader);
        QVERIFY(held.holds());
        for (int i = 0; i < 2; ++i) {
            QVERIFY(reader.run(
                requester.get(),
                [&ran, &heard, i] {
                    ++ran[i];
                    return std::function<void()>([&heard, i] { ++heard[i]; });
                },
                Turn(turn)));
        }
        if (then == QLatin1String("drop"))
            reader.drop(requester.get());
        else if (then == QLatin1String("gone"))
            requester.reset();
    }
    // A marker asked for last, by another, comes once those before it had their turn.
    QObject marker;
    bool markerHeard = false;
    reader.run(
        &marker, [&markerHeard] { return std::function<void()>([&markerHeard] { markerHeard = true; }); });
    QTRY_VERIFY(markerHeard);
    QTRY_COMPARE(heard[1], int(secondRuns));
    reader.end();
    QCOMPARE(ran[0].load(), int(firstRuns));
    QCOMPARE(ran[1].load(), int(secondRuns));
    QCOMPARE(heard[0], int(firstRuns));
}

// A reading that does not end in time is not waited for: a line says so at
// the deadline, and what the reading gives later is dropped.
void TestServerTextReader::lateReadingIsDropped()
{
    const auto restore = qScopeGuard([] { ServerText::setDeadlineMs(ServerText::DefaultDeadlineMs); });
    ServerText::setDeadlineMs(1);
    ServerTextReader reader;
    QObject receiver;
    int calls = 0;
    QVector<ServerText::Shown> shown;
    // The reader takes long over the attributes of one tag.
    const QString slow = "<p " + hostile::repeated(QStringLiteral("attribute%1 "), 4000) + ">slow</p>";
    QElapsedTimer clock;
    clock.start();
    reader.read(&receiver, { { slow, true, ServerText::Notes }, { slow, true, ServerText::Notes } },
        [&](const QVector<ServerText::Shown>& texts) {
            ++calls;
            shown = texts;
        });
    QTRY_COMPARE(calls, 1);
    QCOMPARE(shown.size(), 2);
    for (const ServerText::Shown& text : qAsConst(shown))
        QCOMPARE(text.html, line(ServerText::Cut::Late, 1));
    QCOMPARE(ServerText::cutLine(ServerText::Cut::Late, 1),
        QStringLiteral("Not shown: reading the text took longer than 0.001 s."));
    // The reading's own end comes and goes unseen.
    QTRY_VERIFY(receiver.children().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(calls, 1);
}

// Fault: a text waiting to be read held all of what the server sent, however
// much that was; only what is read waits, and the rest is let go at once.
void TestServerTextReader::onlyWhatIsReadWaits()
{
    ServerTextReader reader;
    QObject receiver;
    QVector<ServerText::Shown> shown;
    // The server's bytes, which the test changes once they were asked to be read.
    QByteArray sent = "<p>first</p>" + QByteArray(1 << 20, ' ');
    QString text = QString::fromLatin1(sent);
    {
        HeldReaderThreads held(reader);
        QVERIFY(held.holds());
        reader.read(&receiver,
            { ServerText::Request(QByteArray::fromRawData(sent.constData(), sent.size()), QUrl()),
                { QString::fromRawData(text.constData(), text.size()), true, ServerText::Notes } },
            [&](const QVector<ServerText::Shown>& texts) { shown = texts; });
        sent.replace(0, 12, "<p>later</p>");
        text.replace(0, 12, QStringLiteral("<p>later</p>"));
    }
    QTRY_COMPARE(shown.size(), 2);
    for (const ServerText::Shown& kept : qAsConst(shown))
        QVERIFY2(kept.html.startsWith(QStringLiteral("<p>first</p>")), qPrintable(kept.html.left(100)));
}

// What waits is bounded: past MaxWaiting a reading is refused, and says so.
void TestServerTextReader::waitingIsBounded()
{
    ServerTextReader reader;
    std::vector<std::unique_ptr<QObject>> requesters;
    std::atomic<int> ran { 0 };
    QVector<ServerText::Shown> refused;
    {
        HeldReaderThreads held(reader);
        QVERIFY(held.holds());
        for (int i = 0; i < ServerTextReader::MaxWaiting; ++i) {
            requesters.push_back(std::make_unique<QObject>());
            QVERIFY(reader.run(requesters.back().get(), [&ran] {
                ++ran;
                return nothingThen();
            }));
        }
        QObject late;
        QVERIFY(!reader.run(&late, [&ran] {
            ++ran;
            return nothingThen();
        }));
        reader.read(&late, { { "<p>late</p>", true, ServerText::Notes } },
            [&](const QVector<ServerText::Shown>& texts) { refused = texts; });
        QTRY_COMPARE(refused.size(), 1);
        QCOMPARE(refused.first().html, ServerText::line(ServerTextReader::refusal()));
    }
    QTRY_COMPARE(ran.load(), ServerTextReader::MaxWaiting);
}

// Fault: readings still waiting when the program ended ran while it took
// down what they use. The end drops them, and waits for those that run.
void TestServerTextReader::endDropsWhatWaitsAndWaitsForWhatRuns()
{
    auto reader = std::make_unique<ServerTextReader>();
    QObject requester;
    const auto go = std::make_shared<QSemaphore>();
    const auto started = std::make_shared<QSemaphore>();
    std::atomic<int> ended { 0 };
    std::atomic<int> waitingRan { 0 };
    for (int i = 0; i < ServerTextReader::Threads; ++i) {
        reader->run(
            &requester,
            [go, started, &ended] {
                started->release();
                // Goes on once the waiting ones were dropped.
                go->tryAcquire(1, 30000);
                ++ended;
                return nothingThen();
            },
            Turn::Beside);
    }
    QVERIFY(started->tryAcquire(ServerTextReader::Threads, 30000));
    {
        // Lets the running ones go when the waiting ones are let go unread.
        const auto dropped
            = std::shared_ptr<void>(nullptr, [go](void*) { go->release(ServerTextReader::Threads); });
        for (int i = 0; i < 10; ++i) {
            reader->run(
                &requester,
                [dropped, &waitingRan] {
                    ++waitingRan;
                    return nothingThen();
                },
                Turn::Beside);
        }
    }
    reader->end();
    QCOMPARE(ended.load(), ServerTextReader::Threads);
    QCOMPARE(waitingRan.load(), 0);
    QObject after;
    QVERIFY(!reader->run(&after, [] { return nothingThen(); }));
    reader.reset();
    QCOMPARE(waitingRan.load(), 0);
}

QTEST_MAIN(TestServerTextReader)
#include "tst_servertextreader.moc"
