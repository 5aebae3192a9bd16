#include "tests/app/MainWindowTestTools.h"

#include "app/AppServices.h"
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

// New windows open inside the screen, also when the main window sits low on
// it: over the middle of the main window as far as the screen allows.
class TestNewWindows : public QObject
{
    Q_OBJECT

    AppServices services;
    std::unique_ptr<PromptRecorder> prompts;
    std::unique_ptr<MainWindow> window;
    QRect available;

    // Frame included: under a window manager the title bar lies above the
    // window's own area and was once placed above the screen.
    void placedOverTheMainWindow(QWidget* shown)
    {
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QRect frame = shown->frameGeometry();
        QVERIFY2(available.contains(frame),
            qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5,%6 %7x%8")
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(available.x())
                           .arg(available.y())
                           .arg(available.width())
                           .arg(available.height())));
        QCOMPARE(frame.center().x(), window->frameGeometry().center().x());
        QCOMPARE(frame.bottom(), available.bottom());
    }

private slots:
    void initTestCase() { qputenv("VOLTRIM_NEWS_FEED", ""); }

    void init()
    {
        forgetSettings();
        prompts = std::make_unique<PromptRecorder>();
        window = std::make_unique<MainWindow>();
        available = QGuiApplication::primaryScreen()->availableGeometry();
        window->setGeometry(available.left() + 20, available.bottom() - 300, 900, 250);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        window.reset();
        settle();
        prompts.reset();
    }

    // A data window from the Tools menu.
    void dataWindow()
    {
        QMenu* tools = named<QMenu>(window.get(), "menuTools");
        for (QAction* entry : tools->actions()) {
            if (entry->text() == QLatin1String("Available telemetry"))
                entry->trigger();
        }
        const QList<QMainWindow*> frames = window->findChildren<QMainWindow*>(QStringLiteral("DataWindow"));
        QCOMPARE(frames.size(), 1);
        placedOverTheMainWindow(frames.first());
        QCOMPARE(frames.first()->size(), QSize(640, 480));
    }

    void childWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("640x480") << QSize(640, 480);
        // Taller than the screen: it shrinks, frame included.
        QTest::newRow("taller than the screen") << QSize(640, 3000);
    }

    // A window of the main window's own, as the device windows are; one
    // that the layout placed keeps its place.
    void childWindow()
    {
        QFETCH(QSize, size);
        auto* child = new QWidget(window.get(), Qt::Window);
        child->resize(size);
        WindowPlacement::showInside(child);
        placedOverTheMainWindow(child);
        if (size.height() < available.height())
            QCOMPARE(child->size(), size);
        else
            QCOMPARE(child->frameGeometry().top(), available.top());

        auto* placed = new QWidget(window.get(), Qt::Window);
        placed->setGeometry(100, 50, 300, 200);
        WindowPlacement::showInside(placed);
        QVERIFY(QTest::qWaitForWindowExposed(placed));
        QCOMPARE(placed->geometry(), QRect(100, 50, 300, 200));
    }
};

QTEST_MAIN(TestNewWindows)
#include "tst_newwindows.moc"
