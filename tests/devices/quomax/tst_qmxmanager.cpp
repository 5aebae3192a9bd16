#include "core/AppConfig.h"
#include "core/TelemetryFrame.h"
#include "devices/quomax/QMXManager.h"
#include "devices/quomax/QMXMessage.h"
#include "devices/quomax/QMXMessageLink.h"
#include "simulator/BusSimulator.h"
#include "simulator/QuomaxSimulator.h"
#include "storage/DatabaseManager.h"
#include "telemetry/TelemetryData.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/storage/LibraryFixture.h"

#include <QMutex>
#include <QtTest>

#include <memory>

namespace {

constexpr quint32 TerminalId = 0x00075000;
constexpr quint32 PowerId = 0x00071234; // a device the terminal has seen
constexpr quint32 TempId = 0x00085678;

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

DatabaseManager* database()
{
    return AppConfig::instance().database;
}

// The bus messages of the worker, to see what it counted as port errors.
QMutex messagesMutex;
QStringList busMessages;
QtMessageHandler previousHandler = nullptr;

void captureMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "voltrim.bus") == 0) {
        QMutexLocker lock(&messagesMutex);
        busMessages.append(message);
    }
    previousHandler(type, context, message);
}

QByteArray dataRecord(quint32 id, const QVector<SimulatedSample>& samples, quint32 time)
{
    return QuomaxFlashImage::record(
        0xB0, BusSimulator::recordBody(id, BusSimulator::DataKind, BusSimulator::dataPayload(samples)), time);
}

QByteArray textRecord(quint32 id, quint8 param, const QByteArray& label, const QByteArray& unit, quint32 time)
{
    return QuomaxFlashImage::record(0xA0,
        BusSimulator::recordBody(id, BusSimulator::TextKind, BusSimulator::textPayload(param, label, unit)),
        time);
}

// FLIGHT1 holds two samples of two parameters, a parameter the terminal has
// no description for, and a record of a type that carries no telemetry.
// FLIGHT2 stands behind a hole in the table and is long enough for several requests.
QuomaxFlashImage sampleImage()
{
    QuomaxFlashImage image;
    image.addSensorBlock(PowerId, { { 0, "Power box", "" }, { 1, "Voltage", "V" }, { 2, "Current", "A" } });
    image.addSensorBlock(TempId, { { 0, "Thermo", "" }, { 3, "Temp", "C" } });
    const QByteArray flight1 = dataRecord(PowerId, { { 1, 1, 2, 1234 }, { 2, 1, 1, 56 } }, 71000)
        + QuomaxFlashImage::record(0xC0, hex("01 02 03"), 71500)
        + dataRecord(PowerId, { { 1, 1, 2, 1180 }, { 2, 1, 1, 61 } }, 72000)
        + textRecord(PowerId, 5, "Altitude", "m", 72000) + dataRecord(PowerId, { { 5, 1, 0, 120 } }, 73000);
    image.addFile(
        4, QuomaxFile { "FLIGHT1", flight1, QuomaxFlashImage::dosDateTime(2023, 5, 17, 14, 3, 22) });
    image.addHole(4);
    QByteArray flight2;
    for (quint32 i = 0; i < 400; ++i)
        flight2 += dataRecord(TempId, { { 3, 1, 1, qint32(200 + i) } }, 500 + 100 * i);
    // Month and day 0 count as 1.
    image.addFile(4, QuomaxFile { "FLIGHT2", flight2, QuomaxFlashImage::dosDateTime(2024, 0, 0, 9, 30, 0) });
    image.addFile(2, QuomaxFile { "BEEP.WAV", QByteArray(1000, 'b'), 0 });
    image.addFile(2, QuomaxFile { "HORN.WAV", QByteArray(10, 'h'), 0 });
    image.build();
    return image;
}

QString names(const QVariant& items)
{
    QStringList list;
    for (const SoundFatItem_t& item : items.value<SoundFATVector>())
        list << item.nameText();
    return list.join(QLatin1Char(','));
}

