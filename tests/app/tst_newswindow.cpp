#include "tests/online/HeldPool.h"
#include "tests/online/HeldReaderThreads.h"
#include "tests/online/HostileHtml.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/online/PictureRows.h"
#include "tests/online/ProgramWatch.h"

#include "app/AppServices.h"
#include "app/WidgetRSS.h"
#include "core/AppConfig.h"
#include "core/Json.h"
#include "core/JsonStreams.h"
#include "framework/TextOnlyBrowser.h"
#include "online/DownloadLimits.h"
#include "online/ServerTextReader.h"
#include "tests/storage/TestImages.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

namespace {

QByteArray png(int width, int height)
{
    return pngImage(Qt::darkGreen, width, height);
}

LocalHttpServer::Response pngResponse(int width, int height)
{
    LocalHttpServer::Response response;
    response.body = png(width, height);
    response.contentType = "image/png";
    return response;
}

struct Item
{
    QString title;
    QString link;
    QString description; // HTML, escaped into the XML by the feed builder
};

LocalHttpServer::Response feed(const QList<Item>& items)
{
    QString xml
        = QStringLiteral("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Channel</title>");
    for (const Item& item : items) {
        xml += QStringLiteral("<item><title>%1</title><link>%2</link><description>%3</description></item>")
                   .arg(item.title.toHtmlEscaped(), item.link.toHtmlEscaped(),
                       item.description.toHtmlEscaped());
    }
    xml += QStringLiteral("</channel></rss>");
    LocalHttpServer::Response response;
    response.body = xml.toUtf8();
    response.contentType = "application/rss+xml";
    return response;
}

QTextDocument* pageOf(WidgetRSS& window)
{
    return window.findChild<QTextBrowser*>()->document();
}

// The window has put a picture of its own under that name; what stands for
// any other name is the text-only browser's placeholder.
bool hasPicture(QTextDocument* page, const QUrl& name)
{
    const QVariant resource = page->resource(QTextDocument::ImageResource, name);
    return !resource.value<QImage>().isNull()
        && resource != TextOnlyBrowser::placeholder(QTextDocument::ImageResource);
}

// Every anchor target and every image name of the page, in page order.
void scanPage(QTextDocument* page, QStringList* anchors, QStringList* images)
{
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (anchors && format.isAnchor())
                anchors->append(format.anchorHref());
            if (images && format.isImageFormat())
                images->append(format.toImageFormat().name());
        }
    }
}

bool repliesDone(WidgetRSS& window)
{
    const QList<QNetworkReply*> replies = window.findChildren<QNetworkReply*>();
    for (const QNetworkReply* reply : replies) {
        if (!reply->isFinished())
            return false;
    }
    return true;
}

} // namespace

// Receives the URLs the desktop would open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class TestNewsWindow : public QObject
{
    Q_OBJECT

    // The program's services, as start-up creates them.
    AppServices services;

private slots:
    void initTestCase();
    void init();
    void placeholderAndLayoutObject();
    void namesInThePageLoadNothing();
    void noFeedAddressNoRequest();
    void firstFiveItemsWithThumbnails();
    void redirectedFeedIsParsed_data();
    void redirectedFeedIsParsed();
    void redirectLoopStops();
    void redirectToOtherSchemeRefused_data();
    void redirectToOtherSchemeRefused();
    void redirectTargetRule_data();
    void redirectTargetRule();
    void failedFeedSaysWhy_data();
    void failedFeedSaysWhy();
    void unreachableFeedSaysWhy();
    void feedTextIsShownAsText();
    void onlyWebLinksAreOpened();
    void thumbnailWithinTheLimit_data();
    void thumbnailWithinTheLimit();
    void thumbnailDecodedWhileTheWindowGoesOn();
    void oversizedAnswerRefused();
    void hostileItemsCostTheWindowLittle_data();
    void hostileItemsCostTheWindowLittle();
    void fiveLongItemsInAnyScript_data();
    void fiveLongItemsInAnyScript();
    void feedFetchedAgainDropsTheReadingOfTheOneBefore();
    void largestFeedReadOffTheWindowsThread_data();
    void largestFeedReadOffTheWindowsThread();
    void feedOfNoLengthPastTheLimitRefused();

private:
    LocalHttpServer server;
};

