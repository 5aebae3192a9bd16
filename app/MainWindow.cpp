/*
 * Ties the program's main window together: telemetry frames from the serial worker go into the
 * telemetry model, and the hub passes its changes to the cells and their requests back to the
 * model or to this window. Recording, playback and the library share one open log, so a change of
 * log or recording state resets the playback controls. Layouts travel as one JSON document,
 * written by saveJson and read by loadJson, whether for the working layout, a model, a file or the
 * library. Closing is a sequence that may be refused and started again: unsaved logs are asked
 * about first, then pending database writes are waited for, and then layout and settings are
 * saved.
 */
#include "app/MainWindow.h"

#include "app/DialogConfig.h"
#include "app/WidgetContainer.h"
#include "app/WindowPlacement.h"
#include "core/AppConfig.h"
#include "core/Json.h"
#include "core/Logger.h"
#include "core/ProgramVersion.h"
#include "devices/firmware/DeviceUpdater.h"
#include "devices/poslog/PoslogImporter.h"
#include "devices/quomax/QMXManager.h"
#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/DialogPoslog.h"
#include "devicewindows/DialogQuomax.h"
#include "devicewindows/DialogUpdater.h"
#include "devicewindows/WidgetMorlinkConfig.h"
#include "devicewindows/WidgetMorlinkParams.h"
#include "framework/JsonTree.h"
#include "framework/MessageBox.h"
#include "framework/ProgramLaunch.h"
#include "framework/SerialComboBox.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "framework/WidgetType.h"
#include "framework/WindowPicture.h"
#include "library/DialogLoadLayout.h"
#include "library/DialogLoadLog.h"
#include "library/DialogLoadLogs.h"
#include "library/DialogSaveLayout.h"
#include "library/LogSaveQueue.h"
#include "library/WidgetModel.h"
#include "maps/DialogKMLExport.h"
#include "maps/engine/KMLWriter.h"
#include "online/UpdateChecker.h"
#include "online/UpdateServer.h"
#include "storage/DatabaseManager.h"
#include "storage/ModelTableModel.h"
#include "storage/TreeModel.h"
#include "ui_MainWindow.h"
#include "wizard/TransmitterWizard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <climits>
#include <cmath>
#include <utility>

// The resources of a static library are registered by hand, outside any
// namespace.
static void initResources()
{
    Q_INIT_RESOURCE(app);
}

namespace {

Q_LOGGING_CATEGORY(lcMainWindow, "voltrim.mainwindow")

const char updateTitle[] = QT_TRANSLATE_NOOP("MainWindow", "Voltrim Update");
constexpr int updateCheckDelayMs = 5000;
const char iconFolder[] = ":/Icons/Program/Resources/";
constexpr int playIntervalMs = 40;
constexpr int stepSeconds = 10;
// A QTime holds less than one day, so a position in a longer log is split with this into whole
// days and a time of day.
constexpr qint64 dayMs = 24 * 3600 * 1000;

QIcon programIcon(const char* name)
{
    return QIcon(QLatin1String(iconFolder) + QLatin1String(name));
}

// The button is made without a parent; the tool bar it is added to takes ownership.
QToolButton* toolButton(const char* icon, const QString& toolTip, bool enabled)
{
    auto* button = new QToolButton;
    button->setIcon(programIcon(icon));
    button->setToolTip(toolTip);
    button->setEnabled(enabled);
    return button;
}

// The saved log name proposed for a file is "title: base name"; the user may
// also have shortened it to the base name.
bool nameMatchesFile(const QString& storedName, const QFileInfo& file)
{
    // baseName stops at the first dot, so "flight.2.log" gives "flight". For that file both
    // "Flight" and "Trainer: flight" match, while "Trainer: flight2" does not.
    const QString base = file.baseName();
    return storedName.compare(base, Qt::CaseInsensitive) == 0
        || storedName.endsWith(QStringLiteral(": ") + base, Qt::CaseInsensitive);
}

} // namespace

// The order of the steps carries weight: the status bar and the hub exist before the tool bars and
// the serial connections that use them, the tool bars exist before restoreState looks for them,
// and the settings are loaded before the window geometry, the model and the update timer depend on
// them. The layout comes last, when telemetry and hub are connected.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_MainWindow)
{
    initResources();
    dataFolder = AppConfig::dataFolder();
    if (!AppConfig::ensureDataFolders())
        UserPrompt::warning(this, tr("Error"), tr("Error creating user data"));

    ui->setupUi(this);
    toolFolder = QCoreApplication::applicationDirPath();

    setAcceptDrops(true);
    createStatusBar();
    portOpenPicture.load(QLatin1String(iconFolder) + QLatin1String("nm_adhoc.png"));
    portClosedPicture.load(QLatin1String(iconFolder) + QLatin1String("nm_no_connection.png"));

    saveQueue = new LogSaveQueue(this);
    connect(saveQueue, &LogSaveQueue::answered, this, &MainWindow::savePromptAnswered);
    hub = new WidgetManager(&telemetry, this);
    // The cells scroll where their windows need more room than the screen
    // gives: their minimum sizes would otherwise raise the window's own past
    // the screen's edge, the status bar with it.
    cellArea = new QScrollArea(this);
    cellArea->setWidgetResizable(true);
    cellArea->setFrameShape(QFrame::NoFrame);
    // Only the cells' windows take the keyboard focus, not the area around them.
    cellArea->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(cellArea);
    setRootCell(new WidgetContainer(hub, this));

    createToolBars();
    createNewWindowMenu();
    ui->menuTools->setToolTipsVisible(true);
    // Brings the port entries to the closed state until the worker reports something else. It uses
    // the label and the port list, so createStatusBar must have run.
    serialStatusChanged(false);
    showDeviceEntries(false, false);
    connectSerialWorker();

    connectUpdateChecker();

    AppConfig& config = AppConfig::instance();
    config.load(dataFolder);
    if (config.autoUpdate)
        updateTimer->start();
    if (!config.databaseOk) {
        UserPrompt::warning(
            this, tr("Error"), RichText(tr("<b>Error loading the library</b><br><br>It is set up anew.")));
    }
    if (!config.databaseUpdateFailure.isEmpty()) {
        UserPrompt::warning(this, tr("Error"),
            RichText(
                tr("<b>Error updating the library</b><br><br>The library %1 could not be brought up to date: "
                   "%2<br><br>Sensor settings are not saved until it is."))
                .arg(QDir::toNativeSeparators(config.database->database().databaseName()),
                    config.databaseUpdateFailure));
    }
    // Undoes the percent encoding that closeEvent applied. Without settings, or with a geometry Qt
    // refuses, the window gets the placement of a first start.
    if (!config.configLoaded || !restoreGeometry(QByteArray::fromPercentEncoding(config.winGeometry, '%')))
        setGeometry(WindowPlacement::firstStart(WindowPlacement::availableAt(QPoint())));
    // Qt finds tool bars by their object names, so they must exist by now. The version number 0
    // must equal the one given to saveState in closeEvent, or the state is refused.
    if (config.configLoaded)
        restoreState(QByteArray::fromPercentEncoding(config.winState, '%'), 0);
    // A cell turned into a window with a larger minimum size grows this one.
    WindowPlacement::keepWatching(this);

    // Must follow createToolBars: Qt calls slots in the order they were connected, and this is
    // where the model and the hub join signals that the tool bars already listen to.
    connectTelemetry();
    config.serial->resetDevices();
    connect(config.database, &DatabaseManager::writesAsideAnswered, this, &MainWindow::writesAsideAnswered);
    connect(config.database, &DatabaseManager::anotherProgramWaitChanged, this,
        [this, database = config.database] {
            libraryWaitLabel->setVisible(database->waitsForAnotherProgram());
        });
    // Gathered only while the close waits for writes; closeEvent shows the list before the program
    // ends.
    connect(config.database, &DatabaseManager::unstoredAside, this, [this](const QString& unstored) {
        if (closeOnceStored)
            unstoredAtClose.append(unstored);
    });

    // A model in the settings brings its own layout, so the working layout file is read only
    // without one. If that file gives nothing, the default layout is loaded here when there are
    // settings, and its success is noted for show, which then widens the window to fit it.
    if (config.modelId != 0) {
        // A data.sqlite that could not be read has no models list.
        if (ModelTableModel* models = config.database->modelTableModel())
            models->setCurrentModelId(config.modelId);
        loadModel(config.modelId);
    } else if (!restoreWorkingLayout() && config.configLoaded) {
        // Without settings, show() brings the default layout anyway.
        defaultLayoutShown = loadDefaultLayout();
    }
}

MainWindow::~MainWindow()
{
    // The checker's job ends before the window it reports to.
    updateChecker.reset();
    delete ui;
}

void MainWindow::createStatusBar()
{
    connectionLabel = new QLabel(this);
    connectionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    progressBar = new QProgressBar(this);
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    progressBar->setAlignment(Qt::AlignRight);
    progressBar->setMinimumWidth(200);
    progressBar->setMaximumWidth(200);
    progressBar->hide();

    portCombo = new SerialComboBox(this);
    // activated comes from the user's choice alone. The refill in serialStatusChanged also moves
    // the current entry, and with currentIndexChanged that would set the port again.
    connect(portCombo, QOverload<int>::of(&QComboBox::activated), this, &MainWindow::portChosen);

    libraryWaitLabel = new QLabel(tr("Waiting for another program that is writing the library"), this);
    libraryWaitLabel->setObjectName(QStringLiteral("libraryWaitLabel"));
    libraryWaitLabel->setTextFormat(Qt::PlainText);
    libraryWaitLabel->hide();

    statusBar()->addPermanentWidget(progressBar);
    statusBar()->addPermanentWidget(portCombo);
    statusBar()->addPermanentWidget(connectionLabel);
    // Position 0 puts the notice to the left of the progress bar, which was added first.
    statusBar()->insertPermanentWidget(0, libraryWaitLabel);
}

