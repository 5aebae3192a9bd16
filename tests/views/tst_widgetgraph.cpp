/*
 * Runs Qt Test cases against a live WidgetGraph, using synthetic telemetry and real mouse, wheel,
 * drag and drop events. A Rig wires a log, a hub and one chart together: the log's changes pass
 * through the hub to the chart, and the chart's time and unit signals go back the same way. Test
 * cases then act through the hub, the menu, events or the renderer's public state, and compare the
 * curve list, the settings list, the time window, saved JSON or painted texts. Rigs are fresh in
 * the tests that use them, but the sensor database, the tooltip and the prompt handler belong to
 * the whole process, so a test that changes one of these has to put it back.
 */
#include "core/AppConfig.h"
#include "core/Json.h"
#include "framework/SensorDragData.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "storage/DatabaseManager.h"
#include "telemetry/TelemetryData.h"
#include "tests/framework/ShownText.h"
#include "tests/storage/LibraryFixture.h"
#include "tests/views/PaintedTexts.h"
#include "views/WidgetGraph.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

namespace {

// In decimal this is 65537, the number that the layout tests expect as the first entry of a saved
// curve.
constexpr uint32_t Receiver = 0x00010001;
constexpr uint32_t Gps = 0x00020003;

// Samples of a number with one decimal: value(t) for t = 0, step, ... last.
TelemetryVar series(int param, const QString& label, const QString& unit, qint64 last, qint64 step,
    std::function<double(qint64)> value)
{
    // Values are stored as integers in tenths, so 4.2 becomes 42; qRound keeps a product such as
    // 41.999 from dropping to 41. The loop includes the last time, so 0 to 60000 in steps of 100
    // gives 601 samples.
    TelemetryVar var(param, label, unit);
    for (qint64 t = 0; t <= last; t += step)
        var.addValue(TelemetryValue(1, 1, qRound(value(t) * 10), t), true);
    return var;
}

// The receiver: A1, a percentage, two headings and an altitude; the GPS: a
// latitude in degrees.
SensorVector standardLog()
{
    // Many expected numbers below depend on this data: Rssi runs 0 to 99, Alt 0 to 50, and Alt
    // ends at 100 s while the others end at 60 s. Change a value or a length here and ranges,
    // windows and marker times in other tests change too.
    TelemetrySensor receiver(Receiver, QStringLiteral("Receiver"));
    receiver.addVar(series(1, "A1", "V", 60000, 100, [](qint64) { return 4.2; }), false);
    receiver.addVar(series(2, "Rssi", "%", 60000, 100, [](qint64 t) { return (t / 100) % 100; }), false);
    // Heading starts at -5 and Course, below, at 3. One has values under zero and the other does
    // not, which is what separates a range of -180 to 180 from one of 0 to 360.
    receiver.addVar(
        series(3, "Heading", QString(QChar(0xB0)), 60000, 100, [](qint64 t) { return t / 1000 - 5; }), false);
    receiver.addVar(
        series(4, "Course", QString(QChar(0xB0)), 60000, 100, [](qint64 t) { return t / 1000 + 3; }), false);
    receiver.addVar(series(5, "Alt", "m", 100000, 100, [](qint64 t) { return t / 2000.0; }), false);
    TelemetrySensor gps(Gps, QStringLiteral("GPS"));
    // One sample per second, from -50 down to -50.06. It carries the same degree sign as the
    // headings but must not be given a compass range.
    TelemetryVar latitude(2, QStringLiteral("Lat"), QString(QChar(0xB0)));
    for (qint64 t = 0; t <= 60000; t += 1000)
        latitude.addValue(TelemetryValue(0, -50.0 - t / 1e6, t), true);
    gps.addVar(latitude, false);
    // The GPS has to stay last: curvesSurviveReloads drops it with removeLast.
    return { receiver, gps };
}

// The chart as a layout cell wires it, on a 600 x 441 surface: with one curve
// the plot spans x 140..599 (460 px) and a value range gets 400 px.
class Rig
{
public:
    // The connections are made before the first load, because the chart learns of the log through
    // these signals; a load before them would leave it without data.
    Rig()
        : hub(&data)
        , chart(&hub)
    {
        QObject::connect(&data, &TelemetryData::sensorsChanged, &hub, &WidgetManager::sensorsChanged);
        QObject::connect(&data, &TelemetryData::logFileLoaded, &hub, &WidgetManager::logFileLoaded);
        QObject::connect(&hub, &WidgetManager::updateSensorsRequest, &chart, &WidgetGraph::sensorsUpdated);
        QObject::connect(&hub, &WidgetManager::logFileLoadedRequest, &chart, &WidgetGraph::logFileLoaded);
        QObject::connect(&hub, &WidgetManager::addSensorRequest, &chart, &WidgetGraph::addData);
        // The time signal makes a round trip: the chart tells the hub, and the hub's request comes
        // back to the same chart. The click test relies on this, since the marker is set when the
        // request returns.
        QObject::connect(
            &chart, &WidgetGraph::mouseOverTimestamp, &hub, &WidgetManager::mouseOverTimestampMoved);
        QObject::connect(
            &hub, &WidgetManager::mouseOverTimestampRequest, &chart, &WidgetGraph::externalTimestampMoved);
        // A unit change leaves the chart by this path and ends in the log's setUnit, so the
        // conversion is done in the data and not in the chart.
        QObject::connect(&chart, &WidgetGraph::unitChanged, &hub, &WidgetManager::unitChanged);
        QObject::connect(&hub, &WidgetManager::changeUnitRequest, &data, &TelemetryData::setUnit);
        chart.resize(600, 441);
        // Tests add their first curve without calling setActiveWidget, so they rely on this
        // registration making the chart the active one.
        hub.registerWidget(&chart);
        load(standardLog());
    }

    // Replaces the whole log between the start and finish notices, as a file load would. The
    // variables are replaced as well, so a pointer taken from var() before the call must be looked
    // up again after it.
    void load(const SensorVector& sensors, const QVector<TelemetryAlarm>& alarms = {})
    {
        data.loadingStarted();
        data.package().sensors() = sensors;
        data.package().alarms() = alarms;
        data.loadingFinished(true);
    }

    // Gives null when the log has no such sensor or parameter; the drop test uses that to tell
    // known parameters from unknown ones.
    const TelemetryVar* var(uint32_t sensor, int param) const
    {
        return data.package().findVar(TelemetrySimplePair(sensor, uint32_t(param)));
    }

    void add(uint32_t sensor, int param) { hub.addSensorToActiveWidget(var(sensor, param)); }

    // Goes from a position in the drawn curves to its settings by the sensor and parameter pair.
    // The two lists can differ in length, because settings are kept for curves the current log
    // lacks, so the same index must not be used for both. Fetch the reference again after curves
    // are added, moved or removed.
    TelemetryProperties& settings(int curve)
    {
        ChartRenderer& r = chart.renderer();
        return r.properties[r.propertiesIndex(ChartRenderer::pairOf(r.curves.at(curve)))];
    }

    // Writes the settings directly, past the chart's own dialog and menu, so no signal is sent and
    // nothing is stored.
    void setManual(int curve, double min, double max)
    {
        settings(curve).autoRange = false;
        settings(curve).min = min;
        settings(curve).max = max;
    }

    // Delivers the move synchronously, so a test can check its effect on the next line. The held
    // buttons are passed in because the same event means hover with none and a drag with the left
    // one.
    void move(const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(
            QEvent::MouseMove, pos, chart.mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&chart, &event);
    }

