#include "maps/engine/MapProperties.h"
#include "maps/engine/MapRoute.h"
#include "maps/engine/MapRouteRenderer.h"
#include "maps/engine/MapsProjection.h"
#include "tests/maps/engine/MapsTestTools.h"

#include <QPainter>
#include <QtTest>

#include <limits>

namespace {

// A route along the given corners, one sample every 3 px and 100 ms.
void addPolyline(MapRoute& route, const QVector<QPointF>& corners)
{
    int64_t time = 0;
    for (int i = 0; i + 1 < corners.size(); ++i) {
        const QPointF from = corners.at(i);
        const QPointF to = corners.at(i + 1);
        const int steps = int(QLineF(from, to).length() / 3);
        for (int k = 0; k < steps; ++k) {
            const QPointF p = from + (to - from) * (double(k) / steps);
            route.addPoint(routePoint(p.x(), p.y(), time, true, double(time) / 100));
            time += 100;
        }
    }
    route.addPoint(
        routePoint(corners.constLast().x(), corners.constLast().y(), time, true, double(time) / 100));
}

QImage paint(MapRouteRenderer& renderer, const QSize& size = QSize(800, 600))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.paint(&painter, size);
    return image;
}

const GPSPoint prague { 50.0875, 14.4214 };

// A coordinate as a plain number. A decimals word of -400 scales 1 and -1 to
// infinities and 0 to NaN, as a damaged log can.
TelemetryValue degreesValue(double degrees, int64_t time)
{
    if (std::isnan(degrees))
        return TelemetryValue(1, -400, 0, time);
    if (std::isinf(degrees))
        return TelemetryValue(1, -400, degrees > 0 ? 1 : -1, time);
    return TelemetryValue(1, 7, int32_t(std::lround(degrees * 1e7)), time);
}

// Five fixes a second apart, 20 m apart east of Prague; the third one at
// (lat, lng), or left out when omitted.
TelemetryDataPackage fiveFixes(double lat, double lng, bool omitted = false)
{
    TelemetryVar latitude(2, QStringLiteral("Latitude"), QString());
    TelemetryVar longitude(3, QStringLiteral("Longitude"), QString());
    for (int i = 0; i < 5; ++i) {
        if (i == 2 && omitted)
            continue;
        const int64_t time = i * 1000;
        latitude.addValue(degreesValue(i == 2 ? lat : prague.lat, time), true);
        longitude.addValue(degreesValue(i == 2 ? lng : prague.lng + i * 0.0003, time), true);
    }
    latitude.finalize(0);
    longitude.finalize(0);
    TelemetryDataPackage log;
    log.sensors().append(sensorWith(gpsDeviceId, QStringLiteral("GPS"), { latitude, longitude }));
    return log;
}

// A log's route at a zoom as the map window fills and draws it on 600 x 400.
struct DrawnRoute
{
    bool filled = false;
    int points = 0;
    QRect bounds;
    int tiles = 0;
    QImage image;
};

DrawnRoute drawRoute(const TelemetryDataPackage& log, int zoom)
{
    MapProperties properties;
    properties.latitude = { gpsDeviceId, 2 };
    properties.longitude = { gpsDeviceId, 3 };
    MapRoute route;
    DrawnRoute drawn;
    drawn.filled = route.fill(log, properties, prague, QPoint(300, 200), zoom);
    drawn.points = route.points().size();
    drawn.bounds = route.bounds();
    MapRouteRenderer renderer;
    renderer.setRoute(&route);
    drawn.image = paint(renderer, QSize(600, 400));
    drawn.tiles = renderer.tiles().size();
    return drawn;
}

} // namespace

class TestMapRouteRenderer : public QObject
{
    Q_OBJECT

private slots:
    void gridSize_data()
    {
        QTest::addColumn<int>("extent");
        QTest::addColumn<int>("cells");
        QTest::newRow("127 px") << 127 << 1;
        QTest::newRow("128 px") << 128 << 4;
        QTest::newRow("300 px") << 300 << 9;
    }

    void gridSize()
    {
        QFETCH(int, extent);
        QFETCH(int, cells);
        MapRoute route;
        addPolyline(route, { { 10, 10 }, { 10.0 + extent - 1, 10.0 + extent - 1 } });
        MapRouteRenderer renderer;
        renderer.setRoute(&route);
        paint(renderer);
        const QRect bounds = route.bounds();
        QCOMPARE(bounds.width(), extent);
        QCOMPARE(renderer.tiles().size(), cells);
    }

