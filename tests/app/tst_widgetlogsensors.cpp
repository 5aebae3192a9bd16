/*
 * Drives the sensor tree widget through the objects it works with: a telemetry model, a hub and a
 * layout cell that creates the tree. For each test, init() builds a new model, hub and window, and
 * cleanup() tears them down in reverse. Signals go from the model through the hub to the trees,
 * and requests such as clearing or logging go back the same way, once wireModel() has connected
 * the two. Most tests load a small text log written to a temporary directory, then compare rows,
 * pixels, signals, drag payloads or JSON with values worked out from that log. Tests that need row
 * positions show the window and wait for its exposure first.
 */
#include "LanguageTestTools.h"

#include "app/AppServices.h"
#include "app/StartUp.h"
#include "app/WidgetContainer.h"
#include "core/AppConfig.h"
#include "core/Json.h"
#include "framework/SensorDragData.h"
#include "framework/SensorIcon.h"
#include "framework/WidgetManager.h"
#include "framework/WidgetType.h"
#include "telemetry/TelemetryData.h"
#include "views/WidgetLogSensors.h"

#include <QAction>
#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Ids of the fixture's devices.
constexpr uint32_t unnamedId = 1;
constexpr uint32_t varioId = 32769;
// The log writes an id as ten digits, the low 16 bits first: "0000300164" is 3 and 164, so the id
// is 164 * 65536 + 3 = 10747907. The drag test expects that decimal number again in its JSON text.
constexpr uint32_t gpsId = (164u << 16) | 3u;

// A native log: an unnamed device with an unlabelled parameter, a vario with
// an empty and a sampled parameter, a GPS with coordinates and a clock, and a
// receiver whose id is the last plain bus address.
const char fixtureLog[] = "# Sensor tree fixture\n"
                          "# Written by the test\n"
                          "000000000;0000100000;0;; \n"
                          "000000000;0000100000;3;;\n"
                          "000000000;3276900000;0;Vario; \n"
                          "000000000;3276900000;12;Altitude;m\n"
                          "000000000;3276900000;1;Climb;m/s\n"
                          "000000000;0000300164;0;GPS; \n"
                          "000000000;0000300164;2;Latitude;\n"
                          "000000000;0000300164;1;Time;\n"
                          "000000000;3276800000;0;Rx; \n"
                          "000000000;3276800000;200;RSSI;%\n"
                          "000000001;0000100000;3;1;0;5\n"
                          "000000001;3276900000;1;1;1;12\n"
                          "000000001;0000300164;2;9;0;3000000;1;5;0;43200\n"
                          "000000101;3276900000;1;1;1;14\n"
                          "000000101;0000300164;2;1;0;7\n"
                          "000000201;3276900000;1;1;1;-3\n"
                          "000000201;3276800000;200;1;0;80\n";

// A GPS track as the program stores it: the names it gives a fix's
// parameters, some with the same unit, and one of the device's own.
const char gpsLog[] = "# Units fixture\n"
                      "# Written by the test\n"
                      "000000000;0000100000;0;GPS; \n"
                      "000000000;0000100000;2;Latitude;\n"
                      "000000000;0000100000;6;Altitude;m\n"
                      "000000000;0000100000;16;Ground Speed;m/s\n"
                      "000000000;0000100000;17;Vertical Speed;m/s\n"
                      "000000000;0000100000;19;Horizontal Accuracy;m\n"
                      "000000000;0000100000;20;Vertical Accuracy;m\n"
                      "000000000;0000100000;21;Alt;m\n"
                      "000000001;0000100000;2;9;0;3000000\n"
                      "000000001;0000100000;6;1;1;123\n"
                      "000000001;0000100000;16;1;1;12\n"
                      "000000001;0000100000;17;1;1;-3\n"
                      "000000001;0000100000;19;1;1;25\n"
                      "000000001;0000100000;20;1;1;40\n"
                      "000000001;0000100000;21;1;1;123\n";

// The rightmost column of ink of a row's first column in the viewport's picture.
int rightmostInk(const QImage& picture, const QRect& row, int columnLeft, int columnRight)
{
    // The scan runs from the right, so the first dark pixel found is the answer. The start is held
    // inside the picture because a column may reach past the viewport's edge. The rows are not
    // limited that way, so the caller must pass one that lies within the picture.
    for (int x = std::min(columnRight, picture.width() - 1); x >= columnLeft; --x) {
        for (int y = row.top(); y <= row.bottom(); ++y) {
            // Ink means darker than half grey, which supposes dark text on a light ground and
            // passes over the faint edges of smoothed glyphs.
            if (qGray(picture.pixel(x, y)) < 128)
                return x;
        }
    }
    // A row without ink gives -1, which fails the caller's check that the end lies right of the
    // column's left edge.
    return -1;
}

// The drag a tree started last; it stays the tree's child until the event
// loop deletes it after the (offscreen, immediate) drag has ended.
QDrag* startedDrag(WidgetLogSensors* tree)
{
    // Children are listed in the order they were added, so the last one is the latest drag. The
    // lookup stops at direct children because the drag has the tree itself as parent.
    const auto drags = tree->findChildren<QDrag*>(QString(), Qt::FindDirectChildrenOnly);
    return drags.isEmpty() ? nullptr : drags.last();
}

