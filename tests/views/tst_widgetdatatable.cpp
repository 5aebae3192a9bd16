/*
 * Checks a data table widget end to end: parameters requested through the hub or dropped on the
 * table become columns, and settings, saved layouts, live growth and file exports act on the same
 * model. Every test builds its own Rig, which joins a log, the hub and the table by signals, so a
 * request travels from hub to table to model, and the checks read the model or the files on disk.
 * Prompts holds the answers to menus, file dialogs and message boxes, so they must be queued
 * before the click or signal that raises them. The folder in AppConfig::instance().openDir is
 * shared by the whole process, so the tests that depend on it set it first.
 */
#include "core/AppConfig.h"
#include "framework/SensorDragData.h"
#include "framework/WidgetManager.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/TestFiles.h"
#include "tests/framework/Prompts.h"
#include "tests/views/ValueViewTestTools.h"
#include "tests/views/WorkbookTestTools.h"
#include "views/DataTableModel.h"
#include "views/WidgetDataTable.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// The table as a layout cell wires it to the hub and the open log.
class Rig
{
public:
    Rig()
        : hub(&data)
        , table(&hub)
    {
        // The signals are connected before loadSensors runs, so that a change it reports already
        // finds its way through the hub to the table.
        QObject::connect(&data, &TelemetryData::sensorsChanged, &hub, &WidgetManager::sensorsChanged);
        QObject::connect(&data, &TelemetryData::valueAdded, &hub, &WidgetManager::valueAdded);
        QObject::connect(&hub, &WidgetManager::addSensorRequest, &table, &WidgetDataTable::addData);
        QObject::connect(
            &hub, &WidgetManager::updateSensorsRequest, &table, &WidgetDataTable::sensorsUpdated);
        QObject::connect(&hub, &WidgetManager::valueAddedRequest, &table, &WidgetDataTable::dataUpdated);
        // Most tests call add() without setActiveWidget, so they count on this registration alone
        // making the table the active widget. A test about activation registers a second widget
        // and makes that one active.
        hub.registerWidget(&table);
        loadSensors(data, gappedLog());
    }

    // Looks the parameter up in the current log at each call. The pointer belongs to that log, so
    // tests ask for it again instead of keeping it across loadSensors.
    const TelemetryVar* var(int param) const
    {
        return data.package().findVar(TelemetrySimplePair(ValueSensor, uint32_t(param)));
    }
    void add(int param) { hub.addSensorToActiveWidget(var(param)); }
    QStringList headers() const { return table.tableModel()->headers(); }

    // Plays a whole drag by sending both events straight to the table, with no real mouse. True
    // means that both the entry and the drop were accepted; false does not tell which of them was
    // refused. sendEvent returns after the event is handled, so the mime data and events can live
    // on the stack.
    bool drop(const QByteArray& payload)
    {
        QMimeData mime;
        mime.setData(QString::fromLatin1(SensorDragData::SensorFormat), payload);
        // A drop reaches the window that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&table, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&table, &event);
        return event.isAccepted();
    }

    // The order of these members matters: hub is built with a pointer to data, and table with a
    // pointer to hub. Destruction runs the other way, so the table goes first, while the hub and
    // the log still exist.
    TelemetryData data;
    WidgetManager hub;
    WidgetDataTable table;
};

