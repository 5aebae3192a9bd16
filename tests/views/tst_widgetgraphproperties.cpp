/*
 * Checks the dialog that edits one curve's display properties: which records it sends while the
 * user edits, what OK and Cancel send, and what OK stores as defaults in the sensors table. A test
 * builds a record with curve(), wraps the dialog and a signal spy in Dialog, works the child
 * widgets by name and reads the latest record with lastSent(). Tests that need a table row create
 * it with storeRow() and read it back with row(). They share one database, so each uses parameter
 * numbers of its own. Storing can end after OK has returned, so its outcome is waited for with the
 * QTRY macros.
 */
#include "core/AppConfig.h"
#include "storage/DatabaseManager.h"
#include "tests/framework/Prompts.h"
#include "tests/online/ProgramWatch.h"
#include "tests/storage/LibraryFixture.h"
#include "views/WidgetGraphProperties.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Lets a record travel in a QVariant, which is how QSignalSpy keeps arguments. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(TelemetryProperties)

namespace {

// Shared by all curves and rows here; only the parameter number tells them apart.
constexpr uint32_t Sensor = 0x00420001;

// Fields not set here keep their defaults, and tests rely on that: the range is automatic and the
// area under the curve is not filled.
TelemetryProperties curve(int param)
{
    TelemetryProperties p;
    p.sensor = TelemetrySimplePair(Sensor, uint32_t(param));
    p.color = QColor(10, 20, 30);
    p.min = 0;
    p.max = 50;
    return p;
}

// A sensors-table row for the parameter, with the given logged unit.
void storeRow(int param, const QString& unit)
{
    // A failure here is recorded but returns only from this helper, so the calling test still runs
    // on.
    QVERIFY(
        AppConfig::instance().database->insertSensor(SensorDefaults(Sensor, uint8_t(param), "Label", unit)));
}

// The result of the lookup is not passed on: a missing row shows as a record with an empty label.
SensorDefaults row(int param)
{
    SensorDefaults out;
    AppConfig::instance().database->getSensor(Sensor, uint8_t(param), out);
    return out;
}

// The last record sent; a default one while none was sent.
TelemetryProperties lastSent(const QSignalSpy& spy)
{
    return spy.isEmpty() ? TelemetryProperties() : spy.last().at(0).value<TelemetryProperties>();
}

// Numbers are compared exactly, since Cancel has to send the original record back and not one
// recomputed from rounded widget values.
bool sameSettings(const TelemetryProperties& a, const TelemetryProperties& b)
{
    return a.color == b.color && a.sensor == b.sensor && a.unit == b.unit && a.showGrid == b.showGrid
        && a.fixedRange == b.fixedRange && a.autoRange == b.autoRange && a.fillChart == b.fillChart
        && a.transparency == b.transparency && a.lineWidth == b.lineWidth && a.min == b.min && a.max == b.max
        && a.offset == b.offset;
}

class Dialog
{
public:
    // The spy is connected after the dialog has been built and filled, so its count starts with
    // the first later change.
    explicit Dialog(const TelemetryProperties& p)
        : dialog(p, QStringLiteral("Alt"))
        , spy(&dialog, &WidgetGraphProperties::propertiesChanged)
    {
    }

    // Gives null when the name or the widget type does not match, and most callers use the result
    // unchecked. Renaming a child widget therefore crashes these tests instead of failing them.
    template<typename T> T* get(const char* name) { return dialog.findChild<T*>(QLatin1String(name)); }
    QDoubleSpinBox* spin(const char* name) { return get<QDoubleSpinBox>(name); }
    QCheckBox* check(const char* name) { return get<QCheckBox>(name); }

    // Must stay above spy: members are built in this order, and the spy connects to the finished
    // dialog.
    WidgetGraphProperties dialog;
    QSignalSpy spy;
};

} // namespace

class TestWidgetGraphProperties : public QObject
{
    Q_OBJECT

    // The program's database, in a file of the test's own.
    Library library;

private slots:
    void initTestCase();
    void fillingShowsAndSendsNothing();
    void everyEditIsSent();
    void rangeKeepsItsMinimalSpan_data();
    void rangeKeepsItsMinimalSpan();
    void transparency_data();
    void transparency();
    void colorPicker();
    void cancelSendsTheFilledRecord();
    void okStoresDefaults_data();
    void okStoresDefaults();
    void refusedDefaultsAreSaid();
    void defaultsWhileAnotherProgramWrites();
    void unitRow();
};

