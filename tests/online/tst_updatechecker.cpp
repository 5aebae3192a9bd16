/*
 * Runs UpdateChecker against an HTTP server inside the test and compares the signals it sends, the
 * requests it makes and the catalogue file it leaves. A test sets the server's answers, starts a
 * check or a download, waits in jobEnded and compares the text gathered by SignalLog. The server
 * and the catalogue's path are shared by the tests: initTestCase sets them up once, and init
 * removes the catalogue and the list of requests before each test. A download needs an earlier
 * check by the same checker that found a catalogue, which detect provides.
 */
#include "core/AppConfig.h"
#include "online/FileDownloader.h"
#include "online/UpdateChecker.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/core/TestFiles.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

namespace {

// These paths must match the ones the checker builds itself, which initTestCase compares. A change
// there, or a build that asks for another platform's feed, fails at that point instead of in each
// test.
const QByteArray appFeedPath = "/voltrim/linux_x64/Updates.xml";
const QByteArray deviceFeedPath = "/files/update/Updates.xml";
const QByteArray cataloguePath = "/catalogue/updates.sqlite";
// Neither text is a real database. The tests compare bytes and digests, so it is enough that the
// two differ.
const QByteArray newCatalogue = "SQLite format 3 - the new catalogue";
const QByteArray oldCatalogue = "SQLite format 3 - the old catalogue";

LocalHttpServer::Response ok(const QByteArray& body)
{
    LocalHttpServer::Response response;
    response.body = body;
    response.contentType = "application/xml";
    return response;
}

LocalHttpServer::Response status(int code)
{
    LocalHttpServer::Response response;
    response.status = code;
    response.body = "<html/>";
    return response;
}

// The entry named "other" comes first and has no version, so the checker has to choose its entry
// by name. The version goes in unescaped, which lets a row put markup or CDATA into it.
QByteArray programFeed(const QByteArray& version)
{
    return "<?xml version=\"1.0\"?><Updates><ApplicationName>{AnyApplication}</ApplicationName>"
           "<PackageUpdate><Name>other</Name></PackageUpdate>"
           "<PackageUpdate><Name>voltrim</Name><Version>"
        + version + "</Version></PackageUpdate></Updates>";
}

QByteArray sha1Hex(const QByteArray& content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex();
}

// Every signal of the checker, received in the GUI thread.
class SignalLog : public QObject
{
public:
    // The log is the receiver and lives in the test's thread, so signals sent from the job's
    // thread are queued and reach the list when this thread handles events. Create it before
    // starting a job, or early signals are missed.
    explicit SignalLog(UpdateChecker* checker)
    {
        connect(checker, &UpdateChecker::updateDetected, this,
            [this](const QString& version) { events << QStringLiteral("updateDetected ") + version; });
        // The feed's date 2023-05-06 7:8:9 has single digits; written in ISO form it becomes
        // 2023-05-06T07:08:09, the text the tests expect.
        connect(checker, &UpdateChecker::updateDevicesDetected, this, [this](const QDateTime& date) {
            events << QStringLiteral("updateDevicesDetected ") + date.toString(Qt::ISODate);
        });
        connect(checker, &UpdateChecker::updateNotFound, this,
            [this](bool success) { events << QStringLiteral("updateNotFound %1").arg(success); });
        // A value of 100 marks a completed transfer and -1 a failure; both are exact and belong in
        // the compared events.
        connect(checker, &UpdateChecker::downloadDeviceStatus, this, [this](int value) {
            // Progress below 100 depends on how the body arrives.
            if (value >= 100 || value < 0)
                events << QStringLiteral("status %1").arg(value);
            else
                progress << value;
        });
        connect(checker, &UpdateChecker::catalogueReplaced, this, [this] { events << "catalogueReplaced"; });
    }

    // The events in one line, so that a failed comparison shows them all.
    QString take() { return joined(std::exchange(events, {})); }
    // Expected lists pass through the same join as the log, so an empty list matches a log without
    // events.
    static QString joined(const QStringList& list) { return list.join(QStringLiteral("; ")); }

    QStringList events;
    QList<int> progress;
};

} // namespace

class TestUpdateChecker : public QObject
{
    Q_OBJECT

private:
    // Tests add answers to this one server and init does not take them away, so a test has to set
    // each answer it relies on.
    LocalHttpServer server;
    QString catalogue;

