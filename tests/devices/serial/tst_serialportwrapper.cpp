#include "core/TelemetryFrame.h"
#include "devices/base/Device.h"
#include "devices/base/ProgressPercent.h"
#include "devices/morlink/DeviceStruct.h"
#include "devices/morlink/MorlinkFrame.h"
#include "devices/quomax/QMXManager.h"
#include "devices/serial/SerialPortEnumerator.h"
#include "devices/serial/SerialPortWrapper.h"
#include "simulator/BusSimulator.h"
#include "simulator/SampleBus.h"
#include "tests/devices/fixtures/DiskFixture.h"
#include "tests/devices/fixtures/Received.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/devices/fixtures/VirtualJoystick.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QBuffer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using SampleBus::BehindId;
using SampleBus::RootId;

// The worker's waits with this silence limit: silence moves the state on.
ProtocolTiming withSilenceLimit(int ms)
{
    ProtocolTiming timing = testTiming();
    timing.silenceLimitMs = ms;
    return timing;
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Every message of the program, for checking its diagnostics.
QMutex messagesMutex;
QStringList busMessages;
QStringList otherMessages;
QtMessageHandler previousHandler = nullptr;

void captureMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&messagesMutex);
        if (qstrcmp(context.category, "voltrim.bus") == 0) {
            busMessages.append(message);
            return;
        }
        otherMessages.append(message);
    }
    previousHandler(type, context, message);
}

QStringList busLines(const QString& prefix)
{
    QMutexLocker lock(&messagesMutex);
    QStringList lines;
    for (const QString& line : qAsConst(busMessages)) {
        if (line.contains(prefix))
            lines.append(line);
    }
    return lines;
}

// The error box's words for a port that went.
QString lostPortText(const QString& port)
{
    return QStringLiteral("<b>The serial port %1 was closed or unplugged.</b>").arg(port);
}

void clearMessages()
{
    QMutexLocker lock(&messagesMutex);
    busMessages.clear();
    otherMessages.clear();
}

} // namespace

class TestSerialPortWrapper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void discoversDevicesBehindExtensionPorts();
    void telemetryAnswersLeaveAsFrames();
    void silentDeviceIsMarkedLost();
    void closedPeerIsALostPort();
    void readErrorOfAPresentPort();
    void answerFailures_data();
    void answerFailures();
    void failedReopenIsALostPort();
    void softErrors_data();
    void softErrors();
    void firstPassWithoutAPortName();
    void silenceCyclesTheStates();
    void updateModeSwitchesLineSpeed();
    void setSerialPort_data();
    void setSerialPort();
    void findDefaultSerialPort_data();
    void findDefaultSerialPort();
    void joystickAndProgress();
    void joystickDrivesChannels();
    void transmitterDiskIsListed();
    void receiverGoesWhileTheWorkerEmits();

private:
    void startWorker();
    ErrorCode openPort(const QString& name);
    // Opens the simulator's port and waits for the first master frame, so
    // the worker's first pass, which reopens the port, lies behind.
    bool openAndRun();
    void postSoftErrors(int count);
    // The device answers telemetry requests for a while, as devices do: a
    // device that only answers its polls leaves the line silent between them,
    // long enough for a short silence limit to move the state on.
    void keepTalking(quint32 id);
    // Every call queued before has run, and the signals it emitted have arrived.
    void sync();
    bool devicesPresent(int expected) const;

    std::unique_ptr<BusSimulator> simulator;
    std::unique_ptr<SerialWorkerThread> serial;
    SerialPortWrapper* worker = nullptr;
};

void TestSerialPortWrapper::initTestCase()
{
    previousHandler = qInstallMessageHandler(captureMessages);
    QLoggingCategory::setFilterRules(QStringLiteral("voltrim.bus.debug=true"));
    // The test's own share of SDL, for plugging in virtual controllers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QCOMPARE(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
}

