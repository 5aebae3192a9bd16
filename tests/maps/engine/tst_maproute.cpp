/*
 * Feeds MapRoute hand-made samples or a small telemetry log and checks the draw list it derives
 * from them: which samples are kept, where extra points are filled in, and what colour, time and
 * position they carry. The usual path is addPoint for the samples, then buildDrawList, then
 * reading drawList, bounds, indexAt or pointAt; fill does the adding and the building in one call.
 * Each test works on fresh local objects, so none depends on the order in which they run. The last
 * test covers MapProperties, which picks the log variables that fill later reads.
 */
#include "maps/engine/GPSMaps.h"
#include "maps/engine/MapProperties.h"
#include "maps/engine/MapRoute.h"
#include "maps/engine/MapsProjection.h"
#include "tests/maps/engine/MapsTestTools.h"

#include <QtTest>

namespace {

// Reduces points to their x values so that a test can compare a whole draw list at once, including
// its length and order.
QVector<double> xs(const QVector<RoutePoint>& points)
{
    QVector<double> result;
    for (const RoutePoint& p : points)
        result.append(p.x);
    return result;
}

} // namespace

class TestMapRoute : public QObject
{
    Q_OBJECT

private slots:
    void nothingToDraw_data()
    {
        QTest::addColumn<QVector<bool>>("validity");
        QTest::newRow("no point") << QVector<bool>();
        QTest::newRow("one point") << QVector<bool>({ true });
        QTest::newRow("no valid point") << QVector<bool>({ false, false, false });
    }

    void nothingToDraw()
    {
        QFETCH(QVector<bool>, validity);
        MapRoute route;
        // The samples are 50 px apart, far beyond the thinning distance, so only their count or
        // validity can leave the list empty. In the "no point" row the loop does not run and
        // buildDrawList gets an empty route.
        for (int i = 0; i < validity.size(); ++i)
            route.addPoint(routePoint(i * 50, 0, i * 1000, validity.at(i)));
        route.buildDrawList();
        QVERIFY(route.drawList().isEmpty());
        const QRect bounds = route.bounds();
        // Empty bounds show as right below left. A default QRect has left 0 and right -1, because
        // QRect counts its right and bottom edges as part of the rectangle.
        QVERIFY(bounds.right() < bounds.left());
        QVERIFY(bounds.bottom() < bounds.top());
        // 500 ms lies between the samples at 0 and 1000 ms, yet with an empty draw list pointAt
        // has nothing to return but a blank point. Callers can tell it by the invalid colour,
        // since (0, 0) is also a real pixel.
        const RoutePoint none = route.pointAt(500);
        QCOMPARE(none.x, 0.0);
        QCOMPARE(none.y, 0.0);
        QVERIFY(!none.color.isValid());
    }

    // Samples within 2 px are dropped; the skipped tail is not drawn.
    void thinning()
    {
        MapRoute route;
        // The distance is measured from the last kept sample, not from the previous one; otherwise
        // samples 1 px apart would all be dropped. From 0, the samples at 1 and 2 are dropped and
        // 3 is kept, and so on up to 30. The sample at 31 is only 1 px further and is not forced
        // in as the end point.
        for (int i = 0; i <= 31; ++i)
            route.addPoint(routePoint(i, 0, i * 100));
        route.buildDrawList();
        QCOMPARE(xs(route.drawList()), QVector<double>({ 0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30 }));
        // Bounds cover the drawn points only, so the right edge is 30 and not 31.
        QCOMPARE(route.bounds(), QRect(QPoint(0, 0), QPoint(30, 0)));

        // Invalid samples are passed over even when far away.
        MapRoute gaps;
        gaps.addPoint(routePoint(0, 0, 0, false));
        gaps.addPoint(routePoint(5, 0, 1));
        gaps.addPoint(routePoint(500, 500, 2, false));
        // (6, 1) is about 1.4 px from the kept (5, 0) and is dropped, while (9, 0) is 4 px from it
        // and stays. Had the invalid sample at (500, 500) become the reference, (6, 1) would have
        // been kept.
        gaps.addPoint(routePoint(6, 1, 3));
        gaps.addPoint(routePoint(9, 0, 4));
        gaps.buildDrawList();
        // The index counts in the added points, invalid ones included, not in the draw list.
        QCOMPARE(gaps.firstValidIndex(), 1);
        QCOMPARE(xs(gaps.drawList()), QVector<double>({ 5, 9 }));
    }