    // A null url stands for the server's own catalogue address. The test is isNull, not isEmpty,
    // so a caller can still pass an empty address. The server must be listening before its address
    // is asked for.
    QByteArray deviceFeed(const QByteArray& sha1, const QByteArray& url = QByteArray()) const
    {
        return "<Updates><date>2023-05-06 7:8:9</date><Url>" + (url.isNull() ? server.url(cataloguePath) : url)
            + "</Url><SHA1>" + sha1 + "</SHA1></Updates>";
    }



    // Waits until the job's thread has ended and its signals have arrived.
    static bool jobEnded(UpdateChecker& checker)
    {
        QElapsedTimer clock;
        clock.start();
        // qWait handles events while it waits, so queued signals arrive meanwhile. After ten
        // seconds the loop gives up and the caller's QVERIFY fails, where a plain wait would hang
        // the run.
        while (checker.isRunning() && clock.elapsed() < 10000)
            QTest::qWait(10);
        // The thread may post its last signals and end after the final qWait, or before the first,
        // so one more round of events is needed to receive them.
        QCoreApplication::processEvents();
        return !checker.isRunning();
    }

    // A check that finds the new catalogue, so that its download can follow.
    bool detect(UpdateChecker& checker, SignalLog& log)
    {
        // Version 1.1.0 does not count as newer than the program, so the check goes on to the
        // device feed. A newer version would end it before the catalogue is looked at.
        server.set(appFeedPath, ok(programFeed("1.1.0")));
        server.set(deviceFeedPath, ok(deviceFeed(sha1Hex(newCatalogue))));
        checker.checkForUpdates(true);
        // take empties the log as it compares, so what a test reads afterwards comes from the
        // download alone. The date in the text is the one written by deviceFeed.
        return jobEnded(checker)
            && log.take() == QStringLiteral("updateDevicesDetected 2023-05-06T07:08:09");
    }

private slots:
    void initTestCase();
    void init();
    void check_data();
    void check();
    void catalogueDownload_data();
    void catalogueDownload();
    void failedDownloadKeepsTheCatalogue();
    void unreplaceableCatalogueIsReported();
    void requestsWhileBusyAreIgnored();
    void downloadAskedWhileTheCheckEnds();
    void destructionEndsARunningJob();
};

void TestUpdateChecker::initTestCase()
{
    // Listening comes first because each address used below, and the feeds built in check_data,
    // come from the server's url.
    QVERIFY(server.listen());
    AppConfig::instance().updateServer = QString::fromLatin1(server.url("/"));
    catalogue = UpdateChecker::catalogueFilePath();
    QVERIFY(AppConfig::ensureDataFolders());
    QCOMPARE(UpdateChecker::appFeedUrl(), QUrl(QString::fromLatin1(server.url(appFeedPath))));
    QCOMPARE(UpdateChecker::deviceFeedUrl(), QUrl(QString::fromLatin1(server.url(deviceFeedPath))));
}

void TestUpdateChecker::init()
{
    QFile::remove(catalogue);
    // Some tests put a folder at the catalogue's path, which QFile::remove does not delete.
    // Leaving it there would make writeFile fail in the next test.
    QDir(catalogue).removeRecursively();
    server.requests.clear();
}