void MainWindow::connectSerialWorker()
{
    // The worker lives in the serial thread: these signals arrive queued and
    // need their argument types registered.
    qRegisterMetaType<const Vector<Device>*>("const Vector<Device>*");
    qRegisterMetaType<uint32_t>("uint32_t");
    SerialPortWrapper* serial = AppConfig::instance().serial;
    connect(serial, &SerialPortWrapper::telemetryReceived, this, &MainWindow::readResponse);
    connect(serial, &SerialPortWrapper::error, this, &MainWindow::serialErrorHandler);
    connect(serial, &SerialPortWrapper::portOpenedStatus, this, &MainWindow::serialStatusChanged);
    connect(serial, &SerialPortWrapper::percentageChanged, this, &MainWindow::serialPercentageChanged);
    // The number and the class must agree: 0 is cast to DeviceUpdater, 1 to QMXManager and 2 to
    // PoslogImporter. With another order the cast gives null, and the connection fails with no
    // more than a warning at run time.
    connect(qobject_cast<QMXManager*>(serial->deviceManager(1)), &QMXManager::QuomaxLogItemsLoaded, this,
        &MainWindow::LogItemsLoaded);
    connect(qobject_cast<PoslogImporter*>(serial->deviceManager(2)), &PoslogImporter::recordsLoaded, this,
        &MainWindow::LogItemsLoaded);
    // The windows hear of devices from updateDevices, with a copy of the list.
    connect(serial->busEngine(), &DeviceStruct::deviceAdded, this, &MainWindow::updateDevices);
}

void MainWindow::connectTelemetry()
{
    // Two directions meet here. Changes in the telemetry model go to the hub, and requests from
    // the hub go back to the model, or to this window where the open model, the devices or a
    // dialog are concerned.
    connect(&telemetry, &TelemetryData::sensorsChanged, hub, &WidgetManager::sensorsChanged);
    connect(&telemetry, &TelemetryData::valueAdded, hub, &WidgetManager::valueAdded);
    connect(&telemetry, &TelemetryData::statusChanged, this, &MainWindow::setStatusMessage);
    connect(&telemetry, &TelemetryData::logFileLoaded, hub, &WidgetManager::logFileLoaded);
    connect(hub, &WidgetManager::resetSensorsRequest, this, &MainWindow::resetSensors);
    connect(hub, &WidgetManager::clearSensorsRequest, &telemetry, &TelemetryData::clearSensors);
    connect(hub, &WidgetManager::setLogStatusRequest, &telemetry, &TelemetryData::setLogging);
    connect(hub, &WidgetManager::setLoggingStoppedRequest, &telemetry, &TelemetryData::stopLogging);
    connect(hub, &WidgetManager::changeUnitRequest, &telemetry, &TelemetryData::setUnit);
    connect(hub, &WidgetManager::removeTelemetryBeforeTimestampRequest, &telemetry,
        &TelemetryData::removeDataBeforeTimestamp);
    connect(hub, &WidgetManager::removeTelemetryAfterTimestampRequest, &telemetry,
        &TelemetryData::removeDataAfterTimestamp);
    connect(hub, &WidgetManager::activateDeviceRequest, this, &MainWindow::activateDevice);
    // Queued, because activating a model can replace the cells: it starts from the event loop,
    // after the emission that asked for it has returned, and not in the middle of it.
    connect(hub, &WidgetManager::switchToModelFolderRequest, this, &MainWindow::activateModelLogfile,
        Qt::QueuedConnection);
    connect(hub, &WidgetManager::modelFolderDeletedRequest, this, &MainWindow::checkDeleteModel);
    connect(hub, &WidgetManager::GPSExportRequested, this, &MainWindow::exportGPS);
}

// ---------------------------------------------------------------------------
// Recording and playback toolbars

void MainWindow::createToolBars()
{
    playTimer = new QTimer(this);
    playTimer->setInterval(playIntervalMs);
    connect(playTimer, &QTimer::timeout, this, &MainWindow::playTimerTick);

    ui->mainToolBar->setWindowTitle(tr("Telemetry recording controls"));
    startRecordButton = toolButton("play_rec32x32.png", tr("Start real-time telemetry"), true);
    startRecordButton->setObjectName(QStringLiteral("startRecordButton"));
    pauseRecordButton = toolButton("pause32x32.png", tr("Pause real-time telemetry"), false);
    pauseRecordButton->setObjectName(QStringLiteral("pauseRecordButton"));
    stopRecordButton = toolButton("stop32x32.png", tr("Stop real-time telemetry"), false);
    stopRecordButton->setObjectName(QStringLiteral("stopRecordButton"));
    ui->mainToolBar->addWidget(startRecordButton);
    ui->mainToolBar->addWidget(pauseRecordButton);
    ui->mainToolBar->addWidget(stopRecordButton);
    ui->mainToolBar->addSeparator();

    playbackToolBar = new QToolBar(tr("Telemetry playback controls"), this);
    playbackToolBar->setObjectName(QStringLiteral("Playback-Toolbar"));
    // Stays disabled until resetPlayback finds a log with data; cursorRequested and playTimerTick
    // read this state as well.
    playbackToolBar->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, playbackToolBar);

    positionSlider = new QSlider(Qt::Horizontal);
    positionSlider->setObjectName(QStringLiteral("positionSlider"));
    positionSlider->setToolTip(tr("Position in time"));
    positionSlider->setRange(0, 0);
    playbackToolBar->addWidget(positionSlider);
    playbackToolBar->addSeparator();

    timeEdit = new QTimeEdit;
    timeEdit->setObjectName(QStringLiteral("timeEdit"));
    timeEdit->setToolTip(tr("Time"));
    timeEdit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    timeEdit->setCurrentSection(QDateTimeEdit::SecondSection);
    playbackToolBar->addWidget(timeEdit);
    playbackToolBar->addSeparator();

    rateBox = new QDoubleSpinBox;
    rateBox->setObjectName(QStringLiteral("rateBox"));
    rateBox->setDecimals(1);
    rateBox->setRange(0.1, 50.0);
    rateBox->setValue(1.0);
    rateBox->setSingleStep(0.1);
    rateBox->setSuffix(QStringLiteral("x"));
    playbackToolBar->addWidget(rateBox);

    playButton = toolButton("play.png", tr("Start/pause playback"), true);
    playButton->setObjectName(QStringLiteral("playButton"));
    playButton->setCheckable(true);
    playbackToolBar->addWidget(playButton);
    stopPlayButton = toolButton("stop.png", tr("Stop playback"), false);
    stopPlayButton->setObjectName(QStringLiteral("stopPlayButton"));
    playbackToolBar->addWidget(stopPlayButton);

    connect(startRecordButton, &QToolButton::clicked, hub, [this] { hub->logStatusChanged(true); });
    connect(pauseRecordButton, &QToolButton::clicked, hub, [this] { hub->logStatusChanged(false); });
    connect(stopRecordButton, &QToolButton::clicked, hub, [this] {
        // Stopping first does what pausing does and then ends the recording.
        hub->logStatusChanged(false);
        hub->loggingStopped(true);
    });
    // These run before the telemetry model gets the same requests and before
    // the hub passes a loaded log on, so that the controls are reset and the
    // save prompt opens first.
    connect(hub, &WidgetManager::setLogStatusRequest, this, &MainWindow::recordingStatusChanged);
    connect(&telemetry, &TelemetryData::loggingStatusChanged, this, &MainWindow::recordingStatusChanged);
    connect(hub, &WidgetManager::setLoggingStoppedRequest, this, &MainWindow::recordingStopped);
    connect(&telemetry, &TelemetryData::logFileLoaded, this, &MainWindow::logLoaded);

    // actionTriggered goes out before the slider's value follows, so sliderPosition has to be read
    // here. setSliderPosition, used by the step actions, also arrives this way, while setValue
    // does not; that keeps setPlayPosition from calling itself.
    connect(positionSlider, &QSlider::actionTriggered, this,
        [this] { setPlayPosition(qint64(positionSlider->sliderPosition()) * 1000); });
    connect(timeEdit, &QTimeEdit::timeChanged, this, &MainWindow::timeEdited);
    // A cursor moved in one of the windows also moves the playback position, if cursorRequested
    // accepts it.
    connect(hub, &WidgetManager::mouseOverTimestampRequest, this, &MainWindow::cursorRequested);
    connect(playButton, &QToolButton::clicked, this, &MainWindow::playClicked);
    connect(stopPlayButton, &QToolButton::clicked, this, &MainWindow::stopPlayback);
}

void MainWindow::createNewWindowMenu()
{
    // The type number is also the order in the menu, and travels in the action's data to
    // actionNewWidgetClicked.
    for (int type = 0; type < WidgetTypeCount; ++type) {
        QAction* action = ui->menuTools->addAction(
            widgetTypeIcon(type), widgetTypeTitle(type), this, &MainWindow::actionNewWidgetClicked);
        action->setData(type);
    }
}