void TestSerialPortWrapper::cleanupTestCase()
{
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void TestSerialPortWrapper::init()
{
    clearMessages();
    simulator = std::make_unique<BusSimulator>();
    QVERIFY(simulator->open());
    startWorker();
}

void TestSerialPortWrapper::startWorker()
{
    serial = std::make_unique<SerialWorkerThread>();
    worker = serial->worker();
}

void TestSerialPortWrapper::cleanup()
{
    QVERIFY(serial->stop());
    serial.reset();
    worker = nullptr;
    simulator.reset();
    SerialPortEnumerator::setProvider({});
    setProgressPercent(0);
    QMutexLocker lock(&messagesMutex);
    for (const QString& message : qAsConst(otherMessages))
        QVERIFY2(!message.contains(QLatin1String("another thread")), qPrintable(message));
}

ErrorCode TestSerialPortWrapper::openPort(const QString& name)
{
    return serial->openPort(name);
}

bool TestSerialPortWrapper::openAndRun()
{
    return openPort(simulator->portName()) == 0
        && BusSimulator::waitFor([this] { return simulator->masterFrames() > 0; }, 5000);
}

void TestSerialPortWrapper::postSoftErrors(int count)
{
    // Posted in one go, so the worker handles them without reading input in between.
    for (int i = 0; i < count; ++i) {
        QMetaObject::invokeMethod(worker, "handleError", Qt::QueuedConnection,
            Q_ARG(QSerialPort::SerialPortError, QSerialPort::FramingError));
    }
    sync();
}

void TestSerialPortWrapper::keepTalking(quint32 id)
{
    for (int i = 0; i < 600; ++i)
        simulator->queueTelemetry(id, BusSimulator::dataRecord(id, { { 1, 1, 0, i } }));
}

void TestSerialPortWrapper::sync()
{
    serial->sync();
}

bool TestSerialPortWrapper::devicesPresent(int expected) const
{
    const Vector<Device> list = worker->devices();
    int present = 0;
    for (int i = 0; i < list.count(); ++i)
        present += list[i].state == Device::Present;
    return present == expected;
}

void TestSerialPortWrapper::discoversDevicesBehindExtensionPorts()
{
    simulator->addDevice(SampleBus::root());
    simulator->addDevice(SampleBus::behind());

    // A receiver in another thread reads a copy, not the engine's own list.
    QList<QList<quint32>> seen;
    connect(worker->busEngine(), &DeviceStruct::deviceAdded, this, [&] {
        const Vector<Device> copy = worker->devices();
        QList<quint32> ids;
        for (int i = 0; i < copy.count(); ++i)
            ids.append(copy[i].id);
        seen.append(ids);
    });

    Received opened(worker, &SerialPortWrapper::portOpenedStatus);
    QVERIFY(openAndRun());
    sync();
    QCOMPARE(opened.firstArguments(), QVariantList { true });
    QVERIFY(worker->isPortOpen());
    QCOMPARE(simulator->lineSpeed(), 125000);

    QVERIFY(BusSimulator::waitFor([&] { return devicesPresent(2); }, 10000));
    const Vector<Device> list = worker->devices();
    QCOMPARE(list.count(), quint16(2));
    QVERIFY(list.isFixedBuffer());
    QCOMPARE(list[0].id, RootId);
    QCOMPARE(QByteArray(list[0].name), QByteArray("Root"));
    QCOMPARE(list[0].hw, quint16(0x0120));
    QCOMPARE(list[0].version(), quint16(0x0104));
    QCOMPARE(list[1].id, BehindId);
    QCOMPARE(QByteArray(list[1].name), QByteArray("Behind"));
    QCOMPARE(list[1].parentId, RootId);
    QCOMPARE(list[1].parentExtension, quint8(1));
    QCOMPARE(worker->deviceState(BehindId), int(Device::Present));
    QCOMPARE(worker->deviceState(0x1234), 0);

    // Root added, its port's placeholder added, the placeholder became Behind.
    BusSimulator::waitFor([&] { return seen.size() == 3; }, 5000);
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.last(), (QList<quint32> { RootId, BehindId }));

    // Master frames carry the two fixed channels without a joystick.
    QCOMPARE(simulator->lastMasterFrame().mid(4, 6), hex("31 04 E0 2E E0 2E"));
    QVERIFY(MorlinkFrame::crcHolds(simulator->lastMasterFrame()));

    // Forgotten devices are discovered again, as new records.
    worker->resetDevices();
    QVERIFY(BusSimulator::waitFor([&] { return seen.size() == 6 && devicesPresent(2); }, 10000));
}

void TestSerialPortWrapper::telemetryAnswersLeaveAsFrames()
{
    simulator->addDevice(SampleBus::root());
    simulator->addDevice(SampleBus::behind());
    const QByteArray text = BusSimulator::textRecord(RootId, 1, "Voltage", "V");
    const QByteArray data = BusSimulator::dataRecord(BehindId, { { 1, 1, 2, 1234 } });
    const QByteArray alarm = BusSimulator::alarmRecord('A');
    simulator->queueTelemetry(RootId, text);
    simulator->queueTelemetry(BehindId, data);
    simulator->queueTelemetry(RootId, alarm);
    simulator->watchTelemetry(worker);

    Received frames(worker, &SerialPortWrapper::telemetryReceived);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(openPort(simulator->portName()), 0);
    BusSimulator::waitFor([&] { return frames.count() == 3; }, 10000);
    QCOMPARE(frames.count(), 3);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    QList<QByteArray> records;
    for (const QVariant& argument : frames.firstArguments()) {
        const QByteArray frame = argument.toByteArray();
        QVERIFY(TelemetryFrame::receiveTime(frame) >= before);
        QVERIFY(TelemetryFrame::receiveTime(frame) <= after);
        QCOMPARE(quint8(frame.at(TelemetryFrame::TimeSize)), TelemetryFrame::BusSource);
        records.append(frame.mid(TelemetryFrame::TimeSize + 1));
    }
    QCOMPARE(records, (QList<QByteArray> { text, data, alarm }));
}