void TestUpdateChecker::check_data()
{
    QTest::addColumn<QVariant>("appFeed"); // body, or an HTTP status
    QTest::addColumn<QVariant>("deviceFeed");
    QTest::addColumn<QByteArray>("local"); // null: none; "<folder>": unreadable
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("readsDeviceFeed");

    // The digest of the old catalogue makes a local copy of it current, while the feed below names
    // the new one and so makes the same copy outdated.
    const QByteArray current = sha1Hex(oldCatalogue);
    const QVariant feed = deviceFeed(sha1Hex(newCatalogue));
    const QStringList detected { "updateDevicesDetected 2023-05-06T07:08:09" };
    const QStringList failed { "updateNotFound 0" };

    // Each case runs as asked for by the user and as a silent check. They differ in the outcome: a
    // silent check sends no updateNotFound, and it goes on to the device feed when the program
    // feed gives no usable version.
    for (const bool silent : { false, true }) {
        const char* kind = silent ? "silent: " : "";
        QTest::addRow("%snewer program 1.1.1", kind)
            << QVariant(programFeed("1.1.1")) << feed << QByteArray() << silent
            << QStringList { "updateDetected 1.1.1" } << false;
        // Version parts compare as whole numbers: 1.10 has 10 where 1.1.0 has 1 and is newer,
        // though as a decimal fraction it would equal 1.1.
        QTest::addRow("%snewer program 1.10", kind) << QVariant(programFeed("1.10")) << feed << QByteArray()
                                                    << silent << QStringList { "updateDetected 1.10" } << false;
        QTest::addRow("%snewer program with blanks around", kind)
            << QVariant(programFeed(" 2.0\n")) << feed << QByteArray() << silent
            << QStringList { "updateDetected 2.0" } << false;
        // Fault: only the leading numbers were read, so any text after them
        // passed for a newer version and was shown whole in the question.
        const QByteArray tails[] = { "<![CDATA[<img src=\"file:///etc/hostname\">]]>",
            QByteArray(1600 * 1000, 'a'), " beta", "-rc1" };
        for (const QByteArray& tail : tails) {
            // The row is named by the length of the tail, since one tail is 1,600,000 bytes long.
            // The four lengths differ, which keeps the row names apart.
            QTest::addRow("%sversion 99.0 followed by %d bytes of text", kind, int(tail.size()))
                << QVariant(programFeed("99.0" + tail)) << feed << QByteArray() << silent
                << (silent ? detected : failed) << silent;
        }
        QTest::addRow("%ssame program, no local catalogue", kind)
            << QVariant(programFeed("1.1.0")) << feed << QByteArray() << silent << detected << true;
        QTest::addRow("%solder program, local catalogue differs", kind)
            << QVariant(programFeed("1.0.9")) << feed << oldCatalogue << silent << detected << true;
        // Digests must match whatever the case of their letters. With equal catalogues a check by
        // the user reports updateNotFound with success, and a silent one says nothing.
        QTest::addRow("%slocal catalogue current, digest in upper case", kind)
            << QVariant(programFeed("1.1.0")) << QVariant(deviceFeed(current.toUpper())) << oldCatalogue
            << silent << (silent ? QStringList() : QStringList { "updateNotFound 1" }) << true;
        // An unreadable catalogue used to count as current.
        QTest::addRow("%sunreadable local catalogue", kind)
            << QVariant(programFeed("1.1.0")) << feed << QByteArray("<folder>") << silent << detected << true;
        QTest::addRow("%sprogram feed without a version", kind)
            << QVariant(QByteArray("<Updates><PackageUpdate><Name>x</Name></PackageUpdate></Updates>")) << feed
            << QByteArray() << silent << (silent ? detected : failed) << silent;
        QTest::addRow("%sprogram feed not XML", kind)
            << QVariant(QByteArray("<Updates><PackageUpdate><Version>9.0</Version></PackageUpdate>")) << feed
            << QByteArray() << silent << (silent ? detected : failed) << silent;
        // A feed that cannot be fetched ends even a silent check, so the device feed is not asked
        // for. This differs from a feed that arrives without a usable version.
        QTest::addRow("%sprogram feed missing", kind) << QVariant(404) << feed << QByteArray() << silent
                                                      << (silent ? QStringList() : failed) << false;
        // A redirect's body used to be read as the feed.
        QTest::addRow("%sprogram feed redirected", kind) << QVariant(302) << feed << QByteArray() << silent
                                                         << (silent ? QStringList() : failed) << false;
        QTest::addRow("%sdevice feed missing", kind) << QVariant(programFeed("1.1.0")) << QVariant(404)
                                                     << QByteArray() << silent
                                                     << (silent ? QStringList() : failed) << true;
        QTest::addRow("%sdevice feed without a digest", kind)
            << QVariant(programFeed("1.1.0"))
            << QVariant(QByteArray("<Updates><Date>2023-05-06 7:8:9</Date><Url>https://x.org/u</Url></Updates>"))
            << QByteArray() << silent << (silent ? QStringList() : failed) << true;
        // A catalogue that cannot be checked is never offered.
        QTest::addRow("%sdevice feed with an empty digest", kind)
            << QVariant(programFeed("1.1.0")) << QVariant(deviceFeed(" ")) << QByteArray() << silent
            << (silent ? QStringList() : failed) << true;
        // The 39 digits are the start of the local catalogue's own digest. A comparison of
        // beginnings would call that catalogue current, but a digest that is not whole has to
        // fail.
        QTest::addRow("%sdevice feed with a short digest", kind)
            << QVariant(programFeed("1.1.0")) << QVariant(deviceFeed(current.left(39))) << oldCatalogue
            << silent << (silent ? QStringList() : failed) << true;
        // The digest is well formed and no local catalogue exists, so the address is the one
        // reason left to refuse the feed.
        QTest::addRow("%sdevice feed naming a local file", kind)
            << QVariant(programFeed("1.1.0")) << QVariant(deviceFeed(current, "file:///etc/passwd"))
            << QByteArray() << silent << (silent ? QStringList() : failed) << true;
    }
}

