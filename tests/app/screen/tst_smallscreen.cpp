#include "tests/app/MainWindowTestTools.h"

#include "app/AppServices.h"
#include "app/StartUp.h"
#include "app/WindowPlacement.h"
#include "framework/SerialComboBox.h"
#include "framework/WidgetType.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTranslator>
#include <QWindow>

namespace {

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Generous: the window manager of a busy machine takes its time.
constexpr int patience = 20000;

QRect globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint()), widget->size());
}

// What of the main window lies off the screen, or nothing: its frame outside
// the available area, or its status bar, which carries the serial port box,
// outside the screen. Qt's own frame of the window may be one from before the
// window manager framed it; the window's handle asks the windowing system.
QString offScreen(const MainWindow& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect frame = window.windowHandle()->frameGeometry();
    if (!screen->availableGeometry().contains(frame))
        return QStringLiteral("frame at ") + describe(frame);
    const QStatusBar* bar = window.statusBar();
    const auto* portBox = bar->findChild<SerialComboBox*>();
    if (!bar->isVisible() || !portBox || !portBox->isVisible())
        return QStringLiteral("no status bar with the port box");
    if (!screen->geometry().contains(globalRect(bar)) || !screen->geometry().contains(globalRect(portBox)))
        return QStringLiteral("status bar at ") + describe(globalRect(bar));
    return QString();
}

// The main window of a first start, shown, with its cells drawn as the
// program draws them, margins and all, until the style sheet is taken away.
std::unique_ptr<MainWindow> styledFirstStart()
{
    applyStyleSheet(*qApp);
    forgetSettings();
    auto window = std::make_unique<MainWindow>();
    window->show();
    return window;
}

void choose(PromptRecorder& prompts, WidgetContainer* cell, const QString& path)
{
    prompts.menuChoices << path;
    cell->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)->click();
    QVERIFY2(prompts.menuChoices.isEmpty(), qPrintable(path));
    settle();
}

} // namespace

// On a 1024x600 screen the main window of a first start leaves little room
// around it, and a cell's window with a larger minimum size grows it.
class TestSmallScreen : public QObject
{
    Q_OBJECT

