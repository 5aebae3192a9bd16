/*
 * Drives a tree of window cells through its own menus and checks the resulting tree, titles,
 * header visibility and active window. Most tests start from a root cell showing a chart, change
 * it with choose() or load(), then compare describeCell() text such as H[Graph,V[Values,Dial]]
 * with the expected tree. The hub, the main window and the prompt recorder are rebuilt around each
 * test, so registered windows and the copied cell do not carry over. Deletions may be deferred, so
 * tests call settle() before they check that an object is gone.
 */
#include "LayoutTestTools.h"

#include "app/AppServices.h"
#include "app/WidgetRSS.h"
#include "framework/WidgetManager.h"
#include "framework/WidgetType.h"
#include "library/WidgetModel.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Looks at direct children only, because a split cell holds further cells with menu buttons of
// their own deeper down, and a recursive search could return one of those.
QPushButton* menuButtonOf(WidgetContainer* cell)
{
    return cell->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
}

QLabel* titleLabelOf(WidgetContainer* cell)
{
    return cell->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

// The first item of the splitter: the window in a leaf cell, but the first nested cell in a split
// one. It is null when the splitter is empty.
QWidget* windowOf(WidgetContainer* cell)
{
    return cell->contentSplitter()->widget(0);
}

// A cell tree as a layout document gives it.
void load(WidgetContainer* cell, const QByteArray& text)
{
    // Kept in a local because the object passed to loadJson belongs to this document. A failed
    // check below leaves only this helper, and the calling test runs on.
    const std::unique_ptr<Json> json = parseJson(text);
    QVERIFY(json->root().asObject());
    QCOMPARE(cell->loadJson(json->root().asObject()), 0);
}

} // namespace

// Qt Test runs the slots in declared order, with init() and cleanup() around each test and around
// each data row.
class TestCells : public QObject
{
    Q_OBJECT

    // The program's services, as start-up creates them.
    AppServices services;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rootCellWithoutContentShowsNews();
    void menuEntries();
    void setWindowType_data();
    void setWindowType();
    void kindOutsideRangeEmptiesCell();
    void split_data();
    void split();
    void removeLeafBringsSiblingBack();
    void removeLeafWhoseSiblingIsSplit();
    void removeFromThreeCells();
    void undock();
    void copyAndPaste();
    void pasteNestedCells();
    void splitStopsAtDepthLimit();
    void pasteRefusedBeyondDepthLimit();
    void focusLookFollowsActiveWindow();
    void modelBrowserIsWired();

private:
    // Opens the cell's menu with its button and chooses the entry.
    void choose(WidgetContainer* cell, const QString& path);

    // Members are destroyed in reverse order, so host goes before hub and hub before prompts, the
    // same order cleanup() uses.
    std::unique_ptr<PromptRecorder> prompts;
    std::unique_ptr<WidgetManager> hub;
    std::unique_ptr<QMainWindow> host;
    // Not owned here: host deletes it as its central widget, so the pointer is valid only from
    // init() until cleanup() resets host.
    WidgetContainer* root = nullptr;
};

void TestCells::initTestCase()
{
    // News windows of the cells fetch nothing.
    qputenv("VOLTRIM_NEWS_FEED", "");
}

void TestCells::init()
{
    prompts.reset(new PromptRecorder);
    hub.reset(new WidgetManager(nullptr));
    host.reset(new QMainWindow);
    // The chart made here is the one window registered with the hub when a test begins, which the
    // tests that count registered windows rely on.
    root = new WidgetContainer(hub.get(), int(WidgetType::Graph), host.get());
    host->setCentralWidget(root);
}

void TestCells::cleanup()
{
    // The cells go first, while the hub they were built with still exists. After pending deletions
    // have run, a window still registered would mean that the hub kept a pointer to a destroyed
    // widget.
    host.reset();
    settle();
    QVERIFY(hub->registeredWidgets().isEmpty());
    hub.reset();
    prompts.reset();
}