    // The whole distance is covered by a single move between press and release, so a pan is
    // computed from one step and carries no rounding from many small ones.
    void drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, from);
        move(to, Qt::LeftButton);
        QTest::mouseRelease(&chart, Qt::LeftButton, Qt::NoModifier, to);
    }

    // A delta of 120 is one notch of a common wheel. QVERIFY in a helper returns from the helper
    // alone: the failure is recorded, but the calling test runs on.
    void wheel(const QPoint& pos, int delta)
    {
        QWheelEvent event(QPointF(pos), QPointF(chart.mapToGlobal(pos)), QPoint(), QPoint(0, delta),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&chart, &event);
        QVERIFY(event.isAccepted());
    }

    // The text must match in full, including the alarm count and the dots of "Properties...". Null
    // comes back when nothing matches, and most callers use the result at once.
    QAction* menuAction(QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    ChartRenderer& r() { return chart.renderer(); }

    // The order of these three members matters: the hub is built from the log's address and the
    // chart from the hub's. Destruction runs in reverse, so the chart goes before the hub it
    // points to.
    TelemetryData data;
    WidgetManager hub;
    WidgetGraph chart;
};

// A failed write gives an empty array, so a comparison with the expected text fails instead of
// passing on half an object.
QByteArray saved(WidgetGraph& chart, bool isExport)
{
    QByteArray text;
    JsonByteArrayWriter writer(text);
    Json json;
    json.beginWrite(writer);
    chart.saveJson(json, isExport);
    if (json.endWrite() != JsonError::Ok)
        return QByteArray();
    return text;
}

// False covers three cases: text that does not parse, a root that is not an object, and a chart
// that refuses the object. The reader and the Json stay alive until loadJson has returned.
bool loadText(WidgetGraph& chart, const QByteArray& text)
{
    JsonByteArrayReader reader(text);
    Json json;
    if (json.parse(reader) != JsonError::Ok || !json.root().asObject())
        return false;
    return chart.loadJson(json.root().asObject()) == Error::Ok;
}

// The row is inserted with its label and unit first, and colour, range and conversion follow in an
// update. Call this before the curve is added, since the chart takes its defaults at that moment,
// and delete the rows afterwards because later tests share the database.
void storeDefaults(uint32_t id, int param, uint32_t color, double min, double max, const QString& unit)
{
    DatabaseManager* db = AppConfig::instance().database;
    SensorDefaults row(id, uint8_t(param), QStringLiteral("Label"), QStringLiteral("m"));
    QVERIFY(db->insertSensor(row));
    row.defaultColor = color;
    row.defaultMin = min;
    row.defaultMax = max;
    row.unitConversion = unit;
    QVERIFY(db->updateSensor(row));
}

// The texts a chart paints at its own size, as on its surface.
QVector<PaintedText> paintedTexts(WidgetGraph& chart)
{
    // Painting goes to a device that records texts with their rectangles, so tests can check
    // wording and position without comparing pixels. The painter is ended before the list is read.
    PaintedTexts device(chart.size());
    QPainter painter(&device);
    chart.renderBitmap(painter, chart.width(), chart.height(), false);
    painter.end();
    return device.texts;
}

QVector<PaintedText> textsLike(const QVector<PaintedText>& texts, const QString& pattern)
{
    // The group ties both anchors to the whole pattern. Without it "a|b" would mean "starts with
    // a, or ends with b", and parts of longer texts would match.
    const QRegularExpression expression(QStringLiteral("^(%1)$").arg(pattern));
    QVector<PaintedText> found;
    for (const PaintedText& text : texts) {
        if (expression.match(text.text).hasMatch())
            found.append(text);
    }
    return found;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the one it is named after. The library member is built with the test
// object, before the first slot, and lasts through all of them.
class TestWidgetGraph : public QObject
{
    Q_OBJECT

    // The program's database, in a file of the test's own.
    Library library;

private slots:
    void initTestCase();
    void markerIcons();
    void onlyTheActiveChartTakesParameters();
    void defaultRanges_data();
    void defaultRanges();
    void storedDefaults_data();
    void storedDefaults();
    void addingAgainMovesToTheEnd();
    void colorsDifferFromTheLastEight();
    void curvesSurviveReloads();
    void alarmCountInMenu_data();
    void alarmCountInMenu();
    void menuRemovesAndToggles();
    void menuThroughThePrompt();
    void propertiesDialogPreviewsAndLocksAxes();
    void unitChangeGoesToTheLog();
    void timeZoom_data();
    void timeZoom();
    void click_data();
    void click();
    void hoverAnnouncesTime();
    void alarmTooltip_data();
    void alarmTooltip();
    void curveMenuShowsTheLabelAsWritten();
    void valuePan_data();
    void valuePan();
    void valueZoomKeepsTheValueUnderTheMouse();
    void narrowChartIgnoresTime_data();
    void narrowChartIgnoresTime();
    void drop_data();
    void drop();
    void markerFromAnotherWindow();
    void followsLiveData();
    void newChartWhileRecording();
    void timeWindowSlots();
    void layoutRoundTrip();
    void layoutValues_data();
    void layoutValues();
    void layoutElements();
    void exportedLayoutHasNoCurves();
    void noNegativeZeroOnAnAxis();
    void timeLabelsApart_data();
    void timeLabelsApart();
};

// When this check fails Qt Test runs none of the other tests, so a database that did not open is
// reported once here and not as many odd failures later.
void TestWidgetGraph::initTestCase()
{
    QVERIFY(AppConfig::instance().databaseOk);
}

// An image that could not be loaded has the size 0 x 0, so comparing the size also shows that both
// icons were found.
void TestWidgetGraph::markerIcons()
{
    Rig rig;
    QCOMPARE(rig.r().helpIcon.size(), QSize(32, 32));
    QCOMPARE(rig.r().alertIcon.size(), QSize(32, 32));
}

void TestWidgetGraph::onlyTheActiveChartTakesParameters()
{
    Rig rig;
    // Both charts are connected to the same request, so the signal reaches both and just the
    // active one may act on it. The second chart is declared after the rig and is therefore
    // destroyed before the hub it uses.
    WidgetGraph other(&rig.hub);
    QObject::connect(&rig.hub, &WidgetManager::addSensorRequest, &other, &WidgetGraph::addData);
    rig.hub.registerWidget(&other);
    rig.add(Receiver, 5);
    QCOMPARE(rig.chart.renderer().curves.size(), 1);
    QCOMPARE(other.renderer().curves.size(), 0);
    rig.hub.setActiveWidget(&other);
    rig.add(Receiver, 2);
    // Null is what var() returns for an unknown parameter; the hub must accept it and add no curve
    // to either chart.
    rig.hub.addSensorToActiveWidget(nullptr);
    QCOMPARE(rig.chart.renderer().curves.size(), 1);
    QCOMPARE(other.renderer().curves.size(), 1);
    // The window widens to the new curve's data.
    QCOMPARE(rig.chart.renderer().timeWindow, 100000.0);
}

void TestWidgetGraph::defaultRanges_data()
{
    QTest::addColumn<uint>("sensor");
    QTest::addColumn<int>("param");
    QTest::addColumn<bool>("autoRange");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // A1 is a constant 4.2 in this log, so a range of 0 to 9 cannot have come from the data.
    QTest::newRow("A1") << uint(Receiver) << 1 << false << 0.0 << 9.0;
    QTest::newRow("percent") << uint(Receiver) << 2 << false << 0.0 << 100.0;
    QTest::newRow("heading below zero") << uint(Receiver) << 3 << false << -180.0 << 180.0;
    QTest::newRow("heading from 3") << uint(Receiver) << 4 << false << 0.0 << 360.0;
    QTest::newRow("other unit") << uint(Receiver) << 5 << true << 0.0 << 0.0;
    // The unit alone does not decide: this latitude has the same degree sign as the headings, yet
    // it keeps the automatic range. The bounds of an automatic curve start as 0 and 0.
    QTest::newRow("gps degrees") << uint(Gps) << 2 << true << 0.0 << 0.0;
}

void TestWidgetGraph::defaultRanges()
{
    QFETCH(uint, sensor);
    QFETCH(int, param);
    QFETCH(bool, autoRange);
    QFETCH(double, min);
    QFETCH(double, max);
    Rig rig;
    rig.add(sensor, param);
    const TelemetryProperties& p = rig.settings(0);
    QCOMPARE(p.autoRange, autoRange);
    QCOMPARE(p.min, min);
    QCOMPARE(p.max, max);
    QVERIFY(p.color.isValid());
    QCOMPARE(p.lineWidth, 2.0);
    QCOMPARE(p.transparency, uint8_t(128));
}

void TestWidgetGraph::storedDefaults_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("autoRange");
    QTest::newRow("stored range") << 5 << -10.0 << 250.0 << false;
    // A1 would otherwise start with a manual range of 0 to 9. A stored row with equal bounds
    // replaces that too and leaves the curve automatic, so stored values go before the built-in
    // ones.
    QTest::newRow("equal bounds keep automatic range") << 1 << 0.0 << 0.0 << true;
}

