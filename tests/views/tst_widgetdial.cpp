/*
 * Tests a dial widget from three sides: the script functions that choose its scale and needle
 * angle, the QML view fed by a loaded log, and its settings with their dialog, menu and saved
 * layout. The view tests build a Rig, drop a parameter on the dial and read the result back as
 * properties of the QML root object. Data reaches the dial through the hub's signals, so a new log
 * or a cursor move takes the same path as a drop that came before it. The scale tests need no
 * widget and call the functions through an engine of their own. The compiled-in resources have to
 * be registered before either helper is built.
 */
#include "core/Units.h"
#include "framework/WidgetManager.h"
#include "tests/framework/Prompts.h"
#include "tests/views/ValueViewTestTools.h"
#include "views/WidgetDial.h"
#include "views/WidgetDialProperties.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The dial as a layout cell wires it to the hub and the open log.
class Rig
{
public:
    // The signals are connected before the log is loaded, because Qt does not replay a signal to a
    // connection made later. The hub gets the address of the data and the dial that of the hub,
    // which fixes the order of the members below.
    Rig()
        : hub(&data)
        , dial(&hub)
    {
        QObject::connect(&data, &TelemetryData::sensorsChanged, &hub, &WidgetManager::sensorsChanged);
        QObject::connect(&hub, &WidgetManager::updateSensorsRequest, &dial, &WidgetDial::sensorsUpdated);
        QObject::connect(&hub, &WidgetManager::valueAddedRequest, &dial, &WidgetDial::dataAdded);
        QObject::connect(
            &hub, &WidgetManager::mouseOverTimestampRequest, &dial, &WidgetDial::mouseOverTimestampMoved);
        hub.registerWidget(&dial);
        loadSensors(data, gappedLog());
        // The tests that click rely on this size: the point 150, 150 is the middle of the dial.
        dial.resize(300, 300);
    }

    // Calls the view by name, so the compiler checks neither the name nor the argument types. A
    // mismatch gives only a runtime warning here, and then the comparisons after the drop fail.
    void drop(int param)
    {
        QMetaObject::invokeMethod(root(), "sensorDropped", Q_ARG(int, int(ValueSensor)), Q_ARG(int, param));
    }
    QObject* root() const { return dial.qmlRoot(); }
    // An unknown property name gives an invalid QVariant, which converts to 0, false or an empty
    // string. A comparison with such a value therefore does not prove that the property exists.
    QVariant shown(const char* name) const { return root()->property(name); }

    // Members are built in this order and destroyed in reverse, so the dial goes before the hub it
    // points to, and the hub before the data.
    TelemetryData data;
    WidgetManager hub;
    WidgetDial dial;
};

// The scale functions of the view, called through a QML engine.
class Scale
{
public:
    // Wraps the script in a small QML object, since C++ can invoke the functions of an object but
    // not those of an imported script. The made-up file name in the URL matters only for its
    // folder: the relative import of DialRange.js is resolved against it.
    Scale()
    {
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.12\n"
                          "import \"DialRange.js\" as DialRange\n"
                          "QtObject {\n"
                          "  function range(a, b, c, d) { return DialRange.dialRange(a, b, c, d) }\n"
                          "  function angle(v, a, b, c, d) { return DialRange.needleAngle(v, a, b, c, d) }\n"
                          "}\n",
            QUrl(QStringLiteral("qrc:/Qml/Qml/ScaleTest.qml")));
        // create() returns null when the component has errors, so the error text is kept for the
        // test to print. The caller owns the created object, hence the unique_ptr.
        object.reset(component.create());
        errors = component.errorString();
    }

    // Untyped QML functions take and return QVariant, so each argument is wrapped as one. A result
    // that is not an object turns into an empty map, which is how the tests recognise that no
    // scale was computed.
    QVariantMap range(double min, double max, bool autoRange, const QString& unit)
    {
        QVariant result;
        QMetaObject::invokeMethod(object.get(), "range", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, min),
            Q_ARG(QVariant, max), Q_ARG(QVariant, autoRange), Q_ARG(QVariant, unit));
        return result.toMap();
    }

    // The two ends of the drawn scale come before the range of the data. Swapping the pairs would
    // still compile, as all five are doubles.
    double angle(double value, double realMin, double realMax, double min, double max)
    {
        QVariant result;
        QMetaObject::invokeMethod(object.get(), "angle", Q_RETURN_ARG(QVariant, result),
            Q_ARG(QVariant, value), Q_ARG(QVariant, realMin), Q_ARG(QVariant, realMax), Q_ARG(QVariant, min),
            Q_ARG(QVariant, max));
        return result.toDouble();
    }

    // Declared before the object so that it outlives it: the object is destroyed while its engine
    // still exists.
    QQmlEngine engine;
    std::unique_ptr<QObject> object;
    QString errors;
};

