#include "devices/base/Device.h"
#include "devices/base/ProgressPercent.h"
#include "devices/definitions/DeviceSettings.h"
#include "devices/morlink/MorlinkPacket.h"
#include "devices/serial/SerialPortWrapper.h"
#include "simulator/BusSimulator.h"
#include "simulator/SampleBus.h"
#include "tests/devices/fixtures/Received.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"

#include <QThread>
#include <QtTest>

#include <memory>

namespace {

using SampleBus::VarioId;

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

// A configuration window's view of the parameter cycle: the worker on its
// thread, the bus simulator on a pseudo-terminal playing our variometer.
class TestMorlinkConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readsThePage();
    void writesAValue();
    void writeWhileAReadIsOnTheBus_data();
    void writeWhileAReadIsOnTheBus();
    void runsACommand();
    void failures_data();
    void failures();
    void withoutThePort_data();
    void withoutThePort();
    void closingStopsTheCycle();

private:
    // The window: loads page 1 of the device and hands a copy to the worker.
    void openWindow();
    void activate(const DeviceSettings& settings);
    void write(const DevParamVector& params);
    // Merges every reported parameter into the window's own copy, as the window does.
    void mergeReported();
    bool allLoaded();
    bool wait(const std::function<bool()>& condition, int timeoutMs = 10000);
    int requestsOfType(char type) const;

    std::unique_ptr<BusSimulator> simulator;
    QThread* thread = nullptr;
    SerialPortWrapper* worker = nullptr;
    std::unique_ptr<Received> values;
    std::unique_ptr<Received> errors;
    std::unique_ptr<Received> confirmations;
    std::unique_ptr<Received> percents;
    int merged = 0;
    DeviceSettings window;
};

void TestMorlinkConfig::initTestCase()
{
    DeviceSettings::setDefinitionFolder(QStringLiteral(VOLTRIM_DEVICES_DIR));
}

void TestMorlinkConfig::init()
{
    simulator = std::make_unique<BusSimulator>();
    QVERIFY(simulator->open());
    simulator->addDevice(SampleBus::vario());
    SampleBus::presetVario(*simulator);

    thread = new QThread;
    worker = new SerialPortWrapper;
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &SerialPortWrapper::start);
    values = std::make_unique<Received>(worker, &SerialPortWrapper::MorlinkValuesLoaded);
    errors = std::make_unique<Received>(worker, &SerialPortWrapper::MorlinkError);
    confirmations = std::make_unique<Received>(worker, &SerialPortWrapper::MorlinkCommandConfirmed);
    percents = std::make_unique<Received>(worker, &SerialPortWrapper::percentageChanged);
    merged = 0;
    thread->start(QThread::HighPriority);

    ErrorCode opened = -1;
    QMetaObject::invokeMethod(worker, "setSerialPort", Qt::BlockingQueuedConnection,
        Q_RETURN_ARG(ErrorCode, opened), Q_ARG(QString, simulator->portName()));
    QCOMPARE(opened, 0);
    QVERIFY(wait([this] { return worker->deviceState(VarioId) == Device::Present; }));
}

void TestMorlinkConfig::cleanup()
{
    thread->requestInterruption();
    thread->quit();
    QVERIFY(thread->wait(5000));
    values.reset();
    errors.reset();
    confirmations.reset();
    percents.reset();
    delete worker;
    delete thread;
    worker = nullptr;
    thread = nullptr;
    simulator.reset();
    window.clear();
    setProgressPercent(0);
}

bool TestMorlinkConfig::wait(const std::function<bool()>& condition, int timeoutMs)
{
    return BusSimulator::waitFor(
        [&] {
            mergeReported();
            return condition();
        },
        timeoutMs);
}

void TestMorlinkConfig::openWindow()
{
    const Vector<Device> devices = worker->devices();
    for (int i = 0; i < devices.count(); ++i) {
        if (devices[i].id == VarioId)
            QCOMPARE(window.loadPage(devices[i], 1, nullptr, true), Error::Ok);
    }
    QCOMPARE(window.address, VarioId);
}

