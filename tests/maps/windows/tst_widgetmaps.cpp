/*
 * Runs the map window against a local HTTP server and checks tile requests, mouse handling, the
 * route, layouts, the menu and the properties. A log put into TelemetryData goes by signals to the
 * hub and on to each map made by createMap, which then rebuilds its route. Tile requests reach the
 * local server through the network manager and service address set in AppConfig, and good tiles
 * land in the cache. The service key, the cache and the server's answers are shared by the tests,
 * so init puts them back before each one.
 */
#include "core/AppConfig.h"
#include "core/Json.h"
#include "core/JsonStreams.h"
#include "framework/SensorDragData.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "maps/WidgetMaps.h"
#include "maps/WidgetMapsProperties.h"
#include "maps/engine/GPSMaps.h"
#include "maps/engine/MapsProjection.h"
#include "telemetry/TelemetryData.h"
#include "tests/maps/engine/MapsTestTools.h"
#include "tests/online/LocalHttpServer.h"

#include <QAction>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMenu>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QtTest>

#include <memory>

namespace {

const GPSPoint prague { 50.0875, 14.4214 };
// cleanup searches the recorded messages for this text, so it has to be long and unusual enough
// not to turn up by chance.
const QString key = QStringLiteral("WindowKey-0123456789abcdefghijklmnopqr");
const QByteArray tilePath = "/maps/api/staticmap";
// Tiles come through the picture decoder's process: on a busy machine a
// screen of them takes seconds. The bound only ends a test that hangs.
constexpr int TilesMs = 60000;

// A GPS device flying east from Prague, one fix a second, with a fix flag
// and a value to colour by; the fix poleFix, when given, reads the north pole.
TelemetryDataPackage flight(int fixes, int poleFix = -1)
{
    QVector<TestSample> lat;
    QVector<TestSample> lng;
    QVector<TestSample> fix;
    QVector<TestSample> value;
    for (int i = 0; i < fixes; ++i) {
        // Each fix goes 0.0005 degrees north and 0.001 degrees east of the one before. Fix 19 is
        // at 19000 ms, 50.097 north and 14.4404 east, with the value 19. The default poleFix of -1
        // never equals i, so no fix is moved to the pole.
        lat.append({ i * 1000, i == poleFix ? 90.0 : prague.lat + i * 0.0005 });
        lng.append({ i * 1000, prague.lng + i * 0.001 });
        fix.append({ i * 1000, 1 });
        value.append({ i * 1000, double(i) });
    }
    TelemetryDataPackage log;
    // The tests refer to these parameters by number: 2 latitude, 3 longitude, 4 fix flag, 9 value.
    // Changing a number here breaks the expected layout text and the property checks.
    log.sensors().append(sensorWith(gpsDeviceId, QStringLiteral("GPS"),
        { coordinateVar(2, false, lat), coordinateVar(3, true, lng),
            numberVar(4, QStringLiteral("Fix"), QString(), 0, fix),
            numberVar(9, QStringLiteral("Height"), QStringLiteral("m"), 0, value) }));
    return log;
}

// Text that cannot be parsed gives an empty object, so a failed save shows up as a wrong number of
// keys.
QJsonObject toJsonObject(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

class TestWidgetMaps : public QObject
{
    Q_OBJECT

private:
    LocalHttpServer server;
    // The program's start-up makes the shared manager; here the test does.
    QNetworkAccessManager network;
    // The hub is built on this data and must go first; the declaration order and cleanup both see
    // to that.
    std::unique_ptr<TelemetryData> data;
    std::unique_ptr<WidgetManager> hub;

    // A map window wired to the hub as the layout cells wire it.
    std::unique_ptr<WidgetMaps> createMap(const QSize& size = QSize(600, 400))
    {
        auto map = std::make_unique<WidgetMaps>(prague, 15, hub.get());
        connect(hub.get(), &WidgetManager::addSensorRequest, map.get(), &WidgetMaps::addData);
        connect(hub.get(), &WidgetManager::updateSensorsRequest, map.get(), &WidgetMaps::sensorsUpdated);
        connect(hub.get(), &WidgetManager::mouseOverTimestampRequest, map.get(),
            &WidgetMaps::externalTimestampMoved);
        connect(hub.get(), &WidgetManager::logFileLoadedRequest, map.get(), &WidgetMaps::logFileLoaded);
        connect(map.get(), &WidgetMaps::exportGPSRequest, hub.get(), &WidgetManager::GPSExport);
        hub->registerWidget(map.get());
        // addData takes a parameter only while its map is the active widget, so each new map is
        // made active here. A second map takes that place from the first.
        hub->setActiveWidget(map.get());
        map->resize(size);
        // A short timeout lets stalled requests fail well within the 5000 ms that
        // stalledRequestHoldsTheSlot waits for the first failure.
        map->loader()->setRequestTimeout(400);
        return map;
    }

    static QList<QPoint> tilePositions(const WidgetMaps& map)
    {
        QList<QPoint> positions;
        for (const MapTile& tile : map.tiles().tiles())
            positions.append(QPoint(tile.x, tile.y));
        return positions;
    }

    // Returns the saved text, or an empty array when the writer reports an error. saveJson writes
    // between beginWrite and endWrite, and only endWrite tells whether the whole text was written.
    static QByteArray layoutOf(WidgetMaps& map, bool isExport)
    {
        QByteArray text;
        JsonByteArrayWriter writer(text);
        Json json;
        json.beginWrite(writer);
        map.saveJson(json, isExport);
        return json.endWrite() == JsonError::Ok ? text : QByteArray();
    }

    static ErrorCode loadLayout(WidgetMaps& map, const QByteArray& text)
    {
        Json json;
        JsonByteArrayReader reader(text);
        // Text that is not valid JSON gives -1, which differs from the codes 0 and 6 that the
        // tests expect from loadJson.
        if (json.parse(reader) != JsonError::Ok)
            return -1;
        return map.loadJson(json.root().asObject());
    }

    // Replaces the answer for the tile path, so from now on every tile request gets the same
    // picture in one colour.
    void serveTiles(const QColor& color)
    {
        LocalHttpServer::Response tile;
        tile.body = pngTile(color);
        tile.contentType = "image/png";
        server.set(tilePath, tile);
    }

private slots:
    void initTestCase()
    {
        // The server must be listening before its address is put into AppConfig below.
        QVERIFY(server.listen());
        AppConfig::instance().network = &network;
        AppConfig::instance().mapServiceUrl[0] = QString::fromLatin1(server.url(""));
        AppConfig::instance().mapServiceKey[0] = key;
        // Debug messages of the map code are switched on so that the recorder sees them too and
        // cleanup can check them for the key.
        QLoggingCategory::setFilterRules(QStringLiteral("voltrim.maps.debug=true"));
        MessageRecorder::install();
    }

    void cleanupTestCase()
    {
        MessageRecorder::uninstall();
        // AppConfig only borrows the manager, which is a member of this object, so the pointer is
        // taken back before the object goes.
        AppConfig::instance().network = nullptr;
    }

    void init()
    {
        data = std::make_unique<TelemetryData>();
        hub = std::make_unique<WidgetManager>(data.get());
        // These two connections are the first half of the path of a new log. createMap connects
        // the second half, from the hub to the map, so a plain setPackage call is enough to update
        // a window.
        connect(data.get(), &TelemetryData::sensorsChanged, hub.get(), &WidgetManager::sensorsChanged);
        connect(data.get(), &TelemetryData::logFileLoaded, hub.get(), &WidgetManager::logFileLoaded);
        // withoutKeyTheWindowSaysSo empties the key, so it is set again for each test.
        AppConfig::instance().mapServiceKey[0] = key;
        // A tile left by an earlier test would be taken from the cache, and the request counts
        // would come out too low.
        GPSMaps::clearCache();
        server.requests.clear();
        // Undoes the stalled or junk answer that an earlier test may have set.
        serveTiles(Qt::darkGreen);
    }

    void cleanup()
    {
        // The handler set in contextMenu captures that test's locals by reference and must not
        // outlive them.
        UserPrompt::setHandler(nullptr);
        hub.reset();
        data.reset();
        for (const QString& text : MessageRecorder::take())
            QVERIFY2(!text.contains(key), qPrintable(text));
    }

    // A new 600 x 400 window requests its eight tiles in order, one at a time.
    void tilesArriveOneAtATime()
    {
        auto map = createMap();
        map->show();
        QCOMPARE(map->tiles().storedViewOffset(), QPoint(44, -56));
        QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 8, TilesMs);
        // The eighth request being counted does not mean that its tile has arrived, so the test
        // also waits for the answer.
        QTRY_VERIFY_WITH_TIMEOUT(!map->isRequestPending(), TilesMs);
        const QList<QPoint> order { { 0, 512 }, { -512, 512 }, { -512, 0 }, { 0, 0 }, { 1024, 512 },
            { 512, 512 }, { 512, 0 }, { 1024, 0 } };
        QCOMPARE(tilePositions(*map), order);
        for (const MapTile& tile : map->tiles().tiles())
            QCOMPARE(tile.image.pixelColor(5, 5), QColor(Qt::darkGreen));
        // Each request is the centre of its tile.
        const GPSPoint first = MapsProjection::offsetPoint(prague, 256, 768, 15);
        QVERIFY(server.requests.constFirst().contains(
            QStringLiteral("center=%1,%2").arg(first.lat, 0, 'f', 6).arg(first.lng, 0, 'f', 6).toLatin1()));
        const QImage shown = map->grab().toImage();
        // Tile (0, 0) starts at (44, -56) in the window, so it covers the middle at (300, 200).
        QCOMPARE(shown.pixelColor(300, 200), QColor(Qt::darkGreen));

        // A second window finds every tile in the cache.
        auto again = createMap();
        again->show();
        QTRY_COMPARE_WITH_TIMEOUT(again->tiles().tiles().size(), 8, TilesMs);
        // The count is still eight, so the second window sent no request of its own.
        QCOMPARE(server.requests.size(), 8);
    }

    // While a request is under way no other one starts. Fault: one tile that
    // did not come ended the screen's tiles until the user moved the map; a
    // tile that does not come stays white, and the next is asked for all the same.
    void stalledRequestHoldsTheSlot()
    {
        LocalHttpServer::Response stall;
        stall.stall = true;
        server.set(tilePath, stall);
        auto map = createMap();
        QSignalSpy failed(map->loader(), &GPSMaps::connectionError);
        int requestsAtFirstFailure = -1;
        // The number of requests is taken at the moment of the first failure. Read later, it would
        // already include the next tile's request.
        connect(map->loader(), &GPSMaps::connectionError, this, [&] {
            if (requestsAtFirstFailure < 0)
                requestsAtFirstFailure = server.requests.size();
        });
        map->show();
        QVERIFY(map->isRequestPending());
        QVERIFY(failed.wait(5000));
        QCOMPARE(requestsAtFirstFailure, 1);
        QCOMPARE(map->tiles().tiles().constFirst().image.pixelColor(5, 5), QColor(Qt::white));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 8, TilesMs);
        // Eight failures and eight requests: a tile that failed is not asked for again.
        QCOMPARE(server.requests.size(), 8);
        QTRY_VERIFY_WITH_TIMEOUT(!map->isRequestPending(), TilesMs);
    }