void MainWindow::actionNewWidgetClicked()
{
    // The type is read from the action that was triggered, so called in another way this slot does
    // nothing.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    QMainWindow* frame = WidgetContainer::newDataWindow(this);
    auto* cell = new WidgetContainer(hub, action->data().toInt(), frame);
    frame->resize(640, 480);
    frame->setCentralWidget(cell);
    // Kept above the main window: it must not hide the menus the next one comes from.
    WindowPlacement::showFloating(frame);
}

void MainWindow::setPlaybackMenuEnabled(bool enabled)
{
    for (QAction* action :
        { ui->actionPlay_Pause, ui->actionStop, ui->actionNext_Step, ui->actionPrevious_Step,
            ui->actionIncrease_Rate, ui->actionDecrease_Rate, ui->actionReset_Rate })
        action->setEnabled(enabled);
}

void MainWindow::resetPlayback(bool enabled)
{
    // Playback needs both the caller's consent and a log with data. The controls are reset in
    // either case, so nothing of the previous log's position remains.
    const TelemetryDataPackage& log = telemetry.package();
    const bool available = enabled && !log.isEmpty();
    playbackToolBar->setEnabled(available);
    setPlaybackMenuEnabled(available);

    const qint64 duration = qint64(log.duration());
    // The slider counts whole seconds, capped at the largest int: a log of 90,500 ms gets the
    // range 0 to 90, and the last half second is reached by the timer or the time edit.
    positionSlider->setRange(0, int(qMin(duration / 1000, qint64(INT_MAX))));
    // The time edit ends one millisecond short of a day, since 24:00:00 is no valid QTime. A log
    // of 25 hours therefore gets the full range up to 23:59:59.999, and timeEdited adds the day.
    timeEdit->setTimeRange(QTime(0, 0), QTime(0, 0).addMSecs(int(qMin(duration, dayMs - 1))));
    // Set after the time range: a shorter range can cut the shown time, which emits timeChanged
    // and moves the position through timeEdited. The stop button and the hub's cursor are reset
    // below for the same reason.
    playPosition = 0;
    positionSlider->setValue(0);
    {
        // Without the blocker the new time would reach setPlayPosition through timeEdited, which
        // enables the stop button and puts a cursor into the windows.
        const QSignalBlocker blocker(timeEdit);
        timeEdit->setTime(QTime(0, 0));
    }

    stopPlayButton->setEnabled(false);
    haltPlayTimer();
    hub->mouseOverTimestampMoved(-1, false);
}

void MainWindow::haltPlayTimer()
{
    playTimer->stop();
    // setChecked emits toggled but not clicked, so playClicked is not entered again from here.
    playButton->setChecked(false);
    playButton->setIcon(programIcon("play.png"));
}

void MainWindow::recordingStatusChanged(bool status)
{
    // Connected to the hub's request and to the model's own signal, so one change may arrive
    // twice; each step gives the same result when repeated. Pausing leaves the stop button as it
    // is, because a paused recording can still be stopped.
    startRecordButton->setEnabled(!status);
    ui->actionStartRecord->setEnabled(!status);
    pauseRecordButton->setEnabled(status);
    if (status) {
        stopRecordButton->setEnabled(true);
        ui->actionExport_log_file->setEnabled(false);
        // While recording, the playback controls are off, even if the log already holds data.
        resetPlayback(false);
    }
}

void MainWindow::recordingStopped(bool stopped)
{
    TelemetryDataPackage& log = telemetry.package();
    startRecordButton->setEnabled(stopped);
    ui->actionStartRecord->setEnabled(stopped);
    ui->actionExport_log_file->setEnabled(stopped && !log.isEmpty());
    pauseRecordButton->setEnabled(!stopped);
    stopRecordButton->setEnabled(!stopped);
    // A stopped recording can be played at once; called with false, this switches playback off.
    resetPlayback(stopped);
    if (stopped && log.isUnsaved() && !log.isEmpty()) {
        // Marked as saved before the prompt opens, so that a second stop or a load of the same log
        // does not offer it again. The true passed to openSavePrompt says that the recording
        // exists nowhere else.
        log.setSaved();
        log.setTitle(model.name);
        openSavePrompt(true);
    }
}

void MainWindow::logLoaded()
{
    startRecordButton->setEnabled(true);
    ui->actionStartRecord->setEnabled(true);
    ui->actionExport_log_file->setEnabled(true);
    pauseRecordButton->setEnabled(false);
    stopRecordButton->setEnabled(false);
    resetPlayback(true);
    TelemetryDataPackage& log = telemetry.package();
    // Marked first here too, so that the log is offered once. adoptingDownload is true only while
    // LogItemsLoaded hands over a single download; a log that came from elsewhere is offered
    // without counting as lost when unsaved.
    if (log.isUnsaved()) {
        log.setSaved();
        openSavePrompt(adoptingDownload);
    }
}

void MainWindow::setPlayPosition(qint64 ms)
{
    // Slider, time edit, timer and cursor requests all come together here, and this method brings
    // the other displays in line with the new position.
    playPosition = ms;
    // setValue, not setSliderPosition: the slider must not write its whole
    // seconds back into the position.
    if (ms / 1000 != positionSlider->sliderPosition())
        positionSlider->setValue(int(ms / 1000));
    {
        // The position is shown within its day: 90,000,000 ms is 25 hours, and the edit shows
        // 01:00:00. The blocker keeps this change from coming back through timeEdited.
        const QSignalBlocker blocker(timeEdit);
        timeEdit->setTime(QTime(0, 0).addMSecs(int(ms % dayMs)));
    }
    stopPlayButton->setEnabled(true);
    // Announces the position to the windows; cursorRequested ignores it if it comes back
    // unchanged.
    hub->mouseOverTimestampMoved(long(ms), true);
}

void MainWindow::timeEdited(const QTime& time)
{
    // The time edit holds the time within the position's day of the log.
    const qint64 day = playPosition / dayMs * dayMs;
    // An invalid time counts as midnight. At 25 hours the day is 86,400,000 ms; an edit to
    // 02:00:00 adds 7,200,000 and gives 93,600,000 ms, which is 26 hours.
    const qint64 ms = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    // The time edit allows times past the end on the last day of a long log, so the result is cut
    // to the log's duration.
    setPlayPosition(qMin(day + ms, qint64(telemetry.package().duration())));
}

void MainWindow::cursorRequested(long timestamp, bool override)
{
    if (!playbackToolBar->isEnabled() || !override)
        return;
    // An equal position is left alone, which ends the circle when the hub returns a cursor that
    // setPlayPosition has just announced.
    if (timestamp != playPosition)
        setPlayPosition(timestamp);
}

void MainWindow::playClicked(bool checked)
{
    if (checked) {
        // Playing continues from playPosition, wherever the slider, the time edit or an earlier
        // stop left it.
        playTimer->start();
        stopPlayButton->setEnabled(true);
        playButton->setIcon(programIcon("pause.png"));
    } else {
        haltPlayTimer();
    }
}

void MainWindow::stopPlayback()
{
    // Stops the timer and withdraws the cursor but keeps playPosition, so the next start goes on
    // from the same place.
    haltPlayTimer();
    stopPlayButton->setEnabled(false);
    hub->mouseOverTimestampMoved(-1, false);
}

void MainWindow::playTimerTick()
{
    // The rate has one decimal; counting in tenths keeps 2.3x at exactly 92 ms.
    const qint64 step = qRound(rateBox->value() * 10) * playTimer->interval() / 10;
    // With ticks of 40 ms, the rate 1.0 gives steps of 40 ms, the lowest rate 0.1 gives 4 ms and
    // the highest, 50.0, gives 2,000 ms.
    const qint64 next = playPosition + step;
    const bool enabled = playbackToolBar->isEnabled();
    // A step that would reach or pass the end stops playback at the last position shown. The same
    // branch ends playback when the tool bar has been disabled meanwhile.
    if (!enabled || next >= telemetry.package().duration()) {
        stopPlayback();
        if (!enabled && playPosition != 0)
            setPlayPosition(0);
        return;
    }
    setPlayPosition(next);
}

void MainWindow::on_actionPlay_Pause_triggered()
{
    // The menu entries go through the buttons, so both take the same path, and a disabled button
    // ignores the click.
    playButton->click();
}

void MainWindow::on_actionStop_triggered()
{
    stopPlayButton->click();
}

void MainWindow::on_actionIncrease_Rate_triggered()
{
    // Steps to the next whole rate: 2.3 becomes 3 and 0.1 becomes 1. At 50 the spin box's range
    // holds the value.
    rateBox->setValue(std::trunc(rateBox->value()) + 1);
}

void MainWindow::on_actionDecrease_Rate_triggered()
{
    // The fraction is dropped before 1 is taken away, so 2.3 becomes 1. From 1.0 the result 0 is
    // raised to 0.1, the lower end of the range.
    rateBox->setValue(std::trunc(rateBox->value()) - 1);
}

void MainWindow::on_actionReset_Rate_triggered()
{
    rateBox->setValue(1.0);
}

void MainWindow::on_actionNext_Step_triggered()
{
    // setSliderPosition keeps within the range and reports the move as an action, which leads to
    // setPlayPosition: in a log of 40 seconds, a step from 35 ends at 40. The fraction of a second
    // in the position is lost.
    positionSlider->setSliderPosition(positionSlider->sliderPosition() + stepSeconds);
}

