#pragma once

#include "core/ErrorCode.h"
#include "core/Vector.h"
#include "devices/base/Device.h"
#include "devices/base/ProtocolTiming.h"
#include "devices/definitions/DeviceSettings.h"
#include "devices/disk/TransmitterDiskScan.h"
#include "devices/joystick/Joystick.h"
#include "devices/morlink/DeviceStruct.h"
#include "devices/morlink/MorlinkFrameParser.h"
#include "storage/SensorDefaults.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QRecursiveMutex>
#include <QSerialPort>
#include <QString>

#include <atomic>

class DeviceManager;
class DeviceUpdater;
class QMXManager;
class PoslogImporter;
class ParamCycle;
class QTimer;
class SDLJoystick;

// The one owner of the USB serial adapter. It lives in the serial thread and
// runs a poll pass about every 20 ms: in the bus state it writes the Morlink
// master frame and collects the devices' answers; in the other states a
// device manager speaks over the port. Silence on the line moves the state
// on (bus, terminal, logger, bus), so the protocol of whatever is plugged in
// is found. Other threads reach the worker through queued slot calls by
// name, its queued signals and the getters below, which take its mutex.
class SerialPortWrapper : public QObject
{
    Q_OBJECT

public:
    // The protocol the adapter speaks; the numbers appear in "Serial state: " lines.
    enum SerialState : int
    {
        BusState = 0, // Morlink bus with the program as master, 125000 Bd
        TerminalState = 2, // Quomax terminal, 250000 Bd
        LoggerState = 3, // Poslog logger, 38400 Bd
        UpdaterState = 5 // firmware updater, 38400 Bd
    };

    static constexpr int PassIntervalMs = 20;
    // Soft port errors: every 50th moves the state on, the 411th closes the port.
    static constexpr int SoftErrorStep = 50;
    static constexpr int MaxSoftErrors = 410;

    explicit SerialPortWrapper(QObject* parent = nullptr);
    ~SerialPortWrapper() override;

    // Getters for other threads.
    QString lastError() const;
    // A copy of the bus engine's device list; the caller owns it.
    Vector<Device> devices() const;
    // The engine's state of the device with that id; 0 when it is not listed.
    int deviceState(quint32 id) const;
    // Empties the request queue and the device list.
    void resetDevices();
    // A copy of the sensor descriptions read with the terminal's last flash directory.
    QVector<SensorDefaults> terminalSensorDefaults() const;
    // The port's name as it was chosen ("/dev/pts/0" stays so; the port
    // itself would give "pts/0"); empty while none is chosen.
    QString portName() const;
    bool isPortOpen() const { return portOpen.load(std::memory_order_relaxed); }
    // 0 the firmware updater, 1 the terminal manager, 2 the logger manager;
    // null for any other index. Callers only connect to their signals.
    DeviceManager* deviceManager(int index) const;
    // The bus engine, for connecting to its deviceAdded signal. The list it
    // points to belongs to the serial thread: receivers elsewhere take a copy
    // with devices() instead of reading through the pointer.
    const DeviceStruct* busEngine() const { return &bus; }
    // The full mount path of the listed transmitter disk with that id (the
    // record's description may be cut); empty for any other id.
    QString transmitterMountPath(quint32 id) const;
    // The waits of the worker, of its bus engine and of its managers; in the
    // serial thread, or before it starts.
    void setTiming(const ProtocolTiming& value);

public slots:
    // Opens the named port; an empty name only closes it. 0, or 2 when the
    // port cannot be opened or a setting is refused.
    ErrorCode setSerialPort(QString name);
    // Opens the first known USB adapter that opens.
    void findDefaultSerialPort();
    void setUpdateMode(bool enabled);
    void setQMXMode(bool enabled);
    void setPoslogMode(bool enabled);
    void detectJoysticks();
    void setJoystick(QString guid);
    // The bus device a configuration window has open: its parameters are
    // read, re-read and written from now on (address 0 stops that).
    void setActiveDevice(DeviceSettings properties);
    // Values the window changed, matched by address; each must carry a loaded value.
    void MorlinkDeviceWrite(DevParamVector params);
    // One command write, called blocking-queued: 0 queued, 1 refused (try again later).
    int MorlinkDeviceExecCommand(int paramAddr, int value, int size);
    // Connected to the serial thread's started(): the first pass runs 1 ms later.
    void start();

signals:
    // The port was lost or failed to open; lastError() holds the text.
    void error();
    // The parameter cycle stopped: the device is gone or reported an error.
    void MorlinkError(QString msg);
    // One live telemetry frame: 8 bytes of receive time, then the frame bytes.
    void telemetryReceived(QByteArray data);
    void portOpenedStatus(bool status);
    void percentageChanged(int value);
    // Copies of the active device's parameters that changed (read, written, or given up).
    void MorlinkValuesLoaded(DevParamVector params);
    // A command write was executed at that address.
    void MorlinkCommandConfirmed(int addr);
    void detectedJoysticks(JoystickVector joysticks);
    void joystickUpdated(JoystickAxisMap axes);

private slots:
    void run();
    void handleError(QSerialPort::SerialPortError error);
    void readResponse();

private:
    static int lineSpeed(int state);
    static int nextState(int state);
    int silenceLimitMs(int state) const;