// Sends one mouse event with the changed button and the held buttons chosen separately, so a test
// can also build a move with no button down. Delivery is synchronous: whatever the tree does in
// response has happened when this returns.
void sendMouse(
    QWidget* viewport, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Finds a context menu entry by its position: 0 exports, 1 deletes the sensors, 2 switches
// logging. The result is null without a menu or for an index past its end, and an index must not
// be negative.
QAction* menuAction(WidgetLogSensors* tree, int index)
{
    auto* menu = tree->findChild<QMenu*>();
    return menu && index < menu->actions().size() ? menu->actions().at(index) : nullptr;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row.
class TestWidgetLogSensors : public QObject
{
    Q_OBJECT

    // The program's services, as start-up creates them.
    AppServices services;

private slots:
    // Runs once, before the first test; a failure here keeps the tests from running.
    void initTestCase();
    // Called before each test function and again for each data row, so rows share no model, hub or
    // window.
    void init();
    void cleanup();

    void treeFromLoadedLog();
    void inTheUsersLanguage_data();
    void inTheUsersLanguage();
    void countsShownWhole_data();
    void countsShownWhole();
    void unitsInAColumnOfTheirOwn_data();
    void unitsInAColumnOfTheirOwn();
    void iconRule_data();
    void iconRule();
    void nullVectorEmptiesTree();
    void countsRefreshAtMostOnceASecond();
    void doubleClickSendsParameter();
    void dragStartsPastDistance_data();
    void dragStartsPastDistance();
    void dragCarriesFormats_data();
    void dragCarriesFormats();
    void contextMenu();
    void deleteSensorsEmptiesTreeAndLog();
    void realtimeLoggingReachesEveryTree();
    void exportRequestReachesHub();
    void layoutObject_data();
    void layoutObject();

private:
    // The wiring of the main window between the open log and the hub.
    void wireModel();
    // The cell in the window owns the returned tree, so callers must not delete it. It is null if
    // the cell's content is of another class.
    WidgetLogSensors* createTree();
    // A tree of the loaded fixture in the shown window; null when anything failed.
    WidgetLogSensors* showTreeOfFixture();
    void loadFixture();
    QTreeWidgetItem* parameterRow(WidgetLogSensors* tree, int sensor, int param);
    const TelemetryVar* var(uint32_t sensorId, int param);

    // The directory and the logs in it last as long as the test object, so the fixture is written
    // once and read by many tests.
    QTemporaryDir dir;
    // Declared in the order they depend on each other: the hub gets a pointer to the model, and
    // the cells in the window get one to the hub. Destruction in reverse order therefore lets
    // users go before what they use; cleanup() keeps the same order.
    std::unique_ptr<TelemetryData> data;
    std::unique_ptr<WidgetManager> hub;
    std::unique_ptr<QWidget> window;
};

// Checks what the whole run rests on, the temporary directory and the database, and then writes
// the fixture log.
void TestWidgetLogSensors::initTestCase()
{
    QVERIFY(dir.isValid());
    // The log loader learns the fixture's devices in the program's database.
    QVERIFY(AppConfig::instance().databaseOk);
    QFile file(dir.filePath(QStringLiteral("fixture.log")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The array's size counts the terminating zero, which does not belong in the file, hence the
    // minus one.
    QCOMPARE(file.write(fixtureLog), qint64(sizeof(fixtureLog) - 1));
    file.close();
}

void TestWidgetLogSensors::init()
{
    data = std::make_unique<TelemetryData>();
    hub = std::make_unique<WidgetManager>(data.get());
    // The wiring comes before any load, otherwise sensorsChanged would not reach the hub.
    wireModel();
    window = std::make_unique<QWidget>();
    window->resize(600, 500);
    // Given the window as parent, the layout installs itself there and is owned by it, so no
    // pointer is kept.
    new QVBoxLayout(window.get());
}

void TestWidgetLogSensors::cleanup()
{
    // The window goes first because its cells and trees hold the hub, and the hub was built on the
    // model. With the widgets gone, removing the translators below cannot make a tree redo its
    // texts.
    window.reset();
    hub.reset();
    data.reset();
    // Undoes a language chosen by a test: translators that are direct children of the application
    // are taken out and deleted. Without this the next row would still see translated text where
    // it expects English. The loop runs over a list of its own, so deleting a child does not
    // disturb it.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Number and date formats go back to the C locale, so a later test does not depend on the
    // language of an earlier one.
    QLocale::setDefault(QLocale::c());
}

// Two signals run from the model to the hub, new sensors and new values; two requests run back,
// clearing and the logging state. Tests rely on the full circle, for example when one tree's menu
// changes the model.
void TestWidgetLogSensors::wireModel()
{
    connect(data.get(), &TelemetryData::sensorsChanged, hub.get(), &WidgetManager::sensorsChanged);
    connect(data.get(), &TelemetryData::valueAdded, hub.get(), &WidgetManager::valueAdded);
    connect(hub.get(), &WidgetManager::clearSensorsRequest, data.get(), &TelemetryData::clearSensors);
    connect(hub.get(), &WidgetManager::setLogStatusRequest, data.get(), &TelemetryData::setLogging);
}

WidgetLogSensors* TestWidgetLogSensors::createTree()
{
    // Created and wired by a layout cell, as the program does.
    auto* cell = new WidgetContainer(hub.get(), int(WidgetType::Sensors), window.get());
    window->layout()->addWidget(cell);
    // The tree is the first widget in the cell's splitter.
    return qobject_cast<WidgetLogSensors*>(cell->contentSplitter()->widget(0));
}

// The log is loaded before the tree exists, so the tree fills itself on creation and not by a
// signal. Waiting for exposure matters because the tests then ask for row rectangles and send
// mouse events to them.
WidgetLogSensors* TestWidgetLogSensors::showTreeOfFixture()
{
    if (!data->loadLogFile(dir.filePath(QStringLiteral("fixture.log"))))
        return nullptr;
    WidgetLogSensors* tree = createTree();
    window->show();
    return QTest::qWaitForWindowExposed(window.get()) ? tree : nullptr;
}

// A failed check returns from this helper but not from its caller: the test is marked as failed
// and runs on. Later lines must cope with that, as the checks on rows and vars do.
void TestWidgetLogSensors::loadFixture()
{
    QVERIFY(data->loadLogFile(dir.filePath(QStringLiteral("fixture.log"))));
    QCOMPARE(data->package().sensors().size(), 4);
}

// Both numbers are positions in the tree, not ids: (2, 1) is the second row of the third device,
// the GPS time. A position that does not exist gives null.
QTreeWidgetItem* TestWidgetLogSensors::parameterRow(WidgetLogSensors* tree, int sensor, int param)
{
    QTreeWidgetItem* sensorRow = tree->topLevelItem(sensor);
    return sensorRow ? sensorRow->child(param) : nullptr;
}

// Looks up by id and parameter number, unlike parameterRow(). The GPS time is var(gpsId, 1) here.
// The pointer leads into the model's own data, so it must not be kept over a reload.
const TelemetryVar* TestWidgetLogSensors::var(uint32_t sensorId, int param)
{
    const TelemetrySensor* sensor = data->package().findSensor(sensorId);
    return sensor ? sensor->findVar(param) : nullptr;
}

void TestWidgetLogSensors::treeFromLoadedLog()
{
    WidgetLogSensors* tree = createTree();
    QVERIFY(tree);
    // The tree's parent is the splitter and the splitter's parent is the cell, hence two steps up.
    auto* cell = qobject_cast<WidgetContainer*>(tree->parentWidget()->parentWidget());
    QVERIFY(cell);
    QCOMPARE(cell->title(), QStringLiteral("Available telemetry"));
    // Creating the tree through a cell also made it the hub's active widget.
    QCOMPARE(hub->activeWidget(), static_cast<QWidget*>(tree));
    QCOMPARE(tree->topLevelItemCount(), 0);
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Sensor param"));
    QCOMPARE(tree->headerItem()->text(1), QStringLiteral("Info"));
    QCOMPARE(tree->header()->sectionResizeMode(0), QHeaderView::Interactive);

    // The load reaches the tree through the hub.
    loadFixture();
    QCOMPARE(tree->topLevelItemCount(), 4);

    struct Row
    {
        QString column0;
        QString column1;
    };
    // The id text shows the low half before the high half, each with five digits. Id 1 and id
    // 32768 get no text, 32769 is the first that does; the receiver in the fixture tests that
    // border.
    const QVector<Row> sensorRows { { QStringLiteral("Unnamed sensor"), QString() },
        { QStringLiteral("Vario"), QStringLiteral("ID: [32769:00000]") },
        { QStringLiteral("GPS"), QStringLiteral("ID: [00003:00164]") }, { QStringLiteral("Rx"), QString() } };
    // Rows keep the order in which the log describes the parameters, so the vario has 12 before 1.
    // Numbers are padded to two places, and 200 simply takes three. Parameter 3 has no name: it
    // shows "Param" and an empty count, though the log holds one sample for it.
    const QVector<QVector<Row>> parameterRows {
        { { QStringLiteral(" 3. Param"), QString() } },
        { { QStringLiteral("12. Altitude\t[m]"), QStringLiteral("(0 items)") },
            { QStringLiteral(" 1. Climb\t[m/s]"), QStringLiteral("(3 items)") } },
        // Faults: parameters without a unit showed empty brackets, " 2. Latitude\t[]";
        // a single sample read "(1 items)".
        { { QStringLiteral(" 2. Latitude"), QStringLiteral("(2 items)") },
            { QStringLiteral(" 1. Time"), QStringLiteral("(1 item)") } },
        { { QStringLiteral("200. RSSI\t[%]"), QStringLiteral("(1 item)") } },
    };
    for (int s = 0; s < sensorRows.size(); ++s) {
        QTreeWidgetItem* sensorRow = tree->topLevelItem(s);
        QCOMPARE(sensorRow->text(0), sensorRows[s].column0);
        QCOMPARE(sensorRow->text(1), sensorRows[s].column1);
        QVERIFY(sensorRow->isExpanded());
        QVERIFY(sensorRow->icon(0).isNull());
        // An empty cell's colour cannot be seen, so it is compared just for devices that show an
        // id.
        if (!sensorRows[s].column1.isEmpty())
            QCOMPARE(sensorRow->foreground(1).color(), QColor(85, 85, 85));
        QCOMPARE(sensorRow->childCount(), parameterRows[s].size());
        for (int p = 0; p < parameterRows[s].size(); ++p) {
            QTreeWidgetItem* row = sensorRow->child(p);
            QCOMPARE(row->text(0), parameterRows[s][p].column0);
            QCOMPARE(row->text(1), parameterRows[s][p].column1);
            const bool labelled = !parameterRows[s][p].column1.isEmpty();
            // When the tree is built, a count is set in grey italics; a row without count text
            // keeps the plain font.
            QCOMPARE(row->font(1).italic(), labelled);
            if (labelled)
                QCOMPARE(row->foreground(1).color(), QColor(85, 85, 85));
        }
    }

    // A device's parameters follow the log; a reload rebuilds the rows.
    QVERIFY(data->loadLogFile(dir.filePath(QStringLiteral("fixture.log"))));
    // Four rows and not eight: the second load replaces the old rows and adds none to them.
    QCOMPARE(tree->topLevelItemCount(), 4);
    QCOMPARE(tree->topLevelItem(1)->childCount(), 2);
}

void TestWidgetLogSensors::inTheUsersLanguage_data()
{
    QTest::addColumn<QString>("code");
    // The GPS device's rows (names the program gave), then the vario's counts.
    QTest::addColumn<QStringList>("gps");
    // The two vario rows have 0 and 3 samples and the GPS rows 2 and 1, so the four numbers 0 to 3
    // together cover the plural forms of these languages.
    QTest::addColumn<QStringList>("counts");
    // Czech needs three forms: one for 1, one for 2 to 4 and one for 0 and from 5 on. The counts
    // 1, 2, 3 and 0 reach them all.
    QTest::newRow("Czech") << "cs"
                           << QStringList { " 2. Zeměpisná šířka", "(2 položky)", " 1. Čas", "(1 položka)" }
                           << QStringList { "(0 položek)", "(3 položky)" };
    QTest::newRow("German") << "de"
                            << QStringList { " 2. Breitengrad", "(2 Einträge)", " 1. Uhrzeit", "(1 Eintrag)" }
                            << QStringList { "(0 Einträge)", "(3 Einträge)" };
    // French uses the singular for 0 as well, unlike the other languages in this table.
    QTest::newRow("French") << "fr"
                            << QStringList { " 2. Latitude", "(2 éléments)", " 1. Heure", "(1 élément)" }
                            << QStringList { "(0 élément)", "(3 éléments)" };
    QTest::newRow("Italian") << "it"
                             << QStringList { " 2. Latitudine", "(2 elementi)", " 1. Ora", "(1 elemento)" }
                             << QStringList { "(0 elementi)", "(3 elementi)" };
}

// Faults: the names of a GPS fix's parameters stayed English in every
// language, and the counts were no translatable text at all.
void TestWidgetLogSensors::inTheUsersLanguage()
{
    QFETCH(QString, code);
    QFETCH(QStringList, gps);
    QFETCH(QStringList, counts);
    // The arguments look like a command line, the program's name first and then "-lcs" for Czech.
    // The language is set before the tree exists, so header and rows are made in it from the
    // start.
    setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-l") + code });
    WidgetLogSensors* tree = createTree();
    QVERIFY(tree);
    loadFixture();
    QTreeWidgetItem* latitude = parameterRow(tree, 2, 0);
    QTreeWidgetItem* time = parameterRow(tree, 2, 1);
    QCOMPARE(QStringList({ latitude->text(0), latitude->text(1), time->text(0), time->text(1) }), gps);
    QCOMPARE(QStringList({ parameterRow(tree, 1, 0)->text(1), parameterRow(tree, 1, 1)->text(1) }), counts);
    // A device's own name stays as the device gave it, whatever its words.
    QCOMPARE(parameterRow(tree, 1, 0)->text(0), QStringLiteral("12. Altitude\t[m]"));
    // The log keeps what it stores.
    QCOMPARE(var(gpsId, 2)->label(), QStringLiteral("Latitude"));
    // Translation belongs to the display: a log saved in Czech still has to carry the English
    // name.
    QVERIFY(data->package().toCSVLog().contains(";2;Latitude;"));
}

void TestWidgetLogSensors::countsShownWhole_data()
{
    addLanguageRows();
}

// Fault: in a narrow cell the name column took the width of its longest name
// and left the counts beside it cut: "(40 Eintr…".
void TestWidgetLogSensors::countsShownWhole()
{
    QFETCH(QString, code);
    speak(code);
    // The window is made narrow before it is shown, so the first check looks at the tree's first
    // layout and not at a correction after a resize.
    window->resize(230, 500);
    WidgetLogSensors* tree = showTreeOfFixture();
    QVERIFY(tree);
    // What the widest count needs, as the tree's delegate sizes its cells.
    int counts = 0;
    for (int sensor = 0; sensor < tree->topLevelItemCount(); ++sensor) {
        for (int param = 0; param < tree->topLevelItem(sensor)->childCount(); ++param) {
            // Counts are in column 1 of the child rows, so the index needs the device's row as its
            // parent.
            const QModelIndex count = tree->model()->index(param, 1, tree->model()->index(sensor, 0));
            counts = std::max(counts, tree->sizeHintForIndex(count).width());
        }
    }
    // With a width of 0 the comparison below would hold for nearly any layout, so the measurement
    // itself is checked first.
    QVERIFY(counts > 0);
    const auto countsWhole = [tree, counts] {
        // The count column's left edge plus the widest count must fit in the viewport. With the
        // edge at 120 and counts of 80 pixels, a viewport of 200 is just wide enough and one of
        // 199 is not.
        return tree->header()->sectionViewportPosition(1) + counts <= tree->viewport()->width();
    };
    QVERIFY2(countsWhole(),
        qPrintable(QStringLiteral("names %1 px, counts %2 px in %3 px")
                       .arg(tree->header()->sectionSize(0))
                       .arg(counts)
                       .arg(tree->viewport()->width())));
    // Made wide, the names get their whole width back; narrow again, the counts stay whole.
    const int narrow = tree->header()->sectionSize(0);
    window->resize(800, 500);
    // The new width reaches the header through events, so both checks after a resize are repeated
    // until they hold or time runs out.
    QTRY_VERIFY(tree->header()->sectionSize(0) > narrow);
    window->resize(230, 500);
    QTRY_VERIFY(countsWhole());
}

void TestWidgetLogSensors::unitsInAColumnOfTheirOwn_data()
{
    QTest::addColumn<QString>("code"); // empty: English
    QTest::addColumn<bool>("narrow"); // the name column narrower than its names
    QTest::newRow("English") << QString() << false;
    QTest::newRow("German") << "de" << false;
    // Fault: on a 1024 x 600 screen the German tree's name column was
    // narrower than its texts, and the unit was cut ("[…" for "[m/s]").
    QTest::newRow("English, narrow") << QString() << true;
    QTest::newRow("German, narrow") << "de" << true;
}

// Fault: the tab before a unit jumped to the next of the tree's fixed tab
// stops: "6. Altitude  [m]" had its unit two blanks after the name while
// longer names had theirs further right, as in a column.
void TestWidgetLogSensors::unitsInAColumnOfTheirOwn()
{
    QFETCH(QString, code);
    QFETCH(bool, narrow);
    if (!code.isEmpty())
        setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-l") + code });
    // Written anew for each row; opening for writing empties the file left by the row before.
    const QString path = dir.filePath(QStringLiteral("gps.log"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(gpsLog), qint64(sizeof(gpsLog) - 1));
    file.close();
    QVERIFY(data->loadLogFile(path));
    WidgetLogSensors* tree = createTree();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTreeWidgetItem* gps = tree->topLevelItem(0);
    QCOMPARE(gps->childCount(), 7);
    const QFontMetrics metrics = tree->fontMetrics();
    if (narrow) {
        // Half the widest name less than the column needs.
        int widest = 0;
        for (int row = 0; row < gps->childCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(gps->child(row)->text(0).section('\t', 0, 0)));
        // sizeHintForColumn() is protected in QTreeView but public in its base class, so the cast
        // makes the call possible; being virtual, it still runs the tree's version. If the column
        // needs 200 pixels and the widest name takes 120, it is set to 140.
        tree->header()->resizeSection(0, static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(0) - widest / 2);
    }

    // The test reads the painted picture because a tab's width shows in no text or size the tree
    // reports.
    const QImage picture = tree->viewport()->grab().toImage();
    const int left = tree->header()->sectionViewportPosition(0);
    const int right = left + tree->header()->sectionSize(0) - 1;
    QMap<QString, QVector<int>> endsByUnit;
    int widestName = 0;
    for (int row = 0; row < gps->childCount(); ++row) {
        QTreeWidgetItem* item = gps->child(row);
        const QString text = item->text(0);
        // The tab parts name and unit. Latitude has no unit and so no tab, and is left out of the
        // comparison.
        const int tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        widestName = std::max(widestName, tree->fontMetrics().horizontalAdvance(text.left(tab)));
        const int end = rightmostInk(picture, tree->visualItemRect(item), left, right);
        // Stops on a row without ink, whose -1 would otherwise be compared as if it were a
        // position.
        QVERIFY2(end > left, qPrintable(text));
        // The whole unit is shown.
        QVERIFY2(end < right, qPrintable(text));
        endsByUnit[text.mid(tab + 1)].append(end);
    }
    // Makes sure both units were met, so the loops below have something to compare. The map sorts
    // its keys, and "[m/s]" comes before "[m]" because the slash has a lower code than the
    // bracket.
    QCOMPARE(endsByUnit.keys(), QStringList({ "[m/s]", "[m]" }));
    // The same unit ends at the same x on every row: all units start at one x.
    for (const QVector<int>& ends : qAsConst(endsByUnit)) {
        for (int end : ends)
            QCOMPARE(end, ends.first());
    }
    // That column lies past the widest name, unless the column is too
    // narrow for both, and shows every unit whole.
    const int metres = endsByUnit.value(QStringLiteral("[m]")).first();
    // The unit's end less its own width gives its start. In a wide column this lies past the
    // widest name; in the narrow rows it must not, which also proves that the column was too
    // narrow for both.
    QCOMPARE(metres - metrics.horizontalAdvance(QStringLiteral("[m]")) > left + widestName, !narrow);
    const int speed = endsByUnit.value(QStringLiteral("[m/s]")).first();
    const int longer = metrics.horizontalAdvance(QStringLiteral("[m/s]"))
        - metrics.horizontalAdvance(QStringLiteral("[m]"));
    // Units that start at the same x end apart by the difference of their widths. Two pixels are
    // allowed for rounding and for the space around glyphs.
    QVERIFY2(qAbs(speed - metres - longer) <= 2,
        qPrintable(QStringLiteral("%1 %2").arg(speed - metres).arg(longer)));
}

void TestWidgetLogSensors::iconRule_data()
{
    QTest::addColumn<QVector<int>>("types");
    QTest::addColumn<QString>("icon");

    // The first sample's type decides in these rows: 9 before 1 gives the globe, 1 before 9 the
    // chart. Without samples there is no type to go by, and the cancel icon is expected.
    QTest::newRow("coordinates") << QVector<int> { 9, 9, 9, 9 } << QStringLiteral("globe16x16.png");
    QTest::newRow("coordinate first") << QVector<int> { 9, 1 } << QStringLiteral("globe16x16.png");
    QTest::newRow("clock") << QVector<int> { 5, 5 } << QStringLiteral("clock16x16.png");
    QTest::newRow("numbers") << QVector<int> { 1, 9 } << QStringLiteral("chart16x16.png");
    QTest::newRow("no samples") << QVector<int>() << QStringLiteral("cancel16x16.png");
}

void TestWidgetLogSensors::iconRule()
{
    QFETCH(QVector<int>, types);
    QFETCH(QString, icon);

    TelemetryVar var(1, QStringLiteral("P"), QString());
    // The last argument is the number of samples so far, 0, 1, 2 and so on, so no two samples are
    // alike.
    for (int type : qAsConst(types))
        var.addValue(TelemetryValue(type, 0, 0, var.values().size()), false);
    QCOMPARE(sensorIconPath(var), QStringLiteral(":/Icons/Program/Resources/") + icon);
}

void TestWidgetLogSensors::nullVectorEmptiesTree()
{
    // Started before the tree is built, so that the wait below is counted from a known point.
    QElapsedTimer clock;
    clock.start();
    WidgetLogSensors* tree = createTree();
    QVERIFY(tree);
    loadFixture();
    QVERIFY(tree->topLevelItemCount() > 0);
    tree->updateItems(nullptr);
    QCOMPARE(tree->topLevelItemCount(), 0);

    // Rows of the old tree must not be written once counts refresh again
    // (they were deleted; a stale map wrote into freed memory).
    const SensorVector* sensors = &data->package().sensors();
    // The comma expression asks for a refresh on each try and then looks at the clock. Going on to
    // 1500 ms takes the requests past the one second for which the tree holds them back. The model
    // still has its sensors, so the refresh has data but no rows.
    QTRY_VERIFY((tree->updateLoggedValues(sensors), clock.elapsed() > 1500));
    QCOMPARE(tree->topLevelItemCount(), 0);
    // A double click may come without an item; this must pass without a crash.
    tree->doubleClicked(nullptr, 0);
}

void TestWidgetLogSensors::countsRefreshAtMostOnceASecond()
{
    loadFixture();
    // Reach the vars before the tree keeps pointers into them.
    TelemetryVar* climb = data->package().sensorById(varioId)->varByParam(1);
    TelemetryVar* altitude = data->package().sensorById(varioId)->varByParam(12);
    TelemetryVar* unlabelled = data->package().sensorById(unnamedId)->varByParam(3);
    QVERIFY(climb && altitude && unlabelled);

    // Started before the tree is built, so it reads at least as much as any time the tree measures
    // from its own rebuild. The check for 1000 ms below depends on that order.
    QElapsedTimer sinceRebuild;
    sinceRebuild.start();
    WidgetLogSensors* tree = createTree();
    QVERIFY(tree);
    QTreeWidgetItem* climbRow = parameterRow(tree, 1, 1);
    QTreeWidgetItem* altitudeRow = parameterRow(tree, 1, 0);
    QTreeWidgetItem* unlabelledRow = parameterRow(tree, 0, 0);
    QCOMPARE(climbRow->text(1), QStringLiteral("(3 items)"));
    QCOMPARE(unlabelledRow->text(1), QString());

    // Climb goes from 3 to 4 samples and altitude from 0 to 1. The tree is told by the signal
    // below, but less than a second has passed, so it must still show 3.
    climb->addValue(TelemetryValue(1, 1, 20, 300), true);
    altitude->addValue(TelemetryValue(1, 0, 120, 300), true);
    emit data->valueAdded(&data->package().sensors());
    QCOMPARE(climbRow->text(1), QStringLiteral("(3 items)"));

    // Requests keep coming; the counts change only after a second.
    QTRY_COMPARE_WITH_TIMEOUT((emit data->valueAdded(&data->package().sensors()), climbRow->text(1)),
        QStringLiteral("(4 items)"), 5000);
    // Shows that the new count did not appear early; the timeout above only limits how late it may
    // be.
    QVERIFY(sinceRebuild.elapsed() >= 1000);
    QCOMPARE(altitudeRow->text(1), QStringLiteral("(1 item)"));
    // An unlabelled parameter gets its count in the plain font.
    QCOMPARE(unlabelledRow->text(1), QStringLiteral("(1 item)"));
    // A refresh writes the count's text and leaves the font alone. This row had no count when it
    // was built, so it was not set in italics then.
    QVERIFY(!unlabelledRow->font(1).italic());
    QCOMPARE(unlabelledRow->text(0), QStringLiteral(" 3. Param"));
    QCOMPARE(altitudeRow->text(0), QStringLiteral("12. Altitude\t[m]"));

    // A second request right after the refresh changes nothing.
    climb->addValue(TelemetryValue(1, 1, 21, 400), true);
    emit data->valueAdded(&data->package().sensors());
    QCOMPARE(climbRow->text(1), QStringLiteral("(4 items)"));
    QTRY_COMPARE_WITH_TIMEOUT((emit data->valueAdded(&data->package().sensors()), climbRow->text(1)),
        QStringLiteral("(5 items)"), 5000);
}

void TestWidgetLogSensors::doubleClickSendsParameter()
{
    WidgetLogSensors* tree = showTreeOfFixture();
    QVERIFY(tree);

    // The pointer type is no registered meta-type; collect the arguments directly.
    QVector<const TelemetryVar*> fromTree;
    QVector<const TelemetryVar*> fromHub;
    connect(
        tree, &WidgetLogSensors::sensorDblClick, this, [&fromTree](const TelemetryVar* v) { fromTree << v; });
    connect(hub.get(), &WidgetManager::addSensorRequest, this,
        [&fromHub](const TelemetryVar* v) { fromHub << v; });
    // The position comes from the painted row, so the window has to be shown. A plain click goes
    // before the double click, as with a real mouse.
    const auto doubleClick = [tree](QTreeWidgetItem* item) {
        const QPoint pos = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, pos);
    };

    doubleClick(parameterRow(tree, 2, 1));
    // Without this check, a missing parameter could pass as null compared with null.
    QVERIFY(var(gpsId, 1));
    QCOMPARE(fromTree, QVector<const TelemetryVar*> { var(gpsId, 1) });
    QCOMPARE(fromHub, fromTree);

    // A sensor row sends nothing.
    doubleClick(tree->topLevelItem(1));
    QCOMPARE(fromTree.size(), 1);
    // Calls the slot directly with a device row, to test its own check apart from mouse handling.
    tree->doubleClicked(tree->topLevelItem(0), 0);
    QCOMPARE(fromTree.size(), 1);
}

void TestWidgetLogSensors::dragStartsPastDistance_data()
{
    // The distance is a setting of the platform, so the moves are worked out from it and not
    // written as fixed numbers.
    const int distance = QApplication::startDragDistance();
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("drags");

    // The two parts add up to one less than the distance. With a distance of 10 the move is (5,
    // 4), 9 in all, and no drag starts; the next row moves (5, 5), exactly 10, and does.
    QTest::newRow("just short") << QPoint(distance / 2, distance - distance / 2 - 1) << int(Qt::LeftButton)
                                << int(Qt::LeftButton) << false;
    QTest::newRow("manhattan distance") << QPoint(distance / 2, distance - distance / 2)
                                        << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
    // A negative move counts by its size, whatever the direction.
    QTest::newRow("upwards") << QPoint(0, -distance) << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
    QTest::newRow("button released") << QPoint(distance * 2, 0) << int(Qt::LeftButton) << int(Qt::NoButton)
                                     << false;
    QTest::newRow("right button") << QPoint(distance * 2, 0) << int(Qt::RightButton) << int(Qt::RightButton)
                                  << false;
}

void TestWidgetLogSensors::dragStartsPastDistance()
{
    QFETCH(QPoint, move);
    QFETCH(int, pressButton);
    QFETCH(int, held);
    QFETCH(bool, drags);

    WidgetLogSensors* tree = showTreeOfFixture();
    QVERIFY(tree);
    // The current row is the parameter under a left press.
    const QPoint start = tree->visualItemRect(parameterRow(tree, 1, 1)).center();
    // This first click makes the parameter the current row. The rows that expect no drag then fail
    // to start one because of the button or the distance, not because nothing was selected.
    sendMouse(tree->viewport(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(tree->viewport(), QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(tree->currentItem(), parameterRow(tree, 1, 1));

    const auto button = Qt::MouseButton(pressButton);
    sendMouse(tree->viewport(), QEvent::MouseButtonPress, start, button, button);
    // A move has no button of its own that changed; the tree has to go by the buttons held.
    sendMouse(tree->viewport(), QEvent::MouseMove, start + move, Qt::NoButton, Qt::MouseButtons(held));
    QCOMPARE(startedDrag(tree) != nullptr, drags);
}

void TestWidgetLogSensors::dragCarriesFormats_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<int>("param");
    // The expected bytes are the id in four bytes, high byte first, and the parameter in one. The
    // GPS id is 164 and 3, in hex 00a4 and 0003, and parameter 2 adds 02. Parameter 200 is c8,
    // which shows that the byte is read as unsigned.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("gps");

    QTest::newRow("number") << 1 << 1 << QByteArray::fromHex("0000800101")
                            << QByteArray("{\"Sensor\":32769,\"Param\":1}") << false;
    QTest::newRow("GPS coordinate") << 2 << 0 << QByteArray::fromHex("00a4000302")
                                    << QByteArray("{\"Sensor\":10747907,\"Param\":2}") << true;
    QTest::newRow("parameter 200") << 3 << 0 << QByteArray::fromHex("00008000c8")
                                   << QByteArray("{\"Sensor\":32768,\"Param\":200}") << false;
    QTest::newRow("without samples") << 1 << 0 << QByteArray::fromHex("000080010c")
                                     << QByteArray("{\"Sensor\":32769,\"Param\":12}") << false;
}

void TestWidgetLogSensors::dragCarriesFormats()
{
    QFETCH(int, sensor);
    QFETCH(int, param);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QFETCH(bool, gps);

    WidgetLogSensors* tree = showTreeOfFixture();
    QVERIFY(tree);

    // A drag from a sensor row carries nothing.
    QPoint start = tree->visualItemRect(tree->topLevelItem(sensor)).center();
    sendMouse(tree->viewport(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(tree->viewport(), QEvent::MouseMove, start + QPoint(0, 40), Qt::NoButton, Qt::LeftButton);
    // The release ends this try, so that the press on the parameter row begins a new one.
    sendMouse(
        tree->viewport(), QEvent::MouseButtonRelease, start + QPoint(0, 40), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!startedDrag(tree));

    start = tree->visualItemRect(parameterRow(tree, sensor, param)).center();
    sendMouse(tree->viewport(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(tree->viewport(), QEvent::MouseMove, start + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    // The drag is looked at before control returns to the event loop, which would delete it along
    // with its data.
    QDrag* drag = startedDrag(tree);
    QVERIFY(drag);
    const QMimeData* mime = drag->mimeData();
    QVERIFY(mime);
    QCOMPARE(mime->data(QString::fromLatin1(SensorDragData::SensorFormat)), bytes);
    QCOMPARE(mime->data(QString::fromLatin1(SensorDragData::JsonFormat)), text);
    QCOMPARE(mime->data(QString::fromLatin1(SensorDragData::TextFormat)), text);
    // The GPS format is present for a coordinate and absent for the others, so a drop target can
    // tell them apart by format alone.
    QCOMPARE(mime->hasFormat(QString::fromLatin1(SensorDragData::GpsFormat)), gps);
    if (gps)
        QCOMPARE(mime->data(QString::fromLatin1(SensorDragData::GpsFormat)), bytes);
    QCOMPARE(drag->hotSpot(), QPoint(32, 0));
    QCOMPARE(drag->supportedActions(), Qt::CopyAction | Qt::MoveAction);
    QCOMPARE(drag->defaultAction(), Qt::CopyAction);
    QCOMPARE(drag->source(), static_cast<QObject*>(tree));

    // The payload names the dragged parameter of the open log.
    const auto payload
        = SensorDragData::fromMimeData(mime, QString::fromLatin1(SensorDragData::SensorFormat));
    QVERIFY(payload);
    const TelemetryVar* dragged = data->package().findVar(payload->pair());
    QVERIFY(dragged);
    // Compares addresses: the ids in the payload must lead back to the very parameter whose row
    // was dragged. Rows and the model's vectors share their order, so the same positions serve for
    // both.
    QCOMPARE(dragged, &data->package().sensors().at(sensor).vars().at(param));
}

void TestWidgetLogSensors::contextMenu()
{
    WidgetLogSensors* tree = createTree();
    QVERIFY(tree);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    auto* menu = tree->findChild<QMenu*>();
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 3);
    const QStringList texts { QStringLiteral("Export to KML..."), QStringLiteral("Delete sensors"),
        QStringLiteral("Realtime logging") };
    const QStringList tips { QStringLiteral("Exports the GPS path to KML"),
        QStringLiteral("Delete sensor list"), QStringLiteral("Start/stop real-time logging") };
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->text(), texts[i]);
        QCOMPARE(actions[i]->statusTip(), tips[i]);
        // The logging entry is a switch; the other two are plain commands.
        QCOMPARE(actions[i]->isCheckable(), i == 2);
    }
    QVERIFY(!actions[1]->icon().isNull());
    QVERIFY(actions[2]->icon().isNull());

    // Emits the signal a right click would cause, so the test does not depend on how the platform
    // turns clicks into menu requests.
    emit tree->customContextMenuRequested(QPoint(20, 20));
    QTRY_VERIFY(menu->isVisible());
    // An open popup would take the mouse and keyboard input of what follows.
    menu->hide();
}

void TestWidgetLogSensors::deleteSensorsEmptiesTreeAndLog()
{
    loadFixture();
    WidgetLogSensors* tree = createTree();
    QVERIFY(tree);
    QCOMPARE(tree->topLevelItemCount(), 4);

    // The tree is empty before the log is cleared.
    int rowsWhenCleared = -1;
    connect(hub.get(), &WidgetManager::clearSensorsRequest, this,
        [&rowsWhenCleared, tree] { rowsWhenCleared = tree->topLevelItemCount(); });
    QSignalSpy reset(tree, &WidgetLogSensors::sensorsReset);
    menuAction(tree, 1)->trigger();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rowsWhenCleared, 0);
    QVERIFY(data->package().sensors().isEmpty());
    QCOMPARE(tree->topLevelItemCount(), 0);
}

void TestWidgetLogSensors::realtimeLoggingReachesEveryTree()
{
    WidgetLogSensors* first = createTree();
    QVERIFY(first);
    // Both trees hang on the same hub, so a change made in one has to come back to the other.
    WidgetLogSensors* second = createTree();
    QVERIFY(second);
    QAction* firstAction = menuAction(first, 2);
    QAction* secondAction = menuAction(second, 2);
    QVERIFY(!firstAction->isChecked() && !secondAction->isChecked());

    QSignalSpy loggingSet(first, &WidgetLogSensors::loggingSet);
    firstAction->trigger();
    QCOMPARE(loggingSet.count(), 1);
    // The signal carries the new state and not just the fact that it changed.
    QCOMPARE(loggingSet.at(0).at(0).toBool(), true);
    QVERIFY(data->package().isLogging());
    QVERIFY(secondAction->isChecked());

    // A tree created while recording starts checked.
    WidgetLogSensors* third = createTree();
    QVERIFY(third);
    QVERIFY(menuAction(third, 2)->isChecked());

    // Setting the state from outside emits nothing.
    QSignalSpy secondSet(second, &WidgetLogSensors::loggingSet);
    // A tree told of the state must not send it out again, or trees and hub would answer each
    // other.
    second->setLogStatus(false);
    QVERIFY(!secondAction->isChecked());
    QCOMPARE(secondSet.count(), 0);

    // Loading a log switches recording off, and every tree follows.
    loadFixture();
    QVERIFY(!data->package().isLogging());
    QVERIFY(!firstAction->isChecked());
    QVERIFY(!menuAction(third, 2)->isChecked());
}

void TestWidgetLogSensors::exportRequestReachesHub()
{
    WidgetLogSensors* tree = createTree();
    QVERIFY(tree);
    QSignalSpy exportSpy(hub.get(), &WidgetManager::GPSExportRequested);
    menuAction(tree, 0)->trigger();
    QCOMPARE(exportSpy.count(), 1);
}

void TestWidgetLogSensors::layoutObject_data()
{
    QTest::addColumn<bool>("isExport");
    QTest::newRow("saved") << false;
    QTest::newRow("exported") << true;
}

void TestWidgetLogSensors::layoutObject()
{
    QFETCH(bool, isExport);
    loadFixture();
    WidgetLogSensors* tree = createTree();
    QVERIFY(tree);

    QByteArray text;
    JsonByteArrayWriter writer(text);
    Json json;
    QCOMPARE(json.beginWrite(writer), JsonError::Ok);
    json.beginArray();
    // saveJson() writes one object as an element, so the caller has to have an array open around
    // it. The expected text is the same for a saved and an exported layout, because the tree adds
    // nothing but its type.
    tree->saveJson(json, isExport);
    json.endArray();
    QCOMPARE(json.endWrite(), JsonError::Ok);
    QCOMPARE(text, QByteArray("[{\"Type\":\"Sensors\"}]"));

    // Any object loads and changes nothing.
    for (const QByteArray& object :
        { QByteArray("{\"Type\":\"Sensors\"}"), QByteArray("{\"Type\":\"Graph\"}") }) {
        Json parsed;
        JsonByteArrayReader reader(object);
        QCOMPARE(parsed.parse(reader), JsonError::Ok);
        // The tree has no settings of its own to read, so even an object of another type is
        // accepted and the rows loaded before stay.
        QCOMPARE(tree->loadJson(parsed.root().asObject()), Error::Ok);
        QCOMPARE(tree->topLevelItemCount(), 4);
    }
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class, for the program to link.
QTEST_MAIN(TestWidgetLogSensors)
#include "tst_widgetlogsensors.moc"
