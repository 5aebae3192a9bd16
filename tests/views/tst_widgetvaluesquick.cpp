/*
 * Tests a value list widget and its model from two sides: the model alone, fed with variables of a
 * loaded log, and the whole widget wired to a hub. In the wired tests a variable or cursor time
 * usually goes into the hub, whose signals reach the widget, and the result is read back from the
 * model, the QML items, the menu entries or the saved layout text. The model deals in pointers to
 * variables that the loaded package owns, so tests load first and look variables up afterwards.
 * Prompt answers have to be queued before the menu that uses them is opened.
 */
#include "framework/SensorDragData.h"
#include "framework/WidgetManager.h"
#include "tests/framework/Prompts.h"
#include "tests/framework/ShownText.h"
#include "tests/views/ValueViewTestTools.h"
#include "views/SensorModel.h"
#include "views/WidgetValuesQuick.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

// Lets a QVariant hold this pointer type, which exchangeIsAnnounced needs to read the arguments
// its signal spy recorded.
Q_DECLARE_METATYPE(const TelemetryVar*)

namespace {

// The value list as a layout cell wires it to the hub and the open log.
class Rig
{
public:
    Rig()
        : hub(&data)
        , values(&hub)
    {
        // The signals are connected before loadSensors runs, so that whatever the load announces
        // can already travel from the data through the hub to the list.
        QObject::connect(&data, &TelemetryData::sensorsChanged, &hub, &WidgetManager::sensorsChanged);
        QObject::connect(&hub, &WidgetManager::addSensorRequest, &values, &WidgetValuesQuick::addData);
        QObject::connect(
            &hub, &WidgetManager::updateSensorsRequest, &values, &WidgetValuesQuick::sensorsUpdated);
        QObject::connect(&hub, &WidgetManager::mouseOverTimestampRequest, &values,
            &WidgetValuesQuick::mouseOverTimestampMoved);
        // Tests that add variables without calling setActiveWidget rely on this: the hub adds to
        // its active widget, and after this registration that is the list.
        hub.registerWidget(&values);
        loadSensors(data, gappedLog());
        values.resize(300, 400);
    }

    const TelemetryVar* var(int param) const
    {
        // Looked up again at each call, so that after another loadSensors the pointer comes from
        // the package as it is now and not from the earlier log.
        return data.package().findVar(TelemetrySimplePair(ValueSensor, uint32_t(param)));
    }
    void add(int param) { hub.addSensorToActiveWidget(var(param)); }
    SensorModel* model() const { return values.sensorModel(); }
    QString value(int row) const
    {
        return model()->data(model()->index(row), SensorModel::ValueRole).toString();
    }