void MainWindow::on_actionPrevious_Step_triggered()
{
    positionSlider->setSliderPosition(positionSlider->sliderPosition() - stepSeconds);
}

void MainWindow::on_actionStartRecord_triggered()
{
    startRecordButton->click();
}

// ---------------------------------------------------------------------------
// Logs and models

void MainWindow::openSavePrompt(bool onlyHere)
{
    const TelemetryDataPackage& log = telemetry.package();
    auto* dialog = new DialogLoadLog(log, this);
    // Nobody keeps the dialog; it goes when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &DialogLoadLog::modelActivated, this, &MainWindow::activateModelLogfile);
    // The queue decides when the dialog is shown, so showing it is handed over as a function. A
    // name goes along only for a log that exists nowhere else; mayDropUnsavedLogs later asks the
    // queue for those names.
    saveQueue->offer(
        dialog, [dialog] { dialog->showDialog(); }, onlyHere ? QStringList { logLabel(log) } : QStringList());
}

QString MainWindow::logLabel(const TelemetryDataPackage& log)
{
    // A log without a name is called by its date and time, so that it can still be told apart in a
    // list.
    if (!log.name().isEmpty())
        return log.name();
    return log.date().toString(tr("d-M-yyyy hh:mm:ss"));
}

int MainWindow::storedCopyOf(const QFileInfo& file, const QDateTime& date) const
{
    // Looks for a log in the library with this date whose name also matches the file. 0 means that
    // there is none, or that the library has no tree to take the names from.
    DatabaseManager* db = AppConfig::instance().database;
    TreeModel* tree = db->treeModel();
    if (!tree)
        return 0;
    const QVector<int> ids = db->getLogIdsByDate(date);
    for (int id : ids) {
        // A file that merely shares the time with a stored log is another log.
        if (nameMatchesFile(tree->findIndexById(id).data().toString(), file))
            return id;
    }
    return 0;
}

void MainWindow::openLogFile(const QString& path)
{
    // A log saved from a file is stored with the file's time, or with its
    // own date where it carries one; the file's time needs no reading.
    const QFileInfo file(path);
    int stored = storedCopyOf(file, file.lastModified());
    // Read into a package of its own: the open log is replaced at the end, by openLog, and a file
    // that cannot be read ends the method before that.
    TelemetryDataPackage loaded;
    if (!stored) {
        if (!telemetry.readLogFile(path, &loaded)) {
            UserPrompt::critical(this, tr("Error"),
                RichText(tr("<b>Unable to load the logfile:</b><ul><li>%1</li></ul>%2"))
                    .arg(path, telemetry.loadError()));
            return;
        }
        // Only a date of its own makes a second search useful; with the file's time the first
        // search has already given the answer. A stored copy is opened with its model in place of
        // the file.
        if (loaded.date() != file.lastModified())
            stored = storedCopyOf(file, loaded.date());
    }
    if (stored)
        activateModelLogfile(AppConfig::instance().database->getLogModelId(stored), stored);
    else
        telemetry.openLog(std::move(loaded));
}

