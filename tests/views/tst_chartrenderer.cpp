#include "telemetry/TelemetryDataPackage.h"
#include "tests/views/PaintedTexts.h"
#include "views/ChartRenderer.h"

#include <QPainter>
#include <QtTest>

namespace {

constexpr int Width = 600; // one curve: the plot spans x 140..599, 10 px per second of a 46 s window
constexpr int Height = 400; // time axis at y 375; a value v of 0..100 lies at y 375 - 3.554 v
constexpr double Window = 46000;
constexpr uint32_t SensorId = 0x00120004;

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

bool isBackground(QRgb pixel, const QColor& background)
{
    return qAbs(qRed(pixel) - background.red()) < 4 && qAbs(qGreen(pixel) - background.green()) < 4
        && qAbs(qBlue(pixel) - background.blue()) < 4;
}

// Pixels of the rectangle that satisfy the test.
template<typename Test> int countPixels(const QImage& image, const QRect& area, Test test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// How far a pixel went from one colour towards another, 0 to 1 (grey levels).
double towards(QRgb pixel, const QColor& from, const QColor& to)
{
    return double(qGray(pixel) - qGray(from.rgb())) / (qGray(to.rgb()) - qGray(from.rgb()));
}

QFont boldFont()
{
    QFont font;
    font.setWeight(75);
    return font;
}

// What a legend line's text covers, drawn from its baseline at (10, y).
QRect legendRect(const QString& text, int y)
{
    return QFontMetrics(boldFont()).boundingRect(text).translated(10, y);
}

QPixmap solid(const QColor& color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(color);
    return pixmap;
}

// A log with one device and one parameter whose samples are given as value
// (one decimal) at a time; the chart draws it in red with a manual range 0..100.
class Fixture
{
public:
    Fixture()
    {
        log.sensors().append(TelemetrySensor(SensorId, QStringLiteral("Sensor")));
        chart.log = &log;
        chart.timeWindow = Window;
        chart.helpIcon = solid(Qt::blue);
        chart.alertIcon = solid(Qt::green);
    }

    void addCurve(const QVector<QPair<qint64, double>>& samples)
    {
        TelemetryVar var(1, QStringLiteral("Level"), QStringLiteral("%"));
        for (const auto& sample : samples)
            var.addValue(TelemetryValue(1, 1, qRound(sample.second * 10), sample.first), true);
        log.sensors()[0].addVar(var, false);
        chart.curves = { log.sensors()[0].findVar(1) };
        settings.sensor = TelemetrySimplePair(SensorId, 1);
        settings.color = Qt::red;
        settings.autoRange = false;
        settings.min = 0;
        settings.max = 100;
        settings.lineWidth = 3;
        chart.properties = { settings };
    }

    // Samples every step ms from first to last.
    void addSeries(qint64 first, qint64 last, qint64 step, double value)
    {
        QVector<QPair<qint64, double>> samples;
        for (qint64 t = first; t <= last; t += step)
            samples.append({ t, value });
        addCurve(samples);
    }

    void setSettings(const TelemetryProperties& p) { chart.properties = { p }; }

    // The picture as the screen shows it: the surface cleared first.
    QImage render(const QPoint& mouse = QPoint(-1, -1), int width = Width)
    {
        QImage image(width, Height, QImage::Format_ARGB32_Premultiplied);
        image.fill(chart.theme.background);
        QPainter painter(&image);
        chart.renderBitmap(painter, width, Height, false, mouse);
        painter.end();
        return image;
    }

    TelemetryDataPackage log;
    ChartRenderer chart;
    TelemetryProperties settings;
};

} // namespace

class TestChartRenderer : public QObject
{
    Q_OBJECT

private slots:
    void emptyChartDrawsNothing();
    void themes_data();
    void themes();
    void exportKeepsWhiteBackground();
    void curveAtItsValue_data();
    void curveAtItsValue();
    void gapsBecomeDots_data();
    void gapsBecomeDots();
    void fill();
    void markerAndHover();
    void headerAndLegend();
    void messageMarkers();
    void liveMessageFades_data();
    void liveMessageFades();
    void emptyWindowShownAs30Seconds();
    void narrowChart();
    void legendLeavesLabelsReadable();
    void legendShownWhole_data();
    void legendShownWhole();
    void wideLabelsKeepTheirDigits();
    void timeLabelsInsideTheChart();
};

void TestChartRenderer::emptyChartDrawsNothing()
{
    Fixture f;
    const QImage image = f.render(QPoint(300, 200));
    QCOMPARE(countPixels(image, image.rect(), [](QRgb p) { return !isBackground(p, Qt::white); }), 0);
}

void TestChartRenderer::themes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::newRow("white") << 0 << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("black") << 1 << QColor(0, 0, 0) << QColor(221, 221, 221);
    QTest::newRow("gray") << 2 << QColor(Qt::lightGray) << QColor(Qt::black);
    QTest::newRow("unknown is white") << 7 << QColor(Qt::white) << QColor(Qt::black);
}