void TestNewsWindow::initTestCase()
{
    QVERIFY(server.listen());
}

void TestNewsWindow::init()
{
    server.requests.clear();
}

void TestNewsWindow::placeholderAndLayoutObject()
{
    qputenv("VOLTRIM_NEWS_FEED", "");
    WidgetRSS window;
    QVERIFY(pageOf(window)->toPlainText().contains(QStringLiteral("ZARN RSS")));
    QVERIFY(window.minimumWidth() >= 350 && window.minimumHeight() >= 100);

    // Any object loads; export or not, the window writes its kind alone.
    Json in;
    JsonByteArrayReader reader("{\"Type\":\"RSS\",\"Sensors\":[1,2],\"Zoom\":3}");
    QCOMPARE(in.parse(reader), JsonError::Ok);
    QCOMPARE(window.loadJson(in.root().asObject()), 0);
    for (const bool isExport : { false, true }) {
        QByteArray text;
        JsonByteArrayWriter sink(text);
        Json out;
        out.beginWrite(sink);
        out.beginArray();
        window.saveJson(out, isExport);
        out.endArray();
        QCOMPARE(out.endWrite(), JsonError::Ok);
        QCOMPARE(text, QByteArray("[{\"Type\":\"RSS\"}]"));
    }
}

// Fault: the page was a document of the window itself, which Qt asks
// before the text-only browser for what the text names: a data: picture was
// decoded in the program, and a name was read as a local file.
void TestNewsWindow::namesInThePageLoadNothing()
{
    qputenv("VOLTRIM_NEWS_FEED", "");
    WidgetRSS window;
    QTemporaryDir dir;
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    const QString local = dir.filePath(QStringLiteral("local.png"));
    QVERIFY(picture.save(local));
    for (const QUrl& name :
        { QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())),
            QUrl::fromLocalFile(local) }) {
        QVERIFY2(!hasPicture(pageOf(window), name), qPrintable(name.toString().left(40)));
    }
}

void TestNewsWindow::noFeedAddressNoRequest()
{
    qputenv("VOLTRIM_NEWS_FEED", "");
    QVERIFY(WidgetRSS::feedAddress().isEmpty());
    WidgetRSS window;
    window.fetch();
    QVERIFY(window.findChildren<QNetworkReply*>().isEmpty());

    qputenv("VOLTRIM_NEWS_FEED", server.url("/news.xml"));
    QCOMPARE(WidgetRSS::feedAddress(), QUrl(server.url("/news.xml")));
}

void TestNewsWindow::firstFiveItemsWithThumbnails()
{
    const QString base = QString::fromLatin1(server.url(""));
    QList<Item> items = {
        { "First", base + "/one",
            QStringLiteral("<p>Hello <b>world</b></p><img src=\"%1/img/1.png\">").arg(base) },
        { "Second", base + "/two", "<p>No picture</p>" },
        { "Third", base + "/three",
            QStringLiteral("<IMG class=\"x\" SRC = \"%1/img/3.png\" alt=\"\"><img src=\"%1/img/3b.png\">")
                .arg(base) },
        { "Fourth", base + "/four", QStringLiteral("<img src=\"%1/img/missing.png\">").arg(base) },
        { "Fifth", base + "/five", QStringLiteral("<img src=\"%1/img/5.png\">").arg(base) },
        { "Sixth", base + "/six", QStringLiteral("<img src=\"%1/img/6.png\">").arg(base) },
    };
    server.set("/feed.xml", feed(items));
    server.set("/img/1.png", pngResponse(160, 120));
    server.set("/img/3.png", pngResponse(30, 90));
    server.set("/img/3b.png", pngResponse(10, 10));
    server.set("/img/5.png", pngResponse(10, 10));
    server.set("/img/6.png", pngResponse(10, 10));
    qputenv("VOLTRIM_NEWS_FEED", server.url("/feed.xml"));

    WidgetRSS window;
    QTextDocument* page = pageOf(window);
    QTRY_VERIFY(server.requests.contains("/img/missing.png"));
    // The 404 ends the chain: its reply is dropped and no other starts.
    QTRY_VERIFY(window.findChildren<QNetworkReply*>().isEmpty());
    QCOMPARE(
        server.requests, (QList<QByteArray> { "/feed.xml", "/img/1.png", "/img/3.png", "/img/missing.png" }));

    const QString text = page->toPlainText();
    for (const char* title : { "First", "Second", "Third", "Fourth", "Fifth" })
        QVERIFY2(text.contains(QLatin1String(title)), title);
    QVERIFY(!text.contains(QLatin1String("Sixth")));
    QVERIFY(text.contains(QLatin1String("Hello world")));
    QVERIFY(!text.contains(QLatin1String("<b>")));

    QStringList anchors;
    QStringList images;
    scanPage(page, &anchors, &images);
    anchors.removeDuplicates();
    QCOMPARE(anchors,
        (QStringList { base + "/one", base + "/two", base + "/three", base + "/four", base + "/five" }));
    QCOMPARE(images,
        (QStringList {
            base + "/img/1.png", base + "/img/3.png", base + "/img/missing.png", base + "/img/5.png" }));

    const QImage first
        = page->resource(QTextDocument::ImageResource, QUrl(base + "/img/1.png")).value<QImage>();
    QCOMPARE(first.size(), QSize(80, 60));
    const QImage third
        = page->resource(QTextDocument::ImageResource, QUrl(base + "/img/3.png")).value<QImage>();
    QCOMPARE(third.size(), QSize(20, 60));
}