void TestWidgetGraph::storedDefaults()
{
    QFETCH(int, param);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, autoRange);
    // The colour is packed as alpha, red, green and blue: ff is opaque, then 12, 34 and 56, which
    // are the three parts compared below. The row has to exist before the rig adds the curve.
    storeDefaults(Receiver, param, 0xff123456, min, max, QStringLiteral("ft."));
    Rig rig;
    rig.add(Receiver, param);
    const TelemetryProperties& p = rig.settings(0);
    QCOMPARE(p.color, QColor(0x12, 0x34, 0x56));
    QCOMPARE(p.min, min);
    QCOMPARE(p.max, max);
    QCOMPARE(p.unit, QStringLiteral("ft."));
    QCOMPARE(p.autoRange, autoRange);
    // The rows outlive the rig. Left in place, they would give their colour, unit and range to the
    // same parameters in the tests that follow.
    AppConfig::instance().database->deleteSensors();
}

void TestWidgetGraph::addingAgainMovesToTheEnd()
{
    Rig rig;
    rig.add(Receiver, 5);
    rig.add(Receiver, 2);
    // Marks Alt with settings that differ from the defaults, so that adding it again shows whether
    // they were dropped or carried along.
    rig.setManual(0, 1, 2);
    rig.settings(0).lineWidth = 7;
    rig.add(Receiver, 5);
    QCOMPARE(rig.r().curves, QList<const TelemetryVar*>({ rig.var(Receiver, 2), rig.var(Receiver, 5) }));
    // Still two entries: the old settings of Alt were replaced, not kept beside the new ones. Alt
    // has moved from index 0 to index 1, which is why the next checks use 1.
    QCOMPARE(rig.r().properties.size(), 2);
    QCOMPARE(rig.settings(1).lineWidth, 2.0);
    QCOMPARE(rig.settings(1).autoRange, true);
}

void TestWidgetGraph::colorsDifferFromTheLastEight()
{
    // Forty curves are far more than the eight that are compared, so colour choices that repeat
    // after a short cycle would be caught.
    TelemetrySensor many(0x00330001, QStringLiteral("Many"));
    for (int param = 1; param <= 40; ++param)
        many.addVar(
            series(param, QStringLiteral("P%1").arg(param), "x", 1000, 100, [](qint64) { return 1; }), false);
    Rig rig;
    rig.load({ many });
    for (int param = 1; param <= 40; ++param) {
        rig.add(0x00330001, param);
        const QList<TelemetryProperties>& all = rig.r().properties;
        // Compares the newest colour with up to eight before it. With ten curves i runs from 1 to
        // 8 and the newest is 9; with one curve the loop does not run.
        for (int i = qMax(0, all.size() - 9); i < all.size() - 1; ++i)
            QVERIFY(all.at(i).color != all.last().color);
    }
}

void TestWidgetGraph::curvesSurviveReloads()
{
    Rig rig;
    rig.add(Receiver, 5);
    rig.add(Gps, 2);
    const QColor altitude = rig.settings(0).color;
    // A manual range that no default would give, so finding 33 again after two loads proves that
    // the settings were kept and not made anew.
    rig.setManual(0, 3, 33);

    // A log without the GPS: its curve stays configured but is not drawn.
    SensorVector receiverOnly = standardLog();
    receiverOnly.removeLast();
    rig.load(receiverOnly);
    QCOMPARE(rig.r().curves, QList<const TelemetryVar*>({ rig.var(Receiver, 5) }));
    QCOMPARE(rig.r().properties.size(), 2);

    rig.load(standardLog());
    // The order is that of the configured settings, so the GPS curve returns to its old place
    // behind Alt when its sensor is back.
    QCOMPARE(rig.r().curves, QList<const TelemetryVar*>({ rig.var(Receiver, 5), rig.var(Gps, 2) }));
    QCOMPARE(rig.settings(0).color, altitude);
    QCOMPARE(rig.settings(0).max, 33.0);

    // An empty log returns the view to the start.
    rig.r().timeFrom = 5000;
    rig.load({});
    QCOMPARE(rig.r().timeFrom, qint64(0));
    QVERIFY(rig.r().curves.isEmpty());
}

void TestWidgetGraph::alarmCountInMenu_data()
{
    QTest::addColumn<int>("alarms");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "Show alarms (0 items)";
    // Fault: one alarm read "Show alarms (1 items)".
    QTest::newRow("one") << 1 << "Show alarms (1 item)";
    QTest::newRow("three") << 3 << "Show alarms (3 items)";
}

void TestWidgetGraph::alarmCountInMenu()
{
    QFETCH(int, alarms);
    QFETCH(QString, text);
    QVector<TelemetryAlarm> list;
    for (int i = 0; i < alarms; ++i)
        list.append(TelemetryAlarm(1000 * (i + 1), 'A'));
    Rig rig;
    // The constructor has already loaded a log without alarms, so this second load also shows that
    // the count follows the current log.
    rig.load(standardLog(), list);
    std::unique_ptr<QMenu> menu(rig.chart.createMenu());
    QCOMPARE(menu->actions().first()->text(), text);
}

