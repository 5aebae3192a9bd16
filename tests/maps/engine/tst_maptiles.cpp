/*
 * Checks which 512 px tiles MapTiles queues for a window, in what order, and what zooming, new
 * images, clearing and pruning do to them. Each test sets the window size, sometimes a zoom and
 * offset, and then calls updateTiles, which fills the queue. startNext moves a tile from the queue
 * to the tile list as a white image, and setImage later replaces that image. Tile positions are
 * map pixels; adding the view offset gives window pixels.
 */
#include "maps/engine/MapTiles.h"
#include "maps/engine/MapsProjection.h"

#include <QtTest>

namespace {

const GPSPoint prague { 50.0875, 14.4214 };

// Starts tiles until startNext returns null, so the queue ends up empty and tiles() holds every
// tile that was queued. Positions come back in starting order.
QList<QPoint> drain(MapTiles& tiles)
{
    QList<QPoint> started;
    while (const MapTile* tile = tiles.startNext())
        started.append(QPoint(tile->x, tile->y));
    return started;
}

} // namespace

class TestMapTiles : public QObject
{
    Q_OBJECT

private slots:
    // The first update puts the middle of tile (0, 0) in the middle of the window: 600 / 2 - 256 =
    // 44 and 400 / 2 - 256 = -56. Three of the eight tiles meet the window; the others lie beyond
    // it, such as (0, 512), which starts at y = 456.
    void firstResize()
    {
        MapTiles tiles(prague, 15);
        tiles.setWindowSize(QSize(600, 400));
        QCOMPARE(tiles.storedViewOffset(), QPoint());
        tiles.updateTiles(0, 0);
        QCOMPARE(tiles.viewOffset(), QPoint(44, -56));
        QCOMPARE(tiles.queue(),
            QList<QPoint>({ { 0, 512 }, { -512, 512 }, { -512, 0 }, { 0, 0 }, { 1024, 512 }, { 512, 512 },
                { 512, 0 }, { 1024, 0 } }));

        // Started tiles are white, centred 256 px into themselves, and not queued twice.
        const MapTile* first = tiles.startNext();
        QVERIFY(first);
        QCOMPARE(first->image.size(), QSize(512, 512));
        QCOMPARE(first->image.format(), QImage::Format_RGB32);
        QCOMPARE(first->image.pixelColor(100, 100), QColor(Qt::white));
        // The first tile is at (0, 512), so its middle is at 0 + 256 and 512 + 256 = 768.
        const GPSPoint center = MapsProjection::offsetPoint(prague, 256, 768, 15);
        QCOMPARE(first->center.lat, center.lat);
        QCOMPARE(first->center.lng, center.lng);
        tiles.updateTiles(0, 0);
        QCOMPARE(tiles.queue().size(), 7);
        QCOMPARE(tiles.tiles().size(), 1);
    }