void TestCells::choose(WidgetContainer* cell, const QString& path)
{
    // The choice is queued before the click because the menu opens and takes its answer within
    // click(). An empty path chooses nothing and just leaves the entries in lastMenu. A disabled
    // button ignores click(), so the choice would stay queued; the check below reports that here
    // instead of letting the next menu consume it.
    prompts->menuChoices << path;
    menuButtonOf(cell)->click();
    QVERIFY2(prompts->menuChoices.isEmpty(), qPrintable(path));
}

void TestCells::rootCellWithoutContentShowsNews()
{
    WidgetContainer cell(hub.get());
    QVERIFY(qobject_cast<WidgetRSS*>(windowOf(&cell)));
    QCOMPARE(cell.title(), QStringLiteral("ZARN RSS reader"));
    QCOMPARE(cell.parentCell(), nullptr);
    // Not one of the hub's windows.
    QCOMPARE(hub->registeredWidgets().size(), 1);
    QVERIFY(!hub->registeredWidgets().contains(windowOf(&cell)));

    // A cell inside another cell stays empty instead of getting the news window. Being declared
    // after its parent, it is also destroyed before it.
    WidgetContainer child(hub.get(), &cell);
    QCOMPARE(child.parentCell(), &cell);
    QCOMPARE(describeCell(&child), QStringLiteral("-"));
}

void TestCells::menuEntries()
{
    choose(root, QString());
    const QStringList kinds = { "Model selection", "Chart", "GPS map", "Available telemetry",
        "Device Explorer", "ZARN RSS reader", "Actual values", "Data table", "Dial" };
    // Three submenus, each with its own line and nine kinds, give 30 entries; the four plain ones
    // below make 34. The comparison also fixes their order.
    QStringList expected;
    for (const char* menu : { "Set window type", "Add window horizontally", "Add window vertically" }) {
        expected << QLatin1String(menu);
        for (const QString& kind : kinds)
            expected << QLatin1String(menu) + "/" + kind;
    }
    // A root cell cannot be undocked or removed; nothing was copied yet.
    expected << "Undock window(off)"
             << "Copy window properties"
             << "Paste window properties(off)"
             << "Remove window(off)";
    QCOMPARE(prompts->lastMenu, expected);

    choose(root, "Add window horizontally/Dial");
    choose(nested(root, 1), "Copy window properties");
    choose(nested(root, 1), QString());
    // contains() compares whole entries, so these match only the enabled form; a disabled entry
    // would read "Undock window(off)".
    QVERIFY(prompts->lastMenu.contains("Undock window"));
    QVERIFY(prompts->lastMenu.contains("Paste window properties"));
    QVERIFY(prompts->lastMenu.contains("Remove window"));
}

void TestCells::setWindowType_data()
{
    QTest::addColumn<int>("type");
    for (int type = 0; type < WidgetTypeCount; ++type)
        QTest::newRow(widgetTypeKey(type)) << type;
}

void TestCells::setWindowType()
{
    QFETCH(int, type);
    // The guarded pointer turns null once the old window is destroyed. The splitter must hold just
    // the new window at once, while the old one may live on until settle(). The Graph row covers
    // replacing a chart with another chart.
    QPointer<QWidget> old = windowOf(root);
    choose(root, "Set window type/" + widgetTypeTitle(type));

    QCOMPARE(describeCell(root), QString::fromLatin1(widgetTypeKey(type)));
    QCOMPARE(root->title(), widgetTypeTitle(type));
    QCOMPARE(root->contentSplitter()->count(), 1);
    QCOMPARE(hub->activeWidget(), windowOf(root));
    settle();
    QVERIFY(old.isNull());
    QCOMPARE(hub->registeredWidgets(), QList<QWidget*> { windowOf(root) });
}

void TestCells::kindOutsideRangeEmptiesCell()
{
    // WidgetTypeCount is the first value past the valid kinds. The old window leaves the cell
    // although no new one is made, and the title stays as it was.
    QCOMPARE(root->createWindow(WidgetTypeCount), nullptr);
    QCOMPARE(root->contentSplitter()->count(), 0);
    QCOMPARE(root->title(), QStringLiteral("Chart"));
}