void TestWidgetGraphProperties::initTestCase()
{
    // The spies record arguments through the meta-type system, so the type is registered before
    // the first one is made.
    qRegisterMetaType<TelemetryProperties>();
    // Failing here makes Qt Test skip all the tests, which is wanted, as they would otherwise fail
    // one by one for want of a database.
    QVERIFY(AppConfig::instance().databaseOk);
}

void TestWidgetGraphProperties::fillingShowsAndSendsNothing()
{
    TelemetryProperties p = curve(1);
    // 128 of 255 is 50.196 percent.
    p.transparency = 128;
    p.lineWidth = 3.5;
    Dialog d(p);
    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Chart properties: Alt"));
    QCOMPARE(d.spin("lineWidthSpin")->value(), 3.5);
    QCOMPARE(d.spin("transparencySpin")->value(), 50.0); // 50.196 shown without decimals
    // The transparency can be edited only while the area is filled, and the range limits only
    // while the range is not automatic. This record has neither, and the next one has both.
    QVERIFY(!d.spin("transparencySpin")->isEnabled());
    QVERIFY(!d.spin("minSpin")->isEnabled());
    QVERIFY(d.check("autoRangeCheck")->isChecked());
    QVERIFY(d.check("defaultCheck")->isChecked());

    TelemetryProperties other = curve(2);
    other.autoRange = false;
    other.fillChart = true;
    other.min = -3;
    other.max = 7.25;
    d.dialog.setProperties(other, QStringLiteral("Speed"));
    // Refilling changed many widgets, yet none of that may reach the chart as if the user had
    // edited something.
    QCOMPARE(d.spy.count(), 0);
    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Chart properties: Speed"));
    QVERIFY(d.spin("transparencySpin")->isEnabled());
    QVERIFY(d.spin("minSpin")->isEnabled());
    QCOMPARE(d.spin("maxSpin")->value(), 7.25);
    QCOMPARE(d.spin("minSpin")->value(), -3.0);
}

void TestWidgetGraphProperties::everyEditIsSent()
{
    Dialog d(curve(1));
    d.spin("lineWidthSpin")->setValue(4.2);
    QCOMPARE(lastSent(d.spy).lineWidth, 4.2);
    d.check("fillCheck")->setChecked(true);
    QCOMPARE(lastSent(d.spy).fillChart, true);
    QVERIFY(d.spin("transparencySpin")->isEnabled());
    d.check("gridCheck")->setChecked(true);
    QCOMPARE(lastSent(d.spy).showGrid, true);
    d.check("lockCheck")->setChecked(true);
    QCOMPARE(lastSent(d.spy).fixedRange, true);
    // One record for each of the four edits: enabling the transparency field along with the fill
    // sends no extra one.
    QCOMPARE(d.spy.count(), 4);
    // Every record is whole and names the curve.
    const TelemetryProperties sent = lastSent(d.spy);
    QCOMPARE(sent.sensor, TelemetrySimplePair(Sensor, 1));
    QCOMPARE(sent.lineWidth, 4.2);
    QCOMPARE(sent.color, QColor(10, 20, 30));
    // Line width stays within 0.5..10 px.
    d.spin("lineWidthSpin")->setValue(40);
    QCOMPARE(lastSent(d.spy).lineWidth, 10.0);
}

void TestWidgetGraphProperties::rangeKeepsItsMinimalSpan_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("newMin");
    QTest::addColumn<double>("newMax");
    // The span is at least 0.1. Switching the automatic range off keeps the minimum and moves the
    // maximum, so 5 to 5.05 becomes 5 to 5.1. The value column is not used in these rows.
    QTest::newRow("automatic range off widens") << 5.0 << 5.05 << "auto off" << 0.0 << 5.0 << 5.1;
    QTest::newRow("automatic range off keeps") << 5.0 << 8.0 << "auto off" << 0.0 << 5.0 << 8.0;
    // When a limit is edited, the edited one gives way: 9.95 is too close to 10 and becomes 9.9.
    QTest::newRow("minimum too close") << 0.0 << 10.0 << "min" << 9.95 << 9.9 << 10.0;
    QTest::newRow("minimum fine") << 0.0 << 10.0 << "min" << 2.5 << 2.5 << 10.0;
    // The same from the other side: a maximum of 3 on a minimum of 3 becomes 3.1.
    QTest::newRow("maximum onto the minimum") << 3.0 << 8.0 << "max" << 3.0 << 3.0 << 3.1;
    QTest::newRow("maximum fine") << 3.0 << 8.0 << "max" << 30.0 << 3.0 << 30.0;
}