void TestMorlinkConfig::activate(const DeviceSettings& settings)
{
    QVERIFY(QMetaObject::invokeMethod(
        worker, "setActiveDevice", Qt::QueuedConnection, Q_ARG(DeviceSettings, settings)));
}

void TestMorlinkConfig::write(const DevParamVector& params)
{
    QVERIFY(QMetaObject::invokeMethod(
        worker, "MorlinkDeviceWrite", Qt::QueuedConnection, Q_ARG(DevParamVector, params)));
}

void TestMorlinkConfig::mergeReported()
{
    for (; merged < values->count(); ++merged) {
        for (const DevParamMap& param : values->at(merged).at(0).value<DevParamVector>()) {
            if (DevParamMap* target = window.findParamByAddress(param.address))
                *target = param;
        }
    }
}

bool TestMorlinkConfig::allLoaded()
{
    for (int i = 0; i < window.paramCount(); ++i) {
        if (!window.paramAt(i)->has(DevParamMap::Loaded))
            return false;
    }
    return window.paramCount() > 0;
}

int TestMorlinkConfig::requestsOfType(char type) const
{
    int count = 0;
    for (const QByteArray& request : simulator->requests())
        count += request.size() > 1 && request[1] == type;
    return count;
}

void TestMorlinkConfig::readsThePage()
{
    openWindow();
    activate(window);
    QVERIFY(wait(
        [this] { return allLoaded() && !percents->isEmpty() && percents->firstArguments().last() == 100; }));
    QVERIFY(errors->isEmpty());

    QCOMPARE(window.findParam(1)->intValue(), 150);
    QCOMPARE(window.findParam(2)->intValue(), -200);
    QCOMPARE(window.findParam(3)->intValue(), 1);
    QCOMPARE(window.findParam(6)->floatValue(), 1013.25f);
    QCOMPARE(window.findParam(7)->intValue(), 1234);
    QCOMPARE(window.findParam(8)->intValue(), -15);
    QCOMPARE(window.findParam(9)->intValue(), 3600);
    QCOMPARE(window.findParam(10)->value, 0x20240601);
    QCOMPARE(window.findParam(13)->intValue(), 2);
    // With the tone on, its volume shows; the page's rules work on the read values.
    QVERIFY(window.isItemVisible(window.item(5)));
    // Every request and its answer fitted the bus packets.
    for (const QByteArray& request : simulator->requests())
        QVERIFY(request.size() <= 30);
    for (const QByteArray& answer : simulator->answers())
        QVERIFY(answer.size() <= 30);
    QVERIFY(requestsOfType('W') >= 2);
}

void TestMorlinkConfig::writesAValue()
{
    openWindow();
    activate(window);
    QVERIFY(wait([this] { return allLoaded(); }));

    // The user sets the climb threshold to 250; a parameter the window never
    // read (a fresh copy without a value) is refused instead of written as 0.
    DevParamMap* climb = window.findParam(1);
    climb->storeBytes(250);
    climb->set(DevParamMap::WriteRequested);
    DevParamMap unread = *window.findParam(4);
    unread.set(DevParamMap::Loaded, false);
    write({ unread, *climb });
    QVERIFY(wait([this] { return simulator->registers(VarioId, 16, 2) == hex("FA 00"); }));
    QVERIFY(wait([this] { return !window.findParam(1)->has(DevParamMap::WriteRequested); }));
    QCOMPARE(window.findParam(1)->intValue(), 250);
    QVERIFY(wait([this] { return percents->firstArguments().last() == 100; }));
    for (const SimulatedWrite& written : simulator->writes())
        QVERIFY(
            written.address != 21 && !(written.address < 21 && written.address + written.bytes.size() > 21));
    QCOMPARE(simulator->registers(VarioId, 21, 1), hex("07"));

    // A float goes to the device as its bits.
    DevParamMap* pressure = window.findParam(6);
    pressure->setFloatValue(998.5f);
    write({ *pressure });
    QVERIFY(wait([this] { return simulator->registers(VarioId, 24, 4) == hex("00 A0 79 44"); }));
    QVERIFY(errors->isEmpty());
}

void TestMorlinkConfig::writeWhileAReadIsOnTheBus_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::newRow("the value is read again") << true;
    QTest::newRow("the value is read for the first time") << false;
}

