/*
 * Drives the configuration dialog against two simulated serial ports and virtual joysticks, then
 * checks what it leaves in AppConfig, in the port worker and in the data folder. init() gives each
 * case two open ports, a listing that names just those two and a recorder for prompts; cleanup()
 * closes the worker's port before the simulators go. The worker lives in another thread, so the
 * cases wait with waitFor(), syncWorker() or QTRY_COMPARE before they read what a click led to.
 * Settings and library are shared by all cases, so each one has to put back what init() does not
 * reset.
 */
#include "MainWindowTestTools.h"

#include "app/AppServices.h"
#include "app/DialogConfig.h"
#include "devices/serial/SerialPortEnumerator.h"
#include "devices/serial/SerialPortWrapper.h"
#include "framework/SerialComboBox.h"
#include "simulator/BusSimulator.h"
#include "storage/DatabaseManager.h"
#include "tests/devices/fixtures/VirtualJoystick.h"
#include "tests/online/ProgramWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// initTestCase() checks that this pointer is not null, so the cases use it unchecked.
SerialPortWrapper* worker()
{
    return AppConfig::instance().serial;
}

bool waitFor(const std::function<bool()>& predicate, int timeoutMs = 10000)
{
    return BusSimulator::waitFor(predicate, timeoutMs);
}

// The name the worker gives a port, as Qt's enumeration does.
QString portNameOf(const BusSimulator& simulator)
{
    // The port is never opened here. QSerialPort turns a device path into its short name, on Linux
    // for example /dev/pts/3 into pts/3, and the tests compare in that form.
    QSerialPort naming;
    naming.setPortName(simulator.portName());
    return naming.portName();
}

// Every call queued to the worker before has run.
void syncWorker()
{
    // The empty call queues up behind those already posted to the worker, and the blocking
    // connection returns once it has run. From the worker's own thread this would deadlock.
    QMetaObject::invokeMethod(
        worker(), [] {}, Qt::BlockingQueuedConnection);
    // Signals the worker sent meanwhile wait in this thread's event queue; they are delivered here
    // so that the dialog has seen them too.
    QCoreApplication::processEvents();
}

} // namespace

class TestDialogConfig : public QObject
{
    Q_OBJECT

    // The program's services, as start-up creates them.
    AppServices services;

    // Both are open from init() on. A case may reset one early to make its port vanish; the reset
    // in cleanup() then finds null and does nothing.
    std::unique_ptr<BusSimulator> first;
    std::unique_ptr<BusSimulator> second;
    std::unique_ptr<PromptRecorder> prompts;
    // Becomes null when the dialog deletes itself, so cleanup() can delete it in any state and a
    // case can test that it is gone.
    QPointer<DialogConfig> dialog;

    // Finds a child by object name and type. A wrong name or type gives null, which the callers
    // dereference unchecked, so the names here must match those of the dialog's form.
    template<typename T> T* field(const char* name) const
    {
        return dialog->findChild<T*>(QLatin1String(name));
    }
    QComboBox* ports() const { return field<QComboBox>("COMBox"); }
    QComboBox* joysticks() const { return field<QComboBox>("JoysBox"); }
    QPushButton* button(QDialogButtonBox::StandardButton which) const
    {
        return field<QDialogButtonBox>("buttonBox")->button(which);
    }
    // Asks isHidden() rather than isVisible(), so the answer does not depend on whether the dialog
    // itself is on screen. The order is that of findChildren(), which the joystick case takes as
    // the order of the axes.
    QList<bool> barsShown() const
    {
        QList<bool> shown;
        for (QProgressBar* bar : dialog->findChildren<QProgressBar*>())
            shown.append(!bar->isHidden());
        return shown;
    }
    // Gives -1 for a port that is not listed, and setCurrentIndex(-1) would then leave the box
    // without a choice.
    int portIndex(const QString& name) const { return ports()->findText(name); }