void TestCells::split_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tree");
    QTest::newRow("horizontally, values")
        << "Add window horizontally" << int(WidgetType::Values) << "H[Graph,Values]";
    QTest::newRow("vertically, dial") << "Add window vertically" << int(WidgetType::Dial) << "V[Graph,Dial]";
    QTest::newRow("horizontally, news")
        << "Add window horizontally" << int(WidgetType::RSS) << "H[Graph,RSS]";
}

void TestCells::split()
{
    QFETCH(QString, menu);
    QFETCH(int, type);
    QFETCH(QString, tree);
    QWidget* chart = windowOf(root);
    choose(root, menu + "/" + widgetTypeTitle(type));

    QCOMPARE(describeCell(root), tree);
    WidgetContainer* first = nested(root, 0);
    WidgetContainer* second = nested(root, 1);
    // The same pointer shows that splitting moves the existing window into the first nested cell
    // instead of building a new one.
    QCOMPARE(windowOf(first), chart);
    QCOMPARE(first->title(), QStringLiteral("Chart"));
    QCOMPARE(second->title(), widgetTypeTitle(type));
    QCOMPARE(first->parentCell(), root);
    QCOMPARE(second->parentCell(), root);
    QCOMPARE(hub->activeWidget(), windowOf(second));
    // A parent cell shows no header.
    QVERIFY(menuButtonOf(root)->isHidden());
    QVERIFY(titleLabelOf(root)->isHidden());
    QVERIFY(!menuButtonOf(first)->isHidden());
}

void TestCells::removeLeafBringsSiblingBack()
{
    QWidget* chart = windowOf(root);
    choose(root, "Add window horizontally/Actual values");
    QPointer<WidgetContainer> values = nested(root, 1);
    choose(values, "Remove window");

    QCOMPARE(describeCell(root), QStringLiteral("Graph"));
    // The sibling's window moves up into root as the same object, so its state survives the
    // collapse.
    QCOMPARE(windowOf(root), chart);
    QCOMPARE(root->title(), QStringLiteral("Chart"));
    QVERIFY(!menuButtonOf(root)->isHidden());
    QVERIFY(!titleLabelOf(root)->isHidden());
    settle();
    QVERIFY(values.isNull());
    QCOMPARE(hub->registeredWidgets(), QList<QWidget*> { chart });
}

void TestCells::removeLeafWhoseSiblingIsSplit()
{
    choose(root, "Add window horizontally/Actual values");
    choose(nested(root, 1), "Add window vertically/Dial");
    QCOMPARE(describeCell(root), QStringLiteral("H[Graph,V[Values,Dial]]"));

    choose(nested(root, 0), "Remove window");
    // Root takes over the direction and the children of the remaining sibling, so
    // H[Graph,V[Values,Dial]] becomes V[Values,Dial] without an extra level between.
    QCOMPARE(describeCell(root), QStringLiteral("V[Values,Dial]"));
    QCOMPARE(nested(root, 0)->parentCell(), root);
    QVERIFY(menuButtonOf(root)->isHidden());

    // And once more: the last two leaves give a leaf again.
    choose(nested(root, 1), "Remove window");
    QCOMPARE(describeCell(root), QStringLiteral("Values"));
    QCOMPARE(root->title(), QStringLiteral("Actual values"));
}

void TestCells::removeFromThreeCells()
{
    // Splitting through the menu gives two nested cells, so three side by side have to come from a
    // document.
    load(root,
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Graph\"}]},"
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Dial\"}]},"
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Values\"}]}]}");
    QCOMPARE(describeCell(root), QStringLiteral("H[Graph,Dial,Values]"));

    // Must be announced before the removal. The test fails if the message does not arrive, and the
    // cell is still expected to go.
    QTest::ignoreMessage(QtDebugMsg, "Unable to remove window");
    choose(nested(root, 1), "Remove window");
    QCOMPARE(describeCell(root), QStringLiteral("H[Graph,Values]"));
}

