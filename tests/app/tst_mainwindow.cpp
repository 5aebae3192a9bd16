/*
 * Drives a real MainWindow through Qt Test and checks its menus, actions, toolbars, status bar,
 * shortcuts, drag handling, and what it stores at close and picks up at the next start. One set of
 * services and the AppConfig singleton live through the whole run, so init() resets settings and
 * the prompt recorder before each test function and data row, and cleanup() tears the window down
 * afterwards. Most tests get their window from build(); those about size or restored geometry
 * construct it themselves. The persistence tests work through config.jsn and layout.jsn in the
 * data folder, which must be in place before the window is constructed.
 */
#include "MainWindowTestTools.h"

#include "app/AppServices.h"
#include "framework/WidgetManager.h"
#include "storage/ModelTableModel.h"
#include "tests/storage/LibraryFixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>

// QTest runs the private slots in declaration order and pairs a function with its "_data" twin for
// the rows. Member order matters as well: ports is constructed before services and outlives it,
// and the windows, declared later, are destroyed before the services and the recorder.
class TestMainWindow : public QObject
{
    Q_OBJECT

    NoSerialPorts ports;
    // The program's services, as start-up creates them.
    AppServices services;

    // Collects the prompts raised during one test, so a test can compare their texts or prove that
    // there were none. init() replaces it, which keeps messages from reaching the next row.
    std::unique_ptr<PromptRecorder> prompts;
    // Owned here rather than by the test functions, because a failed QVERIFY or QCOMPARE returns
    // early and cleanup() must still be able to destroy the window.
    std::unique_ptr<MainWindow> window;

    // The fixture keeps ownership, the caller gets a plain pointer. The new window is constructed
    // before the assignment deletes an old one, so a test that builds twice resets window and
    // calls settle() in between.
    MainWindow* build()
    {
        window = std::make_unique<MainWindow>();
        window->resize(1000, 700);
        return window.get();
    }

    // The window as the first start leaves it, built once for all rows of a
    // test function that only look at it.
    std::unique_ptr<MainWindow> started;
    QByteArray startedFor;

    MainWindow* startedWindow()
    {
        if (!started) {
            started = std::make_unique<MainWindow>();
            started->resize(1000, 700);
            startedFor = QTest::currentTestFunction();
        }
        return started.get();
    }

    // The entries of a menu, "--" for a separator.
    static QStringList entries(QMenu* menu)
    {
        QStringList texts;
        for (QAction* entry : menu->actions())
            texts << (entry->isSeparator() ? QStringLiteral("--") : entry->text());
        return texts;
    }