// The samples of one parameter as "time:raw/decimals".
QStringList samples(const TelemetryDataPackage& package, quint32 id, int param)
{
    QStringList list;
    const TelemetrySensor* sensor = package.findSensor(id);
    const TelemetryVar* var = sensor ? sensor->findVar(param) : nullptr;
    if (!var)
        return { QStringLiteral("missing") };
    for (const TelemetryValue& value : var->values())
        list << QStringLiteral("%1:%2/%3").arg(value.timestamp()).arg(value.raw()).arg(value.decimals());
    return list;
}

} // namespace

class TestQMXManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // First, before any package was made in this process.
    void downloadWithoutAPortIsAnswered();
    void reportsTheTerminalAndSubscribes();
    void liveItemsBecomeFrames();
    void directoryAndDownload();
    void downloadFailures();
    void failedMidDownload_data();
    void failedMidDownload();
    void hostileEntryLength();
    void recordingsWithoutSamplesAreRefused();
    void failedDirectoryGivesEmptyLists();
    void directoryRequestWaitsForTheTerminal();

private:
    // Starts the worker in the terminal state on the simulator's port.
    void start(const QuomaxFlashImage& image, QuomaxSimulator::Fault fault = QuomaxSimulator::NoFault);
    bool terminalListed() const;
    void requestDirectory();
    QVariantList download(const QVector<int>& rows);

    Library library;
    std::unique_ptr<QuomaxSimulator> simulator;
    std::unique_ptr<SerialWorkerThread> serial;
    SerialPortWrapper* worker = nullptr;
    QMXManager* manager = nullptr;
    std::unique_ptr<Received> records;
    std::unique_ptr<Received> sounds;
    std::unique_ptr<Received> loaded;
};

void TestQMXManager::initTestCase()
{
    QVERIFY(database());
    QVERIFY(AppConfig::instance().databaseOk);
    previousHandler = qInstallMessageHandler(captureMessages);
    QLoggingCategory::setFilterRules(QStringLiteral("voltrim.bus.debug=true"));
}

void TestQMXManager::init()
{
    database()->deleteSensors();
    QMutexLocker lock(&messagesMutex);
    busMessages.clear();
}

void TestQMXManager::cleanup()
{
    records.reset();
    sounds.reset();
    loaded.reset();
    if (serial)
        QVERIFY(serial->stop());
    serial.reset();
    simulator.reset();
}

void TestQMXManager::start(const QuomaxFlashImage& image, QuomaxSimulator::Fault fault)
{
    // Every object exists before anything can fail, so a test goes on to
    // its own failure instead of a crash.
    simulator = std::make_unique<QuomaxSimulator>(image);
    simulator->setFault(fault);
    serial = std::make_unique<SerialWorkerThread>();
    worker = serial->worker();
    manager = qobject_cast<QMXManager*>(worker->deviceManager(1));
    QVERIFY(manager);
    records = std::make_unique<Received>(manager, &QMXManager::recordsLoaded);
    sounds = std::make_unique<Received>(manager, &QMXManager::soundFilesLoaded);
    loaded = std::make_unique<Received>(manager, &QMXManager::QuomaxLogItemsLoaded);
    QCOMPARE(manager->managerName(), QStringLiteral("QMXMode"));
    QVERIFY(simulator->open());
    QMetaObject::invokeMethod(worker, "setQMXMode", Q_ARG(bool, true));
    QCOMPARE(serial->openPort(simulator->portName()), 0);
}

bool TestQMXManager::terminalListed() const
{
    const Vector<Device> list = worker->devices();
    for (int i = 0; i < list.count(); ++i) {
        if (list[i].kind == Device::QuomaxTerminal)
            return true;
    }
    return false;
}

void TestQMXManager::requestDirectory()
{
    const int before = records->count();
    QMetaObject::invokeMethod(manager, "readQuomaxFATRequest");
    QVERIFY(BusSimulator::waitFor([&] { return sounds->count() > before; }, 10000));
}

QVariantList TestQMXManager::download(const QVector<int>& rows)
{
    const int before = loaded->count();
    QMetaObject::invokeMethod(manager, "readQuomaxLogItems", Q_ARG(QVector<int>, rows));
    if (!BusSimulator::waitFor([&] { return loaded->count() > before; }, 15000))
        return {};
    return loaded->at(before);
}

