/*
 * Loads, saves, exports and imports window layouts as JSON and checks the resulting cells,
 * undocked data windows and messages. Each case starts with a new main window and no layout.jsn.
 * loadText() and saveText() work directly on a window, while other cases go through files, a model
 * in the library or a program start. Cells are compared as short text such as H[Graph,Dial], and
 * documents mostly through arrangementOf(), which ignores sizes and the order of members. A load
 * gives 0 when it succeeds, 19 when the text or file cannot be read and 6 when the content is
 * refused.
 */
#include "MainWindowTestTools.h"

#include "app/AppServices.h"
#include "core/AppConfig.h"
#include "framework/WidgetManager.h"
#include "storage/DatabaseManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts the times a window is put in front of the others.
class RaiseCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends this event to a widget that is raised or lowered among its siblings, so it can
        // be counted where the stacking itself cannot be asked for.
        if (event->type() == QEvent::ZOrderChange)
            ++count;
        // The event is passed on, so the watched window behaves as usual.
        return false;
    }
};

// Knows the data windows by their object name. Closed and half-built ones stay as hidden objects
// until a later load, so a check for leftovers has to pass false.
QList<QMainWindow*> openDataWindows(bool visibleOnly = true)
{
    QList<QMainWindow*> found;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* frame = qobject_cast<QMainWindow*>(window);
        if (frame && frame->objectName() == QLatin1String("DataWindow")
            && (!visibleOnly || !frame->isHidden()))
            found << frame;
    }
    return found;
}

// The document with every "Sizes" member left out, members sorted.
QByteArray arrangementOf(const QByteArray& text)
{
    // Splitter sizes depend on the room a window has, so they would differ although the
    // arrangement is the same.
    return canonical(parseJson(text)->root(), "Sizes");
}

// The map window writes the size it has in its cell; here it reads as 3 x 4.
QByteArray withMapSize(const QByteArray& text)
{
    // The pattern ends in posX, so it matches the map's own size alone: in a data window, Height
    // is followed by X.
    static const QRegularExpression size(QStringLiteral("\"Width\":\\d+,\"Height\":\\d+,\"posX\""));
    return QString::fromUtf8(text)
        .replace(size, QStringLiteral("\"Width\":3,\"Height\":4,\"posX\""))
        .toUtf8();
}

// Sizes stays empty, so the splitters choose their own and a document built here says nothing
// about them.
QByteArray row(const QList<QByteArray>& cells, int vertical = 0)
{
    return "{\"Type\":\"Container\",\"Vertical\":" + QByteArray::number(vertical) + ",\"Items\":["
        + QByteArrayList(cells).join(',') + "],\"Sizes\":[]}";
}

// A chain of cells the given number of levels deep, a chart at the bottom.
QByteArray chain(int levels)
{
    // chain(3) is a vertical cell around a horizontal one around the chart's cell, three cells in
    // all. The direction alternates with the level, and 1 or less gives just the chart's cell.
    return levels <= 1 ? leaf("{\"Type\":\"Graph\"}") : row({ chain(levels - 1) }, levels % 2);
}

// Looks at the given cell and at all cells below it, as findChildren() searches the whole subtree.
int deepestLevel(WidgetContainer* cell)
{
    int deepest = cell->level();
    for (WidgetContainer* child : cell->findChildren<WidgetContainer*>())
        deepest = qMax(deepest, child->level());
    return deepest;
}

// H stands for a horizontal and V for a vertical cell, with the content in brackets; a cell that
// holds a single window is written as that window alone.
const QByteArray defaultTree = "H[V[Sensors,H[Models,MorlinkDevices]],V[Graph,H[Dial,Values]]]";

