/*
 * Drives a serial port from a single-shot timer: each pass of run() settles which protocol the
 * line speaks, then sends a Morlink master frame or lets the current manager work. Received bytes
 * come in through readResponse, are cut into frames by the parser and go on to the bus engine or
 * the terminal's manager. While no valid frame arrives, the state moves round bus, terminal and
 * logger, each with its line speed, unless a mode holds it in one. The mutex guards what other
 * threads ask for, and it must be recursive, since methods holding it call others that lock it
 * again.
 */
#include "devices/serial/SerialPortWrapper.h"

#include "core/TelemetryFrame.h"
#include "devices/base/BusLog.h"
#include "devices/base/DeviceManager.h"
#include "devices/base/ProgressPercent.h"
#include "devices/firmware/DeviceUpdater.h"
#include "devices/joystick/SDLJoystick.h"
#include "devices/morlink/MorlinkFrame.h"
#include "devices/morlink/MorlinkPacket.h"
#include "devices/morlink/ParamCycle.h"
#include "devices/poslog/PoslogImporter.h"
#include "devices/quomax/QMXManager.h"
#include "devices/serial/SerialPortEnumerator.h"

#include <QBuffer>
#include <QDateTime>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <QVector>

namespace {

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The USB serial adapters of the devices: vendor and product ids.
bool isKnownAdapter(const SerialPortEntry& entry)
{
    return entry.hasIds
        && ((entry.vendorId == 0x0483 && entry.productId == 0x5840)
            || (entry.vendorId == 0x0403 && entry.productId == 0x6001));
}

// Tells whether an error ends the link at once. The other errors are counted by handleError, which
// gives the port up when they pass its limit.
bool isHardError(QSerialPort::SerialPortError error, const QSerialPort* port)
{
    switch (error) {
    case QSerialPort::OpenError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
    case QSerialPort::NotOpenError:
        return true;
    case QSerialPort::ReadError:
        // A read notification that finds the bytes already taken by a
        // manager's own wait reads nothing, which the port calls a read
        // error; the line is still there.
        return !port->isOpen() || DeviceManager::lineHungUp(port);
    default:
        return false;
    }
}

} // namespace

SerialPortWrapper::SerialPortWrapper(QObject* parent)
    : QObject(parent)
{
    // Queued signals copy their arguments by registered type, so the types are registered before
    // anything is connected or emitted.
    qRegisterMetaType<DeviceSettings>("DeviceSettings");
    qRegisterMetaType<DevParamVector>("DevParamVector");
    qRegisterMetaType<UpdatingStatus>("UpdatingStatus");
    qRegisterMetaType<JoystickVector>("JoystickVector");
    qRegisterMetaType<JoystickAxisMap>("JoystickAxisMap");
    qRegisterMetaType<QSerialPort::SerialPortError>("QSerialPort::SerialPortError");
    qRegisterMetaType<QVector<QString>>("QVector<QString>");
    qRegisterMetaType<QVector<QDateTime>>("QVector<QDateTime>");
    qRegisterMetaType<QVector<int>>("QVector<int>");
    // The bus engine's deviceAdded reaches receivers in other threads queued.
    qRegisterMetaType<const Vector<Device>*>("const Vector<Device>*");

    joystick = new SDLJoystick(this);
    port = new QSerialPort(this);
    connect(port, &QSerialPort::readyRead, this, &SerialPortWrapper::readResponse);
    // Queued, so the handler, which may close or reopen the port, runs only after the port call
    // that failed has returned.
    connect(port, &QSerialPort::errorOccurred, this, &SerialPortWrapper::handleError, Qt::QueuedConnection);

    updater = new DeviceUpdater(port, this);
    qmxManager = new QMXManager(port, this);
    // Direct, so the device is in the bus list by the time the manager's emit returns.
    connect(
        qmxManager, &QMXManager::newDevice, this, &SerialPortWrapper::addManagedDevice, Qt::DirectConnection);
    // Answers that a busy manager reads itself do not pass through handleFrame, which otherwise
    // restarts this clock. Without the signal a long exchange would count as silence and the state
    // would move on.
    connect(
        qmxManager, &QMXManager::aliveTimerRestartRequest, this, [this] { sinceLastFrame.restart(); },
        Qt::DirectConnection);
    connect(qmxManager, &QMXManager::telemetryReceived, this, &SerialPortWrapper::telemetryReceived);
    connect(this, &SerialPortWrapper::portOpenedStatus, qmxManager, &QMXManager::connectionChanged);

    poslogImporter = new PoslogImporter(port, this);
    connect(poslogImporter, &PoslogImporter::newDevice, this, &SerialPortWrapper::addManagedDevice,
        Qt::DirectConnection);

    paramCycle = new ParamCycle(bus, this);
    connect(paramCycle, &ParamCycle::valuesLoaded, this, &SerialPortWrapper::MorlinkValuesLoaded);
    connect(paramCycle, &ParamCycle::commandConfirmed, this, &SerialPortWrapper::MorlinkCommandConfirmed);
    connect(paramCycle, &ParamCycle::failed, this, &SerialPortWrapper::MorlinkError);

    pollTimer = new QTimer(this);
    // run() arms the timer again at its end, so a pass that blocks for long delays the next one
    // instead of piling up timeouts.
    pollTimer->setSingleShot(true);
    connect(pollTimer, &QTimer::timeout, this, &SerialPortWrapper::run);
}