void TestSerialPortWrapper::silentDeviceIsMarkedLost()
{
    simulator->addDevice(SampleBus::root());
    simulator->addDevice(SampleBus::behind());
    // Fault: with only the root's poll answers the bus state moved on, so the
    // check below passed only when the test ran quickly. The silence limit is
    // shorter than the loss of a device takes.
    setWorkerTiming(worker, withSilenceLimit(800));
    keepTalking(RootId);
    QCOMPARE(openPort(simulator->portName()), 0);
    QVERIFY(BusSimulator::waitFor([&] { return devicesPresent(2); }, 10000));

    simulator->setSilent(BehindId, true);
    BusSimulator::waitFor([&] { return worker->deviceState(BehindId) == int(Device::Lost); }, 15000);
    QCOMPARE(worker->deviceState(BehindId), int(Device::Lost));
    QCOMPARE(worker->deviceState(RootId), int(Device::Present));
    QVERIFY(!busLines(QStringLiteral("Device disconnected: 24D07")).isEmpty());
    // The root still answers, so the line counts as alive and the bus state stays.
    QVERIFY(busLines(QStringLiteral("Serial state: 2")).isEmpty());

    // A lost device is still polled and comes back when it answers again.
    simulator->setSilent(BehindId, false);
    BusSimulator::waitFor([&] { return worker->deviceState(BehindId) == int(Device::Present); }, 10000);
    QCOMPARE(worker->deviceState(BehindId), int(Device::Present));
}

void TestSerialPortWrapper::closedPeerIsALostPort()
{
    simulator->addDevice(SampleBus::root());
    Received opened(worker, &SerialPortWrapper::portOpenedStatus);
    Received errors(worker, &SerialPortWrapper::error);
    // The name the system gave the terminal, as a USB adapter's would be.
    const QString chosen = simulator->deviceName();
    QVERIFY(chosen.startsWith(QLatin1String("/dev/")));
    QCOMPARE(openPort(chosen), 0);
    QVERIFY(BusSimulator::waitFor([&] { return devicesPresent(1); }, 10000));

    simulator->close();
    BusSimulator::waitFor([&] { return errors.count() == 1; }, 5000);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(opened.firstArguments(), (QVariantList { true, false }));
    QVERIFY(!worker->isPortOpen());
    // Fault: the box said only the system's words, such as "Resource temporarily unavailable".
    // Fault: it named the port "pts/3" where "/dev/pts/3" was chosen.
    const QString text = worker->lastError();
    QCOMPARE(worker->portName(), chosen);
    QVERIFY2(text.startsWith(lostPortText(chosen)), qPrintable(text));
    // Fault: what answered on the port stayed present.
    QCOMPARE(worker->deviceState(RootId), int(Device::Lost));

    // Later passes report nothing more.
    Received percent(worker, &SerialPortWrapper::percentageChanged);
    for (int value = 1; value <= 3; ++value) {
        setProgressPercent(value);
        BusSimulator::waitFor([&] { return percent.count() == value; }, 5000);
        QCOMPARE(percent.count(), value);
    }
    QCOMPARE(errors.count(), 1);
    QCOMPARE(opened.count(), 2);
}

// Fault: a device manager reads its answers in its own waits; a read
// notification that came after it had taken the bytes found none, which the
// port reports as a read error, and the port was taken for lost in the
// middle of a Poslog download on a busy machine.
void TestSerialPortWrapper::readErrorOfAPresentPort()
{
    simulator->addDevice(SampleBus::root());
    Received opened(worker, &SerialPortWrapper::portOpenedStatus);
    Received errors(worker, &SerialPortWrapper::error);
    QCOMPARE(openPort(simulator->portName()), 0);
    QVERIFY(BusSimulator::waitFor([&] { return devicesPresent(1); }, 10000));
    for (int i = 0; i < 3; ++i) {
        QMetaObject::invokeMethod(worker, "handleError", Qt::QueuedConnection,
            Q_ARG(QSerialPort::SerialPortError, QSerialPort::ReadError));
    }
    sync();
    QVERIFY(worker->isPortOpen());
    QCOMPARE(errors.count(), 0);
    QCOMPARE(opened.firstArguments(), QVariantList { true });
    QCOMPARE(busLines(QStringLiteral("Error 3, ReadError")).size(), 1);
    QCOMPARE(worker->deviceState(RootId), int(Device::Present));

    // The device gone, its read error is a lost port.
    simulator->close();
    QVERIFY(BusSimulator::waitFor([&] { return errors.count() == 1; }, 10000));
    QVERIFY(!worker->isPortOpen());
}