// Fault: the answer to a read that was on the bus when the user changed a
// value replaced that value with the device's old one, and the write was
// never sent.
void TestMorlinkConfig::writeWhileAReadIsOnTheBus()
{
    QFETCH(bool, loaded);
    openWindow();
    window.setRefreshPeriod(300, false);
    DevParamMap climb = *window.findParam(1);
    QCOMPARE(climb.address, quint16(16));
    climb.set(DevParamMap::Loaded);
    climb.storeBytes(250);
    climb.set(DevParamMap::WriteRequested);
    std::atomic<bool> armed { !loaded };
    // The user's change reaches the worker while the device's answer to a
    // read of the register is on its way.
    connect(
        simulator.get(), &BusSimulator::answerSent, this,
        [&](const QByteArray& packet) {
            const int items = MorlinkPacket::ReadHeadSize + 1;
            if (packet.size() < items + 3 || packet[1] != 'W')
                return;
            bool coversClimb = false;
            for (int at = items; at + 3 <= packet.size(); at += 3 + quint8(packet[at + 2])) {
                const int address = quint8(packet[at]) | quint8(packet[at + 1]) << 8;
                coversClimb = coversClimb || (address <= 16 && 16 < address + quint8(packet[at + 2]));
            }
            if (coversClimb && armed.exchange(false)) {
                QMetaObject::invokeMethod(
                    worker, "MorlinkDeviceWrite", Qt::QueuedConnection, Q_ARG(DevParamVector, { climb }));
            }
        },
        Qt::DirectConnection);
    activate(window);
    if (loaded) {
        QVERIFY(wait([this] { return allLoaded(); }));
        armed = true;
    }
    QVERIFY(wait([this] { return simulator->registers(VarioId, 16, 2) == hex("FA 00"); }));
    QVERIFY(!armed);
    QVERIFY(wait([this] {
        return window.findParam(1)->intValue() == 250 && !window.findParam(1)->has(DevParamMap::WriteRequested);
    }));
    QVERIFY(errors->isEmpty());
}

void TestMorlinkConfig::runsACommand()
{
    openWindow();
    activate(window);
    QVERIFY(wait([this] { return allLoaded(); }));

    const DevCommand* reset = window.findCommand(1);
    int result = -1;
    QVERIFY(QMetaObject::invokeMethod(worker, "MorlinkDeviceExecCommand", Qt::BlockingQueuedConnection,
        Q_RETURN_ARG(int, result), Q_ARG(int, reset->address), Q_ARG(int, 1), Q_ARG(int, reset->size)));
    QCOMPARE(result, 0);
    QVERIFY(wait([this] { return !confirmations->isEmpty(); }));
    QCOMPARE(confirmations->firstArguments(), QVariantList { 256 });
    QCOMPARE(simulator->registers(VarioId, 256, 1), hex("01"));
    QCOMPARE(simulator->writes().last().address, quint16(256));
    QVERIFY(errors->isEmpty());
}

void TestMorlinkConfig::failures_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");

    QTest::newRow("stops answering mid-read") << 0 << QStringLiteral("Morlink: Device disconnected");
    QTest::newRow("read error") << 1 << QStringLiteral("Morlink: Error reading device");
    QTest::newRow("write error") << 2 << QStringLiteral("Morlink: Error writing device");
}

