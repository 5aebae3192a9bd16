#include "tests/app/MainWindowTestTools.h"

#include "app/AppServices.h"
#include "app/DialogConfig.h"
#include "app/WindowPlacement.h"
#include "library/DialogLoadLog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// Qt's own frame of a widget may be the one it had before the window manager
// framed it; the window's handle asks the windowing system.
QRect frameOf(const QWidget* shown)
{
    return shown->windowHandle()->frameGeometry();
}

// Generous: the window manager of a busy machine takes its time.
constexpr int patience = 20000;

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

// New windows open inside the screen, also when the main window sits low on
// it: over the middle of the main window as far as the screen allows, each
// new one beside the last, and all of them whenever the window manager
// reports its frame.
class TestNewWindows : public QObject
{
    Q_OBJECT

    AppServices services;
    std::unique_ptr<PromptRecorder> prompts;
    std::unique_ptr<MainWindow> window;
    QRect available;

    // Framed as the reference is, frame included on the screen: under a
    // window manager the title bar lies above the window's own area and was
    // placed above the screen, or the frame below its bottom, when the window
    // manager reported the frame only after the window was placed.
    bool framedOnScreen(const QWidget* shown, const QWidget* reference) const
    {
        return shown->windowHandle()->frameMargins().isNull()
            == reference->windowHandle()->frameMargins().isNull()
            && available.contains(frameOf(shown));
    }

    void placedOnScreen(QWidget* shown, QWidget* reference)
    {
        QVERIFY(QTest::qWaitForWindowExposed(shown, patience));
        QVERIFY(QTest::qWaitForWindowExposed(reference, patience));
        QTRY_VERIFY2_WITH_TIMEOUT(framedOnScreen(shown, reference),
            qPrintable(describe(frameOf(shown)) + QStringLiteral(" outside ") + describe(available)),
            patience);
    }

    // Low on the screen, the main window leaves no room below its middle.
    void placedOverTheMainWindow(QWidget* shown)
    {
        placedOnScreen(shown, window.get());
        QTRY_COMPARE_WITH_TIMEOUT(frameOf(shown).center().x(), frameOf(window.get()).center().x(), patience);
        QTRY_COMPARE_WITH_TIMEOUT(frameOf(shown).bottom(), available.bottom(), patience);
    }

    // A floating window: over the main window's middle, its menu bar free.
    void placedClearOfTheMenus(QWidget* shown)
    {
        placedOnScreen(shown, window.get());
        QTRY_COMPARE_WITH_TIMEOUT(frameOf(shown).center().x(), frameOf(window.get()).center().x(), patience);
        const QWidget* menus = window->menuWidget();
        const QRect bar(menus->mapToGlobal(QPoint()), menus->size());
        QTRY_VERIFY2_WITH_TIMEOUT(!frameOf(shown).intersects(bar),
            qPrintable(describe(frameOf(shown)) + QStringLiteral(" over the menu bar at ") + describe(bar)),
            patience);
    }

    QList<QMainWindow*> dataWindows() const
    {
        return window->findChildren<QMainWindow*>(QStringLiteral("DataWindow"));
    }

    void openDataWindow(const char* kind)
    {
        QMenu* tools = named<QMenu>(window.get(), "menuTools");
        for (QAction* entry : tools->actions()) {
            if (entry->text() == QLatin1String(kind))
                entry->trigger();
        }
    }

private slots:
    void initTestCase() { qputenv("VOLTRIM_NEWS_FEED", ""); }