void TestSerialPortWrapper::answerFailures_data()
{
    QTest::addColumn<bool>("badCrc");
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("twoLengthBytes");

    QTest::newRow("broken crc") << true << false << false;
    QTest::newRow("frames split into pieces") << false << true << false;
    QTest::newRow("frames with two length bytes") << false << false << true;
}

void TestSerialPortWrapper::answerFailures()
{
    QFETCH(bool, badCrc);
    QFETCH(bool, split);
    QFETCH(bool, twoLengthBytes);
    simulator->addDevice(SampleBus::root());
    simulator->setBadCrc(badCrc);
    simulator->setSplitFrames(split);
    simulator->setTwoLengthBytes(twoLengthBytes);
    const QByteArray record = BusSimulator::messageRecord(RootId, 1, 7, "Battery low");
    for (int i = 0; i < 5; ++i)
        simulator->queueTelemetry(RootId, record);
    simulator->watchTelemetry(worker);
    Received frames(worker, &SerialPortWrapper::telemetryReceived);
    QCOMPARE(openPort(simulator->portName()), 0);

    if (badCrc) {
        // Every answer is dropped with a "CRC Error: " line; nothing is registered.
        QVERIFY(
            BusSimulator::waitFor([&] { return busLines(QStringLiteral("CRC Error: ")).size() >= 5; }, 5000));
        QCOMPARE(worker->devices().count(), quint16(0));
        QCOMPARE(
            busLines(QStringLiteral("CRC Error: ")).first().section(QLatin1String("CRC Error: "), 1).left(3),
            QStringLiteral("3B "));
        simulator->setBadCrc(false);
    }
    QVERIFY(BusSimulator::waitFor([&] { return devicesPresent(1); }, 15000));
    QVERIFY(BusSimulator::waitFor([&] { return simulator->queuedTelemetry() == 0; }, 10000));
    sync();
    QCOMPARE(frames.count(), 5);
    for (const QVariant& frame : frames.firstArguments())
        QCOMPARE(frame.toByteArray().mid(TelemetryFrame::TimeSize + 1), record);
}

void TestSerialPortWrapper::failedReopenIsALostPort()
{
    // A link that works until the port is reopened on a change of state.
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyVoltrimLink"));
    QVERIFY(QFile::link(simulator->portName(), link));
    setWorkerTiming(worker, withSilenceLimit(300));
    Received opened(worker, &SerialPortWrapper::portOpenedStatus);
    Received errors(worker, &SerialPortWrapper::error);
    QCOMPARE(openPort(link), 0);
    QVERIFY(BusSimulator::waitFor([&] { return simulator->masterFrames() > 0; }, 5000));
    QVERIFY(QFile::remove(link));

    // Nothing answers, so the silence moves the state on and the port is reopened.
    // Fault: the failed reopen used to clear the open flag without telling anyone.
    BusSimulator::waitFor([&] { return errors.count() == 1; }, 10000);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(opened.firstArguments(), (QVariantList { true, false }));
    QVERIFY(!worker->isPortOpen());
    QVERIFY2(worker->lastError().startsWith(lostPortText(link) + QStringLiteral("<br><br>System message: ")),
        qPrintable(worker->lastError()));
    QCOMPARE(busLines(QStringLiteral("Serial state: 2")).size(), 1);
}

void TestSerialPortWrapper::softErrors_data()
{
    QTest::addColumn<bool>("updateMode");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("frameBetween");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("stateChanges");
    QTest::addColumn<bool>("closed");

    QTest::newRow("49 errors") << false << 49 << false << 0 << 0 << false;
    QTest::newRow("the 50th moves the state on") << false << 50 << false << 0 << 1 << false;
    QTest::newRow("98 errors") << false << 49 << false << 49 << 1 << false;
    QTest::newRow("a valid frame starts the count again") << false << 49 << true << 49 << 0 << false;
    QTest::newRow("410 errors") << false << 410 << false << 0 << 8 << false;
    QTest::newRow("the 411th closes the port") << false << 411 << false << 0 << 8 << true;
    QTest::newRow("updater state starts again at every 50th") << true << 411 << false << 0 << 0 << false;
}