// Searches all descendants for the exact text, so a shortcut mark "&" in a label would have to be
// part of the text given. Returns null when nothing matches, and several callers use the result
// without a check, so a renamed box crashes them instead of failing a comparison.
QCheckBox* checkBox(QWidget* window, const QString& text)
{
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

// Matches the exact text too, including the three dots of the export commands, and returns null
// when there is no such button.
QPushButton* button(QWidget* window, const QString& text)
{
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Waits for the export a click started to end: the export commands come back.
bool exportEnded(QWidget* window)
{
    // qWaitFor tests the condition before it handles events. A click that starts an export
    // therefore has to disable a button before it returns, or this reports the end at once. The
    // window must still exist, since both buttons are used unchecked. The limit of 300000 ms is
    // five minutes, room for the exports of very long tables.
    return QTest::qWaitFor(
        [window] {
            return button(window, QStringLiteral("Export to CSV..."))->isEnabled()
                && button(window, QStringLiteral("Export to Excel..."))->isEnabled();
        },
        300000);
}

} // namespace

// QtTest finds the tests through the private slots and runs them in the order of declaration. A
// slot ending in _data is not a test itself: it fills the rows for the slot with the same name
// without the ending, which then runs once per row.
class TestWidgetDataTable : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheActiveWindowTakesParameters();
    void dropsAddAndActivate();
    void pairsOutliveTheLog();
    void settingsTab();
    void addingBuildsOnlyThatColumn_data();
    void addingBuildsOnlyThatColumn();
    void headerMenu();
    void headerMenuShowsLabelsAsWritten_data();
    void headerMenuShowsLabelsAsWritten();
    void layout();
    void layoutWithBadContent();
    void liveRowsFollowOnlyAtTheBottom();
    void exportCommands_data();
    void exportCommands();
    void exportsKeepApart();
    void fileDialogAddsTheExtension();
    void exportKeepsTheWindowAnswering_data();
    void exportKeepsTheWindowAnswering();
    void interruptedExportsKeepTheOldFile_data();
    void interruptedExportsKeepTheOldFile();
    void cutTableSaysSo();
};

void TestWidgetDataTable::onlyTheActiveWindowTakesParameters()
{
    Rig rig;
    // Declared after rig, so it is destroyed before the hub that it is registered with.
    QWidget other;
    rig.hub.registerWidget(&other);
    rig.hub.setActiveWidget(&other);
    rig.add(1);
    QCOMPARE(rig.table.tableModel()->columnCount(), 0);

    // The same request that was ignored above now has to reach the table. Adding 1, 3, 1 must
    // leave 3, 1, and not three columns.
    rig.hub.setActiveWidget(&rig.table);
    rig.add(1);
    rig.add(3);
    rig.add(1);
    // Adding a shown parameter again moves its column to the end.
    QCOMPARE(rig.headers(), QStringList({ "Volt [V]", "Speed [km/h]" }));
    QCOMPARE(rig.table.sensorPairs(),
        QList<TelemetrySimplePair>(
            { TelemetrySimplePair(ValueSensor, 3), TelemetrySimplePair(ValueSensor, 1) }));
    QCOMPARE(rig.table.tableModel()->rowCount(), 30);
}

void TestWidgetDataTable::dropsAddAndActivate()
{
    Rig rig;
    QWidget other;
    rig.hub.registerWidget(&other);
    // Another widget is made active first, so that the check below proves that the drop itself
    // activates the table.
    rig.hub.setActiveWidget(&other);
    QVERIFY(rig.drop(SensorDragData(ValueSensor, 2, false).payload()));
    QCOMPARE(rig.hub.activeWidget(), &rig.table);
    QCOMPARE(rig.headers(), QStringList { QString::fromUtf8("Temp [\u00B0C]") });

    // A parameter the log lacks adds nothing, but the drop is taken.
    rig.hub.setActiveWidget(&other);
    QVERIFY(rig.drop(SensorDragData(ValueSensor, 9, false).payload()));
    QCOMPARE(rig.hub.activeWidget(), &rig.table);
    // The pairs are counted, not just the headers, because a pair can exist without a column, as
    // pairsOutliveTheLog shows. Parameter 9 must not stay behind as such a hidden pair.
    QCOMPARE(rig.table.sensorPairs().size(), 1);

    // Other drags are refused.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rig.table, &refused);
    QVERIFY(!refused.isAccepted());
}

void TestWidgetDataTable::pairsOutliveTheLog()
{
    Rig rig;
    rig.add(3);
    rig.add(1);
    // An empty list of sensors stands for a log that is gone: the columns vanish, but the two
    // chosen pairs have to stay.
    loadSensors(rig.data, {});
    QCOMPARE(rig.table.tableModel()->columnCount(), 0);
    QCOMPARE(rig.table.sensorPairs().size(), 2);
    // Only Speed comes back; Volt keeps its place for a later log.
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(integerSeries(1, "Speed", "km/h", { { 0, 1 }, { 1000, 2 } }), false);
    loadSensors(rig.data, { sensor });
    QCOMPARE(rig.headers(), QStringList { "Speed [km/h]" });
    loadSensors(rig.data, gappedLog());
    // Volt comes first again because it was added first. Had its pair been dropped while the log
    // lacked it, only Speed would be here.
    QCOMPARE(rig.headers(), QStringList({ "Volt [V]", "Speed [km/h]" }));
}

