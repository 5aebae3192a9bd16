#include "tests/app/MainWindowTestTools.h"

#include "app/AppServices.h"
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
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

    // The data table needs more height than the chart it replaces: the
    // window grew past the screen's bottom.
    void chartCellTurnedIntoDataTable()
    {
        forgetSettings();
        PromptRecorder prompts;
        MainWindow window;
        window.show();
        // Generous: the window manager of a busy machine takes its time.
        constexpr int patience = 20000;
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience));
        WidgetContainer* chart = nullptr;
        for (WidgetContainer* cell : window.rootContainer()->findChildren<WidgetContainer*>()) {
            if (cell->title() == QLatin1String("Chart"))
                chart = cell;
        }
        QVERIFY(chart);
        const int height = window.height();

        prompts.menuChoices << QStringLiteral("Set window type/Data table");
        chart->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)->click();
        QVERIFY(prompts.menuChoices.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(window.height() > height, patience);

        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // Qt's own frame of the window may be one from before the window
        // manager framed it; the window's handle asks the windowing system.
        QTRY_VERIFY2_WITH_TIMEOUT(available.contains(window.windowHandle()->frameGeometry()),
            qPrintable(describe(window.windowHandle()->frameGeometry())), patience);
    }

    // A window the program makes larger than its content's minimum, as one
    // that fits itself to new content does, near the screen's bottom: the
    // window moved only when it grew to exactly its minimum size.
    void windowGrownPastItsMinimum()
    {
        forgetSettings();
        MainWindow window;
        window.show();
        constexpr int patience = 20000;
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

    // Floating windows opened one after another from the Tools menu, each
    // down and to the right of the one before as far as the screen allows:
    // the second one's frame ended below the screen.
    void windowsFromTheToolsMenu()
    {
        forgetSettings();
        PromptRecorder prompts;
        MainWindow window;
        window.show();
        constexpr int patience = 20000;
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