void TestSerialPortWrapper::softErrors()
{
    QFETCH(bool, updateMode);
    QFETCH(int, first);
    QFETCH(bool, frameBetween);
    QFETCH(int, second);
    QFETCH(int, stateChanges);
    QFETCH(bool, closed);

    simulator->addDevice(SampleBus::root());
    simulator->setSilent(RootId, true);
    Received added(worker->busEngine(), &DeviceStruct::deviceAdded);
    Received opened(worker, &SerialPortWrapper::portOpenedStatus);
    Received errors(worker, &SerialPortWrapper::error);
    QVERIFY(openAndRun());
    if (updateMode) {
        QMetaObject::invokeMethod(worker, "setUpdateMode", Q_ARG(bool, true));
        BusSimulator::waitFor([&] { return busLines(QStringLiteral("Serial state: 5")).size() == 1; }, 5000);
        QCOMPARE(busLines(QStringLiteral("Serial state: 5")).size(), 1);
    }
    clearMessages();

    postSoftErrors(first);
    if (frameBetween) {
        simulator->setSilent(RootId, false);
        QVERIFY(BusSimulator::waitFor([&] { return !added.isEmpty(); }, 5000));
        simulator->setSilent(RootId, true);
    }
    postSoftErrors(second);

    QCOMPARE(busLines(QStringLiteral("Serial state:")).size(), stateChanges);
    QVERIFY2(busLines(QStringLiteral(", FramingError: ")).size() == first + second - (closed ? 1 : 0),
        qPrintable(QStringLiteral("%1 framing errors; others: ").arg(busLines(QStringLiteral(", FramingError: ")).size())
            + busLines(QStringLiteral("Error ")).filter(QRegularExpression(QStringLiteral("^Error \\d+, (?!FramingError)"))).join(QStringLiteral(" | "))));
    QCOMPARE(worker->isPortOpen(), !closed);
    QCOMPARE(errors.count(), closed ? 1 : 0);
    QCOMPARE(opened.count(), closed ? 2 : 1);
    // Fault: the port's errors, of which the system said nothing, were told
    // as "System message: Unknown error". What the system says of the port
    // when it goes (if anything) depends on when the line was last read.
    if (closed) {
        const QString told = worker->lastError();
        QVERIFY2(told == lostPortText(worker->portName())
                || (told.startsWith(lostPortText(worker->portName()) + QStringLiteral("<br><br>"))
                    && !told.contains(QBuffer().errorString())),
            qPrintable(told));
    }
}

// Fault: the first pass tried to open the port before it had a name. The
// error of that arrived late, queued, and was counted with the errors of
// the port named meanwhile (about one run in ten under load).
void TestSerialPortWrapper::firstPassWithoutAPortName()
{
    // In the test's thread, so that the port is named between the pass and the
    // arrival of what the pass queued, as the load made it happen.
    SerialPortWrapper local;
    QVERIFY(QMetaObject::invokeMethod(&local, "run", Qt::DirectConnection));
    QCOMPARE(local.setSerialPort(simulator->portName()), Error::Ok);
    QCoreApplication::sendPostedEvents(&local);
    QVERIFY2(busLines(QStringLiteral("Error ")).isEmpty(), qPrintable(busLines(QStringLiteral("Error ")).join(" | ")));
    QVERIFY(local.isPortOpen());
    QCOMPARE(local.setSerialPort(QString()), Error::Ok);
}

void TestSerialPortWrapper::silenceCyclesTheStates()
{
    // Each state lasts long enough to be seen at its line speed: the terminal
    // a second, the logger two. The logger's short commands wait half a
    // second for an answer, so that it spends a second at its own speed
    // before it looks for a logger left at the fast one.
    ProtocolTiming timing = withSilenceLimit(2000);
    timing.loggerShortByteMs = 500;
    timing.loggerShortTotalMs = 500;
    setWorkerTiming(worker, timing);
    QVERIFY(openAndRun());
    QCOMPARE(simulator->lineSpeed(), 125000);
    clearMessages();
    // Bus, terminal, logger and back, each reopened at its own line speed.
    // A port passes through other speeds for a moment as it opens: a state's
    // speed counts once the line has held it for a tenth of a second in that
    // state. Every speed seen is noted, so that a state missed is told with
    // what was seen instead.
    const int speeds[] = { 125000, 250000, 38400, 125000 };
    const int lastPhase = 3;
    qint64 heldSince[lastPhase + 1] = { -1, -1, -1, -1 };
    bool held[lastPhase + 1] = {};
    QStringList seen;
    int lastSeen = 0;
    QElapsedTimer clock;
    clock.start();
    BusSimulator::waitFor(
        [&] {
            const int phase = busLines(QStringLiteral("Serial state:")).size();
            const int speed = simulator->lineSpeed();
            if (speed != lastSeen)
                seen << QStringLiteral("%1 Bd at %2 ms").arg(speed).arg(clock.elapsed());
            lastSeen = speed;
            if (phase > lastPhase)
                return false;
            if (speed != speeds[phase])
                heldSince[phase] = -1;
            else if (heldSince[phase] < 0)
                heldSince[phase] = clock.elapsed();
            else if (clock.elapsed() - heldSince[phase] >= 100)
                held[phase] = true;
            return held[1] && held[2] && held[3];
        },
        20000);
    QVERIFY2(held[1] && held[2] && held[3],
        qPrintable(seen.join(QStringLiteral(", ")) + QStringLiteral("; ")
            + busLines(QStringLiteral("Serial state:")).join(QStringLiteral(", "))));
    QCOMPARE(busLines(QStringLiteral("Serial state:")),
        QStringList({ "Serial state: 2", "Serial state: 3", "Serial state: 0" }));
    QVERIFY(worker->isPortOpen());

    // The bus state writes master frames again.
    const int frames = simulator->masterFrames();
    QVERIFY(BusSimulator::waitFor([&] { return simulator->masterFrames() > frames; }, 5000));
}