void TestWidgetGraphProperties::rangeKeepsItsMinimalSpan()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QString, edit);
    QFETCH(double, value);
    QFETCH(double, newMin);
    QFETCH(double, newMax);
    TelemetryProperties p = curve(1);
    p.min = min;
    p.max = max;
    p.offset = 4;
    // Only the rows that switch the automatic range off start with it on; the others need the
    // limit fields enabled from the beginning.
    p.autoRange = edit == QLatin1String("auto off");
    Dialog d(p);
    if (edit == QLatin1String("auto off"))
        d.check("autoRangeCheck")->setChecked(false);
    else
        d.spin(edit == QLatin1String("min") ? "minSpin" : "maxSpin")->setValue(value);
    const TelemetryProperties sent = lastSent(d.spy);
    // 0.1 has no exact binary form, so a computed limit can differ from the literal in its last
    // digits.
    QVERIFY(qAbs(sent.min - newMin) < 1e-9);
    QVERIFY(qAbs(sent.max - newMax) < 1e-9);
    QCOMPARE(d.spin("minSpin")->value(), newMin);
    QCOMPARE(d.spin("maxSpin")->value(), newMax);
    QCOMPARE(sent.autoRange, false);
    // Switching to a manual range drops the offset; range edits keep it.
    QCOMPARE(sent.offset, edit == QLatin1String("auto off") ? 0.0 : 4.0);
    QVERIFY(d.spin("minSpin")->isEnabled());
}

void TestWidgetGraphProperties::transparency_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("alpha");
    // Percent is turned into 0 to 255 and cut off, not rounded: 50 gives 127.5 and so 127, and 33
    // gives 84.15 and so 84.
    QTest::newRow("half") << 50.0 << 127;
    QTest::newRow("opaque") << 100.0 << 255;
    QTest::newRow("clear") << 0.0 << 0;
    QTest::newRow("a third") << 33.0 << 84;
}

void TestWidgetGraphProperties::transparency()
{
    QFETCH(double, percent);
    QFETCH(int, alpha);
    TelemetryProperties p = curve(1);
    p.fillChart = true;
    // Shown as 78 percent, a value no row uses. Setting a spin box to the value it already has
    // emits nothing, and then no record would be sent.
    p.transparency = 200;
    Dialog d(p);
    d.spin("transparencySpin")->setValue(percent);
    QCOMPARE(int(lastSent(d.spy).transparency), alpha);
}

void TestWidgetGraphProperties::colorPicker()
{
    Dialog d(curve(1));
    auto* picker = d.get<QColorDialog>("colorDialog");
    QVERIFY(picker);
    d.dialog.findChild<QPushButton*>("colorButton")->click();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->currentColor(), QColor(10, 20, 30));

    // The curve follows the picker while the user is choosing.
    picker->setCurrentColor(Qt::red);
    // Runs the event loop and reads the last record again until it matches or the time is up, so
    // the colour need not arrive at once.
    QTRY_COMPARE(lastSent(d.spy).color, QColor(Qt::red));
    picker->setCurrentColor(Qt::green);
    QTRY_COMPARE(lastSent(d.spy).color, QColor(Qt::green));
    picker->reject();
    // Cancelling the picker sends the colour the curve had when it was opened, undoing the red and
    // green already shown.
    QTRY_COMPARE(lastSent(d.spy).color, QColor(10, 20, 30));

    // A confirmed colour is where a later cancel returns to.
    d.dialog.findChild<QPushButton*>("colorButton")->click();
    picker->setCurrentColor(Qt::blue);
    picker->accept();
    QTRY_COMPARE(lastSent(d.spy).color, QColor(Qt::blue));
    d.dialog.findChild<QPushButton*>("colorButton")->click();
    picker->setCurrentColor(Qt::yellow);
    QTRY_COMPARE(lastSent(d.spy).color, QColor(Qt::yellow));
    picker->reject();
    // Returns to blue, the colour last confirmed, and not to the one the dialog was filled with.
    QTRY_COMPARE(lastSent(d.spy).color, QColor(Qt::blue));
}

void TestWidgetGraphProperties::cancelSendsTheFilledRecord()
{
    TelemetryProperties p = curve(1);
    // Switching the automatic range off below resets the offset to 0, so it can come back only
    // from the record the dialog was filled with.
    p.offset = 2.5;
    Dialog d(p);
    d.spin("lineWidthSpin")->setValue(7);
    d.check("autoRangeCheck")->setChecked(false);
    d.spin("maxSpin")->setValue(70);
    d.check("fillCheck")->setChecked(true);
    const int edits = d.spy.count();
    QCOMPARE(edits, 4);
    QSignalSpy finished(&d.dialog, &QDialog::finished);
    d.dialog.reject();
    // Cancel sends a single record that undoes all four edits together.
    QCOMPARE(d.spy.count(), edits + 1);
    QVERIFY(sameSettings(lastSent(d.spy), p));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
    // Late signals of the hidden dialog name no curve.
    QCOMPARE(d.dialog.currentProperties().sensor, TelemetrySimplePair(0, 0));
}