void TestWidgetDataTable::settingsTab()
{
    Rig rig;
    rig.add(1);
    QCheckBox* interpolate = checkBox(&rig.table, QStringLiteral("Interpolate values"));
    QCheckBox* validOnly = checkBox(&rig.table, QStringLiteral("Show only valid data"));
    QSpinBox* period = rig.table.findChild<QSpinBox*>();
    QVERIFY(interpolate && validOnly && period);
    QCOMPARE(period->minimum(), 100);
    QCOMPARE(period->maximum(), 10000);
    QCOMPARE(period->singleStep(), 100);

    validOnly->setChecked(true);
    // Value mode 2 goes with valid data only, and mode 0 with interpolation.
    QCOMPARE(rig.table.tableModel()->valueMode(), 2);
    interpolate->setChecked(true);
    // Interpolation wins while it is checked. The other box is only disabled and keeps its check,
    // which is why unchecking interpolation brings back mode 2 and not some default.
    QVERIFY(!validOnly->isEnabled());
    QVERIFY(validOnly->isChecked());
    QCOMPARE(rig.table.tableModel()->valueMode(), 0);
    interpolate->setChecked(false);
    QCOMPARE(rig.table.tableModel()->valueMode(), 2);

    // A period takes effect when its editing ends.
    period->setValue(500);
    // setValue does not emit editingFinished, so the model still has its old period of 100. The
    // signal is emitted by hand to stand for the user leaving the field.
    QCOMPARE(rig.table.tableModel()->period(), 100);
    emit period->editingFinished();
    QCOMPARE(rig.table.tableModel()->period(), 500);
    QCOMPARE(rig.table.tableModel()->rowCount(), 5);
}

void TestWidgetDataTable::addingBuildsOnlyThatColumn_data()
{
    QTest::addColumn<QVector<int>>("shown"); // parameters added first
    QTest::addColumn<int>("added"); // then this one
    QTest::addColumn<QStringList>("headers");

    QTest::newRow("new parameter") << QVector<int> { 1, 2 } << 3
                                   << QStringList { "Speed [km/h]", "Temp [\u00B0C]", "Volt [V]" };
    // Parameter 1 is the first column and has to move to the end, so the columns of 2 and 3 shift
    // left while their cells must stay as they were.
    QTest::newRow("shown parameter again")
        << QVector<int> { 1, 2, 3 } << 1 << QStringList { "Temp [\u00B0C]", "Volt [V]", "Speed [km/h]" };
}

void TestWidgetDataTable::addingBuildsOnlyThatColumn()
{
    // Fault pinned: adding a column rebuilt every column, seconds per column
    // in a table of two million rows. The parameters already shown change
    // behind the table's back: a column built again would show the change.
    QFETCH(QVector<int>, shown);
    QFETCH(int, added);
    Rig rig;
    for (const int param : shown)
        rig.add(param);
    DataTableModel* model = rig.table.tableModel();
    // Watches the model's signals from here to the end of the test and reports a broken sequence,
    // such as wrong column inserts or moves, as a test failure.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int rows = model->rowCount();
    // Indexed by parameter number, so 1 to 3 are used and entry 0 stays empty.
    QVector<QStringList> cells(4);
    for (const int param : shown) {
        const int column = rig.table.columns().indexOf(rig.var(param));
        for (int row = 0; row < rows; ++row)
            cells[param].append(model->data(model->index(row, column)).toString());
        // The parameter about to be added again is left unchanged. Its column may be built anew,
        // and must then still give the old header and cells.
        if (param == added)
            continue;
        TelemetryVar* var = rig.data.package().sensorById(ValueSensor)->varByParam(param);
        var->setLabel(QStringLiteral("Changed"));
        // Values after 500 disappear from the log, so a column built again would differ in its
        // later rows, and its header would carry the new label.
        var->removeAfter(500);
    }

    rig.add(added);
    QTEST(rig.headers(), "headers");
    QCOMPARE(model->rowCount(), rows);
    for (const int param : shown) {
        // The column is looked up again because it may have moved: in the second data row,
        // parameter 1 goes from column 0 to 2 and parameter 2 from 1 to 0.
        const int column = rig.table.columns().indexOf(rig.var(param));
        QStringList now;
        for (int row = 0; row < rows; ++row)
            now.append(model->data(model->index(row, column)).toString());
        QCOMPARE(now, cells[param]);
    }
}