// Gives an empty text when the resource cannot be opened.
QByteArray resourceText()
{
    QFile file(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// As members are built in order and destroyed in reverse, the serial ports are out of play before
// the services start and until they have ended.
class TestLayoutDocuments : public QObject
{
    Q_OBJECT

    NoSerialPorts ports;
    // The program's services, as start-up creates them.
    AppServices services;

private slots:
    // Qt Test runs these slots in the order declared, with init() and cleanup() around each case
    // and each data row. A slot ending in _data fills the table of the case whose name it extends.
    void initTestCase();
    void init();
    void cleanup();

    void defaultLayout();
    void roundTrip_data();
    void roundTrip();
    void exportLeavesOutDataBoundMembers();
    void layoutFile();
    void loadResults_data();
    void loadResults();
    void dataWindows();
    void depthLimit_data();
    void depthLimit();
    void exportAndImportCommands();
    void modelLayout();
    void showFallsBackToDefault_data();
    void showFallsBackToDefault();
    void undockedWindowsFitTheScreen_data();
    void undockedWindowsFitTheScreen();
    void restoredWindowsInFront();
    void noWorkingLayout_data();
    void noWorkingLayout();

private:
    // Declared before the window and therefore destroyed after it, so a prompt during the window's
    // destruction still finds the recorder.
    std::unique_ptr<PromptRecorder> prompts;
    std::unique_ptr<MainWindow> window;
    // One folder serves the whole run, so the cases must not rely on it being empty.
    QTemporaryDir folder;
};

void TestLayoutDocuments::initTestCase()
{
    qputenv("VOLTRIM_NEWS_FEED", "");
    QVERIFY(folder.isValid());
    // modelLayout() stores into the library, so the run ends here when the library did not open.
    QVERIFY(AppConfig::instance().databaseOk);
}

void TestLayoutDocuments::init()
{
    // In place before the window is built, so that messages raised during its construction are
    // recorded too.
    prompts.reset(new PromptRecorder);
    // The window restores the working layout when it is built; each case starts without one.
    QFile::remove(QDir(AppConfig::dataFolder()).filePath(QStringLiteral("layout.jsn")));
    window.reset(new MainWindow);
    window->resize(1000, 700);
    // Calls the base class on purpose: the window's own show() may put the default layout in
    // place, which showFallsBackToDefault() tests separately.
    window->QMainWindow::show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestLayoutDocuments::cleanup()
{
    window.reset();
    settle();
    // The main window must have taken its data windows with it, the hidden ones included.
    QVERIFY(openDataWindows(false).isEmpty());
    prompts.reset();
}

void TestLayoutDocuments::defaultLayout()
{
    QVERIFY(window->loadDefaultLayout());
    settle();
    QCOMPARE(describeCell(window->rootContainer()), QString::fromLatin1(defaultTree));
    QVERIFY(openDataWindows().isEmpty());
    QVERIFY(prompts->messages.isEmpty());

    const QList<WidgetContainer*> cells = window->rootContainer()->findChildren<WidgetContainer*>();
    QStringList titles;
    for (WidgetContainer* cell : cells) {
        // A cell whose splitter holds one widget that is no cell itself carries a window; the
        // other cells only divide the space and are left out.
        if (cell->contentSplitter()->count() == 1
            && !qobject_cast<WidgetContainer*>(cell->contentSplitter()->widget(0)))
            titles << cell->title();
    }
    // Sorted, so the comparison does not depend on the order in which the cells are found.
    titles.sort();
    QCOMPARE(titles,
        (QStringList {
            "Actual values", "Available telemetry", "Chart", "Device Explorer", "Dial", "Model selection" }));

    // The built-in document itself: its sizes and the windows' settings.
    const std::unique_ptr<Json> json = parseJson(resourceText());
    const JsonObject* main = jsonGetObject("Main-Container", json->root().asObject());
    QCOMPARE(canonical(*main->find("Sizes")), QByteArray("[557,1358]"));
    // Items count from 0, so this is the right half, whose two sizes divide the chart from the row
    // below it.
    const JsonObject* right = jsonObjectAt(1, jsonGetArray("Items", main));
    QCOMPARE(canonical(*right->find("Sizes")), QByteArray("[649,280]"));
    const QByteArray saved = saveText(*window);
    QVERIFY(saved.contains("{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"Graph\""));
    QVERIFY(canonicalText(saved).contains("{displaylatest:1,sensors:[],type:\"Values\"}"));
    // The chart writes its own object: the document's settings plus its defaults.
    QVERIFY(QRegularExpression(QStringLiteral("\\{sensors:\\[\\],showgrid:1,showmessages:1,theme:\\d+,"
                                              "timefrom:\\d+,timewindow:\\d+,type:\"Graph\"\\}"))
                .match(QString::fromUtf8(canonicalText(saved)))
                .hasMatch());
    // An empty list at the end shows that no undocked window was saved.
    QVERIFY(saved.endsWith(",\"Container\":[]}"));
}

void TestLayoutDocuments::roundTrip_data()
{
    QTest::addColumn<QByteArray>("document");
    // True when the saved document must match the loaded one apart from sizes and order; false
    // when a window adds members of its own, so that just the cells and the second save are
    // compared.
    QTest::addColumn<bool>("verbatim");
    // The chart writes its own defaults besides what the document gave it, so
    // only the cell tree must come back; the second save must still be stable.
    QTest::newRow("default layout") << resourceText() << false;
    // The value windows write what they read; the device explorer has nothing
    // but its kind to keep.
    const QByteArray devices = "{\"Type\":\"MorlinkDevices\"}";
    // The first sensor number is the smallest 32-bit integer, so the row also shows that the sign
    // and the full range survive.
    const QByteArray values = "{\"Type\":\"Values\",\"DisplayLatest\":0,\"Sensors\":[[-2147483648,3],[7,1]]}";
    const QByteArray table
        = "{\"Type\":\"DataTable\",\"Sensors\":[[7,1]],\"Period\":300,\"Smooth\":1,\"Valid\":0}";
    // An undocked window has its geometry beside a cell tree of its own, here a vertical one with
    // two windows.
    const QByteArray dataWindow = "{\"Width\":420,\"Height\":420,\"X\":40,\"Y\":30,\"Container-Data\":"
        + row({ leaf("{\"Type\":\"RSS\"}"),
                  leaf("{\"Type\":\"Dial\",\"Sensor\":4,\"Param\":2,\"Props\":[0,-150,250,0]}") },
            1)
        + "}";
    QTest::newRow("windows with their own data") << "{\"Main-Container\":"
            + row({ leaf(values), row({ leaf(devices), leaf(table) }, 1) }) + ",\"Container\":[" + dataWindow
            + "]}" << true;
    // The map window writes its own size and settings besides what it was given.
    QTest::newRow("map window") << "{\"Main-Container\":"
            + row(
                { leaf("{\"Type\":\"Maps\",\"Zoom\":12,\"posX\":5,\"posY\":6,\"MapProvider\":1,\"MapType\":1,"
                       "\"Sensor-Lat\":[5,1],\"Colors\":[\"#010203\"]}") })
            + ",\"Container\":[]}"
                                << false;
    // A cell without content is a valid document and has to come back as one, not be dropped.
    QTest::newRow("empty cell") << QByteArray("{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":1,"
                                              "\"Items\":[],\"Sizes\":[]},\"Container\":[]}")
                                << true;
}

// Saving what was loaded gives the document again, and saving that once
// more gives the same text.
void TestLayoutDocuments::roundTrip()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, verbatim);
    QCOMPARE(loadText(*window, document), 0);
    const QString tree = describeCell(window->rootContainer());
    const QByteArray first = saveText(*window);
    // The document leaves its sizes empty while the save writes real ones, so the two are compared
    // without them.
    if (verbatim)
        QCOMPARE(arrangementOf(first), arrangementOf(document));

    QCOMPARE(loadText(*window, first), 0);
    QCOMPARE(describeCell(window->rootContainer()), tree);
    const QByteArray second = saveText(*window);
    // Compared byte for byte, sizes included: from the first save on, the document must not change
    // any more.
    QCOMPARE(second, first);
}

// Fault check for export: only the arrangement and display settings leave.
void TestLayoutDocuments::exportLeavesOutDataBoundMembers()
{
    // Six windows side by side, with members tied to a certain log or sensor mixed among plain
    // display settings, so the export has something to leave out of five of them.
    const QByteArray document = "{\"Main-Container\":"
        + row({ leaf("{\"Type\":\"Graph\",\"ShowMessages\":1,\"ShowGrid\":0,\"Theme\":2,\"TimeWindow\":9,"
                     "\"TimeFrom\":4,\"Sensors\":[{\"ID\":1,\"Param\":2}]}"),
            leaf("{\"Type\":\"Values\",\"DisplayLatest\":1,\"Sensors\":[[1,2]]}"),
            leaf("{\"Type\":\"DataTable\",\"Sensors\":[[1,2]],\"Period\":100,\"Smooth\":1,\"Valid\":0}"),
            leaf("{\"Type\":\"Dial\",\"Sensor\":1,\"Param\":2,\"Props\":[1,0,0,1]}"),
            leaf("{\"Type\":\"Maps\",\"Zoom\":12,\"Width\":3,\"Height\":4,\"posX\":5,\"posY\":6,"
                 "\"MapProvider\":1,"
                 "\"MapType\":0,\"Sensor-Lat\":1,\"Sensor-Lon\":2,\"Sensor-Valid\":3,\"Sensor-Alti\":4,"
                 "\"Sensor-Azim\":5,\"RestrictRoute\":1,\"RestrictedTime\":[1,2],\"CustomLineColor\":1,"
                 "\"Colors\":[]}"),
            leaf("{\"Type\":\"RSS\"}") })
        + ",\"Container\":[]}";
    QCOMPARE(loadText(*window, document), 0);

    const QString path = folder.filePath(QStringLiteral("export.jsn"));
    // The recorder answers the next file prompt with this path.
    prompts->files << path;
    window->findChild<QAction*>(QStringLiteral("actionExport_layout"))->trigger();
    QVERIFY(prompts->messages.isEmpty());
    // The settings remember the whole path of the file, not just its folder.
    QCOMPARE(AppConfig::instance().exportDir, path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray exported = withMapSize(file.readAll());
    // The chart, for instance, keeps ShowMessages, ShowGrid and Theme, but loses TimeWindow,
    // TimeFrom and Sensors.
    const QByteArray expected = "{\"Main-Container\":"
        + row({ leaf("{\"Type\":\"Graph\",\"ShowMessages\":1,\"ShowGrid\":0,\"Theme\":2}"),
            leaf("{\"Type\":\"Values\",\"DisplayLatest\":1}"), leaf("{\"Type\":\"DataTable\"}"),
            leaf("{\"Type\":\"Dial\"}"),
            leaf("{\"Type\":\"Maps\",\"Zoom\":12,\"Width\":3,\"Height\":4,\"posX\":5,\"posY\":6,"
                 "\"MapProvider\":1,"
                 "\"MapType\":0}"),
            leaf("{\"Type\":\"RSS\"}") })
        + ",\"Container\":[]}";
    QCOMPARE(arrangementOf(exported), arrangementOf(expected));

    // The working layout keeps everything.
    QCOMPARE(window->saveWindowState(), 0);
    QFile working(QDir(AppConfig::dataFolder()).filePath(QStringLiteral("layout.jsn")));
    QVERIFY(working.open(QIODevice::ReadOnly));
    // The chart keeps only the curves the open log has, and its start time is
    // not read back; the other windows keep everything.
    QByteArray kept = document;
    // The text to replace has to match the document above exactly; otherwise nothing is replaced
    // and the comparison below fails.
    kept.replace("\"TimeFrom\":4,\"Sensors\":[{\"ID\":1,\"Param\":2}]", "\"TimeFrom\":0,\"Sensors\":[]");
    // The map window takes only members of the right kinds and writes all of its own.
    kept.replace("\"Sensor-Lat\":1,\"Sensor-Lon\":2,\"Sensor-Valid\":3,\"Sensor-Alti\":4,\"Sensor-Azim\":5,"
                 "\"RestrictRoute\":1,\"RestrictedTime\":[1,2],\"CustomLineColor\":1,\"Colors\":[]",
        "\"Sensor-Lat\":[0,0],\"Sensor-Lon\":[0,0],\"Sensor-Valid\":[0,0],\"Sensor-Alti\":[0,0],"
        "\"Sensor-Azim\":[0,0],\"RestrictRoute\":1,\"RestrictedTime\":20000,\"CustomLineColor\":1,"
        "\"Colors\":[\"#ff0000\",0,\"#00ff00\",0,\"#0000ff\",0]");
    QCOMPARE(arrangementOf(withMapSize(working.readAll())), arrangementOf(kept));
}

void TestLayoutDocuments::layoutFile()
{
    const QString path = QDir(AppConfig::dataFolder()).filePath(QStringLiteral("layout.jsn"));
    QVERIFY(window->loadDefaultLayout());
    settle();
    QCOMPARE(window->saveWindowState(), 0);
    QVERIFY(QFile::exists(path));
    const QByteArray saved = saveText(*window);

    // A second window stands in for the next start of the program. It gets the same size as the
    // first, so that the splitter sizes in the two saved texts can agree.
    MainWindow other;
    other.resize(1000, 700);
    other.QMainWindow::show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QCOMPARE(other.loadWindowState(), 0);
    settle();
    QCOMPARE(describeCell(other.rootContainer()), QString::fromLatin1(defaultTree));
    // The whole text is compared, so the way through the file may not lose or reorder anything.
    QCOMPARE(saveText(other), saved);

    // A missing file changes nothing.
    QVERIFY(QFile::remove(path));
    WidgetContainer* before = other.rootContainer();
    // A missing file gives the same result as an unreadable text. The root must be the very same
    // object, not an equal one built again.
    QCOMPARE(other.loadWindowState(), 19);
    QCOMPARE(other.rootContainer(), before);
    QCOMPARE(describeCell(before), QString::fromLatin1(defaultTree));
}

void TestLayoutDocuments::loadResults_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("result");
    // Tells whether the root cell must still be the object from before the load; tree then
    // describes its content, whether kept or new.
    QTest::addColumn<bool>("rootKept");
    QTest::addColumn<QString>("tree");

    // Puts the items into a main cell without a Vertical member, which the loader has to take as
    // horizontal.
    const auto main = [](const QByteArray& items) {
        return "{\"Main-Container\":{\"Type\":\"Container\",\"Items\":[" + items + "]}}";
    };
    // Text that cannot be parsed is refused before anything is touched, so the chart from before
    // stays.
    QTest::newRow("broken text") << QByteArray("{\"Main-Container\":") << 19 << true << "Graph";
    QTest::newRow("root not an object") << QByteArray("[1]") << 19 << true << "Graph";
    // This is found after the old root has been replaced, so an empty cell remains, unlike after a
    // document that is nested too deep.
    QTest::newRow("main cell of another type")
        << QByteArray("{\"Main-Container\":{\"Type\":\"Graph\"}}") << 6 << false << "";
    // A document without a main cell is no error; the present one stays in use.
    QTest::newRow("no main cell") << QByteArray("{\"Container\":[]}") << 0 << true << "Graph";
    QTest::newRow("keys and types in any case")
        << QByteArray("{\"main-container\":{\"TYPE\":\"container\",\"items\":[{\"type\":\"dial\"}]}}") << 0
        << false << "Dial";
    QTest::newRow("any non-zero Vertical is vertical")
        << QByteArray("{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":5,\"Items\":["
                      "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Graph\"}]},"
                      "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Dial\"}]}]}}")
        << 0 << false << "V[Graph,Dial]";
    QTest::newRow("new cells are horizontal") << main(
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Graph\"}]},"
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Dial\"}]}]}")
                                              << 0 << false << "H[H[Graph,Dial]]";
    // The loader passes over what it does not know and goes on: the third item still arrives.
    QTest::newRow("unknown kinds and untyped items skipped")
        << main("{\"Type\":\"Nope\"},{\"X\":1},{\"Type\":\"Values\"}") << 0 << false << "Values";
    // A number among the items ends the reading without an error, so the Dial after it never
    // appears.
    QTest::newRow("a non-object ends the items")
        << main("{\"Type\":\"Graph\"},5,{\"Type\":\"Dial\"}") << 0 << false << "Graph";
    // A cell holds one window, so of two windows listed in the same cell the last one stays.
    QTest::newRow("a later window displaces an earlier one")
        << main("{\"Type\":\"Graph\"},{\"Type\":\"Dial\"}") << 0 << false << "Dial";
    QTest::newRow("no items") << main("") << 0 << false << "";
}

void TestLayoutDocuments::loadResults()
{
    QFETCH(QByteArray, document);
    QFETCH(int, result);
    QFETCH(bool, rootKept);
    QFETCH(QString, tree);
    // Starts from a known chart, so that a kept root can be told from an empty or a new one.
    QCOMPARE(loadText(*window, "{\"Main-Container\":" + leaf("{\"Type\":\"Graph\"}") + "}"), 0);
    WidgetContainer* before = window->rootContainer();

    QCOMPARE(loadText(*window, document), result);
    QCOMPARE(window->rootContainer() == before, rootKept);
    // A new root has to be placed inside the central widget as well, or it would exist without
    // being shown there.
    QVERIFY(window->centralWidget()->isAncestorOf(window->rootContainer()));
    QCOMPARE(describeCell(window->rootContainer()), tree);
}

void TestLayoutDocuments::dataWindows()
{
    // Three data windows: a complete one, one with a width but no cell, and another complete one.
    // The second makes the load return 6 and ends the reading.
    const QByteArray document = "{\"Main-Container\":" + leaf("{\"Type\":\"DataTable\"}")
        + ",\"Container\":[{\"Width\":400,\"Height\":300,\"X\":50,\"Y\":60,\"Container-Data\":"
        + leaf("{\"Type\":\"Dial\"}")
        + "},{\"Width\":10},{\"Container-Data\":" + leaf("{\"Type\":\"Values\"}") + "}]}";
    QCOMPARE(loadText(*window, document), 6);

    // The first stays, the broken one stays hidden, the third never comes.
    QCOMPARE(openDataWindows().size(), 1);
    QCOMPARE(openDataWindows(false).size(), 2);
    QPointer<QMainWindow> shown = openDataWindows().first();
    // QRect takes x, y, width and height, while the document names the size before the position.
    QCOMPARE(shown->geometry(), QRect(50, 60, 400, 300));
    QCOMPARE(shown->windowTitle(), QStringLiteral("Voltrim: Data Window"));
    QCOMPARE(shown->parentWidget(), window.get());
    QCOMPARE(describeCell(qobject_cast<WidgetContainer*>(shown->centralWidget())), QStringLiteral("Dial"));

    // The broken window is left out of the save although its object still exists, and the table
    // and the dial are written with their defaults.
    QCOMPARE(arrangementOf(saveText(*window)),
        arrangementOf("{\"Main-Container\":"
            + leaf("{\"Type\":\"DataTable\",\"Sensors\":[],\"Period\":100,\"Smooth\":0,\"Valid\":0}")
            + ",\"Container\":[{\"Width\":400,\"Height\":300,\"X\":50,\"Y\":60,\"Container-Data\":"
            + leaf("{\"Type\":\"Dial\",\"Sensor\":0,\"Param\":0,\"Props\":[1,0,0,1]}") + "}]}"));

    // Closed by the user: no longer saved, and gone after the next load.
    shown->close();
    QVERIFY(saveText(*window).endsWith(",\"Container\":[]}"));
    WidgetContainer* root = window->rootContainer();
    // The empty list drops the data windows, while the lack of a main cell leaves the root as it
    // is.
    QCOMPARE(loadText(*window, "{\"Container\":[]}"), 0);
    QCOMPARE(window->rootContainer(), root);
    QVERIFY(shown.isNull());
    QVERIFY(openDataWindows(false).isEmpty());
}

void TestLayoutDocuments::depthLimit_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("result");
    const int limit = WidgetContainer::MaxDepth;
    // chain(limit) has as many nested cells as the limit allows, and depthLimit() expects its
    // deepest level to equal MaxDepth. A root cell therefore counts as level 1.
    QTest::newRow("main cells at the limit") << "{\"Main-Container\":" + chain(limit) + "}" << 0;
    QTest::newRow("main cells past the limit") << "{\"Main-Container\":" + chain(limit + 1) + "}" << 6;
    QTest::newRow("data window at the limit")
        << "{\"Container\":[{\"Container-Data\":" + chain(limit) + "}]}" << 0;
    // The main cells are shallow here and only the data window is too deep, yet nothing may
    // change. The depth has to be checked for the whole document before any part of it is applied.
    QTest::newRow("data window past the limit") << "{\"Main-Container\":" + chain(2)
            + ",\"Container\":[{\"Container-Data\":" + chain(limit + 1)
            + "}]}" << 6;
}