    // The order of these three matters: the hub is built on the data and the list on the hub.
    // Destruction runs the other way, so the list goes while the hub and the data still exist.
    TelemetryData data;
    WidgetManager hub;
    WidgetValuesQuick values;
};

QList<TelemetrySimplePair> pairsOf(std::initializer_list<int> params)
{
    QList<TelemetrySimplePair> pairs;
    for (const int param : params)
        pairs.append(TelemetrySimplePair(ValueSensor, uint32_t(param)));
    return pairs;
}

// The visual items below an item with that object name, delegates included.
void collectItems(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
{
    // childItems() follows the visual tree. Items a QML view creates for its rows need not be
    // QObject children of the root, so findChildren() could miss them.
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        collectItems(child, name, found);
    }
}

// The texts of the view's items with that object name, top to bottom.
QStringList itemTexts(QObject* root, const QString& name)
{
    QList<QQuickItem*> items;
    // The root must be a QQuickItem: for another object the cast gives null, which collectItems
    // would dereference.
    collectItems(qobject_cast<QQuickItem*>(root), name, items);
    // Child order need not be the order on screen. An item's own y is relative to its parent, so
    // positions are compared in scene coordinates; items at the same height come in no fixed
    // order.
    std::sort(items.begin(), items.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    QStringList texts;
    for (QQuickItem* item : items)
        texts.append(item->property("text").toString());
    return texts;
}

} // namespace

class TestWidgetValuesQuick : public QObject
{
    Q_OBJECT

private slots:
    // The declaration above works at compile time; a signal spy also needs the type registered at
    // run time to record arguments of it.
    void initTestCase() { qRegisterMetaType<const TelemetryVar*>(); }
    void roles();
    void cursorValues_data();
    void cursorValues();
    void recordedLogsHaveNoLatestValues();
    void exchangeIsAnnounced_data();
    void exchangeIsAnnounced();
    void viewShowsCards();
    void logTextsShownAsWritten();
    void dropsFromTheTree();
    void addingMovesToTheEnd();
    void cursorModes();
    void menu();
    void layout();
};

void TestWidgetValuesQuick::roles()
{
    TelemetryData data;
    loadSensors(data, gappedLog());
    SensorModel model(&data.package());
    // Attached while the model is still empty, so that the insertions below are checked as well; a
    // broken model rule then fails this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const TelemetryVar* temp = data.package().findVar(TelemetrySimplePair(ValueSensor, 2));
    // A variable whose sensor id is not in the package and which has no samples: its card must
    // show " - " as the sensor's name and a null minimum.
    TelemetryVar orphan(7, QStringLiteral("Lost"), QStringLiteral("m"));
    orphan.setSensorId(99);
    model.addSensor(temp);
    model.addSensor(&orphan);
    const QHash<int, QByteArray> names = model.roleNames();
    QCOMPARE(names.size(), 9);
    // Qt::UserRole is 256, so the nine roles run from 257 to 265; these two lines pin both ends,
    // which keeps a role from shifting unnoticed.
    QCOMPARE(names.value(257), QByteArray("label"));
    QCOMPARE(names.value(265), QByteArray("name"));
    const QModelIndex index = model.index(0);
    QCOMPARE(model.data(index, SensorModel::LabelRole).toString(), QStringLiteral("Temp"));
    QCOMPARE(model.data(index, SensorModel::UnitRole).toString(), QString::fromUtf8("\u00B0C"));
    // In this log Temp is lowest at sample 0 and highest at sample 2, so the expected texts are
    // made from those samples.
    QCOMPARE(model.data(index, SensorModel::MinimumRole).toString(),
        TelemetryValue::toString(temp->values().at(0), temp, true));
    QCOMPARE(model.data(index, SensorModel::MaximumRole).toString(),
        TelemetryValue::toString(temp->values().at(2), temp, true));
    QCOMPARE(model.data(index, SensorModel::IdRole).toUInt(), uint(ValueSensor));
    QCOMPARE(model.data(index, SensorModel::ParamRole).toInt(), 2);
    QCOMPARE(model.data(index, SensorModel::DecimalsRole).toInt(), 0);
    QCOMPARE(model.data(index, SensorModel::NameRole).toString(), QStringLiteral("Receiver"));
    QCOMPARE(model.data(model.index(1), SensorModel::NameRole).toString(), QStringLiteral(" - "));
    QVERIFY(model.data(model.index(1), SensorModel::MinimumRole).toString().isNull());
    // The model answers only for its own roles, and a row past the end gives a null variable
    // instead of reading outside the list.
    QVERIFY(!model.data(index, Qt::DisplayRole).isValid());
    QCOMPARE(model.sensorAt(1), &orphan);
    QCOMPARE(model.sensorAt(2), nullptr);
}

void TestWidgetValuesQuick::cursorValues_data()
{
    QTest::addColumn<qint64>("cursor");
    QTest::addColumn<QString>("value"); // samples at 500, 1000, 4000 and 9000 ms

    // A cursor ahead of the log takes the first sample, 5 at 500 ms.
    QTest::newRow("before the first sample") << qint64(100) << "5 km/h";
    QTest::newRow("on a sample") << qint64(1000) << "10 km/h";
    // A sample holds for less than 2500 ms: 3499 - 1000 = 2499 still shows 10, while 3500 - 1000 =
    // 2500 shows a dash, although the next sample is just 500 ms ahead.
    QTest::newRow("2499 ms after a sample") << qint64(3499) << "10 km/h";
    QTest::newRow("2500 ms after a sample") << qint64(3500) << "-";
    // Past the end the holding time does not count: one millisecond after the last sample there is
    // already no value.
    QTest::newRow("after the last sample") << qint64(9001) << "-";
    QTest::newRow("no cursor") << qint64(-1) << "-";
}

void TestWidgetValuesQuick::cursorValues()
{
    QFETCH(qint64, cursor);
    TelemetryData data;
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(
        integerSeries(1, "Speed", "km/h", { { 500, 5 }, { 1000, 10 }, { 4000, 40 }, { 9000, 90 } }), false);
    loadSensors(data, { sensor });
    SensorModel model(&data.package());
    // Taken from the package after the load, since that is the package the model was given; the
    // local sensor is a separate object.
    const TelemetryVar* speed = &data.package().sensors().at(0).vars().at(0);
    model.addSensor(speed);
    // Created after addSensor, so it counts the cursor change alone. One notice naming just
    // ValueRole is expected, even for the rows that end in a dash, so that a view need not read
    // titles and extremes again.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCursorTime(cursor, false);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int> { SensorModel::ValueRole });
    QTEST(model.data(model.index(0), SensorModel::ValueRole).toString(), "value");
}

void TestWidgetValuesQuick::recordedLogsHaveNoLatestValues()
{
    TelemetryData data;
    loadSensors(data, gappedLog());
    SensorModel model(&data.package());
    const TelemetryVar* speed = data.package().findVar(TelemetrySimplePair(ValueSensor, 1));
    model.addSensor(speed);
    QVERIFY(model.isDisplayLatest());
    // A new model starts in latest mode, and a log read from a file has no latest value to give,
    // even though the variable has samples.
    QCOMPARE(model.valueText(speed), QStringLiteral("-"));
    // Before any cursor the model shows the values at 0 ms.
    model.setDisplayLatest(false);
    QCOMPARE(model.valueText(speed), TelemetryValue::toString(speed->values().at(0), speed, true));
    // A variable without samples has nothing to look up at any time and must give the dash too.
    TelemetryVar empty(5, QStringLiteral("None"), QStringLiteral("m"));
    QCOMPARE(model.valueText(&empty), QStringLiteral("-"));
}

void TestWidgetValuesQuick::exchangeIsAnnounced_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("order"); // parameters after the exchange
    QTest::newRow("neighbours down") << 0 << 1 << QList<int> { 2, 1, 3, 4 };
    QTest::newRow("neighbours up") << 2 << 1 << QList<int> { 1, 3, 2, 4 };
    // Rows 0 and 3 change places and those between stay: 1 2 3 4 becomes 4 2 3 1. Moving row 0 to
    // the end would give 2 3 4 1. For neighbours both give the same order, so the far rows are
    // what tell them apart.
    QTest::newRow("far down") << 0 << 3 << QList<int> { 4, 2, 3, 1 };
    QTest::newRow("far up") << 3 << 1 << QList<int> { 1, 4, 3, 2 };
}