    void openDialog()
    {
        dialog = new DialogConfig;
        dialog->show();
        // A failed check in a helper returns from the helper alone; Qt Test records the failure
        // while the calling case goes on.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }

    bool openPort(const QString& name)
    {
        AppConfig::instance().setSerialPort(name);
        // The name is checked besides the open state, because the worker may still hold the
        // previous port open when the first look is taken.
        return waitFor([name] { return worker()->isPortOpen() && worker()->portName() == name; });
    }

private slots:
    void initTestCase()
    {
        qputenv("VOLTRIM_NEWS_FEED", "");
        QVERIFY(AppConfig::instance().serial);
        // SDL reads this hint while it initialises, so it has to come before SDL_InitSubSystem().
        // With it, Ctrl+C still ends the test program instead of becoming an SDL quit event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        QCOMPARE(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    }

    // SDL counts the users of a subsystem, so this gives back just the reference taken in
    // initTestCase().
    void cleanupTestCase() { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }

    void init()
    {
        first = std::make_unique<BusSimulator>();
        second = std::make_unique<BusSimulator>();
        QVERIFY(first->open() && second->open());
        const QString names[2] = { portNameOf(*first), portNameOf(*second) };
        // The provider stays in place after init() returns, so it owns a copy of the names and
        // needs neither simulator alive.
        SerialPortEnumerator::setProvider([names] {
            QList<SerialPortEntry> entries;
            for (const QString& name : names) {
                SerialPortEntry entry;
                entry.name = name;
                // The description contains the port's name, so the label in the dialog shows which
                // of the two ports it describes.
                entry.description = QStringLiteral("Adapter on ") + name;
                entries.append(entry);
            }
            return entries;
        });
        prompts = std::make_unique<PromptRecorder>();
        // The settings outlive a case: the OK row of closingAfterTest() leaves the update check
        // off, which would spoil the next case's start.
        AppConfig::instance().autoUpdate = true;
        AppConfig::instance().setJoystick(QString());
    }

    void cleanup()
    {
        // The dialog goes first, so that it does not react to the port and the joystick being
        // taken away below.
        delete dialog;
        AppConfig::instance().setSerialPort(QString());
        // The worker must have let go of the port before the simulator at its other end is
        // destroyed.
        QVERIFY(waitFor([] { return !worker()->isPortOpen(); }));
        AppConfig::instance().setJoystick(QString());
        syncWorker();
        // Events still pending are handled while the recorder can catch a prompt they might raise.
        settle();
        prompts.reset();
        first.reset();
        second.reset();
        SerialPortEnumerator::setProvider({});
    }

    // "None" and the ports present, the worker's port chosen and described.
    void listsPorts()
    {
        // Opens the second port on purpose: the list is None at 0, the first port at 1 and the
        // second at 2, so index 2 cannot come about by default.
        QVERIFY(openPort(portNameOf(*second)));
        openDialog();
        // The lookup by QComboBox would accept a plain combo box too; the class name shows that
        // the form holds the derived one.
        QCOMPARE(ports()->metaObject()->className(), "SerialComboBox");
        QCOMPARE(ports()->count(), 3);
        QCOMPARE(ports()->itemText(0), QStringLiteral("None"));
        // "None" carries no data at all, which tells it from a port, whose data is a string list
        // starting with the name.
        QVERIFY(!ports()->itemData(0).isValid());
        QCOMPARE(ports()->itemData(1).toStringList().value(0), portNameOf(*first));
        QCOMPARE(ports()->currentIndex(), 2);
        QCOMPARE(field<QLabel>("portInfoLabel")->text(),
            QStringLiteral("Device: Adapter on ") + portNameOf(*second));
        ports()->setCurrentIndex(0);
        QCOMPARE(field<QLabel>("portInfoLabel")->text(), QString());

        // Refresh lists the ports again; the one the worker holds open stays
        // offered, as a pseudo-terminal that no listing names does.
        SerialPortEnumerator::setProvider([] { return QList<SerialPortEntry>(); });
        QTest::mouseClick(field<QPushButton>("refreshBtn"), Qt::LeftButton);
        QCOMPARE(ports()->count(), 2);
        // No listing describes the held port now, so the two fields after its name are empty.
        QCOMPARE(ports()->itemData(1).toStringList(), QStringList({ portNameOf(*second), "", "" }));
        // "None" was chosen before the refresh, so index 1 shows that listing again chooses the
        // worker's port and does not keep the user's pick.
        QCOMPARE(ports()->currentIndex(), 1);
    }

    // The restored column tells whether the worker must be back on the first port; autoUpdate is
    // the value expected in the settings, which start from true.
    void closingAfterTest_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("autoUpdate");
        QTest::newRow("Cancel") << "Cancel" << true << true;
        // Fault mended: Escape and the title bar's close kept the port only tried.
        QTest::newRow("Escape") << "Escape" << true << true;
        QTest::newRow("close") << "close" << true << true;
        QTest::newRow("OK") << "OK" << false << false;
    }

    // Test opens the chosen port at once; only OK keeps it and stores the update check.
    void closingAfterTest()
    {
        QFETCH(QString, how);
        QFETCH(bool, restored);
        QFETCH(bool, autoUpdate);
        const QString initial = portNameOf(*first);
        const QString tried = portNameOf(*second);
        QVERIFY(openPort(initial));
        openDialog();
        QSignalSpy updated(dialog.data(), &DialogConfig::configUpdated);

        // Unticked in each row, so a value still true after closing means that the dialog did not
        // store the box.
        field<QCheckBox>("updateCheckBox")->setChecked(false);
        ports()->setCurrentIndex(portIndex(tried));
        QTest::mouseClick(field<QPushButton>("testBtn"), Qt::LeftButton);
        QVERIFY(waitFor([&] { return worker()->portName() == tried && worker()->isPortOpen(); }));
        // The caption may follow a little after the port has opened, so it is polled rather than
        // compared once.
        QTRY_COMPARE(field<QPushButton>("testBtn")->text(), QStringLiteral("Test (Opened)"));

        if (how == QLatin1String("Cancel"))
            QTest::mouseClick(button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            dialog->close();
        else
            QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
        // Lets a port change that the closing has queued to the worker take place before its name
        // is read.
        syncWorker();
        QCOMPARE(worker()->portName(), restored ? initial : tried);
        QVERIFY(worker()->isPortOpen());
        QCOMPARE(AppConfig::instance().autoUpdate, autoUpdate);
        QCOMPARE(updated.count(), restored ? 0 : 1);
        // The deletion is left to the event loop, so the pointer can be tested only after the
        // pending events have run.
        settle();
        QVERIFY(!dialog); // deleted when closed
    }

    // "None" and OK close the port.
    void noneClosesThePort()
    {
        QVERIFY(openPort(portNameOf(*first)));
        openDialog();
        ports()->setCurrentIndex(0);
        QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
        QVERIFY(waitFor([] { return !worker()->isPortOpen(); }));
        QCOMPARE(worker()->portName(), QString());
    }

    // A failing test shows the port closed.
    void failedTestShowsClosed()
    {
        openDialog();
        // The name has to be taken before the reset, as portNameOf() reads it from the simulator.
        // The dialog filled its list earlier, so the vanished port can still be chosen there.
        const QString missing = portNameOf(*second);
        second.reset();
        ports()->setCurrentIndex(portIndex(missing));
        QTest::mouseClick(field<QPushButton>("testBtn"), Qt::LeftButton);
        syncWorker();
        QTRY_COMPARE(field<QPushButton>("testBtn")->text(), QStringLiteral("Test (Closed)"));
        QVERIFY(!worker()->isPortOpen());
    }

    // The joystick list, its axis bars moving, None, and Cancel choosing the first one again.
    void joystickChoice()
    {
        VirtualJoystick stick(3, 1, 0);
        QVERIFY(stick.isValid());
        VirtualJoystick other(6, 0, 0);
        QVERIFY(other.isValid());
        openDialog();
        // The list arrives after the dialog is shown: None and the two sticks make three entries.
        QTRY_COMPARE(joysticks()->count(), 3);
        QCOMPARE(joysticks()->itemText(0), QStringLiteral("None"));
        QVERIFY(joysticks()->itemText(1).endsWith(QStringLiteral("\tAxes: 3")));
        // An entry's data is the GUID, the same value that AppConfig keeps as the joystick in use.
        QCOMPARE(joysticks()->itemData(1).toString(), stick.guid());
        QCOMPARE(joysticks()->currentIndex(), 0);
        QCOMPARE(barsShown().size(), DialogConfig::AxisBarCount);
        QVERIFY(!barsShown().contains(true));

        joysticks()->setCurrentIndex(1);
        // Three axes show the first three of the eight bars. The outer parentheses keep the commas
        // of the list from splitting the macro's arguments.
        QCOMPARE(barsShown(), (QList<bool> { true, true, true, false, false, false, false, false }));
        QCOMPARE(AppConfig::instance().joystickGuid, stick.guid());
        stick.setAxis(1, -20000);
        // The second bar belongs to axis 1. QProgressBar ignores a value outside its range, so
        // reaching -20000 also shows that the range extends below zero.
        QProgressBar* bar = dialog->findChildren<QProgressBar*>().at(1);
        QTRY_COMPARE(bar->value(), -20000);

        // Axes past the eighth have no bar.
        JoystickAxisMap wide;
        // Axis 0 has a bar; axis 9 lies past the last bar index, 7. The call is made by name and
        // runs at once, and the case passes when the slot copes with that index.
        wide.insert(0, 1000);
        wide.insert(9, 5000);
        QVERIFY(QMetaObject::invokeMethod(dialog, "JoysticksUpdated", Q_ARG(JoystickAxisMap, wide)));

        joysticks()->setCurrentIndex(0);
        QVERIFY(!barsShown().contains(true));
        QCOMPARE(AppConfig::instance().joystickGuid, QString());
        // No joystick was in use when the dialog opened, so Cancel goes back to none and not to
        // the stick tried in between.
        QTest::mouseClick(button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QCOMPARE(AppConfig::instance().joystickGuid, QString());
    }

    void joystickRestoredOnCancel()
    {
        VirtualJoystick stick(3, 1, 0);
        QVERIFY(stick.isValid());
        // Set before the dialog opens, because the choice found at opening is the one that Escape
        // has to bring back.
        AppConfig::instance().setJoystick(stick.guid());
        openDialog();
        // The list arrives with the joystick in use chosen.
        QTRY_COMPARE(joysticks()->currentIndex(), 1);
        QCOMPARE(barsShown().count(true), 3);
        joysticks()->setCurrentIndex(0);
        QCOMPARE(AppConfig::instance().joystickGuid, QString());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCOMPARE(AppConfig::instance().joystickGuid, stick.guid());

        // The worker reads that joystick again.
        short seen = 0;
        // Lives in this thread, so the lambda runs here and not in the worker's. Declared after
        // seen, it is destroyed first and ends the connection while seen still exists.
        QObject receiver;
        connect(worker(), &SerialPortWrapper::joystickUpdated, &receiver,
            [&seen](JoystickAxisMap axes) { seen = axes.value(2); });
        stick.setAxis(2, 12345);
        QVERIFY(waitFor([&seen] { return seen == 12345; }));
    }

    void deletesCaches_data()
    {
        QTest::addColumn<bool>("sensors");
        QTest::addColumn<bool>("maps");
        QTest::addColumn<bool>("updates");
        // With nothing ticked the button still reports "deleted", since no deletion failed, and
        // all three caches must remain.
        QTest::newRow("nothing ticked") << false << false << false;
        QTest::newRow("sensors") << true << false << false;
        QTest::newRow("maps") << false << true << false;
        QTest::newRow("firmware updates") << false << false << true;
        QTest::newRow("all") << true << true << true;
    }

    void deletesCaches()
    {
        QFETCH(bool, sensors);
        QFETCH(bool, maps);
        QFETCH(bool, updates);
        DatabaseManager* database = AppConfig::instance().database;
        QVERIFY(
            database->insertSensor(SensorDefaults(0x700001, 1, QStringLiteral("Volt"), QStringLiteral("V"))));
        const QString mapsFolder = dataFile("maps");
        QVERIFY(QDir().mkpath(mapsFolder));
        QVERIFY(writeFile(mapsFolder + QStringLiteral("/google_roadmap_1_2_15.png"), "tile"));
        // A link in the cache goes; what it points to stays.
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("precious.png"));
        QVERIFY(writeFile(target, "mine"));
        // QFile::link() does not replace an existing file, so a link left by an earlier row has to
        // go first.
        QFile::remove(mapsFolder + QStringLiteral("/link.png"));
        QVERIFY(QFile::link(target, mapsFolder + QStringLiteral("/link.png")));
        // The content is no real catalogue; the case looks only at whether the file exists.
        QVERIFY(writeFile(dataFile("updates.sqlite"), "catalogue"));

        openDialog();
        field<QCheckBox>("delSensors")->setChecked(sensors);
        field<QCheckBox>("delMaps")->setChecked(maps);
        field<QCheckBox>("delUpdates")->setChecked(updates);
        QTest::mouseClick(field<QPushButton>("delBtn"), Qt::LeftButton);
        QTRY_COMPARE(field<QPushButton>("delBtn")->text(), QStringLiteral("Delete cache (deleted)"));
        QVERIFY(prompts->messages.isEmpty());

        SensorDefaults row;
        QCOMPARE(database->getSensor(0x700001, 1, row), !sensors);
        // Kept, the folder holds the tile and the link. QDir::System makes a link count even when
        // its target is gone, so a broken one would not pass for deleted.
        QCOMPARE(QDir(mapsFolder).entryList(QDir::Files | QDir::System).size(), maps ? 0 : 2);
        QVERIFY(QFile::exists(target));
        QCOMPARE(QFile::exists(dataFile("updates.sqlite")), !updates);
        // Rows that kept a cache leave it behind; the next row and the later cases need a clean
        // start.
        database->deleteSensors();
        QDir(mapsFolder).removeRecursively();
        QFile::remove(dataFile("updates.sqlite"));
    }

    // Fault mended: a deletion that failed was reported as done.
    void failedDeletionIsReported()
    {
        // A folder where the catalogue file should be cannot be deleted as a file.
        QVERIFY(QDir().mkpath(dataFile("updates.sqlite")));
        openDialog();
        field<QCheckBox>("delUpdates")->setChecked(true);
        QTest::mouseClick(field<QPushButton>("delBtn"), Qt::LeftButton);
        // Compared at once, not polled: the failure to delete this file has to be reported before
        // the click returns.
        QCOMPARE(field<QPushButton>("delBtn")->text(), QStringLiteral("Delete cache (failed)"));
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].kind, UserPrompt::Warning);
        QVERIFY(prompts->messages[0].text.startsWith(QStringLiteral("<b>Unable to delete the cache:</b>")));
        QVERIFY(prompts->messages[0].text.contains(QStringLiteral("Cached firmware updates")));
        QVERIFY(QDir().rmdir(dataFile("updates.sqlite")));
    }