void TestUpdateChecker::check()
{
    QFETCH(QVariant, appFeed);
    QFETCH(QVariant, deviceFeed);
    QFETCH(QByteArray, local);
    QFETCH(bool, silent);
    QFETCH(QStringList, expected);
    QFETCH(bool, readsDeviceFeed);

    // A number in the row is an HTTP status and anything else a body. For 302 the target is a path
    // of its own, so a checker that followed it would not add to the count of requests for the
    // program feed.
    auto respond = [&](const QByteArray& path, const QVariant& answer) {
        if (answer.type() == QVariant::Int && answer.toInt() == 302)
            server.redirect(path, server.url(appFeedPath + "x"));
        else
            server.set(path, answer.type() == QVariant::Int ? status(answer.toInt()) : ok(answer.toByteArray()));
    };
    respond(appFeedPath, appFeed);
    respond(deviceFeedPath, deviceFeed);
    // mkpath creates the catalogue's path as a folder with another inside, so opening it as a file
    // fails.
    if (local == "<folder>")
        QVERIFY(QDir().mkpath(catalogue + QStringLiteral("/inside")));
    else if (!local.isNull())
        QVERIFY(writeFile(catalogue, local));

    UpdateChecker checker;
    SignalLog log(&checker);
    checker.checkForUpdates(silent);
    QVERIFY(checker.isRunning());
    QVERIFY(jobEnded(checker));
    QCOMPARE(log.take(), SignalLog::joined(expected));
    // Shows how far the check went: when a newer program is found, the device feed must not even
    // be requested.
    QCOMPARE(server.requests.contains(deviceFeedPath), readsDeviceFeed);
    QCOMPARE(server.requests.first(), appFeedPath);
    QCOMPARE(server.requests.count(appFeedPath), 1);
    // A check never touches the local catalogue.
    if (!local.isNull() && local != "<folder>")
        QCOMPARE(readFile(catalogue), local);
}

void TestUpdateChecker::catalogueDownload_data()
{
    QTest::addColumn<int>("wrongBodies"); // downloads that do not match before the right one
    QTest::newRow("first attempt") << 0;
    QTest::newRow("second attempt") << 1;
    QTest::newRow("third attempt") << 2;
}

void TestUpdateChecker::catalogueDownload()
{
    QFETCH(int, wrongBodies);
    QList<LocalHttpServer::Response> answers;
    for (int i = 0; i < wrongBodies; ++i)
        answers << ok("corrupted " + QByteArray::number(i));
    answers << ok(newCatalogue);
    // Answers are handed out in order, one for each request, so the matching catalogue comes after
    // the wrong ones.
    server.setSequence(cataloguePath, answers);
    QVERIFY(writeFile(catalogue, oldCatalogue));

    UpdateChecker checker;
    SignalLog log(&checker);
    QVERIFY(detect(checker, log));
    for (int i = 0; i < wrongBodies; ++i) {
        QTest::ignoreMessage(QtDebugMsg, "Downloaded device updates file hash does not match.");
        // The message names the attempt about to start: after the first wrong body (i = 0) it is
        // "Retry 2/3". ignoreMessage also fails the test if an expected message never comes.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Retry %1/3").arg(i + 2)));
    }
    checker.downloadDeviceDefinition();
    QVERIFY(jobEnded(checker));

    QStringList expected;
    // Each transfer that completes reports 100, even if its digest is then found wrong. With two
    // wrong bodies the log holds "status 100" three times before catalogueReplaced.
    for (int i = 0; i <= wrongBodies; ++i)
        expected << "status 100";
    expected << "catalogueReplaced";
    QCOMPARE(log.take(), SignalLog::joined(expected));
    QCOMPARE(server.requests.count(cataloguePath), wrongBodies + 1);
    QCOMPARE(readFile(catalogue), newCatalogue);
    // The pattern also matches names that begin with the catalogue's, so a temporary download left
    // beside it would fail here.
    QCOMPARE(QDir(AppConfig::dataFolder()).entryList({ "updates.sqlite*" }, QDir::Files),
        QStringList { "updates.sqlite" });
}