void TestWidgetValuesQuick::exchangeIsAnnounced()
{
    // Fault pinned: an exchange of two rows was announced as the move of one.
    QFETCH(int, source);
    QFETCH(int, position);
    QFETCH(QList<int>, order);
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    for (int param = 1; param <= 4; ++param)
        sensor.addVar(TelemetryVar(param, QStringLiteral("P%1").arg(param), QStringLiteral("m")), false);
    // The model is given addresses of the variables in here, so this vector is declared before the
    // model and outlives it; being const, it cannot detach and move them.
    const SensorVector sensors { sensor };
    SensorModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const TelemetryVar& var : sensors.at(0).vars())
        model.addSensor(&var);

    // A view that follows the notices must end in the model's order.
    QStringList mirror { "P1", "P2", "P3", "P4" };
    QObject::connect(&model, &QAbstractItemModel::rowsMoved,
        [&mirror](const QModelIndex&, int first, int, const QModelIndex&, int destination) {
            // rowsMoved gives the destination as counted before the row is taken out, so a
            // downward move lands one lower. An exchange of rows 0 and 3 can be told as two moves:
            // 0 to destination 4 makes move(0, 3) and 2 3 4 1, then 2 to destination 0 makes 4 2 3
            // 1.
            mirror.move(first, destination > first ? destination - 1 : destination);
        });
    QSignalSpy swapped(&model, &SensorModel::sensorsSwapped);
    QVERIFY(model.move(source, position));
    QStringList expected;
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(model.sensorAt(row)->param(), order.at(row));
        expected.append(model.sensorAt(row)->label());
    }
    QCOMPARE(mirror, expected);
    // However many row moves it takes, the exchange is told once, with the variable that started
    // at source first. For 0 and 3 that is parameter 1, then parameter 4.
    QCOMPARE(swapped.count(), 1);
    QCOMPARE(swapped.at(0).at(0).value<const TelemetryVar*>(), model.sensorAt(position));
    QCOMPARE(swapped.at(0).at(1).value<const TelemetryVar*>(), model.sensorAt(source));

    // Refused: a row exchanged with itself, and position 4, which is one past the last of four
    // rows and does not mean "append".
    QVERIFY(!model.move(1, 1));
    QVERIFY(!model.move(0, 4));
}