SerialPortWrapper::~SerialPortWrapper()
{
    if (port->isOpen())
        port->close();
}

QString SerialPortWrapper::lastError() const
{
    QMutexLocker lock(&mutex);
    return lastErrorText;
}

Vector<Device> SerialPortWrapper::devices() const
{
    QMutexLocker lock(&mutex);
    return Vector<Device>(bus.deviceList());
}

int SerialPortWrapper::deviceState(quint32 id) const
{
    QMutexLocker lock(&mutex);
    return bus.deviceState(id);
}

void SerialPortWrapper::resetDevices()
{
    QMutexLocker lock(&mutex);
    bus.reset(true);
}

QVector<SensorDefaults> SerialPortWrapper::terminalSensorDefaults() const
{
    QMutexLocker lock(&mutex);
    return qmxManager->flashReader().sensorDescriptions();
}

QString SerialPortWrapper::transmitterMountPath(quint32 id) const
{
    QMutexLocker lock(&mutex);
    return diskScan.mountPath(id);
}

QString SerialPortWrapper::portName() const
{
    QMutexLocker lock(&mutex);
    return chosenPortName;
}

DeviceManager* SerialPortWrapper::deviceManager(int index) const
{
    switch (index) {
    case 0:
        return updater;
    case 1:
        return qmxManager;
    case 2:
        return poslogImporter;
    default:
        return nullptr;
    }
}

// The object must already live in the serial thread when this is called: stop is tied to the
// finished() of thread() as it is now, and a timer can only be started from its own thread.
void SerialPortWrapper::start()
{
    // finished() is emitted in the serial thread itself, after its event loop ended.
    connect(thread(), &QThread::finished, this, &SerialPortWrapper::stop, Qt::DirectConnection);
    pollTimer->start(1);
}

void SerialPortWrapper::stop()
{
    pollTimer->stop();
    if (port->isOpen())
        port->close();
    joystick->release();
}

int SerialPortWrapper::lineSpeed(int state)
{
    switch (state) {
    case BusState:
        return 125000;
    case TerminalState:
        return 250000;
    // LoggerState and UpdaterState share this speed.
    default:
        return 38400;
    }
}

// The order of the search for a device: bus, terminal, logger, and bus again. UpdaterState is not
// part of the round and leads back to the bus.
int SerialPortWrapper::nextState(int state)
{
    switch (state) {
    case BusState:
        return TerminalState;
    case TerminalState:
        return LoggerState;
    default:
        return BusState;
    }
}

void SerialPortWrapper::setTiming(const ProtocolTiming& value)
{
    {
        QMutexLocker lock(&mutex);
        timing = value;
        bus.setTiming(value);
    }
    qmxManager->setTiming(value);
    poslogImporter->setTiming(value);
    updater->setTiming(value);
}

// The terminal gets half the time to be heard: with a limit of 3000 ms the search leaves its state
// after 1500.
int SerialPortWrapper::silenceLimitMs(int state) const
{
    return state == TerminalState ? timing.silenceLimitMs / 2 : timing.silenceLimitMs;
}

// Null for BusState, in which the wrapper drives the bus engine itself, so callers must test the
// result.
DeviceManager* SerialPortWrapper::managerForState(int state) const
{
    switch (state) {
    case TerminalState:
        return qmxManager;
    case LoggerState:
        return poslogImporter;
    case UpdaterState:
        return updater;
    default:
        return nullptr;
    }
}