    // Fault: with another program in the middle of a write on the library,
    // deleting the cached sensors held the window for SQLite's busy timeout,
    // 5 s, and then did not say why the library refused.
    void sensorsWhileAnotherProgramWrites()
    {
        DatabaseManager* database = AppConfig::instance().database;
        QVERIFY(
            database->insertSensor(SensorDefaults(0x700002, 1, QStringLiteral("Amp"), QStringLiteral("A"))));
        const QString otherName = QStringLiteral("another program");
        // Declared outside the block below, so the connection is removed after the database and
        // query objects using it are gone, as Qt requires, and also when a check fails half-way.
        const auto forget = qScopeGuard([&] { QSqlDatabase::removeDatabase(otherName); });
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), otherName);
            other.setDatabaseName(database->database().databaseName());
            QVERIFY(other.open());
            QSqlQuery write(other);
            // BEGIN IMMEDIATE takes SQLite's write lock without writing anything. Other
            // connections can still read, which the getSensor() call below relies on.
            QVERIFY(write.exec(QStringLiteral("BEGIN IMMEDIATE")));
            openDialog();
            field<QCheckBox>("delSensors")->setChecked(true);
            field<QCheckBox>("delMaps")->setChecked(false);
            field<QCheckBox>("delUpdates")->setChecked(false);
            // Starts watching just before the click, so the time spent opening the dialog does not
            // count as a pause.
            ProgramWatch window;
            QTest::mouseClick(field<QPushButton>("delBtn"), Qt::LeftButton);
            // The refusal comes after SQLite's wait of 5 s, which is also the default limit of
            // QTRY_COMPARE, so a longer one is given.
            QTRY_COMPARE_WITH_TIMEOUT(
                field<QPushButton>("delBtn")->text(), QStringLiteral("Delete cache (failed)"), 30000);
            QVERIFY2(window.longestPauseMs() < ProgramWatch::MaxLibraryPauseMs, qPrintable(window.describe()));
            QCOMPARE(prompts->messages.size(), 1);
            QVERIFY2(prompts->messages[0].text.contains(
                         QStringLiteral("Another program is writing the library: this program waited 5 s for "
                                        "it to finish, in vain.")),
                qPrintable(prompts->messages[0].text));
            SensorDefaults row;
            QVERIFY(database->getSensor(0x700002, 1, row));
            // Once the other program is done, the deletion goes through.
            QVERIFY(write.exec(QStringLiteral("ROLLBACK")));
            // The box is still ticked, so the same click now finds the lock released and deletes
            // the row.
            QTest::mouseClick(field<QPushButton>("delBtn"), Qt::LeftButton);
            QTRY_COMPARE(field<QPushButton>("delBtn")->text(), QStringLiteral("Delete cache (deleted)"));
            QVERIFY(!database->getSensor(0x700002, 1, row));
        }
    }

    // The main window's File entry opens the dialog.
    void openedFromTheMainWindow()
    {
        forgetSettings();
        MainWindow window;
        QAction* entry = action(&window, "actionConfiguration");
        QVERIFY(entry->isEnabled());
        entry->trigger();
        // Unlike in openDialog(), the dialog is a child of the window, which would delete it as
        // well; the QPointer keeps cleanup() from deleting it a second time.
        dialog = window.findChild<DialogConfig*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Configuration"));
        delete dialog;
    }
};

// The class with Q_OBJECT is declared in a source file, so the generated .moc has to be included
// after it.
QTEST_MAIN(TestDialogConfig)
#include "tst_dialogconfig.moc"