void TestNewsWindow::redirectedFeedIsParsed_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::newRow("relative") << QByteArray("/feed.xml");
    QTest::newRow("absolute") << QByteArray("absolute");
    QTest::newRow("two steps") << QByteArray("/step");
}

void TestNewsWindow::redirectedFeedIsParsed()
{
    QFETCH(QByteArray, location);
    if (location == "absolute")
        location = server.url("/feed.xml");
    server.set("/feed.xml", feed({ { "Moved news", server.url("/n"), "Body" } }));
    server.redirect("/old", location, 301);
    server.redirect("/step", "/feed.xml");
    qputenv("VOLTRIM_NEWS_FEED", server.url("/old"));

    WidgetRSS window;
    QTRY_VERIFY(pageOf(window)->toPlainText().contains(QLatin1String("Moved news")));
    QCOMPARE(server.requests.first(), QByteArray("/old"));
    QCOMPARE(server.requests.last(), QByteArray("/feed.xml"));
}

// Fault: redirects were followed without limit.
void TestNewsWindow::redirectLoopStops()
{
    server.redirect("/loop", "/loop");
    qputenv("VOLTRIM_NEWS_FEED", server.url("/loop"));

    WidgetRSS window;
    QTRY_VERIFY(server.requests.size() >= 1 + WidgetRSS::MaxRedirects && repliesDone(window));
    QCOMPARE(server.requests.size(), 1 + WidgetRSS::MaxRedirects);
    QVERIFY(pageOf(window)->toPlainText().contains(QStringLiteral("ZARN RSS")));
}

void TestNewsWindow::redirectToOtherSchemeRefused_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::newRow("file") << QByteArray("file:///etc/hostname");
    QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/feed.xml");
    QTest::newRow("data") << QByteArray("data:text/xml,<rss/>");
}

void TestNewsWindow::redirectToOtherSchemeRefused()
{
    QFETCH(QByteArray, location);
    server.redirect("/away", location);
    qputenv("VOLTRIM_NEWS_FEED", server.url("/away"));

    WidgetRSS window;
    QTRY_VERIFY(!server.requests.isEmpty() && repliesDone(window));
    QCOMPARE(server.requests, QList<QByteArray> { "/away" });
    const QList<QNetworkReply*> replies = window.findChildren<QNetworkReply*>();
    QCOMPARE(replies.size(), 1);
    QCOMPARE(replies.first()->url(), QUrl(server.url("/away")));
    QVERIFY(pageOf(window)->toPlainText().contains(QStringLiteral("ZARN RSS")));
}