void TestWidgetGraph::menuRemovesAndToggles()
{
    Rig rig;
    rig.load(standardLog(), { TelemetryAlarm(1000, 'A'), TelemetryAlarm(2000, 'B') });
    rig.add(Receiver, 5);
    rig.add(Receiver, 2);
    rig.add(Receiver, 1);
    // The menu is built once and used to the end, so its actions must keep working while curves
    // and settings change under them.
    std::unique_ptr<QMenu> menu(rig.chart.createMenu());
    QCOMPARE(menu->title(), QStringLiteral("Visualization menu"));
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Show alarms (2 items)"));
    QVERIFY(menu->actions().first()->isChecked());

    rig.menuAction(menu.get(), "Show alarms (2 items)")->trigger();
    QCOMPARE(rig.r().showMessages, false);
    rig.menuAction(menu.get(), "Show time grid")->trigger();
    QCOMPARE(rig.r().showGrid, false);
    QMenu* themes = rig.menuAction(menu.get(), "Theme")->menu();
    rig.menuAction(themes, "Gray")->trigger();
    QCOMPARE(rig.r().theme.number, int(GraphTheme::Gray));

    // Manual range 0..0 switched to automatic and back takes the data's extremes.
    QMenu* percent = rig.menuAction(menu.get(), "Rssi")->menu();
    rig.menuAction(percent, "Auto zoom")->trigger();
    QCOMPARE(rig.settings(1).autoRange, true);
    // The bounds are made equal by hand so that they are no usable range. Rssi holds 0 to 99, and
    // these become the new bounds; the offset of 12 must be cleared, or the curve would still be
    // drawn shifted against them.
    rig.settings(1).min = 0;
    rig.settings(1).max = 0;
    rig.settings(1).offset = 12;
    rig.menuAction(percent, "Auto zoom")->trigger();
    QCOMPARE(rig.settings(1).autoRange, false);
    QCOMPARE(rig.settings(1).min, 0.0);
    QCOMPARE(rig.settings(1).max, 99.0);
    QCOMPARE(rig.settings(1).offset, 0.0);

    rig.menuAction(rig.menuAction(menu.get(), "Alt")->menu(), "Remove")->trigger();
    // Removing a curve drops its settings too, in contrast to a log that lacks the sensor, where
    // they stay. The indexes of the remaining curves move down by one.
    QCOMPARE(rig.r().curves, QList<const TelemetryVar*>({ rig.var(Receiver, 2), rig.var(Receiver, 1) }));
    QCOMPARE(rig.r().properties.size(), 2);
    rig.menuAction(menu.get(), "Remove all")->trigger();
    QVERIFY(rig.r().curves.isEmpty());
    QVERIFY(rig.r().properties.isEmpty());
    // Removed curves do not come back with the next log.
    rig.load(standardLog());
    QVERIFY(rig.r().curves.isEmpty());
}

void TestWidgetGraph::menuThroughThePrompt()
{
    Rig rig;
    rig.add(Receiver, 5);
    rig.r().timeFrom = 7000;
    QString shown;
    // The handler takes the place of the user: it receives the menu and answers with the chosen
    // action. The test does not trigger that action itself, so the reset seen below shows that the
    // chart acted on the reply.
    UserPrompt::setHandler([&](const UserPrompt::Request& request) {
        UserPrompt::Reply reply;
        shown = request.title;
        for (QAction* action : request.menu->actions()) {
            if (action->text() == QStringLiteral("Reset timeline"))
                reply.action = action;
        }
        return reply;
    });
    rig.chart.customMenuRequested(QPoint(300, 200));
    // The handler holds references to local variables, so it must be removed before this function
    // returns.
    UserPrompt::setHandler({});
    QCOMPARE(shown, QStringLiteral("Visualization menu"));
    QCOMPARE(rig.r().timeFrom, qint64(0));
    QCOMPARE(rig.r().timeWindow, 100000.0);
}

void TestWidgetGraph::propertiesDialogPreviewsAndLocksAxes()
{
    Rig rig;
    rig.add(Receiver, 5);
    rig.add(Receiver, 2);
    std::unique_ptr<QMenu> menu(rig.chart.createMenu());
    rig.menuAction(rig.menuAction(menu.get(), "Alt")->menu(), "Properties...")->trigger();
    WidgetGraphProperties* dialog = rig.chart.curveDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(rig.chart.areAxesLocked());
    // Automatic range: the dialog shows the drawn range.
    QCOMPARE(dialog->currentProperties().max, 50.0);
    QCOMPARE(dialog->currentProperties().min, 0.0);

    auto* width = dialog->findChild<QDoubleSpinBox*>("lineWidthSpin");
    // The new width reaches the curve at once, before the dialog is accepted. That is why
    // rejecting it has to bring back the 2.0 from before.
    width->setValue(6.5);
    QCOMPARE(rig.settings(0).lineWidth, 6.5);
    // Locked axes ignore a value drag.
    rig.drag(QPoint(130, 200), QPoint(130, 300));
    QCOMPARE(rig.settings(0).offset, 0.0);
    dialog->reject();
    QCOMPARE(rig.settings(0).lineWidth, 2.0);
    QVERIFY(!rig.chart.areAxesLocked());

    // The same dialog is filled again for the next curve.
    rig.menuAction(rig.menuAction(menu.get(), "Rssi")->menu(), "Properties...")->trigger();
    // The dialog is reused, so the title and the curve it edits must change with each opening; the
    // next checks make sure that the edit went to Rssi and left Alt alone.
    QCOMPARE(rig.chart.curveDialog(), dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Chart properties: Rssi"));
    dialog->findChild<QCheckBox*>("gridCheck")->setChecked(true);
    dialog->findChild<QCheckBox*>("defaultCheck")->setChecked(false);
    dialog->accept();
    QCOMPARE(rig.settings(1).showGrid, true);
    QCOMPARE(rig.settings(0).showGrid, false);
    delete dialog;
}

void TestWidgetGraph::unitChangeGoesToTheLog()
{
    Rig rig;
    rig.add(Receiver, 5);
    QSignalSpy units(&rig.chart, &WidgetGraph::unitChanged);
    // This is a copy, so changing it does not touch the chart until updateProperties applies it.
    // The curve is found by the pair inside the copy, which the last part of the test exploits.
    TelemetryProperties p = rig.settings(0);
    p.lineWidth = 3;
    rig.chart.updateProperties(p);
    // A change of line width alone must not reach the log, since just a changed unit calls for a
    // conversion.
    QCOMPARE(units.count(), 0);
    p.unit = QStringLiteral("ft.");
    rig.chart.updateProperties(p);
    QCOMPARE(units.count(), 1);
    QCOMPARE(units.first().at(1).toString(), QStringLiteral("ft."));
    // The log converted the parameter and the chart resolved it again.
    QCOMPARE(rig.r().curves.first()->displayUnit(), QStringLiteral("ft."));
    QCOMPARE(rig.settings(0).unit, QStringLiteral("ft."));
    QCOMPARE(rig.settings(0).lineWidth, 3.0);
    // Settings of a curve that is not configured are ignored.
    p.sensor = TelemetrySimplePair(0, 0);
    rig.chart.updateProperties(p);
    QCOMPARE(rig.r().properties.size(), 1);
}

void TestWidgetGraph::timeZoom_data()
{
    QTest::addColumn<double>("window");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("expected");
    // One notch divides or multiplies the window by 1.5: 30000 gives 20000 or 45000.
    QTest::newRow("in") << 30000.0 << 120 << 20000.0;
    QTest::newRow("out") << 30000.0 << -120 << 45000.0;
    QTest::newRow("no delta") << 30000.0 << 0 << 30000.0;
    // 150 / 1.5 is exactly 100 and is refused, while 151 / 1.5 is about 100.7 and is taken. A
    // refused step leaves the window as it was; it is not cut to the limit.
    QTest::newRow("not below 100 ms") << 150.0 << 120 << 150.0;
    QTest::newRow("just above 100 ms") << 151.0 << 120 << 151.0 / 1.5;
    // Five days times 1.5 is 648000000 ms, more than the 604800000 ms of seven days, so the step
    // is refused.
    QTest::newRow("not up to 7 days") << 432000000.0 << -120 << 432000000.0;
}

void TestWidgetGraph::timeZoom()
{
    QFETCH(double, window);
    QFETCH(int, delta);
    QFETCH(double, expected);
    Rig rig;
    rig.add(Receiver, 5);
    rig.r().timeWindow = window;
    // Starting at 60 s leaves room on the left: zooming out from 30000 to 45000 moves the start to
    // 52500, well clear of zero.
    rig.r().timeFrom = 60000;
    // The middle of the plot.
    rig.wheel(QPoint(370, 200), delta);
    QCOMPARE(rig.r().timeWindow, expected);
    // The time in the middle must stay put: 60000 + 15000 is 75000, and a window of 20000 then
    // starts at 65000. One millisecond is allowed because timeFrom is a whole number.
    QVERIFY(qAbs(rig.r().timeFrom + expected / 2 - (60000 + window / 2)) <= 1);
    QCOMPARE(rig.hub.activeWidget(), &rig.chart);
}

void TestWidgetGraph::click_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("logging");
    QTest::addColumn<int>("marker"); // -1: no marker
    // x 300 is (300 - 140) / 460 of a 30 s window.
    QTest::newRow("2 px apart") << QPoint(300, 200) << QPoint(302, 200) << false << 10434;
    QTest::newRow("3 px apart") << QPoint(300, 200) << QPoint(301, 198) << false << 10434;
    // The distance is the sum of both directions: 1 + 2 is still a click, 2 + 2 is a drag and sets
    // no marker.
    QTest::newRow("4 px apart") << QPoint(300, 200) << QPoint(302, 202) << false << -1;
    QTest::newRow("while recording") << QPoint(300, 200) << QPoint(300, 200) << true << -1;
    QTest::newRow("on the value axis") << QPoint(120, 200) << QPoint(120, 200) << false << -1;
    QTest::newRow("below the plot") << QPoint(300, 420) << QPoint(300, 420) << false << -1;
}

