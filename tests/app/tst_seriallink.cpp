#include "MainWindowTestTools.h"

#include "app/AppServices.h"
#include "devices/firmware/DeviceUpdater.h"
#include "devices/firmware/FirmwareImage.h"
#include "devices/firmware/UpdatesDatabase.h"
#include "devices/poslog/PoslogLink.h"
#include "devices/serial/SerialPortEnumerator.h"
#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/DeviceRecordsDialog.h"
#include "devicewindows/DialogUpdater.h"
#include "devicewindows/WidgetDeviceTree.h"
#include "devicewindows/WidgetMorlinkConfig.h"
#include "devicewindows/WidgetMorlinkParams.h"
#include "framework/SelectableTableView.h"
#include "framework/SerialComboBox.h"
#include "framework/WidgetManager.h"
#include "library/DialogLoadLog.h"
#include "simulator/BusSimulator.h"
#include "simulator/PoslogSimulator.h"
#include "simulator/QuomaxSimulator.h"
#include "simulator/SampleBus.h"
#include "telemetry/CSVLogLoader.h"
#include "telemetry/TelemetryDataPackage.h"
#include "tests/devices/fixtures/DiskFixture.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/devices/fixtures/ThreadedBus.h"
#include "tests/devices/fixtures/UpdaterCatalogue.h"
#include "wizard/TransmitterWizard.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSerialPort>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QWindow>

#include <csignal>

namespace {

SerialPortWrapper* worker()
{
    return AppConfig::instance().serial;
}

// Waits for the worker's queued answers while the window's thread runs on.
bool waitFor(const std::function<bool()>& predicate, int timeoutMs = 10000)
{
    return BusSimulator::waitFor(predicate, timeoutMs);
}

int presentDevices()
{
    const Vector<Device> devices = worker()->devices();
    int present = 0;
    for (int i = 0; i < devices.count(); ++i)
        present += devices[i].state == Device::Present;
    return present;
}

// A stand-in program of scripts/simulator.sh, started as a user starts the
// script in the background: a shell's background job ignores the signals of
// Ctrl+C and its like, and the program inherits that.
class SimulatorProgram
{
public:
    ~SimulatorProgram()
    {
        process.kill();
        process.waitForFinished(5000);
    }

    // Runs the simulator.
    void launch(const QStringList& arguments)
    {
        // The port's link goes into a folder of the test's, which stays
        // clean when the simulator is killed.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), linkFolder.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("/bin/sh"),
            QStringList { QStringLiteral("-c"), QStringLiteral("trap '' INT TERM QUIT; exec \"$0\" \"$@\""),
                QStringLiteral(VOLTRIM_SIMULATOR) }
                + arguments);
    }

    // Whether the simulator holds Ctrl+C's signal and SIGTERM: from then on it is in charge of them.
    bool holdsTheStopSignals() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("SigBlk:")) {
                const quint64 held = line.mid(7).trimmed().toULongLong(nullptr, 16);
                const quint64 stops = (quint64(1) << (SIGINT - 1)) | (quint64(1) << (SIGTERM - 1));
                return (held & stops) == stops;
            }
        }
        return false;
    }

    // Runs the simulator and waits for the port it prints; false when it prints none.
    bool start(const QStringList& arguments)
    {
        launch(arguments);
        const QRegularExpression portLine(
            QStringLiteral("^\\s+(/\\S+)$"), QRegularExpression::MultilineOption);
        QByteArray printed;
        while (process.waitForReadyRead(10000)) {
            printed += process.readAllStandardOutput();
            const QRegularExpressionMatch match = portLine.match(QString::fromLocal8Bit(printed));
            if (match.hasMatch()) {
                port = match.captured(1);
                return true;
            }
        }
        qWarning() << "The simulator printed no port:" << printed << process.readAllStandardError();
        return false;
    }

    // Sends the signal and waits for the program to end of it.
    bool endsOn(int signal)
    {
        // Not to a number of none: kill(0) would signal the whole test run.
        if (process.processId() <= 0 || ::kill(pid_t(process.processId()), signal) != 0)
            return false;
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::CrashExit;
    }

    QTemporaryDir linkFolder;
    QProcess process;
    QString port;
};

// The firmware catalogue of the local update server's documents, where the updater reads it.
bool installServedCatalogue()
{
    QTemporaryDir folder;
    QProcess writer;
    writer.start(
        QStringLiteral(VOLTRIM_UPDATE_CATALOGUE), { folder.path(), QStringLiteral("http://127.0.0.1:9/") });
    if (!writer.waitForFinished(30000) || writer.exitCode() != 0)
        return false;
    QFile::remove(UpdatesDatabase::databasePath());
    return QDir().mkpath(AppConfig::dataFolder())
        && QFile::copy(
            folder.filePath(QStringLiteral("files/update/updates.sqlite")), UpdatesDatabase::databasePath());
}

} // namespace

// The main window with the real serial worker of the settings object on its
// thread, and a simulated bus on a pseudo-terminal as the adapter.
class TestSerialLink : public QObject
{
    Q_OBJECT

    // The program's services, as start-up creates them.
    AppServices services;

    std::unique_ptr<BusSimulator> simulator;
    std::unique_ptr<PromptRecorder> prompts;
    std::unique_ptr<MainWindow> window;
    // The worker's name of the simulator's port.
    QString port;

    QLabel* portIcon() const { return window->statusBar()->findChild<QLabel*>(); }
    SerialComboBox* ports() const { return window->statusBar()->findChild<SerialComboBox*>(); }

    bool openPort()
    {
        AppConfig::instance().setSerialPort(simulator->portName());
        return waitFor([this] { return portIcon()->toolTip() == QLatin1String("Serial port connected"); });
    }

    QList<DialogLoadLog*> visibleSavePrompts() const
    {
        QList<DialogLoadLog*> shown;
        for (DialogLoadLog* prompt : window->findChildren<DialogLoadLog*>()) {
            if (prompt->isVisible())
                shown << prompt;
        }
        return shown;
    }