    DeviceManager* managerForState(int state) const;
    void chooseState();
    void configurePort();
    // Opens the port read-write; settingsOk tells whether every line setting
    // took, failure (when given) why the port did not open.
    bool openPort(bool* settingsOk, QString* failure = nullptr);
    bool applySettings(int baudRate);
    // Closes the port before another is chosen: what answered on it is not
    // present any more, also when the same port opens again, and a Poslog
    // download on it has ended.
    void closeForPortChange();
    // After a port opened: the manager's device was on the port closed
    // before, so it is looked for anew.
    void markPortOpened();
    // The error box names the port and says in plain words that it went;
    // the system's detail, when there is one, follows it.
    void reportLostPort(const QString& detail);
    // Tells every manager that the port went, and why.
    void closeManagers(const QString& reason);
    // The text of an error box: the plain words, then the system's detail, if any.
    static QString errorText(const QString& words, const QString& detail);
    // A device that is being read cannot be reached without the port: its
    // cycle fails with the reason, so that its window does not wait for good.
    void stopCycleWithoutPort();
    void moveStateOn();
    qint16 takePassTime();
    void sendMasterFrame(qint16 elapsedMs);
    void handleFrame(const QByteArray& frame);
    // A manager's record of its device, in the serial thread.
    void addManagedDevice(const Device& device);
    void emitPercentIfChanged();
    // Every 25th pass: lists the mounted transmitter disks.
    void scanTransmitterDisks();
    // Stops the passes and releases the port in the serial thread before it ends.
    void stop();

    mutable QRecursiveMutex mutex;
    QSerialPort* port = nullptr;
    QString chosenPortName;
    SDLJoystick* joystick = nullptr;
    int state = BusState;
    QElapsedTimer passTimer;
    QTimer* pollTimer = nullptr;
    QString lastErrorText;
    // Why the port was lost, in plain words; empty while it is open and when
    // it was closed on purpose. Serial thread only.
    QString portLossReason;
    DeviceStruct bus;
    ParamCycle* paramCycle = nullptr;
    TransmitterDiskScan diskScan;
    std::atomic<bool> portOpen { false };
    MorlinkFrameParser parser;
    qint16 softErrorCount = 0;
    DeviceManager* currentManager = nullptr;
    DeviceUpdater* updater = nullptr;
    QMXManager* qmxManager = nullptr;
    PoslogImporter* poslogImporter = nullptr;
    bool qmxMode = false;
    QElapsedTimer sinceLastFrame;
    ProtocolTiming timing;
    bool updateMode = false;
    bool poslogMode = false;
    int lastPercent = 0;
    bool firstPass = true;
};
