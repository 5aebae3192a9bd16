#include "core/AppConfig.h"
#include "framework/SimpleWebViewer.h"
#include "framework/TextOnlyBrowser.h"
#include "online/DownloadLimits.h"
#include "online/PictureBudget.h"
#include "tests/core/TestFiles.h"
#include "tests/online/HostileHtml.h"
#include "tests/online/InstalledTextReader.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/online/PictureRows.h"
#include "tests/online/ProgramWatch.h"
#include "tests/storage/TestImages.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray png(const QColor& color)
{
    return pngImage(color, 40, 30);
}

// Counts the redraws that the viewer starts itself.
class CountingViewer : public SimpleWebViewer
{
public:
    void reload() override
    {
        ++reloads;
        SimpleWebViewer::reload();
    }
    int reloads = 0;
};

// Records the links handed to the desktop.
class Desktop : public QObject
{
    Q_OBJECT

public:
    Desktop()
    {
        for (const char* scheme : { "http", "https", "file", "qrc", "mailto" })
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~Desktop() override
    {
        for (const char* scheme : { "http", "https", "file", "qrc", "mailto" })
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class TestSimpleWebViewer : public QObject
{
    Q_OBJECT

private:
    // The readers of the pages and texts, as the program's services have one.
    InstalledTextReader reader;
    LocalHttpServer server;

    QUrl address(const QByteArray& path) const { return QUrl(QString::fromLatin1(server.url(path))); }

    int requestsOf(const QByteArray& prefix) const
    {
        int count = 0;
        for (const QByteArray& path : server.requests)
            count += path.startsWith(prefix) ? 1 : 0;
        return count;
    }

    void servePage(const QByteArray& path, const QByteArray& html)
    {
        server.set(path, { 200, html, "text/html; charset=utf-8", {} });
    }

    // Lays the whole page out and draws it, which asks for everything it shows, and tells whether a
    // request is still running: only an answered request starts another redraw or request, so with none
    // running nothing more can come.
    static bool requestRunning(SimpleWebViewer& viewer)
    {
        viewer.document()->size();
        viewer.repaint();
        const auto* loader = viewer.findChild<WebResourceLoader*>();
        return !loader || loader->pendingCount() > 0;
    }

    static int imagesDrawn(SimpleWebViewer& viewer, const QList<QUrl>& images)
    {
        int drawn = 0;
        for (const QUrl& image : images)
            drawn
                += viewer.loadResource(QTextDocument::ImageResource, image).userType() == QMetaType::QPixmap;
        return drawn;
    }

private slots:
    void initTestCase();
    void init() { server.requests.clear(); }
    void remotePageArrivesAfterAnEmptyOne();
    void imagesArriveInBatchesKeepingTheScrollPosition();
    void failedImageIsAskedForOnce();
    void picturesWithinTheLimit_data();
    void picturesWithinTheLimit();
    void samePageUsesTheCache();
    void localPageIsLoadedDirectly();
    void remotePagesReachNothingLocalOrElsewhere();
    void linksOpenOnTheDesktopOnlyForTheWeb();
    void styleSheetComesWithTheViewer();
    void readingOfAReplacedTextIsDropped();
    void keyHeldDownAListShowsTheTextItStopsAt();
    void pageOfManyLargePicturesTakesLittleMemory();
    void eachPageHasAPictureBudgetOfItsOwn();
    void pictureTakesItsMemoryOnce();
    void hostilePagesCostTheWindowLittle_data();
    void hostilePagesCostTheWindowLittle();
};

void TestSimpleWebViewer::initTestCase()
{
    QVERIFY(server.listen());
    AppConfig::instance().updateServer = QString::fromLatin1(server.url("/"));
    const QColor colors[] = { Qt::red, Qt::green, Qt::blue };
    for (int i = 0; i < 12; ++i)
        server.set("/img/" + QByteArray::number(i) + ".png", { 200, png(colors[i % 3]), "image/png", {} });
}

void TestSimpleWebViewer::remotePageArrivesAfterAnEmptyOne()
{
    servePage("/page.html", "<html><body><h1>Firmware 4.28</h1><p>Better telemetry.</p></body></html>");
    CountingViewer viewer;
    viewer.setSource(address("/page.html"));
    QVERIFY(viewer.toPlainText().trimmed().isEmpty());
    QTRY_VERIFY(viewer.toPlainText().contains(QStringLiteral("Better telemetry.")));
    QCOMPARE(viewer.reloads, 1);
    QCOMPARE(server.requests, QList<QByteArray> { "/page.html" });
}

void TestSimpleWebViewer::imagesArriveInBatchesKeepingTheScrollPosition()
{
    QByteArray html = "<html><body>";
    QList<QUrl> images;
    for (int i = 0; i < 12; ++i) {
        html += "<p>Paragraph " + QByteArray::number(i) + "</p><p><img src=\"img/" + QByteArray::number(i)
            + ".png\"></p>";
        images << address("/img/" + QByteArray::number(i) + ".png");
    }
    for (int i = 0; i < 80; ++i)
        html += "<p>More text to scroll through.</p>";
    servePage("/gallery.html", html + "</body></html>");

    CountingViewer viewer;
    viewer.resize(300, 200);
    viewer.show();
    viewer.setSource(address("/gallery.html"));
    QTRY_COMPARE(viewer.reloads, 1);
    QTRY_VERIFY(viewer.verticalScrollBar()->maximum() > 100);
    viewer.verticalScrollBar()->setValue(100);

    // The page, then images in rounds of 5, 5 and 2, each ending in a redraw.
    QTRY_COMPARE(viewer.reloads, 4);
    QVERIFY(!requestRunning(viewer));
    QCOMPARE(viewer.reloads, 4);
    QCOMPARE(requestsOf("/img/"), 12);
    QCOMPARE(QSet<QByteArray>(server.requests.begin(), server.requests.end()).size(), server.requests.size());
    QCOMPARE(imagesDrawn(viewer, images), 12);
    QCOMPARE(viewer.verticalScrollBar()->value(), 100);
}

void TestSimpleWebViewer::failedImageIsAskedForOnce()
{
    servePage("/broken.html", "<html><body><p>Broken</p><img src=\"img/none.png\"></body></html>");
    CountingViewer viewer;
    // Images are asked for when the page is laid out for showing.
    viewer.show();
    viewer.setSource(address("/broken.html"));
    QTRY_COMPARE(viewer.reloads, 2);
    viewer.reload();
    viewer.reload();
    QVERIFY(!requestRunning(viewer));
    QCOMPARE(server.requests, QList<QByteArray>({ "/broken.html", "/img/none.png" }));
    QCOMPARE(viewer.loadResource(QTextDocument::ImageResource, address("/img/none.png")),
        TextOnlyBrowser::placeholder(QTextDocument::ImageResource));
}

void TestSimpleWebViewer::picturesWithinTheLimit_data()
{
    // Pictures were decoded at the size an icon's picture claimed.
    crafted::addPictureRows();
}

void TestSimpleWebViewer::picturesWithinTheLimit()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, shown);
    server.set("/img/picture", { 200, body, "image/x-icon", {} });
    servePage("/pictures.html", "<html><body><img src=\"img/picture\"><img src=\"img/0.png\"></body></html>");
    CountingViewer viewer;
    viewer.show();
    // The viewer decoded its pictures in the window's thread.
    const ProgramWatch watch;
    viewer.setSource(address("/pictures.html"));
    QTRY_COMPARE_WITH_TIMEOUT(viewer.reloads, 2, 90000);
    QVERIFY2(watch.withinBounds(), qPrintable(watch.describe()));
    QVERIFY(!requestRunning(viewer));
    QCOMPARE(imagesDrawn(viewer, { address("/img/picture") }), shown ? 1 : 0);
    QCOMPARE(imagesDrawn(viewer, { address("/img/0.png") }), 1);
}

void TestSimpleWebViewer::samePageUsesTheCache()
{
    servePage("/one.html", "<html><body><p>One</p><img src=\"img/1.png\"></body></html>");
    servePage("/two.html", "<html><body><p>Two</p></body></html>");
    CountingViewer viewer;
    viewer.show();
    viewer.setSource(address("/one.html"));
    QTRY_COMPARE(viewer.reloads, 2);
    viewer.setSource(address("/one.html"));
    QVERIFY(!requestRunning(viewer));
    QCOMPARE(server.requests.size(), 2);

    // Another page fetches everything again.
    viewer.setSource(address("/two.html"));
    QTRY_VERIFY(viewer.toPlainText().contains(QStringLiteral("Two")));
    viewer.setSource(address("/one.html"));
    QTRY_COMPARE(requestsOf("/img/1.png"), 2);
    QTRY_VERIFY(viewer.toPlainText().contains(QStringLiteral("One")));
    QCOMPARE(server.requests.count("/one.html"), 2);
}

void TestSimpleWebViewer::localPageIsLoadedDirectly()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("pic.png")), png(Qt::yellow)));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("local.html")),
        "<html><body><p>Local help</p><img src=\"pic.png\"></body></html>"));
    CountingViewer viewer;
    viewer.setSource(QUrl::fromLocalFile(dir.filePath(QStringLiteral("local.html"))));
    QVERIFY(viewer.toPlainText().contains(QStringLiteral("Local help")));
    const QVariant picture = viewer.loadResource(
        QTextDocument::ImageResource, QUrl::fromLocalFile(dir.filePath(QStringLiteral("pic.png"))));
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.userType(), int(QMetaType::QByteArray));
    QVERIFY(!requestRunning(viewer));
    QCOMPARE(viewer.reloads, 0);
    QVERIFY(server.requests.isEmpty());
}

