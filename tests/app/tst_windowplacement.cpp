#include "app/WindowPlacement.h"

#include <QtTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void fitted_data()
    {
        QTest::addColumn<qint64>("x");
        QTest::addColumn<qint64>("y");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<QRect>("expected");
        // The available area of a 1600x1000 screen below a 40 pixel panel.
        QTest::newRow("inside stays") << 100LL << 200LL << 640LL << 480LL << QRect(100, 200, 640, 480);
        // A layout file asked for a window that took seconds and gigabytes.
        QTest::newRow("20000 square") << 10LL << 50LL << 20000LL << 20000LL << QRect(0, 40, 1600, 960);
        QTest::newRow("2e9 square") << 2000000000LL << 2000000000LL << 2000000000LL << 2000000000LL
                                    << QRect(0, 40, 1600, 960);
        QTest::newRow("off to the left and up")
            << -5000LL << -5000LL << 400LL << 300LL << QRect(0, 40, 400, 300);
        QTest::newRow("partly off to the right")
            << 1500LL << 900LL << 400LL << 300LL << QRect(1200, 700, 400, 300);
        QTest::newRow("most negative")
            << qint64(INT_MIN) << qint64(INT_MIN) << qint64(INT_MIN) << qint64(INT_MIN) << QRect(0, 40, 1, 1);
    }

    void fitted()
    {
        QFETCH(qint64, x);
        QFETCH(qint64, y);
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::fitted(x, y, width, height, QRect(0, 40, 1600, 960)), expected);
    }

    void cascaded_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QVector<QPoint>>("taken");
        QTest::addColumn<QRect>("expected");
        // The available area of a 1600x1000 screen below a 40 pixel panel;
        // windows step 24 pixels apart.
        const QRect middle(480, 280, 640, 480);
        QTest::newRow("free") << middle << QVector<QPoint> { { 0, 40 } } << middle;
        QTest::newRow("one there") << middle << QVector<QPoint> { { 480, 280 } } << QRect(504, 304, 640, 480);
        QTest::newRow("moved a little")
            << middle << QVector<QPoint> { { 485, 270 } } << QRect(504, 304, 640, 480);
        QTest::newRow("a step away") << middle << QVector<QPoint> { { 504, 280 } } << middle;
        QTest::newRow("two there") << middle << QVector<QPoint> { { 504, 304 }, { 480, 280 } }
                                   << QRect(528, 328, 640, 480);
        QTest::newRow("a gap") << middle << QVector<QPoint> { { 528, 328 }, { 480, 280 } }
                               << QRect(504, 304, 640, 480);
        // Only to the right where the screen ends below.
        const QRect low(480, 520, 640, 480);
        QTest::newRow("at the bottom")
            << low << QVector<QPoint> { { 480, 520 } } << QRect(504, 520, 640, 480);
        // Back to the top left corner where it ends both ways.
        const QRect corner(960, 520, 640, 480);
        QTest::newRow("in the corner")
            << corner << QVector<QPoint> { { 960, 520 } } << QRect(0, 40, 640, 480);
        QTest::newRow("corner and top left taken")
            << corner << QVector<QPoint> { { 960, 520 }, { 0, 40 } } << QRect(24, 64, 640, 480);
        // Larger than the screen: every spot is the same.
        QTest::newRow("no room") << QRect(0, 0, 3000, 3000) << QVector<QPoint> { { 0, 40 } }
                                 << QRect(0, 40, 1600, 960);
    }

    void cascaded()
    {
        QFETCH(QRect, wanted);
        QFETCH(QVector<QPoint>, taken);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::cascaded(wanted, taken, 24, QRect(0, 40, 1600, 960)), expected);
    }

    void freeSpot_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("keepClear");
        QTest::addColumn<QVector<QRect>>("others");
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QRect>("expected");
        // Frames of 642x505 on a 1024x600 screen, below a main window's menu bar.
        const QRect small(0, 0, 1024, 600);
        const QRect bar(70, 60, 884, 22);
        QTest::newRow("free") << small << bar << QVector<QRect>() << QPoint(191, 82)
                              << QRect(191, 82, 642, 505);
        QTest::newRow("wanted over the menus")
            << small << bar << QVector<QRect>() << QPoint(191, 30) << QRect(191, 82, 642, 505);
        // Low on the screen: above it.
        QTest::newRow("menus low") << QRect(0, 0, 1280, 1024) << QRect(20, 730, 900, 22) << QVector<QRect>()
                                   << QPoint(149, 752) << QRect(149, 225, 642, 505);
        // Beside the one there, as little over it as the screen allows, the
        // nearer side of two alike.
        QTest::newRow("beside another")
            << QRect(0, 0, 1600, 1000) << QRect(100, 60, 1400, 22) << QVector<QRect> { { 479, 82, 642, 505 } }
            << QPoint(500, 82) << QRect(958, 495, 642, 505);
        // No room clear of the menus: where it was wanted, inside the screen.
        QTest::newRow("no room") << small << QRect(0, 250, 1024, 22) << QVector<QRect>() << QPoint(191, 272)
                                 << QRect(191, 95, 642, 505);
    }

    void freeSpot()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, keepClear);
        QFETCH(QVector<QRect>, others);
        QFETCH(QPoint, wanted);
        QFETCH(QRect, expected);
        QCOMPARE(
            WindowPlacement::freeSpot(QSize(642, 505), keepClear, others, 24, wanted, available), expected);
    }

    void spanned_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("expected");
        // Two screens side by side, a 1024x600 one with a 30 pixel panel and
        // a 1280x1024 one to its right.
        const QRect left(0, 30, 1024, 570);
        const QRect right(1024, 0, 1280, 1024);
        QTest::newRow("on the left one") << QRect(100, 100, 600, 400) << left;
        QTest::newRow("past the left one's bottom") << QRect(100, 100, 600, 700) << left;
        QTest::newRow("on the right one") << QRect(1200, 100, 600, 400) << right;
        // A window the user stretched over both used to shrink back onto the
        // screen that held its centre.
        QTest::newRow("over both") << QRect(10, 50, 1700, 500) << (left | right);
        QTest::newRow("off both") << QRect(-900, -900, 400, 300) << QRect();
    }

    // What a window is fitted into: every screen its frame lies on.
    void spanned()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, expected);
        const QVector<QRect> areas { QRect(0, 30, 1024, 570), QRect(1024, 0, 1280, 1024) };
        const QRect around = WindowPlacement::spanned(frame, areas);
        QCOMPARE(around, expected);
        if (around.isEmpty())
            return;
        // A frame inside them stays as it is.
        const QRect inside
            = WindowPlacement::fitted(frame.x(), frame.y(), frame.width(), frame.height(), around);
        QCOMPARE(inside == frame, around.contains(frame));
        QVERIFY(around.contains(inside));
    }

    // The first start used to get 751x447 on a 1600x1000 screen.
    void firstStart()
    {
        const QRect available(0, 40, 1600, 960);
        const QRect window = WindowPlacement::firstStart(available);
        QVERIFY(available.contains(window));
        QVERIFY(window.width() >= available.width() * 3 / 4);
        QVERIFY(window.height() >= available.height() * 3 / 4);
        QCOMPARE(window.center(), available.center());
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