void SerialPortWrapper::run()
{
    // The program is ending the thread: no new pass, so no new exchange with a device, begins.
    if (thread()->isInterruptionRequested())
        return;
    // Left to the first pass so that the port is opened in the serial thread. The clock must be
    // running before chooseState reads it.
    if (firstPass) {
        configurePort();
        sinceLastFrame.start();
        firstPass = false;
    }
    int interval = PassIntervalMs;

    const JoystickAxisMap axes = joystick->processEvent();
    if (!axes.isEmpty())
        emit joystickUpdated(axes);

    // Without a link no state is chosen and nothing is sent. A parameter cycle still under way is
    // ended, as its answers can no longer come.
    if (!portOpen) {
        softErrorCount = 0;
        stopCycleWithoutPort();
    } else if (!port->isOpen()) {
        // portOpen still says the link is up while the port is closed, as after a failed write in
        // sendMasterFrame. The loss is reported here, once, because reportLostPort clears
        // portOpen.
        reportLostPort(QString());
    } else {
        int current;
        DeviceManager* manager;
        {
            // The choice is copied under the lock and used after its release, so a manager that
            // blocks on its device does not hold up threads asking for devices or errors.
            QMutexLocker lock(&mutex);
            chooseState();
            current = state;
            manager = currentManager;
        }
        const qint16 elapsed = takePassTime();
        if (current == BusState)
            sendMasterFrame(elapsed);
        else if (manager)
            manager->process(elapsed, current == UpdaterState ? &interval : nullptr);
    }

    scanTransmitterDisks();
    emitPercentIfChanged();
    pollTimer->start(interval);
}

// A mode overrides the search, with update before terminal before logger when several are set. The
// port is reconfigured only when the state really changes, so a mode that stays on does not reopen
// it in each pass.
void SerialPortWrapper::chooseState()
{
    QMutexLocker lock(&mutex);
    const auto force = [this](int forced) {
        if (state != forced) {
            state = forced;
            configurePort();
        }
    };
    if (updateMode) {
        force(UpdaterState);
        return;
    }
    if (qmxMode) {
        force(TerminalState);
        return;
    }
    if (poslogMode) {
        force(LoggerState);
        return;
    }
    // Update mode has ended. The other modes need no such step, because their states belong to the
    // round and silence moves them on.
    if (state == UpdaterState) {
        state = BusState;
        configurePort();
        sinceLastFrame.restart();
    }
    // The clock restarts with each change, so the new state gets its full time. On a silent line
    // the port thus goes from 125000 baud to 250000, then to 38400 and back.
    if (sinceLastFrame.elapsed() > silenceLimitMs(state)) {
        state = nextState(state);
        configurePort();
        sinceLastFrame.restart();
    }
}

// Closes the port and opens it again at the state's speed. Success leaves portOpen and its signal
// alone, so a change of state is not shown to the user as a link lost and regained.
void SerialPortWrapper::configurePort()
{
    QMutexLocker lock(&mutex);
    qCDebug(lcBus).noquote() << "Serial state:" << state;
    // Set before the port is tried, so the manager matches the state even when nothing can be
    // opened.
    currentManager = managerForState(state);
    if (port->isOpen())
        port->close();
    // A port without a name is none to open: the error of trying would come
    // later, queued, and be counted against the port named meanwhile.
    if (port->portName().isEmpty())
        return;
    bool settingsOk = false;
    QString failure;
    if (openPort(&settingsOk, &failure)) {
        if (state == BusState)
            bus.reset(false);
        if (currentManager)
            currentManager->reset();
        // Bytes of a frame begun under the former state would spoil the first frame of the new
        // one, and the longest frame allowed differs between the protocols.
        parser.clear();
        parser.setMaxLength(
            state == TerminalState ? MorlinkFrame::MaxTerminalFrame : MorlinkFrame::MaxBusFrame);
        return;
    }
    // A link that was up is lost when its port does not open again.
    if (portOpen.exchange(false))
        reportLostPort(failure);
}

// True means only that the port opened; settingsOk tells whether it also took its settings. That
// flag is not written when opening fails, so callers set it to false beforehand.
bool SerialPortWrapper::openPort(bool* settingsOk, QString* failure)
{
    if (!port->open(QIODevice::ReadWrite)) {
        // The text must be fetched before clearError resets it.
        if (failure)
            *failure = port->errorString();
        port->clearError();
        return false;
    }
    *settingsOk = applySettings(lineSpeed(state));
    if (!*settingsOk)
        qCDebug(lcBus) << "Unable to set serial port parameters!";
    return true;
}