// Built from the code point, so the degree sign does not depend on the encoding of the source
// file.
const QString Degrees = QString(QChar(0xB0));

} // namespace

// Qt Test runs the private slots as tests and calls initTestCase() once before them. A slot ending
// in _data fills the table for the slot of the same name, which then runs once per row.
class TestWidgetDial : public QObject
{
    Q_OBJECT

private slots:
    // Resources linked in from a static library are not registered by themselves. The qrc: import
    // in Scale needs them in place.
    void initTestCase() { Q_INIT_RESOURCE(views); }
    void scaleRange_data();
    void scaleRange();
    void needleAngle_data();
    void needleAngle();
    void viewShowsTheParameter();
    void titleClearsTheScale_data();
    void titleClearsTheScale();
    void scaleNumbersInTheChosenLanguage();
    void convertedParameter();
    void cursorModes();
    void noDataAndManualRange();
    void menu();
    void layout();
    void propertiesDialog();
    void propertiesOpenOnTheAutomaticRange();
};

// In these rows the step is a tenth of the largest power of ten that fits into the finished scale.
// A span of 60 contains 10 and gives 1, a span of 7 gives 0.1, and a span of 360 gives 10.
void TestWidgetDial::scaleRange_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("autoRange");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("realMin");
    QTest::addColumn<double>("realMax");
    QTest::addColumn<double>("realStep");
    QTest::addColumn<int>("decimals");

    // A range on both sides of zero becomes symmetric, sized by the end farther from zero: 7.5 is
    // rounded up to 10, which gives -10 to 10.
    QTest::newRow("symmetric") << -3.2 << 7.5 << true << "V" << -10.0 << 10.0 << 1.0 << 0;
    // A range on one side of zero is extended to zero, here at the bottom and in the next row at
    // the top.
    QTest::newRow("positive") << 12.0 << 57.0 << true << "m" << 0.0 << 60.0 << 1.0 << 0;
    QTest::newRow("negative") << -7.0 << -2.0 << true << "m" << -7.0 << 0.0 << 0.1 << 0;
    // Degrees may close the full circle: 350 goes up to 360. When the range crosses zero, as in
    // the next row, 350 stays and is mirrored.
    QTest::newRow("degrees") << 10.0 << 350.0 << true << Degrees << 0.0 << 360.0 << 10.0 << 0;
    QTest::newRow("degrees symmetric") << -20.0 << 350.0 << true << Degrees << -350.0 << 350.0 << 10.0 << 0;
    QTest::newRow("small") << 0.0 << 0.5 << true << "V" << 0.0 << 0.5 << 0.01 << 1;
    QTest::newRow("manual") << 2.0 << 9.0 << false << "V" << 2.0 << 9.0 << 0.1 << 0;
    // Manual limits are rounded outward as well, here to tens: -13 becomes -20 and 17 becomes 20.
    // In the row above, 2 and 9 are already whole units and stay.
    QTest::newRow("manual rounded") << -13.0 << 17.0 << false << "V" << -20.0 << 20.0 << 1.0 << 0;
    QTest::newRow("manual degrees") << 5.0 << 95.0 << false << Degrees << 5.0 << 95.0 << 1.0 << 0;
}