void TestChartRenderer::themes()
{
    QFETCH(int, theme);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    Fixture f;
    f.chart.theme.setTheme(theme);
    f.addSeries(0, 10000, 100, 50);
    const QImage image = f.render();
    QCOMPARE(f.chart.theme.background, background);
    QVERIFY(isBackground(image.pixel(Width - 5, 5), background));
    // The time axis line at y 375 in the text colour (antialiased over two rows).
    const double axis = qMax(towards(image.pixel(Width - 10, 374), background, text),
        towards(image.pixel(Width - 10, 375), background, text));
    QVERIFY2(axis > 0.4, qPrintable(QString::number(axis)));
}

void TestChartRenderer::exportKeepsWhiteBackground()
{
    Fixture f;
    f.chart.theme.setTheme(GraphTheme::Black);
    f.addSeries(0, 10000, 100, 50);
    const QImage image = f.chart.renderPixmap(Width, Height).toImage();
    QCOMPARE(image.size(), QSize(Width, Height));
    QCOMPARE(QColor(image.pixel(Width - 3, 3)), QColor(Qt::white));
    // The Black theme's light grey axis on white.
    const QRgb axis = qGray(image.pixel(Width - 10, 374)) < qGray(image.pixel(Width - 10, 375))
        ? image.pixel(Width - 10, 374)
        : image.pixel(Width - 10, 375);
    QVERIFY2(qGray(axis) < 248 && qGray(axis) > 200, qPrintable(QString::number(qGray(axis))));
    QCOMPARE(qRed(axis), qBlue(axis));
}

void TestChartRenderer::curveAtItsValue_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("y");
    QTest::newRow("manual 0..100") << 0.0 << 100.0 << 0.0 << 197;
    QTest::newRow("offset down by 25") << 0.0 << 100.0 << -25.0 << 286;
    // Regression: a range stored the wrong way round hung the label walk.
    QTest::newRow("min above max") << 100.0 << 0.0 << 0.0 << 197;
}

void TestChartRenderer::curveAtItsValue()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, offset);
    QFETCH(int, y);
    Fixture f;
    f.addSeries(0, 46000, 100, 50);
    TelemetryProperties p = f.settings;
    p.min = min;
    p.max = max;
    p.offset = offset;
    f.setSettings(p);
    const QImage image = f.render();
    QVERIFY(countPixels(image, QRect(400, y - 2, 1, 5), isRed) > 0);
    QCOMPARE(countPixels(image, QRect(400, y - 40, 1, 30), isRed), 0);
    QCOMPARE(countPixels(image, QRect(400, y + 10, 1, 30), isRed), 0);
}

void TestChartRenderer::gapsBecomeDots_data()
{
    QTest::addColumn<qint64>("spacing");
    QTest::addColumn<bool>("line");
    QTest::newRow("3 s apart: a line") << qint64(3000) << true;
    QTest::newRow("4 s apart: dots and faint bridges") << qint64(4000) << false;
}