void TestWidgetGraphProperties::okStoresDefaults_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<bool>("autoRange");
    QTest::addColumn<bool>("store");
    QTest::addColumn<double>("storedMin");
    QTest::addColumn<double>("storedMax");
    // The record itself holds -5 to 45 in every row; with an automatic range those numbers are not
    // stored, and 0 and 0 go in instead.
    QTest::newRow("automatic range stores 0 and 0") << 10 << true << true << 0.0 << 0.0;
    QTest::newRow("manual range") << 11 << false << true << -5.0 << 45.0;
    // The stored limits are not looked at in this row, as the test returns before comparing them.
    QTest::newRow("not as defaults") << 12 << false << false << 0.0 << 0.0;
}

void TestWidgetGraphProperties::okStoresDefaults()
{
    QFETCH(int, param);
    QFETCH(bool, autoRange);
    QFETCH(bool, store);
    QFETCH(double, storedMin);
    QFETCH(double, storedMax);
    storeRow(param, QStringLiteral("m"));
    TelemetryProperties p = curve(param);
    p.autoRange = autoRange;
    p.min = -5;
    p.max = 45;
    p.color = QColor(200, 100, 50);
    Dialog d(p);
    d.check("defaultCheck")->setChecked(store);
    auto* units = d.get<QComboBox>("unitCombo");
    // Selects an entry of the list, so it works only because the row stored above logs in m, which
    // has ft. among its conversions.
    units->setCurrentText(QStringLiteral("ft."));
    QCOMPARE(lastSent(d.spy).unit, QStringLiteral("ft."));
    d.dialog.accept();
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(lastSent(d.spy).unit, QStringLiteral("ft."));
    // The record sent by OK still names the curve; the dialog forgets it only afterwards, as the
    // next line shows.
    QCOMPARE(lastSent(d.spy).sensor, TelemetrySimplePair(Sensor, uint32_t(param)));
    QCOMPARE(d.dialog.currentProperties().sensor, TelemetrySimplePair(0, 0));

    if (!store) {
        QCOMPARE(row(param).updated, false);
        return;
    }
    // OK may return before the row has been written, so the flag is waited for.
    QTRY_VERIFY(row(param).updated);
    SensorDefaults stored = row(param);
    QCOMPARE(stored.defaultMin, storedMin);
    QCOMPARE(stored.defaultMax, storedMax);
    QCOMPARE(QColor::fromRgb(stored.defaultColor), QColor(200, 100, 50));
    QCOMPARE(stored.unitConversion, QStringLiteral("ft."));

    // OK again for the same curve keeps the chosen unit.
    p.unit = QStringLiteral("ft.");
    // OK has cleared the dialog's record, so it must be filled again before a second OK can
    // concern this curve.
    d.dialog.setProperties(p, QStringLiteral("Alt"));
    QCOMPARE(units->currentText(), QStringLiteral("ft."));
    d.dialog.accept();
    QTRY_COMPARE(row(param).unitConversion, QStringLiteral("ft."));
}

// The library refusing the defaults was not said: the user believed them stored.
void TestWidgetGraphProperties::refusedDefaultsAreSaid()
{
    storeRow(13, QStringLiteral("m"));
    // The trigger makes SQLite abort each update of the table, while inserting and reading rows
    // still work.
    QVERIFY(library.exec(QStringLiteral(
        "create trigger keepDefaults before update on sensors begin select raise(abort, 'kept'); end")));
    Prompts prompts;
    prompts.queue(true);
    TelemetryProperties p = curve(13);
    p.color = QColor(200, 100, 50);
    Dialog d(p);
    // The box for storing as defaults is ticked from the start, so a plain OK tries to update the
    // row.
    d.dialog.accept();
    QTRY_COMPARE(prompts.asked.size(), 1);
    // Dropped before the checks below, because a failing one leaves the test at once and the
    // trigger would then refuse the updates of later tests.
    QVERIFY(library.exec(QStringLiteral("drop trigger keepDefaults")));
    QCOMPARE(prompts.asked.first().kind, UserPrompt::Warning);
    // The user reads why.
    QCOMPARE(prompts.asked.first().text,
        QStringLiteral("<b>Unable to store the default sensor properties</b><br>The library did not accept "
                       "the change.<br><br>The change does not fit what the library holds."));
    // The curve takes the properties all the same.
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(lastSent(d.spy).color, QColor(200, 100, 50));
    QCOMPARE(row(13).updated, false);
}

