#pragma once

#include "core/ErrorCode.h"
#include "core/Vector.h"
#include "devices/base/Device.h"
#include "storage/ModelData.h"
#include "telemetry/TelemetryData.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <cstdint>
#include <memory>

class Json;
class JsonObject;
class LogSaveQueue;
class MessageBox;
class RichText;
class QAction;
class QDoubleSpinBox;
class QFileInfo;
class QLabel;
class QMessageBox;
class QProgressBar;
class QScrollArea;
class QSlider;
class QTimeEdit;
class QTimer;
class QToolBar;
class QToolButton;
class SerialComboBox;
class Ui_MainWindow;
class UpdateChecker;
class WidgetContainer;
class WidgetManager;

// The program's main window: the owner of the open log, the window hub and
// the root layout cell. It wires the serial worker, the telemetry model and
// the hub together, carries the menus, the recording and playback toolbars
// and the serial status bar, opens, adopts, exports and closes logs, switches
// models with their layouts, and keeps window layouts (the working layout
// "layout.jsn", exported and imported files, each model's layout and the
// built-in default layout).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    WidgetManager* widgetManager() const { return hub; }
    WidgetContainer* rootContainer() const { return rootCell; }
    TelemetryData& telemetryData() { return telemetry; }
    // The model open in the window; id 0 when none. Opening a model replaces
    // it as a whole.
    const ModelData& currentModel() const { return model; }
    void setCurrentModel(const ModelData& data) { model = data; }

    // Opens a log file, or the library's stored copy of that very file.
    void openLogFile(const QString& path);

    // The folder of the help pages, the update tool and the emulator: the
    // program's own folder unless set otherwise.
    QString programFolder() const { return toolFolder; }
    void setProgramFolder(const QString& folder) { toolFolder = folder; }