bool SerialPortWrapper::applySettings(int baudRate)
{
    bool ok = port->setStopBits(QSerialPort::OneStop);
    // The call stands before "&& ok" so that it is made even after an earlier setting has failed.
    ok = port->setDataBits(QSerialPort::Data8) && ok;
    ok = port->setParity(QSerialPort::NoParity) && ok;
    ok = port->setFlowControl(QSerialPort::NoFlowControl) && ok;
    return port->setBaudRate(baudRate) && ok;
}

void SerialPortWrapper::reportLostPort(const QString& detail)
{
    // Cleared first: handleError then ignores errors still queued for this port, and the next pass
    // does not report the loss again.
    portOpen = false;
    // Kept for stopCycleWithoutPort, which gives it as the reason when it ends a cycle.
    portLossReason = tr("The serial port %1 was closed or unplugged.").arg(chosenPortName);
    const QString text = errorText(QStringLiteral("<b>%1</b>").arg(portLossReason.toHtmlEscaped()), detail);
    {
        QMutexLocker lock(&mutex);
        lastErrorText = text;
        bus.markLinkDevicesLost();
    }
    // The windows learn that the port went before they hear what it broke off.
    emit portOpenedStatus(false);
    closeManagers(portLossReason);
    emit error();
}

void SerialPortWrapper::closeManagers(const QString& reason)
{
    for (DeviceManager* manager : { static_cast<DeviceManager*>(updater),
             static_cast<DeviceManager*>(qmxManager), static_cast<DeviceManager*>(poslogImporter) })
        manager->portClosed(reason);
}

// words must already be HTML, since only detail is escaped here.
QString SerialPortWrapper::errorText(const QString& words, const QString& detail)
{
    // A device given no words for its error says "Unknown error", which tells
    // the user nothing: the line is left out then.
    if (detail.isEmpty() || detail == QBuffer().errorString())
        return words;
    return words + QStringLiteral("<br><br>") + tr("System message: %1").arg(detail.toHtmlEscaped());
}

// Called in each pass without a link; the test for an active cycle keeps it from being stopped
// more than once. An empty portLossReason means that the port was closed on purpose.
void SerialPortWrapper::stopCycleWithoutPort()
{
    QMutexLocker lock(&mutex);
    if (!paramCycle->isActive())
        return;
    paramCycle->stop(portLossReason.isEmpty()
            ? tr("Morlink: The device cannot be read, the serial port is closed.")
            : tr("Morlink: The device cannot be read, the serial port was lost: %1").arg(portLossReason));
}

ErrorCode SerialPortWrapper::setSerialPort(QString name)
{
    QMutexLocker lock(&mutex);
    // Must come before the new name is stored, because the message to the managers names the old
    // port.
    closeForPortChange();
    port->setPortName(name);
    chosenPortName = name;
    // A port closed on purpose needs no reason; one that would not open has one.
    portLossReason.clear();

    ErrorCode result = Error::Ok;
    // An empty name only closes the port, and the result is Ok.
    if (!name.isEmpty()) {
        bool settingsOk = false;
        QString failure;
        // Opens at the speed of the state in force; if that is not the device's, silence moves the
        // search on.
        if (openPort(&settingsOk, &failure)) {
            qCDebug(lcBus).noquote() << "Set Port :" << name;
            markPortOpened();
            result = settingsOk ? Error::Ok : Error::PortNotOpened;
        } else {
            portLossReason = tr("Unable to open serial port %1").arg(name);
            lastErrorText = errorText(portLossReason.toHtmlEscaped(), failure);
            emit error();
            result = Error::PortNotOpened;
        }
    }
    if (portOpen)
        emit portOpenedStatus(true);
    return result;
}

void SerialPortWrapper::closeForPortChange()
{
    if (port->isOpen())
        port->close();
    // The exchange lets only a link that was up be announced as closed, so choosing a port while
    // none is open sends no signal. The bus devices are marked lost in either case.
    if (portOpen.exchange(false)) {
        emit portOpenedStatus(false);
        closeManagers(tr("The serial port %1 was closed.").arg(chosenPortName));
    }
    bus.markLinkDevicesLost();
}

// Emitting portOpenedStatus is left to the callers, which do it after portLossReason is settled.
void SerialPortWrapper::markPortOpened()
{
    portOpen = true;
    if (currentManager)
        currentManager->reset();
}