    void drawsTheRoute()
    {
        MapRoute route;
        addPolyline(route, { { 20, 300 }, { 700, 300 } });
        MapRouteRenderer renderer;
        renderer.setRoute(&route);
        const QImage image = paint(renderer);
        QCOMPARE(image.pixelColor(400, 300).red(), 255);
        QCOMPARE(image.pixelColor(400, 300).alpha(), 255);
        QCOMPARE(image.pixelColor(400, 200).alpha(), 0);
        const int64_t drawn = renderer.drawCount();
        QCOMPARE(drawn, int64_t(renderer.tiles().size()));

        // Panning moves the cells and draws nothing.
        route.pan(-100, 50);
        const QImage panned = paint(renderer);
        QCOMPARE(renderer.drawCount(), drawn);
        QCOMPARE(panned.pixelColor(300, 350).red(), 255);
        QCOMPARE(panned.pixelColor(300, 300).alpha(), 0);
    }

    // Only cells in view are drawn, up to 127 px beyond the left and top edges.
    void onlyVisibleCellsDrawn()
    {
        MapRoute route;
        addPolyline(route, { { -2000, 100 }, { 3000, 100 } });
        MapRouteRenderer renderer;
        renderer.setRoute(&route);
        paint(renderer, QSize(400, 300));
        QVERIFY(renderer.tiles().size() > 30);
        QCOMPARE(renderer.drawCount(), int64_t(4)); // columns at -80, 48, 176, 304
        for (const RouteTile& tile : renderer.tiles())
            QVERIFY(!tile.drawn || (tile.x >= -127 && tile.x < 400));
    }

    void timeWindow()
    {
        MapRoute route;
        // Nine cells in a row, 100 ms per 3 px: about 4.3 s per cell.
        addPolyline(route, { { 0, 64 }, { 1150, 64 } });
        MapRouteSettings settings = route.settings();
        route.applySettings(settings);
        MapRouteRenderer renderer;
        renderer.setRoute(&route);
        paint(renderer, QSize(1200, 200));
        const int64_t all = renderer.drawCount();
        QCOMPARE(all, int64_t(9));

        // Open window: moving the playback time redraws nothing.
        renderer.setTimeRange(5000, 25000);
        paint(renderer, QSize(1200, 200));
        QCOMPARE(renderer.drawCount(), all);

        // Restricting keeps the grid but redraws the cells at the changed ends.
        settings.restrictRoute = true;
        route.applySettings(settings);
        paint(renderer, QSize(1200, 200));
        QCOMPARE(renderer.tiles().size(), 9);
        const int64_t restricted = renderer.drawCount();
        QVERIFY(restricted > all);
        QVERIFY(restricted < all + 9);
        const QImage shown = paint(renderer, QSize(1200, 200));
        QCOMPARE(shown.pixelColor(450, 64).alpha(), 255); // 15 s in
        QCOMPARE(shown.pixelColor(1000, 64).alpha(), 0); // 33 s in, after the window

        // A few seconds on: only the cells around the two ends.
        renderer.setTimeRange(7000, 27000);
        paint(renderer, QSize(1200, 200));
        const int64_t moved = renderer.drawCount() - restricted;
        QVERIFY2(moved >= 2 && moved <= 4, qPrintable(QString::number(moved)));
    }

    void colourChangeRebuilds()
    {
        MapRoute route;
        addPolyline(route, { { 0, 64 }, { 600, 64 } });
        MapRouteRenderer renderer;
        renderer.setRoute(&route);
        paint(renderer);
        const int64_t first = renderer.drawCount();
        MapRouteSettings settings = route.settings();
        settings.customLineColor = true;
        settings.maxValue = 200;
        settings.midValue = 100;
        route.applySettings(settings);
        route.recolor();
        const QImage image = paint(renderer);
        QCOMPARE(renderer.drawCount(), 2 * first);
        const QColor left = image.pixelColor(10, 64);
        const QColor right = image.pixelColor(590, 64);
        QVERIFY2(left.red() > 200 && left.blue() < 50, qPrintable(left.name()));
        QVERIFY2(right.blue() > 200 && right.red() < 50, qPrintable(right.name()));
    }

    // A rebuilt route of the same extent kept the old images: new fixes inside
    // the extent did not show.
    void rebuiltRouteRedrawn()
    {
        MapRoute route;
        addPolyline(route, { { 0, 0 }, { 300, 0 }, { 300, 300 } });
        MapRouteRenderer renderer;
        renderer.setRoute(&route);
        QCOMPARE(paint(renderer).pixelColor(150, 150).alpha(), 0);
        route.clear();
        addPolyline(route, { { 0, 0 }, { 300, 300 }, { 300, 0 } });
        QCOMPARE(paint(renderer).pixelColor(150, 150).alpha(), 255);
    }