void TestWidgetDial::scaleRange()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, autoRange);
    QFETCH(QString, unit);
    Scale scale;
    // Stops the row with the QML error text if the component did not load, before the null object
    // is used.
    QVERIFY2(scale.object, qPrintable(scale.errors));
    const QVariantMap range = scale.range(min, max, autoRange, unit);
    QFETCH(double, realMin);
    QFETCH(double, realMax);
    QFETCH(double, realStep);
    QFETCH(int, decimals);
    // A tolerance is used because QCOMPARE on doubles is relative and would accept nothing but an
    // exact 0 where 0 is expected. The step gets a tighter limit, since it can be as small as
    // 0.01.
    QVERIFY(std::fabs(range.value("min").toDouble() - realMin) < 1e-9);
    QVERIFY(std::fabs(range.value("max").toDouble() - realMax) < 1e-9);
    QVERIFY(std::fabs(range.value("step").toDouble() - realStep) < 1e-12);
    QCOMPARE(range.value("decimals").toInt(), decimals);
}

void TestWidgetDial::needleAngle_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("angle");
    // The scale -10 ... 10.
    QTest::newRow("middle") << 0.0 << -3.0 << 7.0 << 0.0;
    // With 0 at the middle and -10 at -130 degrees, one unit turns the needle by 13 degrees.
    QTest::newRow("lower end") << -10.0 << -3.0 << 7.0 << -130.0;
    // Above the scale the needle stops at 133, a little past the 130 degrees that belong to 10.
    // Below, it stops exactly at the end.
    QTest::newRow("far above") << 1000.0 << -3.0 << 7.0 << 133.0;
    QTest::newRow("far below") << -1000.0 << -3.0 << 7.0 << -130.0;
    // With equal minimum and maximum the needle rests in the middle, although 5 on this scale
    // would otherwise give 65 degrees.
    QTest::newRow("no range") << 5.0 << 4.0 << 4.0 << 0.0;
}

void TestWidgetDial::needleAngle()
{
    QFETCH(double, value);
    QFETCH(double, min);
    QFETCH(double, max);
    Scale scale;
    // QTEST compares with the column named here, so the expected angle needs no QFETCH.
    QTEST(scale.angle(value, -10, 10, min, max), "angle");
    // Nothing in the automatic range leaves the previous scale.
    QVERIFY(scale.range(5, 5, true, QStringLiteral("V")).isEmpty());
    QVERIFY(scale.range(0, 0, true, QStringLiteral("V")).isEmpty());
}

void TestWidgetDial::viewShowsTheParameter()
{
    // Also pins a fault that the leak check at exit shows: a closed view kept
    // the megabytes of its rendered images.
    WarningRecorder recorder;
    // Built after the recorder, so that warnings raised while the view loads also count in the
    // final check.
    Rig rig;
    rig.dial.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.dial));
    QCOMPARE(rig.dial.status(), QQuickWidget::Ready);
    QVERIFY(rig.root());
    QQuickItem* hint = rig.root()->findChild<QQuickItem*>(QStringLiteral("hint"));
    QVERIFY(hint && hint->isVisible());

    QWidget other;
    rig.hub.registerWidget(&other);
    // Another widget is made active first. Otherwise the check after the drop could not tell
    // whether the drop had changed the active widget.
    rig.hub.setActiveWidget(&other);
    rig.drop(1);
    // A drop does not make the dial the active window.
    QCOMPARE(rig.hub.activeWidget(), &other);
    QCOMPARE(rig.dial.shownVar(), rig.data.package().findVar(TelemetrySimplePair(ValueSensor, 1)));
    QCOMPARE(rig.shown("sensorLoaded").toBool(), true);
    QCOMPARE(rig.shown("name").toString(), QStringLiteral("Speed"));
    QCOMPARE(rig.shown("unit").toString(), QStringLiteral("km/h"));
    QCOMPARE(rig.shown("min").toDouble(), 0.0);
    QCOMPARE(rig.shown("max").toDouble(), 260.0);
    // The needle starts at the last sample, which in this log is also the maximum.
    QCOMPARE(rig.shown("value").toDouble(), 260.0);
    // The view computed its scale: 0 ... 300 in steps of 100.
    QCOMPARE(rig.shown("realMin").toDouble(), 0.0);
    QCOMPARE(rig.shown("realMax").toDouble(), 300.0);
    QCOMPARE(rig.shown("realStep").toDouble(), 10.0);
    // Polls for a while instead of checking once, since the hint may disappear only after events
    // have been processed.
    QTRY_VERIFY(!hint->isVisible());
    QQuickItem* label = rig.root()->findChild<QQuickItem*>(QStringLiteral("label"));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->property("text").toString(), QStringLiteral("Speed"));
    QQuickItem* unit = rig.root()->findChild<QQuickItem*>(QStringLiteral("unit"));
    QVERIFY(unit && unit->isVisible());
    QCOMPARE(unit->property("text").toString(), QStringLiteral("[km/h]"));

    // A click gives the dial the focus.
    QTest::mouseClick(&rig.dial, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    QCOMPARE(rig.hub.activeWidget(), &rig.dial);
    QVERIFY2(recorder.warnings.isEmpty(), qPrintable(recorder.warnings.join(QLatin1Char('\n'))));
}