void TestCells::undock()
{
    choose(root, "Add window horizontally/Actual values");
    WidgetContainer* values = nested(root, 1);
    QWidget* window = windowOf(values);
    choose(values, "Undock window");

    auto* frame = qobject_cast<QMainWindow*>(values->window());
    QVERIFY(frame && frame != host.get());
    QCOMPARE(frame->objectName(), QStringLiteral("DataWindow"));
    QCOMPARE(frame->windowTitle(), QStringLiteral("Voltrim: Data Window"));
    // As a child of host, the new frame is deleted together with it in cleanup().
    QCOMPARE(frame->parentWidget(), host.get());
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->centralWidget(), values);
    QCOMPARE(values->parentCell(), nullptr);
    // Undocking moves the cell with its window, so both pointers taken before it stay valid, and
    // root collapses as it does after a removal.
    QCOMPARE(windowOf(values), window);
    QCOMPARE(describeCell(root), QStringLiteral("Graph"));
    QVERIFY(!menuButtonOf(root)->isHidden());

    // Now a root cell itself.
    choose(values, QString());
    QVERIFY(prompts->lastMenu.contains("Undock window(off)"));
    QVERIFY(prompts->lastMenu.contains("Remove window(off)"));
}

void TestCells::copyAndPaste()
{
    load(root,
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Values\","
        "\"DisplayLatest\":0,\"Sensors\":[[5,2]]}],\"Sizes\":[100]},{\"Type\":\"Container\","
        "\"Items\":[{\"Type\":\"Graph\",\"ShowGrid\":0}]}]}");
    WidgetContainer* values = nested(root, 0);
    WidgetContainer* chart = nested(root, 1);
    choose(values, "Copy window properties");
    QVERIFY(hub->hasClipboard());
    QCOMPARE(canonicalText(hub->clipboard()), canonicalText(jsonOf(values)));

    choose(chart, "Paste window properties");
    QCOMPARE(describeCell(chart), QStringLiteral("Values"));
    QCOMPARE(chart->title(), QStringLiteral("Actual values"));
    // Reads the window alone, without the cell around it, to show that its settings came along and
    // not just its kind.
    const QByteArray pasted = jsonOf(dynamic_cast<SerializableWidget*>(windowOf(chart)));
    QCOMPARE(canonicalText(pasted),
        canonicalText("{\"Type\":\"Values\",\"DisplayLatest\":0,\"Sensors\":[[5,2]]}"));
    QCOMPARE(hub->activeWidget(), windowOf(chart));
}

void TestCells::pasteNestedCells()
{
    choose(root, "Add window horizontally/Actual values");
    choose(nested(root, 1), "Add window vertically/Dial");
    // A parent cell has no menu of its own; its copy goes straight to the hub.
    hub->setClipboard(jsonOf(nested(root, 1)));
    // The target leaf itself becomes the split cell, so the tree gains one level on that side and
    // the copied cell stays unchanged.
    choose(nested(root, 0), "Paste window properties");
    QCOMPARE(describeCell(root), QStringLiteral("H[V[Values,Dial],V[Values,Dial]]"));
}

// The cell menu never builds a tree deeper than a layout may be. The news
// window is the lightest to build sixteen times; the kind does not matter.
void TestCells::splitStopsAtDepthLimit()
{
    WidgetContainer* cell = root;
    // Root is level 1 and each pass goes one deeper, so MaxDepth - 1 splits reach the limit: with
    // a limit of 4, three passes end on level 4.
    for (int level = 1; level < WidgetContainer::MaxDepth; ++level) {
        choose(cell, "Add window vertically/ZARN RSS reader");
        cell = nested(cell, 1);
    }
    QCOMPARE(cell->level(), WidgetContainer::MaxDepth);
    choose(cell, QString());
    QVERIFY(prompts->lastMenu.contains("Add window horizontally(off)"));
    QVERIFY(prompts->lastMenu.contains("Add window vertically(off)"));
    // Changing the kind adds no level, so it stays enabled at the limit.
    QVERIFY(prompts->lastMenu.contains("Set window type"));

    // The whole tree saves and loads back within the limit.
    const QByteArray saved = jsonOf(root);
    WidgetContainer copy(hub.get());
    load(&copy, saved);
    QCOMPARE(describeCell(&copy), describeCell(root));
}