void TestSimpleWebViewer::remotePagesReachNothingLocalOrElsewhere()
{
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("secret.png"));
    QVERIFY(writeFile(secret, png(Qt::black)));
    // Regression: a picture in a data: address was decoded by Qt itself, at any size.
    const QByteArray inline_ = "data:image/png;base64," + png(Qt::black).toBase64();
    servePage("/hostile.html",
        "<html><body><p>Hostile</p><img src=\"" + QUrl::fromLocalFile(secret).toEncoded()
            + "\"><img src=\"qrc:/Data/Resources/appsManagerHtml.css\"><img src=\"http://127.0.0.2:"
            + QByteArray::number(address("/").port()) + "/img/1.png\"><img src=\"" + inline_
            + "\"></body></html>");
    CountingViewer viewer;
    viewer.show();
    viewer.setSource(address("/hostile.html"));
    QTRY_VERIFY(viewer.toPlainText().contains(QStringLiteral("Hostile")));
    QVERIFY(!requestRunning(viewer));
    QCOMPARE(server.requests, QList<QByteArray> { "/hostile.html" });
    QCOMPARE(viewer.reloads, 1);
    const QVariant placeholder = TextOnlyBrowser::placeholder(QTextDocument::ImageResource);
    QCOMPARE(viewer.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(secret)), placeholder);
    QCOMPARE(viewer.loadResource(QTextDocument::StyleSheetResource,
                 QUrl(QStringLiteral("qrc:/Data/Resources/appsManagerHtml.css"))),
        TextOnlyBrowser::placeholder(QTextDocument::StyleSheetResource));
    const QVariant shown
        = viewer.document()->resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(inline_)));
    QVERIFY2(shown == placeholder, shown.typeName());

    // A page that is not on the update server is not fetched at all.
    viewer.setSource(QUrl(QStringLiteral("http://127.0.0.2:%1/page.html").arg(address("/").port())));
    QVERIFY(!requestRunning(viewer));
    QCOMPARE(server.requests, QList<QByteArray> { "/hostile.html" });
    QVERIFY(viewer.toPlainText().trimmed().isEmpty());
}