void TestNewsWindow::redirectTargetRule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("followed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relative path") << "http://a.test/x/feed"
                                   << "other" << 0 << "http://a.test/x/other";
    QTest::newRow("http to https") << "http://a.test/"
                                   << "https://b.test/f" << 0 << "https://b.test/f";
    QTest::newRow("https to https") << "https://a.test/"
                                    << "https://b.test/f" << 4 << "https://b.test/f";
    QTest::newRow("https to http refused") << "https://a.test/"
                                           << "http://a.test/f" << 0 << "";
    QTest::newRow("relative stays https") << "https://a.test/f"
                                          << "/g" << 0 << "https://a.test/g";
    QTest::newRow("after the limit") << "http://a.test/"
                                     << "http://a.test/f" << WidgetRSS::MaxRedirects << "";
    QTest::newRow("javascript") << "http://a.test/"
                                << "javascript:alert(1)" << 0 << "";
    QTest::newRow("file") << "http://a.test/"
                          << "file:///etc/passwd" << 0 << "";
    QTest::newRow("no host") << "http://a.test/"
                             << "http:" << 0 << "";
}

void TestNewsWindow::redirectTargetRule()
{
    QFETCH(QString, from);
    QFETCH(QString, location);
    QFETCH(int, followed);
    QFETCH(QString, expected);
    QCOMPARE(WidgetRSS::redirectTarget(QUrl(from), QUrl(location), followed), QUrl(expected));
}

void TestNewsWindow::failedFeedSaysWhy_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("told"); // the line under the title
    const QString base = QString::fromLatin1(server.url(""));
    const QString unread = QStringLiteral("The news could not be read. ");
    QTest::newRow("not found") << QByteArray("/absent.xml")
                               << unread + "The server at " + base + "/absent.xml answered 404 Not Found.";
    server.redirect("/to-file", "file:///etc/hostname");
    QTest::newRow("redirect not followed") << QByteArray("/to-file")
                                           << unread + "The server at " + base
            + "/to-file sent the news on to file:///etc/hostname, an address the reader does not follow.";
    server.redirect("/loop", "/loop");
    QTest::newRow("redirect loop") << QByteArray(
        "/loop") << unread + "The server at " + base + "/loop sent the news on more than 5 times.";
    server.set("/page.html", QByteArray("<html><body>Moved</p></html>"));
    QTest::newRow("not a feed") << QByteArray("/page.html")
                                << unread + "The answer from " + base
            + "/page.html is not a news feed. Line 1: Opening and ending tag mismatch.";
    server.set("/huge.xml", QByteArray(int(DownloadLimits::MaxBytes) + 1, 'x'));
    QTest::newRow("too large") << QByteArray("/huge.xml")
                               << unread + DownloadLimits::sizeRefusal(base + "/huge.xml");
    server.set("/empty.xml", feed({}));
    QTest::newRow("no items") << QByteArray("/empty.xml")
                              << "The news feed at " + base + "/empty.xml holds no news.";
}

// Fault: a feed that failed left the window showing its title alone, as if
// the news were still on their way.
void TestNewsWindow::failedFeedSaysWhy()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, told);
    qputenv("VOLTRIM_NEWS_FEED", server.url(path));
    WidgetRSS window;
    QTRY_VERIFY2(pageOf(window)->toPlainText().contains(told), qPrintable(pageOf(window)->toPlainText()));
    QVERIFY(pageOf(window)->toPlainText().contains(QStringLiteral("ZARN RSS")));

    // The line goes once a feed arrives.
    server.set("/news.xml", feed({ { "Back again", server.url("/back"), "Body" } }));
    qputenv("VOLTRIM_NEWS_FEED", server.url("/news.xml"));
    window.fetch();
    QTRY_VERIFY(pageOf(window)->toPlainText().contains(QStringLiteral("Back again")));
    QVERIFY(!pageOf(window)->toPlainText().contains(told));
}

// The feed's server cannot be reached at all.
void TestNewsWindow::unreachableFeedSaysWhy()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(closed.serverPort());
    closed.close();
    qputenv("VOLTRIM_NEWS_FEED", address.toLatin1());
    WidgetRSS window;
    QTRY_VERIFY(pageOf(window)->toPlainText().contains(
        QStringLiteral("The news could not be read. Asking %1 failed: Connection refused.").arg(address)));
}