    // A file that cannot be opened gives an empty array, so a missing config fails the caller's
    // contains() checks instead of needing a check of its own.
    static QByteArray configText()
    {
        QFile file(dataFile("config.jsn"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Runs once, before the first window is built but after ports and services were constructed as
    // members. A variable that their constructors read would be set too late here.
    void initTestCase()
    {
        qputenv("VOLTRIM_NEWS_FEED", "");
        // Selects Qt Quick's software renderer, so the run does not depend on a working GPU. Qt
        // reads it when the first Quick scene is set up, hence before any test.
        qputenv("QT_QUICK_BACKEND", "software");
    }

    void init()
    {
        if (startedFor != QTest::currentTestFunction()) {
            started.reset();
            settle();
        }
        // Has to come before the test body builds a window, since the MainWindow constructor takes
        // up the configuration.
        forgetSettings();
        prompts = std::make_unique<PromptRecorder>();
    }

    // Runs after failed tests too. The window goes first and pending work is settled while the
    // recorder still exists, so a prompt raised during teardown still has it in place.
    void cleanup()
    {
        window.reset();
        settle();
        prompts.reset();
    }

    void cleanupTestCase()
    {
        started.reset();
        settle();
    }

    // One row per action, tagged with the object name that actions() looks up. For example,
    // "actionExit" expects the text "Exit", the shortcut Ctrl+Q, an icon, the enabled state and
    // QuitRole.
    void actions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("role");
        // Kept as an int because the role column is an int and actions() casts menuRole() the same
        // way before comparing.
        const int none = QAction::NoRole;
        // Enabled after start-up: Poslog Import follows the closed port, the
        // playback and device entries wait for a log or a device.
        const QList<QVariantList> rows = {
            { "actionConfiguration", "Configuration...", "Opens configuraiton dialog", "", true, true,
                QAction::PreferencesRole },
            { "actionExit", "Exit", "Exits the application", "Ctrl+Q", true, true, QAction::QuitRole },
            { "actionOpen_log_file", "Open log file", "Select & open log file", "Ctrl+O", true, true, none },
            { "actionReset_windows", "Reset toolbars", "Reset toolbars to the default state", "", false,
                true, none },
            { "actionAbout", "About", "", "", true, true, QAction::AboutRole },
            { "actionSave_layout", "Save layout", "", "", true, true, none },
            { "actionLoad_layout", "Load layout", "", "", true, true, none },
            { "actionExport_layout", "Export layout...", "Export current layout to file", "", true, true,
                none },
            { "actionImport_layout", "Import layout...", "Import layout from file", "", true, true, none },
            { "actionDevice_Updater", "Device Updater", "", "", true, true, none },
            { "actionQuomax", "Quomax",
                "No Quomax terminal found: connect it to the USB serial adapter and choose the adapter's port at "
                "the right of the status bar.",
                "", true, false, none },
            { "actionClose_log_file", "Close log file", "", "Ctrl+F4", false, true, none },
            { "actionHelp_contents", "Help contents", "", "F1", false, true, none },
            { "actionRelease_Notes", "Changelog", "", "", false, true, none },
            { "actionCorvex_Grand_Emulator", "Corvex Grand Emulator", "", "", true, true, none },
            { "actionCheck_for_updates", "Check for updates", "", "", false, true, none },
            { "actionPlay_Pause", "Play/Pause", "", "Space", true, false, none },
            { "actionStop", "Stop", "", ".", true, false, none },
            { "actionIncrease_Rate", "Increase Rate", "", "Ctrl+Up", false, false, none },
            { "actionDecrease_Rate", "Decrease Rate", "", "Ctrl+Down", false, false, none },
            { "actionReset_Rate", "Reset Rate", "", "Ctrl+R", false, false, none },
            { "actionNext_Step", "Next Step", "", "Ctrl+Right", false, false, none },
            { "actionPrevious_Step", "Previous Step", "", "Ctrl+Left", false, false, none },
            { "actionStartRecord", "Start Real-Time Recording", "", "Ctrl+Shift+R", true, true, none },
            { "actionPoslog_Import", "Poslog Import",
                "The serial port is closed: connect the USB serial adapter and choose its port at the right of the "
                "status bar.",
                "", true, false, QAction::TextHeuristicRole },
            { "actionExport_log_file", "Export log file", "", "", true, false, none },
            { "actionTransmitter_Wizard", "Transmitter Wizard",
                "No transmitter disk found: plug the transmitter in by USB and mount its disk.", "", true, false,
                none },
        };
        // QTest matches the streamed values to the columns by position and type, so this order
        // must follow the addColumn() calls above. A new column needs a change in both places and
        // in every row.
        for (const QVariantList& row : rows) {
            QTest::newRow(row[0].toByteArray().constData())
                << row[0].toString() << row[1].toString() << row[2].toString() << row[3].toString()
                << row[4].toBool() << row[5].toBool() << row[6].toInt();
        }
    }

    // Builds a new window for each row, so the enabled state compared is the one right after
    // construction, not one left by an earlier row.
    void actions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, statusTip);
        QFETCH(QString, shortcut);
        QFETCH(bool, icon);
        QFETCH(bool, enabled);
        QFETCH(int, role);
        build();
        QAction* entry = action(window.get(), qPrintable(name));
        // Returns from the test when the name is unknown; the lines below dereference the pointer.
        QVERIFY(entry);
        QCOMPARE(entry->text(), text);
        QCOMPARE(entry->statusTip(), statusTip);
        // Compared as key sequences, not as text, so the row's "Ctrl+Q" is parsed first and the
        // platform's own spelling of shortcuts does not matter.
        QCOMPARE(entry->shortcut(), QKeySequence(shortcut));
        // The picture really comes from the resources.
        QCOMPARE(!entry->icon().pixmap(16).isNull(), icon);
        QCOMPARE(entry->isEnabled(), enabled);
        QCOMPARE(int(entry->menuRole()), role);
    }