void TestMorlinkConfig::failures()
{
    QFETCH(int, failure);
    QFETCH(QString, message);

    openWindow();
    if (failure == 0) {
        // The device answers the first read, then nothing more: the
        // simulator falls silent in its own thread, before its next answer.
        connect(
            simulator.get(), &BusSimulator::answerSent, this,
            [this](const QByteArray& packet) {
                if (packet.size() > 1 && packet[1] == 'W')
                    simulator->setSilent(VarioId, true);
            },
            Qt::DirectConnection);
    } else if (failure == 1) {
        simulator->setReadStatus(1);
    }
    activate(window);
    if (failure == 2) {
        QVERIFY(wait([this] { return allLoaded(); }));
        simulator->setWriteStatus(3);
        DevParamMap* volume = window.findParam(4);
        volume->storeBytes(9);
        write({ *volume });
    }
    QVERIFY(wait([this] { return !errors->isEmpty(); }, 20000));
    QCOMPARE(errors->firstArguments(), QVariantList { message });
    if (failure == 0) {
        // What came before the silence arrived; the rest never did.
        QVERIFY(window.findParam(1)->has(DevParamMap::Loaded));
        QVERIFY(!allLoaded());
    }
    if (failure == 2)
        QCOMPARE(simulator->registers(VarioId, 21, 1), hex("07"));

    // The cycle stopped: no more reads or writes go to the device. What was
    // on its way when the error came is counted first, as a busy machine may
    // let the device's thread read it only now.
    const int settled = simulator->masterFrames();
    QVERIFY(wait([&] { return simulator->masterFrames() > settled + 5; }));
    const int requests = requestsOfType('W') + requestsOfType('T');
    const int frames = simulator->masterFrames();
    QVERIFY(wait([&] { return simulator->masterFrames() > frames + 30; }));
    QCOMPARE(requestsOfType('W') + requestsOfType('T'), requests);
    QCOMPARE(errors->count(), 1);
}

// Fault mended: without its port the cycle waited for good, and its window
// with it. It fails at once and says why.
void TestMorlinkConfig::withoutThePort_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("lost while reading") << QStringLiteral("lost");
    QTest::newRow("lost before the window opened") << QStringLiteral("lost before");
    QTest::newRow("closed on purpose") << QStringLiteral("closed");
}

void TestMorlinkConfig::withoutThePort()
{
    QFETCH(QString, how);
    openWindow();
    if (how == QLatin1String("lost")) {
        // The worker takes the device, then finds the line gone, before it reads anything.
        whileThreadHeld(worker, [&] {
            activate(window);
            simulator->close();
        });
    } else {
        if (how == QLatin1String("closed")) {
            ErrorCode closed = -1;
            QMetaObject::invokeMethod(worker, "setSerialPort", Qt::BlockingQueuedConnection,
                Q_RETURN_ARG(ErrorCode, closed), Q_ARG(QString, QString()));
            QCOMPARE(closed, 0);
        } else {
            simulator->close();
        }
        QVERIFY(wait([this] { return !worker->isPortOpen(); }));
        activate(window);
    }
    QVERIFY(wait([this] { return !errors->isEmpty(); }));
    QCOMPARE(errors->count(), 1);
    QString expected = QStringLiteral("Morlink: The device cannot be read, the serial port is closed.");
    if (how != QLatin1String("closed")) {
        // In plain words, naming the port.
        expected = QStringLiteral("Morlink: The device cannot be read, the serial port was lost: The serial port %1 "
                                  "was closed or unplugged.")
                       .arg(worker->portName());
    }
    QCOMPARE(errors->firstArguments(), QVariantList { expected });
    QVERIFY(!allLoaded());
}

void TestMorlinkConfig::closingStopsTheCycle()
{
    openWindow();
    // The display page re-reads its live values every 500 ms.
    QCOMPARE(window.loadPage(SampleBus::recordOf(SampleBus::vario()), 2, nullptr, false), Error::Ok);
    activate(window);
    QVERIFY(wait([this] { return allLoaded(); }));
    const int reads = requestsOfType('W');
    simulator->setRegisters(VarioId, 28, hex("E8 03")); // the altitude changes to 1000
    QVERIFY(wait([this] { return window.findParam(7)->intValue() == 1000; }));
    QVERIFY(requestsOfType('W') > reads);

    // Closing hands over an empty definition.
    window.clear();
    activate(window);
    QVERIFY(wait([this] { return !percents->isEmpty() && percents->firstArguments().last() == 100; }));
    const int stopped = requestsOfType('W');
    const int frames = simulator->masterFrames();
    QVERIFY(wait([&] { return simulator->masterFrames() > frames + 60; }));
    QVERIFY(requestsOfType('W') <= stopped + 1);
    QVERIFY(errors->isEmpty());
}

QTEST_GUILESS_MAIN(TestMorlinkConfig)
#include "tst_morlinkconfig.moc"