// Fault: nested cells of a document had no depth limit. A refused document
// changes nothing.
void TestLayoutDocuments::depthLimit()
{
    QFETCH(QByteArray, document);
    QFETCH(int, result);
    // A main window's chart and an undocked window are both in place, so that a refusal can be
    // seen to spare each of them.
    QCOMPARE(loadText(*window,
                 "{\"Main-Container\":" + leaf("{\"Type\":\"Graph\"}")
                     + ",\"Container\":[{\"Container-Data\":" + leaf("{\"Type\":\"Values\"}") + "}]}"),
        0);
    WidgetContainer* root = window->rootContainer();
    // value(0) gives null for an empty list, where first() would not be allowed.
    QPointer<QMainWindow> data = openDataWindows().value(0);
    QVERIFY(data);

    QCOMPARE(loadText(*window, document), result);
    if (result != 0) {
        QCOMPARE(window->rootContainer(), root);
        QCOMPARE(describeCell(root), QStringLiteral("Graph"));
        QVERIFY(data && data->isVisible());
        return;
    }
    // The greatest depth may lie in the main cells or in a data window, depending on the row, so
    // both are searched.
    int deepest = deepestLevel(window->rootContainer());
    for (QMainWindow* frame : openDataWindows())
        deepest = qMax(deepest, deepestLevel(qobject_cast<WidgetContainer*>(frame->centralWidget())));
    QCOMPARE(deepest, WidgetContainer::MaxDepth);
}