    // A segment with both ends outside a cell is not drawn into it.
    void crossingSegmentSkipped()
    {
        MapRoute route;
        route.addPoint(routePoint(0, 0, 0));
        route.addPoint(routePoint(0, 200, 1000));
        route.addPoint(routePoint(300, 200, 2000));
        route.addPoint(routePoint(300, 10, 3000));
        route.addPoint(routePoint(10, 300, 4000)); // crosses the middle cell
        MapRouteRenderer renderer;
        renderer.setRoute(&route);
        const QImage image = paint(renderer);
        QCOMPARE(image.pixelColor(155, 155).alpha(), 0); // on the crossing line x + y = 310
        // The filled curve through the same cell is drawn.
        const RoutePoint& onCurve = route.drawList().at(2 + 50);
        QVERIFY(onCurve.x > 128 && onCurve.x < 256 && onCurve.y > 128 && onCurve.y < 256);
        QCOMPARE(image.pixelColor(qRound(onCurve.x), qRound(onCurve.y)).alpha(), 255);
    }

    void tooLargeGridRefused_data()
    {
        QTest::addColumn<QVector<QPointF>>("corners");
        QTest::newRow("400,000 px square") << QVector<QPointF> { { 0, 0 }, { 400000, 400000 } };
        // Its width in an int wrapped round to a negative number, which
        // passed the cap and sized the grid.
        QTest::newRow("wider than an int") << QVector<QPointF> { { -1.1e9, 0 }, { 0, 0 }, { 1.1e9, 0 } };
    }

    void tooLargeGridRefused()
    {
        QFETCH(QVector<QPointF>, corners);
        MapRoute route;
        for (int i = 0; i < corners.size(); ++i)
            route.addPoint(routePoint(corners.at(i).x(), corners.at(i).y(), i * 1000));
        MapRouteRenderer renderer;
        renderer.setRoute(&route);
        paint(renderer);
        QVERIFY(renderer.tiles().isEmpty());
        QCOMPARE(renderer.drawCount(), int64_t(0));
    }

    // A fix off the map (a pole, beyond the square world's edge, a damaged
    // number) once gave pixels of infinity taken as an int: the route lost
    // its other fixes at zoom 20, grew a grid of 300,000 cells at zoom 15 and
    // crashed at zoom 21. Such a fix is left out, at every zoom.
    void offMapFixLeftOut_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("north pole") << 90.0 << prague.lng;
        QTest::newRow("south pole") << -90.0 << prague.lng;
        QTest::newRow("north of the map") << 85.06 << prague.lng;
        QTest::newRow("south of the map") << -85.06 << prague.lng;
        QTest::newRow("east of 180") << prague.lat << 180.2;
        QTest::newRow("west of -180") << prague.lat << -180.2;
        // In the longitude: a latitude is interpolated, so an infinite one
        // takes its neighbour's time with it.
        QTest::newRow("NaN") << prague.lat << nan;
        QTest::newRow("infinity") << prague.lat << inf;
        QTest::newRow("minus infinity") << prague.lat << -inf;
    }

    void offMapFixLeftOut()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        // The route without the fix is the same for every case: drawn once.
        if (withoutOffMapFix.isEmpty()) {
            const TelemetryDataPackage withoutIt = fiveFixes(0, 0, true);
            for (int zoom = 0; zoom <= MapsProjection::MaxZoom; ++zoom)
                withoutOffMapFix.append(drawRoute(withoutIt, zoom));
        }
        const TelemetryDataPackage log = fiveFixes(lat, lng);
        for (int zoom = 0; zoom <= MapsProjection::MaxZoom; ++zoom) {
            const DrawnRoute route = drawRoute(log, zoom);
            const DrawnRoute& expected = withoutOffMapFix.at(zoom);
            QVERIFY(route.filled);
            QVERIFY(expected.filled);
            QCOMPARE(route.points, 4);
            QCOMPARE(route.bounds, expected.bounds);
            QCOMPARE(route.tiles, expected.tiles);
            QCOMPARE(route.image, expected.image);
        }
    }

    void nothingWithoutRoute()
    {
        MapRouteRenderer renderer;
        paint(renderer);
        MapRoute empty;
        renderer.setRoute(&empty);
        paint(renderer);
        QVERIFY(renderer.tiles().isEmpty());
    }

private:
    QVector<DrawnRoute> withoutOffMapFix;
};

QTEST_MAIN(TestMapRouteRenderer)
#include "tst_maprouterenderer.moc"