    // The boundary in 0..512 that the view offset lies on, by its range.
    void coverage_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("count");
        QTest::addColumn<QPoint>("firstQueued");
        QTest::newRow("offset 512 stays") << QPoint(512, 512) << QSize(200, 100) << 4 << QPoint(0, 0);
        QTest::newRow("offset 1024 becomes 512")
            << QPoint(1024, 1) << QSize(200, 100) << 4 << QPoint(-512, 0);
        QTest::newRow("offset -1 becomes 511") << QPoint(-1, -1) << QSize(200, 100) << 4 << QPoint(512, 512);
        // Tiles from -512 to 1536 meet the 1600 px, in rows -512 and 0, which makes 10; the
        // expected 12 include two beyond the window.
        QTest::newRow("wide window") << QPoint(1, 1) << QSize(1600, 100) << 12 << QPoint(0, 0);
    }

    void coverage()
    {
        QFETCH(QPoint, offset);
        QFETCH(QSize, size);
        QFETCH(int, count);
        QFETCH(QPoint, firstQueued);
        MapTiles tiles(prague, 10);
        tiles.setWindowSize(size);
        tiles.setView(10, offset);
        tiles.updateTiles(0, 0);
        QCOMPARE(tiles.queue().size(), count);
        QCOMPARE(tiles.queue().constFirst(), firstQueued);
        // Every tile that meets the window is queued.
        for (int x = -512 * 4; x <= 512 * 4; x += 512) {
            for (int y = -512 * 4; y <= 512 * 4; y += 512) {
                // The row's raw offset is used here, not the reduced one, so a reduction that lost
                // a visible tile would fail: with offset 1024 the tile at -1024 must be queued, as
                // it lands at 0.
                const QRect area(x + offset.x(), y + offset.y(), 512, 512);
                if (area.intersects(QRect(QPoint(), size)))
                    QVERIFY2(tiles.queue().contains(QPoint(x, y)),
                        qPrintable(QStringLiteral("%1 %2").arg(x).arg(y)));
            }
        }
    }

    // The map point under the mouse stays where it is.
    void zoomAroundMouse_data()
    {
        QTest::addColumn<bool>("in");
        QTest::addColumn<QPoint>("mouse");
        QTest::newRow("in at the middle") << true << QPoint(300, 200);
        QTest::newRow("in at a corner") << true << QPoint(10, 390);
        QTest::newRow("out at the middle") << false << QPoint(300, 200);
        QTest::newRow("out at a corner") << false << QPoint(590, 5);
    }

    void zoomAroundMouse()
    {
        QFETCH(bool, in);
        QFETCH(QPoint, mouse);
        MapTiles tiles(prague, 12);
        tiles.setWindowSize(QSize(600, 400));
        tiles.updateTiles(0, 0);
        const QPoint before = tiles.viewOffset();
        // Taking the offset from the mouse position gives map pixels: (300, 200) less (44, -56) is
        // (256, 256), the middle of tile (0, 0).
        const GPSPoint underMouse
            = MapsProjection::offsetPoint(prague, mouse.x() - before.x(), mouse.y() - before.y(), 12);
        QVERIFY(in ? tiles.zoomIn(mouse) : tiles.zoomOut(mouse));
        QCOMPARE(tiles.zoom(), in ? 13 : 11);
        // Tiles of the old zoom are dropped, and the new queue is there without another
        // updateTiles call.
        QVERIFY(tiles.tiles().isEmpty());
        QVERIFY(!tiles.queue().isEmpty());
        const QPoint after
            = MapsProjection::pixelOffset(prague, underMouse, tiles.viewOffset(), tiles.zoom());
        // Offsets are whole pixels, so rounding may move the point by one.
        QVERIFY2((after - mouse).manhattanLength() <= 1,
            qPrintable(QStringLiteral("%1,%2").arg(after.x()).arg(after.y())));
    }

    void zoomLimits()
    {
        MapTiles tiles(prague, 21);
        tiles.setWindowSize(QSize(600, 400));
        tiles.updateTiles(0, 0);
        drain(tiles);
        QVERIFY(!tiles.zoomIn(QPoint(1, 1)));
        QCOMPARE(tiles.zoom(), 21);
        QCOMPARE(tiles.tiles().size(), 8); // nothing dropped at the limit

        tiles.setView(0, QPoint(5, 5));
        QVERIFY(!tiles.zoomOut(QPoint(1, 1)));
        QCOMPARE(tiles.zoom(), 0);
    }

    // A layout "Zoom" outside 0..21 was taken as it stood.
    void layoutZoomClamped_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("expected");
        QTest::newRow("negative") << -4 << 0;
        QTest::newRow("too large") << 40 << 21;
        QTest::newRow("inside") << 7 << 7;
    }

    void layoutZoomClamped()
    {
        QFETCH(int, zoom);
        QFETCH(int, expected);
        MapTiles tiles(prague, 15);
        tiles.setView(zoom, QPoint(3, 4));
        QCOMPARE(tiles.zoom(), expected);
        QCOMPARE(tiles.storedViewOffset(), QPoint(3, 4));
        QCOMPARE(MapTiles(prague, zoom).zoom(), expected);
    }

    void images()
    {
        MapTiles tiles(prague, 15);
        tiles.setWindowSize(QSize(600, 400));
        tiles.updateTiles(0, 0);
        drain(tiles);
        QImage red(512, 512, QImage::Format_RGB32);
        red.fill(Qt::red);
        // setImage finds the tile by its position and returns false when no started tile is there.
        QVERIFY(tiles.setImage(QPoint(512, 0), red));
        QVERIFY(!tiles.setImage(QPoint(5120, 0), red));
        const auto& all = tiles.tiles();
        const auto it
            = std::find_if(all.cbegin(), all.cend(), [](const MapTile& t) { return t.x == 512 && t.y == 0; });
        QCOMPARE(it->image.pixelColor(0, 0), QColor(Qt::red));
        tiles.clear();
        QVERIFY(tiles.tiles().isEmpty() && tiles.queue().isEmpty());
    }

    // Beyond 64 tiles, those out of the window go: 600 px left goes, 500 px stays.
    void prune_data()
    {
        QTest::addColumn<int>("offsetX");
        QTest::addColumn<bool>("kept");
        QTest::newRow("600 px left") << -88 << false;
        QTest::newRow("500 px left") << 12 << true;
    }

    void prune()
    {
        QFETCH(int, offsetX);
        QFETCH(bool, kept);
        auto hasTile = [](const MapTiles& tiles, int x, int y) {
            return std::any_of(tiles.tiles().cbegin(), tiles.tiles().cend(),
                [&](const MapTile& t) { return t.x == x && t.y == y; });
        };
        MapTiles tiles(prague, 15);
        tiles.setWindowSize(QSize(5000, 5000));
        tiles.setView(15, QPoint(1, 1));
        tiles.updateTiles(0, 0);
        drain(tiles);
        // With offset 1, tiles from -512 to 4608 meet the 5000 px, so 11 columns by 11 rows make
        // at least 121 tiles, above the limit of 64.
        QVERIFY(tiles.tiles().size() > MapTiles::MaxTiles);
        QVERIFY(hasTile(tiles, -512, 0));

        tiles.setWindowSize(QSize(512, 512));
        // The offset was 1, so moving by offsetX - 1 makes it offsetX. At -88 the tile at -512
        // spans -600 to -88 and is out of sight; at 12 it spans -500 to 12 and still shows 12 px.
        tiles.updateTiles(offsetX - 1, 0);
        tiles.prune();
        QCOMPARE(hasTile(tiles, -512, 0), kept);
        QVERIFY(hasTile(tiles, 0, 0));
        QVERIFY(!hasTile(tiles, 512, 512)); // below the window
        QVERIFY(tiles.tiles().size() <= 4);

        // At 64 tiles or fewer nothing goes.
        MapTiles few(prague, 15);
        few.setWindowSize(QSize(2048, 2048));
        few.setView(15, QPoint(1, 1));
        few.updateTiles(0, 0);
        drain(few);
        QVERIFY(few.tiles().size() <= MapTiles::MaxTiles);
        const int count = few.tiles().size();
        // Few tiles meet a 10 px window, yet prune keeps the rest because the total is not above
        // MaxTiles.
        few.setWindowSize(QSize(10, 10));
        few.prune();
        QCOMPARE(few.tiles().size(), count);
    }
};

QTEST_MAIN(TestMapTiles)
#include "tst_maptiles.moc"