    void menus()
    {
        build();
        QCOMPARE(window->windowTitle(), QStringLiteral("Voltrim"));
        QVERIFY(!window->windowIcon().pixmap(32).isNull());
        // Joins object name and title, such as "menuFile:File", so one comparison covers the
        // names, the titles and their order. It relies on each menu bar entry having a submenu.
        QStringList bar;
        for (QAction* entry : window->menuBar()->actions())
            bar << entry->menu()->objectName() + ':' + entry->text();
        QCOMPARE(bar,
            QStringList({ "menuFile:File", "menuLayout:Layout", "menuPlayback:Playback", "menuTools:Tools",
                "menuHelp:Help" }));
        QCOMPARE(entries(named<QMenu>(window.get(), "menuFile")),
            QStringList({ "Open log file", "Close log file", "Export log file", "--", "Reset toolbars",
                "Configuration...", "Exit" }));
        QCOMPARE(entries(named<QMenu>(window.get(), "menuLayout")),
            QStringList({ "Load layout", "Save layout", "--", "Export layout...", "Import layout..." }));
        QCOMPARE(entries(named<QMenu>(window.get(), "menuPlayback")),
            QStringList({ "Play/Pause", "Stop", "--", "Next Step", "Previous Step", "--", "Increase Rate",
                "Decrease Rate", "Reset Rate", "--", "Start Real-Time Recording" }));
        // newWindowEntries() finds the last nine entries by position, counting from the separator
        // at index 5. Adding or removing an entry above them means changing the offset there as
        // well.
        QCOMPARE(entries(named<QMenu>(window.get(), "menuTools")),
            QStringList({ "Device Updater", "Corvex Grand Emulator", "Transmitter Wizard", "Quomax",
                "Poslog Import", "--", "Model selection", "Chart", "GPS map", "Available telemetry",
                "Device Explorer", "ZARN RSS reader", "Actual values", "Data table", "Dial" }));
        QCOMPARE(entries(named<QMenu>(window.get(), "menuHelp")),
            QStringList({ "Help contents", "Changelog", "--", "Check for updates", "About" }));
    }