void TestQMXManager::downloadWithoutAPortIsAnswered()
{
    // The dialog waits for this answer; a list that cannot cross to its
    // thread would leave it waiting for good.
    serial = std::make_unique<SerialWorkerThread>();
    manager = qobject_cast<QMXManager*>(serial->worker()->deviceManager(1));
    QVERIFY(manager);
    loaded = std::make_unique<Received>(manager, &QMXManager::QuomaxLogItemsLoaded);
    const QVariantList result = download({ 0 });
    QCOMPARE(result.size(), 2);
    QCOMPARE(result.at(0).toInt(), QMXManager::PortClosed);
    QVERIFY(result.at(1).value<QVector<TelemetryDataPackage>>().isEmpty());
}

void TestQMXManager::reportsTheTerminalAndSubscribes()
{
    start(sampleImage());
    QVERIFY(BusSimulator::waitFor([&] { return terminalListed(); }, 10000));
    QCOMPARE(simulator->lineSpeed(), 250000);

    const Vector<Device> list = worker->devices();
    QCOMPARE(list.count(), quint16(1));
    const Device& terminal = list[0];
    // The terminal reports its full product name; it is listed under the short one.
    QCOMPARE(QByteArray(terminal.name), QByteArray("Quomax"));
    QCOMPARE(terminal.id, TerminalId);
    QCOMPARE(terminal.hw, quint16(0x0301));
    QCOMPARE(terminal.versionMajor, quint8(0x12));
    QCOMPARE(terminal.versionMinor, quint8(3));
    QCOMPARE(terminal.protocol, quint8(1));
    QCOMPARE(terminal.state, qint32(Device::Present));
    QCOMPARE(worker->deviceState(TerminalId), int(Device::Present));

    // One identification, then the subscription to the live items, once.
    QVERIFY(BusSimulator::waitFor([&] { return simulator->requestFrames().size() >= 2; }, 5000));
    const QVector<QByteArray> frames = simulator->requestFrames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].mid(5, 1), hex("02"));
    QCOMPARE(frames[1].left(22), hex("3E 02 18 00 0F 16 41 01 00 01 42 01 00 01 45 01 00 01 47 01 00 01"));
    QCOMPARE(frames[1], QMXManager::itemRequest());
    QVERIFY(QMXMessage::crcHolds(reinterpret_cast<const quint8*>(frames[1].constData()), frames[1].size()));

    // The terminal keeps the worker in its state while it answers: the next identification comes after a
    // longer silence than the state allows, and still at the terminal's speed.
    QVERIFY(BusSimulator::waitFor([&] { return simulator->requestFrames().size() >= 3; }, 10000));
    QCOMPARE(simulator->requestFrames()[2].mid(5, 1), hex("02"));
    QCOMPARE(simulator->lineSpeed(), 250000);
    QVERIFY(terminalListed());
}

void TestQMXManager::liveItemsBecomeFrames()
{
    start(sampleImage());
    QVERIFY(BusSimulator::waitFor([&] { return terminalListed(); }, 10000));
    Received frames(worker, &SerialPortWrapper::telemetryReceived);

    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    simulator->sendItems(QuomaxSimulator::item('A', hex("0F 47 01 02 03"))
        + QuomaxSimulator::item('E', hex("99")) + QuomaxSimulator::item('G', hex("0F 48")));
    QVERIFY(BusSimulator::waitFor([&] { return frames.count() == 2; }, 5000));
    const QByteArray first = frames.at(0).value(0).toByteArray();
    const QByteArray second = frames.at(1).value(0).toByteArray();
    QCOMPARE(first.mid(TelemetryFrame::TimeSize), hex("00 0F 47 01 02 03"));
    QCOMPARE(second.mid(TelemetryFrame::TimeSize), hex("00 0F 48"));
    QCOMPARE(TelemetryFrame::receiveTime(first), TelemetryFrame::receiveTime(second));
    QVERIFY(TelemetryFrame::receiveTime(first) >= before);

    // An item that claims more data than its frame holds is dropped, and the items after it.
    simulator->sendItems(QuomaxSimulator::item('B', hex("11")) + hex("47 09 00 01 02")
        + QuomaxSimulator::item('A', hex("22")));
    simulator->sendItems(QByteArray()); // a list without items
    // A good list sent afterwards comes through the same way, after anything the lists before it gave.
    simulator->sendItems(QuomaxSimulator::item('B', hex("44")));
    QVERIFY(BusSimulator::waitFor([&] { return frames.count() >= 4; }, 5000));
    serial->sync();
    QCOMPARE(frames.count(), 4);
    QCOMPARE(frames.at(2).value(0).toByteArray().mid(TelemetryFrame::TimeSize), hex("00 11"));
    QCOMPARE(frames.at(3).value(0).toByteArray().mid(TelemetryFrame::TimeSize), hex("00 44"));
}