// Fault: feed text went into the page as markup, and links and pictures of any
// scheme were used.
void TestNewsWindow::feedTextIsShownAsText()
{
    const QString base = QString::fromLatin1(server.url(""));
    server.set("/feed.xml",
        feed({
            { "<img src=\"file:///etc/hostname\">Tom & \"Jerry\" %2", "javascript:alert(1)",
                "<img src=\"file:///etc/hostname\">Text a > b" },
            { "Local", "file:///etc/passwd", "x < y" },
            { "Web", base + "/ok", QStringLiteral("<img src=\"%1/img/ok.png\">Fine").arg(base) },
        }));
    server.set("/img/ok.png", pngResponse(8, 6));
    qputenv("VOLTRIM_NEWS_FEED", server.url("/feed.xml"));

    WidgetRSS window;
    QTextDocument* page = pageOf(window);
    QTRY_VERIFY(server.requests.contains("/img/ok.png") && repliesDone(window));
    QCOMPARE(server.requests, (QList<QByteArray> { "/feed.xml", "/img/ok.png" }));

    const QString text = page->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("<img src=\"file:///etc/hostname\">Tom & \"Jerry\" %2")),
        qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Text a > b")));
    QVERIFY(text.contains(QStringLiteral("x < y")));

    QStringList anchors;
    QStringList images;
    scanPage(page, &anchors, &images);
    anchors.removeDuplicates();
    QCOMPARE(anchors, (QStringList { QString(), base + "/ok" }));
    QCOMPARE(images, QStringList { base + "/img/ok.png" });
}

void TestNewsWindow::onlyWebLinksAreOpened()
{
    qputenv("VOLTRIM_NEWS_FEED", "");
    UrlRecorder recorder;
    for (const char* scheme : { "http", "https", "file", "javascript", "ftp" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "open");

    WidgetRSS window;
    const QList<QUrl> links = { QUrl("http://example.test/a"), QUrl("file:///etc/passwd"),
        QUrl("javascript:alert(1)"), QUrl("https://example.test/b"), QUrl("ftp://example.test/c"), QUrl() };
    for (const QUrl& link : links)
        window.itemActivated(link);
    QCOMPARE(
        recorder.opened, (QList<QUrl> { QUrl("http://example.test/a"), QUrl("https://example.test/b") }));

    for (const char* scheme : { "http", "https", "file", "javascript", "ftp" })
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestNewsWindow::thumbnailWithinTheLimit_data()
{
    // Thumbnails were decoded at any size: a 1 MB PNG made gigabytes of pixels.
    crafted::addPictureRows();
}

void TestNewsWindow::thumbnailWithinTheLimit()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, shown);
    QFETCH(QString, told);
    const QString base = QString::fromLatin1(server.url(""));
    server.set("/feed.xml",
        feed({ { "Picture", base + "/picture", QStringLiteral("<img src=\"%1/img/picture\">").arg(base) },
            { "Small", base + "/small", QStringLiteral("<img src=\"%1/img/small.png\">").arg(base) } }));
    LocalHttpServer::Response picture;
    picture.body = body;
    picture.contentType = "image/x-icon";
    server.set("/img/picture", picture);
    server.set("/img/small.png", pngResponse(16, 12));
    qputenv("VOLTRIM_NEWS_FEED", server.url("/feed.xml"));
    if (!shown) {
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^Thumbnail %1 not shown: %2$")
                                   .arg(QRegularExpression::escape(base + "/img/picture"),
                                       QRegularExpression::escape(told))));
    }

    WidgetRSS window;
    QTextDocument* page = pageOf(window);
    const ProgramWatch watch;
    QTRY_VERIFY_WITH_TIMEOUT(server.requests.contains("/img/small.png") && repliesDone(window), 90000);
    // A refused picture stays empty and the next one still shows.
    QCOMPARE(hasPicture(page, QUrl(base + "/img/picture")), shown);
    QTRY_COMPARE_WITH_TIMEOUT(
        page->resource(QTextDocument::ImageResource, QUrl(base + "/img/small.png")).value<QImage>().size(),
        QSize(80, 60), 90000);
    QVERIFY2(watch.withinBounds(), qPrintable(watch.describe()));
}