void TestWidgetDial::titleClearsTheScale_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << QSize(220, 220);
    QTest::newRow("default") << QSize(300, 300);
    QTest::newRow("large") << QSize(500, 500);
    QTest::newRow("wide") << QSize(600, 300);
}

void TestWidgetDial::titleClearsTheScale()
{
    // Fault pinned: the parameter's name covered the numbers at the ends of the scale.
    QFETCH(QSize, size);
    Rig rig;
    // Replaces the log of the Rig with one whose parameter has a long name, the hard case for the
    // space between the ends of the scale.
    loadSensors(rig.data, gappedLog(QStringLiteral("Vertical speed average")));
    rig.dial.resize(size);
    rig.dial.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.dial));
    rig.drop(1);
    QVariant labels;
    QVERIFY(QMetaObject::invokeMethod(rig.root(), "scaleLabels", Q_RETURN_ARG(QVariant, labels)));
    const QVariantList numbers = labels.toList();
    // 0, 100, 200 and 300, the first and the last at the ends of the scale.
    QCOMPARE(numbers.size(), 4);
    for (const char* name : { "label", "unit" }) {
        const QQuickItem* text = rig.root()->findChild<QQuickItem*>(QLatin1String(name));
        QVERIFY(text && text->isVisible());
        // x() and y() are relative to the parent item, so the comparison holds only while the
        // texts and the scale numbers share one origin.
        const QRectF box(text->x(), text->y(), text->width(), text->height());
        // An empty rectangle intersects nothing, so a text collapsed to no height would pass the
        // overlap check without this line.
        QVERIFY(box.height() >= 10);
        for (const QVariant& number : numbers) {
            const QVariantMap n = number.toMap();
            const QRectF drawn(n.value("x").toDouble(), n.value("y").toDouble(), n.value("width").toDouble(),
                n.value("height").toDouble());
            // Rectangles that only touch along an edge do not intersect, so adjoining texts pass.
            QVERIFY2(!box.intersects(drawn),
                qPrintable(QStringLiteral("%1 covers %2").arg(name, n.value("text").toString())));
        }
    }
}

// Fault: the scale's numbers were written with a point whatever language
// the program was given: "0.5" beside charts and tables that write "0,5".
void TestWidgetDial::scaleNumbersInTheChosenLanguage()
{
    // A default-constructed QLocale takes the current default, which is what has to be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    // A failing QVERIFY or QCOMPARE returns from the function at once. The guard restores the
    // locale on that way out too, so later tests are not run in German.
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    Rig rig;
    TelemetrySensor sensor(ValueSensor, QStringLiteral("V"));
    sensor.addVar(integerSeries(1, "Climb", "m/s", { { 0, 0 }, { 100, 1 } }), false);
    loadSensors(rig.data, { sensor });
    rig.dial.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.dial));
    rig.drop(1);
    QVariant labels;
    QVERIFY(QMetaObject::invokeMethod(rig.root(), "scaleLabels", Q_RETURN_ARG(QVariant, labels)));
    QStringList numbers;
    for (const QVariant& label : labels.toList())
        numbers << label.toMap().value(QStringLiteral("text")).toString();
    // A tenth between two numbers, from 0 to 1.
    QCOMPARE(numbers.size(), 11);
    QCOMPARE(numbers.at(5), QStringLiteral("0,5"));
    QCOMPARE(numbers.last(), QStringLiteral("1,0"));
}