public slots:
    void readResponse(QByteArray a);
    void resetSensors();
    ErrorCode loadWindowState();
    ErrorCode saveWindowState();
    // Writes the main document and ends the write; the caller begins it.
    void saveJson(Json& json, bool isExport);
    // Rebuilds the cells and data windows from a parsed document.
    ErrorCode loadJson(Json& json);
    // Opens the model with its layout; true when nothing had to change.
    bool loadModel(int id);
    bool loadDefaultLayout();
    // Stores the layout in the open model's row, aside: the window waits for
    // no other program's lock on the library, and a failure is said once known.
    void checkSaveModel();
    // Drops the open model when modelId is its deleted row, and empties the
    // open log when its library row is gone.
    void checkDeleteModel(int modelId);
    void actionNewWidgetClicked();
    void serialErrorHandler();
    void serialStatusChanged(bool opened);
    void serialPercentageChanged(int value);
    void updateDevices(const Vector<Device>* devices);
    void activateDevice(uint32_t deviceId, int code);
    // Opens the model and then the stored log; file id 0 closes the open log.
    void activateModelLogfile(int modelId, int fileId);
    // Downloaded logs: one becomes the open log, several go to the library.
    void LogItemsLoaded(int result, QVector<TelemetryDataPackage> logs);
    // Writes the GPS track of the open log as a KML file.
    void exportGPS();
    void on_actionOpen_log_file_triggered();
    void on_actionImport_layout_triggered();
    void on_actionExport_layout_triggered();
    void on_actionDevice_Updater_triggered();
    void on_actionClose_log_file_triggered();
    void on_actionQuomax_triggered();
    void on_actionPlay_Pause_triggered();
    void on_actionIncrease_Rate_triggered();
    void on_actionDecrease_Rate_triggered();
    void on_actionReset_Rate_triggered();
    void on_actionStop_triggered();
    void on_actionNext_Step_triggered();
    void on_actionPrevious_Step_triggered();
    void on_actionStartRecord_triggered();
    void on_actionPoslog_Import_triggered();
    void on_actionExport_log_file_triggered();
    void on_actionTransmitter_Wizard_triggered();
    void on_actionExit_triggered();
    void on_actionCheck_for_updates_triggered();
    void onUpdateDetected(QString versionFound);
    void onUpdateDevicesDetected(QDateTime updateDate);
    void onDownloadDeviceStatus(int value);
    void onUpdateNotFound(bool successOperation);
    void on_actionHelp_contents_triggered();
    void on_actionRelease_Notes_triggered();
    void on_actionAbout_triggered();
    void on_actionCorvex_Grand_Emulator_triggered();
    void on_actionConfiguration_triggered();
    void on_actionReset_windows_triggered();
    void on_actionSave_layout_triggered();
    void on_actionLoad_layout_triggered();
    // Shows the window, then falls back to the default layout when the
    // settings were not loaded; a window given the default layout is made
    // as wide as that needs.
    void show();
    void setStatusMessage(QString str);
    // One step of playback.
    void playTimerTick();
    // The program is asked from outside to end: the request closes the
    // window as its close button does, and one that comes while the question
    // about unsaved logs that a request asked waits ends it without asking.
    void endRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createStatusBar();
    void connectSerialWorker();
    void connectTelemetry();
    void createToolBars();
    void createNewWindowMenu();
    void resetPlayback(bool enabled);
    void setPlaybackMenuEnabled(bool enabled);
    // Handlers that keep the recording buttons, the menu and playback in step.
    void recordingStatusChanged(bool status);
    void recordingStopped(bool stopped);
    void logLoaded();
    // Playback controls. The position counts milliseconds from the log's
    // start, so that logs of a day or more play to their end.
    void setPlayPosition(qint64 ms);
    void timeEdited(const QTime& time);
    void cursorRequested(long timestamp, bool override);
    void playClicked(bool checked);
    void stopPlayback();
    // Stops the play timer with the play button back to its play picture.
    void haltPlayTimer();
    // "Save log file to database" for the open log, without blocking; after
    // the one that is open, if any. onlyHere: the log exists nowhere else.
    void openSavePrompt(bool onlyHere);
    // How a log that exists nowhere else is named when the close asks about it.
    static QString logLabel(const TelemetryDataPackage& log);
    // False when the close must not go on: it would drop logs that exist
    // nowhere else, and the user chose to save them or to stay.
    bool mayDropUnsavedLogs();
    // The close's wait for the writes handed aside: shown with what waits,
    // bounded once the program is asked to end, ended by the user or by the
    // last answer; then the close runs again.
    void waitForWritesAside();
    void boundWaitForWrites();
    RichText waitingText() const;
    void stopWaitingForWrites();
    void writesAsideAnswered();
    void endWaitForWrites();
    void savePromptAnswered(bool saved);
    // The stored log that is this very file: stored with that date and the
    // file's name; 0 when none.
    int storedCopyOf(const QFileInfo& file, const QDateTime& date) const;
    void portChosen(int index);
    // Enables a menu entry that needs a device; one that is off says in its
    // tips what is missing, so the user knows what to plug in.
    static void setDeviceEntry(QAction* action, bool available, const QString& missing);
    void showDeviceEntries(bool terminal, bool disk);
    QString layoutPath() const;
    // Restores the working layout of the last run; false when there is none
    // that can be read. One that cannot be read is renamed, so that the
    // close writes no layout over it; the application log says so.
    bool restoreWorkingLayout();
    // Asks for a layout file to write or to read; a chosen path becomes the
    // export folder. Empty when cancelled.
    QString askLayoutPath(bool forSaving);
    // False when a cell tree of the document nests deeper than a layout may.
    static bool withinDepth(const JsonObject* root);
    // The window of a first start, sized to the default layout's needs.
    void fitToLayout();
    // Shows the cell in place of the root cell, which is hidden and deleted later.
    void setRootCell(WidgetContainer* cell);
    void connectUpdateChecker();
    // Opens a page of the "Help" folder with the desktop's handler.
    void openHelpPage(const QString& fileName, const QString& title, const char* missingMessage);

    ModelData model;
    // The models' rows handed aside and not stored yet, each with the number
    // of its store: a model opened again meanwhile is taken from here, since
    // the library still holds its old layout.
    QHash<int, QPair<quint64, ModelData>> unsavedModels;
    quint64 modelStores = 0;
    QString dataFolder;
    WidgetManager* hub = nullptr;
    QScrollArea* cellArea = nullptr;
    WidgetContainer* rootCell = nullptr;
    QToolButton* startRecordButton = nullptr;
    QToolButton* pauseRecordButton = nullptr;
    QToolButton* stopRecordButton = nullptr;
    QToolBar* playbackToolBar = nullptr;
    QTimer* playTimer = nullptr;
    QTimeEdit* timeEdit = nullptr;
    QSlider* positionSlider = nullptr;
    qint64 playPosition = 0;
    QDoubleSpinBox* rateBox = nullptr;
    QToolButton* playButton = nullptr;
    QToolButton* stopPlayButton = nullptr;
    QLabel* connectionLabel = nullptr;
    // Shown while a write waits for another program's lock on the library.
    QLabel* libraryWaitLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    SerialComboBox* portCombo = nullptr;
    QPixmap portOpenPicture;
    QPixmap portClosedPicture;
    TelemetryData telemetry;
    // The bus devices as last reported, owned by the GUI thread.
    Vector<Device> busDevices;
    std::unique_ptr<UpdateChecker> updateChecker;
    // The silent check a while after the start, when the settings ask for it.
    QTimer* updateTimer = nullptr;
    QString toolFolder;
    Ui_MainWindow* ui = nullptr;
    // The "Save log file to database" dialogs, one at a time.
    LogSaveQueue* saveQueue = nullptr;
    // While a downloaded log is made the open one, whose save prompt follows.
    bool adoptingDownload = false;
    // The close's question about unsaved logs while it is open.
    QMessageBox* closeQuestion = nullptr;
    // The user chose to save the logs before the close.
    bool closeOnceSaved = false;
    // The default layout came in place of one the settings or the working
    // layout's file would have given: show() fits the window to it.
    bool defaultLayoutShown = false;
    // The working layout's file could not be read nor renamed: the close
    // leaves it for the user.
    bool keepLayoutFile = false;
    // The close under way was asked for from outside the program.
    bool closingOnRequest = false;
    // The close waits for every write handed aside to the library, so that
    // a failure to store one is said while the user can read it; then the
    // close goes on past its questions.
    bool closeOnceStored = false;
    bool writesAnsweredForClose = false;
    // Says what the close waits for, and lets the user stop waiting.
    QPointer<MessageBox> waitingBox;
    // The writes that failed during the close with nobody left to say so.
    QStringList unstoredAtClose;
    // A request to end came during the wait, which it bounds.
    bool waitBounded = false;
    // How long a close that a request to end asked for waits for them.
    static constexpr int endWaitMs = 10000;
    static constexpr int waitShownAfterMs = 300;
    // One serial error box at a time, however many errors arrive meanwhile.
    bool serialErrorShown = false;
};