void TestUpdateChecker::failedDownloadKeepsTheCatalogue()
{
    QVERIFY(writeFile(catalogue, oldCatalogue));
    UpdateChecker checker;
    SignalLog log(&checker);

    // Three downloads that never match: the old catalogue used to be
    // replaced by the first of them and then deleted.
    server.set(cataloguePath, ok("corrupted"));
    QVERIFY(detect(checker, log));
    checker.downloadDeviceDefinition();
    QVERIFY(jobEnded(checker));
    // After the third body that does not match, the checker gives up with -1. Nothing may report
    // catalogueReplaced, and the file on disk keeps its old bytes.
    QCOMPARE(log.take(), QStringLiteral("status 100; status 100; status 100; status -1"));
    QCOMPARE(server.requests.count(cataloguePath), 3);
    QCOMPARE(readFile(catalogue), oldCatalogue);

    // A failed download, then a second download that succeeds.
    server.set(cataloguePath, status(404));
    // No new check is made here: the checker keeps the address and digest found by the earlier
    // one, so a failed download can be asked for again.
    checker.downloadDeviceDefinition();
    QVERIFY(jobEnded(checker));
    QCOMPARE(log.take(), QStringLiteral("status -1"));
    QCOMPARE(readFile(catalogue), oldCatalogue);

    server.set(cataloguePath, ok(newCatalogue));
    checker.downloadDeviceDefinition();
    QVERIFY(jobEnded(checker));
    QCOMPARE(log.take(), QStringLiteral("status 100; catalogueReplaced"));
    QCOMPARE(readFile(catalogue), newCatalogue);
    QCOMPARE(QDir(AppConfig::dataFolder()).entryList({ "updates.sqlite*" }, QDir::Files),
        QStringList { "updates.sqlite" });
}