void TestChartRenderer::gapsBecomeDots()
{
    QFETCH(qint64, spacing);
    QFETCH(bool, line);
    Fixture f;
    f.addSeries(0, 44000, spacing, 50);
    const QImage image = f.render();
    // Between the samples at 12 s and 12 s + spacing (10 px per second).
    const QRect between(140 + 120 + int(spacing / 100) / 2 - 6, 195, 12, 5);
    const int strong = countPixels(image, between, isRed);
    const int faint
        = countPixels(image, between, [](QRgb p) { return !isRed(p) && !isBackground(p, Qt::white); });
    if (line) {
        QVERIFY(strong > 0);
    } else {
        QCOMPARE(strong, 0);
        QVERIFY(faint > 0);
        // A ring around the lone sample at 12 s.
        QVERIFY(countPixels(image, QRect(140 + 120 + 3, 195, 2, 5), isRed) > 0);
    }
}

void TestChartRenderer::fill()
{
    Fixture f;
    f.addSeries(0, 46000, 100, 50);
    QCOMPARE(f.render().pixel(400, 300), QColor(Qt::white).rgb());
    TelemetryProperties p = f.settings;
    p.fillChart = true;
    p.transparency = 128;
    f.setSettings(p);
    const QRgb filled = f.render().pixel(400, 300);
    QVERIFY2(qRed(filled) > 240 && qGreen(filled) > 110 && qGreen(filled) < 145,
        qPrintable(QColor(filled).name()));
    QCOMPARE(qGreen(filled), qBlue(filled));
}

void TestChartRenderer::markerAndHover()
{
    Fixture f;
    f.addSeries(0, 5000, 100, 50); // nothing drawn right of x 190
    const QColor cursor = f.chart.theme.cursor;
    auto isCursor = [cursor](QRgb p) { return qAbs(qGray(p) - cursor.red()) < 30 && qRed(p) == qBlue(p); };

    // The hover line follows the mouse inside the plot.
    QImage image = f.render(QPoint(300, 200));
    QVERIFY(countPixels(image, QRect(300, 20, 3, 350), isCursor) > 100);
    QCOMPARE(countPixels(image, QRect(300, 20, 3, 350), [](QRgb p) { return !isBackground(p, Qt::white); })
            - countPixels(image, QRect(300, 20, 3, 350), isCursor),
        countPixels(f.render(), QRect(300, 20, 3, 350), [](QRgb p) { return !isBackground(p, Qt::white); }));
    // Not over the axes.
    image = f.render(QPoint(120, 200));
    QCOMPARE(countPixels(image, QRect(119, 20, 5, 100), isCursor), 0);

    // A placed marker (at 23 s, x 370) wins over the mouse, with its triangle.
    f.chart.markerSet = true;
    f.chart.markerTime = 23000;
    image = f.render(QPoint(300, 200));
    QVERIFY(countPixels(image, QRect(370, 20, 3, 350), isCursor) > 100);
    QCOMPARE(countPixels(image, QRect(300, 20, 3, 100), isCursor), 0);
    // The triangle below the axis, among the time labels.
    const QRect triangle(362, 377, 16, 20);
    const int withMarker = countPixels(image, triangle, isCursor);
    f.chart.markerSet = false;
    const int withoutMarker = countPixels(f.render(), triangle, isCursor);
    QVERIFY2(withMarker > withoutMarker + 10,
        qPrintable(QStringLiteral("%1 %2").arg(withMarker).arg(withoutMarker)));

    // The exported picture has neither.
    image = f.chart.renderPixmap(Width, Height).toImage();
    QCOMPARE(countPixels(image, QRect(366, 20, 10, 340), isCursor), 0);
    QCOMPARE(countPixels(image, triangle, isCursor), withoutMarker);
}

void TestChartRenderer::headerAndLegend()
{
    Fixture f;
    f.addSeries(0, 10000, 100, 50);
    auto isDark = [](QRgb p) { return qGray(p) < 80; };
    // The device name in the text colour on the first line, the legend in red below.
    QImage image = f.render();
    QVERIFY(countPixels(image, QRect(5, 12, 60, 16), isDark) > 10);
    QVERIFY(countPixels(image, QRect(10, 28, 80, 16), isRed) > 10);
    // Without the open log there is no device name; the legend moves up.
    f.chart.log = nullptr;
    image = f.render();
    QCOMPARE(countPixels(image, QRect(5, 12, 60, 16), isDark), 0);
    QVERIFY(countPixels(image, QRect(10, 8, 80, 16), isRed) > 10);
}