void TestWidgetValuesQuick::viewShowsCards()
{
    // Made before the rig, so that warnings given while the QML loads are recorded too.
    WarningRecorder recorder;
    Rig rig;
    rig.values.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.values));
    QCOMPARE(rig.values.status(), QQuickWidget::Ready);
    QObject* root = rig.values.qmlRoot();
    QVERIFY(root);
    QQuickItem* hint = root->findChild<QQuickItem*>(QStringLiteral("hint"));
    QVERIFY(hint && hint->isVisible());

    rig.add(1);
    rig.add(3);
    // The cursor is fixed (true) because the list starts in latest mode, where a hovering one
    // would be ignored.
    rig.values.mouseOverTimestampMoved(150, true);
    // The items follow the model through the event loop, so the comparison is retried instead of
    // made once.
    QTRY_COMPARE(itemTexts(root, QStringLiteral("valueText")), QStringList({ "15 km/h", "5 V" }));
    QTRY_VERIFY(!hint->isVisible());
    QVERIFY2(recorder.warnings.isEmpty(), qPrintable(recorder.warnings.join(QLatin1Char('\n'))));
}

// Names, labels and units come from the log: markup in them is neither laid
// out nor followed, and an "&" marks no shortcut letter in the menu.
void TestWidgetValuesQuick::logTextsShownAsWritten()
{
    WarningRecorder recorder;
    Rig rig;
    const QString label = QStringLiteral("<b>Alt</b> &<a href=\"x\">up</a>");
    TelemetrySensor sensor(ValueSensor, QStringLiteral("<i>Rx</i>"));
    sensor.addVar(integerSeries(1, label, QStringLiteral("<u>m</u>"), { { 0, 5 }, { 100, 7 } }), false);
    // Replaces the log the rig loaded, and comes before add(1), which would otherwise find that
    // log's Speed.
    loadSensors(rig.data, { sensor });
    rig.values.resize(600, 300);
    rig.values.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.values));
    rig.add(1);
    rig.values.mouseOverTimestampMoved(100, true);
    QObject* root = rig.values.qmlRoot();
    QTRY_COMPARE(itemTexts(root, QStringLiteral("valueText")), QStringList({ "7 <u>m</u>" }));
    QCOMPARE(itemTexts(root, QStringLiteral("cardTitle")), QStringList({ "<i>Rx</i>: " + label }));
    QCOMPARE(itemTexts(root, QStringLiteral("minimumText")), QStringList({ "Min: 5 <u>m</u>" }));
    QCOMPARE(itemTexts(root, QStringLiteral("maximumText")), QStringList({ "Max: 7 <u>m</u>" }));
    // The text property returns the source string whether or not markup is interpreted, so the
    // comparisons above cannot tell. The layout of each item has to be checked as well.
    for (const char* name : { "cardTitle", "valueText", "minimumText", "maximumText" }) {
        QList<QQuickItem*> items;
        collectItems(qobject_cast<QQuickItem*>(root), name, items);
        QCOMPARE(items.size(), 1);
        QVERIFY2(laidOutAsWritten(items.first()), name);
    }

    Prompts prompts;
    // The menu is dismissed, as only its entries matter here. The call below returns after the
    // menu has been answered, so the entries can be read at once.
    prompts.queue(false);
    QMetaObject::invokeMethod(root, "popupMenu", Q_ARG(int, 0));
    QString remove = prompts.asked.at(0).entries.at(2);
    // A single "&" would mark a shortcut letter, so the entry must carry "&&". This check has to
    // come before the next line, where replace() changes the string itself.
    QCOMPARE(QKeySequence::mnemonic(remove), QKeySequence());
    QCOMPARE(remove.replace(QStringLiteral("&&"), QStringLiteral("&")), "Remove \"" + label + "\"");
    QVERIFY2(recorder.warnings.isEmpty(), qPrintable(recorder.warnings.join(QLatin1Char('\n'))));
}