void TestLayoutDocuments::exportAndImportCommands()
{
    AppConfig& config = AppConfig::instance();
    QAction* exportAction = window->findChild<QAction*>(QStringLiteral("actionExport_layout"));
    QAction* importAction = window->findChild<QAction*>(QStringLiteral("actionImport_layout"));
    QVERIFY(exportAction && importAction);
    QCOMPARE(exportAction->text(), QStringLiteral("Export layout..."));
    QCOMPARE(importAction->text(), QStringLiteral("Import layout..."));
    QVERIFY(window->loadDefaultLayout());
    settle();

    // Cancelled: nothing happens.
    config.exportDir = folder.path();
    // No file name is queued, so both file prompts end as cancelled.
    exportAction->trigger();
    importAction->trigger();
    QCOMPARE(config.exportDir, folder.path());
    QVERIFY(prompts->messages.isEmpty());

    // The folder "missing" is never created, so the file cannot be opened for writing.
    const QString unwritable = folder.filePath(QStringLiteral("missing/layout.jsn"));
    prompts->files << unwritable;
    exportAction->trigger();
    QCOMPARE(prompts->messages.size(), 1);
    QCOMPARE(prompts->messages.first().kind, UserPrompt::Critical);
    QCOMPARE(prompts->messages.first().title, QStringLiteral("Error"));
    QCOMPARE(prompts->messages.first().text,
        QStringLiteral("<b>Unable to save layout file:</b><ul><li>%1</li></ul>").arg(unwritable));
    // The recorder keeps adding to its list, and the checks below count from an empty one.
    prompts->messages.clear();

    const QString good = folder.filePath(QStringLiteral("good.jsn"));
    prompts->files << good;
    exportAction->trigger();
    QVERIFY(prompts->messages.isEmpty());
    // The Open dialog's filter hid a layout exported without an extension.
    prompts->files << folder.filePath(QStringLiteral("named"));
    exportAction->trigger();
    QVERIFY(prompts->messages.isEmpty());
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("named"))));
    // The settings hold the name as written, with the extension added.
    QCOMPARE(config.exportDir, folder.filePath(QStringLiteral("named.jsn")));
    QFile named(config.exportDir);
    QVERIFY(named.open(QIODevice::ReadOnly));
    QFile goodFile(good);
    QVERIFY(goodFile.open(QIODevice::ReadOnly));
    // The layout did not change between the two exports, so the files must be equal byte for byte.
    QCOMPARE(named.readAll(), goodFile.readAll());

    const QString broken = folder.filePath(QStringLiteral("broken.jsn"));
    const QString deep = folder.filePath(QStringLiteral("deep.jsn"));
    // The first file cannot be parsed. The second is valid JSON but one level deeper than allowed.
    // Both must end in the same message.
    for (const auto& [path, text] : { std::make_pair(broken, QByteArray("{\"Main-Container\":")),
             std::make_pair(deep, "{\"Main-Container\":" + chain(WidgetContainer::MaxDepth + 1) + "}") }) {
        // Closed at the end of each pass by its destructor, so the text is on disk before the
        // import reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A layout that neither file contains, so any change made by a failed import would show.
    QCOMPARE(loadText(*window, "{\"Main-Container\":" + leaf("{\"Type\":\"Dial\"}") + "}"), 0);
    for (const QString& path : { broken, deep }) {
        prompts->files << path;
        importAction->trigger();
        settle();
        // The path is remembered although the import failed, so the next prompt can start from
        // there.
        QCOMPARE(config.exportDir, path);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.first().title, QStringLiteral("Layout error"));
        QCOMPARE(prompts->messages.first().text,
            QStringLiteral("<b>Unable to import layout file:</b><ul><li>%1</li></ul>").arg(path));
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Dial"));
        prompts->messages.clear();
    }

    prompts->files << good;
    importAction->trigger();
    settle();
    QVERIFY(prompts->messages.isEmpty());
    QCOMPARE(describeCell(window->rootContainer()), QString::fromLatin1(defaultTree));
}

