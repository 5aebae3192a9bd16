/*
 * Runs WebResourceLoader against an HTTP server of the test's own and counts the requests that
 * reach it. The pattern is the same throughout: a first resource() returns null and starts the
 * request, waiting for batchFinished lets the event loop deliver the answer, and a later
 * resource() returns what was kept. Each test makes its own loader, so nothing kept carries over,
 * while the server and the answers set on it last for the whole run.
 */
#include "core/AppConfig.h"
#include "online/DownloadLimits.h"
#include "online/WebResourceLoader.h"
#include "tests/online/InstalledTextReader.h"
#include "tests/online/LocalHttpServer.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

class TestWebResourceLoader : public QObject
{
    Q_OBJECT

private:
    // The readers of the pages and texts, as the program's services have one.
    InstalledTextReader reader;
    LocalHttpServer server;

    QUrl image(int i) const { return QUrl(QString::fromLatin1(server.url("/img/" + QByteArray::number(i)))); }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        // Makes the test server the update server, so that addresses from server.url() belong to
        // it and those naming another host do not.
        AppConfig::instance().updateServer = QString::fromLatin1(server.url("/"));
        // Twelve pictures make two full batches of five and a rest of two.
        for (int i = 0; i < 12; ++i)
            server.set(
                "/img/" + QByteArray::number(i), { 200, "image " + QByteArray::number(i), "image/png", {} });
    }

    // QtTest calls this before each test function and each data row, so the request counts below
    // start at zero.
    void init() { server.requests.clear(); }

    void requestsComeInBatchesOfFive()
    {
        WebResourceLoader loader;
        QSignalSpy batches(&loader, &WebResourceLoader::batchFinished);
        QList<int> requestsPerRound;
        // Each redraw asks for every image; only what is missing is requested.
        for (int round = 0; round < 4; ++round) {
            const int before = server.requests.size();
            int present = 0;
            for (int i = 0; i < 12; ++i)
                present += loader.resource(image(i)).isNull() ? 0 : 1;
            // Nothing arrives while the loop above runs, as the event loop stands still. The
            // rounds therefore find 0, 5, 10 and 12 pictures, the last capped from 15.
            QCOMPARE(present, qMin(5 * round, 12));
            QVERIFY(loader.pendingCount() <= WebResourceLoader::maxPending);
            // The fourth round ends here with everything present. Waiting once more would time out
            // and fail, as no batch is left to finish.
            if (loader.pendingCount() == 0)
                break;
            QVERIFY(batches.wait(5000));
            requestsPerRound << server.requests.size() - before;
        }
        QCOMPARE(requestsPerRound, QList<int>({ 5, 5, 2 }));
        // The signal comes once for a batch, not once for a reply: 3 for 12 pictures.
        QCOMPARE(batches.size(), 3);
        // A page is what is kept of it.
        QCOMPARE(loader.resource(image(11)).toString(), QStringLiteral("<p>image 11</p>"));
        // Every reply is released once answered.
        QTRY_VERIFY(loader.findChildren<QNetworkReply*>().isEmpty());
    }

    void failuresAreNotRequestedAgain_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("requests");
        QTest::newRow("missing") << QByteArray("/none") << 1;
        // The one request is for /moved itself; following the redirect would add a second, for
        // /img/1.
        QTest::newRow("redirected") << QByteArray("/moved") << 1;
        QTest::newRow("on another host") << QByteArray("http://localhost.invalid/x.png") << 0;
        QTest::newRow("local file") << QByteArray("file:///etc/hostname") << 0;
    }

    void failuresAreNotRequestedAgain()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, requests);
        server.redirect("/moved", server.url("/img/1"));
        // Paths are completed with the test server's address; the rows that carry a whole address
        // are used as they are.
        const QUrl url = path.startsWith('/') ? QUrl(QString::fromLatin1(server.url(path))) : QUrl(path);

        WebResourceLoader loader;
        QSignalSpy batches(&loader, &WebResourceLoader::batchFinished);
        QVERIFY(loader.resource(url).isNull());
        // Rows with 0 requests are refused before anything is sent, so there is no batch to wait
        // for.
        if (requests > 0)
            QVERIFY(batches.wait(5000));
        QVERIFY(loader.resource(url).isNull());
        QVERIFY(loader.resource(url).isNull());
        // Shows that the two repeated calls started nothing new, which the server's count alone
        // could not, as a fresh request would not have reached it yet.
        QCOMPARE(loader.pendingCount(), 0);
        QCOMPARE(server.requests.size(), requests);
    }

    // Fault: requests had no timeout, so five stalled ones took every slot
    // and nothing more of the page was ever fetched.
    void stalledRequestsGiveWay()
    {
        LocalHttpServer::Response stall;
        stall.stall = true;
        for (int i = 0; i < WebResourceLoader::maxPending; ++i)
            server.set("/stall/" + QByteArray::number(i), stall);
        WebResourceLoader loader;
        // Short, so that the stalled requests give up well within the 10 seconds waited for below.
        loader.setTimeout(300);
        QSignalSpy batches(&loader, &WebResourceLoader::batchFinished);
        for (int i = 0; i < WebResourceLoader::maxPending; ++i)
            QVERIFY(loader.resource(QUrl(QString::fromLatin1(server.url("/stall/" + QByteArray::number(i)))))
                        .isNull());
        // With every slot taken this call is turned away, not queued: the pending count stays at
        // maxPending, and the picture has to be asked for again later.
        QVERIFY(loader.resource(image(0)).isNull());
        QCOMPARE(loader.pendingCount(), WebResourceLoader::maxPending);
        QVERIFY(batches.wait(10000));
        QCOMPARE(loader.pendingCount(), 0);

        // The next redraw asks again for what did not fit, and it arrives.
        QVERIFY(loader.resource(image(0)).isNull());
        QVERIFY(batches.wait(5000));
        QCOMPARE(loader.resource(image(0)).toString(), QStringLiteral("<p>image 0</p>"));
    }

    // Fault: a page's HTML reached the layout as the server wrote it.
    void pagesAreKeptAsTheProgramWritesThem()
    {
        // Table, widths and colspan are all missing from the expected text; each cell comes back
        // as a paragraph, and the picture keeps only its src.
        server.set("/page.html",
            { 200,
                "<table width=2000000000><tr><td colspan=20000>cell<td><img src=\"img/1\" "
                "width=9999></table>",
                "text/html", {} });
        WebResourceLoader loader;
        QSignalSpy batches(&loader, &WebResourceLoader::batchFinished);
        const QUrl page(QString::fromLatin1(server.url("/page.html")));
        QVERIFY(loader.resource(page).isNull());
        QCOMPARE(loader.pendingCount(), 1);
        QVERIFY(batches.wait(5000));
        // The picture's address as the page gives it, which the viewer reads against the page.
        QCOMPARE(loader.resource(page).toString(), QStringLiteral("<p>cell</p><p><img src=\"img/1\"></p>"));
    }

    // Fault: a resource of any size was read into memory.
    void largeAnswersAreRefused()
    {
        LocalHttpServer::Response huge;
        // One byte over the limit, the smallest body that has to be refused.
        huge.body = QByteArray(int(DownloadLimits::MaxBytes) + 1, 'x');
        // With no length announced, the excess shows only while the body is being read.
        huge.omitLength = true;
        server.set("/huge.png", huge);
        const QUrl url(QString::fromLatin1(server.url("/huge.png")));
        WebResourceLoader loader;
        QSignalSpy batches(&loader, &WebResourceLoader::batchFinished);
        QTest::ignoreMessage(QtWarningMsg,
            qPrintable(
                QStringLiteral("Web viewer: The answer from %1 is larger than %2 bytes and is refused.")
                    .arg(url.toDisplayString())
                    .arg(DownloadLimits::MaxBytes)));
        QVERIFY(loader.resource(url).isNull());
        QVERIFY(batches.wait(10000));
        QVERIFY(loader.resource(url).isNull());
        QCOMPARE(server.requests.count("/huge.png"), 1);
    }

    void storedValuesAndClearing()
    {
        WebResourceLoader loader;
        QSignalSpy batches(&loader, &WebResourceLoader::batchFinished);
        // The null result is of no interest; the call is there to start the request.
        loader.resource(image(0));
        QVERIFY(batches.wait(5000));
        // Replaces the fetched text under the same address. Later calls return the number 42
        // itself, and the request count stays at 1.
        loader.store(image(0), 42);
        QCOMPARE(loader.resource(image(0)), QVariant(42));
        QCOMPARE(server.requests.size(), 1);

        // After clearing, the same address is fetched again.
        loader.clear();
        // Null shows that clear() dropped the stored 42 as well, and this call starts the second
        // request.
        QVERIFY(loader.resource(image(0)).isNull());
        QVERIFY(batches.wait(5000));
        QCOMPARE(loader.resource(image(0)).toString(), QStringLiteral("<p>image 0</p>"));
        QCOMPARE(server.requests.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWebResourceLoader)
#include "tst_webresourceloader.moc"