// Takes the first known adapter that opens, in the order of the list. One that does not open,
// perhaps because another program holds it, is passed over without an error signal.
void SerialPortWrapper::findDefaultSerialPort()
{
    QMutexLocker lock(&mutex);
    closeForPortChange();

    const QList<SerialPortEntry> ports = SerialPortEnumerator::availablePorts();
    for (const SerialPortEntry& entry : ports) {
        if (!isKnownAdapter(entry))
            continue;
        port->setPortName(entry.name);
        chosenPortName = entry.name;
        bool settingsOk = false;
        if (!openPort(&settingsOk))
            continue;
        if (settingsOk)
            qCDebug(lcBus).noquote() << "Set Port :" << entry.description << entry.name;
        markPortOpened();
        break;
    }
    portLossReason.clear();
    if (portOpen)
        emit portOpenedStatus(true);
}

// Only the flag changes here. The port and the state follow in chooseState at the next pass with
// an open link. The two modes below work the same way.
void SerialPortWrapper::setUpdateMode(bool enabled)
{
    QMutexLocker lock(&mutex);
    updateMode = enabled;
    if (updater)
        updater->reset();
}

void SerialPortWrapper::setQMXMode(bool enabled)
{
    QMutexLocker lock(&mutex);
    qmxMode = enabled;
    if (qmxManager)
        qmxManager->reset();
}

void SerialPortWrapper::setPoslogMode(bool enabled)
{
    QMutexLocker lock(&mutex);
    poslogMode = enabled;
    if (poslogImporter)
        poslogImporter->reset();
}

void SerialPortWrapper::detectJoysticks()
{
    emit detectedJoysticks(joystick->scan());
}

void SerialPortWrapper::setJoystick(QString guid)
{
    joystick->setJoystick(guid);
}

void SerialPortWrapper::setActiveDevice(DeviceSettings properties)
{
    QMutexLocker lock(&mutex);
    paramCycle->setActiveDevice(properties);
}

void SerialPortWrapper::MorlinkDeviceWrite(DevParamVector params)
{
    QMutexLocker lock(&mutex);
    paramCycle->write(params);
}

int SerialPortWrapper::MorlinkDeviceExecCommand(int paramAddr, int value, int size)
{
    QMutexLocker lock(&mutex);
    return paramCycle->execCommand(paramAddr, value, size);
}

void SerialPortWrapper::handleError(QSerialPort::SerialPortError error)
{
    // A manager's blocking wait for its device's answer ends in a timeout:
    // no fault of the line, and the manager reports it itself.
    if (!portOpen || error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    // Soft errors add up only between good frames, since handleFrame sets the count back to 0.
    if (isHardError(error, port) || softErrorCount >= MaxSoftErrors) {
        softErrorCount = 0;
        // Read before close(), which resets the error text.
        const QString detail = port->errorString();
        if (port->isOpen())
            port->close();
        reportLostPort(detail);
        return;
    }
    ++softErrorCount;
    const char* name = QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error);
    qCDebug(lcBus).noquote() << QStringLiteral("Error %1, %2: %3")
                                    .arg(softErrorCount)
                                    .arg(QLatin1String(name), port->errorString());
    // Bytes may be missing around the error, so a half-received frame is dropped.
    parser.clear();
    if (softErrorCount % SoftErrorStep != 0)
        return;
    QMutexLocker lock(&mutex);
    // Repeated errors move the search on to the next protocol and its speed. If terminal or logger
    // mode is on, chooseState forces its state again at the next pass, which amounts to a reopen.
    if (state != UpdaterState) {
        state = nextState(state);
        configurePort();
    } else {
        // An update must stay in its state, so the updater is told instead and counting starts
        // afresh.
        softErrorCount = 0;
        if (updater)
            updater->handleError();
    }
}

// Milliseconds since the last call, 0 on the first. The cap keeps long pauses positive: 40000
// becomes 32767, where a plain cast to 16 bits would give -25536.
qint16 SerialPortWrapper::takePassTime()
{
    if (!passTimer.isValid()) {
        passTimer.start();
        return 0;
    }
    return qint16(qMin(passTimer.restart(), qint64(32767)));
}