void TestLayoutDocuments::modelLayout()
{
    DatabaseManager* database = AppConfig::instance().database;
    QSqlQuery insert(QSqlDatabase::database());
    // The angle brackets in the name check that a message escapes it. The old layout is a plain
    // marker, easy to tell from a saved document.
    QVERIFY(insert.exec(QStringLiteral("insert into models (filename,name,rx1,rx2,description,layout) "
                                       "values ('g','Glider <1>',0,0,'','old')")));
    const int id = insert.lastInsertId().toInt();
    // Values other than the defaults, so that the stored layout can be recognised by its sensor
    // number.
    QCOMPARE(loadText(*window,
                 "{\"Main-Container\":" + leaf("{\"Type\":\"Dial\",\"Sensor\":3,\"Param\":1}") + "}"),
        0);

    // No model open: nothing is stored.
    window->checkSaveModel();
    QCOMPARE(database->getModel(id).layout, QByteArray("old"));

    window->setCurrentModel(database->getModel(id));
    window->checkSaveModel();
    // The change may reach the library after checkSaveModel() has returned, so the row is read
    // again until it holds the window's layout.
    QTRY_COMPARE(database->getModel(id).layout, saveText(*window));
    QVERIFY(prompts->messages.isEmpty());
    QVERIFY(database->getModel(id).layout.contains("\"Sensor\":3"));

    // A trigger of the file, which the connection that stores the model sees too.
    QSqlQuery refuse(QSqlDatabase::database());
    // SQLite reports an abort raised by a trigger as a constraint violation, which is why the
    // message speaks of a change that does not fit the library.
    QVERIFY(refuse.exec(QStringLiteral("create trigger refuse_update before update on models begin "
                                       "select raise(abort, 'refused'); end")));
    window->checkSaveModel();
    QTRY_COMPARE(prompts->messages.size(), 1);
    // Dropped before the remaining checks: the library is shared, and a failing check must not
    // leave it refusing updates.
    QVERIFY(refuse.exec(QStringLiteral("drop trigger refuse_update")));
    QCOMPARE(prompts->messages.first().kind, UserPrompt::Critical);
    QCOMPARE(prompts->messages.first().title, QStringLiteral("Error"));
    // The name appears as Glider &lt;1&gt;, because the message is rich text and would take <1>
    // for a tag.
    QCOMPARE(prompts->messages.first().text,
        QStringLiteral(
            "<b>Unable to save session for the current model:</b><ul><li>Glider &lt;1&gt;</li></ul>"
            "<br><br>The change does not fit what the library holds."));
}