void TestQMXManager::directoryAndDownload()
{
    start(sampleImage());
    QStringList order;
    QObject context; // the connections end with this function
    connect(manager, &QMXManager::recordsLoaded, &context, [&] { order << "records"; });
    connect(manager, &QMXManager::soundFilesLoaded, &context, [&] { order << "sounds"; });
    requestDirectory();
    QVERIFY(BusSimulator::waitFor([&] { return order.size() == 2; }, 5000));
    QCOMPARE(order, QStringList({ "records", "sounds" }));
    QCOMPARE(names(records->at(0).value(0)), QStringLiteral("FLIGHT1,FLIGHT2"));
    QCOMPARE(names(sounds->at(0).value(0)), QStringLiteral("BEEP.WAV,HORN.WAV"));

    // What the dialog does with the directory: the terminal's sensors go to the sensors table.
    const QVector<SensorDefaults> descriptions = worker->terminalSensorDefaults();
    QCOMPARE(descriptions.size(), 5);
    for (const SensorDefaults& row : descriptions)
        QVERIFY(database()->insertSensor(row));

    // The second recording first: rows name recordings, holes in the table notwithstanding.
    const QVariantList result = download({ 1, 0 });
    QCOMPARE(result.size(), 2);
    QCOMPARE(result.at(0).toInt(), 0);
    const QVector<TelemetryDataPackage> logs = result.at(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 2);

    const TelemetryDataPackage& flight2 = logs[0];
    QCOMPARE(flight2.name(), QStringLiteral("FLIGHT2"));
    QCOMPARE(flight2.date(), QDateTime(QDate(2024, 1, 1), QTime(9, 30)));
    QVERIFY(flight2.isUnsaved());
    QCOMPARE(flight2.sensors().size(), 1);
    QCOMPARE(flight2.findSensor(TempId)->name(), QStringLiteral("Thermo"));
    const QStringList temperatures = samples(flight2, TempId, 3);
    QCOMPARE(temperatures.size(), 400);
    QCOMPARE(temperatures.first(), QStringLiteral("0:200/1"));
    QCOMPARE(temperatures.last(), QStringLiteral("39900:599/1"));
    QCOMPARE(flight2.duration(), 39900.0);

    const TelemetryDataPackage& flight1 = logs[1];
    QCOMPARE(flight1.name(), QStringLiteral("FLIGHT1"));
    QCOMPARE(flight1.date(), QDateTime(QDate(2023, 5, 17), QTime(14, 3, 22)));
    const TelemetrySensor* power = flight1.findSensor(PowerId);
    QVERIFY(power);
    QCOMPARE(power->name(), QStringLiteral("Power box"));
    QCOMPARE(power->findVar(1)->label(), QStringLiteral("Voltage"));
    QCOMPARE(power->findVar(1)->unit(), QStringLiteral("V"));
    QCOMPARE(samples(flight1, PowerId, 1), QStringList({ "0:1234/2", "1000:1180/2" }));
    QCOMPARE(samples(flight1, PowerId, 2), QStringList({ "0:56/1", "1000:61/1" }));
    QCOMPARE(power->findVar(5)->label(), QStringLiteral("Altitude"));
    QCOMPARE(samples(flight1, PowerId, 5), QStringList({ "2000:120/0" }));

    // The parameter the recording named itself was stored from the serial thread's own connection.
    SensorDefaults altitude;
    QVERIFY(Library::settled(database()));
    QVERIFY(database()->getSensor(PowerId, 5, altitude));
    QCOMPARE(altitude.label, QStringLiteral("Altitude"));
    QCOMPARE(altitude.unit, QStringLiteral("m"));
}