void TestChartRenderer::messageMarkers()
{
    Fixture f;
    f.addSeries(0, 5000, 100, 50);
    // Markers sit at y 327 (400 - 32 - 41); x 140 + time / 100.
    f.log.alarms() << TelemetryAlarm(SensorId, 10000, QStringLiteral("note"), 0, 0) // help icon
                   << TelemetryAlarm(SensorId, 10300, QStringLiteral("too close"), 0, 3) // skipped
                   << TelemetryAlarm(20000, uint8_t('A')) // alarm letter on the alert icon
                   << TelemetryAlarm(SensorId, 30000, QStringLiteral("warn"), 0, 2) // "W" on the alert icon
                   << TelemetryAlarm(SensorId, 60000, QStringLiteral("later"), 0, 0); // outside the view
    auto isBlue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 50 && qGreen(p) < 50; };
    auto isGreen = [](QRgb p) { return qGreen(p) > 200 && qRed(p) < 50 && qBlue(p) < 50; };
    auto isLetter = [](QRgb p) { return qGray(p) < 60; };

    QImage image = f.render();
    QCOMPARE(countPixels(image, QRect(224, 327, 32, 32), isBlue), 32 * 32);
    QVERIFY(countPixels(image, QRect(324, 327, 32, 32), isGreen) > 32 * 20);
    QVERIFY(countPixels(image, QRect(324, 327, 32, 32), isLetter) > 5);
    QVERIFY(countPixels(image, QRect(424, 327, 32, 32), isLetter) > 5);

    f.chart.showMessages = false;
    image = f.render();
    QCOMPARE(countPixels(image, QRect(140, 300, 460, 70), isBlue), 0);
    QCOMPARE(countPixels(image, QRect(140, 300, 460, 70), isGreen), 0);
}

void TestChartRenderer::liveMessageFades_data()
{
    QTest::addColumn<bool>("logging");
    QTest::addColumn<int>("paintsWithText");
    QTest::addColumn<int>("opaquePaints");
    // 24 opaque paints, 25 fading, and one last at no alpha.
    QTest::newRow("arrived live") << true << 50 << 24;
    QTest::newRow("loaded from a file") << false << 0 << 0;
}

void TestChartRenderer::liveMessageFades()
{
    QFETCH(bool, logging);
    QFETCH(int, paintsWithText);
    QFETCH(int, opaquePaints);
    Fixture f;
    f.addSeries(0, 5000, 100, 50);
    f.chart.logging = logging;
    f.log.alarms() << TelemetryAlarm(SensorId, 20000, QStringLiteral("Message text"), 0, 2);
    // The text stands right of the marker at x 340.
    const QRect text(372, 320, 150, 40);
    auto isDark = [](QRgb p) { return qGray(p) < 100; };
    int withText = 0;
    int opaque = 0;
    for (int paint = 0; paint < 60; ++paint) {
        f.chart.dirty = false;
        const QImage image = f.render();
        if (paint == 0)
            QCOMPARE(countPixels(image, text, isDark) > 10, logging);
        withText += f.chart.dirty ? 1 : 0;
        opaque += f.chart.dirty && f.chart.fadeLevel >= 255 ? 1 : 0;
    }
    QCOMPARE(withText, paintsWithText);
    QCOMPARE(opaque, opaquePaints);
}

void TestChartRenderer::emptyWindowShownAs30Seconds()
{
    Fixture f;
    f.addSeries(0, 40000, 100, 50);
    f.chart.timeWindow = 0;
    const QImage image = f.render();
    QCOMPARE(f.chart.timeWindow, 30000.0);
    QVERIFY(countPixels(image, QRect(590, 190, 5, 12), isRed) > 0);
}