    // Equally spaced samples: the spline is the straight line.
    void fillBetweenInnerPoints()
    {
        MapRoute route;
        route.addPoint(routePoint(0, 0, 0));
        route.addPoint(routePoint(30, 0, 1000, true, 10));
        route.addPoint(routePoint(60, 0, 2000, true, 20));
        route.addPoint(routePoint(90, 0, 3000));
        route.buildDrawList();
        const QVector<RoutePoint>& list = route.drawList();
        // A long jump is split into parts of about 3 px. The inner 30 px jump gives 10 parts and
        // so 9 new points, which with the 4 samples makes 13. The first and last jumps are just as
        // long but stay unfilled.
        QCOMPARE(list.size(), 13);
        for (int k = 1; k <= 9; ++k) {
            // Entries 0 and 1 are the samples at x 0 and 30, so the filled points take 2 to 10 and
            // the sample at 60 moves to 11.
            const RoutePoint& filled = list.at(1 + k);
            QVERIFY2(qAbs(filled.x - (30 + 3 * k)) < 1e-9, qPrintable(QString::number(filled.x)));
            QCOMPARE(filled.y, 0.0);
            QCOMPARE(filled.time, int64_t(1000 + 100 * k));
            // Time and value run linearly between the two samples: at k = 3 the time is 1300 and
            // the value 13.
            QVERIFY(qAbs(filled.value - (10 + k)) < 1e-9);
            // Filled points are drawn but marked as not valid, which sets them apart from the kept
            // samples around them.
            QVERIFY(!filled.valid);
            QCOMPARE(filled.position.lat, 0.0);
            QCOMPARE(filled.color.alpha(), 255);
        }
        QCOMPARE(list.at(11).x, 60.0);
    }

    // A jump that ends at index 1 or at the last point is not filled.
    void noFillAtTheEnds()
    {
        MapRoute route;
        // With three samples, neither jump has a neighbour on both sides, so neither 30 px gap
        // gets its 9 points. Four samples are the fewest that leave an inner jump to fill.
        route.addPoint(routePoint(0, 0, 0));
        route.addPoint(routePoint(30, 0, 1000));
        route.addPoint(routePoint(60, 0, 2000));
        route.buildDrawList();
        QCOMPARE(xs(route.drawList()), QVector<double>({ 0, 30, 60 }));
    }

    void fillCapped_data()
    {
        QTest::addColumn<double>("jump");
        QTest::addColumn<int>("filled");
        QTest::addColumn<double>("step");
        // The number of parts is the jump divided by 3 px, rounded down and capped at 1000, with
        // one point fewer than parts. 5 px gives 1 part and no point, 6 px gives 2 parts and one
        // point, 3000 px reaches 1000 parts, and 9000 px stays there with wider gaps.
        QTest::newRow("5 px: none") << 5.0 << 0 << 0.0;
        QTest::newRow("6 px: one") << 6.0 << 1 << 0.5;
        QTest::newRow("3000 px") << 3000.0 << 999 << 0.001;
        QTest::newRow("9000 px") << 9000.0 << 999 << 0.001;
    }

    void fillCapped()
    {
        QFETCH(double, jump);
        QFETCH(int, filled);
        QFETCH(double, step);
        MapRoute route;
        // The outer samples at -10 and jump + 10 exist to make the tested jump an inner one. Their
        // own 10 px jumps lie at the ends and add nothing, so the list holds 4 samples plus the
        // filled points.
        route.addPoint(routePoint(-10, 0, 0));
        route.addPoint(routePoint(0, 0, 0));
        route.addPoint(routePoint(jump, 0, 100000));
        route.addPoint(routePoint(jump + 10, 0, 100000));
        route.buildDrawList();
        QCOMPARE(route.drawList().size(), 4 + filled);
        if (filled > 0) {
            // Entry 2 is the first filled point, one step into the 100000 ms jump: 50000 ms at
            // step 0.5 and 100 ms at step 0.001. With nothing filled, entry 2 would be the end
            // sample, hence the condition.
            QCOMPARE(route.drawList().at(2).time, int64_t(std::trunc(step * 100000)));
            QVERIFY(route.drawList().at(2).x > 0 && route.drawList().at(1 + filled).x < jump);
        }
    }