void TestWidgetDial::convertedParameter()
{
    // The needle, the range and the label all use the display unit.
    Rig rig;
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    // The last sample is neither the smallest nor the largest, so value, minimum and maximum
    // cannot be mistaken for one another. At about 2.23694 mph for 1 m/s, 10 becomes 22.3694, 5
    // becomes 11.1847 and 40 becomes 89.4776.
    TelemetryVar speed
        = integerSeries(1, "Airspeed", "m/s", { { 0, 20 }, { 100, 5 }, { 200, 40 }, { 300, 10 } });
    speed.setConversion(UnitSpeed, 3);
    sensor.addVar(speed, false);
    loadSensors(rig.data, { sensor });
    rig.drop(1);
    // The expected figures are rounded to four decimals, so an exact comparison would fail.
    const auto near = [](double shown, double expected) { return std::fabs(shown - expected) < 1e-3; };
    QCOMPARE(rig.shown("unit").toString(), QStringLiteral("mph"));
    QVERIFY2(near(rig.shown("value").toDouble(), 22.3694), qPrintable(rig.shown("value").toString()));
    QVERIFY2(near(rig.shown("min").toDouble(), 11.1847), qPrintable(rig.shown("min").toString()));
    QVERIFY2(near(rig.shown("max").toDouble(), 89.4776), qPrintable(rig.shown("max").toString()));
    // The scale covers the range in mph.
    QCOMPARE(rig.shown("realMin").toDouble(), 0.0);
    QVERIFY(rig.shown("realMax").toDouble() >= 89.4776);
    QQuickItem* unit = rig.root()->findChild<QQuickItem*>(QStringLiteral("unit"));
    QCOMPARE(unit->property("text").toString(), QStringLiteral("[mph]"));

    // Under the cursor too.
    rig.hub.mouseOverTimestampMoved(200, true);
    QVERIFY2(near(rig.shown("value").toDouble(), 89.4776), qPrintable(rig.shown("value").toString()));
    // The properties open on the range in mph.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<WidgetDialProperties*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    // This call does not return until the dialog closes. The timer must therefore be started
    // first: it fires in the dialog's own event loop and rejects it there.
    QMetaObject::invokeMethod(&rig.dial, "propertiesOpen");
    QVERIFY(near(rig.dial.dialProperties().min, 11.1847));
    QVERIFY(near(rig.dial.dialProperties().max, 89.4776));
}

void TestWidgetDial::cursorModes()
{
    Rig rig;
    rig.drop(1);
    QCOMPARE(rig.shown("value").toDouble(), 260.0);
    // In latest mode only a fixed cursor moves the needle.
    rig.hub.mouseOverTimestampMoved(400, false);
    QCOMPARE(rig.shown("value").toDouble(), 260.0);
    rig.hub.mouseOverTimestampMoved(400, true);
    QCOMPARE(rig.shown("value").toDouble(), 40.0);
    // A cursor after the last sample, or none, leaves the needle where it was.
    rig.hub.mouseOverTimestampMoved(5000, true);
    QCOMPARE(rig.shown("value").toDouble(), 40.0);
    rig.hub.mouseOverTimestampMoved(-1, false);
    QCOMPARE(rig.shown("value").toDouble(), 40.0);

    // Only the cursor mode is changed, so the cursor that is not fixed, ignored above, now moves
    // the needle.
    DialProperties cursorMode;
    cursorMode.displayLatest = false;
    rig.dial.setProperties(cursorMode);
    rig.hub.mouseOverTimestampMoved(150, false);
    QCOMPARE(rig.shown("value").toDouble(), 15.0);
}