    // Bad answers leave white tiles and nothing in the cache.
    void badBodyNotCached()
    {
        LocalHttpServer::Response junk;
        junk.body = "<html>over quota</html>";
        server.set(tilePath, junk);
        auto map = createMap(QSize(300, 200));
        map->show();
        // Each tile is asked for in turn, and each stays white.
        QTRY_VERIFY_WITH_TIMEOUT(map->tiles().queue().isEmpty() && !map->isRequestPending(), TilesMs);
        // One request for each tile means that a bad answer is not followed by a second try.
        QCOMPARE(server.requests.size(), map->tiles().tiles().size());
        QVERIFY(QDir(GPSMaps::cacheFolder()).entryList(QDir::Files).isEmpty());
        for (const MapTile& tile : map->tiles().tiles())
            QCOMPARE(tile.image.pixelColor(5, 5), QColor(Qt::white));
    }

    void withoutKeyTheWindowSaysSo()
    {
        AppConfig::instance().mapServiceKey[0].clear();
        auto map = createMap();
        map->show();
        // Tiles are still started and stay white without a key, but nothing is sent to the server.
        QTRY_COMPARE_WITH_TIMEOUT(map->tiles().tiles().size(), 8, TilesMs);
        QVERIFY(server.requests.isEmpty());
        QVERIFY(map->loader()->serviceProblem().contains(QStringLiteral("Maps-Google-Key")));
        const QImage shown = map->grab().toImage();
        // Counts dark pixels in the strip at the top of the window, 582 x 32 = 18624 in all. The
        // tiles are white there, so more than 50 dark ones mean that text was drawn.
        int dark = 0;
        for (int x = 8; x < 590; ++x) {
            for (int y = 8; y < 40; ++y)
                dark += shown.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        }
        QVERIFY2(dark > 50, "no text drawn");
    }