// Thumbnails were decoded in the window's own thread, which a slow picture held.
void TestNewsWindow::thumbnailDecodedWhileTheWindowGoesOn()
{
    const QString base = QString::fromLatin1(server.url(""));
    server.set("/feed.xml",
        feed({ { "Picture", base + "/picture",
            QStringLiteral("<img src=\"%1/img/picture.jpg\">").arg(base) } }));
    LocalHttpServer::Response picture;
    picture.body = crafted::jpegOfScans(32, 10);
    picture.contentType = "image/jpeg";
    server.set("/img/picture.jpg", picture);
    qputenv("VOLTRIM_NEWS_FEED", server.url("/feed.xml"));
    const QUrl address(base + "/img/picture.jpg");

    HeldPool pool;
    WidgetRSS window;
    QTextDocument* page = pageOf(window);
    QTRY_VERIFY(server.requests.contains("/img/picture.jpg") && repliesDone(window));
    // The answer is in; its picture waits for the pool, and the window goes on.
    bool timerFired = false;
    QTimer::singleShot(0, &window, [&timerFired] { timerFired = true; });
    QTRY_VERIFY(timerFired);
    QVERIFY(!hasPicture(page, address));
    pool.release();
    QTRY_COMPARE(page->resource(QTextDocument::ImageResource, address).value<QImage>().size(), QSize(60, 60));
}

// Fault: the feed and its thumbnails were read whole into memory, of any size.
void TestNewsWindow::oversizedAnswerRefused()
{
    const QString base = QString::fromLatin1(server.url(""));
    server.set("/feed.xml",
        feed({ { "Huge", base + "/huge", QStringLiteral("<img src=\"%1/img/huge.png\">").arg(base) },
            { "Small", base + "/small", QStringLiteral("<img src=\"%1/img/small.png\">").arg(base) } }));
    server.set("/img/huge.png", QByteArray(int(DownloadLimits::MaxBytes) + 1, 'x'));
    server.set("/img/small.png", pngResponse(16, 12));
    qputenv("VOLTRIM_NEWS_FEED", server.url("/feed.xml"));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(DownloadLimits::sizeRefusal(base + "/img/huge.png")));
    QTest::ignoreMessage(QtWarningMsg, "error retrieving RSS feed");

    WidgetRSS window;
    QTRY_VERIFY(server.requests.contains("/img/huge.png") && window.findChildren<QNetworkReply*>().isEmpty());
    // The refusal ends the chain as any failed answer does.
    QCOMPARE(server.requests, (QList<QByteArray> { "/feed.xml", "/img/huge.png" }));
    QVERIFY(pageOf(window)->toPlainText().contains(QLatin1String("Huge")));
}

void TestNewsWindow::hostileItemsCostTheWindowLittle_data()
{
    hostile::addHostileRows();
}

// Each shape, as an item's text and as another's title, is shown in part,
// with the window's event loop never held up for longer than a user would
// notice on a busy machine (ProgramWatch), not the minutes or the crash that
// the layout took.
void TestNewsWindow::hostileItemsCostTheWindowLittle()
{
    QFETCH(QString, html);
    QFETCH(QString, shown);
    QFETCH(int, cut);
    const QString base = QString::fromLatin1(server.url(""));
    // A feed past the size of an answer is refused before it is read (oversizedAnswerRefused).
    if (html.toUtf8().size() > DownloadLimits::MaxBytes / 2)
        html = html.left(DownloadLimits::MaxBytes / 8);
    server.set("/feed.xml",
        feed({ { "Hostile", base + "/hostile", html }, { html, base + "/title", "Calm" },
            { "Next", base + "/next", "Calm too" } }));
    qputenv("VOLTRIM_NEWS_FEED", server.url("/feed.xml"));
    const ProgramWatch watch;
    WidgetRSS window;
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(pageOf(window)->toPlainText().contains(QStringLiteral("Calm too")), 30000);
    window.repaint();
    QTest::qWait(50);
    const QString text = pageOf(window)->toPlainText();
    QVERIFY2(text.contains(shown), qPrintable(text.left(300)));
    QVERIFY2(text.contains(hostile::toldOf(cut, ServerText::NewsText)), qPrintable(text.left(300)));
    // The title is its text, as it is written, shown in part as a title is.
    QTextDocument title;
    title.setHtml(ServerText::read({ html, false, ServerText::NewsTitle }).html);
    QVERIFY2(text.contains(html.simplified().left(20)), qPrintable(text.left(300)));
    QVERIFY2(text.contains(title.toPlainText()), qPrintable(text.left(300)));
    QVERIFY2(watch.longestPauseMs() <= ProgramWatch::MaxPauseMs, qPrintable(watch.describe()));
}