void TestLayoutDocuments::showFallsBackToDefault_data()
{
    QTest::addColumn<QByteArray>("settings"); // config.jsn; empty: none
    QTest::addColumn<bool>("configLoaded");
    QTest::addColumn<bool>("warned");
    // A first start showed "Configuration not loaded" though nothing failed.
    QTest::newRow("first start") << QByteArray() << false << false;
    QTest::newRow("settings unreadable") << QByteArray("{\"Model-ID\":") << false << true;
    QTest::newRow("settings loaded") << QByteArray("{}") << true << false;
}

void TestLayoutDocuments::showFallsBackToDefault()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, configLoaded);
    QFETCH(bool, warned);
    AppConfig& config = AppConfig::instance();
    // A file left by another case would turn a first start into one with unreadable settings.
    QFile::remove(config.configPath);
    if (!settings.isEmpty())
        QVERIFY(writeFile(config.configPath, settings));
    // init() built the window before this file existed, so the outcome of reading it is set by
    // hand.
    config.configLoaded = configLoaded;
    QCOMPARE(loadText(*window, "{\"Main-Container\":" + leaf("{\"Type\":\"Dial\"}") + "}"), 0);
    // This is the window's own show(), which chooses the layout, unlike the base class's call in
    // init().
    window->show();
    settle();
    // Removed before the checks, so that a failing one leaves no settings to later cases.
    QFile::remove(config.configPath);
    if (configLoaded) {
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Dial"));
        return;
    }
    QCOMPARE(describeCell(window->rootContainer()), QString::fromLatin1(defaultTree));
    // Both rows without loaded settings get the default layout; the warning depends on whether
    // there was a file that could not be read.
    if (!warned) {
        QVERIFY(prompts->messages.isEmpty());
        return;
    }
    QCOMPARE(prompts->messages.size(), 1);
    QCOMPARE(prompts->messages.first().kind, UserPrompt::Warning);
    QCOMPARE(prompts->messages.first().title, QStringLiteral("Error"));
    QCOMPARE(prompts->messages.first().text,
        QStringLiteral("<b>Configuration not loaded</b><br><br>Reinitializing..."));
}

