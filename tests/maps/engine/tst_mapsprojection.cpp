/*
 * Checks MapsProjection, which turns degrees into whole pixels of a square world at zoom 21 and
 * back, and scales differences between such pixels to other zooms. The tests build on each other's
 * ground: first single coordinates, then offsets between two points, then the limits of the map,
 * and finally the way back to degrees. The world is 256 * 2^21 = 536870912 px wide, with x growing
 * eastwards and y southwards. The functions are called without an object, so the tests share no
 * state.
 */
#include "maps/engine/MapsProjection.h"

#include <QtTest>

#include <limits>

class TestMapsProjection : public QObject
{
    Q_OBJECT

private slots:
    void toZoom21_data()
    {
        QTest::addColumn<bool>("isLongitude");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("pixels");
        QTest::newRow("longitude 0") << true << 0.0 << 268435456.0;
        // One degree is 536870912 / 360 = 1491308.09 px, added to the centre at 268435456 and
        // brought to a whole pixel.
        QTest::newRow("longitude 1") << true << 1.0 << 269926764.0;
        QTest::newRow("longitude 180") << true << 180.0 << 536870912.0;
        QTest::newRow("longitude -180") << true << -180.0 << 0.0;
        QTest::newRow("latitude 0") << false << 0.0 << 268435456.0;
        // A northern latitude gives a small y, because y counts down from the top edge.
        QTest::newRow("latitude 85") << false << 85.0 << 879349.0;
    }

    void toZoom21()
    {
        QFETCH(bool, isLongitude);
        QFETCH(double, degrees);
        QFETCH(double, pixels);
        const double result
            = isLongitude ? MapsProjection::longitudeToX21(degrees) : MapsProjection::latitudeToY21(degrees);
        QCOMPARE(result, pixels);
        QCOMPARE(result, std::floor(result));
    }

    void pixelOffset_data()
    {
        QTest::addColumn<double>("refLat");
        QTest::addColumn<double>("refLng");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("expected");
        // Each zoom below 21 halves the distance: 1491308 / 2^11 = 728.18, cut to 728.
        QTest::newRow("east") << 0.0 << 0.0 << 0.0 << 1.0 << QPoint() << 10 << QPoint(728, 0);
        QTest::newRow("north") << 0.0 << 0.0 << 1.0 << 0.0 << QPoint() << 10 << QPoint(0, -728);
        // The cut goes towards zero, so -728.18 becomes -728 and not -729.
        QTest::newRow("west") << 0.0 << 0.0 << 0.0 << -1.0 << QPoint() << 10 << QPoint(-728, 0);
        QTest::newRow("zoom 0") << 0.0 << 0.0 << 0.0 << 1.0 << QPoint() << 0 << QPoint(0, 0);
        QTest::newRow("zoom 21") << 10.0 << 20.0 << 10.001 << 20.001 << QPoint() << 21 << QPoint(1491, -1514);
        // The sum 271.82 is cut to 271. Cutting first would give 1000 - 728 = 272, one pixel off.
        QTest::newRow("origin added before truncation")
            << 0.0 << 0.0 << 0.0 << -1.0 << QPoint(1000, 50) << 10 << QPoint(271, 50); // -728.18 + 1000
        // Zooms from outside 0..21 (a damaged layout) count as the nearest.
        QTest::newRow("zoom 30 as 21")
            << 10.0 << 20.0 << 10.001 << 20.001 << QPoint() << 30 << QPoint(1491, -1514);
        // At zoom 0 the world is 256 px wide, so 90 degrees are a quarter of it, 64 px.
        QTest::newRow("zoom -3 as 0") << 0.0 << 0.0 << 0.0 << 90.0 << QPoint() << -3 << QPoint(64, 0);
    }

    void pixelOffset()
    {
        QFETCH(double, refLat);
        QFETCH(double, refLng);
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(QPoint, origin);
        QFETCH(int, zoom);
        QFETCH(QPoint, expected);
        QCOMPARE(MapsProjection::pixelOffset({ refLat, refLng }, { lat, lng }, origin, zoom), expected);
    }