    void panAndZoom()
    {
        auto map = createMap();
        map->show();
        QTRY_VERIFY_WITH_TIMEOUT(!map->isRequestPending(), TilesMs);
        const QPoint start = map->tiles().storedViewOffset();
        QTest::mousePress(map.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        // The move event has to carry the held left button. From (100, 100) to (130, 80) the view
        // must follow by (30, -20).
        QMouseEvent move(QEvent::MouseMove, QPoint(130, 80), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map.get(), &move);
        QCOMPARE(map->tiles().storedViewOffset(), start + QPoint(30, -20));

        const QPoint mouse(300, 200);
        const QPoint offset = map->tiles().storedViewOffset();
        // After the pan the offset is (74, -76), so the mouse at (300, 200) is over map pixel
        // (226, 276). That point must still be under the mouse after the zoom.
        const GPSPoint under
            = MapsProjection::offsetPoint(prague, mouse.x() - offset.x(), mouse.y() - offset.y(), 15);
        // An angle delta of 120 is one notch of a usual wheel and changes the zoom by one level;
        // -120 goes back.
        QWheelEvent in(QPointF(mouse), map->mapToGlobal(mouse), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map.get(), &in);
        QCOMPARE(map->tiles().zoom(), 16);
        const QPoint after = MapsProjection::pixelOffset(prague, under, map->tiles().storedViewOffset(), 16);
        QVERIFY((after - mouse).manhattanLength() <= 1);
        // Waits until the tiles of the new zoom have been asked for; only then is the last request
        // sure to be one of them.
        QTRY_VERIFY_WITH_TIMEOUT(!map->isRequestPending(), TilesMs);
        QVERIFY(server.requests.constLast().contains("zoom=16"));

        QWheelEvent out(QPointF(mouse), map->mapToGlobal(mouse), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map.get(), &out);
        QCOMPARE(map->tiles().zoom(), 15);
    }

    void routeFromDroppedParameter()
    {
        auto map = createMap();
        map->show();
        data->setPackage(flight(20));
        // A log alone draws no route; a GPS parameter has to be chosen first.
        QVERIFY(map->route().points().isEmpty());

        // Any parameter may be dragged over the map; only GPS ones are taken.
        const SensorDragData plain(gpsDeviceId, 9, false);
        std::unique_ptr<QMimeData> plainData(plain.toMimeData());
        QDragEnterEvent enter(
            QPoint(50, 50), Qt::CopyAction, plainData.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent plainDrop(
            QPointF(50, 50), Qt::CopyAction, plainData.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map.get(), &plainDrop);
        // The drag was accepted on entry, but the drop of a parameter without the GPS mark is
        // refused and leaves the properties as they were.
        QVERIFY(!plainDrop.isAccepted());
        QCOMPARE(map->properties().latitude, TelemetrySimplePair());

        // With no active widget, the drop itself has to make the map active before its parameter
        // can be taken.
        hub->setActiveWidget(nullptr);
        const SensorDragData gps(gpsDeviceId, 2, true);
        std::unique_ptr<QMimeData> gpsData(gps.toMimeData());
        // A drop reaches the widget that accepted the drag's entry.
        QDragEnterEvent gpsEnter(
            QPoint(50, 50), Qt::CopyAction, gpsData.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map.get(), &gpsEnter);
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, gpsData.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map.get(), &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(hub->activeWidget(), map.get());
        // Latitude alone was dropped; the map finds longitude, fix flag and value on the same
        // device by itself.
        QCOMPARE(map->properties().latitude, TelemetrySimplePair(gpsDeviceId, 2));
        QCOMPARE(map->properties().longitude, TelemetrySimplePair(gpsDeviceId, 3));
        QCOMPARE(map->properties().valid, TelemetrySimplePair(gpsDeviceId, 4));
        QCOMPARE(map->properties().altitude, TelemetrySimplePair(gpsDeviceId, 9));
        QCOMPARE(map->route().points().size(), 20);
        // The 20 fixes carry the values 0 to 19, so the top of the colour range becomes 19.
        QCOMPARE(map->properties().route.maxValue, 19);

        // The view centres on the last fix.
        const RoutePoint last = map->route().pointAt(19000);
        QCOMPARE(int(last.x), map->width() / 2);
        QCOMPARE(int(last.y), map->height() / 2);
        const QImage shown = map->grab().toImage();
        // The flight goes north and east, so earlier fixes lie to the left of the last one and
        // below it. The dark green tiles have no red at all, so 255 here comes from the route.
        QCOMPARE(shown.pixelColor(int(last.x) - 20, int(last.y) + 10).red(), 255); // the red route
    }

    // A fix at the pole, which the log readers take, crashed the window at
    // zoom 21 (six wheel steps in) and emptied the route at zoom 20.
    void poleFixAtEveryZoom()
    {
        auto map = createMap();
        map->show();
        data->setPackage(flight(20, 7));
        map->addData(data->package().findVar({ gpsDeviceId, 2 }));
        // Only fix 7 is left out; the other 19 still make the route.
        QCOMPARE(map->route().points().size(), 19);
        const QPoint mouse(300, 200);
        auto wheel = [&](int delta) {
            QWheelEvent event(QPointF(mouse), map->mapToGlobal(mouse), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(map.get(), &event);
            // Grabbing the window paints it at this zoom, so drawing is tested at every step and
            // not just the route's points.
            const QImage shown = map->grab().toImage();
            QCOMPARE(map->route().points().size(), 19);
            QVERIFY(!map->route().drawList().isEmpty());
            // From zoom 15 to 21 the track grows 2^6 = 64 times. The bound leaves room for that,
            // but not for a point thrown far away by the pole.
            QVERIFY(map->route().bounds().width() < 100000);
            QVERIFY(map->route().bounds().height() < 100000);
            QVERIFY(!shown.isNull());
        };
        for (int zoom = 16; zoom <= MapsProjection::MaxZoom; ++zoom) {
            wheel(120);
            QCOMPARE(map->tiles().zoom(), zoom);
        }
        // Goes from 21 down to 0, so levels below the starting zoom of 15 are covered as well.
        for (int zoom = MapsProjection::MaxZoom - 1; zoom >= 0; --zoom) {
            wheel(-120);
            QCOMPARE(map->tiles().zoom(), zoom);
        }
    }

    void fixesBeyondTheMapAreNamed_data()
    {
        QTest::addColumn<int>("poleFix"); // -1: none
        QTest::addColumn<QString>("notice");
        QTest::newRow("all on the map") << -1 << QString();
        QTest::newRow("one at the pole")
            << 7 << "Fixes of the track beyond 85.05° north or south cannot be drawn on this map: 1 left out.";
    }

    // A track that reached the pole was drawn without it and without a word.
    void fixesBeyondTheMapAreNamed()
    {
        QFETCH(int, poleFix);
        QFETCH(QString, notice);

        auto map = createMap();
        map->show();
        data->setPackage(flight(20, poleFix));
        map->addData(data->package().findVar({ gpsDeviceId, 2 }));
        QCOMPARE(map->route().points().size(), poleFix < 0 ? 20 : 19);
        QCOMPARE(map->notice(), notice);
        // Tiles that have not arrived are white and would be counted as light below, so all of
        // them must be in place first.
        QTRY_VERIFY_WITH_TIMEOUT(!map->isRequestPending() && map->tiles().queue().isEmpty(), TilesMs);
        // The notice sits on a light box over the dark green tiles.
        const QImage shown = map->grab().toImage();
        // Dark green has a lightness of 64, so pixels above 200 can only belong to the notice box.
        // The strip holds 582 x 22 = 12804 pixels, and more than 1000 light ones count as a box.
        int light = 0;
        for (int x = 8; x < 590; ++x) {
            for (int y = 8; y < 30; ++y)
                light += shown.pixelColor(x, y).lightness() > 200 ? 1 : 0;
        }
        QCOMPARE(light > 1000, !notice.isEmpty());
        // A log without such fixes takes the notice away.
        data->setPackage(flight(20));
        QVERIFY(map->notice().isEmpty());
    }

    void addDataOnlyWhenActive()
    {
        auto map = createMap();
        data->setPackage(flight(5));
        const TelemetryVar* latitude = data->package().findVar({ gpsDeviceId, 2 });
        hub->setActiveWidget(nullptr);
        // A direct call while no widget is active must change nothing.
        map->addData(latitude);
        QCOMPARE(map->properties().latitude, TelemetrySimplePair());
        hub->setActiveWidget(map.get());
        // This time the parameter takes the usual way: the hub sends its request signal, and the
        // active map picks it up.
        hub->addSensorToActiveWidget(latitude);
        QCOMPARE(map->properties().latitude, TelemetrySimplePair(gpsDeviceId, 2));
        // A null parameter must be accepted without a crash; there is nothing else to compare.
        map->addData(nullptr);
    }

    // During playback a marker 10 px from the left of an 800 px window
    // scrolls the view right by (200 - 10) / 2 = 95 px.
    void playbackFollowsTheMarker()
    {
        auto map = createMap(QSize(800, 600));
        map->show();
        data->setPackage(flight(20));
        map->addData(data->package().findVar({ gpsDeviceId, 3 }));
        const RoutePoint at5 = map->route().pointAt(5000);
        QTest::mousePress(map.get(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        // The drag brings fix 5 to (10, 300). The distance moved is the target less the press
        // point: a marker at x = 70 gives 400 + 10 - 70 = 340, a move of -60.
        const QPoint target(400 + 10 - int(at5.x), 300 + 300 - int(at5.y));
        QMouseEvent move(QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map.get(), &move);
        QCOMPARE(int(map->route().pointAt(5000).x), 10);

        hub->mouseOverTimestampMoved(5000, true);
        // 10 + 95 = 105. The marker is at mid-height, so the view does not move up or down.
        QCOMPARE(int(map->route().pointAt(5000).x), 105);
        QCOMPARE(int(map->route().pointAt(5000).y), 300);
        // Without override (a chart cursor) the view stays.
        const QPoint offset = map->tiles().storedViewOffset();
        hub->mouseOverTimestampMoved(1000, false);
        QCOMPARE(map->tiles().storedViewOffset(), offset);
    }

    void layoutKeys()
    {
        auto map = createMap();
        map->show();
        data->setPackage(flight(5));
        map->addData(data->package().findVar({ gpsDeviceId, 2 }));
        // The number packs provider and map type as provider * 256 + type, so 257 is provider 1
        // with type 1, as the saved keys show.
        map->setMap(256 + 1);

        const QJsonObject exported = toJsonObject(layoutOf(*map, true));
        QCOMPARE(exported.keys().size(), 8);
        QCOMPARE(exported.value("Type").toString(), QStringLiteral("Maps"));
        QCOMPARE(exported.value("MapProvider").toInt(), 1);
        const QByteArray text = layoutOf(*map, false);
        // The text is compared up to posX only, since the position depends on where the route put
        // the view. The rest is checked from MapProvider on.
        QVERIFY2(text.startsWith("{\"Type\":\"Maps\",\"Zoom\":15,\"Width\":600,\"Height\":400,\"posX\":"),
            text.constData());
        // Sensors are pairs of device id and parameter number, with [0,0] for none. Colors lists
        // colour and value for minimum, middle and maximum; five fixes have values 0 to 4, so the
        // middle is 2.
        QVERIFY2(text.contains(
                     ",\"MapProvider\":1,\"MapType\":1,\"Sensor-Lat\":[108545,2],\"Sensor-Lon\":[108545,3],"
                     "\"Sensor-Valid\":[108545,4],\"Sensor-Alti\":[108545,9],\"Sensor-Azim\":[0,0],"
                     "\"RestrictRoute\":0,\"RestrictedTime\":20000,\"CustomLineColor\":0,"
                     "\"Colors\":[\"#ff0000\",0,\"#00ff00\",2,\"#0000ff\",4]}"),
            text.constData());

        auto copy = createMap();
        QCOMPARE(loadLayout(*copy, text), 0);
        QCOMPARE(copy->properties(), map->properties());
        QCOMPARE(copy->size(), QSize(600, 400));
        int provider = -1;
        int mapType = -1;
        copy->loader()->map(provider, mapType);
        QCOMPARE(provider, 1);
        QCOMPARE(mapType, 1);
        // The log was already loaded when the copy read its layout, so loading alone must build
        // the route.
        QCOMPARE(copy->route().points().size(), 5);
    }

    void layoutLoadRules_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("zoom");
        // A layout of another kind, or of none, returns 6 and leaves the zoom at 15, the value
        // createMap starts with.
        QTest::newRow("other kind") << QByteArray("{\"Type\":\"Graph\",\"Zoom\":3}") << 6 << 15;
        QTest::newRow("no type") << QByteArray("{\"Zoom\":3,\"posX\":1,\"posY\":1}") << 6 << 15;
        // Neither the key nor the value of the type depends on upper or lower case.
        QTest::newRow("type in other case")
            << QByteArray("{\"type\":\"maps\",\"Zoom\":3,\"posX\":1,\"posY\":1}") << 0 << 3;
        // The zoom is used only together with a position; without posX and posY the map keeps 15,
        // though loading succeeds.
        QTest::newRow("zoom without position") << QByteArray("{\"Type\":\"Maps\",\"Zoom\":3}") << 0 << 15;
        // A zoom outside 0..21 was taken as it stood.
        QTest::newRow("zoom too large")
            << QByteArray("{\"Type\":\"Maps\",\"Zoom\":99,\"posX\":1,\"posY\":1}") << 0 << 21;
        QTest::newRow("zoom negative")
            << QByteArray("{\"Type\":\"Maps\",\"Zoom\":-2,\"posX\":1,\"posY\":1}") << 0 << 0;
    }

    void layoutLoadRules()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, result);
        QFETCH(int, zoom);
        auto map = createMap();
        QCOMPARE(loadLayout(*map, text), result);
        QCOMPARE(map->tiles().zoom(), zoom);
    }

    void layoutColoursAndFlags()
    {
        auto map = createMap();
        QCOMPARE(loadLayout(*map,
                     "{\"Type\":\"Maps\",\"RestrictRoute\":5,\"CustomLineColor\":1,\"RestrictedTime\":7000,"
                     "\"Sensor-Lat\":[1,258],\"Sensor-Lon\":[1],"
                     "\"Colors\":[\"#123456\",-5,\"no colour\",7]}"),
            0);
        // Damaged entries are handled one by one, and the good ones beside them still count. A
        // flag is on for any value but 0, so 5 means on.
        const MapProperties& p = map->properties();
        QVERIFY(p.route.restrictRoute);
        QVERIFY(p.route.customLineColor);
        QCOMPARE(p.route.restrictedTime, 7000);
        // Of the parameter number only the low byte is kept: 258 = 256 + 2 gives 2. A pair with
        // one number, as for longitude, is read as none.
        QCOMPARE(p.latitude, TelemetrySimplePair(1, 2));
        QCOMPARE(p.longitude, TelemetrySimplePair());
        QCOMPARE(p.route.minColor, QColor(0x12, 0x34, 0x56));
        QCOMPARE(p.route.minValue, -5);
        // An unreadable colour keeps the default green while its value 7 is still taken. The third
        // pair is missing, so blue stays.
        QCOMPARE(p.route.midColor, QColor(Qt::green));
        QCOMPARE(p.route.midValue, 7);
        QCOMPARE(p.route.maxColor, QColor(Qt::blue));
        QCOMPARE(map->route().settings(), p.route);
    }

    void contextMenu()
    {
        auto map = createMap();
        map->show();
        QMenu* menu = map->contextMenu();
        // The menu is made once and handed out again, so the actions fetched below stay the ones
        // in use.
        QCOMPARE(map->contextMenu(), menu);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Export to KML..."));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Map provider"));
        QCOMPARE(actions.at(2)->text(), QStringLiteral("Clear map cache"));
        QCOMPARE(actions.at(3)->text(), QStringLiteral("Properties"));
        const QList<QAction*> providers = actions.at(1)->menu()->actions();
        QCOMPARE(providers.size(), 2);
        QCOMPARE(providers.at(0)->menu()->actions().size(), 4);
        QCOMPARE(providers.at(1)->menu()->actions().size(), 2);
        QVERIFY(providers.at(0)->menu()->actions().at(0)->isChecked());

        QSignalSpy exportRequested(hub.get(), &WidgetManager::GPSExportRequested);
        // Answers the menu as a user would, by picking its first entry, the KML export. Other
        // prompts get an empty reply.
        UserPrompt::setHandler([&](const UserPrompt::Request& request) {
            UserPrompt::Reply reply;
            if (request.kind == UserPrompt::Menu)
                reply.action = request.menu->actions().at(0);
            return reply;
        });
        map->customMenuRequested(QPoint(10, 10));
        // The map's export signal goes to the hub, which passes it on once.
        QCOMPARE(exportRequested.count(), 1);

        providers.at(1)->menu()->actions().at(1)->trigger();
        int provider = -1;
        int mapType = -1;
        map->loader()->map(provider, mapType);
        QCOMPARE(provider, 1);
        QCOMPARE(mapType, 1);
        // Only one map type is in use at a time, so choosing one of the second provider unchecks
        // that of the first.
        QVERIFY(!providers.at(0)->menu()->actions().at(0)->isChecked());

        actions.at(3)->trigger();
        // The check runs right after trigger, so the dialog must open without blocking.
        QVERIFY(map->propertiesDialog()->isVisible());
        map->propertiesDialog()->reject();
    }