void TestLayoutDocuments::undockedWindowsFitTheScreen_data()
{
    QTest::addColumn<QByteArray>("geometry");
    // Sizes from a file took seconds and gigabytes, or all the memory.
    QTest::newRow("20000 square") << QByteArray("\"Width\":20000,\"Height\":20000,\"X\":0,\"Y\":0");
    // X plus Width is 4000000000, more than 2147483647, the largest 32-bit int, so a right edge
    // added up in int would overflow.
    QTest::newRow("2e9 square") << QByteArray(
        "\"Width\":2000000000,\"Height\":2000000000,\"X\":2000000000,\"Y\":2000000000");
    // The size is harmless here; the position alone has to be brought back into view, on both
    // axes.
    QTest::newRow("off screen") << QByteArray("\"Width\":300,\"Height\":200,\"X\":-9000,\"Y\":9000");
}

void TestLayoutDocuments::undockedWindowsFitTheScreen()
{
    QFETCH(QByteArray, geometry);
    QCOMPARE(
        loadText(*window,
            "{\"Container\":[{" + geometry + ",\"Container-Data\":" + leaf("{\"Type\":\"Dial\"}") + "}]}"),
        0);
    QCOMPARE(openDataWindows().size(), 1);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame counts with its title bar, so the user can still reach it to move or close the
    // window.
    QVERIFY(available.contains(openDataWindows().first()->frameGeometry()));
}