void TestQMXManager::downloadFailures()
{
    start(sampleImage());
    requestDirectory();
    for (const SensorDefaults& row : worker->terminalSensorDefaults())
        database()->insertSensor(row);

    // A row past the last recording ends the download; the recordings before it are delivered.
    QVariantList result = download({ 0, 2, 1 });
    QCOMPARE(result.at(0).toInt(), 2);
    QVector<TelemetryDataPackage> logs = result.at(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 1);
    QCOMPARE(logs[0].name(), QStringLiteral("FLIGHT1"));

    // Nothing asked for: success without a read of the flash (the terminal's
    // identification goes on meanwhile).
    simulator->clearRequests();
    result = download({});
    QCOMPARE(result.at(0).toInt(), 0);
    QVERIFY(result.at(1).value<QVector<TelemetryDataPackage>>().isEmpty());
    QCOMPARE(simulator->requestCount(QMXMessage::Entries, QMXMessage::SectorsTag), 0);

    int code = -1;
    QByteArray bytes = "unset";
    QMetaObject::invokeMethod(
        manager, [&] { bytes = manager->readLogItem(5, 0, &code); }, Qt::BlockingQueuedConnection);
    QCOMPARE(code, 1);
    QVERIFY(bytes.isEmpty());
    QMetaObject::invokeMethod(
        manager, [&] { bytes = manager->readLogItem(2, 2, &code); }, Qt::BlockingQueuedConnection);
    QCOMPARE(code, 2);
    QVERIFY(bytes.isEmpty());
}

void TestQMXManager::failedMidDownload_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("reason");
    QTest::newRow("terminal silent") << int(QuomaxSimulator::Silent) << int(QMXMessageLink::AttemptsFailed)
                                     << "The Quomax terminal did not deliver recording FLIGHT2.";
    QTest::newRow("stand-in unplugged") << int(QuomaxSimulator::Unplug) << QMXManager::PortLost
                                        << "The serial port was lost while recording FLIGHT2 was read.";
}

// Fault: a failed download said only "error 4": no recording named, no word
// of the port that was lost.
void TestQMXManager::failedMidDownload()
{
    QFETCH(int, fault);
    QFETCH(int, result);
    QFETCH(QString, reason);
    start(sampleImage());
    requestDirectory();
    Received failures(manager, &QMXManager::downloadFailed);
    // FLIGHT2 takes several sector requests: the terminal answers the first
    // only. Held so that no identification of the terminal comes in between.
    const int before = loaded->count();
    whileThreadHeld(worker, [&] {
        simulator->setFault(QuomaxSimulator::Fault(fault), -1, 1);
        QMetaObject::invokeMethod(manager, "readQuomaxLogItems", Q_ARG(QVector<int>, QVector<int>({ 1 })));
    });
    QVERIFY(BusSimulator::waitFor([&] { return loaded->count() > before; }, 15000));
    const QVariantList loadedNow = loaded->at(before);
    QCOMPARE(loadedNow.at(0).toInt(), result);
    QCOMPARE(failures.count(), 1);
    QCOMPARE(failures.at(0), QVariantList({ reason }));
    if (fault == QuomaxSimulator::Silent)
        QVERIFY(simulator->requestCount(QMXMessage::Entries, QMXMessage::SectorsTag) >= 7);
    else
        QVERIFY(BusSimulator::waitFor([&] { return !worker->isPortOpen(); }, 10000));
    SensorDefaults row;
    QVERIFY(Library::settled(database()));
    QVERIFY(!database()->getSensor(TempId, 0, row));
}