    // Triggers the menu entry of a device's recordings dialog, loads its only
    // recording and waits for the dialog to close; false when that did not happen.
    bool loadOnlyRecording(const char* actionName)
    {
        bool downloaded = false;
        QTimer::singleShot(0, window.get(), [&] {
            QPointer<DeviceRecordsDialog> dialog = window->findChild<DeviceRecordsDialog*>();
            auto* table = dialog ? dialog->findChild<SelectableTableView*>() : nullptr;
            if (table && waitFor([&] { return table->model()->rowCount() == 1; })) {
                table->selectRow(0);
                for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                    if (button->text() == QLatin1String("Load"))
                        button->click();
                }
                downloaded = waitFor([&] { return !dialog || !dialog->isVisible(); }, 15000);
            }
            if (dialog && dialog->isVisible())
                dialog->close();
        });
        action(window.get(), actionName)->trigger();
        return downloaded;
    }

    // Opens the device updater from its menu entry and returns the firmware it
    // lists once the device is connected; the dialog is closed again.
    QStringList listedFirmware()
    {
        QStringList listed;
        QTimer::singleShot(0, window.get(), [&] {
            auto* dialog = window->findChild<DialogUpdater*>();
            auto* list = dialog ? dialog->findChild<QListWidget*>("fwList") : nullptr;
            if (list && waitFor([&] { return list->isEnabled(); }, 15000)) {
                for (int row = 0; row < list->count(); ++row)
                    listed << list->item(row)->text();
            }
            if (dialog)
                dialog->close();
        });
        action(window.get(), "actionDevice_Updater")->trigger();
        return listed;
    }