// Undocked windows restored while the window is built are shown before it,
// and stayed behind it.
void TestLayoutDocuments::restoredWindowsInFront()
{
    // The layout has to be on disk before a window is built, so the one from init() is given up.
    window.reset();
    settle();
    QVERIFY(writeFile(QDir(AppConfig::dataFolder()).filePath(QStringLiteral("layout.jsn")),
        "{\"Main-Container\":" + leaf("{\"Type\":\"Dial\"}")
            + ",\"Container\":[{\"Width\":300,\"Height\":200,\"X\":50,\"Y\":50,\"Container-Data\":"
            + leaf("{\"Type\":\"RSS\"}") + "}]}"));
    const QString settings = AppConfig::instance().configPath;
    // Without settings the show() below would take this for a first start and replace the layout
    // with the default one.
    QVERIFY(writeFile(settings, "{\"AutoUpdate\":0}"));
    window.reset(new MainWindow);
    // The settings were read while the window was built, so the file can go before a check fails.
    QFile::remove(settings);
    QCOMPARE(openDataWindows().size(), 1);
    QMainWindow* undocked = openDataWindows().first();
    // The undocked window is already on screen while the main one is not, which is the order that
    // would leave it behind.
    QVERIFY(!window->isVisible());
    RaiseCounter raised;
    // Installed after the window's first appearance, so what is counted comes from the main
    // window's show().
    undocked->installEventFilter(&raised);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The same object must still be the one data window, so it was raised and not built again.
    QCOMPARE(openDataWindows(), QList<QMainWindow*>({ undocked }));
    QVERIFY(raised.count > 0);
}

void TestLayoutDocuments::noWorkingLayout_data()
{
    QTest::addColumn<QByteArray>("layout"); // layout.jsn; empty: none
    QTest::newRow("none") << QByteArray();
    QTest::newRow("cut short") << QByteArray("{\"Main-Container\":{\"Type\":\"Container\",");
    QTest::newRow("not JSON") << QByteArray("\xff\xfe<layout/>");
}

// Fault: settings that held only the update server's address, as the
// update server's stand-in writes them before a first start, gave a window
// of one empty cell, which the close wrote as the layout of every later
// start; a layout.jsn that could not be read, likewise. Either gives the
// default layout now, and the file that could not be read is kept.
void TestLayoutDocuments::noWorkingLayout()
{
    QFETCH(QByteArray, layout);
    window.reset();
    settle();
    QDir data(AppConfig::dataFolder());
    const QString working = data.filePath(QStringLiteral("layout.jsn"));
    const QStringList unread { QStringLiteral("layout-unread-*.jsn") };
    // Copies kept by earlier rows are removed, as the number of them is checked exactly below.
    for (const QString& name : data.entryList(unread, QDir::Files))
        QVERIFY(data.remove(name));
    // Any readable settings will do: they make the start count as configured, so the default
    // layout has to come from the missing or unreadable layout.jsn.
    QVERIFY(writeFile(
        data.filePath(QStringLiteral("config.jsn")), "{\"Update-Server\":\"http://127.0.0.1:8765/\"}"));
    if (!layout.isEmpty())
        QVERIFY(writeFile(working, layout));
    // Closing the window writes layout.jsn, and later cases must find neither file, even when a
    // check here fails.
    const auto noSettings = qScopeGuard([&] {
        QFile::remove(data.filePath(QStringLiteral("config.jsn")));
        QFile::remove(working);
    });
    window.reset(new MainWindow);
    QVERIFY(AppConfig::instance().configLoaded);
    window->show();
    settle();
    QCOMPARE(describeCell(window->rootContainer()), QString::fromLatin1(defaultTree));
    QVERIFY(prompts->messages.isEmpty());

    const QStringList kept = data.entryList(unread, QDir::Files);
    // Without a layout.jsn there is nothing to keep; otherwise exactly one copy must exist, with
    // its bytes unchanged.
    QCOMPARE(kept.size(), layout.isEmpty() ? 0 : 1);
    if (!layout.isEmpty())
        QCOMPARE(readFile(data.filePath(kept.first())), layout);
    QVERIFY(window->close());
    // Closing writes the working layout. The chart in it shows that the default layout was saved
    // and not an empty cell.
    QVERIFY(readFile(working).contains("\"Type\":\"Graph\""));
}

QTEST_MAIN(TestLayoutDocuments)
#include "tst_layoutdocuments.moc"