    // The kind is both the entry's place among the window entries and the number stored in its
    // action data; the key is the "Type" written to a saved layout. The keys must therefore stay
    // in menu order.
    void newWindowEntries_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        const char* keys[] = { "Models", "Graph", "Maps", "Sensors", "MorlinkDevices", "RSS", "Values",
            "DataTable", "Dial" };
        for (int kind = 0; kind < 9; ++kind)
            QTest::newRow(keys[kind]) << kind << keys[kind];
    }

    // Each entry, with its icon, opens one more data window of its kind,
    // which closes with the main window.
    void newWindowEntries()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        // The qualified call runs the show() that QMainWindow inherits, even if MainWindow
        // declares its own. closeStoresAndNextStartRestores() calls the plain show() on its second
        // window.
        build()->QMainWindow::show();
        QMenu* tools = named<QMenu>(window.get(), "menuTools");
        // Skips five tool entries and the separator: kind 0 is index 6, "Model selection", and
        // kind 8 is index 14, "Dial".
        QAction* entry = tools->actions().at(6 + kind);
        QCOMPARE(entry->data(), QVariant(kind));
        QVERIFY(entry->shortcut().isEmpty());
        QVERIFY(!entry->icon().pixmap(16).isNull());

        // The second round proves that another trigger opens a further window instead of reusing
        // the first.
        for (int count = 1; count <= 2; ++count) {
            entry->trigger();
            settle();
            const QList<QMainWindow*> frames
                = window->findChildren<QMainWindow*>(QStringLiteral("DataWindow"));
            QCOMPARE(frames.size(), count);
            // Children are listed in the order they were added, so the last one is the window this
            // round's trigger opened.
            QMainWindow* frame = frames.last();
            QVERIFY(frame->isWindow());
            QVERIFY(frame->isVisible());
            QCOMPARE(frame->windowTitle(), QStringLiteral("Voltrim: Data Window"));
            QCOMPARE(frame->size(), QSize(640, 480));
            QCOMPARE(describeCell(qobject_cast<WidgetContainer*>(frame->centralWidget())), key);
        }
        QVERIFY(saveText(*window).contains(("\"Type\":\"" + key + "\"").toUtf8()));
        // A QPointer turns null when its object is deleted, so it can be checked after the main
        // window is gone, where a plain pointer would dangle.
        QPointer<QMainWindow> frame
            = window->findChildren<QMainWindow*>(QStringLiteral("DataWindow")).first();
        window.reset();
        QVERIFY(frame.isNull());
    }

    void toolBars()
    {
        build();
        auto* recording = named<QToolBar>(window.get(), "mainToolBar");
        QCOMPARE(recording->windowTitle(), QStringLiteral("Telemetry recording controls"));
        QCOMPARE(window->toolBarArea(recording), Qt::TopToolBarArea);
        QStringList buttons;
        // Builds one text per item, with " (off)" added for a disabled button. The separator test
        // comes before the button is dereferenced, because the cast gives null for a widget that
        // is not a QToolButton.
        for (QAction* item : recording->actions()) {
            auto* button = qobject_cast<QToolButton*>(recording->widgetForAction(item));
            buttons << (item->isSeparator() ? QStringLiteral("--")
                                            : button->toolTip() + (button->isEnabled() ? "" : " (off)"));
        }
        QCOMPARE(buttons,
            QStringList({ "Start real-time telemetry", "Pause real-time telemetry (off)",
                "Stop real-time telemetry (off)", "--" }));

        auto* playback = named<QToolBar>(window.get(), "Playback-Toolbar");
        QCOMPARE(playback->windowTitle(), QStringLiteral("Telemetry playback controls"));
        QCOMPARE(window->toolBarArea(playback), Qt::TopToolBarArea);
        QVERIFY(!playback->isEnabled());
        QStringList controls;
        for (QAction* item : playback->actions()) {
            QWidget* control = playback->widgetForAction(item);
            controls << (item->isSeparator() ? QStringLiteral("--") : control->toolTip());
        }
        // These are the tooltips of the embedded widgets, in order; the empty entry is a control
        // that has none.
        QCOMPARE(controls,
            QStringList(
                { "Position in time", "--", "Time", "--", "", "Start/pause playback", "Stop playback" }));
        auto* rate = named<QDoubleSpinBox>(playback, "rateBox");
        QCOMPARE(rate->decimals(), 1);
        // QCOMPARE compares doubles with a small tolerance, so 0.1 need not match bit for bit.
        QCOMPARE(rate->minimum(), 0.1);
        QCOMPARE(rate->maximum(), 50.0);
        QCOMPARE(rate->value(), 1.0);
        QCOMPARE(rate->singleStep(), 0.1);
        QCOMPARE(rate->suffix(), QStringLiteral("x"));
        auto* time = named<QTimeEdit>(playback, "timeEdit");
        QCOMPARE(time->displayFormat(), QStringLiteral("hh:mm:ss"));
        // The current section is what the arrow keys and step buttons change, so stepping moves
        // the time by seconds.
        QCOMPARE(time->currentSection(), QDateTimeEdit::SecondSection);
        QVERIFY(named<QToolButton>(playback, "playButton")->isCheckable());
        QVERIFY(!named<QToolButton>(playback, "stopPlayButton")->isEnabled());
        QCOMPARE(named<QSlider>(playback, "positionSlider")->orientation(), Qt::Horizontal);
    }

    void statusBar()
    {
        build()->QMainWindow::show();
        // Visibility and the x positions below mean something only once the window is on screen
        // and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* progress = window->statusBar()->findChild<QProgressBar*>();
        // Hides the fixture's member of the same name for the rest of this function.
        auto* ports = window->statusBar()->findChild<QComboBox*>();
        auto* icon = window->statusBar()->findChild<QLabel*>();
        QVERIFY(progress && ports && icon);
        QVERIFY(!progress->isVisible());
        QCOMPARE(progress->minimumWidth(), 200);
        QCOMPARE(progress->maximumWidth(), 200);
        QCOMPARE(progress->maximum(), 100);
        QVERIFY(!progress->isTextVisible());
        QCOMPARE(icon->toolTip(), QStringLiteral("Serial port closed"));
        QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
        // Left to right at the bar's right end: progress, ports, port icon.
        QVERIFY(progress->x() < ports->x());
        QVERIFY(ports->x() < icon->x());

        // The order counts, since each value meets the state left by the one before: 99 keeps the
        // bar shown, 100 hides it, 150 leaves it hidden, and -5 has to bring it back.
        const QList<QPair<int, bool>> values
            = { { 0, true }, { 99, true }, { 100, false }, { 150, false }, { -5, true } };
        for (const auto& [value, visible] : values) {
            window->serialPercentageChanged(value);
            QCOMPARE(progress->isVisible(), visible);
        }
    }

    // Shortcuts work through the window; the playback ones only when their
    // actions are on, while Ctrl+Shift+R starts a recording at any time.
    void shortcuts()
    {
        build()->QMainWindow::show();
        window->activateWindow();
        // Qt delivers shortcuts only to the active window, so without this wait the key clicks
        // could go unnoticed and the checks for "nothing happened" would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QSignalSpy cursor(window->widgetManager(), &WidgetManager::mouseOverTimestampRequest);
        auto* rate = named<QDoubleSpinBox>(window.get(), "rateBox");
        // These are the keys of Increase Rate, Play/Pause and Next Step, which are disabled here.
        // The rate staying at 1.0, the button unchecked and the spy empty show that none of them
        // got through.
        QTest::keyClick(window.get(), Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(window.get(), Qt::Key_Space);
        QTest::keyClick(window.get(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(rate->value(), 1.0);
        QVERIFY(!named<QToolButton>(window.get(), "playButton")->isChecked());
        QCOMPARE(cursor.count(), 0);

        // A spy counts only signals emitted after its creation, so it must exist before the key
        // click.
        QSignalSpy recording(window->widgetManager(), &WidgetManager::setLogStatusRequest);
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(recording.count(), 1);
        QCOMPARE(recording.first().first().toBool(), true);
        // Beyond the request itself, the controls must follow: pausing becomes possible and
        // starting again does not.
        QVERIFY(named<QToolButton>(window.get(), "pauseRecordButton")->isEnabled());
        QVERIFY(!action(window.get(), "actionStartRecord")->isEnabled());
    }

    void dragAcceptance_data()
    {
        QTest::addColumn<bool>("withUrls");
        QTest::newRow("file URLs") << true;
        QTest::newRow("plain text") << false;
    }

    void dragAcceptance()
    {
        QFETCH(bool, withUrls);
        build();
        // The events keep just a pointer to this object, so it has to outlive both of them.
        QMimeData data;
        // Both rows carry the same path, so the kind of MIME data is what decides acceptance.
        if (withUrls)
            data.setUrls({ QUrl::fromLocalFile(QStringLiteral("/tmp/a.log")) });
        else
            data.setText(QStringLiteral("/tmp/a.log"));
        // Straight to the window: the application's drag handling expects a real drag.
        QObject* target = window.get();
        // event() is called through a QObject pointer because it is public there and protected in
        // QWidget.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        target->event(&enter);
        QCOMPARE(enter.isAccepted(), withUrls);
        QDragMoveEvent move(QPoint(12, 12), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        target->event(&move);
        QCOMPARE(move.isAccepted(), withUrls);
    }

    // Closing stores the working layout, the geometry and the toolbar
    // positions in the data folder; the next window starts from them.
    void closeStoresAndNextStartRestores()
    {
        build()->QMainWindow::show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The layout, the size and the toolbar area are changed before closing. Size and area
        // differ from what build() and a new window give, 1000x700 and the top area, so finding
        // 900x600 and the bottom area later proves a restore.
        QCOMPARE(loadText(*window, "{\"Main-Container\":" + leaf("{\"Type\":\"Values\"}") + "}"), 0);
        window->resize(900, 600);
        auto* playback = named<QToolBar>(window.get(), "Playback-Toolbar");
        window->addToolBar(Qt::BottomToolBarArea, playback);
        // File > Exit takes the window's own close path.
        action(window.get(), "actionExit")->trigger();
        QVERIFY(!window->isVisible());
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(QFile::exists(dataFile("layout.jsn")));
        const QByteArray config = configText();
        QVERIFY(config.contains("\"Win-Size\":\""));
        QVERIFY(config.contains("\"Win-State\":\""));
        QVERIFY(config.contains("\"Model-ID\":0"));
        window.reset();
        settle();

        // Cleared so that the check after construction can pass only if the new window's
        // constructor set it again.
        AppConfig::instance().configLoaded = false;
        // Not through build(), whose resize to 1000x700 would overwrite the restored size.
        window = std::make_unique<MainWindow>();
        QVERIFY(AppConfig::instance().configLoaded);
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Values"));
        QCOMPARE(
            window->toolBarArea(named<QToolBar>(window.get(), "Playback-Toolbar")), Qt::BottomToolBarArea);
        QCOMPARE(window->size(), QSize(900, 600));
        window->show();
        settle();
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Values"));
    }

    void closeFailures_data()
    {
        QTest::addColumn<bool>("layoutFails");
        QTest::addColumn<bool>("configFails");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("layout.jsn") << true << false << QStringList { "Unable to save application data" };
        QTest::newRow("config.jsn") << false << true << QStringList { "Unable to save configuration" };
        // The order of the texts is part of the check: the layout warning is expected before the
        // configuration warning.
        QTest::newRow("both") << true << true
                              << QStringList { "Unable to save application data",
                                     "Unable to save configuration" };
    }

    // Every failure is reported, and the window closes all the same.
    void closeFailures()
    {
        QFETCH(bool, layoutFails);
        QFETCH(bool, configFails);
        QFETCH(QStringList, warnings);
        build()->QMainWindow::show();
        // A folder where the file should be cannot be replaced by the file.
        if (layoutFails)
            QVERIFY(QDir().mkpath(dataFile("layout.jsn")));
        AppConfig& config = AppConfig::instance();
        const QString configPath = config.configPath;
        // The path leads into a folder that does not exist, so the file cannot be created there.
        if (configFails)
            config.configPath = dataFile("missing-folder/config.jsn");
        const bool closed = window->close();
        // Path and folder are put right before the checks, because a failed check returns at once.
        // Otherwise later rows would inherit the wrong path, or a folder in place of layout.jsn.
        config.configPath = configPath;
        QDir(dataFile("layout.jsn")).removeRecursively();

        QVERIFY(closed);
        QVERIFY(!window->isVisible());
        QStringList seen;
        for (const UserPrompt::Request& message : prompts->messages) {
            QCOMPARE(message.kind, UserPrompt::Warning);
            QCOMPARE(message.title, QStringLiteral("Error while closing"));
            seen << message.text;
        }
        QCOMPARE(seen, warnings);
    }

    // "Model-ID" opens that model with its own layout and marks it current;
    // without it the working layout comes back.
    void remembersTheModel()
    {
        Library library;
        QVERIFY(library.opened);
        // Model 4 carries a Dial layout while layout.jsn holds Values, so the cell found later
        // tells which of the two sources the window used.
        QVERIFY(
            library.exec(QStringLiteral("insert into models (id,filename,name,rx1,rx2,description,layout) "
                                        "values (4,'','Falcon',0,0,'',?)"),
                { "{\"Main-Container\":" + leaf("{\"Type\":\"Dial\"}") + "}" }));
        // The row was inserted by SQL, past the table model, so the model has to read the table
        // again.
        library.table()->select();
        QVERIFY(
            writeFile(dataFile("layout.jsn"), "{\"Main-Container\":" + leaf("{\"Type\":\"Values\"}") + "}"));

        QVERIFY(writeFile(dataFile("config.jsn"), "{\"Model-ID\":4,\"AutoUpdate\":0}"));
        build();
        QCOMPARE(window->currentModel().id, 4);
        QCOMPARE(library.table()->currentModelId(), 4);
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Dial"));
        window.reset();
        settle();

        // With id 0 no model is opened. Model 4 is still in the library, yet the window must show
        // Values from layout.jsn.
        QVERIFY(writeFile(dataFile("config.jsn"), "{\"Model-ID\":0,\"AutoUpdate\":0}"));
        build();
        QCOMPARE(window->currentModel().id, 0);
        QCOMPARE(describeCell(window->rootContainer()), QStringLiteral("Values"));
        QVERIFY(prompts->messages.isEmpty());
        // library is a local and is gone before cleanup() runs, so the window is destroyed here,
        // while the library still exists.
        window.reset();
    }

    // A first start gave the window its minimal size, 751x447 on a 1600x1000 screen.
    void firstStartSize()
    {
        // Built directly, since the resize in build() would hide the size that the window chooses
        // for itself.
        window = std::make_unique<MainWindow>();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(available.contains(window->geometry()));
        // Multiplied before dividing, to keep the integer arithmetic exact enough. With 1600x1000
        // available the limits are 1200 and 750, which 751x447 misses in both directions.
        QVERIFY(window->width() >= available.width() * 3 / 4);
        QVERIFY(window->height() >= available.height() * 3 / 4);
    }

    void databaseWarning()
    {
        AppConfig& config = AppConfig::instance();
        config.databaseOk = false;
        build();
        // The singleton is shared with the other tests, so the flag is put back before the first
        // check that could return early.
        config.databaseOk = true;
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.first().kind, UserPrompt::Warning);
        QCOMPARE(prompts->messages.first().title, QStringLiteral("Error"));
        QCOMPARE(prompts->messages.first().text,
            QStringLiteral("<b>Error loading the library</b><br><br>It is set up anew."));
    }
};

// Supplies main() with an application object and runs the test class. The moc file is included
// after it because a class with Q_OBJECT defined in a .cpp file has no header through which its
// generated code could be built.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