void TestWidgetDial::noDataAndManualRange()
{
    Rig rig;
    // A parameter the log lacks shows the empty state, then the parameter once a log has it.
    rig.drop(9);
    QVERIFY(!rig.dial.shownVar());
    // The view counts as loaded once a parameter is assigned, even if the log has no data for it.
    QCOMPARE(rig.shown("sensorLoaded").toBool(), true);
    QCOMPARE(rig.shown("max").toDouble(), 0.0);
    DialProperties manual;
    manual.autoRange = false;
    manual.min = 10;
    manual.max = 30;
    rig.dial.setProperties(manual);
    QCOMPARE(rig.shown("min").toDouble(), 10.0);
    QCOMPARE(rig.shown("max").toDouble(), 30.0);
    // Without data the needle stands in the middle of the manual range, (10 + 30) / 2 = 20.
    QCOMPARE(rig.shown("value").toDouble(), 20.0);
    QCOMPARE(rig.shown("autoRange").toBool(), false);

    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(integerSeries(9, "Rpm", "1/min", { { 0, 12 }, { 100, 18 } }), false);
    // No second drop follows: the dial remembers parameter 9 and finds it when the hub reports the
    // new log.
    loadSensors(rig.data, { sensor });
    QCOMPARE(rig.shown("name").toString(), QStringLiteral("Rpm"));
    QCOMPARE(rig.shown("value").toDouble(), 18.0);
    // The manual limit stays, although the smallest sample is 12.
    QCOMPARE(rig.shown("min").toDouble(), 10.0);
}

void TestWidgetDial::menu()
{
    Rig rig;
    rig.drop(3);
    Prompts prompts;
    // The answer is queued before the menu opens, because the menu is answered during the call
    // that shows it.
    prompts.queue(true, QStringLiteral("Values under cursor"));
    QMetaObject::invokeMethod(rig.root(), "popupMenu");
    QCOMPARE(prompts.asked.at(0).entries,
        QStringList({ "Latest values", "Values under cursor", "Properties...", "Remove sensor" }));
    QVERIFY(!rig.dial.dialProperties().displayLatest);

    prompts.queue(true, QStringLiteral("Remove sensor"));
    QMetaObject::invokeMethod(rig.root(), "popupMenu");
    // Removing clears the assignment itself, unlike a missing parameter, which stays assigned and
    // only has nothing to show.
    QCOMPARE(rig.dial.sensor(), 0);
    QVERIFY(!rig.dial.shownVar());
    QCOMPARE(rig.shown("sensorLoaded").toBool(), false);
    QCOMPARE(prompts.unexpected, 0);
}

void TestWidgetDial::layout()
{
    Rig rig;
    rig.drop(1);
    DialProperties p;
    p.autoRange = false;
    p.min = -1.5;
    p.max = 0.29;
    p.displayLatest = false;
    rig.dial.setProperties(p);
    // 0.29 x 100 lies just below 29 in double arithmetic.
    const QByteArray text = layoutText(&rig.dial, false);
    // The limits are stored as whole hundredths with the fraction cut off: -1.5 becomes -150, and
    // 0.29 becomes 28. That is why the restored maximum below is 0.28. Changing the rounding
    // changes this text and the reloaded value together.
    QCOMPARE(text, QByteArray("{\"Type\":\"Dial\",\"Sensor\":65537,\"Param\":1,\"Props\":[0,-150,28,0]}"));
    QCOMPARE(layoutText(&rig.dial, true), QByteArray("{\"Type\":\"Dial\"}"));

    Rig restored;
    QVERIFY(loadLayoutText(&restored.dial, text));
    QCOMPARE(restored.dial.parameter(), 1);
    QCOMPARE(restored.dial.dialProperties().max, 0.28);
    QCOMPARE(restored.dial.dialProperties().min, -1.5);
    QVERIFY(!restored.dial.dialProperties().autoRange);
    QCOMPARE(restored.shown("sensorLoaded").toBool(), true);
    QCOMPARE(restored.shown("firstLoad").toBool(), false);
    QCOMPARE(restored.shown("name").toString(), QStringLiteral("Speed"));

    // A layout without its parameter leaves a fresh dial as it was.
    Rig fresh;
    // This text has a Param but no Sensor. Loading still succeeds, yet the Props are skipped too,
    // so the automatic range stays on.
    QVERIFY(loadLayoutText(&fresh.dial, "{\"Type\":\"Dial\",\"Param\":1,\"Props\":[0,100,200,0]}"));
    QCOMPARE(fresh.dial.parameter(), 0);
    QVERIFY(fresh.dial.dialProperties().autoRange);
    QCOMPARE(fresh.shown("sensorLoaded").toBool(), false);
}