    AppServices services;

private slots:
    void initTestCase()
    {
        qputenv("VOLTRIM_NEWS_FEED", "");
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 600));
    }

    void firstStartShowsTheWholeLayout_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* code : { "en", "cs", "de", "fr", "it" })
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    // Fault: the first start opened the main window 819 px wide, 4/5 of the
    // screen, with the default layout cut at the right behind a horizontal
    // scroll bar and 200 px of the screen to spare. It takes the width its
    // layout needs, in every language the program speaks: in Czech, French
    // and Italian the width was taken before the texts were translated, and
    // the right-hand cells' buttons were cut.
    void firstStartShowsTheWholeLayout()
    {
        QFETCH(QString, language);
        setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-l") + language });
        const auto plain = qScopeGuard([] {
            qApp->setStyleSheet(QString());
            qDeleteAll(qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly));
            QLocale::setDefault(QLocale::c());
        });
        PromptRecorder prompts;
        const std::unique_ptr<MainWindow> shown = styledFirstStart();
        MainWindow& window = *shown;
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience));
        auto* area = window.findChild<QScrollArea*>();
        QVERIFY(area);
        QCOMPARE(describeCell(window.rootContainer()),
            QStringLiteral("H[V[Sensors,H[Models,MorlinkDevices]],V[Graph,H[Dial,Values]]]"));
        QTRY_VERIFY2_WITH_TIMEOUT(!area->horizontalScrollBar()->isVisible(),
            qPrintable(QStringLiteral("%1 px for a layout of %2 px")
                           .arg(area->viewport()->width())
                           .arg(window.rootContainer()->minimumSizeHint().width())),
            patience);
        QTRY_VERIFY2_WITH_TIMEOUT(offScreen(window).isEmpty(), qPrintable(offScreen(window)), patience);
    }

    // The data table needs more height than the chart it replaces: the
    // window grew past the screen's bottom.
    void chartCellTurnedIntoDataTable()
    {
        forgetSettings();
        PromptRecorder prompts;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience));
        WidgetContainer* chart = nullptr;
        for (WidgetContainer* cell : window.rootContainer()->findChildren<WidgetContainer*>()) {
            if (cell->title() == QLatin1String("Chart"))
                chart = cell;
        }
        QVERIFY(chart);

        choose(prompts, chart, QStringLiteral("Set window type/Data table"));
        QCOMPARE(chart->title(), QStringLiteral("Data table"));
        QTRY_VERIFY2_WITH_TIMEOUT(offScreen(window).isEmpty(), qPrintable(offScreen(window)), patience);
    }

    void cellsUpToTheLimit_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::newRow("vertically") << QStringLiteral("Add window vertically");
        QTest::newRow("horizontally") << QStringLiteral("Add window horizontally");
    }

    // Cells of every kind, each split off the last one down to the deepest
    // level a layout has, then removed again: with a data table, one chart
    // below it raised the window's minimum height past the screen's, which
    // put the status bar below the screen, and the window stayed that tall
    // once the chart went.
    void cellsUpToTheLimit()
    {
        QFETCH(QString, direction);
        forgetSettings();
        PromptRecorder prompts;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience));
        QCOMPARE(loadText(window, "{\"Main-Container\":" + leaf("{\"Type\":\"DataTable\"}") + "}"), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(offScreen(window).isEmpty(), qPrintable(offScreen(window)), patience);
        const QSize size = window.size();

        QVector<WidgetContainer*> splitCells;
        WidgetContainer* cell = window.rootContainer();
        for (int kind = 0; cell->level() < WidgetContainer::MaxDepth; kind = (kind + 1) % WidgetTypeCount) {
            choose(prompts, cell, direction + QLatin1Char('/') + widgetTypeTitle(kind));
            splitCells.append(cell);
            cell = nested(cell, 1);
            QVERIFY(cell);
            QTRY_VERIFY2_WITH_TIMEOUT(offScreen(window).isEmpty(),
                qPrintable(QStringLiteral("level %1: ").arg(cell->level()) + offScreen(window)), patience);
        }
        while (!splitCells.isEmpty()) {
            choose(prompts, nested(splitCells.takeLast(), 1), QStringLiteral("Remove window"));
            QTRY_VERIFY2_WITH_TIMEOUT(offScreen(window).isEmpty(),
                qPrintable(QStringLiteral("%1 cells left: ").arg(splitCells.size()) + offScreen(window)),
                patience);
        }
        QCOMPARE(describeCell(window.rootContainer()), QStringLiteral("DataTable"));
        QTRY_COMPARE_WITH_TIMEOUT(window.size(), size, patience);
    }

    void stretchedByTheUser_data()
    {
        QTest::addColumn<bool>("mainWindow");
        QTest::newRow("main window") << true;
        QTest::newRow("data window") << false;
    }

    // A window the user makes wider than the screen, as one stretched over
    // two screens is: it shrank back onto one screen at once.
    void stretchedByTheUser()
    {
        QFETCH(bool, mainWindow);
        forgetSettings();
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience));
        QWidget* stretched = &window;
        if (!mainWindow) {
            for (QAction* entry : named<QMenu>(&window, "menuTools")->actions()) {
                if (entry->text() == QLatin1String("Available telemetry"))
                    entry->trigger();
            }
            stretched = window.findChild<QMainWindow*>(QStringLiteral("DataWindow"));
            QVERIFY(stretched);
            QVERIFY(QTest::qWaitForWindowExposed(stretched, patience));
        }
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_VERIFY2_WITH_TIMEOUT(available.contains(stretched->windowHandle()->frameGeometry()),
            qPrintable(describe(stretched->windowHandle()->frameGeometry())), patience);

        // Through the windowing system, as the window manager resizes it for
        // the user.
        const QSize wide(available.width() * 5 / 3, stretched->height());
        stretched->windowHandle()->resize(wide);
        QTRY_COMPARE_WITH_TIMEOUT(stretched->size(), wide, patience);
        settle();
        QCOMPARE(stretched->size(), wide);
    }

    // A window the program makes larger than its content's minimum, as one
    // that fits itself to new content does, near the screen's bottom: the
    // window moved only when it grew to exactly its minimum size.
    void windowGrownPastItsMinimum()
    {
        forgetSettings();
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        auto* grown = new QWidget(&window, Qt::Window);
        grown->setMinimumSize(100, 100);
        // Its own place, low on the screen, which it keeps while it fits.
        grown->setGeometry(available.left() + 50, available.bottom() - 250, 300, 150);
        WindowPlacement::showInside(grown);
        QVERIFY(QTest::qWaitForWindowExposed(grown, patience));
        QTRY_VERIFY2_WITH_TIMEOUT(available.contains(grown->windowHandle()->frameGeometry()),
            qPrintable(describe(grown->windowHandle()->frameGeometry())), patience);

        grown->resize(300, 450);
        QTRY_COMPARE_WITH_TIMEOUT(grown->height(), 450, patience);
        QTRY_VERIFY2_WITH_TIMEOUT(available.contains(grown->windowHandle()->frameGeometry()),
            qPrintable(describe(grown->windowHandle()->frameGeometry())), patience);
    }

    // Fault: floating windows from the Tools menu all opened at one place,
    // centred over the main window's menu bar, and since they stay above the
    // main window the next click on Tools hit the floating window. Each
    // leaves the menu bar free and hides no title bar of the ones before it.
    void floatingWindowsLeaveTheMenusFree()
    {
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        PromptRecorder prompts;
        const std::unique_ptr<MainWindow> shown = styledFirstStart();
        MainWindow& window = *shown;
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience));
        const QWidget* menus = window.menuWidget();
        QVERIFY(menus && menus->isVisible());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QList<QMainWindow*> opened;
        for (const char* kind : { "Available telemetry", "Chart", "Data table", "Dial" }) {
            for (QAction* entry : named<QMenu>(&window, "menuTools")->actions()) {
                if (entry->text() == QLatin1String(kind))
                    entry->trigger();
            }
            const QList<QMainWindow*> shown = window.findChildren<QMainWindow*>(QStringLiteral("DataWindow"));
            QCOMPARE(shown.size(), opened.size() + 1);
            for (QMainWindow* floating : shown) {
                if (!opened.contains(floating))
                    opened << floating;
            }
            QMainWindow* latest = opened.last();
            QVERIFY(QTest::qWaitForWindowExposed(latest, patience));
            const auto placed = [&]() -> QString {
                const QRect bar(menus->mapToGlobal(QPoint()), menus->size());
                QStringList faults;
                for (int i = 0; i < opened.size(); ++i) {
                    const QRect frame = opened[i]->windowHandle()->frameGeometry();
                    if (frame.intersects(bar))
                        faults << QStringLiteral("window %1 at %2 over the menu bar at %3")
                                      .arg(i)
                                      .arg(describe(frame), describe(bar));
                    if (!available.contains(frame))
                        faults
                            << QStringLiteral("window %1 at %2 off the screen").arg(i).arg(describe(frame));
                    // The title bar, or the top of a window without one.
                    const QRect title(
                        frame.topLeft(), QSize(frame.width(), qMax(20, opened[i]->y() - frame.y())));
                    for (int j = i + 1; j < opened.size(); ++j) {
                        if (opened[j]->windowHandle()->frameGeometry().contains(title))
                            faults << QStringLiteral("window %1 hides the title of window %2").arg(j).arg(i);
                    }
                }
                return faults.join(QLatin1String("; "));
            };
            QTRY_VERIFY2_WITH_TIMEOUT(placed().isEmpty(), qPrintable(placed()), patience);
        }
    }

    // Floating windows opened one after another from the Tools menu, each
    // down and to the right of the one before as far as the screen allows:
    // the second one's frame ended below the screen.
    void windowsFromTheToolsMenu()
    {
        forgetSettings();
        PromptRecorder prompts;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience));
        QMenu* tools = window.findChild<QMenu*>(QStringLiteral("menuTools"));
        QVERIFY(tools);
        QAction* entry = nullptr;
        for (QAction* action : tools->actions()) {
            if (action->text() == QLatin1String("Available telemetry"))
                entry = action;
        }
        QVERIFY(entry);
        for (int i = 0; i < 4; ++i)
            entry->trigger();
        const QList<QMainWindow*> shown = window.findChildren<QMainWindow*>(QStringLiteral("DataWindow"));
        QCOMPARE(shown.size(), 4);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        for (QMainWindow* floating : shown) {
            QVERIFY(QTest::qWaitForWindowExposed(floating, patience));
            QTRY_VERIFY2_WITH_TIMEOUT(available.contains(floating->windowHandle()->frameGeometry()),
                qPrintable(describe(floating->windowHandle()->frameGeometry())), patience);
        }
    }
};

QTEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