void TestSimpleWebViewer::linksOpenOnTheDesktopOnlyForTheWeb()
{
    servePage("/links.html", "<html><body><a name=\"top\"></a><p>Links</p></body></html>");
    Desktop desktop;
    CountingViewer viewer;
    viewer.setSource(address("/links.html"));
    QTRY_VERIFY(viewer.toPlainText().contains(QStringLiteral("Links")));

    for (const char* link : { "https://example.org/manual.html", "more.html", "file:///etc/passwd",
             "qrc:/Data/Resources/appsManagerHtml.css", "mailto:someone@example.org", "#top" })
        emit viewer.anchorClicked(QUrl(QLatin1String(link)));
    QCOMPARE(desktop.opened,
        QList<QUrl>({ QUrl(QStringLiteral("https://example.org/manual.html")), address("/more.html") }));
    QCOMPARE(viewer.source(), address("/links.html"));
}

void TestSimpleWebViewer::styleSheetComesWithTheViewer()
{
    SimpleWebViewer viewer;
    QFile sheet(QStringLiteral(":/Data/Resources/appsManagerHtml.css"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    const QByteArray css = sheet.readAll();
    QVERIFY(css.contains("max-width: 960px;"));
    QVERIFY(css.contains("white-space: pre-wrap;"));
}

// A server's text is shown once it is read on another thread: what the
// window put in its place meanwhile (the next update's notes, a custom file's
// line) stays, and the late reading is dropped.
void TestSimpleWebViewer::readingOfAReplacedTextIsDropped()
{
    TextOnlyBrowser browser;
    const auto readingsDone = [&browser] {
        return browser.findChildren<QFutureWatcherBase*>().isEmpty();
    };
    browser.showServerText(QStringLiteral("<p>Notes of the first update</p>"));
    browser.setHtml(QStringLiteral("<p>Custom update file.</p>"));
    QTRY_VERIFY(readingsDone());
    QCOMPARE(browser.toPlainText().trimmed(), QStringLiteral("Custom update file."));

    browser.showServerText(QStringLiteral("<p>Notes of the first update</p>"));
    browser.showServerText(QStringLiteral("<p>Notes of the second <b>update</b></p>"));
    QTRY_VERIFY(readingsDone());
    QCOMPARE(browser.toPlainText().trimmed(), QStringLiteral("Notes of the second update"));
}

// Fault: a key held down the Device Updater's list asks for the notes of each
// entry it passes, 33 ms apart, and each was read in turn: the notes the
// user stopped at waited behind them all and were refused after 5 s. Only the
// text asked for last is read, and it is shown within a second.
void TestSimpleWebViewer::keyHeldDownAListShowsTheTextItStopsAt()
{
    TextOnlyBrowser browser;
    browser.show();
    // Notes that the reader takes long over, on one tag's attributes.
    const QString slow = "<p " + hostile::repeated(QStringLiteral("a%1 "), 20000) + ">attributes";
    const QString last = QStringLiteral("Notes of the entry stopped at");
    QElapsedTimer sinceLast;
    qint64 shownAfterMs = -1;
    connect(&browser, &QTextEdit::textChanged, &browser, [&] {
        if (shownAfterMs < 0 && sinceLast.isValid() && browser.toPlainText() == last)
            shownAfterMs = sinceLast.elapsed();
    });
    int asked = 0;
    QTimer key;
    connect(&key, &QTimer::timeout, &browser, [&] {
        if (asked++ < 70) {
            browser.showServerText(slow);
            return;
        }
        key.stop();
        sinceLast.start();
        browser.showServerText(QStringLiteral("<p>%1</p>").arg(last));
    });
    key.start(33);
    QTRY_VERIFY_WITH_TIMEOUT(
        shownAfterMs >= 0 || browser.toPlainText().startsWith(QLatin1String("Not shown")), 30000);
    QVERIFY2(shownAfterMs >= 0, qPrintable(browser.toPlainText()));
    QVERIFY2(shownAfterMs < 1000, qPrintable(QStringLiteral("shown after %1 ms").arg(shownAfterMs)));
}

// Fault: a description page of 1.7 KB naming 60 pictures of 4096 x 4096
// took the program to 3.9 GiB; the pictures of a page share a budget.
void TestSimpleWebViewer::pageOfManyLargePicturesTakesLittleMemory()
{
    const QByteArray large = pngImage(Qt::white, 4096, 4096);
    QByteArray html = "<html><body>";
    QList<QUrl> images;
    for (int i = 0; i < 60; ++i) {
        server.set("/large/" + QByteArray::number(i) + ".png", { 200, large, "image/png", {} });
        html += "<img src=\"large/" + QByteArray::number(i) + ".png\">";
        images << address("/large/" + QByteArray::number(i) + ".png");
    }
    servePage("/large.html", html + "</body></html>");
    CountingViewer viewer;
    viewer.show();
    const ProgramWatch watch;
    viewer.setSource(address("/large.html"));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.reloads > 1 && !requestRunning(viewer), 120000);
    // The page's budget, and what a page of 60 pictures costs besides.
    QVERIFY2(watch.peakGrowthMiB() <= (PictureBudget::DefaultBytes >> 20) + ProgramWatch::MaxGrowthMiB,
        qPrintable(watch.describe()));
    QCOMPARE(requestsOf("/large/"), 60);
    // The budget holds one picture of the largest size.
    QCOMPARE(imagesDrawn(viewer, images), 1);
}

// Fault: the pictures of every page came out of the first page's budget, so
// that after a page of large pictures no other page showed any.
void TestSimpleWebViewer::eachPageHasAPictureBudgetOfItsOwn()
{
    server.set("/large/whole.png", { 200, pngImage(Qt::white, 4096, 4096), "image/png", {} });
    servePage("/whole.html", "<html><body><img src=\"large/whole.png\"></body></html>");
    servePage("/next.html", "<html><body><img src=\"img/1.png\"></body></html>");
    CountingViewer viewer;
    viewer.show();
    viewer.setSource(address("/whole.html"));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.reloads > 1 && !requestRunning(viewer), 120000);
    // The picture took the whole budget.
    QCOMPARE(imagesDrawn(viewer, { address("/large/whole.png") }), 1);
    viewer.setSource(address("/next.html"));
    QTRY_VERIFY_WITH_TIMEOUT(requestsOf("/img/1.png") == 1 && !requestRunning(viewer), 60000);
    QCOMPARE(imagesDrawn(viewer, { address("/img/1.png") }), 1);
}