void TestWidgetDial::propertiesDialog()
{
    DialProperties start;
    start.autoRange = false;
    start.min = 1;
    start.max = 5.05;
    WidgetDialProperties dialog(start);
    QSignalSpy changes(&dialog, &WidgetDialProperties::propertiesChanged);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dial properties"));
    QCOMPARE(dialog.minimumBox()->value(), 1.0);
    QCOMPARE(dialog.maximumBox()->value(), 5.05);
    QVERIFY(dialog.minimumBox()->isEnabled());
    QCOMPARE(changes.count(), 0);

    // The range never gets narrower than 0.1.
    dialog.minimumBox()->setValue(5.0);
    // The edited box gives way, not the other one: 5.05 - 0.1 = 4.95. The correction sends no
    // second signal, as the count below shows.
    QCOMPARE(dialog.minimumBox()->value(), 4.95);
    QCOMPARE(changes.count(), 1);
    QVERIFY(std::fabs(changes.last().at(0).value<DialProperties>().min - 4.95) < 1e-9);
    dialog.maximumBox()->setValue(4.0);
    // The same rule from the other side: 4.0 is raised to 4.95 + 0.1, which is the old maximum
    // again.
    QVERIFY(std::fabs(dialog.editedProperties().max - 5.05) < 1e-9);
    dialog.autoRangeBox()->setChecked(true);
    QVERIFY(!dialog.minimumBox()->isEnabled());
    QVERIFY(changes.last().at(0).value<DialProperties>().autoRange);

    // Cancel sends the record the dialog opened with.
    dialog.reject();
    // The edits were already sent as they were made, so cancelling has to send the opening values
    // once more to undo them for the receiver.
    const DialProperties last = changes.last().at(0).value<DialProperties>();
    QCOMPARE(last.min, 1.0);
    QCOMPARE(last.max, 5.05);
    QVERIFY(!last.autoRange);

    // Switching automatic range off widens a range that is too narrow.
    WidgetDialProperties narrow(DialProperties {});
    // The default record has automatic range on, so this is a real change and triggers the
    // correction of the limits.
    narrow.autoRangeBox()->setChecked(false);
    QVERIFY(std::fabs(narrow.editedProperties().max - 0.1) < 1e-9);
    QCOMPARE(narrow.maximumBox()->value(), 0.1);
}

void TestWidgetDial::propertiesOpenOnTheAutomaticRange()
{
    Rig rig;
    rig.drop(1);
    QMetaObject::Connection watcher;
    // The dialog runs modally: cancel it once it shows.
    QTimer::singleShot(0, [] {
        // The cast gives null for any other modal window, which is then left alone.
        if (auto* dialog = qobject_cast<WidgetDialProperties*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QMetaObject::invokeMethod(&rig.dial, "propertiesOpen");
    // The opening copied the automatic range, and Cancel keeps it.
    QCOMPARE(rig.dial.dialProperties().min, 0.0);
    QCOMPARE(rig.dial.dialProperties().max, 260.0);
    // Only the limits were copied. The mode stays automatic, so the dial goes on following its
    // data.
    QVERIFY(rig.dial.dialProperties().autoRange);
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestWidgetDial)
#include "tst_widgetdial.moc"
