#include "core/AppConfig.h"
#include "maps/engine/GPSMaps.h"
#include "online/DownloadLimits.h"
#include "online/ImageHeaders.h"
#include "tests/maps/engine/MapsTestTools.h"
#include "tests/online/HeldPool.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/online/PictureRows.h"
#include "tests/online/ProgramWatch.h"
#include "tests/online/RunningDecoders.h"

#include <QDir>
#include <QFutureWatcherBase>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

const QString googleKey = QStringLiteral("GoogleKey-0123456789abcdefghijklmnopqrs"); // 39 characters
const QString bingKey
    = QStringLiteral("BingKey-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTU"); // 64

} // namespace

class TestGPSMaps : public QObject
{
    Q_OBJECT

private:
    LocalHttpServer server;
    // The program's start-up makes the shared manager; here the test does.
    QNetworkAccessManager network;
    const QByteArray googlePath = "/maps/api/staticmap";

    static QString cacheFile(const QString& name) { return GPSMaps::cacheFolder() + QLatin1Char('/') + name; }
    // A tile is the size it was asked for: here the size its headers tell,
    // so that it is shown or refused for what else it is; 512 x 512 when they tell none.
    static QSize askedFor(const QByteArray& picture)
    {
        const ImageHeaders headers(picture);
        const QSize size(int(headers.width()), int(headers.height()));
        return headers.width() > 0 && headers.height() > 0 && headers.width() <= DownloadLimits::MaxImageSide
                && headers.height() <= DownloadLimits::MaxImageSide
            ? size
            : QSize(512, 512);
    }
    // Whether a logged text ends with told; true for an empty one.
    static bool toldInTheLog(const QString& told)
    {
        const QStringList messages = MessageRecorder::all();
        return told.isEmpty() || std::any_of(messages.cbegin(), messages.cend(), [&](const QString& text) {
            return text.endsWith(told);
        });
    }

    void useServer()
    {
        for (int provider = 0; provider < 2; ++provider)
            AppConfig::instance().mapServiceUrl[provider] = QString::fromLatin1(server.url(""));
        AppConfig::instance().mapServiceKey[0] = googleKey;
        AppConfig::instance().mapServiceKey[1] = bingKey;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        AppConfig::instance().network = &network;
        QLoggingCategory::setFilterRules(QStringLiteral("voltrim.maps.debug=true"));
        MessageRecorder::install();
    }

    void cleanupTestCase()
    {
        MessageRecorder::uninstall();
        AppConfig::instance().network = nullptr;
    }

    void init()
    {
        useServer();
        GPSMaps::clearCache();
        server.requests.clear();
        MessageRecorder::take();
    }