    void init()
    {
        forgetSettings();
        prompts = std::make_unique<PromptRecorder>();
        available = QGuiApplication::primaryScreen()->availableGeometry();
        // Its own main window comes without a frame: one shown here would only be closed again.
        if (QTest::currentTestFunction() == QLatin1String("beforeAnyFrame"))
            return;
        window = std::make_unique<MainWindow>();
        window->setGeometry(available.left() + 20, available.bottom() - 300, 900, 250);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), patience));
    }

    void cleanup()
    {
        window.reset();
        settle();
        prompts.reset();
    }

    // A data window from the Tools menu, above the main window's menus low
    // on the screen.
    void dataWindow()
    {
        openDataWindow("Available telemetry");
        QCOMPARE(dataWindows().size(), 1);
        placedClearOfTheMenus(dataWindows().first());
        QCOMPARE(dataWindows().first()->size(), QSize(640, 480));
    }

    // A dialog of the main window's menu.
    void dialog()
    {
        action(window.get(), "actionConfiguration")->trigger();
        auto* dialog = window->findChild<DialogConfig*>();
        QVERIFY(dialog);
        placedOnScreen(dialog, window.get());
        dialog->reject();
    }

    void childWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("640x480") << QSize(640, 480);
        // Larger than the screen: it shrinks, frame included.
        QTest::newRow("taller than the screen") << QSize(640, 3000);
        QTest::newRow("wider than the screen") << QSize(3000, 480);
    }

    // A window of the main window's own, as the device windows are; one
    // that the layout placed keeps its place.
    void childWindow()
    {
        QFETCH(QSize, size);
        auto* child = new QWidget(window.get(), Qt::Window);
        child->resize(size);
        WindowPlacement::showInside(child);
        if (size.width() < available.width()) {
            placedOverTheMainWindow(child);
        } else {
            placedOnScreen(child, window.get());
            QTRY_COMPARE_WITH_TIMEOUT(frameOf(child).width(), available.width(), patience);
        }
        if (size.height() < available.height())
            QCOMPARE(child->size().height(), size.height());
        else
            QTRY_COMPARE_WITH_TIMEOUT(frameOf(child).top(), available.top(), patience);

        auto* placed = new QWidget(window.get(), Qt::Window);
        placed->setGeometry(100, 50, 300, 200);
        WindowPlacement::showInside(placed);
        QVERIFY(QTest::qWaitForWindowExposed(placed, patience));
        QCOMPARE(placed->geometry(), QRect(100, 50, 300, 200));
    }

    void beforeAnyFrame_data() { childWindow_data(); }

    // Shown while no window of the program has a frame yet, as the undocked
    // windows of the working layout are at start-up: the frame is known only
    // once the window manager has framed the window itself.
    void beforeAnyFrame()
    {
        QFETCH(QSize, size);
        window = std::make_unique<MainWindow>();
        auto* child = new QWidget(window.get(), Qt::Window);
        child->resize(size);
        WindowPlacement::showInside(child);
        // Shown after it, and placed by the window manager itself.
        QWidget reference;
        reference.resize(100, 100);
        reference.show();
        placedOnScreen(child, &reference);
        if (size.height() >= available.height())
            QTRY_COMPARE_WITH_TIMEOUT(frameOf(child).top(), available.top(), patience);
        if (size.width() >= available.width())
            QTRY_COMPARE_WITH_TIMEOUT(frameOf(child).left(), available.left(), patience);
    }

    // Floating data windows, from the Tools menu and undocked from the
    // main window's cells, each beside the others and all on the screen.
    void cascade()
    {
        for (int i = 0; i < 4; ++i)
            openDataWindow("Available telemetry");
        WidgetContainer* cell = nullptr;
        for (WidgetContainer* candidate : window->rootContainer()->findChildren<WidgetContainer*>()) {
            if (candidate->title() == QLatin1String("Dial"))
                cell = candidate;
        }
        QVERIFY(cell);
        prompts->menuChoices << QStringLiteral("Undock window");
        cell->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)->click();
        QVERIFY(prompts->menuChoices.isEmpty());

        const QList<QMainWindow*> frames = dataWindows();
        QCOMPARE(frames.size(), 5);
        for (QMainWindow* frame : frames)
            placedOnScreen(frame, window.get());
        for (int i = 0; i < frames.size(); ++i) {
            for (int j = 0; j < i; ++j) {
                QVERIFY2(frameOf(frames[i]).topLeft() != frameOf(frames[j]).topLeft(),
                    qPrintable(QStringLiteral("window %1 over window %2 at %3")
                                   .arg(i)
                                   .arg(j)
                                   .arg(describe(frameOf(frames[i])))));
            }
        }
    }

    // Fault: a floating window from the Tools menu fell behind the main
    // window at the main window's first click, and a sensor dragged onto it
    // where the two overlap landed in the main window's cell beneath. Window
    // managers keep it above the main window now, and it stays on the
    // screen while the main window is not the active one.
    void floatingStaysAbove()
    {
        // Without a window manager no window keeps another above it.
        if (!qEnvironmentVariableIsSet("VOLTRIM_WM_STATUS"))
            QSKIP("Stacking is the window manager's; none runs here");
        openDataWindow("Available telemetry");
        QCOMPARE(dataWindows().size(), 1);
        QMainWindow* floating = dataWindows().first();
        placedClearOfTheMenus(floating);
        // Moved by the user over the main window.
        floating->move(floating->x(), window->y() + 60);
        QTRY_VERIFY_WITH_TIMEOUT(frameOf(floating).intersects(window->geometry()), patience);
        const QRect overlap = frameOf(floating).intersected(window->geometry());
        QVERIFY2(!overlap.isEmpty(), qPrintable(describe(frameOf(floating))));
        const QPoint point = overlap.center();
        // The window the screen shows at the point, as the X server stacks them.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::topLevelAt(point), floating, patience);

        // A click on the main window, which the window manager answers by
        // raising and activating it.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, window->mapFromGlobal(point));
        window->raise();
        window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), patience);
        QCOMPARE(QApplication::topLevelAt(point), floating);

        // Another program's window active: the floating window stays.
        QWidget other;
        other.setGeometry(available.left(), available.top(), 200, 100);
        other.show();
        other.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(other.isActiveWindow(), patience);
        QVERIFY(floating->isVisible());
        QVERIFY(floating->windowHandle()->isExposed());
        QCOMPARE(QApplication::topLevelAt(point), floating);
    }

    // Fault: "Save log file to database" for a log downloaded while a device
    // window ran modal opened behind that window. It opens over it, and stays
    // there when the device window is raised and activated.
    void saveOfferOverTheModalWindow()
    {
        if (!qEnvironmentVariableIsSet("VOLTRIM_WM_STATUS"))
            QSKIP("Stacking is the window manager's; none runs here");
        // As the Poslog and Quomax dialogs are: a modal window of the main window.
        auto* device = new QDialog(window.get(), Qt::Window);
        device->setAttribute(Qt::WA_DeleteOnClose);
        device->setModal(true);
        device->resize(640, 480);
        WindowPlacement::showInside(device);
        placedOnScreen(device, window.get());

        QFile file(dataFile("track.log"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(nativeLog("Track", 5)) > 0);
        file.close();
        TelemetryData source;
        QVERIFY(source.loadLogFile(file.fileName()));
        window->LogItemsLoaded(0, { source.package() });
        auto* offer = window->findChild<DialogLoadLog*>();
        QVERIFY(offer);
        placedOnScreen(offer, window.get());
        const QPoint point = frameOf(offer).intersected(frameOf(device)).center();
        QVERIFY(frameOf(offer).intersects(frameOf(device)));

        device->raise();
        device->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(device->isActiveWindow(), patience);
        QCOMPARE(QApplication::topLevelAt(point), offer);
        device->close();
    }

    // A layout's windows keep the places it gives them, over each other
    // when it says so; only what lies off the screen comes onto it.
    void storedPlaces()
    {
        const QByteArray data = ",\"Container-Data\":" + leaf("{\"Type\":\"Dial\"}") + "}";
        const QByteArray document = "{\"Container\":[{\"Width\":400,\"Height\":300,\"X\":100,\"Y\":150" + data
            + ",{\"Width\":400,\"Height\":300,\"X\":100,\"Y\":150" + data
            + ",{\"Width\":400,\"Height\":300,\"X\":-900,\"Y\":-900" + data + "]}";
        QCOMPARE(loadText(*window, document), 0);
        const QList<QMainWindow*> frames = dataWindows();
        QCOMPARE(frames.size(), 3);
        for (QMainWindow* frame : frames)
            placedOnScreen(frame, window.get());
        QCOMPARE(frames[0]->geometry(), QRect(100, 150, 400, 300));
        QCOMPARE(frames[1]->geometry(), QRect(100, 150, 400, 300));
        QTRY_COMPARE_WITH_TIMEOUT(frameOf(frames[2]).topLeft(), available.topLeft(), patience);
    }
};

QTEST_MAIN(TestNewWindows)
#include "tst_newwindows.moc"