    void indexAt_data()
    {
        QTest::addColumn<int64_t>("time");
        QTest::addColumn<QVector<int>>("expected"); // any of these
        // The result is the entry at or before the time, held within the list at both ends. For a
        // time that occurs twice, either entry is accepted, so callers must not count on getting
        // the first one.
        QTest::newRow("before the start") << int64_t(-5) << QVector<int>({ 0 });
        QTest::newRow("at the first") << int64_t(0) << QVector<int>({ 0 });
        QTest::newRow("between") << int64_t(1500) << QVector<int>({ 1 });
        QTest::newRow("duplicate time") << int64_t(2000) << QVector<int>({ 2, 3 });
        QTest::newRow("after the end") << int64_t(99999) << QVector<int>({ 4 });
    }

    void indexAt()
    {
        QFETCH(int64_t, time);
        QFETCH(QVector<int>, expected);
        MapRoute route;
        // An empty route answers 0 too, so the result alone does not prove that such an entry
        // exists.
        QCOMPARE(route.indexAt(time), 0);
        const int64_t times[] = { 0, 1000, 2000, 2000, 3000 };
        // A spacing of 3 px is just enough to escape thinning and too little to be filled, so list
        // indexes equal the positions in times.
        for (int i = 0; i < 5; ++i)
            route.addPoint(routePoint(i * 3, 0, times[i]));
        route.buildDrawList();
        QCOMPARE(route.drawList().size(), 5);
        QVERIFY2(expected.contains(route.indexAt(time)), qPrintable(QString::number(route.indexAt(time))));

        route.pan(7, -2);
        // pointAt does not interpolate: 1500 ms gives the sample at 1000 ms, whose x is 3 and not
        // 4.5, plus the pan. The bounds move along without a rebuild, from 0..12 to 7..19.
        const RoutePoint p = route.pointAt(1500);
        QCOMPARE(p.x, 3.0 + 7);
        QCOMPARE(p.y, -2.0);
        QCOMPARE(route.bounds(), QRect(QPoint(7, -2), QPoint(19, -2)));
    }