void TestCells::pasteRefusedBeyondDepthLimit()
{
    WidgetContainer* cell = root;
    // One split fewer than the limit allows: with a limit of 4, two passes leave cell on level 3.
    // The outer container in the clipboard stands for cell itself, its items land on level 4 and
    // their nested cells on level 5, which is too deep.
    for (int level = 1; level < WidgetContainer::MaxDepth - 1; ++level) {
        choose(cell, "Add window vertically/ZARN RSS reader");
        cell = nested(cell, 1);
    }
    // Two levels of cells in the clipboard, pasted one level above the limit.
    hub->setClipboard(
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Graph\"}]},"
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Values\"}]},"
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Maps\"}]}]}]}");
    // A refused paste must leave the whole tree as it was, including the window already in the
    // target cell.
    const QString before = describeCell(root);
    choose(cell, "Paste window properties");
    QCOMPARE(describeCell(root), before);

    // With one level of nested cells the deepest lands exactly on the limit, which is still
    // allowed.
    hub->setClipboard(
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Graph\"}]},"
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Maps\"}]}]}");
    choose(cell, "Paste window properties");
    QCOMPARE(describeCell(cell), QStringLiteral("H[Graph,Maps]"));
}

void TestCells::focusLookFollowsActiveWindow()
{
    qApp->setStyleSheet(QStringLiteral("WidgetContainer { background-color: #ff0000; } "
                                       "WidgetContainer:focus { background-color: #0000ff; }"));
    host->resize(600, 400);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    choose(root, "Add window horizontally/Dial");
    WidgetContainer* left = nested(root, 0);
    WidgetContainer* right = nested(root, 1);
    // grab() renders the cell at the moment of the call, so no paint event has to be awaited. The
    // pixel near the corner has to show the cell's own background, not a child.
    const auto colourOf = [](WidgetContainer* cell) { return cell->grab().toImage().pixelColor(1, 1); };

    QCOMPARE(colourOf(right), QColor(Qt::blue));
    QCOMPARE(colourOf(left), QColor(Qt::red));
    hub->setActiveWidget(windowOf(left));
    QCOMPARE(colourOf(left), QColor(Qt::blue));
    QCOMPARE(colourOf(right), QColor(Qt::red));
    // The style sheet belongs to the application, not to host, so cleanup() would not remove it
    // for later tests.
    qApp->setStyleSheet(QString());
}

void TestCells::modelBrowserIsWired()
{
    choose(root, "Set window type/Model selection");
    auto* browser = qobject_cast<WidgetModel*>(windowOf(root));
    QVERIFY(browser);
    // The spies record only what is emitted after they are created, so they come before the
    // browser's signals.
    QSignalSpy switched(hub.get(), &WidgetManager::switchToModelFolderRequest);
    QSignalSpy deleted(hub.get(), &WidgetManager::modelFolderDeletedRequest);

    emit browser->modelActivated(7);
    emit browser->folderActivated(7, 12);
    emit browser->modelFolderDeleted(0, 3, 0);
    // Activating a model without a folder arrives as folder 0, so 7 becomes { 7, 0 }, while 7 and
    // 12 pass through unchanged. Both signals end in the same request, in the order they were
    // emitted.
    QCOMPARE(switched, (QList<QVariantList> { { 7, 0 }, { 7, 12 } }));
    QCOMPARE(deleted, (QList<QVariantList> { { 0, 3, 0 } }));
}

// Creates the QApplication before the TestCells object, so it already exists when the services
// member is constructed.
QTEST_MAIN(TestCells)
#include "tst_cells.moc"