    void propertiesChangeTheRoute()
    {
        auto map = createMap();
        map->show();
        data->setPackage(flight(10));
        map->addData(data->package().findVar({ gpsDeviceId, 2 }));
        QCOMPARE(map->route().points().constFirst().color, QColor(Qt::red));

        MapProperties changed = map->properties();
        changed.route.customLineColor = true;
        changed.route.minColor = Qt::yellow;
        // Emitting the signal by hand stands for a change made in the dialog. The first fix has
        // the lowest value, 0, so it takes the minimum colour, yellow.
        emit map->propertiesDialog()->propertiesUpdated(changed);
        QCOMPARE(map->route().points().constFirst().color, QColor(Qt::yellow));
        QVERIFY(map->route().settings().customLineColor);

        // A value parameter that is not in the log turns the colours off.
        changed.altitude = TelemetrySimplePair(gpsDeviceId, 77);
        emit map->propertiesDialog()->propertiesUpdated(changed);
        QVERIFY(!map->properties().route.customLineColor);

        // A new log of another zoom drops the tiles and rebuilds.
        map->setFocus();
        QWheelEvent in(QPointF(5, 5), map->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map.get(), &in);
        QCOMPARE(map->tiles().zoom(), 16);
        data->setPackage(flight(3));
        // The new log sets the zoom back to 15, the one the map was made with, and the route now
        // has the three new fixes.
        QCOMPARE(map->tiles().zoom(), 15);
        QCOMPARE(map->route().points().size(), 3);
    }
};

QTEST_MAIN(TestWidgetMaps)
#include "tst_widgetmaps.moc"