void MainWindow::on_actionOpen_log_file_triggered()
{
    AppConfig& config = AppConfig::instance();
    const QString path = UserPrompt::getOpenFileName(this, tr("Open ZARN Corvex log file"),
        config.dialogFolder(), tr("Log files (*.log *.kvl *.nmea *.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    config.setOpenDir(path);
    openLogFile(path);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    // Of several files dropped together only the first is opened, since there is one open log.
    if (!urls.isEmpty())
        openLogFile(urls.first().toLocalFile());
}

void MainWindow::LogItemsLoaded(int result, QVector<TelemetryDataPackage> logs)
{
    // A result other than 0 or an empty list changes nothing: the open log stays.
    if (result != 0 || logs.isEmpty())
        return;
    if (logs.size() == 1) {
        // Its save prompt opens as it becomes the open log.
        const QScopedValueRollback<bool> download(adoptingDownload, true);
        // logLoaded must run within this call, as adoptingDownload is true only until the block
        // ends. That flag makes the prompt count the log among those that would be lost.
        telemetry.setPackage(logs.first());
        return;
    }
    QStringList names;
    for (const TelemetryDataPackage& log : qAsConst(logs))
        names << logLabel(log);
    // Several logs do not replace the open one. They are offered together in one dialog, and the
    // queue gets each name, because none of them is stored yet.
    auto* dialog = new DialogLoadLogs(logs, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &DialogLoadLogs::modelActivated, this, &MainWindow::activateModelLogfile);
    saveQueue->offer(
        dialog, [dialog] { WindowPlacement::showInside(dialog); }, names);
}

bool MainWindow::loadModel(int id)
{
    // The open model is not loaded again, so changes made to its layout since then stay on the
    // screen.
    if (id == model.id)
        return true;
    // Must come before model is replaced: it writes the cells now shown into the layout of the
    // model being left.
    checkSaveModel();
    AppConfig& config = AppConfig::instance();
    // A layout whose write is still waiting is taken from memory, because the database may still
    // hold the older one. Going from model 3 to 5 and back at once thus shows the layout with
    // which 3 was left.
    model = unsavedModels.contains(id) ? unsavedModels.value(id).second : config.database->getModel(id);
    // The id is taken from the record and not from the argument; a record with id 0 means no model
    // and gets the default layout.
    config.modelId = model.id;
    if (model.id == 0)
        return loadDefaultLayout();

    JsonByteArrayReader source(model.layout);
    Json json;
    json.parse(source);
    // loadJson may already have replaced cells when it fails, so the default layout is loaded over
    // the result. The return value says whether a layout was loaded in the end.
    if (loadJson(json) != Error::Ok) {
        UserPrompt::critical(this, tr("Layout error"),
            RichText(tr("<b>Unable to load layout for model:</b><ul><li>%1</li></ul>Loading default layout "
                        "now..."))
                .arg(model.name));
        return loadDefaultLayout();
    }
    return true;
}

void MainWindow::activateModelLogfile(int modelId, int fileId)
{
    DatabaseManager* db = AppConfig::instance().database;
    // A data.sqlite that could not be read has no models list and no tree.
    TreeModel* tree = db->treeModel();
    // Read first: a log that cannot be read leaves the model, the open log
    // and their marks as they were.
    TelemetryDataPackage stored;
    // The sign of fileId chooses the action: above 0 that log is opened, 0 closes the open log,
    // and a negative value changes only the model and keeps the log.
    if (fileId > 0) {
        QDateTime created;
        const QByteArray text = db->getLogData(fileId, &created);
        if (!telemetry.readLogData(text, created, fileId, &stored)) {
            const QString name = tree ? tree->findIndexById(fileId).data().toString() : QString();
            UserPrompt::critical(this, tr("Error"),
                RichText(tr("<b>Unable to load the logfile:</b><ul><li>%1</li></ul>%2"))
                    .arg(name, telemetry.loadError()));
            return;
        }
    }
    if (ModelTableModel* models = db->modelTableModel())
        models->setCurrentModelId(modelId);
    const bool opened = loadModel(modelId);
    // Without a layout the log is not opened, although the model has changed by then. Closing for
    // fileId 0 does not depend on this.
    if (opened && fileId > 0) {
        if (tree)
            tree->setActiveIndex(tree->findIndexById(fileId));
        telemetry.openLog(std::move(stored));
    } else if (fileId == 0) {
        on_actionClose_log_file_triggered();
    }
}

void MainWindow::on_actionExport_log_file_triggered()
{
    const QString path = WidgetModel::askLogExportPath(this);
    if (path.isEmpty())
        return;
    if (!telemetry.package().saveLogFile(path)) {
        UserPrompt::critical(
            this, tr("Error"), RichText(tr("<b>Unable to export log file</b><br>Error writing to disk")));
    }
}

void MainWindow::exportGPS()
{
    DialogKMLExport dialog(hub, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    AppConfig& config = AppConfig::instance();
    const QString path = UserPrompt::getSaveFileName(this, tr("Save as KML file"), config.dialogFolder(),
        tr("KML files (*.kml);;All files (*)"), QStringLiteral("kml"));
    if (path.isEmpty())
        return;
    config.setOpenDir(path);
    const TelemetryDataPackage& log = telemetry.package();
    // The sensors are looked up after both dialogs have closed, because the log can change while
    // they wait; a sensor that has gone since gives null and ends the export with a message.
    const TelemetryVar* latitude = log.findVar(dialog.selectedSensor(DialogKMLExport::Latitude));
    const TelemetryVar* longitude = log.findVar(dialog.selectedSensor(DialogKMLExport::Longitude));
    const TelemetryVar* altitude = log.findVar(dialog.selectedSensor(DialogKMLExport::Altitude));
    if (!latitude || !longitude || !altitude) {
        UserPrompt::critical(this, tr("Sensor Error"),
            RichText(tr("<b>Unable to export KML file:</b><ul><li>Sensor doesn't exist</li></ul>")));
        return;
    }
    KMLWriter writer;
    writer.setFirstIndex(0);
    writer.setLastIndex(longitude->values().size());
    writer.setSensors(latitude, longitude, altitude);
    if (!writer.write(path)) {
        UserPrompt::critical(this, tr("KML Export Error"),
            RichText(tr("<b>Unable to export KML file:</b><ul><li>%1</li><li>%2</li></ul>"))
                .arg(path, writer.errorString()));
    }
}

void MainWindow::on_actionClose_log_file_triggered()
{
    // The sensors are cleared before the stop is announced: recordingStopped opens a save prompt
    // for an unsaved log that is not empty.
    hub->logStatusChanged(false);
    telemetry.clearSensors();
    hub->loggingStopped(true);
}

void MainWindow::checkDeleteModel(int modelId)
{
    // The next new model gets the deleted model's id: nothing of the old one
    // may be written into that row, nor may the next start open it.
    if (modelId != 0 && modelId == model.id) {
        model = ModelData();
        AppConfig::instance().modelId = 0;
    }
    // Id 0 marks a log that does not come from the library. Otherwise the log is closed if its
    // record went with the model's folder; a log of another model that still exists stays open.
    const uint32_t id = telemetry.package().logId();
    if (id == 0 || AppConfig::instance().database->logExists(int(id)))
        return;
    on_actionClose_log_file_triggered();
}

// ---------------------------------------------------------------------------
// Serial link and devices

void MainWindow::readResponse(QByteArray a)
{
    telemetry.processTelemetryFrame(a);
}

void MainWindow::resetSensors()
{
    AppConfig::instance().serial->resetDevices();
}

void MainWindow::setStatusMessage(QString str)
{
    // The message disappears after 2,000 ms, unless another one replaces it earlier.
    statusBar()->showMessage(str, 2000);
}

void MainWindow::serialStatusChanged(bool opened)
{
    connectionLabel->setPixmap(opened ? portOpenPicture : portClosedPicture);
    connectionLabel->setToolTip(opened ? tr("Serial port connected") : tr("Serial port closed"));
    setDeviceEntry(ui->actionPoslog_Import, opened,
        tr("The serial port is closed: connect the USB serial adapter and choose its port at the right of "
           "the "
           "status bar."));
    // The list is read anew at each change of state, as an adapter plugged in or pulled out
    // changes the ports there are.
    fillSerialPortCombo(portCombo);
}

void MainWindow::serialPercentageChanged(int value)
{
    progressBar->setValue(value);
    // The bar is visible only during a transfer: any value below 100 shows it and 100 hides it.
    progressBar->setVisible(value < 100);
}

void MainWindow::portChosen(int index)
{
    const QStringList port = portCombo->itemData(index).toStringList();
    // An entry without data gives an empty name, which is also what serialErrorHandler sets when
    // the user does not want to reconnect.
    AppConfig::instance().setSerialPort(port.value(0));
}

void MainWindow::serialErrorHandler()
{
    // The box waits in an event loop of its own, where further errors of the
    // same burst arrive; they share this box instead of stacking new ones.
    if (serialErrorShown)
        return;
    serialErrorShown = true;
    SerialPortWrapper* serial = AppConfig::instance().serial;
    // The port's error is markup it wrote, every name in it escaped.
    const bool reconnect = UserPrompt::criticalChoice(
        nullptr, tr("Critical Error"), RichText(serial->lastError()), tr("Reconnect"));
    // Reset before the port is set again, so that an error of the new attempt gets a box of its
    // own. Without a reconnection the port name is emptied.
    serialErrorShown = false;
    AppConfig::instance().setSerialPort(reconnect ? serial->portName() : QString());
}

void MainWindow::updateDevices(const Vector<Device>*)
{
    // The engine's own list belongs to the serial thread; the windows get a copy.
    busDevices = AppConfig::instance().serial->devices();
    // Only devices that are present enable the menu entries, while the hub below gets the whole
    // list, including those in another state.
    bool terminal = false;
    bool disk = false;
    for (int i = 0; i < busDevices.count(); ++i) {
        const Device& device = busDevices[i];
        if (device.state != Device::Present)
            continue;
        terminal = terminal || device.kind == Device::QuomaxTerminal;
        disk = disk || device.kind == Device::TransmitterDisk;
    }
    showDeviceEntries(terminal, disk);
    // The hub gets the address of the member busDevices, which outlives this call; the address of
    // a local copy would not.
    hub->deviceAdded(&busDevices);
}

void MainWindow::showDeviceEntries(bool terminal, bool disk)
{
    setDeviceEntry(ui->actionQuomax, terminal,
        tr("No Quomax terminal found: connect it to the USB serial adapter and choose the adapter's port at "
           "the "
           "right of the status bar."));
    setDeviceEntry(ui->actionTransmitter_Wizard, disk,
        tr("No transmitter disk found: plug the transmitter in by USB and mount its disk."));
}

void MainWindow::setDeviceEntry(QAction* action, bool available, const QString& missing)
{
    action->setEnabled(available);
    // A disabled entry explains itself in the status bar and as a tool tip, which the constructor
    // makes visible for the tools menu. Once available, the entry gets its plain text back.
    action->setStatusTip(available ? QString() : missing);
    action->setToolTip(available ? action->text() : missing);
}

void MainWindow::activateDevice(uint32_t deviceId, int code)
{
    // Works on a copy of the list, because the serial thread can change its own while a window is
    // being opened. An id that is no longer in it does nothing.
    const Vector<Device> devices = AppConfig::instance().serial->devices();
    for (int i = 0; i < devices.count(); ++i) {
        const Device& device = devices[i];
        if (device.id != deviceId)
            continue;
        switch (device.kind) {
        case Device::BusDevice:
            // The code matters for bus devices alone: 1 opens the parameters, any other value the
            // configuration, which also shows the telemetry model's status messages.
            if (code == 1) {
                WindowPlacement::showInside(
                    new WidgetMorlinkParams(device, AppConfig::instance().serial, this));
            } else {
                auto* window = new WidgetMorlinkConfig(device, AppConfig::instance().serial, this);
                connect(&telemetry, &TelemetryData::statusChanged, window,
                    &WidgetMorlinkConfig::setStatusMessage);
                WindowPlacement::showInside(window);
            }
            break;
        case Device::QuomaxTerminal:
            on_actionQuomax_triggered();
            break;
        case Device::TransmitterDisk:
            // The record holds 31 bytes of the mount path; the worker keeps it whole while the disk is
            // mounted.
            if (auto* wizard = TransmitterWizard::forDisk(
                    device, AppConfig::instance().serial->transmitterMountPath(device.id), this))
                WindowPlacement::showInside(wizard);
            break;
        case Device::PoslogLogger:
            on_actionPoslog_Import_triggered();
            break;
        default:
            break;
        }
        // The search ends at the first device with this id, even if its kind opens no window.
        return;
    }
}

void MainWindow::on_actionTransmitter_Wizard_triggered()
{
    const Vector<Device> devices = AppConfig::instance().serial->devices();
    for (int i = 0; i < devices.count(); ++i) {
        const Device& device = devices[i];
        // Takes the first mounted transmitter disk and leaves the rest to activateDevice, so the
        // menu and the windows open the wizard in the same way.
        if (device.state == Device::Present && device.kind == Device::TransmitterDisk) {
            activateDevice(device.id, 0);
            return;
        }
    }
}

void MainWindow::on_actionQuomax_triggered()
{
    (new DialogQuomax(AppConfig::instance().serial, this))->exec();
}

void MainWindow::on_actionPoslog_Import_triggered()
{
    (new DialogPoslog(AppConfig::instance().serial, this))->exec();
}

void MainWindow::on_actionDevice_Updater_triggered()
{
    DialogUpdater dialog(this);
    dialog.exec();
}

// ---------------------------------------------------------------------------
// Layout documents

QString MainWindow::layoutPath() const
{
    return QDir::toNativeSeparators(dataFolder + QDir::separator() + QStringLiteral("layout.jsn"));
}

void MainWindow::saveJson(Json& json, bool isExport)
{
    // Writes an object with two members: "Main-Container" holds the tree of cells in this window,
    // and "Container" is a list with one entry for each undocked window, with its rectangle and
    // its own tree. loadJson reads the same names.
    json.beginObject();
    json.writeKey("Main-Container");
    rootCell->saveJson(json, isExport);
    json.endMember();

    json.writeKey("Container");
    json.beginArray();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // Undocked windows are found by class and object name among the program's top-level
        // windows. Hidden ones are left out, because loadJson hides the windows it replaces before
        // they are deleted.
        auto* frame = qobject_cast<QMainWindow*>(window);
        if (!frame || frame->objectName() != QLatin1String(WidgetContainer::DataWindowName)
            || frame->isHidden())
            continue;
        auto* cell = qobject_cast<WidgetContainer*>(frame->centralWidget());
        if (!cell)
            continue;
        // geometry leaves out the frame drawn by the window system, as does setGeometry in
        // loadJson. With the outer position a window would move by the height of its title bar at
        // each load.
        const QRect geometry = frame->geometry();
        json.beginObject();
        writeJsonIntMember(json, "Width", geometry.width());
        writeJsonIntMember(json, "Height", geometry.height());
        writeJsonIntMember(json, "X", geometry.x());
        writeJsonIntMember(json, "Y", geometry.y());
        json.writeKey("Container-Data");
        cell->saveJson(json, isExport);
        json.endMember();
        json.endObject();
    }
    json.endArray();
    json.endMember();
    json.endObject();
    // Ends the document; callers then read json.status() to learn whether all of it could be
    // written.
    json.endWrite();
}

void MainWindow::setRootCell(WidgetContainer* cell)
{
    // setWidget would delete the old cell on the spot. Taken out and deleted later, it lives until
    // the event loop runs again, which matters when the new layout was asked for from inside one
    // of its own handlers.
    if (QWidget* previous = cellArea->takeWidget()) {
        previous->hide();
        previous->deleteLater();
    }
    rootCell = cell;
    cellArea->setWidget(cell);
}

bool MainWindow::withinDepth(const JsonObject* root)
{
    // Checks the main tree and each undocked window's tree against the limit before anything is
    // built. A part that is absent passes here; loadJson decides what its absence means.
    const JsonObject* main = jsonGetObject("Main-Container", root);
    if (main && WidgetContainer::containerDepth(main) > WidgetContainer::MaxDepth)
        return false;
    const JsonArray* windows = jsonGetArray("Container", root);
    for (int i = 0; const JsonObject* window = jsonObjectAt(i, windows); ++i) {
        const JsonObject* data = jsonGetObject("Container-Data", window);
        if (data && WidgetContainer::containerDepth(data) > WidgetContainer::MaxDepth)
            return false;
    }
    return true;
}

ErrorCode MainWindow::loadJson(Json& json)
{
    const JsonObject* root = json.root().asObject();
    // A document that could not be read, or whose root is no object, is refused while the present
    // layout is still whole.
    if (json.status() != JsonError::Ok || !root)
        return Error::FileError;
    // Refused before anything changes.
    if (!withinDepth(root))
        return Error::BadContent;

    // Without this member the present cells stay. From here on the layout is being replaced, and
    // an error leaves it partly new; loadModel and restoreWorkingLayout are followed by the
    // default layout in that case.
    if (const JsonObject* main = jsonGetObject("Main-Container", root)) {
        setRootCell(new WidgetContainer(hub, this));
        const ErrorCode result = rootCell->loadJson(main);
        if (result != Error::Ok)
            return result;
    }

    // The undocked windows of the old layout go even if the new one has none, so the result is the
    // document's layout and not a mixture of both.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == QLatin1String(WidgetContainer::DataWindowName)) {
            // Hidden at once, so that no save writes it before it is gone.
            window->hide();
            window->deleteLater();
        }
    }

    const JsonArray* array = jsonGetArray("Container", root);
    for (int i = 0; const JsonObject* item = jsonObjectAt(i, array); ++i) {
        QMainWindow* frame = WidgetContainer::newDataWindow(this);
        const qint32* width = jsonGetInt("Width", item);
        const qint32* height = jsonGetInt("Height", item);
        const qint32* x = jsonGetInt("X", item);
        const qint32* y = jsonGetInt("Y", item);
        // The rectangle counts only when all four numbers are there. It is then fitted to the
        // screen at its position, since the layout may come from a computer with another
        // arrangement of screens.
        if (width && height && x && y) {
            frame->setGeometry(WindowPlacement::fitted(
                *x, *y, *width, *height, WindowPlacement::availableAt(QPoint(*x, *y))));
        }
        auto* cell = new WidgetContainer(hub, frame);
        frame->setCentralWidget(cell);
        const JsonObject* data = jsonGetObject("Container-Data", item);
        // A window without a tree of cells makes the document invalid, whereas a missing rectangle
        // only leaves the window at its default place.
        if (!data)
            return Error::BadContent;
        const ErrorCode result = cell->loadJson(data);
        if (result != Error::Ok)
            return result;
        WindowPlacement::showInside(frame);
    }
    return Error::Ok;
}