void TestWidgetValuesQuick::dropsFromTheTree()
{
    WarningRecorder recorder;
    Rig rig;
    QWidget other;
    rig.hub.registerWidget(&other);
    // With another widget active, the test can tell that the drop both adds to the list it lands
    // on and makes that list the active one.
    rig.hub.setActiveWidget(&other);
    rig.values.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.values));

    // Drag events do not take ownership of their mime data, so it has to live through both events
    // and is deleted here afterwards.
    QMimeData* mime = SensorDragData(ValueSensor, 3, false).toMimeData();
    const QPoint at(100, 100);
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rig.values, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rig.values, &drop);
    delete mime;
    QCOMPARE(rig.model()->sensors().size(), 1);
    QCOMPARE(rig.model()->sensorAt(0), rig.var(3));
    QCOMPARE(rig.hub.activeWidget(), &rig.values);
    QVERIFY2(recorder.warnings.isEmpty(), qPrintable(recorder.warnings.join(QLatin1Char('\n'))));
}

void TestWidgetValuesQuick::addingMovesToTheEnd()
{
    Rig rig;
    QWidget other;
    rig.hub.registerWidget(&other);
    rig.hub.setActiveWidget(&other);
    rig.add(1);
    QCOMPARE(rig.model()->rowCount(), 0);
    rig.hub.setActiveWidget(&rig.values);
    rig.add(1);
    rig.add(2);
    rig.add(1);
    // Adding 1, 2 and 1 again leaves 2, 1: a repeated variable moves to the end and gets no second
    // card. The saved pairs and the model's rows are separate lists and must agree.
    QCOMPARE(rig.values.sensorPairs(), pairsOf({ 2, 1 }));
    QCOMPARE(rig.model()->sensors(), QVector<const TelemetryVar*>({ rig.var(2), rig.var(1) }));

    // Dragging card 0 onto card 1 swaps the saved order too.
    QVERIFY(rig.model()->move(0, 1));
    QCOMPARE(rig.values.sensorPairs(), pairsOf({ 1, 2 }));
}