// Fault: a picture shown was held twice for a moment, once by what carried it
// from its decoder and once as the page's pixmap.
void TestSimpleWebViewer::pictureTakesItsMemoryOnce()
{
    // Of a format that the window draws only once it has made it its own.
    server.set("/large/once.png",
        { 200, imageFile(QColor(255, 255, 255, 128), 4096, 4096, "PNG", QImage::Format_ARGB32), "image/png",
            {} });
    servePage("/once.html", "<html><body><img src=\"large/once.png\"></body></html>");
    CountingViewer viewer;
    viewer.show();
    const ProgramWatch watch;
    viewer.setSource(address("/once.html"));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.reloads > 1 && !requestRunning(viewer), 120000);
    QCOMPARE(imagesDrawn(viewer, { address("/large/once.png") }), 1);
    // The picture's pixels, and far less than as much again besides.
    const qint64 pixels = PictureBudget::bytesOf(QSize(4096, 4096)) >> 20;
    QVERIFY2(watch.peakGrowthMiB() < pixels + pixels / 2, qPrintable(watch.describe()));
}

void TestSimpleWebViewer::hostilePagesCostTheWindowLittle_data()
{
    hostile::addHostileRows();
}

// Each page is shown in part, or refused past the size of an answer, with the
// window's event loop never held up for longer than a user would notice on
// a busy machine (ProgramWatch), not the minutes or the crash that the
// layout took.
void TestSimpleWebViewer::hostilePagesCostTheWindowLittle()
{
    QFETCH(QString, html);
    QFETCH(QString, shown);
    QFETCH(int, cut);
    const QByteArray page = html.toUtf8();
    servePage("/hostile.html", page);
    CountingViewer viewer;
    viewer.show();
    const ProgramWatch watch;
    viewer.setSource(address("/hostile.html"));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.reloads > 0 && !requestRunning(viewer), 20000);
    viewer.repaint();
    QTest::qWait(50);
    const QString text = viewer.toPlainText();
    if (page.size() > DownloadLimits::MaxBytes) {
        QCOMPARE(text.trimmed(), QString());
    } else {
        QVERIFY2(text.contains(shown), qPrintable(text.left(300)));
        QVERIFY2(text.contains(hostile::toldOf(cut, ServerText::Page)), qPrintable(text.right(300)));
    }
    QVERIFY2(watch.longestPauseMs() <= ProgramWatch::MaxPauseMs, qPrintable(watch.describe()));
}

QTEST_MAIN(TestSimpleWebViewer)
#include "tst_simplewebviewer.moc"