    void colorFor_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QColor>("color");
        QTest::newRow("below") << -5 << QColor(Qt::red);
        QTest::newRow("min") << 0 << QColor(Qt::red);
        // Halfway from minimum to middle, red and green each get 255 * 0.5 = 127.5, which is cut
        // to 127. The upper half blends green into blue in the same way.
        QTest::newRow("quarter") << 25 << QColor(127, 127, 0);
        QTest::newRow("mid") << 50 << QColor(Qt::green);
        QTest::newRow("three quarters") << 75 << QColor(0, 127, 127);
        QTest::newRow("max") << 100 << QColor(Qt::blue);
        QTest::newRow("above") << 1000 << QColor(Qt::blue);
    }

    void colorFor()
    {
        QFETCH(int, value);
        QFETCH(QColor, color);
        MapRoute route;
        // The colours are not set here, so the expected red, green and blue are the defaults of
        // MapRouteSettings.
        MapRouteSettings settings;
        settings.minValue = 0;
        settings.midValue = 50;
        settings.maxValue = 100;
        route.applySettings(settings);
        QCOMPARE(route.colorFor(value), color);

        // With equal limits a value below takes the minimum colour, any other the maximum.
        route.applySettings(MapRouteSettings());
        QCOMPARE(route.colorFor(-1), QColor(Qt::red));
        QCOMPARE(route.colorFor(0), QColor(Qt::blue));
    }

    void recolorAndCurrency()
    {
        MapRoute route;
        route.addPoint(routePoint(0, 0, 0, true, 10));
        route.addPoint(routePoint(10, 0, 1000, true, 90));
        QVERIFY(!route.isDrawListCurrent());
        route.ensureDrawList(false);
        QVERIFY(route.isDrawListCurrent());
        // The default limits are equal, so a value of 10 takes the maximum colour.
        QCOMPARE(route.drawList().constFirst().color, QColor(Qt::blue));

        MapRouteSettings settings;
        settings.maxValue = 100;
        settings.midValue = 50;
        route.applySettings(settings);
        // Colours are stored in the draw list, so new settings reach it through recolor, after
        // which the list still counts as current.
        route.recolor();
        QVERIFY(route.isDrawListCurrent());
        // The value 10 lies at 10 / 50 = 0.2 of the way from red to green: 255 * 0.8 = 204 and 255
        // * 0.2 = 51.
        QCOMPARE(route.drawList().constFirst().color, QColor(204, 51, 0));
        QCOMPARE(route.drawList().constLast().color, route.colorFor(90));
        // Blue was the old colour of this point, so this shows that the comparison above could not
        // pass with a stale list.
        QVERIFY(route.colorFor(90) != QColor(Qt::blue));
    }

    void reprojectNeedsTheLoader()
    {
        MapRoute route;
        RoutePoint p = routePoint(0, 0, 0);
        p.position = { 50.1, 14.5 };
        route.addPoint(p);
        p.position = { 50.2, 14.7 };
        route.addPoint(p);
        route.pan(5, 5);
        route.reproject({ 50, 14 }, QPoint(10, 20), 10);
        // The stored x also ignores the earlier pan(5, 5): the pan is kept apart from the points.
        QCOMPARE(route.points().at(1).x, 0.0); // without the loader nothing moves

        GPSMaps maps(0);
        route.setMaps(&maps);
        route.reproject({ 50, 14 }, QPoint(10, 20), 10);
        // Reprojecting places the points from the given origin and sets the pan back to zero; a
        // remaining pan would shift the new pixels a second time.
        QCOMPARE(route.panX(), 0);
        const QPoint expected = MapsProjection::pixelOffset({ 50, 14 }, { 50.2, 14.7 }, QPoint(10, 20), 10);
        QCOMPARE(route.points().at(1).x, double(expected.x()));
        QCOMPARE(route.points().at(1).y, double(expected.y()));
        // buildDrawList is not called in this test, so the list must come from reproject itself.
        QCOMPARE(route.drawList().size(), 2);
    }

    // Placed from a log: latitude interpolated at each longitude sample,
    // value at or before it, valid from the fix flag 100 ms later.
    void fillFromLog()
    {
        TelemetryDataPackage log;
        log.sensors().append(sensorWith(gpsDeviceId, QStringLiteral("GPS"),
            { coordinateVar(2, false, { { 1000, 50.0 }, { 3000, 50.2 } }),
                coordinateVar(
                    3, true, { { 0, 14.0 }, { 1000, 14.1 }, { 2000, 14.2 }, { 3000, 14.3 }, { 4000, 14.4 } }),
                numberVar(4, QStringLiteral("Fix"), QString(), 0, { { 1000, 1 }, { 2050, 0 }, { 3000, 1 } }),
                numberVar(9, QStringLiteral("Speed"), QStringLiteral("km/h"), 1,
                    { { 1000, 12.5 }, { 2500, 40 } }) }));
        MapProperties properties;
        properties.latitude = { gpsDeviceId, 2 };
        properties.longitude = { gpsDeviceId, 3 };
        properties.valid = { gpsDeviceId, 4 };
        // The altitude pair supplies the value of each point, whatever variable it names; here
        // that is the speed.
        properties.altitude = { gpsDeviceId, 9 };
        const GPSPoint center { 50, 14 };

        MapRoute route;
        QVERIFY(route.fill(log, properties, center, QPoint(100, 100), 12));
        // The first sample lies before the latitude: no position, left out.
        const QVector<RoutePoint>& points = route.points();
        // Longitude sets the pace: its five samples, less the one at 0 ms, give four points at
        // 1000 to 4000 ms.
        QCOMPARE(points.size(), 4);
        QCOMPARE(points.at(0).time, int64_t(1000));
        // 2000 ms is halfway between the latitudes 50.0 at 1000 ms and 50.2 at 3000 ms.
        QCOMPARE(points.at(1).position.lat, 50.1);
        QCOMPARE(points.at(1).valid, false); // the flag reads 0 at 2050 ms
        QCOMPARE(points.at(0).valid, true);
        // After its last sample the flag keeps its last value.
        QCOMPARE(points.at(3).valid, true);
        QCOMPARE(points.at(0).value, 12.5);
        // The speed is not interpolated: at 2000 ms the value is still the 12.5 from 1000 ms, as
        // the 40 comes only at 2500 ms.
        QCOMPARE(points.at(1).value, 12.5);
        QCOMPARE(points.at(2).value, 40.0);
        QCOMPARE(points.at(3).value, 40.0);
        const QPoint pixel = MapsProjection::pixelOffset(center, points.at(2).position, QPoint(100, 100), 12);
        QCOMPARE(points.at(2).x, double(pixel.x()));
        QCOMPARE(route.firstValidIndex(), 0);
        QVERIFY(!route.drawList().isEmpty());

        // Without a valid parameter both coordinates must be non-zero.
        properties.valid = TelemetrySimplePair();
        QVERIFY(route.fill(log, properties, center, QPoint(), 12));
        // The same point was invalid while the flag was in use, so validity now comes from its
        // coordinates, 50.1 and 14.2.
        QVERIFY(route.points().at(1).valid);

        // The log has no variable 7. A failed fill returns false and leaves no points, so the
        // earlier route is gone rather than kept.
        properties.latitude = { gpsDeviceId, 7 };
        QVERIFY(!route.fill(log, properties, center, QPoint(), 12));
        QVERIFY(route.points().isEmpty());
    }

    void takeGpsParameter()
    {
        const TelemetrySensor gps = sensorWith(gpsDeviceId, QStringLiteral("GPS"),
            { coordinateVar(2, false, { { 0, 50 } }), coordinateVar(3, true, { { 0, 14 } }),
                numberVar(
                    9, QStringLiteral("Speed"), QStringLiteral("km/h"), 1, { { 0, 3.5 }, { 10, 88.9 } }) });
        MapProperties properties;
        QVERIFY(properties.takeGpsParameter(gps, gps.vars().at(1)));
        QCOMPARE(properties.latitude, TelemetrySimplePair(gpsDeviceId, 2));
        QCOMPARE(properties.longitude, TelemetrySimplePair(gpsDeviceId, 3));
        // The sensor built above has no variable 4, so for this device the pair is set without
        // looking for it.
        QCOMPARE(properties.valid, TelemetrySimplePair(gpsDeviceId, 4));
        QCOMPARE(properties.altitude, TelemetrySimplePair(gpsDeviceId, 9));
        // The limits come from the speeds 3.5 and 88.9, cut to 3 and 88. The middle is taken from
        // the cut limits: 91 / 2 = 45, whereas the raw speeds would give 46.
        QCOMPARE(properties.route.minValue, 3);
        QCOMPARE(properties.route.maxValue, 88);
        QCOMPARE(properties.route.midValue, 45);
        // Speed is not a coordinate, so it cannot be chosen as one.
        QVERIFY(!properties.takeGpsParameter(gps, gps.vars().at(2)));

        // Another device: the chosen coordinate and its partner.
        const uint32_t other = 0x00030005;
        const TelemetrySensor logger = sensorWith(other, QStringLiteral("Logger"),
            { coordinateVar(0x107, true, { { 0, 14 } }), coordinateVar(5, false, { { 0, 50 } }) });
        MapProperties second;
        // Longitude is chosen and its latitude partner found although it comes later in the
        // sensor; above, the partner came first.
        QVERIFY(second.takeGpsParameter(logger, logger.vars().at(0)));
        QCOMPARE(second.latitude, TelemetrySimplePair(other, 5));
        QCOMPARE(second.longitude, TelemetrySimplePair(other, 0x07)); // low 8 bits
        QCOMPARE(second.valid, TelemetrySimplePair());
        QCOMPARE(second.altitude, TelemetrySimplePair());
    }
};

// The moc output is included after the class because Q_OBJECT stands in a .cpp file; without it
// the class would not link.
QTEST_MAIN(TestMapRoute)
#include "tst_maproute.moc"