void TestSerialPortWrapper::updateModeSwitchesLineSpeed()
{
    simulator->addDevice(SampleBus::root());
    QCOMPARE(openPort(simulator->portName()), 0);
    QVERIFY(BusSimulator::waitFor([&] { return devicesPresent(1); }, 10000));
    clearMessages();

    QMetaObject::invokeMethod(worker, "setUpdateMode", Q_ARG(bool, true));
    QVERIFY2(BusSimulator::waitFor([&] { return simulator->lineSpeed() == 38400; }, 15000),
        qPrintable(QStringLiteral("line speed %1; %2")
                       .arg(simulator->lineSpeed())
                       .arg(busLines(QString()).join(QStringLiteral(" / ")))));
    // The updater's state writes no master frames.
    sync();
    const int frames = simulator->masterFrames();
    Received percent(worker, &SerialPortWrapper::percentageChanged);
    for (int value = 1; value <= 3; ++value) {
        setProgressPercent(value);
        BusSimulator::waitFor([&] { return percent.count() == value; }, 5000);
        QCOMPARE(percent.count(), value);
    }
    QVERIFY(simulator->masterFrames() <= frames + 1);

    QMetaObject::invokeMethod(worker, "setUpdateMode", Q_ARG(bool, false));
    QVERIFY2(BusSimulator::waitFor([&] { return simulator->lineSpeed() == 125000; }, 15000),
        qPrintable(QStringLiteral("line speed %1; %2")
                       .arg(simulator->lineSpeed())
                       .arg(busLines(QString()).join(QStringLiteral(" / ")))));
    QVERIFY(BusSimulator::waitFor([&] { return simulator->masterFrames() > frames + 5; }, 5000));
    QCOMPARE(
        busLines(QStringLiteral("Serial state:")), QStringList({ "Serial state: 5", "Serial state: 0" }));
}

void TestSerialPortWrapper::setSerialPort_data()
{
    QTest::addColumn<bool>("openFirst");
    QTest::addColumn<QString>("name"); // "pty": the simulator's port
    QTest::addColumn<int>("result");
    QTest::addColumn<QVariantList>("statuses");
    QTest::addColumn<int>("errors");

    QTest::newRow("empty name, nothing open") << false << QString() << 0 << QVariantList() << 0;
    QTest::newRow("empty name closes") << true << QString() << 0 << QVariantList { false } << 0;
    QTest::newRow("opens") << false << "pty" << 0 << QVariantList { true } << 0;
    // What answered on the port before is looked for anew.
    QTest::newRow("reopens") << true << "pty" << 0 << QVariantList { false, true } << 0;
    QTest::newRow("missing port") << false << "/dev/ttyVoltrimMissing" << 2 << QVariantList() << 1;
    QTest::newRow("missing port after an open one")
        << true << "/dev/ttyVoltrimMissing" << 2 << QVariantList { false } << 1;
}

void TestSerialPortWrapper::setSerialPort()
{
    QFETCH(bool, openFirst);
    QFETCH(QString, name);
    QFETCH(int, result);
    QFETCH(QVariantList, statuses);
    QFETCH(int, errors);
    if (name == QLatin1String("pty"))
        name = simulator->portName();
    if (openFirst)
        QCOMPARE(openPort(simulator->portName()), 0);

    Received opened(worker, &SerialPortWrapper::portOpenedStatus);
    Received failed(worker, &SerialPortWrapper::error);
    QCOMPARE(openPort(name), result);
    sync();
    QCOMPARE(opened.firstArguments(), statuses);
    QCOMPARE(failed.count(), errors);
    QCOMPARE(worker->isPortOpen(), result == 0 && !name.isEmpty());
    // Fault: the text gave no reason, where the system has one.
    if (errors)
        QCOMPARE(worker->lastError(),
            QStringLiteral("Unable to open serial port %1<br><br>System message: No such file or directory")
                .arg(name));
    QCOMPARE(worker->portName(), name);
    if (result == 0 && !name.isEmpty())
        QVERIFY(!busLines(QStringLiteral("Set Port : ") + name).isEmpty());
}