void TestChartRenderer::narrowChart()
{
    // Five curves leave no plot on a 300 px chart: legends and axes only.
    Fixture f;
    f.addSeries(0, 46000, 100, 50);
    const TelemetryVar* var = f.chart.curves.first();
    f.chart.curves = { var, var, var, var, var };
    f.chart.markerSet = true;
    f.chart.markerTime = 1000;
    const QImage image = f.render(QPoint(250, 200), 300);
    QVERIFY(countPixels(image, QRect(10, 28, 80, 16), isRed) > 10);
    // No time ticks or labels below the axis.
    auto isBlack = [](QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; };
    QCOMPARE(countPixels(image, QRect(0, 378, 300, 22), isBlack), 0);
}

// Fault: a narrow chart cut its last time label at its right edge, where
// "01:40" read as "01:4". Labels keep apart (TestWidgetGraph::timeLabelsApart).
void TestChartRenderer::timeLabelsInsideTheChart()
{
    Fixture f;
    f.addSeries(0, 46000, 100, 50);
    const QRegularExpression timeLabel(QStringLiteral("^-?(\\d+:)?\\d\\d:\\d\\d$"));
    for (int width = 300; width <= 700; width += 3) {
        PaintedTexts device(QSize(width, Height));
        QPainter painter(&device);
        f.chart.renderBitmap(painter, width, Height, false);
        painter.end();
        int labels = 0;
        for (const PaintedText& text : device.texts) {
            if (!timeLabel.match(text.text).hasMatch())
                continue;
            ++labels;
            QVERIFY2(text.rect.left() >= 0 && text.rect.right() < width,
                qPrintable(QStringLiteral("\"%1\" at %2..%3 in %4 px")
                               .arg(text.text)
                               .arg(text.rect.left())
                               .arg(text.rect.right())
                               .arg(width)));
        }
        // The end of the axis keeps a label where one fits.
        QVERIFY2(labels >= 2, qPrintable(QString::number(width)));
    }
}

QTEST_MAIN(TestChartRenderer)
#include "tst_chartrenderer.moc"

// With many curves the legend lines run down over the first axes' labels,
// which once disappeared under them.
void TestChartRenderer::legendLeavesLabelsReadable()
{
    Fixture f;
    f.addSeries(0, 10000, 100, 50);
    TelemetryProperties other = f.settings;
    other.color = Qt::blue;
    TelemetrySensor& sensor = f.log.sensors()[0];
    for (int param = 2; param <= 7; ++param) {
        TelemetryVar var(param, QStringLiteral("A parameter with a long name"), QStringLiteral("unit"));
        var.addValue(TelemetryValue(1, 1, 500, 0), true);
        sensor.addVar(var, false);
        other.sensor = TelemetrySimplePair(SensorId, uint32_t(param));
        f.chart.properties.append(other);
    }
    f.chart.curves.clear();
    for (int param = 1; param <= 7; ++param)
        f.chart.curves.append(sensor.findVar(param));
    const int width = 1000;
    const QImage image = f.render(QPoint(-1, -1), width);

    // The blue legends below the device name and the red legend, each whole.
    QVector<QRect> legends;
    for (int row = 1; row <= 6; ++row)
        legends.append(legendRect(QStringLiteral("A parameter with a long name [unit]"), 40 + 20 * row));
    auto isBlue = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; };
    for (const QRect& legend : legends)
        QCOMPARE(countPixels(image, legend, isRed), 0);

    // The red curve's labels 0.0 to 100.0 in steps of 10, on its axis at x
    // 135: a label is shown without a trace of the legends, or left out when
    // a legend lies on it.
    const QFontMetrics metrics { QFont() };
    int shown = 0;
    int leftOut = 0;
    for (int value = 0; value <= 100; value += 10) {
        const int y = int(Height - 25 - value * (Height - 41) / 100.0 * 0.99);
        const QRect box(82, y - 10, 47, 20);
        const QRect text
            = metrics.boundingRect(box, Qt::AlignRight | Qt::AlignVCenter, QString::number(value) + ".0")
            & box;
        const bool onLegendRow = std::any_of(
            legends.cbegin(), legends.cend(), [&text](const QRect& r) { return r.intersects(text); });
        if (countPixels(image, text, isRed) == 0) {
            QVERIFY2(onLegendRow, qPrintable(QString::number(value)));
            ++leftOut;
            continue;
        }
        QVERIFY2(countPixels(image, text, isRed) > 5, qPrintable(QString::number(value)));
        QVERIFY2(countPixels(image, text, isBlue) == 0, qPrintable(QString::number(value)));
        ++shown;
    }
    QVERIFY(shown >= 6 && leftOut >= 1);
}