ErrorCode MainWindow::saveWindowState()
{
    JsonFileWriter sink(layoutPath());
    Json json;
    json.beginWrite(sink);
    saveJson(json, false);
    return json.status() == JsonError::Ok ? Error::Ok : Error::FileError;
}

ErrorCode MainWindow::loadWindowState()
{
    JsonFileReader source(layoutPath());
    Json json;
    json.parse(source);
    return loadJson(json);
}

bool MainWindow::restoreWorkingLayout()
{
    const QString path = layoutPath();
    // No file means that there is nothing to restore, and nothing is reported. The result false
    // covers this and an unreadable file alike, and the constructor treats both the same.
    if (!QFileInfo::exists(path))
        return false;
    if (loadWindowState() == Error::Ok)
        return true;
    // Kept for the user, who may mend it and import it, instead of being
    // written over by the close.
    const QString aside = QDir::toNativeSeparators(
        QDir(dataFolder)
            .filePath(QStringLiteral("layout-unread-%1.jsn")
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")))));
    // The name carries the time to the second, so a file kept earlier is normally not in the way;
    // rename does not replace an existing file.
    if (QDir().rename(path, aside)) {
        Logger::log(QString(),
            QStringLiteral("%1 could not be read as a layout: kept as %2, the default layout is shown")
                .arg(path, aside));
    } else {
        // closeEvent reads this flag and then skips saveWindowState, which would write over the
        // unread file.
        keepLayoutFile = true;
        Logger::log(QString(),
            QStringLiteral("%1 could not be read as a layout, nor kept aside under another name: the default "
                           "layout is shown, and the close leaves the file as it is")
                .arg(path));
    }
    return false;
}

void MainWindow::checkSaveModel()
{
    // Without an open model there is no record to write; the layout then lives in the working
    // layout file alone.
    if (model.id == 0)
        return;
    // The writer fills model.layout directly, so the copy made below already holds the present
    // cells.
    JsonByteArrayWriter sink(model.layout);
    Json json;
    json.beginWrite(sink);
    saveJson(json, false);
    DatabaseManager* database = AppConfig::instance().database;
    // The write gets a copy of its own, because model may be another one by the time it runs.
    const ModelData saved = model;
    // Each store gets a number. If model 7 is stored as number 4 and again as 5, the answer to 4
    // finds 5 in unsavedModels and leaves the entry; the answer to 5 removes it. loadModel thus
    // finds the newest layout for as long as its write is pending.
    const quint64 store = ++modelStores;
    unsavedModels.insert(saved.id, { store, saved });
    database->writeAside(
        this, tr("The layout of the model \"%1\" was not stored in the library.").arg(saved.name),
        [database, saved] { return database->updateModel(saved); },
        [this, id = saved.id, name = saved.name, store](const LibraryOutcome& outcome) {
            // The entry goes whether or not the write succeeded; after a failure the next load
            // reads what the database holds.
            if (unsavedModels.value(id).first == store)
                unsavedModels.remove(id);
            if (!outcome.done)
                UserPrompt::critical(this, tr("Error"),
                    outcome.richMessage(RichText(
                        tr("<b>Unable to save session for the current model:</b><ul><li>%1</li></ul>"))
                                            .arg(name)));
        });
}

QString MainWindow::askLayoutPath(bool forSaving)
{
    AppConfig& config = AppConfig::instance();
    const QString filter = tr("JSON data files (*.jsn);;All files (*)");
    const QString path = forSaving
        ? UserPrompt::getSaveFileName(
            this, tr("Save layout as"), config.exportDir, filter, QStringLiteral("jsn"))
        : UserPrompt::getOpenFileName(this, tr("Import layout"), config.exportDir, filter);
    // The whole path is kept, file name included, so the next dialog starts from the file chosen
    // last. A cancelled dialog leaves it as it was.
    if (!path.isEmpty())
        config.exportDir = path;
    return path;
}

void MainWindow::on_actionExport_layout_triggered()
{
    const QString path = askLayoutPath(true);
    if (path.isEmpty())
        return;
    JsonFileWriter sink(path);
    Json json;
    json.beginWrite(sink);
    // The true marks an export to the cells; the working layout, the model's layout and the
    // library's are written with false.
    saveJson(json, true);
    if (json.status() != JsonError::Ok) {
        UserPrompt::critical(this, tr("Error"),
            RichText(tr("<b>Unable to save layout file:</b><ul><li>%1</li></ul>")).arg(path));
    }
}

void MainWindow::on_actionImport_layout_triggered()
{
    const QString path = askLayoutPath(false);
    if (path.isEmpty())
        return;
    JsonFileReader source(path);
    Json json;
    json.parse(source);
    // No model is changed here, but the imported cells are now those on the screen, so the next
    // checkSaveModel stores them as the open model's layout.
    if (loadJson(json) != Error::Ok) {
        UserPrompt::critical(this, tr("Layout error"),
            RichText(tr("<b>Unable to import layout file:</b><ul><li>%1</li></ul>")).arg(path));
    }
}

bool MainWindow::loadDefaultLayout()
{
    JsonFileReader source(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
    Json json;
    json.parse(source);
    if (loadJson(json) != Error::Ok) {
        UserPrompt::critical(
            this, tr("Layout error"), RichText(tr("<b>Unable to import default layout file</b>")));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Showing and closing

void MainWindow::show()
{
    // QWidget::show is not virtual, so the steps below run only when show is called through this
    // class.
    QMainWindow::show();
    const AppConfig& config = AppConfig::instance();
    if (!config.configLoaded) {
        // On a first start there are no settings yet, and nothing failed.
        if (QFileInfo::exists(config.configPath)) {
            UserPrompt::warning(
                this, tr("Error"), RichText(tr("<b>Configuration not loaded</b><br><br>Reinitializing...")));
        }
        defaultLayoutShown = loadDefaultLayout();
    }
    // The flag is cleared as it is read, so the window is widened once for the default layout, and
    // a later show leaves a size chosen by the user alone.
    if (std::exchange(defaultLayoutShown, false))
        fitToLayout();
    // Windows shown before this one (the save prompt of a log given on the
    // command line, the undocked windows of the restored layout) would stay
    // behind it. The prompt waits for the user, so it gets the focus too.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Of the direct children only visible windows of their own are meant; tool bars and other
        // embedded widgets are passed over.
        if (!child->isWindow() || !child->isVisible())
            continue;
        WindowPlacement::keepOnScreen(child);
        child->raise();
        if (qobject_cast<QDialog*>(child))
            child->activateWindow();
    }
}

bool MainWindow::mayDropUnsavedLogs()
{
    // The result true lets the close go on at once. After Save it is false although the user wants
    // to close: the dialogs are answered first, and savePromptAnswered then closes the window
    // again.
    const QStringList unsaved = saveQueue->unsaved();
    if (unsaved.isEmpty())
        return true;
    // English, which the program speaks without a translation, says one log
    // in texts of its own; the numerus forms of the translations do the rest.
    const QString title
        = unsaved.size() == 1 ? tr("Unsaved log") : tr("Unsaved logs", nullptr, unsaved.size());
    const RichText text(unsaved.size() == 1
            ? tr("<b>This log is not saved in the library:</b><ul><li>%1</li></ul>It was downloaded from a "
                 "device or recorded, and exists nowhere else. Save it before the program closes?")
            : tr("<b>These %n logs are not saved in the library:</b><ul><li>%1</li></ul>They were downloaded "
                 "from a device or recorded, and exist nowhere else. Save them before the program closes?",
                nullptr, unsaved.size()));
    MessageBox box(QMessageBox::Warning, title,
        text.arg(RichText::join(unsaved, RichText(QStringLiteral("</li><li>")))),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Lets endRequested answer the question while exec runs its event loop. The box lives on the
    // stack, so the pointer is cleared as soon as exec returns.
    closeQuestion = &box;
    const int answer = UserPrompt::exec(box);
    closeQuestion = nullptr;
    if (answer == QMessageBox::Discard)
        return true;
    // As an editor's save before it closes: the program closes once every
    // log is saved, and stays when one is not.
    closeOnceSaved = answer == QMessageBox::Save;
    // The click on the window's close button raised it over the dialog.
    saveQueue->bringToFront();
    return false;
}

void MainWindow::savePromptAnswered(bool saved)
{
    if (!closeOnceSaved)
        return;
    // One log that is not saved calls off the whole close; the answers to further prompts then no
    // longer count for it.
    if (!saved) {
        closeOnceSaved = false;
        return;
    }
    // Closes only after the last log: with three waiting, the first two saves do nothing here.
    if (saveQueue->unsaved().isEmpty()) {
        closeOnceSaved = false;
        // After the dialog's own handling of its answer.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void MainWindow::endRequested()
{
    // A request from outside the program (SIGTERM, SIGHUP) closes it as its
    // close button does, with the question about logs that would be lost: a
    // session that ends waits for the program a while, and a user who sees
    // the question can still keep them. A second request while that question
    // waits ends it without asking, the layout and the settings saved:
    // whoever sent it means it, and what comes after is SIGKILL, which would
    // end it without either. The user's own question, from the close button,
    // waits for the user's answer.
    if (closeQuestion) {
        // closingOnRequest tells whether the open question comes from an earlier request. If so,
        // the answer Discard is given in the user's place and the close that is waiting inside
        // exec continues; if not, the request is dropped.
        if (closingOnRequest) {
            Logger::log(QString(),
                QStringLiteral("Ended on a second request while the unsaved logs were asked about: not saved "
                               "in the library: %1")
                    .arg(saveQueue->unsaved().join(QStringLiteral(", "))));
            closeQuestion->done(QMessageBox::Discard);
        }
        return;
    }
    // A message of the close, such as a failed save, waits for nobody; the
    // program runs on as before when the user keeps the logs.
    UserPrompt::setEnding(true);
    // Holds during close, including the event loop of the question about unsaved logs, so a second
    // request arriving there sees it.
    const QScopedValueRollback<bool> onRequest(closingOnRequest, true);
    // The close is already waiting for database writes. The request does not start another one but
    // sets a limit to that wait.
    if (closeOnceStored) {
        boundWaitForWrites();
        return;
    }
    // A refused close means two things: with closeOnceStored set, the program is still ending and
    // waits for writes; otherwise it runs on, and its messages must wait for the user again.
    if (!close() && !closeOnceStored)
        UserPrompt::setEnding(false);
}

void MainWindow::waitForWritesAside()
{
    // From now on closeEvent refuses each attempt until the writes are answered, the user stops
    // waiting or the time limit passes. All three lead to endWaitForWrites, which closes the
    // window again.
    closeOnceStored = true;
    waitBounded = false;
    unstoredAtClose.clear();
    waitingBox
        = new MessageBox(QMessageBox::Information, tr("Closing"), waitingText(), QMessageBox::NoButton, this);
    waitingBox->setAttribute(Qt::WA_DeleteOnClose);
    waitingBox->addButton(tr("Stop waiting"), QMessageBox::RejectRole);
    connect(waitingBox, &QDialog::rejected, this, &MainWindow::stopWaitingForWrites);
    // Most writes are answered at once: the box shows only for a wait the user notices.
    QTimer::singleShot(waitShownAfterMs, waitingBox, &QDialog::open);
    // A close that came from a request gets its time limit at once, with nobody needed to press
    // the button.
    if (closingOnRequest)
        boundWaitForWrites();
}

RichText MainWindow::waitingText() const
{
    RichText text
        = RichText(tr("<b>Waiting for another program that is writing the library.</b><br><br>These "
                      "changes are stored once it lets go:<ul><li>%1</li></ul>"))
              .arg(RichText::join(
                  AppConfig::instance().database->writesAside(), RichText(QStringLiteral("</li><li>"))));
    // The sentence about the limit appears once boundWaitForWrites has set the flag and asked for
    // the text again. The limit is held in milliseconds and shown in whole seconds.
    if (waitBounded) {
        text += RichText(tr("The program was asked to end: it waits at most %n s, and the application log "
                            "names each change not stored by then.",
            nullptr, endWaitMs / 1000));
    }
    return text;
}

void MainWindow::boundWaitForWrites()
{
    // The limit is set once: a further request neither starts a second timer nor extends the
    // first. Without a box no wait is going on.
    if (!waitingBox || std::exchange(waitBounded, true))
        return;
    waitingBox->setText(waitingText());
    // The box is the timer's context, so the call is dropped if the box is gone by then.
    QTimer::singleShot(endWaitMs, waitingBox, [this] { stopWaitingForWrites(); });
}

void MainWindow::stopWaitingForWrites()
{
    // The button and the time limit can both lead here; whichever comes second finds the wait
    // ended.
    if (!closeOnceStored)
        return;
    DatabaseManager* database = AppConfig::instance().database;
    // Read before the writes are given up, so that the message can still name them.
    const QStringList waiting = database->writesAside();
    database->giveUpWritesAside();
    UserPrompt::warning(this, tr("Not stored"),
        RichText(
            tr("<b>The program no longer waits for these changes, which may not be stored in the "
               "library:</b><ul><li>%1</li></ul>The application log names each one that was not stored."))
            .arg(RichText::join(waiting, RichText(QStringLiteral("</li><li>")))));
    endWaitForWrites();
}

void MainWindow::writesAsideAnswered()
{
    // Writes are also answered during normal work, and only a close that waits for them is
    // continued here.
    if (closeOnceStored)
        endWaitForWrites();
}

void MainWindow::endWaitForWrites()
{
    closeOnceStored = false;
    // The next closeEvent passes over the question and the wait once, as both are done.
    writesAnsweredForClose = true;
    if (waitingBox) {
        // Closing the box rejects it, which would call stopWaitingForWrites and report changes as
        // not stored; the connection is therefore cut first.
        waitingBox->disconnect(this);
        waitingBox->close();
    }
    // Queued, so that the window closes after the handlers of the box and the database have
    // returned.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::fitToLayout()
{
    // The scroll area shows the cells without a horizontal scroll bar once
    // it is as wide as their minimum; where it is lower than theirs, the
    // vertical scroll bar takes some of the width. A cell gets its title,
    // in the chosen language, once it sits in its parent's splitter, which
    // hears of the wider text only from the event loop: the sizes are brought
    // up to date first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize cells = rootCell->minimumSizeHint();
    // Adds what surrounds the scroll area to the cells' minimum. With a window of 1000, an area of
    // 980 and cells of 1100 this is 1120; a vertical scroll bar of 15 makes it 1135. The missing
    // 135 is split into 67 on the left and 68 on the right, so an odd difference is not lost.
    int needed = width() - cellArea->width() + cells.width();
    if (cells.height() > cellArea->height())
        needed += cellArea->verticalScrollBar()->sizeHint().width();
    if (needed <= width())
        return;
    // Wider on both sides; kept on the screen as the window is whenever it grows.
    setGeometry(geometry().adjusted(-(needed - width()) / 2, 0, (needed - width() + 1) / 2, 0));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (closeOnceStored) {
        event->ignore();
        return;
    }
    // The flag is used up by reading it, so the checks are skipped for one close only; if the
    // window is still open later, the next close asks again.
    if (!std::exchange(writesAnsweredForClose, false)) {
        // A download or a recording exists nowhere else until it is saved.
        if (!mayDropUnsavedLogs()) {
            event->ignore();
            return;
        }
        // Comes before the pending writes are looked at, because it adds one itself when a model
        // is open.
        checkSaveModel();
        // So that a change that is not stored is said while the user can
        // read it, and the program does not end while another program holds
        // the library with the change still in memory.
        if (!AppConfig::instance().database->writesAside().isEmpty()) {
            waitForWritesAside();
            event->ignore();
            return;
        }
    }
    // What failed with nobody left to say it; a request to end logs it.
    if (!unstoredAtClose.isEmpty()) {
        // The list is emptied as it is shown, so a later close does not repeat it.
        UserPrompt::critical(this, tr("Error while closing"),
            RichText(tr("<b>Not stored in the library:</b><ul><li>%1</li></ul>"))
                .arg(RichText::join(
                    std::exchange(unstoredAtClose, {}), RichText(QStringLiteral("</li><li>")))));
    }
    if (!keepLayoutFile && saveWindowState() != Error::Ok)
        UserPrompt::warning(this, tr("Error while closing"), tr("Unable to save application data"));
    AppConfig& config = AppConfig::instance();
    // Geometry and state are binary; percent encoding turns them into plain text for the settings,
    // and the constructor decodes them.
    config.winGeometry = saveGeometry().toPercentEncoding(QByteArray(), QByteArray(), '%');
    config.winState = saveState(0).toPercentEncoding(QByteArray(), QByteArray(), '%');
    // Saved after geometry and state have been filled in. A failure is reported but does not keep
    // the program from closing.
    if (config.save() != Error::Ok)
        UserPrompt::warning(this, tr("Error while closing"), tr("Unable to save configuration"));
    QMainWindow::closeEvent(event);
}

void MainWindow::on_actionConfiguration_triggered()
{
    // Modal by its own setting; it deletes itself when closed.
    auto* dialog = new DialogConfig(this);
    WindowPlacement::showInside(dialog);
}

void MainWindow::on_actionExit_triggered()
{
    close();
}

// ---------------------------------------------------------------------------
// Program updates, help, tools and named layouts

void MainWindow::connectUpdateChecker()
{
    updateChecker = std::make_unique<UpdateChecker>();
    // The checker works in a thread of its own: its signals arrive queued.
    connect(updateChecker.get(), &UpdateChecker::updateDetected, this, &MainWindow::onUpdateDetected);
    connect(updateChecker.get(), &UpdateChecker::updateDevicesDetected, this,
        &MainWindow::onUpdateDevicesDetected);
    connect(
        updateChecker.get(), &UpdateChecker::downloadDeviceStatus, this, &MainWindow::onDownloadDeviceStatus);
    connect(updateChecker.get(), &UpdateChecker::updateNotFound, this, &MainWindow::onUpdateNotFound);
    // The firmware updater's open catalogue connection still reads the replaced file.
    connect(updateChecker.get(), &UpdateChecker::catalogueReplaced,
        qobject_cast<DeviceUpdater*>(AppConfig::instance().serial->deviceManager(0)),
        &DeviceUpdater::catalogueReplaced);

    // Made here but started by the constructor, once the settings are loaded and only if they ask
    // for the check. Being single-shot, it checks once per start.
    updateTimer = new QTimer(this);
    updateTimer->setObjectName(QStringLiteral("UpdateCheckTimer"));
    updateTimer->setSingleShot(true);
    updateTimer->setInterval(updateCheckDelayMs);
    connect(updateTimer, &QTimer::timeout, this, [this] { updateChecker->checkForUpdates(true); });
}

void MainWindow::on_actionCheck_for_updates_triggered()
{
    // The false sets the user's own check apart from the timer's, which passes true.
    updateChecker->checkForUpdates(false);
}

void MainWindow::onUpdateDetected(QString versionFound)
{
    if (!UserPrompt::question(this, tr(updateTitle),
            RichText(tr("New version of Voltrim is available: <b>%1</b>.<br><br>Close the program and "
                        "download the "
                        "update?"))
                .arg(versionFound)))
        return;
    // The program closes only once the updater has started, so a failure leaves the user with a
    // running program and a message.
    if (!ProgramLaunch::startDetached(
            QStringLiteral("./maintenancetool"), { QStringLiteral("--updater") }, toolFolder)) {
        UserPrompt::critical(this, tr("Error"), tr("Unable to start the updater, please update manually."));
        return;
    }
    close();
}

void MainWindow::onUpdateDevicesDetected(QDateTime updateDate)
{
    // The question is the checker's own markup, dates its only insertions.
    if (UserPrompt::question(this, tr(updateTitle), RichText(UpdateChecker::offerQuestion(updateDate))))
        updateChecker->downloadDeviceDefinition();
}

void MainWindow::onDownloadDeviceStatus(int value)
{
    // A negative value reports a failure; any other is the progress in percent and goes to the
    // status bar.
    if (value < 0)
        UserPrompt::warning(this, tr(updateTitle),
            RichText(QStringLiteral("%1<br><br>%2"))
                .arg(tr("Error getting device updates"), UpdateServer::describe()));
    else
        setStatusMessage(tr("Downloading device updates: %1%").arg(value));
}

void MainWindow::onUpdateNotFound(bool successOperation)
{
    const RichText reason = successOperation
        ? RichText::fromPlainLines(
            tr("You are using the latest version of Voltrim (%1)").arg(QLatin1String(ProgramVersion)))
        : RichText(QStringLiteral("%1<br>%2")).arg(tr("Connection error"), UpdateServer::describe());
    UserPrompt::information(
        this, tr(updateTitle), RichText(tr("<b>Update not available: </b><ul><li>%1</li></ul>")).arg(reason));
}

void MainWindow::openHelpPage(const QString& fileName, const QString& title, const char* missingMessage)
{
    const QString path = toolFolder + QStringLiteral("/Help/") + fileName;
    const QUrl url = QUrl::fromLocalFile(path);
    // The file is checked first, and a page that exists but cannot be opened ends in the same
    // message as a missing one. The log line names the kind of page, untranslated.
    if (QFileInfo(path).isFile() && ProgramLaunch::openUrl(url))
        return;
    qCDebug(lcMainWindow).noquote().nospace() << missingMessage << url.toString();
    UserPrompt::warning(this, title,
        RichText(tr("<b>Unable to open the page:</b><ul><li>%1</li></ul>"))
            .arg(QDir::toNativeSeparators(path)));
}

void MainWindow::on_actionHelp_contents_triggered()
{
    // Each translation names the page of its language.
    openHelpPage(tr("index-en.html"), tr("Help"), "Help file not found: ");
}

void MainWindow::on_actionRelease_Notes_triggered()
{
    openHelpPage(tr("changelog-en.html"), tr("Changelog"), "Changelog file not found: ");
}

void MainWindow::on_actionAbout_triggered()
{
    // The place %2 occurs twice, as the link's target and as its text, so one address fills both.
    const RichText text
        = RichText(
            QStringLiteral("<h2>Corvex</h2>"
                           "<h3>Voltrim <i>V %1</i></h3>"
                           "<p>The companion program of Corvex transmitters and their telemetry devices.</p>"
                           "<p>Web: <a href=\"%2\">%2</a></p>"
                           "<p>Built with Qt %3 by GCC %4 on %5.</p>"))
              .arg(QLatin1String(ProgramVersion), QLatin1String(UpdateServer::builtInAddress),
                  QLatin1String(QT_VERSION_STR), QLatin1String(__VERSION__), QLatin1String(__DATE__));
    UserPrompt::information(this, tr("About"), text);
}

void MainWindow::on_actionCorvex_Grand_Emulator_triggered()
{
    const QString program = toolFolder + QStringLiteral("/corvex-sim");
    ProgramLaunch::startChild(this, program, [this, program](const QString& error) {
        UserPrompt::critical(this, tr("Error"),
            RichText(tr("<b>Unable to start the emulator:</b><ul><li>%1</li><li>%2</li></ul>"))
                .arg(QDir::toNativeSeparators(program), error));
    });
}

void MainWindow::on_actionReset_windows_triggered()
{
    // Puts back the two tool bars alone, at the top and visible; cells and undocked windows stay
    // as they are. For a tool bar already in the window, addToolBar moves it.
    addToolBar(Qt::TopToolBarArea, ui->mainToolBar);
    addToolBar(Qt::TopToolBarArea, playbackToolBar);
    ui->mainToolBar->setVisible(true);
    playbackToolBar->setVisible(true);
}

void MainWindow::on_actionSave_layout_triggered()
{
    // Taken before the dialog opens, so that it shows the layout and not the dialog on top of it.
    const QPixmap picture = WindowPicture::of(this);
    QByteArray layout;
    JsonByteArrayWriter sink(layout);
    Json json;
    json.beginWrite(sink);
    saveJson(json, false);

    auto* dialog = new DialogSaveLayout(picture, layout, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    WindowPlacement::showInside(dialog);
}

void MainWindow::on_actionLoad_layout_triggered()
{
    auto* dialog = new DialogLoadLayout(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    // The layout is loaded only after the choice is confirmed, and a cancelled dialog changes
    // nothing. The open model stays the same, and its next store takes over the cells loaded here.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const LayoutRecord chosen = dialog->selectedLayout();
        JsonByteArrayReader source(chosen.data);
        Json json;
        json.parse(source);
        if (loadJson(json) != Error::Ok) {
            UserPrompt::critical(this, tr("Layout error"),
                RichText(tr("<b>Unable to load layout:</b><ul><li>%1</li></ul>")).arg(chosen.name));
        }
    });
    WindowPlacement::showInside(dialog);
}