void TestWidgetGraph::click()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, logging);
    QFETCH(int, marker);
    Rig rig;
    rig.add(Receiver, 5);
    rig.r().timeWindow = 30000;
    rig.chart.setLogging(logging);
    QSignalSpy times(&rig.chart, &WidgetGraph::mouseOverTimestamp);
    QTest::mousePress(&rig.chart, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseRelease(&rig.chart, Qt::LeftButton, Qt::NoModifier, release);
    QCOMPARE(rig.hub.activeWidget(), &rig.chart);
    if (marker < 0) {
        QCOMPARE(times.count(), 0);
        QVERIFY(!rig.r().markerSet);
        return;
    }
    QCOMPARE(times.count(), 1);
    QCOMPARE(times.first().at(0).toLongLong(), qint64(marker));
    // True tells the receivers that this is a placed marker; a hover sends false.
    QCOMPARE(times.first().at(1).toBool(), true);
    // The hub placed the marker in this chart too.
    QVERIFY(rig.r().markerSet);
    QCOMPARE(rig.r().markerTime, qint64(marker));
}

void TestWidgetGraph::hoverAnnouncesTime()
{
    Rig rig;
    rig.add(Receiver, 5);
    rig.r().timeWindow = 30000;
    QSignalSpy times(&rig.chart, &WidgetGraph::mouseOverTimestamp);
    rig.move(QPoint(300, 200)); // 10434 ms
    rig.move(QPoint(301, 200)); // 10500: less than 100 ms on
    // This is 131 ms after 10434, the last time that was announced. The step is measured from
    // there and not from the last mouse position, or slow movement would never be reported.
    rig.move(QPoint(302, 200)); // 10565
    rig.move(QPoint(50, 200)); // over the axes: away
    rig.move(QPoint(60, 200));
    QList<qint64> announced;
    for (const QList<QVariant>& args : qAsConst(times)) {
        QCOMPARE(args.at(1).toBool(), false);
        announced << args.at(0).toLongLong();
    }
    // Leaving the plot is announced once as -1; the second move over the axes adds nothing.
    QCOMPARE(announced, QList<qint64>({ 10434, 10565, -1 }));

    // A placed marker stops the announcements.
    rig.chart.externalTimestampMoved(5000, true);
    times.clear();
    rig.move(QPoint(400, 200));
    QCOMPARE(times.count(), 0);
}

void TestWidgetGraph::alarmTooltip_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("plain") << "Low voltage";
    // A message from the log that looks like markup is still shown as written.
    QTest::newRow("markup") << "<b>Gear</b> down & <a href=\"x\">up</a>";
    // Already escaped text is the opposite trap: it must appear with its "&lt;" and not as "<5 V".
    QTest::newRow("entity") << "&lt;5 V";
}

void TestWidgetGraph::alarmTooltip()
{
    QFETCH(QString, message);
    // The application has one tooltip, so that of the row before is dismissed first.
    QToolTip::hideText();
    Rig rig;
    rig.load(standardLog(), { TelemetryAlarm(Receiver, 15000, message, 0, 2) });
    rig.add(Receiver, 5);
    rig.r().timeWindow = 30000;
    // The marker of 15 s is centred at x 370 in the row from y 368 (441 - 32 - 41).
    rig.move(QPoint(372, 380));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(shownText(QToolTip::text()), message);
}

// A label from the log names its curve's submenu as written: no "&" in it
// becomes a shortcut letter.
void TestWidgetGraph::curveMenuShowsTheLabelAsWritten()
{
    Rig rig;
    TelemetrySensor receiver(Receiver, QStringLiteral("Receiver"));
    receiver.addVar(series(1, "Rx&Tx", "V", 1000, 100, [](qint64) { return 4.2; }), false);
    rig.load({ receiver });
    rig.add(Receiver, 1);
    std::unique_ptr<QMenu> menu(rig.chart.createMenu());
    QMenu* curve = nullptr;
    // The submenu is found by its "Properties..." entry and not by its title, because the title is
    // what is being tested.
    for (QAction* action : menu->actions()) {
        if (action->menu() && rig.menuAction(action->menu(), QStringLiteral("Properties...")))
            curve = action->menu();
    }
    QVERIFY(curve);
    // In a Qt menu a single "&" marks the shortcut letter and "&&" stands for the character
    // itself. No mnemonic may be left, and undoing the doubling must give the label back.
    QCOMPARE(QKeySequence::mnemonic(curve->title()), QKeySequence());
    QCOMPARE(curve->title().replace(QStringLiteral("&&"), QStringLiteral("&")), QStringLiteral("Rx&Tx"));
}

void TestWidgetGraph::valuePan_data()
{
    QTest::addColumn<bool>("autoRange");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("offset");
    // 100 px of a 400 px range of 50: 12.5.
    QTest::newRow("manual") << false << false << 12.5 << 62.5 << 0.0;
    // The bounds stay and the offset takes the whole shift. Its sign is opposite: manual bounds
    // rise by 12.5 while the offset falls by 12.5, and both move the curve the same way.
    QTest::newRow("automatic") << true << false << 0.0 << 50.0 << -12.5;
    QTest::newRow("locked") << false << true << 0.0 << 50.0 << 0.0;
}

void TestWidgetGraph::valuePan()
{
    QFETCH(bool, autoRange);
    QFETCH(bool, fixed);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, offset);
    Rig rig;
    rig.add(Receiver, 5); // 0..50
    rig.settings(0).autoRange = autoRange;
    rig.settings(0).fixedRange = fixed;
    // The bounds are written for the automatic row too, so a drag that changed them there would be
    // noticed.
    rig.settings(0).min = 0;
    rig.settings(0).max = 50;
    const qint64 from = rig.r().timeFrom;
    rig.drag(QPoint(130, 200), QPoint(130, 300));
    QCOMPARE(rig.settings(0).min, min);
    QCOMPARE(rig.settings(0).max, max);
    QCOMPARE(rig.settings(0).offset, offset);
    // A drag that starts on the value axis must not scroll the time as well.
    QCOMPARE(rig.r().timeFrom, from);
}

