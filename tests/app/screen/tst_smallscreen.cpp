#include "tests/app/MainWindowTestTools.h"

#include "app/AppServices.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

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
            qPrintable(QStringLiteral("%1,%2 %3x%4")
                           .arg(window.windowHandle()->frameGeometry().x())
                           .arg(window.windowHandle()->frameGeometry().y())
                           .arg(window.windowHandle()->frameGeometry().width())
                           .arg(window.windowHandle()->frameGeometry().height())),
            patience);
    }
};

QTEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