void TestSerialPortWrapper::findDefaultSerialPort_data()
{
    QTest::addColumn<QList<int>>("ids"); // vendor, product per listed port; -1: none
    QTest::addColumn<int>("opens"); // index of the port that opens; -1: none

    // Listed in order: a missing adapter, then the simulator's port.
    QTest::newRow("first known adapter that opens") << QList<int> { 0x0403, 0x6001, 0x0483, 0x5840 } << 1;
    QTest::newRow("the other known adapter") << QList<int> { -1, -1, 0x0403, 0x6001 } << 1;
    QTest::newRow("unknown ids") << QList<int> { 0x0403, 0x6001, 0x0483, 0x6001 } << -1;
    QTest::newRow("no ids") << QList<int> { -1, -1, -1, -1 } << -1;
}

void TestSerialPortWrapper::findDefaultSerialPort()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, opens);
    const QStringList names { QStringLiteral("/dev/ttyVoltrimMissing"), simulator->portName() };
    SerialPortEnumerator::setProvider([=] {
        QList<SerialPortEntry> entries;
        for (int i = 0; i < names.size(); ++i) {
            SerialPortEntry entry;
            entry.name = names.at(i);
            entry.description = QStringLiteral("Adapter %1").arg(i);
            entry.hasIds = ids.at(2 * i) >= 0;
            entry.vendorId = quint16(qMax(ids.at(2 * i), 0));
            entry.productId = quint16(qMax(ids.at(2 * i + 1), 0));
            entries.append(entry);
        }
        return entries;
    });
    Received opened(worker, &SerialPortWrapper::portOpenedStatus);
    Received errors(worker, &SerialPortWrapper::error);
    QMetaObject::invokeMethod(worker, "findDefaultSerialPort", Qt::BlockingQueuedConnection);
    sync();
    QCOMPARE(worker->isPortOpen(), opens >= 0);
    QCOMPARE(opened.count(), opens >= 0 ? 1 : 0);
    QCOMPARE(errors.count(), 0);
    if (opens >= 0) {
        BusSimulator::waitFor([&] { return simulator->lineSpeed() == 125000; }, 5000);
        QCOMPARE(simulator->lineSpeed(), 125000);
        QCOMPARE(busLines(QStringLiteral("Set Port : Adapter 1 ") + names.at(1)).size(), 1);
        const int frames = simulator->masterFrames();
        QVERIFY(BusSimulator::waitFor([&] { return simulator->masterFrames() > frames; }, 5000));
    }
}

void TestSerialPortWrapper::joystickAndProgress()
{
    Received joysticks(worker, &SerialPortWrapper::detectedJoysticks);
    QMetaObject::invokeMethod(worker, "setJoystick", Q_ARG(QString, QStringLiteral("0300abcd")));
    QMetaObject::invokeMethod(worker, "detectJoysticks");
    BusSimulator::waitFor([&] { return joysticks.count() == 1; }, 5000);
    QCOMPARE(joysticks.count(), 1);
    const JoystickVector list = joysticks.at(0).at(0).value<JoystickVector>();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).index, -1);
    QCOMPARE(list.at(0).guid, QStringLiteral("0300abcd"));
    QCOMPARE(list.at(0).name, QStringLiteral("Not connected (0300abcd)"));

    // Each change of the shared percentage is signalled once.
    Received percent(worker, &SerialPortWrapper::percentageChanged);
    setProgressPercent(37);
    BusSimulator::waitFor([&] { return percent.count() == 1; }, 5000);
    QCOMPARE(percent.count(), 1);
    QCOMPARE(percent.at(0).at(0).toInt(), 37);
    setProgressPercent(100);
    BusSimulator::waitFor([&] { return percent.count() == 2; }, 5000);
    QCOMPARE(percent.count(), 2);
    QCOMPARE(percent.at(1).at(0).toInt(), 100);
}

namespace {

// The eight channel values of a master frame with a joystick; empty for any other frame.
QList<int> channels(const QByteArray& frame)
{
    QList<int> values;
    if (frame.size() < 24 || quint8(frame[4]) != 0x31 || quint8(frame[5]) != 0x10)
        return values;
    for (int i = 0; i < 8; ++i)
        values.append(quint8(frame[6 + 2 * i]) | quint8(frame[7 + 2 * i]) << 8);
    return values;
}

} // namespace