void TestWidgetGraph::valueZoomKeepsTheValueUnderTheMouse()
{
    Rig rig;
    rig.add(Receiver, 5); // automatic range 0..50
    rig.settings(0).offset = 10;
    const int y = 241;
    // The value at y as drawn: 375 + 41... the axis spans 400 px.
    auto valueAt = [&](const TelemetryProperties& p) {
        return (441 - 25 - y) / (400 / (p.max - p.min) * 0.99) + p.min;
    };
    rig.wheel(QPoint(120, y), 120);
    const TelemetryProperties zoomed = rig.settings(0);
    QCOMPARE(zoomed.autoRange, false);
    QCOMPARE(zoomed.offset, 0.0);
    QVERIFY(qAbs((zoomed.max - zoomed.min) - 50 / 1.5) < 1e-9);
    // What was visible (the data shifted up by 10) became the range.
    TelemetryProperties visible = zoomed;
    // The automatic range is 0 to 50 and the offset 10, and what is seen is the bounds less the
    // offset: -10 to 40. The zoom turns this into a manual range and sets the offset to 0, so the
    // picture does not jump.
    visible.min = -10;
    visible.max = 40;
    QVERIFY(qAbs(valueAt(zoomed) - valueAt(visible)) < 1e-9);
    // The opposite notch multiplies the span of 33.3 by 1.5 again, back to 50, around the same
    // value.
    rig.wheel(QPoint(120, y), -120);
    QVERIFY(qAbs(rig.settings(0).max - rig.settings(0).min - 50) < 1e-9);
    QVERIFY(qAbs(valueAt(rig.settings(0)) - valueAt(visible)) < 1e-9);
}

void TestWidgetGraph::narrowChartIgnoresTime_data()
{
    QTest::addColumn<int>("width");
    // One curve takes 140 px for the axes and each further one 50 px, so five take 340. That
    // leaves 0 px here and -40 px in the next row.
    QTest::newRow("no pixel left") << 340;
    QTest::newRow("axes wider than the chart") << 300;
}

void TestWidgetGraph::narrowChartIgnoresTime()
{
    // Regression: with five curves the plot width is 0 or negative and the
    // mouse's time mapping divided by it.
    QFETCH(int, width);
    Rig rig;
    for (int param = 1; param <= 5; ++param)
        rig.add(Receiver, param);
    rig.chart.resize(width, 441);
    QCOMPARE(rig.chart.width(), width);
    rig.r().timeWindow = 30000;
    rig.r().timeFrom = 1000;
    QSignalSpy times(&rig.chart, &WidgetGraph::mouseOverTimestamp);
    // Hover, drag and wheel are each tried at the right edge, where the plot would be; the two
    // wheel positions are near the top and the bottom of the chart.
    rig.move(QPoint(width - 1, 200));
    rig.drag(QPoint(width - 1, 200), QPoint(width - 30, 200));
    rig.wheel(QPoint(width - 1, 10), 120);
    rig.wheel(QPoint(width - 1, 430), -120);
    QCOMPARE(rig.r().timeFrom, qint64(1000));
    QCOMPARE(rig.r().timeWindow, 30000.0);
    // Announcements are allowed here, but just the one that says the mouse is away, since no time
    // can be worked out without a plot.
    for (const QList<QVariant>& args : qAsConst(times))
        QCOMPARE(args.at(0).toLongLong(), qint64(-1));
    QVERIFY(!rig.r().markerSet);
    // It still paints: legends and axes only.
    const QImage image = rig.chart.renderPixmap(width, 441).toImage();
    QCOMPARE(image.size(), QSize(width, 441));
}

void TestWidgetGraph::drop_data()
{
    QTest::addColumn<uint>("sensor");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("curves");
    QTest::addColumn<bool>("lastAutoRange");
    QTest::newRow("known parameter") << uint(Receiver) << 2 << 2 << false;
    // Alt was set to a manual range of 1 to 2 before the drop, so an automatic range afterwards
    // means that it was added afresh.
    QTest::newRow("already drawn: fresh settings") << uint(Receiver) << 5 << 1 << true;
    // The drop is still accepted, but no curve is added: the last one remains Alt with its manual
    // range, hence false.
    QTest::newRow("unknown parameter") << uint(Receiver) << 77 << 1 << false;
    QTest::newRow("unknown sensor") << 0x00990001u << 1 << 1 << false;
}

void TestWidgetGraph::drop()
{
    QFETCH(uint, sensor);
    QFETCH(int, param);
    QFETCH(int, curves);
    QFETCH(bool, lastAutoRange);
    Rig rig;
    WidgetGraph other(&rig.hub);
    rig.hub.registerWidget(&other);
    rig.add(Receiver, 5);
    rig.setManual(0, 1, 2);
    // Another chart is made active on purpose. The parameter must go to the chart it is dropped
    // on, which has to become the active one first.
    rig.hub.setActiveWidget(&other);

    // The events just point to this data, so the test keeps ownership until both have been
    // handled.
    std::unique_ptr<QMimeData> mime(SensorDragData(sensor, param, false).toMimeData());
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rig.chart, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rig.chart, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(rig.hub.activeWidget(), &rig.chart);
    QCOMPARE(rig.r().curves.size(), curves);
    const TelemetryVar* last = rig.r().curves.last();
    // Both sides are conditions: the dropped parameter is the last curve exactly when the log
    // knows it.
    QCOMPARE(ChartRenderer::pairOf(last) == TelemetrySimplePair(sensor, uint32_t(param)),
        rig.var(sensor, param) != nullptr);
    QCOMPARE(rig.settings(rig.r().curves.size() - 1).autoRange, lastAutoRange);

    // Other data is not taken.
    QMimeData text;
    // The text names Receiver and A1 in a plausible form. It is refused all the same, because the
    // kind of data decides and not how its content reads.
    text.setText(QStringLiteral("{\"Sensor\":65537,\"Param\":1}"));
    QDragEnterEvent refused(QPoint(300, 200), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rig.chart, &refused);
    QVERIFY(!refused.isAccepted());
}

void TestWidgetGraph::markerFromAnotherWindow()
{
    Rig rig;
    rig.add(Receiver, 5); // data to 100 s
    rig.r().timeWindow = 30000;
    // Past 3/4 of the window with data beyond: the window follows.
    rig.hub.mouseOverTimestampMoved(25000, true);
    QVERIFY(rig.r().markerSet);
    QCOMPARE(rig.r().markerTime, qint64(25000));
    QCOMPARE(rig.r().timeFrom, qint64(2500));
    // Before 1/4 of the window: back, but not before the start.
    rig.hub.mouseOverTimestampMoved(3000, true);
    QCOMPARE(rig.r().timeFrom, qint64(0));
    // Inside the middle half: the window stays.
    rig.r().timeFrom = 10000;
    rig.hub.mouseOverTimestampMoved(20000, true);
    QCOMPARE(rig.r().timeFrom, qint64(10000));
    // The end of the data holds the window.
    rig.r().timeFrom = 70000;
    // 70000 + 30000 is already the last sample at 100 s, so the window stays although the marker
    // lies 29000 ms into it.
    rig.hub.mouseOverTimestampMoved(99000, true);
    QCOMPARE(rig.r().timeFrom, qint64(70000));
    // A hover elsewhere clears the marker.
    rig.hub.mouseOverTimestampMoved(-1, false);
    QVERIFY(!rig.r().markerSet);
    QCOMPARE(rig.r().timeFrom, qint64(70000));
}