void TestQMXManager::hostileEntryLength()
{
    QuomaxFlashImage image;
    QuomaxFile huge { "HUGE", QByteArray(600, '\xF0') };
    // The length comes from the terminal; it must not size the download.
    huge.declaredLength = 0xFFFFFF00;
    image.addFile(4, huge);
    image.build();
    start(image);
    requestDirectory();
    QCOMPARE(names(records->at(0).value(0)), QStringLiteral("HUGE"));
    simulator->clearRequests();
    const QVariantList result = download({ 0 });
    QCOMPARE(result.at(0).toInt(), int(QMXFlashReader::OutsideDataArea));
    QVERIFY(result.at(1).value<QVector<TelemetryDataPackage>>().isEmpty());
    QCOMPARE(simulator->requestCount(QMXMessage::Entries, QMXMessage::SectorsTag), 0);
}

void TestQMXManager::recordingsWithoutSamplesAreRefused()
{
    QuomaxFlashImage image;
    image.addSensorBlock(PowerId, { { 0, "Power box", "" }, { 1, "Voltage", "V" } });
    image.addFile(4, QuomaxFile { "FLIGHT1", dataRecord(PowerId, { { 1, 1, 2, 1234 } }, 71000) });
    // Records, but none with a sample: a parameter's description and a record of another kind.
    image.addFile(4,
        QuomaxFile { "SETUP",
            textRecord(PowerId, 5, "Altitude", "m", 72000)
                + QuomaxFlashImage::record(0xC0, hex("01 02"), 72500) });
    image.build();
    start(image);
    requestDirectory();
    QCOMPARE(names(records->at(0).value(0)), QStringLiteral("FLIGHT1,SETUP"));
    for (const SensorDefaults& row : worker->terminalSensorDefaults())
        QVERIFY(database()->insertSensor(row));
    Received refusals(manager, &QMXManager::logsRefused);
    const QVariantList result = download({ 1, 0 });
    QCOMPARE(result.value(0).toInt(), 0);
    // The recording with samples is delivered; the other is named with the reason instead of becoming an
    // empty log.
    const QVector<TelemetryDataPackage> logs = result.value(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 1);
    QCOMPARE(logs[0].name(), QStringLiteral("FLIGHT1"));
    QCOMPARE(refusals.count(), 1);
    QCOMPARE(refusals.at(0).value(0).toStringList(), QStringList({ "Recording SETUP holds no samples." }));
}

void TestQMXManager::failedDirectoryGivesEmptyLists()
{
    QuomaxFlashImage image = sampleImage();
    image.setActiveFat(1, 0);
    image.build();
    start(image);
    requestDirectory();
    QCOMPARE(records->count(), 1);
    QCOMPARE(names(records->at(0).value(0)), QString());
    QCOMPARE(names(sounds->at(0).value(0)), QString());
}

void TestQMXManager::directoryRequestWaitsForTheTerminal()
{
    start(sampleImage(), QuomaxSimulator::Silent);
    QMetaObject::invokeMethod(manager, "readQuomaxFATRequest");
    // Unanswered identifications every 2000 ms of pass time; the request waits.
    QVERIFY(BusSimulator::waitFor([&] { return simulator->requestCount(QMXMessage::Identify) >= 2; }, 8000));
    serial->sync();
    QVERIFY(records->isEmpty());
    QVERIFY(!terminalListed());
    for (const QByteArray& request : simulator->requests())
        QCOMPARE(request, hex("02"));
    // The manager's own waits time out: no fault of the line, which stays open.
    QVERIFY(worker->isPortOpen());
    {
        QMutexLocker lock(&messagesMutex);
        for (const QString& line : qAsConst(busMessages))
            QVERIFY2(!line.contains(QLatin1String("TimeoutError")), qPrintable(line));
    }

    simulator->setFault(QuomaxSimulator::NoFault);
    QVERIFY(BusSimulator::waitFor([&] { return records->count() == 1; }, 10000));
    QCOMPARE(names(records->at(0).value(0)), QStringLiteral("FLIGHT1,FLIGHT2"));
    QVERIFY(terminalListed());
}

QTEST_GUILESS_MAIN(TestQMXManager)
#include "tst_qmxmanager.moc"