void TestSerialPortWrapper::joystickDrivesChannels()
{
    if (SDL_NumJoysticks() != 0)
        QSKIP("A real controller is plugged in.");
    VirtualJoystick stick(8, 2, 0);
    QVERIFY(stick.isValid());
    const qint16 axes[8] = { 32767, -32768, 0, -32767, 16384, -1, 0, 100 };
    for (int axis = 0; axis < 8; ++axis)
        stick.setAxis(axis, axes[axis]);
    const QList<int> deflected { 16000, 8000, 12000, 8000, 14000, 12000, 12000, 12012 };

    simulator->addDevice(SampleBus::root());
    keepTalking(RootId);
    Received updated(worker, &SerialPortWrapper::joystickUpdated);
    QVERIFY(openAndRun());
    QCOMPARE(simulator->lastMasterFrame().mid(4, 6), hex("31 04 E0 2E E0 2E"));
    QMetaObject::invokeMethod(worker, "setJoystick", Q_ARG(QString, stick.guid()));
    QVERIFY(BusSimulator::waitFor([&] { return channels(simulator->lastMasterFrame()) == deflected; }, 5000));
    QVERIFY(MorlinkFrame::crcHolds(simulator->lastMasterFrame()));
    sync();
    QVERIFY(!updated.isEmpty());
    QCOMPARE(updated.at(updated.count() - 1).at(0).value<JoystickAxisMap>().value(3), qint16(-32767));

    // Fault mended: an unplugged joystick kept driving the channels with its last axes.
    stick.unplug();
    QVERIFY(BusSimulator::waitFor(
        [&] { return simulator->lastMasterFrame().mid(4, 6) == hex("31 04 E0 2E E0 2E"); }, 5000));
    sync();
    const JoystickAxisMap centred = updated.at(updated.count() - 1).at(0).value<JoystickAxisMap>();
    QCOMPARE(centred.size(), 8);
    for (short value : centred)
        QCOMPARE(value, short(0));
}

void TestSerialPortWrapper::transmitterDiskIsListed()
{
    DiskFixture fixture;
    QVERIFY(fixture.isValid());
    fixture.addBlockDevice(QStringLiteral("sdb"));
    const QString folder = fixture.mount("/dev/sdb1", QStringLiteral("media/user/Corvex Transmitter"));
    DiskFixture::writeConfig(folder, R"({"hw":676,"version":"3.1"})");

    // No adapter is needed: the passes run and scan the disks without one.
    const auto diskId = [this] {
        const Vector<Device> list = worker->devices();
        for (int i = 0; i < list.count(); ++i) {
            if (list[i].kind == Device::TransmitterDisk)
                return list[i].id;
        }
        return 0u;
    };
    QVERIFY(BusSimulator::waitFor([&] { return diskId() != 0; }, 5000));
    const quint32 id = diskId();
    QCOMPARE(worker->transmitterMountPath(id), folder);
    QCOMPARE(worker->deviceState(id), int(Device::Present));

    // A device of another kind that reports the disk's id keeps its record
    // when the disk goes.
    Device terminal;
    Device::init(terminal);
    terminal.id = id;
    terminal.hw = 0x77;
    terminal.protocol = 2;
    terminal.kind = Device::QuomaxTerminal;
    auto* manager = qobject_cast<QMXManager*>(worker->deviceManager(1));
    whileThreadHeld(worker, [&] { emit manager->newDevice(terminal); });
    QCOMPARE(worker->devices().count(), quint16(2));

    fixture.unmount("/dev/sdb1");
    QVERIFY(BusSimulator::waitFor([&] { return diskId() == 0; }, 5000));
    QCOMPARE(worker->transmitterMountPath(id), QString());
    const Vector<Device> left = worker->devices();
    QCOMPARE(left.count(), quint16(1));
    QCOMPARE(left[0].id, id);
    QCOMPARE(left[0].kind, qint32(Device::QuomaxTerminal));
}

// Fault: a test's receiver of the worker's signals that went while another
// thread emitted to it lost the connection's slot, a leak that showed when
// the test program ended (now and then, on a loaded machine).
void TestSerialPortWrapper::receiverGoesWhileTheWorkerEmits()
{
    std::atomic<bool> done { false };
    std::thread emitter([&] {
        while (!done)
            emit worker->percentageChanged(7);
    });
    for (int i = 0; i < 10000; ++i) {
        const Received receiver(worker, &SerialPortWrapper::percentageChanged);
    }
    done = true;
    emitter.join();
}

QTEST_GUILESS_MAIN(TestSerialPortWrapper)
#include "tst_serialportwrapper.moc"