void TestWidgetGraph::followsLiveData()
{
    Rig rig;
    rig.add(Receiver, 5); // data to 100 s
    // Three quarters of this window is 105000, just above the data's end at 100000. The first tick
    // therefore finds nothing to follow.
    rig.r().timeWindow = 140000;
    rig.chart.setLogging(true);
    QVERIFY(rig.chart.isFollowing());
    // From the chart's first tick: it moves by the time since its last one,
    // however long the test takes to add the sample on a busy machine.
    QElapsedTimer clock;
    clock.start();
    rig.chart.animate();
    QCOMPARE(rig.r().timeFrom, qint64(0));

    // Live samples pass 3/4 of the window: the view moves with the clock.
    TelemetryVar* altitude = rig.data.package().sensorById(Receiver)->varByParam(5);
    // The sample at 106000 passes the mark of 105000. It is added to the log in place, so the
    // chart must be told through dataUpdated.
    altitude->addValue(TelemetryValue(1, 1, 5, 106000), true);
    rig.chart.dataUpdated(&rig.data.package().sensors());
    rig.chart.animate();
    QTRY_VERIFY(clock.elapsed() > 20);
    rig.chart.animate();
    const qint64 moved = rig.r().timeFrom;
    // The clock was started before the first tick, so its reading is an upper bound for the
    // movement, whatever the speed of the machine.
    QVERIFY2(moved >= 20 && moved <= clock.elapsed() + 1, qPrintable(QString::number(moved)));

    // A marker from another window pauses it.
    rig.hub.mouseOverTimestampMoved(50000, true);
    const qint64 paused = rig.r().timeFrom;
    QTRY_VERIFY(clock.elapsed() > 50);
    rig.chart.animate();
    QCOMPARE(rig.r().timeFrom, paused);

    // Panning back ends following.
    rig.hub.mouseOverTimestampMoved(-1, false);
    rig.drag(QPoint(300, 200), QPoint(500, 200));
    QVERIFY(!rig.chart.isFollowing());
    // Back to the end of the data resumes it.
    rig.drag(QPoint(500, 200), QPoint(300, 200));
    QVERIFY(rig.chart.isFollowing());
    rig.chart.setLogging(false);
    QVERIFY(!rig.chart.isFollowing());
}

void TestWidgetGraph::newChartWhileRecording()
{
    // Regression: the first tick of a chart made while recording moved the
    // view by the whole time since 1970.
    QElapsedTimer clock;
    // Started before the rig is built, so it covers the chart's whole life and bounds what the
    // first tick may move.
    clock.start();
    Rig rig;
    rig.add(Receiver, 5); // data end at 100 s, past 3/4 of the 100 s window
    rig.chart.setLogging(true);
    rig.chart.animate();
    QVERIFY(rig.r().timeFrom >= 0);
    QVERIFY(rig.r().timeFrom <= clock.elapsed() + 1);
}

void TestWidgetGraph::timeWindowSlots()
{
    Rig rig;
    rig.add(Receiver, 1); // data to 60 s
    rig.r().timeFrom = 5000;
    rig.r().timeWindow = 1000;
    rig.chart.resetTimeline();
    QCOMPARE(rig.r().timeFrom, qint64(0));
    // The reset goes by the drawn curve, A1, which ends at 60 s. After the load below the window
    // is 100 s although A1 is still the one curve drawn, so a new log is shown up to its own end.
    QCOMPARE(rig.r().timeWindow, 60000.0);
    // A new log is shown whole.
    rig.r().timeFrom = 5000;
    rig.load(standardLog());
    QCOMPARE(rig.r().timeFrom, qint64(0));
    QCOMPARE(rig.r().timeWindow, 100000.0);
}

void TestWidgetGraph::layoutRoundTrip()
{
    Rig rig;
    rig.add(Receiver, 5);
    rig.add(Gps, 2);
    TelemetryProperties& p = rig.settings(0);
    p.autoRange = false;
    p.fixedRange = true;
    p.showGrid = true;
    // The saved text holds bounds in hundredths and line widths in tenths, with the rest cut off:
    // -0.005 becomes 0, 12.345 becomes 1234 and 2.55 becomes 25.
    p.min = -0.005;
    p.max = 12.345;
    p.color = Qt::red;
    p.unit = QStringLiteral("ft.");
    p.fillChart = true;
    p.transparency = 77;
    p.lineWidth = 2.55;
    p.offset = 4;
    rig.r().showGrid = false;
    rig.r().theme.setTheme(GraphTheme::Black);
    rig.r().timeWindow = 90500;
    rig.r().timeFrom = 12345;

    const QByteArray text = saved(rig.chart, false);
    // Times are written in whole seconds, so 90500 becomes 90 and 12345 becomes 12. The colour is
    // the signed form of 0xffff0000, which is -65536. The offset of 4 has no place in the array.
    QVERIFY(
        text.startsWith("{\"Type\":\"Graph\",\"ShowMessages\":1,\"ShowGrid\":0,\"Theme\":1,\"TimeWindow\":90,"
                        "\"TimeFrom\":12,\"Sensors\":[[65537,5,0,1,1,0,1234,-65536,\"ft.\",1,77,25],"));

    Rig restored;
    QVERIFY(loadText(restored.chart, text));
    QCOMPARE(restored.r().showMessages, true);
    QCOMPARE(restored.r().showGrid, false);
    QCOMPARE(restored.r().theme.number, int(GraphTheme::Black));
    QCOMPARE(restored.r().timeWindow, 90000.0);
    // The start time is written but not taken over on loading: the chart begins at 0, not at
    // 12000.
    QCOMPARE(restored.r().timeFrom, qint64(0));
    QCOMPARE(restored.r().properties.size(), 2);
    QCOMPARE(
        restored.r().curves, QList<const TelemetryVar*>({ restored.var(Receiver, 5), restored.var(Gps, 2) }));
    const TelemetryProperties& q = restored.settings(0);
    QCOMPARE(q.autoRange, false);
    QCOMPARE(q.fixedRange, true);
    QCOMPARE(q.showGrid, true);
    QCOMPARE(q.min, 0.0);
    QCOMPARE(q.max, 12.34);
    QCOMPARE(q.color, QColor(Qt::red));
    QCOMPARE(q.color.alpha(), 255);
    QCOMPARE(q.unit, QStringLiteral("ft."));
    QCOMPARE(q.fillChart, true);
    QCOMPARE(q.transparency, uint8_t(77));
    QCOMPARE(q.lineWidth, 2.5);
    QCOMPARE(q.offset, 0.0);
    // The same object comes out again.
    const QByteArray again = saved(restored.chart, false);
    // Just the curves are compared, because the start time differs between the two. Values that
    // were cut once must stay the same on a second save, or a layout would drift with each one.
    QCOMPARE(again.mid(again.indexOf("\"Sensors\"")), text.mid(text.indexOf("\"Sensors\"")));
}

void TestWidgetGraph::layoutValues_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<double>("window");
    QTest::addColumn<bool>("messages");
    QTest::addColumn<int>("theme");
    QTest::newRow("two hours saved as one") << QByteArray("{\"TimeWindow\":3600}") << 3600000.0 << true << 0;
    QTest::newRow("absent window") << QByteArray("{\"Type\":\"Graph\",\"ShowMessages\":0}") << 30000.0
                                   << false << 0;
    QTest::newRow("other theme numbers are white") << QByteArray("{\"Theme\":9}") << 30000.0 << true << 0;
    // Flags count as set when they are not zero, so 3 switches the messages on.
    QTest::newRow("gray, keys in any case")
        << QByteArray("{\"theme\":2,\"SHOWMESSAGES\":3}") << 30000.0 << true << 2;
}

void TestWidgetGraph::layoutValues()
{
    QFETCH(QByteArray, object);
    QFETCH(double, window);
    QFETCH(bool, messages);
    QFETCH(int, theme);
    Rig rig;
    QVERIFY(loadText(rig.chart, object));
    QCOMPARE(rig.r().timeWindow, window);
    QCOMPARE(rig.r().showMessages, messages);
    QCOMPARE(rig.r().theme.number, theme);

    // A window longer than an hour is saved as one hour.
    rig.r().timeWindow = 7200000;
    QVERIFY(saved(rig.chart, false).contains("\"TimeWindow\":3600,"));
    // Whole seconds drop the fraction, so -999 gives 0 by itself. The -1000 below would give -1
    // and shows that negative starts are held at 0.
    rig.r().timeFrom = -999;
    QVERIFY(saved(rig.chart, false).contains("\"TimeFrom\":0,"));
    rig.r().timeFrom = -1000;
    QVERIFY(saved(rig.chart, false).contains("\"TimeFrom\":0,"));
    rig.r().timeFrom = -1999;
    rig.r().timeFrom = 1999;
    QVERIFY(saved(rig.chart, false).contains("\"TimeFrom\":1,"));
}