void TestNewsWindow::fiveLongItemsInAnyScript_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("mixed Hebrew, Latin and Arabic words") << hostile::mixedScripts(9999);
    QTest::newRow("clusters of 999 combining marks") << hostile::markClusters(9999, 999);
    QTest::newRow("short Latin words") << hostile::shortWords(9999);
}

// Fault: five items whose titles and texts were 9,999 characters each froze
// the window for 4 s (mixed scripts) and 15 s (clusters of 999 marks).
void TestNewsWindow::fiveLongItemsInAnyScript()
{
    QFETCH(QString, text);
    const QString base = QString::fromLatin1(server.url(""));
    QList<Item> items;
    for (int i = 0; i < WidgetRSS::MaxItems; ++i)
        items.append({ text, base + "/" + QString::number(i), text });
    server.set("/feed.xml", feed(items));
    qputenv("VOLTRIM_NEWS_FEED", server.url("/feed.xml"));
    const ProgramWatch watch;
    WidgetRSS window;
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(pageOf(window)->toPlainText().count(QStringLiteral("Detail")) == 5, 30000);
    window.repaint();
    QTest::qWait(50);
    QVERIFY2(pageOf(window)->toPlainText().contains(text.left(20)),
        qPrintable(pageOf(window)->toPlainText().left(300)));
    QVERIFY2(watch.longestPauseMs() <= ProgramWatch::MaxPauseMs, qPrintable(watch.describe()));
}

// The feed fetched again replaces the one before: what is read of that one
// is no longer wanted, and is dropped before it is read.
void TestNewsWindow::feedFetchedAgainDropsTheReadingOfTheOneBefore()
{
    const QString base = QString::fromLatin1(server.url(""));
    server.set("/feed.xml", feed({ { "Old news", base + "/old", "Read before" } }));
    qputenv("VOLTRIM_NEWS_FEED", server.url("/feed.xml"));
    ServerTextReader& reader = *AppConfig::instance().serverText;
    // One of the reader's threads is held throughout: the other reads one
    // thing after the other, in the order asked.
    HeldReaderThreads one(reader, 1);
    QVERIFY(one.holds());
    QObject marker;
    const auto readerHadItsTurn = [&reader, &marker] {
        bool heard = false;
        reader.run(&marker, [&heard] { return std::function<void()>([&heard] { heard = true; }); });
        return QTest::qWaitFor([&heard] { return heard; }, 30000);
    };
    WidgetRSS window;
    {
        HeldReaderThreads other(reader, 1);
        QVERIFY(other.holds());
        // The old feed waits to be read when the window fetches the feed again,
        // whose answer does not come.
        QTRY_VERIFY(server.requests.contains("/feed.xml") && repliesDone(window));
        LocalHttpServer::Response silent;
        silent.stall = true;
        server.set("/feed.xml", silent);
        window.fetch();
        QTRY_COMPARE(server.requests.count("/feed.xml"), 2);
    }
    // The old feed's turn, and then that of its texts.
    QVERIFY(readerHadItsTurn());
    QVERIFY(readerHadItsTurn());
    const QString page = pageOf(window)->toPlainText();
    QVERIFY2(!page.contains(QStringLiteral("Old news")), qPrintable(page));
}