    void cleanup()
    {
        // Whatever happened, no logged text carries a key.
        for (const QString& text : MessageRecorder::take()) {
            QVERIFY2(!text.contains(googleKey) && !text.contains(bingKey), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("0123456789abcdefghijklmnopqrs")), qPrintable(text));
        }
    }

    void requestUrl_data()
    {
        QTest::addColumn<int>("provider");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<QString>("pathAndQuery");
        QTest::newRow("Google satellite")
            << 0 << 1
            << "/maps/api/staticmap?maptype=satellite&center=10.500000,20.250000&zoom=15&size=512x512&key="
                + googleKey + "&format=png8";
        QTest::newRow("Google hybrid")
            << 0 << 3
            << "/maps/api/staticmap?maptype=hybrid&center=10.500000,20.250000&zoom=15&size=512x512&key="
                + googleKey + "&format=png8";
        QTest::newRow("Microsoft road")
            << 1 << 0 << "/REST/v1/Imagery/Map/Road/10.500000,20.250000/15?mapSize=512,512&key=" + bingKey;
        QTest::newRow("Microsoft aerial")
            << 1 << 1
            << "/REST/v1/Imagery/Map/AerialWithLabels/10.500000,20.250000/15?mapSize=512,512&key=" + bingKey;
    }

    void requestUrl()
    {
        QFETCH(int, provider);
        QFETCH(int, mapType);
        QFETCH(QString, pathAndQuery);
        GPSMaps maps(0);
        maps.setMap(provider, mapType);
        QSignalSpy failed(&maps, &GPSMaps::connectionError);
        maps.loadMap(512, 512, { 10.5, 20.25 }, 15, -512, 1024);
        QCOMPARE(maps.buildUrl().toString(), QString::fromLatin1(server.url("")) + pathAndQuery);
        // The server knows none of these paths.
        QVERIFY(failed.wait(5000));
        QCOMPARE(server.requests, QList<QByteArray>({ pathAndQuery.toLatin1() }));
    }

    // Negative numbers keep their sign: "--512" after the map type.
    void cacheName_data()
    {
        QTest::addColumn<int>("provider");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<QPoint>("tile");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("name");
        QTest::newRow("Google roadmap")
            << 0 << 0 << QPoint(-512, 1024) << 15 << "Google-roadmap--512-1024-15.png";
        QTest::newRow("Google satellite")
            << 0 << 1 << QPoint(-512, 1024) << 15 << "Google-satellite--512-1024-15.png";
        QTest::newRow("Microsoft aerial")
            << 1 << 1 << QPoint(0, -512) << 3 << "Microsoft-AerialWithLabels-0--512-3.png";
    }

    void cacheName()
    {
        QFETCH(int, provider);
        QFETCH(int, mapType);
        QFETCH(QPoint, tile);
        QFETCH(int, zoom);
        QFETCH(QString, name);
        GPSMaps maps(provider);
        maps.setMap(provider, mapType);
        QCOMPARE(maps.cacheFileName(tile.x(), tile.y(), zoom), cacheFile(name));
        QCOMPARE(GPSMaps::cacheFolder(), AppConfig::dataFolder() + QStringLiteral("/maps"));
    }

    void providersAndMapTypes()
    {
        GPSMaps maps(1);
        QCOMPARE(GPSMaps::providers(), QStringList({ "Google", "Microsoft" }));
        QCOMPARE(maps.mapTypes(), QStringList({ "Road", "AerialWithLabels" }));
        QCOMPARE(maps.mapTypes(0), QStringList({ "roadmap", "satellite", "terrain", "hybrid" }));
        int provider = -1;
        int mapType = -1;
        maps.setMap(0, 2);
        maps.map(provider, mapType);
        QCOMPARE(provider, 0);
        QCOMPARE(mapType, 2);
        QCOMPARE(maps.mapTypeName(), QStringLiteral("terrain"));
        // A layout from a file can name anything: unknown values fall back to the first.
        maps.setMap(1, 3);
        QCOMPARE(maps.mapTypeName(), QStringLiteral("Road"));
        maps.setMap(7, 1);
        maps.map(provider, mapType);
        QCOMPARE(provider, 0);
        QCOMPARE(mapType, 1);
    }

    // Both services' paths deliver; the second request of a tile comes from
    // the cache without network traffic.
    void fetchThenCache_data()
    {
        QTest::addColumn<int>("provider");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("Google") << 0 << googlePath << "Google-roadmap-512-0-15.png";
        QTest::newRow("Microsoft") << 1 << QByteArray("/REST/v1/Imagery/Map/Road/49.000000,16.000000/15")
                                   << "Microsoft-Road-512-0-15.png";
    }

    void fetchThenCache()
    {
        QFETCH(int, provider);
        QFETCH(QByteArray, path);
        QFETCH(QString, name);
        const QByteArray png = pngTile(Qt::darkGreen);
        LocalHttpServer::Response tile;
        tile.body = png;
        tile.contentType = "image/png";
        server.set(path, tile);

        GPSMaps maps(provider);
        QSignalSpy loaded(&maps, &GPSMaps::imageLoaded);
        maps.loadMap(512, 512, { 49, 16 }, 15, 512, 0);
        QVERIFY(loaded.wait(5000));
        QCOMPARE(maps.tile(), QPoint(512, 0));
        QCOMPARE(maps.zoom(), 15);
        QCOMPARE(maps.imageSize(), QSize(512, 512));
        QCOMPARE(maps.image().size(), QSize(512, 512));
        QCOMPARE(maps.image().pixelColor(10, 10), QColor(Qt::darkGreen));
        QCOMPARE(readFile(cacheFile(name)), png);
        QCOMPARE(server.requests.size(), 1);

        GPSMaps again(provider);
        QSignalSpy cached(&again, &GPSMaps::imageLoaded);
        again.loadMap(512, 512, { 49, 16 }, 15, 512, 0);
        QVERIFY(cached.wait(20000));
        QCOMPARE(again.image().pixelColor(10, 10), QColor(Qt::darkGreen));
        QCOMPARE(server.requests.size(), 1);
    }

    // Any 200 body was cached, so a bad answer became a white tile for good.
    void badAnswerNotCached_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stall");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("told"); // the end of the message that tells why; empty: any failure
        QTest::newRow("404") << 404 << QByteArray("no such map") << false << QByteArray() << QString();
        QTest::newRow("empty body") << 200 << QByteArray() << false << QByteArray() << QString();
        QTest::newRow("not an image")
            << 200 << QByteArray("{\"error\":\"quota exceeded\"}") << false << QByteArray() << QString();
        QTest::newRow("truncated image")
            << 200 << pngTile(Qt::red).left(200) << false << QByteArray() << QString();
        // A tile of any size used to be decoded.
        QTest::newRow("image too large")
            << 200 << pngImage(Qt::white, DownloadLimits::MaxImageSide + 1, 16) << false << QByteArray()
            << QStringLiteral("the image is 4097 x 16 pixels, more than 4096 on a side");
        // An icon's directory says 256 x 256 whatever its picture is.
        QTest::newRow("icon hiding a large picture")
            << 200 << crafted::iconFile({ pngImage(Qt::white, DownloadLimits::MaxImageSide + 1, 2) }) << false
            << QByteArray() << QStringLiteral("icon 1 is 4097 x 2 pixels, more than 4096 on a side");
        // An answer of any size was read into memory.
        QTest::newRow("answer too large")
            << 200 << QByteArray(int(DownloadLimits::MaxBytes) + 1, 'x') << false << QByteArray()
            << QStringLiteral("is larger than %1 bytes and is refused.").arg(DownloadLimits::MaxBytes);
        QTest::newRow("redirect") << 302 << QByteArray() << false
                                  << QByteArray("/elsewhere?key=") + googleKey.toLatin1() << QString();
        QTest::newRow("stall") << 200 << QByteArray() << true << QByteArray() << QString();
    }

    void badAnswerNotCached()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, stall);
        QFETCH(QByteArray, location);
        QFETCH(QString, told);
        LocalHttpServer::Response answer;
        answer.status = status;
        answer.body = body;
        answer.stall = stall;
        answer.location = location;
        answer.contentType = "image/png";
        server.set(googlePath, answer);

        GPSMaps maps(0);
        // Only the stalled answer is meant to run out of time: on a busy
        // machine a large answer may take longer than a short limit, and would
        // be cut off by it before it is refused for its size.
        maps.setRequestTimeout(stall ? 300 : 60000);
        QSignalSpy loaded(&maps, &GPSMaps::imageLoaded);
        QSignalSpy failed(&maps, &GPSMaps::connectionError);
        maps.loadMap(512, 512, { 49, 16 }, 12, 0, 0);
        QVERIFY(failed.wait(90000));
        QCOMPARE(loaded.count(), 0);
        QVERIFY(!maps.hasImage());
        QVERIFY(maps.image().isNull());
        QVERIFY(!QFileInfo::exists(cacheFile(QStringLiteral("Google-roadmap-0-0-12.png"))));
        QVERIFY(QDir(GPSMaps::cacheFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());

        // The key in the request and in the logged address is replaced.
        const QStringList messages = MessageRecorder::all();
        QVERIFY(std::any_of(messages.cbegin(), messages.cend(), [](const QString& text) {
            return text.startsWith(QStringLiteral("Loading path:")) && text.contains(QStringLiteral("key=&"));
        }));
        QVERIFY(std::any_of(messages.cbegin(), messages.cend(), [](const QString& text) {
            return text.startsWith(QStringLiteral("Error in"))
                || text.startsWith(QStringLiteral("must go to:"))
                || text.startsWith(QStringLiteral("Not an image"));
        }));
        QVERIFY2(toldInTheLog(told), qPrintable(MessageRecorder::all().join(QLatin1Char('\n'))));
    }

    // Map images were decoded at the size that headers the decoder never
    // reads claimed, and as slowly as a picture made them.
    void tileWithinTheLimit_data() { crafted::addPictureRows(); }

    void tileWithinTheLimit()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, shown);
        QFETCH(QString, told);
        LocalHttpServer::Response tile;
        tile.body = body;
        tile.contentType = "image/png";
        server.set(googlePath, tile);

        GPSMaps maps(0);
        QSignalSpy loaded(&maps, &GPSMaps::imageLoaded);
        QSignalSpy failed(&maps, &GPSMaps::connectionError);
        const ProgramWatch watch;
        const QSize asked = askedFor(body);
        maps.loadMap(asked.width(), asked.height(), { 49, 16 }, 12, 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count() + failed.count(), 1, 90000);
        QVERIFY2(watch.withinBounds(), qPrintable(watch.describe()));
        QCOMPARE(loaded.count(), shown ? 1 : 0);
        QCOMPARE(maps.image().isNull(), !shown);
        QCOMPARE(QFileInfo::exists(cacheFile(QStringLiteral("Google-roadmap-0-0-12.png"))), shown);
        QVERIFY2(toldInTheLog(told), qPrintable(MessageRecorder::all().join(QLatin1Char('\n'))));
    }

    // Map images were decoded in the window's thread, which a slow picture held.
    void tileDecodedWhileTheWindowGoesOn()
    {
        LocalHttpServer::Response tile;
        tile.body = crafted::jpegOfScans(64, 10);
        server.set(googlePath, tile);
        HeldPool pool;
        GPSMaps maps(0);
        QSignalSpy loaded(&maps, &GPSMaps::imageLoaded);
        maps.loadMap(64, 64, { 49, 16 }, 12, 0, 0);
        // The answer is in once its decoding waits.
        QTRY_COMPARE(maps.findChildren<QFutureWatcherBase*>().size(), 1);
        bool timerFired = false;
        QTimer::singleShot(0, &maps, [&timerFired] { timerFired = true; });
        QTRY_VERIFY(timerFired);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(server.requests.size(), 1);
        pool.release();
        QVERIFY(loaded.wait(20000));
        QCOMPARE(maps.image().size(), QSize(64, 64));
    }

    // An empty or unreadable cache file gave a white tile forever, and a
    // cached picture was decoded at any size; a picture within the limit is
    // shown from the cache at once.
    void cacheReadWithinTheLimit_data()
    {
        crafted::addPictureRows();
        QTest::newRow("empty") << QByteArray() << false
                               << QStringLiteral("not a PNG, JPEG, GIF, BMP or ICO image");
        QTest::newRow("not an image") << QByteArray("<html>quota</html>") << false
                                      << QStringLiteral("not a PNG, JPEG, GIF, BMP or ICO image");
    }

    void cacheReadWithinTheLimit()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, shown);
        QFETCH(QString, told);
        // The tile fetched once the cached one is dropped is of the size asked for.
        const QSize asked = askedFor(body);
        const QByteArray png = pngImage(Qt::blue, asked.width(), asked.height());
        LocalHttpServer::Response tile;
        tile.body = png;
        server.set(googlePath, tile);
        QVERIFY(QDir().mkpath(GPSMaps::cacheFolder()));
        const QString file = cacheFile(QStringLiteral("Google-roadmap-0-512-9.png"));
        QVERIFY(writeFile(file, body));

        GPSMaps maps(0);
        QSignalSpy loaded(&maps, &GPSMaps::imageLoaded);
        // The cache decoded a tile in the window's thread each time it was read.
        const ProgramWatch watch;
        maps.loadMap(asked.width(), asked.height(), { 49, 16 }, 9, 0, 512);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 90000);
        QVERIFY2(watch.withinBounds(), qPrintable(watch.describe()));
        QCOMPARE(server.requests.size(), shown ? 0 : 1);
        QCOMPARE(readFile(file), shown ? body : png);
        if (!shown)
            QCOMPARE(maps.image().pixelColor(10, 10), QColor(Qt::blue));
        QVERIFY2(toldInTheLog(told), qPrintable(MessageRecorder::all().join(QLatin1Char('\n'))));
    }

    // Fault: a good tile kept in the cache, for a field without network, was
    // deleted whenever the decoder failed for its own reasons: here it
    // cannot be started. The tile stays for when the decoder is back.
    void cachedTileKeptWhenTheDecoderFails()
    {
        QVERIFY(QDir().mkpath(GPSMaps::cacheFolder()));
        const QString file = cacheFile(QStringLiteral("Google-roadmap-0-512-9.png"));
        const QByteArray png = pngTile(Qt::blue);
        QVERIFY(writeFile(file, png));
        QVERIFY(killIdleDecoders());
        {
            const QByteArray program = qgetenv("VOLTRIM_IMAGE_DECODER");
            qputenv("VOLTRIM_IMAGE_DECODER", "/nonexistent/voltrim-imagedecoder");
            const auto restore = qScopeGuard([program] { qputenv("VOLTRIM_IMAGE_DECODER", program); });
            GPSMaps maps(0);
            QSignalSpy failed(&maps, &GPSMaps::connectionError);
            maps.loadMap(512, 512, { 49, 16 }, 9, 0, 512);
            QVERIFY(failed.wait(20000));
        }
        QCOMPARE(readFile(file), png);
        QCOMPARE(server.requests.size(), 0);
        GPSMaps maps(0);
        QSignalSpy loaded(&maps, &GPSMaps::imageLoaded);
        maps.loadMap(512, 512, { 49, 16 }, 9, 0, 512);
        QVERIFY(loaded.wait(20000));
        QCOMPARE(maps.image().pixelColor(10, 10), QColor(Qt::blue));
        QCOMPARE(server.requests.size(), 0);
    }

    void tileOfAnotherSizeRefused_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::newRow("from the map service") << false;
        QTest::newRow("from the cache") << true;
    }

    // Fault: a map service that answered every 512 x 512 request with a
    // picture of 4096 x 4096 had each decoded, shown and cached at 64 MiB.
    void tileOfAnotherSizeRefused()
    {
        QFETCH(bool, cached);
        const QByteArray large = pngImage(Qt::white, 4096, 4096);
        const QString file = cacheFile(QStringLiteral("Google-roadmap-0-0-12.png"));
        LocalHttpServer::Response tile;
        tile.body = cached ? pngTile(Qt::blue) : large;
        tile.contentType = "image/png";
        server.set(googlePath, tile);
        if (cached) {
            QVERIFY(QDir().mkpath(GPSMaps::cacheFolder()));
            QVERIFY(writeFile(file, large));
        }
        GPSMaps maps(0);
        QSignalSpy loaded(&maps, &GPSMaps::imageLoaded);
        QSignalSpy failed(&maps, &GPSMaps::connectionError);
        const ProgramWatch watch;
        maps.loadMap(512, 512, { 49, 16 }, 12, 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count() + failed.count(), 1, 90000);
        QVERIFY(toldInTheLog(QStringLiteral("the image is 4096 x 4096 pixels, not the 512 x 512 asked for")));
        QVERIFY2(watch.peakGrowthMiB() < 32, qPrintable(watch.describe()));
        // A cached one of another size is dropped, and the tile fetched again.
        QCOMPARE(loaded.count(), cached ? 1 : 0);
        QCOMPARE(QFileInfo::exists(file), cached);
        if (cached)
            QCOMPARE(readFile(file), pngTile(Qt::blue));
    }

    // The reply is cached under the name of its request, whatever the map
    // type is when it arrives.
    void mapChangeDuringRequest()
    {
        LocalHttpServer::Response tile;
        tile.body = pngTile(Qt::yellow);
        server.set(googlePath, tile);
        GPSMaps maps(0);
        QSignalSpy loaded(&maps, &GPSMaps::imageLoaded);
        maps.setMap(0, 2);
        maps.loadMap(512, 512, { 49, 16 }, 8, 0, 0);
        maps.setMap(0, 3);
        QVERIFY(loaded.wait(5000));
        QVERIFY(QFileInfo::exists(cacheFile(QStringLiteral("Google-terrain-0-0-8.png"))));
        QVERIFY(!QFileInfo::exists(cacheFile(QStringLiteral("Google-hybrid-0-0-8.png"))));
    }

    void withoutKeyNothingIsRequested_data()
    {
        QTest::addColumn<bool>("noAddress");
        QTest::addColumn<QString>("setting");
        QTest::newRow("no key") << false << "Maps-Google-Key";
        QTest::newRow("no address") << true << "Maps-Google-Url";
    }

    void withoutKeyNothingIsRequested()
    {
        QFETCH(bool, noAddress);
        QFETCH(QString, setting);
        if (noAddress)
            AppConfig::instance().mapServiceUrl[0].clear();
        else
            AppConfig::instance().mapServiceKey[0].clear();
        GPSMaps maps(0);
        QVERIFY(!maps.isServiceConfigured());
        QVERIFY2(maps.serviceProblem().contains(setting), qPrintable(maps.serviceProblem()));
        QSignalSpy failed(&maps, &GPSMaps::connectionError);
        maps.loadMap(512, 512, { 49, 16 }, 15, 0, 0);
        QCOMPARE(failed.count(), 1);
        // A request of our own through the maps' network is answered after any the maps would have made.
        std::unique_ptr<QNetworkReply> probe(network.get(QNetworkRequest(QUrl(server.url("/probe")))));
        QSignalSpy answered(probe.get(), &QNetworkReply::finished);
        QVERIFY(answered.wait(5000));
        QCOMPARE(server.requests, QList<QByteArray> { "/probe" });
        server.requests.clear();

        // Cached images still show.
        QVERIFY(QDir().mkpath(GPSMaps::cacheFolder()));
        QVERIFY(writeFile(cacheFile(QStringLiteral("Google-roadmap-0-0-15.png")), pngTile(Qt::gray)));
        QSignalSpy cached(&maps, &GPSMaps::imageLoaded);
        maps.loadMap(512, 512, { 49, 16 }, 15, 0, 0);
        QVERIFY(cached.wait(20000));
        QCOMPARE(maps.image().pixelColor(10, 10), QColor(Qt::gray));
    }

    void environmentOverridesSettings()
    {
        AppConfig::instance().mapServiceUrl[1] = QStringLiteral("http://127.0.0.1:1");
        AppConfig::instance().mapServiceKey[1] = QStringLiteral("from-file");
        qputenv("VOLTRIM_MAPS_MICROSOFT_URL", server.url(""));
        qputenv("VOLTRIM_MAPS_MICROSOFT_KEY", "from-environment");
        const QString url = GPSMaps::serviceUrl(1);
        const QString key = GPSMaps::serviceKey(1);
        qunsetenv("VOLTRIM_MAPS_MICROSOFT_URL");
        qunsetenv("VOLTRIM_MAPS_MICROSOFT_KEY");
        QCOMPARE(url, QString::fromLatin1(server.url("")));
        QCOMPARE(key, QStringLiteral("from-environment"));
        QCOMPARE(GPSMaps::serviceKey(1), QStringLiteral("from-file"));
        QCOMPARE(GPSMaps::serviceKey(0), googleKey);
    }

    void clearCache()
    {
        QDir folder(GPSMaps::cacheFolder());
        QVERIFY(folder.removeRecursively());
        GPSMaps::clearCache(); // a missing folder is no error
        QVERIFY(!folder.exists());

        QVERIFY(folder.mkpath(QStringLiteral("sub")));
        QVERIFY(writeFile(folder.filePath(QStringLiteral("Google-roadmap-0-0-1.png")), "a"));
        QVERIFY(writeFile(folder.filePath(QStringLiteral(".hidden")), "b"));
        QVERIFY(writeFile(folder.filePath(QStringLiteral("sub/keep.png")), "c"));
        GPSMaps::clearCache();
        QVERIFY(folder.exists());
        QVERIFY(folder.entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("sub/keep.png"))));
        QVERIFY(folder.removeRecursively());
    }
};

QTEST_MAIN(TestGPSMaps)
#include "tst_gpsmaps.moc"