void TestWidgetDataTable::headerMenu()
{
    Rig rig;
    rig.add(1);
    rig.add(2);
    Prompts prompts;
    // The answer names the entry to choose. It is queued first because the menu is opened and
    // answered inside the emit below.
    prompts.queue(true, QStringLiteral("Remove \"Speed\""));
    rig.table.resize(600, 400);
    QHeaderView* header = rig.table.table()->horizontalHeader();
    // Emitting the signal replaces a right click. The point is 5 pixels into the first section, so
    // the menu must be the one for Speed.
    emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.at(0).entries, QStringList({ "Remove \"Speed\"", "Remove all" }));
    QCOMPARE(rig.headers(), QStringList { QString::fromUtf8("Temp [\u00B0C]") });

    // Past the last column only "Remove all" is offered.
    prompts.queue(true, QStringLiteral("Remove all"));
    emit header->customContextMenuRequested(QPoint(header->length() + 20, 5));
    QCOMPARE(prompts.asked.at(1).entries, QStringList { "Remove all" });
    QCOMPARE(rig.table.tableModel()->columnCount(), 0);
    // The pairs must be gone as well as the columns, or the parameters would come back with the
    // next log.
    QVERIFY(rig.table.sensorPairs().isEmpty());
}

void TestWidgetDataTable::headerMenuShowsLabelsAsWritten_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("ampersand between words") << QStringLiteral("Volt & Amp");
    QTest::newRow("ampersand before a letter") << QStringLiteral("R&D");
    QTest::newRow("doubled ampersand") << QStringLiteral("A&&B");
    // In the menu text a closing quote follows the label, so this "&" stands before a quote and is
    // not the last character.
    QTest::newRow("ampersand at the end") << QStringLiteral("Volt&");
}

void TestWidgetDataTable::headerMenuShowsLabelsAsWritten()
{
    // Fault pinned: "Volt & Amp" showed as "Volt  Amp", the "&" taken for
    // the mark of a shortcut letter.
    QFETCH(QString, label);
    Rig rig;
    loadSensors(rig.data, gappedLog(label));
    rig.add(1);
    // The caller owns the menu that createMenu returns. Being declared after rig, it is deleted
    // before the table.
    const std::unique_ptr<QMenu> menu(rig.table.createMenu(0));
    QAction* remove = menu->actions().first();
    // The text a menu shows, and no shortcut letter.
    QCOMPARE(remove->iconText(), QStringLiteral("Remove \"%1\"").arg(label));
    QVERIFY2(QKeySequence::mnemonic(remove->text()).isEmpty(), qPrintable(remove->text()));
    remove->trigger();
    QCOMPARE(rig.table.tableModel()->columnCount(), 0);
}

void TestWidgetDataTable::layout()
{
    Rig rig;
    rig.add(1);
    rig.add(3);
    checkBox(&rig.table, QStringLiteral("Interpolate values"))->setChecked(true);
    QSpinBox* period = rig.table.findChild<QSpinBox*>();
    period->setValue(500);
    emit period->editingFinished();
    const QByteArray text = layoutText(&rig.table, false);
    // The whole text is compared, so key order and number format count too. A pair is written as
    // sensor and parameter, 65537 being the value of ValueSensor.
    QCOMPARE(text,
        QByteArray("{\"Type\":\"DataTable\",\"Sensors\":[[65537,1],[65537,3]],\"Period\":500,\"Smooth\":1,"
                   "\"Valid\":0}"));
    // With true as the second argument only the type is written, without parameters or settings.
    QCOMPARE(layoutText(&rig.table, true), QByteArray("{\"Type\":\"DataTable\"}"));

    // A restored table shows its columns at once when the open log has them.
    Rig restored;
    QVERIFY(loadLayoutText(&restored.table, text));
    QCOMPARE(restored.headers(), QStringList({ "Speed [km/h]", "Volt [V]" }));
    QCOMPARE(restored.table.tableModel()->period(), 500);
    QCOMPARE(restored.table.tableModel()->valueMode(), 0);
    // Saving the restored table must give the same text, so nothing is lost or changed on the way
    // through.
    QCOMPARE(layoutText(&restored.table, false), text);

    Rig exported;
    // Content with nothing but the type is valid and leaves the defaults: no pairs and a period of
    // 100.
    QVERIFY(loadLayoutText(&exported.table, "{\"Type\":\"DataTable\"}"));
    QVERIFY(exported.table.sensorPairs().isEmpty());
    QCOMPARE(exported.table.tableModel()->period(), 100);
}