void SerialPortWrapper::sendMasterFrame(qint16 elapsedMs)
{
    quint8 buffer[MorlinkFrame::MaxMasterFrame];
    const JoystickAxisMap axes = joystick->getCurrentAxes();
    int size;
    {
        QMutexLocker lock(&mutex);
        // The cycle's requests can leave with this very frame.
        paramCycle->run(elapsedMs);
        // Runs after the parameter cycle and before the packet is fetched, so that what the cycle
        // has just asked for can be picked.
        bus.schedule(elapsedMs);
        quint8 length = 0;
        // Null when nothing is due; the frame is then built with no request and still sent. It is
        // put together under the lock, while the bus engine cannot change the packet.
        const quint8* request = bus.nextPacketToSend(&length);
        size = MorlinkFrame::buildMasterFrame(
            buffer, joystick->isOpen() ? &axes : nullptr, request, request ? length : 0);
    }
    // chooseState may have closed the port earlier in this pass, when reopening it for another
    // state failed.
    if (!port->isOpen())
        return;
    // A failed write closes the port; the next pass reports the loss.
    if (port->write(reinterpret_cast<const char*>(buffer), size) < 0) {
        port->close();
        return;
    }
    // Starts sending at once instead of waiting for the event loop.
    port->flush();
}

void SerialPortWrapper::readResponse()
{
    // While a manager blocks, run() does not reach its own call, but the port's waits still emit
    // readyRead, so progress gets out from here.
    emitPercentIfChanged();
    if (port->bytesAvailable() <= 0)
        return;
    // A busy manager reads its answers itself.
    if (currentManager && currentManager->isBusy())
        return;
    const QByteArray input = port->readAll();
    // Called only to restart the clock: the next pass then counts its time from this input, not
    // from the previous pass.
    takePassTime();
    for (char byte : input) {
        // A frame may be spread over several calls; the parser keeps the part received so far.
        if (parser.take(quint8(byte)))
            handleFrame(parser.frame());
    }
}

void SerialPortWrapper::handleFrame(const QByteArray& frame)
{
    const auto* bytes = reinterpret_cast<const quint8*>(frame.constData());
    if (!MorlinkFrame::crcHolds(frame)) {
        debugHexDump("CRC Error: ", bytes, frame.size(), nowMs());
        return;
    }
    // Any frame with a good CRC shows that the line works, the program's own included, so this
    // comes before the test for those.
    softErrorCount = 0;
    // The program's own frames heard back on the line are no sign of a device.
    if (MorlinkFrame::isOwnFrame(frame))
        return;
    sinceLastFrame.restart();

    QByteArray telemetry;
    {
        // In the logger and updater states a frame reaches neither branch and counts only as a
        // sign of life.
        QMutexLocker lock(&mutex);
        if (state == TerminalState && currentManager) {
            currentManager->readResponse(bytes, frame.size());
        } else if (state == BusState) {
            bus.processAnswer(bytes + MorlinkFrame::packetOffset(frame), MorlinkFrame::packetLength(frame));
            quint8 record[MorlinkPacket::MaxSize];
            quint8 length = 0;
            if (bus.takeTelemetry(record, &length))
                telemetry = TelemetryFrame::make(nowMs(), reinterpret_cast<const char*>(record), length);
        }
    }
    // Emitted after the lock is released, so a slow receiver in this thread does not hold it.
    if (!telemetry.isEmpty())
        emit telemetryReceived(telemetry);
}

// May run inside handleFrame's lock, when a manager announces a device from its readResponse.
void SerialPortWrapper::addManagedDevice(const Device& device)
{
    QMutexLocker lock(&mutex);
    bus.addDevice(device);
}

void SerialPortWrapper::scanTransmitterDisks()
{
    if (!diskScan.passDue())
        return;
    // The file system is read without the lock; only the list change holds it.
    const QVector<TransmitterDisk> disks = diskScan.findDisks();
    QMutexLocker lock(&mutex);
    // Comparing and changing the list under one lock keeps other threads from altering it in
    // between.
    const DiskListChange change = diskScan.listChange(disks, bus.deviceList());
    for (const Device& record : change.present)
        bus.addDevice(record);
    // Only the disk's record goes: a bus device may report the same id.
    for (quint32 id : change.gone)
        bus.removeDevice(id, Device::TransmitterDisk);
}

// Both run() and readResponse call this often, so a value already sent is not sent again.
void SerialPortWrapper::emitPercentIfChanged()
{
    const int percent = progressPercent();
    if (percent == lastPercent)
        return;
    lastPercent = percent;
    emit percentageChanged(percent);
}