private slots:
    void initTestCase()
    {
        DeviceSettings::setDefinitionFolder(QStringLiteral(VOLTRIM_DEVICES_DIR));
        qputenv("VOLTRIM_NEWS_FEED", "");
        QVERIFY(AppConfig::instance().serial);
        // The program finds the terminal and the logger by the silence of the
        // line, here in half its time: still five times the polls of a bus
        // device, which keep the line alive in the bus state.
        ProtocolTiming timing = testTiming();
        timing.silenceLimitMs = 1500;
        setWorkerTiming(worker(), timing);
    }

    void init()
    {
        forgetSettings();
        simulator = std::make_unique<BusSimulator>();
        QVERIFY(simulator->open());
        simulator->addDevice(SampleBus::root());
        simulator->addDevice(SampleBus::behind());
        // The worker names a port as Qt's enumeration does.
        QSerialPort naming;
        naming.setPortName(simulator->portName());
        port = naming.portName();
        const QString listed = port;
        SerialPortEnumerator::setProvider([listed] {
            SerialPortEntry entry;
            entry.name = listed;
            entry.description = QStringLiteral("Simulated bus");
            return QList<SerialPortEntry> { entry };
        });
        prompts = std::make_unique<PromptRecorder>();
        window = std::make_unique<MainWindow>();
    }

    void cleanup()
    {
        AppConfig::instance().setSerialPort(QString());
        QVERIFY(waitFor([] { return !worker()->isPortOpen(); }));
        window.reset();
        settle();
        prompts.reset();
        simulator.reset();
        SerialPortEnumerator::setProvider({});
    }

    // The status bar shows the port's state; the list offers the ports
    // present and picks the open one; "None" closes the port.
    void portChoice()
    {
        QCOMPARE(portIcon()->toolTip(), QStringLiteral("Serial port closed"));
        QVERIFY(!action(window.get(), "actionPoslog_Import")->isEnabled());
        SerialComboBox* box = ports();
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QStringLiteral("None"));
        QVERIFY(!box->itemData(0).isValid());
        QCOMPARE(box->itemData(1).toStringList(), QStringList({ port, "Simulated bus", "" }));
        QCOMPARE(box->currentIndex(), 0);

        emit box->activated(1);
        QVERIFY(waitFor([this] { return portIcon()->toolTip() == QLatin1String("Serial port connected"); }));
        QVERIFY(worker()->isPortOpen());
        QCOMPARE(worker()->portName(), port);
        QVERIFY(action(window.get(), "actionPoslog_Import")->isEnabled());
        QCOMPARE(box->currentIndex(), 1);
        QVERIFY(waitFor([] { return presentDevices() == 2; }));

        emit box->activated(0);
        QVERIFY(waitFor([this] { return portIcon()->toolTip() == QLatin1String("Serial port closed"); }));
        QVERIFY(!worker()->isPortOpen());
        QVERIFY(!action(window.get(), "actionPoslog_Import")->isEnabled());
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(prompts->messages.isEmpty());
    }

    // Telemetry from the bus goes into the open log while recording; when
    // the recording stops it can be saved and played.
    void recordsLiveTelemetry()
    {
        using SampleBus::BehindId;
        using SampleBus::RootId;
        QSignalSpy devices(window->widgetManager(), &WidgetManager::deviceAddedRequest);
        // The windows used to get the bus engine's own list, which the serial
        // thread changes while they read it: they get a copy.
        auto copies = std::make_shared<int>(0);
        connect(window->widgetManager(), &WidgetManager::deviceAddedRequest, this,
            [this, copies](const Vector<Device>* list) {
                if (list != &worker()->busEngine()->deviceList())
                    ++*copies;
            });
        QVERIFY(openPort());
        QVERIFY(waitFor([] { return presentDevices() == 2; }));
        QVERIFY(devices.count() >= 2);
        QCOMPARE(*copies, devices.count());
        // Bus devices open no menu entries of their own.
        QVERIFY(!action(window.get(), "actionQuomax")->isEnabled());
        QVERIFY(!action(window.get(), "actionTransmitter_Wizard")->isEnabled());

        named<QToolButton>(window.get(), "startRecordButton")->click();
        QVERIFY(window->telemetryData().package().isLogging());
        const TelemetryDataPackage& log = window->telemetryData().package();
        QSignalSpy status(&window->telemetryData(), &TelemetryData::statusChanged);
        simulator->watchTelemetry(worker());
        const auto deliver
            = [this](quint32 id, const QByteArray& record, const std::function<bool()>& arrived) {
                  simulator->queueTelemetry(id, record);
                  return waitFor(arrived);
              };
        const auto samples = [&log](quint32 id, int param) {
            const TelemetrySensor* device = log.findSensor(id);
            const TelemetryVar* var = device ? device->findVar(param) : nullptr;
            return var ? var->values().size() : -1;
        };
        // Devices name themselves and their parameters, then send samples.
        QVERIFY(deliver(BehindId, BusSimulator::textRecord(BehindId, 0, "Behind", ""),
            [&] { return log.findSensor(BehindId); }));
        QVERIFY(deliver(BehindId, BusSimulator::textRecord(BehindId, 2, "Temp", "C"),
            [&] { return samples(BehindId, 2) == 0; }));
        QVERIFY(deliver(
            RootId, BusSimulator::textRecord(RootId, 0, "Root", ""), [&] { return log.findSensor(RootId); }));
        QVERIFY(deliver(RootId, BusSimulator::textRecord(RootId, 1, "Voltage", "V"),
            [&] { return samples(RootId, 1) == 0; }));
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(deliver(BehindId, BusSimulator::dataRecord(BehindId, { { 2, 0, 1, 20 + i } }),
                [&] { return samples(BehindId, 2) == i; }));
            QVERIFY(deliver(RootId, BusSimulator::dataRecord(RootId, { { 1, 1, 2, 1200 + i } }),
                [&] { return samples(RootId, 1) == i; }));
        }
        QVERIFY(deliver(BehindId, BusSimulator::messageRecord(BehindId, 1, 0, "Ready"),
            [&] { return status.count() > 0; }));
        QCOMPARE(status.last().first().toString(), QStringLiteral("Ready"));
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Ready"));
        QCOMPARE(log.alarms().constFirst().text(), QStringLiteral("Ready"));
        QCOMPARE(log.findSensor(BehindId)->name(), QStringLiteral("Behind"));
        QCOMPARE(log.findSensor(RootId)->findVar(1)->label(), QStringLiteral("Voltage"));
        QVERIFY(log.duration() > 0);

        named<QToolButton>(window.get(), "stopRecordButton")->click();
        QVERIFY(!log.isLogging());
        const QList<DialogLoadLog*> dialogs = window->findChildren<DialogLoadLog*>();
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(dialogs.first()->isVisible());
        QVERIFY(named<QToolBar>(window.get(), "Playback-Toolbar")->isEnabled());
        QVERIFY(action(window.get(), "actionExport_log_file")->isEnabled());
    }

    // A burst of errors shows one box at a time: errors that arrive while a
    // box waits for its answer open no box inside it. Close leaves the port
    // closed; Reconnect tries the port the worker names once more.
    void errorBoxes()
    {
        QVERIFY(openPort());
        int delivered = 0;
        QObject counter;
        connect(worker(), &SerialPortWrapper::error, &counter, [&delivered] { ++delivered; });
        QStringList boxes;
        int open = 0;
        int deepest = 0;
        int duringFirstBox = -1; // errors seen by the end of the first box
        bool reconnect = false;
        UserPrompt::setHandler([&](const UserPrompt::Request& request) {
            deepest = qMax(deepest, ++open);
            boxes << request.title + " | " + request.text + " | " + request.proposal;
            if (duringFirstBox < 0) {
                // Two more errors arrive while the box waits for its answer;
                // the counter sees the first one here too, after this box's window.
                AppConfig::instance().setSerialPort(QStringLiteral("/nonexistent/tty-a"));
                AppConfig::instance().setSerialPort(QStringLiteral("/nonexistent/tty-b"));
                waitFor([&] { return delivered >= 3; });
                duringFirstBox = delivered;
            }
            UserPrompt::Reply reply;
            reply.accepted = reconnect;
            --open;
            return reply;
        });

        simulator->close();
        QVERIFY(waitFor([&] { return !boxes.isEmpty() && open == 0; }));
        QCOMPARE(duringFirstBox, 3);
        QCOMPARE(deepest, 1);
        QVERIFY2(boxes.first().startsWith(QLatin1String("Critical Error | ")), qPrintable(boxes.first()));
        QVERIFY(boxes.first().endsWith(QLatin1String(" | Reconnect")));
        QVERIFY(waitFor([] { return worker()->portName().isEmpty(); }));
        QVERIFY(!worker()->isPortOpen());

        // The box shows the worker's text; Reconnect asks for the same port
        // again, which fails again, and Close ends it.
        QVERIFY(waitFor([&] { return open == 0; }));
        boxes.clear();
        reconnect = true;
        AppConfig::instance().setSerialPort(QStringLiteral("/nonexistent/tty-c"));
        QVERIFY(waitFor([&] { return boxes.size() >= 1; }));
        reconnect = false;
        const QString failed
            = QStringLiteral("Critical Error | Unable to open serial port /nonexistent/tty-c<br><br>"
                             "System message: No such file or directory | Reconnect");
        QVERIFY(waitFor([&] { return boxes.size() >= 2; }));
        QCOMPARE(boxes.mid(0, 2), QStringList({ failed, failed }));
        QVERIFY(waitFor([] { return worker()->portName().isEmpty(); }));
        QCOMPARE(deepest, 1);
        UserPrompt::setHandler({});
    }

    // A bus device opens its table of registers (code 1) or its configuration
    // window; without a definition of its kind each says so and goes away. An
    // unknown device opens nothing.
    void deviceCommands()
    {
        QVERIFY(openPort());
        QVERIFY(waitFor([] { return presentDevices() == 2; }));
        window->widgetManager()->deviceActivated(SampleBus::RootId, 1);
        window->widgetManager()->deviceActivated(SampleBus::BehindId, 0);
        window->widgetManager()->deviceActivated(0x12345678, 0);
        settle();
        QVERIFY(!window->findChild<WidgetMorlinkParams*>());
        QVERIFY(!window->findChild<WidgetMorlinkConfig*>());
        action(window.get(), "actionTransmitter_Wizard")->trigger();
        QStringList shown;
        for (const UserPrompt::Request& message : prompts->messages)
            shown << message.title + " | " + message.text;
        const QString missing = QStringLiteral("Error | Error loading device configuration file: %1");
        QCOMPARE(shown, QStringList({ missing.arg("Root"), missing.arg("Behind") }));
    }

    // As a user: the port of a simulated bus, which no listing names, typed
    // into the status bar; the variometer in the device explorer; its
    // configuration window; a threshold changed there reaches the register.
    void explorerToRegister()
    {
        SerialPortEnumerator::setProvider([] { return QList<SerialPortEntry>(); });
        ThreadedBus bus;
        const QString path = bus.open({ SampleBus::vario() });
        bus.call([](BusSimulator& simulated) { SampleBus::presetVario(simulated); });
        QVERIFY(!path.isEmpty());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // A first start says it begins without settings.
        prompts->messages.clear();

        SerialComboBox* box = ports();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), path);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QVERIFY(waitFor([this] { return portIcon()->toolTip() == QLatin1String("Serial port connected"); }));
        // The open port stays chosen in the list, which does not name it otherwise.
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->currentData().toStringList().value(0), worker()->portName());
        QCOMPARE(QSerialPort(worker()->portName()).portName(), QSerialPort(path).portName());

        auto* explorer = window->findChild<WidgetDeviceTree*>();
        QVERIFY(explorer);
        QVERIFY(waitFor([&] { return explorer->topLevelItemCount() == 1; }));
        QTreeWidgetItem* vario = explorer->topLevelItem(0);
        QCOMPARE(vario->text(0), QStringLiteral("MVario"));
        explorer->scrollToItem(vario);
        const QPoint at = explorer->visualItemRect(vario).center();
        QTest::mouseClick(explorer->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(explorer->viewport(), Qt::LeftButton, Qt::NoModifier, at);

        QPointer<WidgetMorlinkConfig> config = window->findChild<WidgetMorlinkConfig*>();
        QVERIFY(config);
        QVERIFY(config->isVisible());
        QCOMPARE(config->windowTitle(), QStringLiteral("MVario :: Morlink"));
        QObject* root = config->rootObject();
        QVERIFY(root);
        QVERIFY(waitFor([&] { return !root->property("loading").toBool(); }));
        // The open log's messages show in the window's banner.
        emit window->telemetryData().statusChanged(QStringLiteral("Battery low"));
        QCOMPARE(root->property("statusMsg").toString(), QStringLiteral("Battery low"));

        QQuickItem* spin = nullptr;
        for (QQuickItem* found : root->findChildren<QQuickItem*>(QStringLiteral("spinBox"))) {
            if (found->parentItem()->property("pParam").toInt() == 1)
                spin = found;
        }
        QVERIFY(spin);
        config->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(config));
        const QPoint inside = spin->mapToScene(QPointF(10, spin->height() / 2)).toPoint();
        QTest::mouseClick(config->quickView(), Qt::LeftButton, Qt::NoModifier, inside);
        QVERIFY(waitFor([&] { return spin->hasActiveFocus(); }, 2000));
        QTest::keyClick(config->quickView(), Qt::Key_Up);
        QVERIFY(
            waitFor([&] { return bus.registers(SampleBus::VarioId, 16, 2) == QByteArray::fromHex("9700"); }));

        config->close();
        settle();
        QVERIFY(config.isNull());
        for (const UserPrompt::Request& message : prompts->messages)
            QFAIL(qPrintable(message.title + " | " + message.text));
    }

    // The device updater's menu entry: while its dialog is open the worker
    // speaks to the boot loader and lists the catalogue's firmware; closing
    // it returns the line to the bus.
    void deviceUpdaterDialog()
    {
        QVERIFY(QDir().mkpath(AppConfig::dataFolder()));
        QVERIFY(writeCatalogue(UpdatesDatabase::databasePath(), UpdaterCatalogue::rows()));
        BootLoaderSimulator bootLoader;
        QVERIFY(bootLoader.open());
        AppConfig::instance().setSerialPort(bootLoader.portName());
        QVERIFY(waitFor([] { return worker()->isPortOpen(); }));

        QCOMPARE(listedFirmware(), UpdaterCatalogue::gyroList());
        // exec() has returned and the dialog is gone.
        QVERIFY(!window->findChild<DialogUpdater*>());
        QVERIFY(waitFor([&] { return bootLoader.lineSpeed() == 125000; }));
        AppConfig::instance().setSerialPort(QString());
        QVERIFY(waitFor([] { return !worker()->isPortOpen(); }));
        QFile::remove(UpdatesDatabase::databasePath());
    }

    // The Quomax terminal: the worker finds it on the line, its menu entry
    // opens the dialog, and a downloaded recording becomes the open log.
    void quomaxRecordingBecomesTheOpenLog()
    {
        constexpr quint32 PowerId = 0x00071234;
        QuomaxFlashImage image;
        image.addSensorBlock(PowerId, { { 0, "Power box", "" }, { 1, "Voltage", "V" } });
        const auto sample = [](qint32 raw, quint32 time) {
            return QuomaxFlashImage::record(0xB0,
                BusSimulator::recordBody(
                    PowerId, BusSimulator::DataKind, BusSimulator::dataPayload({ { 1, 1, 2, raw } })),
                time);
        };
        image.addFile(4,
            QuomaxFile { "FLIGHT1", sample(1234, 5000) + sample(1180, 6000),
                QuomaxFlashImage::dosDateTime(2023, 5, 17, 14, 3, 22) });
        image.build();
        QuomaxSimulator terminal(image);
        QVERIFY(terminal.open());
        AppConfig::instance().setSerialPort(terminal.portName());
        QVERIFY(waitFor([this] { return action(window.get(), "actionQuomax")->isEnabled(); }, 15000));

        QVERIFY(loadOnlyRecording("actionQuomax"));

        const TelemetryDataPackage& log = window->telemetryData().package();
        QCOMPARE(log.name(), QStringLiteral("FLIGHT1"));
        QCOMPARE(log.date(), QDateTime(QDate(2023, 5, 17), QTime(14, 3, 22)));
        const TelemetrySensor* power = log.findSensor(PowerId);
        QVERIFY(power);
        QCOMPARE(power->name(), QStringLiteral("Power box"));
        QCOMPARE(power->findVar(1)->label(), QStringLiteral("Voltage"));
        QCOMPARE(power->findVar(1)->values().size(), 2);
        QCOMPARE(power->findVar(1)->values().last().timestamp(), qint64(1000));
        QVERIFY(!QApplication::overrideCursor());

        // Fault: every download opened its "Save log file to database" at
        // once, and one left unanswered got a second one on top. The second
        // waits until the first is answered.
        QCOMPARE(visibleSavePrompts().size(), 1);
        DialogLoadLog* first = visibleSavePrompts().first();
        QVERIFY(loadOnlyRecording("actionQuomax"));
        QCOMPARE(window->findChildren<DialogLoadLog*>().size(), 2);
        QCOMPARE(visibleSavePrompts(), QList<DialogLoadLog*>({ first }));
        QCOMPARE(first->parentWidget(), window.get());
        first->reject();
        QTRY_COMPARE(window->findChildren<DialogLoadLog*>().size(), 1);
        QCOMPARE(visibleSavePrompts().size(), 1);
        QVERIFY(visibleSavePrompts().first() != first);
    }

    // A transmitter disk opens the wizard on its whole mount path, longer
    // than the record holds.
    void transmitterDiskOpensWizard()
    {
        DiskFixture disks;
        disks.addBlockDevice(QStringLiteral("sdx"));
        const QString folder
            = disks.mount("/dev/sdx1", QStringLiteral("media/a long volume label of the transmitter"));
        DiskFixture::writeConfig(folder, R"({"hw":677,"version":"4.23"})");
        QVERIFY(folder.toLatin1().size() >= Device::DescriptionSize);
        QVERIFY(waitFor([this] { return action(window.get(), "actionTransmitter_Wizard")->isEnabled(); }));
        action(window.get(), "actionTransmitter_Wizard")->trigger();
        const auto wizard = [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* found = qobject_cast<TransmitterWizard*>(widget))
                    return found;
            }
            return static_cast<TransmitterWizard*>(nullptr);
        };
        QVERIFY(wizard());
        QVERIFY(wizard()->isVisible());
        QCOMPARE(wizard()->mountPath(), folder);
        QCOMPARE(int(wizard()->device().hw), 677);
        QCOMPARE(wizard()->device().kind, qint32(Device::TransmitterDisk));
        QVERIFY(prompts->messages.isEmpty());
        wizard()->close();
        QTRY_VERIFY(!wizard());
    }

    // The Poslog logger: its menu entry opens the import dialog, the module
    // joins the device list, and a downloaded track becomes the open log.
    void poslogTrackBecomesTheOpenLog()
    {
        PoslogSimulator logger;
        const SimulatedTrack track = SimulatedTrack::make(1000, 5, QDate(2024, 6, 3), QTime(10, 15, 2), 20);
        logger.setTracks({ track });
        QVERIFY(logger.open());
        AppConfig::instance().setSerialPort(logger.portName());
        QVERIFY(waitFor([this] { return action(window.get(), "actionPoslog_Import")->isEnabled(); }));

        QVERIFY(loadOnlyRecording("actionPoslog_Import"));

        const TelemetryDataPackage& log = window->telemetryData().package();
        QCOMPARE(log.name(), QStringLiteral("2024-06-03_1015_005"));
        QCOMPARE(log.date(), QDateTime(QDate(2024, 6, 3), QTime(10, 15, 2)));
        const TelemetrySensor* module = log.findSensor(PoslogSimulator::ModuleId);
        QVERIFY(module);
        QCOMPARE(module->name(), QStringLiteral("Poslog"));
        QCOMPARE(module->findVar(2)->values().size(), 20);
        QCOMPARE(module->findVar(12)->label(), QStringLiteral("Impulse"));
        QCOMPARE(module->findVar(12)->values().size(), 20);
        QCOMPARE(log.duration(), 19000.0);
        QVERIFY(!QApplication::overrideCursor());
        bool listed = false;
        const Vector<Device> devices = worker()->devices();
        for (int i = 0; i < devices.count(); ++i)
            listed = listed || devices[i].kind == Device::PoslogLogger;
        QVERIFY(listed);
    }

    // The stand-ins a user starts with scripts/simulator.sh reach the windows
    // they stand in for; until then the entries that need them say what is missing.
    void simulatorProgram_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("stop"); // Ctrl+C's signal, or the one a session's end sends
        QTest::newRow("bus") << "bus" << SIGINT;
        QTest::newRow("quomax") << "quomax" << SIGTERM;
        QTest::newRow("poslog") << "poslog" << SIGINT;
        QTest::newRow("bootloader") << "bootloader" << SIGTERM;
    }
    void simulatorProgram()
    {
        QFETCH(QString, kind);
        QFETCH(int, stop);
        QAction* quomax = action(window.get(), "actionQuomax");
        QAction* poslog = action(window.get(), "actionPoslog_Import");
        QVERIFY(!quomax->isEnabled());
        QVERIFY(quomax->statusTip().startsWith(QLatin1String("No Quomax terminal found")));
        QCOMPARE(quomax->toolTip(), quomax->statusTip());
        QVERIFY(!poslog->isEnabled());
        QVERIFY(poslog->statusTip().startsWith(QLatin1String("The serial port is closed")));

        QTemporaryDir firmwareFolder;
        SimulatorProgram simulator;
        QVERIFY(simulator.start({ kind, firmwareFolder.path() }));
        AppConfig::instance().setSerialPort(simulator.port);
        QVERIFY(waitFor([poslog] { return poslog->isEnabled(); }));
        QVERIFY(poslog->statusTip().isEmpty());

        // The rows a device's records dialog lists before it is closed.
        const auto listedRecords = [this](const char* entry) {
            int rows = -1;
            QTimer::singleShot(0, window.get(), [&] {
                QPointer<DeviceRecordsDialog> dialog = window->findChild<DeviceRecordsDialog*>();
                auto* table = dialog ? dialog->findChild<SelectableTableView*>() : nullptr;
                if (table && waitFor([&] { return table->model()->rowCount() == 2; }, 15000))
                    rows = table->model()->rowCount();
                if (dialog)
                    dialog->close();
            });
            action(window.get(), entry)->trigger();
            return rows;
        };

        if (kind == QLatin1String("bus")) {
            QVERIFY(waitFor([] { return presentDevices() == 2; }, 15000));
            QStringList names;
            const Vector<Device> devices = worker()->devices();
            for (int i = 0; i < devices.count(); ++i)
                names << QString::fromLatin1(
                    devices[i].name, int(qstrnlen(devices[i].name, Device::NameSize)));
            names.sort();
            QCOMPARE(names, QStringList({ "MSwitch", "MVario" }));
        } else if (kind == QLatin1String("quomax")) {
            QVERIFY(waitFor([quomax] { return quomax->isEnabled(); }, 15000));
            QVERIFY(quomax->statusTip().isEmpty());
            QCOMPARE(listedRecords("actionQuomax"), 2);
        } else if (kind == QLatin1String("poslog")) {
            QCOMPARE(listedRecords("actionPoslog_Import"), 2);
        } else {
            // The firmware file it writes, and the catalogue the local update server serves.
            QFile file(firmwareFolder.filePath(QStringLiteral("gyro-1.10.bin")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(FirmwareImage(file.readAll()).isValid());
            QVERIFY(installServedCatalogue());
            // The updater reads the catalogue through a connection of its own, as after a download.
            QMetaObject::invokeMethod(qobject_cast<DeviceUpdater*>(worker()->deviceManager(0)),
                "catalogueReplaced", Qt::BlockingQueuedConnection);
            QCOMPARE(listedFirmware(), QStringList({ "1. Gyro Version 1.10", "2. Gyro Version 1.02" }));
            QFile::remove(UpdatesDatabase::databasePath());
        }
        AppConfig::instance().setSerialPort(QString());
        QVERIFY(waitFor([poslog] { return !poslog->isEnabled(); }));
        QVERIFY(poslog->statusTip().startsWith(QLatin1String("The serial port is closed")));
        QVERIFY(simulator.endsOn(stop));
    }

    // Stopped as soon as it takes charge of the signals, before it has
    // printed its port, a stand-in leaves no link behind. (It used to remove
    // the link only once it had printed it.)
    void simulatorStoppedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("stop");
        QTest::newRow("bus") << "bus" << SIGINT;
        QTest::newRow("poslog") << "poslog" << SIGTERM;
    }
    void simulatorStoppedAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(int, stop);
        SimulatorProgram simulator;
        simulator.launch({ kind });
        QVERIFY(simulator.process.waitForStarted());
        QVERIFY(waitFor([&] { return simulator.holdsTheStopSignals(); }));
        QVERIFY(simulator.endsOn(stop));
        QCOMPARE(QDir(simulator.linkFolder.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList());
    }

    // A transmitter disk of our own, found through the environment as the
    // wizard's stand-in is.
    void simulatorDisk()
    {
        QAction* wizardEntry = action(window.get(), "actionTransmitter_Wizard");
        QVERIFY(!wizardEntry->isEnabled());
        QVERIFY(wizardEntry->statusTip().startsWith(QLatin1String("No transmitter disk found")));
        QTemporaryDir folder;
        QProcess maker;
        maker.start(QStringLiteral(VOLTRIM_SIMULATOR), { QStringLiteral("disk"), folder.path() });
        QVERIFY(maker.waitForFinished(30000));
        QCOMPARE(maker.exitCode(), 0);
        const QString printed = QString::fromLocal8Bit(maker.readAllStandardOutput());
        QVERIFY2(printed.contains(
                     QStringLiteral("VOLTRIM_SYS_BLOCK=") + folder.filePath(QStringLiteral("sys/block"))),
            qPrintable(printed));
        qputenv("VOLTRIM_SYS_BLOCK", QFile::encodeName(folder.filePath(QStringLiteral("sys/block"))));
        qputenv("VOLTRIM_MOUNTS", QFile::encodeName(folder.filePath(QStringLiteral("mounts"))));
        const bool found = waitFor([wizardEntry] { return wizardEntry->isEnabled(); }, 15000);
        qunsetenv("VOLTRIM_SYS_BLOCK");
        qunsetenv("VOLTRIM_MOUNTS");
        QVERIFY(found);
        QVERIFY(wizardEntry->statusTip().isEmpty());
        wizardEntry->trigger();
        TransmitterWizard* wizard = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            wizard = wizard ? wizard : qobject_cast<TransmitterWizard*>(widget);
        QVERIFY(wizard);
        QCOMPARE(wizard->mountPath(), folder.filePath(QStringLiteral("disk")));
        QCOMPARE(int(wizard->device().hw), 677);
        wizard->close();
        QTRY_VERIFY(!window->findChild<TransmitterWizard*>());

        // Its flight log reads as written: the two parameters under their own names, every sample kept.
        QFile log(folder.filePath(QStringLiteral("disk/Log/20260601/10-15-00.log")));
        TelemetryDataPackage flight;
        CSVLogLoader loader(&log);
        QVERIFY(loader.load(&flight));
        QCOMPARE(flight.sensors().size(), 1);
        QStringList vars;
        for (const TelemetryVar& var : flight.sensors().at(0).vars())
            vars << QStringLiteral("%1 %2 [%3] %4")
                        .arg(var.param())
                        .arg(var.label(), var.unit())
                        .arg(var.values().size());
        QCOMPARE(vars, QStringList({ "1 Altitude [m] 120", "2 Climb [m/s] 120" }));
    }

    // The stand-ins stopped as a crash stops them, while a device window or a
    // dialog is open. Faults: the updater's "Update" was enabled after a file
    // was picked without a port; one lost port brought up to three boxes, in
    // the system's words; the explorer showed the vanished devices as present.
    void simulatorKilledWhileAWindowIsOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("device updater choosing a file") << "bootloader";
        QTest::newRow("configuration window") << "bus";
    }
    void simulatorKilledWhileAWindowIsOpen()
    {
        QFETCH(QString, kind);
        QTemporaryDir firmwareFolder;
        SimulatorProgram simulator;
        QVERIFY(simulator.start({ kind, firmwareFolder.path() }));
        AppConfig::instance().setSerialPort(simulator.port);
        QVERIFY(waitFor([] { return worker()->isPortOpen(); }));
        const QString port = simulator.port;
        const auto kill = [&simulator] {
            simulator.process.kill();
            simulator.process.waitForFinished(5000);
        };
        QStringList boxes;
        UserPrompt::setHandler([&](const UserPrompt::Request& request) {
            UserPrompt::Reply reply;
            if (request.kind == UserPrompt::OpenFile) {
                // The port goes while the file dialog is open.
                kill();
                waitFor([&] { return !boxes.isEmpty(); });
                reply.accepted = true;
                reply.text = firmwareFolder.filePath(QStringLiteral("gyro-1.10.bin"));
            } else {
                boxes << request.title + " | " + QTextDocumentFragment::fromHtml(request.text).toPlainText();
            }
            return reply;
        });

        if (kind == QLatin1String("bootloader")) {
            bool updateEnabled = true;
            bool fileChosen = false;
            QTimer::singleShot(0, window.get(), [&] {
                auto* dialog = window->findChild<DialogUpdater*>();
                auto* select = dialog ? dialog->findChild<QPushButton*>("selectBtn") : nullptr;
                if (select && waitFor([&] { return select->isVisible(); }, 15000)) {
                    select->click();
                    fileChosen = true;
                    updateEnabled = dialog->findChild<QPushButton*>("updateBtn")->isEnabled();
                }
                if (dialog)
                    dialog->close();
            });
            action(window.get(), "actionDevice_Updater")->trigger();
            QVERIFY(fileChosen);
            QVERIFY(!updateEnabled);
        } else {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QVERIFY(waitFor([] { return presentDevices() == 2; }, 15000));
            auto* explorer = window->findChild<WidgetDeviceTree*>();
            QVERIFY(explorer);
            QVERIFY(waitFor([&] { return explorer->topLevelItemCount() == 1; }));
            const auto icons = [explorer] {
                QSet<qint64> keys;
                for (QTreeWidgetItemIterator it(explorer); *it; ++it)
                    keys << (*it)->icon(0).cacheKey();
                return keys;
            };
            QVERIFY(waitFor([&] { return icons().size() == 1; }));
            const qint64 present = *icons().cbegin();
            window->widgetManager()->deviceActivated(SampleBus::VarioId, 0);
            QPointer<WidgetMorlinkConfig> config = window->findChild<WidgetMorlinkConfig*>();
            QVERIFY(config);
            QVERIFY(waitFor([&] { return !config->rootObject()->property("loading").toBool(); }));
            kill();
            QVERIFY(waitFor([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return config.isNull();
            }));
            QCOMPARE(presentDevices(), 0);
            QVERIFY(waitFor([&] { return !icons().contains(present); }, 3000));
        }
        QVERIFY(waitFor([&] { return !boxes.isEmpty(); }));
        settle();
        UserPrompt::setHandler({});
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(
            boxes.first().startsWith(
                QStringLiteral("Critical Error | The serial port %1 was closed or unplugged.").arg(port)),
            qPrintable(boxes.first()));
    }

    // Fault: "Reconnect" after a lost port failed with "Unable to open serial
    // port pts/3" and no reason: the port is tried by the name it was chosen
    // by, and the box says what the system said.
    void reconnectAfterALostPortSaysWhy()
    {
        BusSimulator bus;
        QVERIFY(bus.open());
        const QString chosen = bus.portName();
        AppConfig::instance().setSerialPort(chosen);
        QVERIFY(waitFor([] { return worker()->isPortOpen(); }));
        QStringList boxes;
        UserPrompt::setHandler([&](const UserPrompt::Request& request) {
            boxes << request.title + " | " + QTextDocumentFragment::fromHtml(request.text).toPlainText()
                    + " | " + request.proposal;
            UserPrompt::Reply reply;
            reply.accepted = boxes.size() == 1;
            return reply;
        });
        bus.close();
        QVERIFY(waitFor([&] { return boxes.size() == 2; }));
        settle();
        UserPrompt::setHandler({});
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(
            boxes.at(0).startsWith(
                QStringLiteral("Critical Error | The serial port %1 was closed or unplugged.").arg(chosen)),
            qPrintable(boxes.at(0)));
        QCOMPARE(boxes.at(1),
            QStringLiteral(
                "Critical Error | Unable to open serial port %1\n\nSystem message: No such file or "
                "directory | Reconnect")
                .arg(chosen));
        QVERIFY(waitFor([] { return !worker()->isPortOpen() && worker()->portName().isEmpty(); }));
    }

    // Fault: with the logger gone during a download both tracks showed 100 %
    // and never arrived, and the dialog stayed busy, without a word, until
    // Cancel. The download ends with a box that names the track and why, the
    // dialog is usable again, and "Load" waits for a port.
    // Fault: track 1, downloaded whole before the logger went, was dropped
    // without a word; now it is the open log, and the box says it was kept.
    void poslogGoneDuringADownload()
    {
        PoslogSimulator logger;
        logger.setTracks({ SimulatedTrack::make(1000, 5, QDate(2024, 6, 3), QTime(10, 15, 2), 20),
            SimulatedTrack::make(2000, 6, QDate(2024, 7, 9), QTime(8, 0, 0), 200) });
        QVERIFY(logger.open());
        AppConfig::instance().setSerialPort(logger.portName());
        QVERIFY(waitFor([this] { return action(window.get(), "actionPoslog_Import")->isEnabled(); }));
        QStringList boxes;
        UserPrompt::setHandler([&](const UserPrompt::Request& request) {
            boxes << request.title + " | " + QTextDocumentFragment::fromHtml(request.text).toPlainText();
            return UserPrompt::Reply();
        });
        bool downloading = false;
        bool loadEnabled = true;
        bool cancelShown = true;
        bool progressShown = true;
        bool busy = true;
        QTimer::singleShot(0, window.get(), [&] {
            QPointer<DeviceRecordsDialog> dialog = window->findChild<DeviceRecordsDialog*>();
            auto* table = dialog ? dialog->findChild<SelectableTableView*>() : nullptr;
            if (!table || !waitFor([&] { return table->model()->rowCount() == 2; }))
                return;
            // Track 1 arrives, then the logger stalls in track 2, and then it is gone.
            logger.setFault(PoslogSimulator::LoseReply, -1, 20 + 10, PoslogLink::ReadMemory);
            table->selectAllItems(true);
            QPushButton* load = nullptr;
            QPushButton* cancel = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("Load"))
                    load = button;
                if (button->text() == QLatin1String("Cancel"))
                    cancel = button;
            }
            load->click();
            const int asked = logger.requestCount(PoslogLink::ReadMemory);
            downloading
                = waitFor([&] { return logger.requestCount(PoslogLink::ReadMemory) > asked + 4; }, 15000)
                && cancel->isVisible();
            logger.close();
            waitFor([&] { return boxes.size() == 2; }, 15000);
            settle();
            loadEnabled = load->isEnabled();
            cancelShown = cancel->isVisible();
            progressShown = dialog->findChild<QProgressBar*>()->isVisible();
            busy = QApplication::overrideCursor() != nullptr;
            dialog->close();
        });
        action(window.get(), "actionPoslog_Import")->trigger();
        UserPrompt::setHandler({});
        QVERIFY(downloading);
        QCOMPARE(boxes.size(), 2);
        const QString lost = QStringLiteral("Critical Error | The serial port %1 was closed or unplugged.");
        QVERIFY2(boxes.at(0).startsWith(lost.arg(logger.portName()))
                || boxes.at(1).startsWith(lost.arg(logger.portName())),
            qPrintable(boxes.join('\n')));
        QVERIFY2(
            boxes.contains(QStringLiteral("Poslog Importer Error | Partly imported\n\nDownload error: track "
                                          "2024-07-09_0800_006 was not downloaded completely. The serial "
                                          "port %1 was closed or unplugged. Downloaded whole and kept: "
                                          "2024-06-03_1015_005.")
                               .arg(logger.portName())),
            qPrintable(boxes.join('\n')));
        QVERIFY(!loadEnabled);
        QVERIFY(!cancelShown);
        QVERIFY(!progressShown);
        QVERIFY(!busy);
        QCOMPARE(window->telemetryData().package().name(), QStringLiteral("2024-06-03_1015_005"));
        QVERIFY(!window->telemetryData().package().sensors().isEmpty());
    }

    // Fault: the track kept from a download in which another track was
    // refused was offered in "Save log file to database" behind the Poslog
    // dialog, which stays open for the refusal and, modal, blocked the offer
    // until it was closed. The offer opens over the Poslog dialog, which lets
    // it through and below which window managers keep it; the offer of a
    // second download waits for the first to be answered; and the Poslog dialog's
    // close leaves an unanswered offer open over the main window.
    void poslogKeptTrackOfferedOverTheDialog()
    {
        PoslogSimulator logger;
        logger.setTracks({ SimulatedTrack::make(1000, 5, QDate(2024, 6, 3), QTime(10, 15, 2), 20),
            SimulatedTrack::withoutFix(2000, 6, QDate(2024, 7, 9), QTime(8, 0, 0), 10) });
        QVERIFY(logger.open());
        AppConfig::instance().setSerialPort(logger.portName());
        QVERIFY(waitFor([this] { return action(window.get(), "actionPoslog_Import")->isEnabled(); }));
        // The Poslog dialog's boxes; the offer's own questions are not answered.
        // The recorder takes the boxes of the logger's going at the end.
        const auto recordAgain = qScopeGuard([this] {
            prompts.reset();
            prompts = std::make_unique<PromptRecorder>();
        });
        QStringList boxes;
        UserPrompt::setHandler([&](const UserPrompt::Request& request) {
            if (request.kind != UserPrompt::TextInput)
                boxes << request.title + " | " + QTextDocumentFragment::fromHtml(request.text).toPlainText();
            return UserPrompt::Reply();
        });
        bool firstOverTheDialog = false;
        bool secondWaited = false;
        bool secondOverTheDialog = false;
        QTimer::singleShot(0, window.get(), [&] {
            QPointer<DeviceRecordsDialog> dialog = window->findChild<DeviceRecordsDialog*>();
            const auto closeAtEnd = qScopeGuard([&] {
                if (dialog)
                    dialog->close();
            });
            auto* table = dialog ? dialog->findChild<SelectableTableView*>() : nullptr;
            if (!table || !waitFor([&] { return table->model()->rowCount() == 2; }))
                return;
            QPushButton* load = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("Load"))
                    load = button;
            }
            const auto download = [&](int refusals) {
                table->selectAllItems(true);
                load->click();
                return waitFor([&] { return boxes.size() == refusals; }, 15000);
            };
            if (!download(1))
                return;
            const QList<DialogLoadLog*> first = visibleSavePrompts();
            firstOverTheDialog = first.size() == 1 && dialog->isVisible()
                && first.first()->windowHandle()->transientParent() == dialog->windowHandle();
            if (!download(2))
                return;
            settle();
            secondWaited
                = visibleSavePrompts() == first && window->findChildren<DialogLoadLog*>().size() == 2;
            if (!first.isEmpty())
                first.first()->reject();
            // Deleted once this handler returns.
            if (!waitFor([&] {
                    return visibleSavePrompts().size() == 1 && !first.contains(visibleSavePrompts().first());
                }))
                return;
            const QList<DialogLoadLog*> second = visibleSavePrompts();
            secondOverTheDialog = second.size() == 1
                && second.first()->windowHandle()->transientParent() == dialog->windowHandle();
        });
        action(window.get(), "actionPoslog_Import")->trigger();
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(boxes.first().startsWith(QLatin1String("Poslog Importer Error | Partly imported")),
            qPrintable(boxes.first()));
        QVERIFY(firstOverTheDialog);
        QVERIFY(secondWaited);
        QVERIFY(secondOverTheDialog);
        // The Poslog dialog is gone; its offer is not.
        QTRY_VERIFY(!window->findChild<DeviceRecordsDialog*>());
        QCOMPARE(visibleSavePrompts().size(), 1);
        QCOMPARE(visibleSavePrompts().first()->parentWidget(), window.get());
        QCOMPARE(window->telemetryData().package().name(), QStringLiteral("2024-06-03_1015_005"));
    }

    // Another port replaces the port of the Quomax terminal: the terminal
    // shows as not present, the logger of the new port as present.
    void replacedPortLeavesItsDevicesLost()
    {
        QTemporaryDir folder;
        SimulatorProgram terminal;
        QVERIFY(terminal.start({ QStringLiteral("quomax"), folder.path() }));
        SimulatorProgram logger;
        QVERIFY(logger.start({ QStringLiteral("poslog"), folder.path() }));
        AppConfig::instance().setSerialPort(terminal.port);
        QVERIFY(waitFor([this] { return action(window.get(), "actionQuomax")->isEnabled(); }, 15000));
        const auto stateOf = [](qint32 kind) {
            const Vector<Device> devices = worker()->devices();
            for (int i = 0; i < devices.count(); ++i) {
                if (devices[i].kind == kind)
                    return int(devices[i].state);
            }
            return -1;
        };
        QCOMPARE(stateOf(Device::QuomaxTerminal), int(Device::Present));
        AppConfig::instance().setSerialPort(logger.port);
        QVERIFY(waitFor([&] { return stateOf(Device::PoslogLogger) == int(Device::Present); }, 15000));
        QCOMPARE(stateOf(Device::QuomaxTerminal), int(Device::Lost));
        QVERIFY(prompts->messages.isEmpty());
    }

    // The sensor tree's reset empties the worker's device list.
    void resetDevices()
    {
        QVERIFY(openPort());
        QVERIFY(waitFor([] { return presentDevices() == 2; }));
        window->widgetManager()->sensorsReset();
        QCOMPARE(worker()->devices().count(), 0);
    }
};

QTEST_MAIN(TestSerialLink)
#include "tst_seriallink.moc"
