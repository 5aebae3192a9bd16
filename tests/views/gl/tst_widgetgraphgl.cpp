/*
 * Shows a chart window, grabs its framebuffer and checks single pixels and the red in one column.
 * The single test takes one chart through three stages: empty, with a red curve, then with another
 * theme picked from its menu. Each stage builds on the one before, so their order matters.
 */
#include "framework/WidgetManager.h"
#include "telemetry/TelemetryData.h"
#include "tests/views/ChartTestTools.h"
#include "views/WidgetGraph.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

namespace {

bool isRed(QRgb pixel)
{
    // Leaves room for blended edges: (200, 60, 60) counts as red, while white fails on green and
    // black on red.
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

int redInColumn(const QImage& image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += isRed(image.pixel(x, y)) ? 1 : 0;
    return count;
}

} // namespace

// The chart on a real OpenGL surface: cleared in the theme's colour, the
// curves painted over it.
class TestWidgetGraphGl : public QObject
{
    Q_OBJECT

private slots:
    void paintsOnTheSurface();
};

void TestWidgetGraphGl::paintsOnTheSurface()
{
    TelemetryData data;
    WidgetManager hub(&data);
    WidgetGraph chart(&hub);
    hub.registerWidget(&chart);
    chart.resize(600, 441);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QVERIFY(chart.isValid());
    QTRY_VERIFY(chart.context() != nullptr);

    // Nothing but the background without curves.
    QImage frame = chart.grabFramebuffer();
    QCOMPARE(QColor(frame.pixel(300, 200)), QColor(Qt::white));
    QCOMPARE(QColor(frame.pixel(5, 5)), QColor(Qt::white));

    loadLevelLog(data);
    chart.sensorsUpdated(&data.package().sensors());
    chart.addData(data.package().findVar(TelemetrySimplePair(LevelSensor, 1)));
    chart.renderer().properties[0].color = Qt::red;
    chart.renderer().properties[0].lineWidth = 4;
    chart.update();
    QTRY_VERIFY(redInColumn(chart.grabFramebuffer(), 400) >= 3);
    frame = chart.grabFramebuffer();
    QCOMPARE(QColor(frame.pixel(595, 5)), QColor(Qt::white));

    // Another theme clears the surface in its own colour.
    std::unique_ptr<QMenu> menu(chart.createMenu());
    QMenu* themes = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Theme"))
            themes = action->menu();
    }
    QVERIFY(themes);
    // Chosen by position, so reordering the theme menu breaks this step.
    themes->actions().at(1)->trigger(); // Black
    QTRY_COMPARE(QColor(chart.grabFramebuffer().pixel(595, 5)), QColor(Qt::black));
    // The curve must survive the theme change.
    QVERIFY(redInColumn(chart.grabFramebuffer(), 400) >= 3);
}

QTEST_MAIN(TestWidgetGraphGl)
#include "tst_widgetgraphgl.moc"