void TestWidgetDataTable::layoutWithBadContent()
{
    Rig rig;
    // Malformed pairs are skipped; settings that are not all there fall back to the defaults.
    QVERIFY(loadLayoutText(&rig.table,
        "{\"Type\":\"DataTable\",\"Sensors\":[[65537],\"x\",[65537,\"2\"],[65537,2,9]],\"Period\":700,"
        "\"Smooth\":1}"));
    QCOMPARE(rig.table.sensorPairs(), QList<TelemetrySimplePair> { TelemetrySimplePair(ValueSensor, 2) });
    QCOMPARE(rig.table.findChild<QSpinBox*>()->value(), 100);
    QVERIFY(!checkBox(&rig.table, QStringLiteral("Interpolate values"))->isChecked());
    QCOMPARE(rig.headers(), QStringList { QString::fromUtf8("Temp [\u00B0C]") });
}

void TestWidgetDataTable::liveRowsFollowOnlyAtTheBottom()
{
    Rig rig;
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(integerSeries(1, "Speed", "km/h", { { 0, 1 }, { 30000, 2 } }), false);
    loadSensors(rig.data, { sensor });
    rig.add(1);
    // This height shows far fewer than the 300 rows, so the scroll bar has a range to move in.
    rig.table.resize(400, 300);
    rig.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.table));
    QScrollBar* bar = rig.table.table()->verticalScrollBar();
    QTableView* view = rig.table.table();
    // Counts full resets of the model. New rows have to be inserted, because a reset would make
    // the view lose its place.
    QSignalSpy resets(rig.table.tableModel(), &QAbstractItemModel::modelReset);

    TelemetryVar* speed = rig.data.package().sensorById(ValueSensor)->varByParam(1);
    // Adds a value for every 100 up to the given time, then tells the hub once for the whole
    // batch. Going from 30000 to 35000 adds 50 values, and the table then has 35000 / 100 = 350
    // rows.
    const auto grow = [&](qint64 until) {
        for (qint64 t = speed->lastTimestamp() + 100; t <= until; t += 100)
            speed->addValue(TelemetryValue(1, 0, 3, t), true);
        rig.hub.valueAdded(&rig.data.package().sensors());
    };
    view->scrollToBottom();
    QCOMPARE(bar->value(), bar->maximum());
    grow(35000);
    QCOMPARE(rig.table.tableModel()->rowCount(), 350);
    // The view may scroll only after events are handled, so this comparison is retried for a
    // while.
    QTRY_COMPARE(bar->value(), bar->maximum());

    // A reader further up is not taken along.
    bar->setValue(0);
    grow(40000);
    QCOMPARE(rig.table.tableModel()->rowCount(), 400);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(resets.count(), 0);
}

void TestWidgetDataTable::exportCommands_data()
{
    QTest::addColumn<bool>("excel");
    QTest::newRow("csv") << false;
    QTest::newRow("excel") << true;
}