void TestWidgetValuesQuick::cursorModes()
{
    Rig rig;
    rig.add(1);
    QCOMPARE(rig.value(0), QStringLiteral("-"));
    // In latest mode a hovering cursor changes nothing, a fixed one shows its values.
    rig.hub.mouseOverTimestampMoved(400, false);
    QCOMPARE(rig.value(0), QStringLiteral("-"));
    rig.hub.mouseOverTimestampMoved(400, true);
    QCOMPARE(rig.value(0), QStringLiteral("40 km/h"));
    // A time of -1 means no cursor. It releases the fixed one, and the list falls back to latest
    // values.
    rig.hub.mouseOverTimestampMoved(-1, false);
    QVERIFY(rig.model()->isDisplayLatest());
    QCOMPARE(rig.value(0), QStringLiteral("-"));

    // In cursor mode every move counts, and no cursor shows nothing.
    Prompts prompts;
    prompts.queue(true, QStringLiteral("Values under cursor"));
    // Row -1 opens the menu off the cards; the mode entries are there either way.
    QMetaObject::invokeMethod(rig.values.qmlRoot(), "popupMenu", Q_ARG(int, -1));
    QVERIFY(!rig.values.isDisplayLatest());
    rig.hub.mouseOverTimestampMoved(2400, false);
    QCOMPARE(rig.value(0), QStringLiteral("240 km/h"));
    rig.hub.mouseOverTimestampMoved(-1, false);
    QCOMPARE(rig.value(0), QStringLiteral("-"));
}

void TestWidgetValuesQuick::menu()
{
    Rig rig;
    rig.add(1);
    rig.add(2);
    Prompts prompts;
    prompts.queue(true, QStringLiteral("Remove \"Speed\""));
    QMetaObject::invokeMethod(rig.values.qmlRoot(), "popupMenu", Q_ARG(int, 0));
    QCOMPARE(prompts.asked.at(0).entries,
        QStringList({ "Latest values", "Values under cursor", "Remove \"Speed\"", "Remove all" }));
    QCOMPARE(rig.values.sensorPairs(), pairsOf({ 2 }));
    QCOMPARE(rig.model()->rowCount(), 1);

    prompts.queue(true, QStringLiteral("Remove all"));
    QMetaObject::invokeMethod(rig.values.qmlRoot(), "popupMenu", Q_ARG(int, -1));
    // Without a card under it, the menu leaves out the entry that removes a single one. The
    // prompts keep earlier menus, so this second one is at index 1.
    QCOMPARE(
        prompts.asked.at(1).entries, QStringList({ "Latest values", "Values under cursor", "Remove all" }));
    QCOMPARE(rig.model()->rowCount(), 0);
    QCOMPARE(layoutText(&rig.values, false),
        QByteArray("{\"Type\":\"Values\",\"DisplayLatest\":1,\"Sensors\":[]}"));
}

void TestWidgetValuesQuick::layout()
{
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    // This log has parameter 2 but not 1, so one of the two pairs in the layout cannot be found at
    // first.
    sensor.addVar(integerSeries(2, "Temp", "C", { { 0, 1 } }), false);
    Rig rig;
    loadSensors(rig.data, { sensor });
    // The "x" is not a pair and is dropped. The pair [65537,1] has no variable yet: it gets no
    // card, so there is one row, but it is kept and written back in its place.
    const QByteArray text
        = "{\"Type\":\"Values\",\"DisplayLatest\":0,\"Sensors\":[[65537,1],\"x\",[65537,2]]}";
    QVERIFY(loadLayoutText(&rig.values, text));
    QVERIFY(!rig.values.isDisplayLatest());
    QVERIFY(!rig.model()->isDisplayLatest());
    QCOMPARE(rig.model()->rowCount(), 1);
    QCOMPARE(layoutText(&rig.values, false),
        QByteArray("{\"Type\":\"Values\",\"DisplayLatest\":0,\"Sensors\":[[65537,1],[65537,2]]}"));
    // With true the text leaves the sensor list out and keeps the display mode.
    QCOMPARE(layoutText(&rig.values, true), QByteArray("{\"Type\":\"Values\",\"DisplayLatest\":0}"));
    // The missing pair gets its card once a log has it.
    loadSensors(rig.data, gappedLog());
    // The late card takes its saved place ahead of parameter 2 and is not appended. var() is
    // called after the load, so both pointers belong to the new log.
    QCOMPARE(rig.model()->sensors(), QVector<const TelemetryVar*>({ rig.var(1), rig.var(2) }));
}

QTEST_MAIN(TestWidgetValuesQuick)
#include "tst_widgetvaluesquick.moc"