void TestNewsWindow::largestFeedReadOffTheWindowsThread_data()
{
    QTest::addColumn<QByteArray>("filler"); // repeated, to the limit of an answer
    QTest::addColumn<QByteArray>("before"); // where in the feed it goes
    QTest::addColumn<QString>("link"); // of the item, as the page shows it
    // Elements the feed holds before its item, which the reader reads
    // through: the shortest, whose tokens cost the most for their bytes.
    QTest::newRow("elements before the item")
        << QByteArray("<c/>") << QByteArray("<item>") << "https://example.com/latest";
    // Fault: an item's link was kept whole, and trimmed, read as an address
    // and escaped on the window's thread: 1.3 s for 16 MB.
    QTest::newRow("an item's link of 16 MB") << QByteArray("a") << QByteArray("</link>") << QString();
}

// Fault: the feed's XML was read on the window's thread, which a feed of
// 16.5 MB held for 0.98 s. A feed as large as an answer may be costs the
// window no pause a user would notice, and its item is shown.
void TestNewsWindow::largestFeedReadOffTheWindowsThread()
{
    QFETCH(QByteArray, filler);
    QFETCH(QByteArray, before);
    QFETCH(QString, link);
    // Served by a process of its own, so that sending the feed costs this
    // thread nothing.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QByteArray body = feed({ { "Latest", "https://example.com/latest", "After all the rest" } }).body;
    const int room = int(DownloadLimits::MaxBytes) - body.size();
    body.insert(body.indexOf(before), filler.repeated(room / filler.size()));
    QVERIFY(body.size() > DownloadLimits::MaxBytes - filler.size());
    QFile file(folder.filePath(QStringLiteral("feed.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(body) == body.size());
    file.close();
    QProcess server;
    server.start(QStringLiteral("python3"),
        { QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
            QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
            folder.path() });
    const auto stop = qScopeGuard([&server] {
        server.kill();
        server.waitForFinished();
    });
    QByteArray said;
    QRegularExpressionMatch port;
    QTRY_VERIFY_WITH_TIMEOUT((port = QRegularExpression(QStringLiteral("port (\\d+)"))
                                         .match(QString::fromLatin1(said += server.readAllStandardOutput())))
                                 .hasMatch(),
        30000);
    qputenv("VOLTRIM_NEWS_FEED", "http://127.0.0.1:" + port.captured(1).toLatin1() + "/feed.xml");
    WidgetRSS window;
    window.show();
    // Watched from the window's first showing on: the feed is asked for later.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const ProgramWatch watch;
    QTRY_VERIFY_WITH_TIMEOUT(
        pageOf(window)->toPlainText().contains(QStringLiteral("After all the rest")), 60000);
    // Far below what reading it costs: over 2 s in a sanitized build.
    QVERIFY2(watch.longestPauseMs() < ProgramWatch::MaxPauseMs, qPrintable(watch.describe()));
    const QString page = pageOf(window)->toPlainText();
    QVERIFY2(page.contains(QStringLiteral("Latest")) && page.contains(QStringLiteral("Detail")),
        qPrintable(page.left(300)));
    QStringList anchors;
    scanPage(pageOf(window), &anchors, nullptr);
    // An anchor of no address leads nowhere.
    anchors.removeAll(QString());
    QCOMPARE(anchors, link.isEmpty() ? QStringList() : QStringList { link });
}

// The feed is taken as it comes, and what was taken counts against the
// limit of an answer also when the server names no length.
void TestNewsWindow::feedOfNoLengthPastTheLimitRefused()
{
    LocalHttpServer::Response endless;
    endless.body = QByteArray(int(DownloadLimits::MaxBytes) + 1, ' ');
    endless.omitLength = true;
    server.set("/endless.xml", endless);
    const QString address = QString::fromLatin1(server.url("/endless.xml"));
    qputenv("VOLTRIM_NEWS_FEED", address.toLatin1());
    const QString refusal = DownloadLimits::sizeRefusal(address);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(refusal));
    QTest::ignoreMessage(QtWarningMsg, "error retrieving RSS feed");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("News not read: ") + refusal));
    WidgetRSS window;
    QTRY_VERIFY_WITH_TIMEOUT(pageOf(window)->toPlainText().contains(refusal), 30000);
}

QTEST_MAIN(TestNewsWindow)
#include "tst_newswindow.moc"