    void onMap_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<bool>("onMap");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // The square world ends a little above 85.05 degrees, so 85.05 is inside and 85.06
        // outside. In longitude the edge values 180 and -180 themselves belong to the map.
        QTest::newRow("north edge") << 85.05 << 0.0 << true;
        QTest::newRow("south edge") << -85.05 << 0.0 << true;
        QTest::newRow("east edge") << 0.0 << 180.0 << true;
        QTest::newRow("west edge") << 0.0 << -180.0 << true;
        QTest::newRow("north of it") << 85.06 << 0.0 << false;
        QTest::newRow("south of it") << -85.06 << 0.0 << false;
        QTest::newRow("pole") << 90.0 << 0.0 << false;
        QTest::newRow("east of it") << 0.0 << 180.01 << false;
        QTest::newRow("west of it") << 0.0 << -180.01 << false;
        // Each comparison with NaN is false, so a test that only rejects values beyond a limit
        // would let NaN through; the check has to require that a value lies within the limits.
        QTest::newRow("NaN latitude") << nan << 0.0 << false;
        QTest::newRow("NaN longitude") << 0.0 << nan << false;
        QTest::newRow("infinite latitude") << -inf << 0.0 << false;
        QTest::newRow("infinite longitude") << 0.0 << inf << false;
    }

    void onMap()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(bool, onMap);
        QCOMPARE(MapsProjection::isOnMap({ lat, lng }), onMap);
        // The edges are those of the square world.
        QCOMPARE(MapsProjection::latitudeToY21(MapsProjection::MaxLatitude), 0.0);
        // The southern edge is y = 536870912, the full world height, just as the northern edge is
        // 0.
        QCOMPARE(MapsProjection::latitudeToY21(-MapsProjection::MaxLatitude), 536870912.0);
    }

    void thereAndBack()
    {
        const double lng = MapsProjection::x21ToLongitude(MapsProjection::longitudeToX21(20.5));
        const double lat = MapsProjection::y21ToLatitude(MapsProjection::latitudeToY21(10.1));
        // The trip goes through a whole pixel, so it is off by up to half a pixel, about 3.4e-7
        // degrees in longitude. 20.5 falls at pixel 299007271.82, which goes to 299007272 and
        // comes back about 1.2e-7 further east. In latitude the rounding here leads slightly
        // south.
        QVERIFY2(lng > 20.5 && lng < 20.5000002, qPrintable(QString::number(lng, 'f', 12)));
        QVERIFY2(lat < 10.1 && lat > 10.0999996, qPrintable(QString::number(lat, 'f', 12)));
    }

    void offsetPoint()
    {
        const GPSPoint p { 49.1234567, 16.7654321 };
        // No offset still snaps to the zoom-21 grid.
        const GPSPoint same = MapsProjection::offsetPoint(p, 0, 0, 15);
        QCOMPARE(same.lng, MapsProjection::x21ToLongitude(MapsProjection::longitudeToX21(p.lng)));
        QCOMPARE(same.lat, MapsProjection::y21ToLatitude(MapsProjection::latitudeToY21(p.lat)));
        // Makes sure the snap really moves this point; otherwise the two comparisons above would
        // also hold for a function that returns its input.
        QVERIFY(same.lng != p.lng || same.lat != p.lat);

        // An offset and pixelOffset agree both ways, also at zoom 0 where the
        // scaled offset needs 64 bits.
        for (int zoom : { 0, 10, 15, 21 }) {
            // At zoom 0 an offset of 300 px exceeds the 256 px world. The result is neither
            // wrapped nor clamped, or pixelOffset could not give 300 back.
            const GPSPoint moved = MapsProjection::offsetPoint(p, 300, -200, zoom);
            // pixelOffset cuts fractions, so a result just short of 300 would read 299. The way
            // through degrees must therefore lead back to the same zoom-21 pixel.
            QCOMPARE(MapsProjection::pixelOffset(same, moved, QPoint(), zoom), QPoint(300, -200));
        }
        // 64 px to the west at zoom 0 is a quarter of the world, which is -90 degrees exactly.
        const GPSPoint far = MapsProjection::offsetPoint({ 0, 0 }, -64, 0, 0);
        QCOMPARE(far.lng, -90.0);
    }
};

QTEST_MAIN(TestMapsProjection)
#include "tst_mapsprojection.moc"