void TestWidgetDataTable::exportCommands()
{
    QFETCH(bool, excel);
    Rig rig;
    rig.add(1);
    QTemporaryDir dir;
    AppConfig::instance().openDir = dir.path();
    Prompts prompts;
    QPushButton* command = button(
        &rig.table, excel ? QStringLiteral("Export to Excel...") : QStringLiteral("Export to CSV..."));
    QVERIFY(command);

    const QString target = QDir(dir.path()).filePath(QStringLiteral("sub/table"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    // The chosen name has no extension and lies in a subfolder, which lets one export check both
    // the added extension and the remembered folder.
    prompts.queue(true, target);
    command->click();
    QVERIFY(exportEnded(&rig.table));
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.at(0).kind, UserPrompt::SaveFile);
    QCOMPARE(prompts.asked.at(0).title,
        excel ? QStringLiteral("Save as Excel sheet") : QStringLiteral("Save as CSV file"));
    QCOMPARE(prompts.asked.at(0).proposal, dir.path());
    // A name without an extension gets the kind's own.
    QCOMPARE(prompts.asked.at(0).defaultSuffix, excel ? QStringLiteral("xlsx") : QStringLiteral("csv"));
    QVERIFY(QFileInfo(target + (excel ? QStringLiteral(".xlsx") : QStringLiteral(".csv"))).size() > 0);
    QVERIFY(!QFileInfo::exists(target));
    // The next file dialog starts in the folder of the last chosen file.
    QCOMPARE(AppConfig::instance().openDir, QDir(dir.path()).filePath(QStringLiteral("sub")));

    // A failure names the file and the reason.
    const QString nowhere = QDir(dir.path()).filePath(QStringLiteral("missing/table"));
    prompts.queue(true, nowhere);
    // The second answer closes the error message. With the dialog of the first export, that makes
    // the three prompts counted below.
    prompts.queue(true);
    command->click();
    QVERIFY(exportEnded(&rig.table));
    QCOMPARE(prompts.asked.size(), 3);
    QCOMPARE(prompts.asked.at(2).kind, UserPrompt::Critical);
    QCOMPARE(prompts.asked.at(2).title,
        excel ? QStringLiteral("Excel Export Error") : QStringLiteral("CSV Export Error"));
    QVERIFY(prompts.asked.at(2).text.startsWith(excel
            ? QStringLiteral("<b>Unable to export Excel file:</b><ul><li>")
            : QStringLiteral("<b>Unable to export CSV file:</b><ul><li>")));
    // The name without extension is enough here, since it is also the start of the name with one.
    QVERIFY(prompts.asked.at(2).text.contains(nowhere));
    QVERIFY(prompts.asked.at(2).text.contains(QStringLiteral("it or its folder does not exist")));

    // A cancelled file dialog does nothing.
    prompts.queue(false);
    command->click();
    // Nothing is waited for: the dialog is answered inside click(), and a cancelled one must start
    // no export.
    QCOMPARE(prompts.asked.size(), 4);
    QCOMPARE(prompts.unexpected, 0);
}

void TestWidgetDataTable::exportsKeepApart()
{
    // Fault pinned: the same bare name for both exports gave one file, and the
    // Excel export replaced the CSV file.
    Rig rig;
    rig.add(1);
    QTemporaryDir dir;
    Prompts prompts;
    const QString bare = QDir(dir.path()).filePath(QStringLiteral("flight"));
    prompts.queue(true, bare);
    button(&rig.table, QStringLiteral("Export to CSV..."))->click();
    QVERIFY(exportEnded(&rig.table));
    QFile csv(bare + QStringLiteral(".csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray text = csv.readAll();
    QVERIFY(text.startsWith("Time;Speed [km/h]\n"));
    prompts.queue(true, bare);
    button(&rig.table, QStringLiteral("Export to Excel..."))->click();
    QVERIFY(exportEnded(&rig.table));
    // entryList sorts by name, so the order is fixed. Two names prove that the second export did
    // not reuse the first one's file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
        QStringList({ QStringLiteral("flight.csv"), QStringLiteral("flight.xlsx") }));
    csv.seek(0);
    QCOMPARE(csv.readAll(), text);
    QCOMPARE(prompts.asked.size(), 2);
    QCOMPARE(prompts.unexpected, 0);
}

void TestWidgetDataTable::fileDialogAddsTheExtension()
{
    // Without a test's answers the real file dialog asks; it proposes the
    // extension itself, so that it asks about replacing the right file.
    Rig rig;
    rig.add(1);
    QTemporaryDir dir;
    // The file name typed below has no folder, so it lands in the one that the dialog opens in.
    AppConfig::instance().openDir = dir.path();
    QString suffix;
    QTimer answer;
    answer.setInterval(10);
    // click() does not return while the modal dialog is open, so the answer has to come from a
    // timer started before it. The timer polls until the dialog is the active modal widget.
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before accept, so that the dialog is answered only once.
        answer.stop();
        suffix = dialog->defaultSuffix();
        dialog->selectFile(QStringLiteral("flight"));
        // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    answer.start();
    button(&rig.table, QStringLiteral("Export to CSV..."))->click();
    QVERIFY(exportEnded(&rig.table));
    QCOMPARE(suffix, QStringLiteral("csv"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("flight.csv") });
}

void TestWidgetDataTable::exportKeepsTheWindowAnswering_data()
{
    // The same two rows serve here, so a new kind of export needs adding in one place only.
    exportCommands_data();
}

void TestWidgetDataTable::exportKeepsTheWindowAnswering()
{
    // Fault pinned: a long export held the window, its save dialog still
    // painted, until the last row was written.
    QFETCH(bool, excel);
    Rig rig;
    loadSensors(rig.data, longLog());
    rig.add(1);
    rig.add(2);
    rig.add(3);
    checkBox(&rig.table, QStringLiteral("Interpolate values"))->setChecked(true);
    QCOMPARE(rig.table.tableModel()->rowCount(), 300000);
    QTemporaryDir dir;
    const QString target = dir.filePath(excel ? QStringLiteral("long.xlsx") : QStringLiteral("long.csv"));
    const QByteArray older("older export");
    QVERIFY(writeFile(target, older));
    Prompts prompts;
    prompts.queue(true, target);
    // The window's thread goes on with its events while the old file is there.
    int ticksWhileWriting = 0;
    QTimer ticker;
    ticker.setInterval(0);
    connect(&ticker, &QTimer::timeout, this, [&] {
        // While the target still has the size of the older content, the export has not put its
        // result in place. A tick at that moment shows that the event loop runs during the
        // writing. A new QFileInfo is made for each tick, because one object can keep an outdated
        // size.
        if (QFileInfo(target).size() == older.size())
            ++ticksWhileWriting;
    });
    ticker.start();
    button(&rig.table, excel ? QStringLiteral("Export to Excel...") : QStringLiteral("Export to CSV..."))
        ->click();
    QVERIFY(exportEnded(&rig.table));
    ticker.stop();
    QVERIFY2(ticksWhileWriting > 0, "the export held the window");
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.unexpected, 0);
    if (!excel) {
        // A hash stands for the full text of 300000 rows, so a change in any byte of the CSV
        // output fails here.
        QCOMPARE(QCryptographicHash::hash(readFile(target), QCryptographicHash::Sha1).toHex(),
            QByteArray(LongLogCsvSha1));
        return;
    }
    // The workbook is in place (the export's own tests look into its content).
    QVERIFY(zipChecksums(target).contains(QStringLiteral("xl/worksheets/sheet1.xml")));
}

void TestWidgetDataTable::interruptedExportsKeepTheOldFile_data()
{
    QTest::addColumn<bool>("excel");
    QTest::addColumn<QString>("end"); // what ends the export before its last row
    for (const bool excel : { false, true }) {
        // Two kinds and three endings give six rows, named from "csv, cancel" to "excel, disk
        // full".
        for (const char* end : { "cancel", "window closed", "disk full" })
            QTest::addRow("%s, %s", excel ? "excel" : "csv", end) << excel << QString::fromLatin1(end);
    }
}

void TestWidgetDataTable::interruptedExportsKeepTheOldFile()
{
    QFETCH(bool, excel);
    QFETCH(QString, end);
    // Held by pointer so that one of the endings can destroy the whole window in the middle of an
    // export.
    auto rig = std::make_unique<Rig>();
    // A million rows: the export is still writing when the test steps in.
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    // The last value is at 100000000, and with a period of 100 that makes the 1000000 rows checked
    // below.
    sensor.addVar(integerSeries(1, "Long", "m", { { 0, 1 }, { 100000000, 2 } }), false);
    loadSensors(rig->data, { sensor });
    rig->add(1);
    QCOMPARE(rig->table.tableModel()->rowCount(), 1000000);
    QTemporaryDir dir;
    const QString name = excel ? QStringLiteral("old.xlsx") : QStringLiteral("old.csv");
    const QString target = dir.filePath(name);
    QVERIFY(writeFile(target, "older export"));
    Prompts prompts;
    prompts.queue(true, target);
    std::optional<FileSizeLimit> limit;
    // The failure's message box stands alone: the progress dialog is gone.
    bool progressBehindTheMessage = false;
    if (end == QLatin1String("disk full")) {
        // Set only after the older file is written, and small enough that an export of a million
        // rows runs into it.
        limit.emplace(16384);
        prompts.queue(true);
        prompts.whileAsked = [&](const Prompts::Asked&) {
            // Assigned anew at each call, so the last prompt decides. That is the message box,
            // which comes after the file dialog.
            progressBehindTheMessage = rig->table.findChild<QProgressDialog*>() != nullptr;
        };
    }
    button(&rig->table, excel ? QStringLiteral("Export to Excel...") : QStringLiteral("Export to CSV..."))
        ->click();
    // The dialog must exist as soon as click() returns, which also shows that the export is still
    // running. It goes away with the export, so the pointer is not used after the cancel click.
    auto* progress = rig->table.findChild<QProgressDialog*>();
    QVERIFY(progress);
    QCOMPARE(progress->maximum(), 1000000);
    if (end == QLatin1String("cancel")) {
        QPushButton* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        cancel->click();
    }
    if (end == QLatin1String("window closed"))
        rig.reset();
    else
        QVERIFY(exportEnded(&rig->table));
    // Lifted before the checks, so that it affects nothing but the export.
    limit.reset();
    QCOMPARE(readFile(target), QByteArray("older export"));
    // Hidden files are listed too, so a temporary file left beside the target would be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { name });
    if (end == QLatin1String("disk full")) {
        QCOMPARE(prompts.asked.size(), 2);
        QCOMPARE(prompts.asked.at(1).kind, UserPrompt::Critical);
        QVERIFY(prompts.asked.at(1).text.contains(target));
        QVERIFY2(
            prompts.asked.at(1).text.contains(QStringLiteral("the file is larger than the disk can hold")),
            qPrintable(prompts.asked.at(1).text));
        QVERIFY(!progressBehindTheMessage);
    } else {
        // Cancelling or closing is the user's own choice, so no message may follow the file
        // dialog.
        QCOMPARE(prompts.asked.size(), 1);
    }
    QCOMPARE(prompts.unexpected, 0);
    // The progress dialog goes with its export.
    if (rig)
        QVERIFY(!rig->table.findChild<QProgressDialog*>());
}

void TestWidgetDataTable::cutTableSaysSo()
{
    Rig rig;
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    // At a period of 100 this parameter alone would need 10000000000000 / 100 = 100000000000 rows,
    // far beyond MaxRows. The next one needs about 10.
    sensor.addVar(integerSeries(1, "Far", "m", { { 0, 1 }, { 10000000000000, 2 } }), false);
    sensor.addVar(integerSeries(2, "Near", "m", { { 0, 1 }, { 1000, 2 } }), false);
    loadSensors(rig.data, { sensor });
    auto* notice = rig.table.findChild<QLabel*>(QStringLiteral("cutNotice"));
    QVERIFY(notice);
    // isHidden is used because the table is never shown here: isVisible would be false whether or
    // not the notice is switched on.
    QVERIFY(notice->isHidden());
    rig.add(2);
    QVERIFY(notice->isHidden());
    rig.add(1);
    QCOMPARE(rig.table.tableModel()->rowCount(), DataTableModel::MaxRows);
    QVERIFY(!notice->isHidden());
    // The number is formatted for the user's locale, with its group separators, so the test builds
    // it the same way.
    QVERIFY2(
        notice->text().contains(QLocale().toString(DataTableModel::MaxRows)), qPrintable(notice->text()));

    // Without the far parameter the whole log fits again.
    QMenu* menu = rig.table.createMenu(1);
    menu->actions().first()->trigger();
    delete menu;
    QCOMPARE(rig.headers(), QStringList { QStringLiteral("Near [m]") });
    QVERIFY(notice->isHidden());
}

// Supplies main() with the application object that widgets need. The include after it brings in
// the generated code for the Q_OBJECT class, which is needed here because that class is declared
// in a source file and not in a header.
QTEST_MAIN(TestWidgetDataTable)
#include "tst_widgetdatatable.moc"