void TestWidgetGraph::layoutElements()
{
    Rig rig;
    rig.add(Receiver, 1);
    // Of these elements the short [65537] and the one with a text as sensor are skipped, and
    // reading goes on after them. The bare 7 ends it, so the last array is not used. Four settings
    // remain.
    const QByteArray object = "{\"Sensors\":["
                              "[5,2],"
                              "[65537,5,1,0,0,0,0,-16776961,\"\",0,300,1000],"
                              "[65537,2,0,0,0,0,5000,0,\"\",0,-5,0],"
                              "[65537],"
                              "[\"x\",1],"
                              "[65537,1,0,0,0,100,900],"
                              "7,"
                              "[65537,3]]}";
    QVERIFY(loadText(rig.chart, object));
    const QList<TelemetryProperties>& all = rig.r().properties;
    QCOMPARE(all.size(), 4);
    // [5,2]: every setting at its default.
    QCOMPARE(all.at(0).sensor, TelemetrySimplePair(5, 2));
    QCOMPARE(all.at(0).autoRange, true);
    QVERIFY(!all.at(0).color.isValid());
    QCOMPARE(all.at(0).lineWidth, 2.0);
    QCOMPARE(all.at(0).transparency, uint8_t(128));
    // Regression: line width and transparency from a layout are kept within
    // what the curve dialog offers (0.5 to 10 px, 0 to 255).
    QCOMPARE(all.at(1).color, QColor(Qt::blue));
    QCOMPARE(all.at(1).transparency, uint8_t(255));
    QCOMPARE(all.at(1).lineWidth, 10.0);
    QCOMPARE(all.at(2).transparency, uint8_t(0));
    QCOMPARE(all.at(2).lineWidth, 0.5);
    QCOMPARE(all.at(3).max, 9.0);
    // Elements after one that is not an array are not read; the old curve is gone.
    QCOMPARE(rig.r().curves,
        QList<const TelemetryVar*>({ rig.var(Receiver, 5), rig.var(Receiver, 2), rig.var(Receiver, 1) }));
    QCOMPARE(rig.r().timeFrom, qint64(0));
}

void TestWidgetGraph::exportedLayoutHasNoCurves()
{
    Rig rig;
    rig.add(Receiver, 5);
    rig.r().theme.setTheme(GraphTheme::Gray);
    rig.r().showGrid = false;
    const QByteArray text = saved(rig.chart, true);
    // An exported layout keeps the look alone; the time window, the start time and the curves,
    // which belong to one log, are left out.
    QCOMPARE(text, QByteArray("{\"Type\":\"Graph\",\"ShowMessages\":1,\"ShowGrid\":0,\"Theme\":2}"));
    Rig restored;
    restored.add(Receiver, 2);
    QVERIFY(loadText(restored.chart, text));
    QCOMPARE(restored.r().theme.number, int(GraphTheme::Gray));
    QCOMPARE(restored.r().showGrid, false);
    // Loading an object without a curve list still removes the curve that was there before.
    QVERIFY(restored.r().curves.isEmpty());
}

// Fault: a climb rate from -3.5 to 0.5 m/s had its zero labelled "-0.00":
// the label walk reached zero a rounding error below it.
void TestWidgetGraph::noNegativeZeroOnAnAxis()
{
    Rig rig;
    TelemetrySensor vario(Receiver, QStringLiteral("Vario"));
    vario.addVar(
        series(1, "Climb", "m/s", 10000, 100, [](qint64 t) { return t <= 5000 ? -3.5 : 0.5; }), false);
    rig.load({ vario });
    rig.add(Receiver, 1);
    rig.chart.resize(600, 400);
    const QVector<PaintedText> values = textsLike(paintedTexts(rig.chart), QStringLiteral("-?\\d+\\.\\d+"));
    QStringList texts;
    for (const PaintedText& value : values)
        texts.append(value.text);
    // First makes sure that the axis really crosses zero: a negative label is painted first and a
    // plain "0.00" is there. Without this the next check would pass on an axis that has no zero at
    // all.
    QVERIFY2(texts.contains(QStringLiteral("0.00")) && texts.first().startsWith(QLatin1Char('-')),
        qPrintable(texts.join(' ')));
    // The pattern must match the whole label, so "-0.00" is caught while a true value such as
    // "-0.50" is not.
    QVERIFY2(textsLike(values, QStringLiteral("-0\\.0+")).isEmpty(), qPrintable(texts.join(' ')));
}

void TestWidgetGraph::timeLabelsApart_data()
{
    QTest::addColumn<int>("curves");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("window"); // ms
    QTest::addColumn<int>("from"); // ms
    // A plot too narrow for a second label whole beside the first shows the
    // first alone: the second would be cut at the chart's edge.
    QTest::addColumn<int>("least"); // labels
    // Fault: three curves in a narrow cell left a 60 px plot whose labels,
    // every tenth of twenty ticks, overlapped ("00l0").
    QTest::newRow("three curves in a narrow cell") << 3 << 300 << 20000 << 0 << 1;
    QTest::newRow("two curves in a narrow cell") << 2 << 250 << 20000 << 0 << 1;
    QTest::newRow("one curve at the least width") << 1 << 200 << 20000 << 0 << 1;
    // Starts at ten hours, so the labels carry an hour part and need more room than minutes and
    // seconds.
    QTest::newRow("hours") << 1 << 600 << 3600000 << 36000000 << 2;
    QTest::newRow("wide") << 1 << 1000 << 30000 << 0 << 2;
}

void TestWidgetGraph::timeLabelsApart()
{
    QFETCH(int, curves);
    QFETCH(int, width);
    QFETCH(int, window);
    QFETCH(int, from);
    QFETCH(int, least);
    Rig rig;
    const int params[] = { 1, 2, 5 };
    for (int i = 0; i < curves; ++i)
        rig.add(Receiver, params[i]);
    rig.chart.resize(width, 300);
    rig.r().timeWindow = window;
    rig.r().timeFrom = from;
    // Finds times with or without hours; the colon keeps the numbers of the value axes out.
    QVector<PaintedText> labels
        = textsLike(paintedTexts(rig.chart), QStringLiteral("-?(\\d+:)?\\d\\d:\\d\\d"));
    // Sorted from left to right, so comparing neighbours is enough and the order of painting does
    // not matter.
    std::sort(labels.begin(), labels.end(),
        [](const PaintedText& a, const PaintedText& b) { return a.rect.left() < b.rect.left(); });
    QVERIFY2(labels.size() >= least, qPrintable(QString::number(labels.size())));
    // The last label exists because at least one was required above. It must end inside the chart,
    // or it would be cut at the edge.
    QVERIFY2(labels.last().rect.right() < width, qPrintable(labels.last().text));
    for (int i = 1; i < labels.size(); ++i) {
        QVERIFY2(labels.at(i).rect.left() > labels.at(i - 1).rect.right() + 1,
            qPrintable(labels.at(i - 1).text + " " + labels.at(i).text));
    }
}

// Creates the QApplication that widgets need before the test object is built. The include after it
// must stay, because the Q_OBJECT class is declared in this source file and its moc output has to
// be compiled with it.
QTEST_MAIN(TestWidgetGraph)
#include "tst_widgetgraph.moc"