// Fault: with another program in the middle of a write on the library, OK
// held the window for SQLite's busy timeout, 5 s, and then did not say why
// the defaults were not stored.
void TestWidgetGraphProperties::defaultsWhileAnotherProgramWrites()
{
    // Has to come before the transaction below, since this insert needs the same write lock that
    // the transaction takes.
    storeRow(14, QStringLiteral("m"));
    Prompts prompts;
    prompts.queue(true);
    TelemetryProperties p = curve(14);
    p.color = QColor(200, 100, 50);
    Dialog d(p);
    d.check("defaultCheck")->setChecked(true);
    // The test's own connection to the file stands for the other program.
    QVERIFY(library.exec(QStringLiteral("BEGIN IMMEDIATE")));
    // Let go also when a check fails, so that the tests after it are not held.
    auto letGo = qScopeGuard([this] { library.exec(QStringLiteral("ROLLBACK")); });
    // Started just before OK, so that the longest pause covers both the call itself and the wait
    // for the message.
    ProgramWatch window;
    d.dialog.accept();
    // The refusal comes only after the 5 s wait for the lock, so the usual 5 s limit of
    // QTRY_COMPARE would be too tight.
    QTRY_COMPARE_WITH_TIMEOUT(prompts.asked.size(), 1, 30000);
    QVERIFY2(window.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(window.describe()));
    QCOMPARE(prompts.asked.first().text,
        QStringLiteral("<b>Unable to store the default sensor properties</b><br>The library did not accept "
                       "the change.<br><br>Another program is writing the library: this program waited 5 s "
                       "for it to finish, in vain. Close the other program and try again."));
    QCOMPARE(lastSent(d.spy).color, QColor(200, 100, 50));
    // Reading works although the lock is still held: BEGIN IMMEDIATE shuts out other writers, not
    // readers.
    QCOMPARE(row(14).updated, false);
    // Once the other program is done, OK stores them.
    letGo.dismiss();
    QVERIFY(library.exec(QStringLiteral("ROLLBACK")));
    d.dialog.setProperties(p, QStringLiteral("Alt"));
    d.check("defaultCheck")->setChecked(true);
    d.dialog.accept();
    QTRY_VERIFY(row(14).updated);
    QCOMPARE(QColor::fromRgb(row(14).defaultColor), QColor(200, 100, 50));
    // The second OK raised no message, so the count is still that of the refusal.
    QCOMPARE(prompts.asked.size(), 1);
}

void TestWidgetGraphProperties::unitRow()
{
    storeRow(20, QStringLiteral("m"));
    storeRow(21, QStringLiteral("V"));
    TelemetryProperties p = curve(20);
    // Differs from the logged unit, so the list must select the curve's own unit and not simply
    // its first entry.
    p.unit = QStringLiteral("km");
    Dialog d(p);
    auto* units = d.get<QComboBox>("unitCombo");
    // The dialog is never shown, so isVisible() would be false for any child. This asks whether
    // the box would appear if the dialog did.
    QVERIFY(units->isVisibleTo(&d.dialog));
    QCOMPARE(units->count(), 5);
    QCOMPARE(units->itemText(0), QStringLiteral("m"));
    QCOMPARE(units->currentText(), QStringLiteral("km"));

    // A logged unit without conversions hides the row and keeps the curve's unit.
    TelemetryProperties volts = curve(21);
    volts.unit = QStringLiteral("V");
    d.dialog.setProperties(volts, QStringLiteral("Voltage"));
    QVERIFY(!units->isVisibleTo(&d.dialog));
    // Any edit would do: it sends a whole record, which shows that the hidden list has not
    // overwritten the unit.
    d.check("gridCheck")->setChecked(true);
    QCOMPARE(lastSent(d.spy).unit, QStringLiteral("V"));

    // Without a row: no list, the row left as it was.
    d.dialog.setProperties(curve(99), QStringLiteral("Unknown"));
    QCOMPARE(units->count(), 0);
    QVERIFY(!units->isVisibleTo(&d.dialog));
    // The box for defaults is ticked here too, but with no row to update, OK must not create one.
    d.dialog.accept();
    QCOMPARE(row(99).label, QString());
}

QTEST_MAIN(TestWidgetGraphProperties)
#include "tst_widgetgraphproperties.moc"