// A verified download that cannot take the catalogue's place must not end
// at 100 % without a word.
void TestUpdateChecker::unreplaceableCatalogueIsReported()
{
    server.set(cataloguePath, ok(newCatalogue));
    UpdateChecker checker;
    SignalLog log(&checker);
    // The check runs before the folder is made, so that the failure tested is the replacing of the
    // catalogue and not the reading of it.
    QVERIFY(detect(checker, log));
    // A folder with content at the catalogue's path cannot be replaced by a file.
    QVERIFY(QDir().mkpath(catalogue + QStringLiteral("/inner")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unable to replace ")));
    checker.downloadDeviceDefinition();
    QVERIFY(jobEnded(checker));
    QCOMPARE(log.take(), QStringLiteral("status 100; status -1"));
    // The download matched its digest, so fetching it again would not help, and a single request
    // is expected.
    QCOMPARE(server.requests.count(cataloguePath), 1);
    QVERIFY(QFileInfo(catalogue + QStringLiteral("/inner")).isDir());
    // The folder at the catalogue's path is not a file and is left out of the list. An empty list
    // therefore means that the downloaded file was removed too.
    QCOMPARE(QDir(AppConfig::dataFolder()).entryList({ "updates.sqlite*" }, QDir::Files), QStringList());
}

void TestUpdateChecker::requestsWhileBusyAreIgnored()
{
    UpdateChecker checker;
    SignalLog log(&checker);
    QVERIFY(detect(checker, log));
    LocalHttpServer::Response stall;
    // The server takes the request but does not answer it, which keeps the job running for as long
    // as the test needs.
    stall.stall = true;
    server.set(cataloguePath, stall);
    server.requests.clear();

    checker.downloadDeviceDefinition();
    // Waits until the download has reached the server, so the two calls below surely meet a
    // running job.
    QTRY_COMPARE(server.requests.size(), 1);
    checker.checkForUpdates(false);
    checker.downloadDeviceDefinition();
    // Whatever those calls set going in the job's thread has been handed on once a call through that
    // thread's queue returns; a download of our own answered afterwards brings any request it made to
    // the server and any signal it sent to this thread.
    QVERIFY(QMetaObject::invokeMethod(&checker, [] {}, Qt::BlockingQueuedConnection));
    FileDownloader probe(QUrl(QString::fromLatin1(server.url("/probe"))));
    QSignalSpy probed(&probe, &FileDownloader::finished);
    probe.start();
    QVERIFY(probed.wait(10000));
    server.requests.removeAll("/probe");
    QCOMPARE(server.requests, QList<QByteArray> { cataloguePath });
    QVERIFY(checker.isRunning());
    QVERIFY(log.events.isEmpty());
}

// Fault: the answer to "Download the definition?" given while the check's
// thread was still on its way out was dropped as a request made while busy.
void TestUpdateChecker::downloadAskedWhileTheCheckEnds()
{
    server.set(appFeedPath, ok(programFeed("1.1.0")));
    server.set(deviceFeedPath, ok(deviceFeed(sha1Hex(newCatalogue))));
    server.set(cataloguePath, ok(newCatalogue));
    QVERIFY(writeFile(catalogue, oldCatalogue));

    UpdateChecker checker;
    SignalLog log(&checker);
    // The check's thread is held right after it has told its result, before it ends.
    QSemaphore held;
    // The check's thread releases held to say that it has stopped, then waits on gate until the
    // test lets it go on.
    QSemaphore gate;
    // Opens the gate even if a comparison fails and returns early. Declared after the checker, it
    // runs before the checker is destroyed, which would otherwise have to end a thread still
    // blocked in acquire.
    const auto letGo = qScopeGuard([&] { gate.release(); });
    std::atomic<bool> holdOnce { true };
    // A direct connection runs the lambda in the thread that sends the signal, which is the one to
    // be held. The log connected earlier, so its queued copy of the signal is already posted when
    // this blocks.
    connect(
        &checker, &UpdateChecker::updateDevicesDetected, &checker,
        [&] {
            if (holdOnce.exchange(false)) {
                held.release();
                gate.acquire();
            }
        },
        Qt::DirectConnection);

    checker.checkForUpdates(true);
    QTRY_VERIFY_WITH_TIMEOUT(held.available() == 1, 10000);
    QTRY_COMPARE(log.events, QStringList { QStringLiteral("updateDevicesDetected 2023-05-06T07:08:09") });
    // The result is known here but the check's thread has not ended, so the checker has to
    // remember this request and carry it out afterwards.
    checker.downloadDeviceDefinition();
    gate.release();

    QVERIFY(jobEnded(checker));
    QCOMPARE(log.events.join(QLatin1Char('|')),
        QStringLiteral("updateDevicesDetected 2023-05-06T07:08:09|status 100|catalogueReplaced"));
    QCOMPARE(server.requests.count(cataloguePath), 1);
    QCOMPARE(readFile(catalogue), newCatalogue);
}

void TestUpdateChecker::destructionEndsARunningJob()
{
    LocalHttpServer::Response stall;
    stall.stall = true;
    server.set(appFeedPath, stall);
    QElapsedTimer clock;
    {
        UpdateChecker checker;
        checker.checkForUpdates(false);
        // The request must have reached the server before the checker goes, so that there is an
        // active reply to abort. The clock starts after this wait and measures the destructor
        // alone.
        QTRY_COMPARE(server.requests.size(), 1);
        clock.start();
        // Has to be set before the scope closes, because the message is written while the checker
        // is being destroyed.
        QTest::ignoreMessage(QtDebugMsg, "Aborting an active network reply!");
    }
    // Ended by aborting its download, not by waiting for the stall to time out.
    QVERIFY(clock.elapsed() < 2000);
}

// A core application is enough: the checker needs an event loop for its signals and network, but
// no display.
QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "tst_updatechecker.moc"