void TestChartRenderer::legendShownWhole_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("isExport");
    // Fault: the plates of the value labels were painted over the legend,
    // which lost its top rows or its end ("Altitude [m").
    QTest::newRow("wide value labels") << "Altitude" << 1800.0 << false;
    QTest::newRow("wide value labels, export") << "Altitude" << 1800.0 << true;
    // The name reaches past the first axis into the plot.
    QTest::newRow("long name") << "Altitude above the take-off point" << 100.0 << false;
}

// The legend's pixels in the chart are those of its text drawn alone on
// the background: nothing painted after it covers any part of it.
void TestChartRenderer::legendShownWhole()
{
    QFETCH(QString, label);
    QFETCH(double, max);
    QFETCH(bool, isExport);
    Fixture f;
    TelemetryVar var(1, label, QStringLiteral("m"));
    for (qint64 t = 0; t <= 40000; t += 100)
        var.addValue(TelemetryValue(1, 0, qint64(max) * t / 40000, t), true);
    f.log.sensors()[0].addVar(var, false);
    f.chart.curves = { f.log.sensors()[0].findVar(1) };
    f.settings.sensor = TelemetrySimplePair(SensorId, 1);
    f.settings.color = Qt::red;
    f.settings.max = max;
    f.chart.properties = { f.settings };
    const QColor background = isExport ? QColor(Qt::white) : f.chart.theme.background;
    const QImage image = isExport ? f.chart.renderPixmap(Width, Height).toImage() : f.render();

    const QString text = label + QStringLiteral(" [m]");
    const QPoint baseline(10, 40); // below the device name
    const QRect legend = legendRect(text, baseline.y());
    QImage alone(image.size(), image.format());
    alone.fill(background);
    QPainter painter(&alone);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(boldFont());
    painter.setPen(QPen(Qt::red, 1, Qt::SolidLine));
    painter.drawText(baseline, text);
    painter.end();
    QVERIFY(countPixels(alone, legend, isRed) > 20);

    // The case is one that cuts: a value label or the plot lies on the legend's row.
    const ValueAxis axis = valueAxis(0, max, Height, false);
    bool crossed = legend.right() >= f.chart.geometry(Width, Height).left();
    for (const ValueLabel& value : valueLabels(axis, 0, Height))
        crossed = crossed || QRect(82, value.y - 10, 47, 20).intersects(legend);
    QVERIFY(crossed);

    int differing = 0;
    for (int y = legend.top(); y <= legend.bottom(); ++y) {
        for (int x = legend.left(); x <= legend.right(); ++x)
            differing += image.pixel(x, y) != alone.pixel(x, y) ? 1 : 0;
    }
    QCOMPARE(differing, 0);
}

// A latitude over a few metres near the pole is labelled 89.9998, 89.9999,
// 90.0000: wider than the label column, which cut off their first digits.
void TestChartRenderer::wideLabelsKeepTheirDigits()
{
    const ValueAxis axis = valueAxis(89.9998, 90.0, Height, true);
    QStringList texts;
    for (const ValueLabel& label : valueLabels(axis, 0, Height))
        texts.append(valueLabelText(axis, label.value));
    QVERIFY(texts.contains(QStringLiteral("89.9999")));
    const QFontMetrics metrics(ChartRenderer::valueLabelFont(texts));
    for (const QString& text : texts)
        QVERIFY2(metrics.horizontalAdvance(text) <= 47, qPrintable(text));
    // Labels that fit keep the chart's font.
    QCOMPARE(ChartRenderer::valueLabelFont({ QStringLiteral("100.0") }).pointSizeF(), QFont().pointSizeF());
}
