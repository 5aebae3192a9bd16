#include "core/AppConfig.h"
#include "core/Checksum.h"
#include "devices/poslog/PoslogImporter.h"
#include "devices/poslog/PoslogLink.h"
#include "simulator/BusSimulator.h"
#include "simulator/PoslogSimulator.h"
#include "storage/DatabaseManager.h"
#include "telemetry/TelemetryData.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/devices/fixtures/TestTiming.h"
#include "tests/storage/LibraryFixture.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

constexpr quint32 ModuleId = PoslogSimulator::ModuleId;
constexpr int LatitudeParam = 2;
const QDate firstDay(2024, 6, 3);
const QDate secondDay(2024, 7, 9);

// Track A: 17 messages from 1000; track B: 200 messages from 2000.
SimulatedTrack trackA()
{
    return SimulatedTrack::make(1000, 5, firstDay, QTime(10, 15, 2), 17);
}

SimulatedTrack trackB()
{
    return SimulatedTrack::make(2000, 6, secondDay, QTime(8, 0, 0), 200);
}

// The module as the importer identified it.
Device poslogModule()
{
    Device module;
    Device::init(module);
    module.id = ModuleId;
    module.setName("Poslog");
    return module;
}

// Message requests for count messages from first.
int readsOf(const PoslogSimulator& simulator, quint32 first, int count)
{
    int found = 0;
    for (const PoslogSimulator::Request& request : simulator.requests()) {
        const auto* bytes = reinterpret_cast<const quint8*>(request.packet.constData());
        if (bytes[3] == PoslogLink::ReadMemory && readLittleEndian(bytes + 4, 4) == first
            && int(readLittleEndian(bytes + 8, 2)) == count)
            ++found;
    }
    return found;
}

// Message requests whose range holds that message.
int readsCovering(const PoslogSimulator& simulator, quint32 message)
{
    int found = 0;
    for (const PoslogSimulator::Request& request : simulator.requests()) {
        const auto* bytes = reinterpret_cast<const quint8*>(request.packet.constData());
        const quint32 first = readLittleEndian(bytes + 4, 4);
        if (bytes[3] == PoslogLink::ReadMemory && message >= first
            && message < first + readLittleEndian(bytes + 8, 2))
            ++found;
    }
    return found;
}

int largestRead(const PoslogSimulator& simulator)
{
    int largest = 0;
    for (const PoslogSimulator::Request& request : simulator.requests()) {
        const auto* bytes = reinterpret_cast<const quint8*>(request.packet.constData());
        if (bytes[3] == PoslogLink::ReadMemory)
            largest = qMax(largest, int(readLittleEndian(bytes + 8, 2)));
    }
    return largest;
}

// A log holds every fix of the simulated track in order, one second apart,
// and the impulse of each message (its field / 8 with 3 decimals).
void verifyTrackLog(const TelemetryDataPackage& log, const SimulatedTrack& track, const QString& name)
{
    QCOMPARE(log.name(), name);
    QVERIFY(log.isUnsaved());
    QCOMPARE(log.sensors().size(), 1);
    const TelemetrySensor* sensor = log.findSensor(ModuleId);
    QVERIFY(sensor);
    QCOMPARE(sensor->name(), QStringLiteral("Poslog"));
    const int count = track.sentences.size();
    const TelemetryVar* latitude = sensor->findVar(LatitudeParam);
    QVERIFY(latitude);
    QCOMPARE(latitude->values().size(), count);
    const TelemetryVar* impulse = sensor->findVar(PoslogImporter::ImpulseParam);
    QVERIFY(impulse);
    QCOMPARE(impulse->label(), QStringLiteral("Impulse"));
    QCOMPARE(impulse->unit(), QStringLiteral("ms"));
    QCOMPARE(impulse->values().size(), count);
    for (int i = 0; i < count; ++i) {
        const TelemetryValue& fix = latitude->values().at(i);
        QCOMPARE(fix.timestamp(), qint64(1000 * i));
        QCOMPARE(qRound64((fix.toDouble() - 49.0) * 60000.0), qint64(500 + i));
        const TelemetryValue& pulse = impulse->values().at(i);
        QCOMPARE(pulse.timestamp(), qint64(1000 * i));
        QCOMPARE(pulse.raw(), 100 + i);
        QCOMPARE(pulse.decimals(), 3);
    }
    QCOMPARE(log.duration(), 1000.0 * (count - 1));
}

// Counts the port's warnings about what is written to it while it is not open.
class NotOpenWrites
{
public:
    NotOpenWrites() { previous = qInstallMessageHandler(&NotOpenWrites::handle); }
    ~NotOpenWrites() { qInstallMessageHandler(previous); }
    NotOpenWrites(const NotOpenWrites&) = delete;
    NotOpenWrites& operator=(const NotOpenWrites&) = delete;

    int count() const { return counted.loadRelaxed(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QLatin1String("device not open")))
            counted.ref();
        previous(type, context, message);
    }

    static inline QAtomicInt counted;
    static inline QtMessageHandler previous = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(QVector<TelemetryDataPackage>)
Q_DECLARE_METATYPE(SimulatedTrack)

class TestPoslogImporter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // First, before any package was made in this process.
    void nothingToDownload();
    void detectionAndTrackList();
    void moduleWithoutTracks();
    void hugeTrackIsRefused();
    void repeatedHeadersAreListedOnce();
    void versionWithoutIdentity();
    void silentModule();
    void importWithLostReplies();
    void everyTrackLengthOnce_data();
    void everyTrackLengthOnce();
    void manyMissingMessagesAreReadInBlocks();
    void lostFirstReplyOfABlock();
    void cancelAndLoadAgain();
    void cancelledDownloadLeavesTheModuleFindable();
    void cancelOutsideADownloadLeavesTheLine();
    void moduleLeftAtTheFastSpeed();
    void messageNeverDelivered_data();
    void messageNeverDelivered();
    void trackWithoutFixIsRefused();
    void cursorOfALongerTrack();
    void downloadError();
    void noisyLineEndsTheDownload();
    void portGoneDuringADownload_data();
    void portGoneDuringADownload();
    void portGoneBeforeTheConversion_data();
    void portGoneBeforeTheConversion();
    void requestsWithoutAPort();
    void conversion();
    void trackOutOfOrderStartsAtItsEarliestFix();

private:
    // configure prepares the simulator before the worker first speaks to it.
    void start(
        const QVector<SimulatedTrack>& tracks, const std::function<void(PoslogSimulator&)>& configure = {});
    PoslogRecords readHeaders();
    QVariantList download(const QVector<int>& rows, int timeoutMs = 20000);
    // Lets a download run into a module that has stopped answering message
    // requests, then cancels it.
    void cancelStuckDownload(const QVector<int>& rows);
    bool moduleListed() const;

    Library library;
    std::unique_ptr<PoslogSimulator> simulator;
    std::unique_ptr<SerialWorkerThread> serial;
    SerialPortWrapper* worker = nullptr;
    PoslogImporter* importer = nullptr;
    std::unique_ptr<Received> headers;
    std::unique_ptr<Received> loaded;
    std::unique_ptr<Received> records;
    std::unique_ptr<Received> errors;
    std::unique_ptr<Received> percentages;
    std::unique_ptr<Received> refusals;
};

void TestPoslogImporter::init()
{
    QVERIFY(library.opened);
    QVERIFY(library.database()->deleteSensors());
}

void TestPoslogImporter::cleanup()
{
    headers.reset();
    loaded.reset();
    records.reset();
    errors.reset();
    percentages.reset();
    refusals.reset();
    if (serial)
        QVERIFY(serial->stop());
    serial.reset();
    simulator.reset();
}

void TestPoslogImporter::start(
    const QVector<SimulatedTrack>& tracks, const std::function<void(PoslogSimulator&)>& configure)
{
    simulator = std::make_unique<PoslogSimulator>();
    simulator->setTracks(tracks);
    if (configure)
        configure(*simulator);
    QVERIFY(simulator->open());
    serial = std::make_unique<SerialWorkerThread>();
    worker = serial->worker();
    importer = qobject_cast<PoslogImporter*>(worker->deviceManager(2));
    QVERIFY(importer);
    QCOMPARE(importer->managerName(), QStringLiteral("PoslogImporter"));
    headers = std::make_unique<Received>(importer, &PoslogImporter::headersLoaded);
    loaded = std::make_unique<Received>(importer, &PoslogImporter::recordsLoaded);
    records = std::make_unique<Received>(importer, &PoslogImporter::recordLoaded);
    errors = std::make_unique<Received>(importer, &PoslogImporter::error);
    percentages = std::make_unique<Received>(worker, &SerialPortWrapper::percentageChanged);
    refusals = std::make_unique<Received>(importer, &PoslogImporter::logsRefused);
    QMetaObject::invokeMethod(worker, "setPoslogMode", Q_ARG(bool, true));
    QCOMPARE(serial->openPort(simulator->portName()), 0);
}

PoslogRecords TestPoslogImporter::readHeaders()
{
    const int before = headers->count();
    QMetaObject::invokeMethod(importer, "readHeaders");
    if (!BusSimulator::waitFor([&] { return headers->count() > before; }, 10000))
        return { PoslogRecord() };
    return headers->at(before).value(0).value<PoslogRecords>();
}

QVariantList TestPoslogImporter::download(const QVector<int>& rows, int timeoutMs)
{
    const int before = loaded->count();
    QMetaObject::invokeMethod(importer, "readRecords", Q_ARG(QVector<int>, rows));
    if (!BusSimulator::waitFor([&] { return loaded->count() > before; }, timeoutMs))
        return {};
    return loaded->at(before);
}

void TestPoslogImporter::cancelStuckDownload(const QVector<int>& rows)
{
    QMetaObject::invokeMethod(importer, "readRecords", Q_ARG(QVector<int>, rows));
    // Detection and the fast link set the speed once each; then a pass whose
    // requests went unanswered sets it anew.
    QVERIFY(
        BusSimulator::waitFor([&] { return simulator->requestCount(PoslogLink::SetVariable) >= 3; }, 15000));
    QMetaObject::invokeMethod(importer, "cancelLoading");
    serial->sync();
    simulator->setFault(PoslogSimulator::NoFault);
}

bool TestPoslogImporter::moduleListed() const
{
    const Vector<Device> list = worker->devices();
    for (int i = 0; i < list.count(); ++i) {
        if (list[i].kind == Device::PoslogLogger)
            return true;
    }
    return false;
}

void TestPoslogImporter::detectionAndTrackList()
{
    start({ trackA(), trackB() });
    const PoslogRecords tracks = readHeaders();
    QCOMPARE(tracks.size(), 2);
    QCOMPARE(tracks[0].name, QStringLiteral("2024-06-03_1015_005"));
    QCOMPARE(tracks[0].date, QDateTime(firstDay, QTime(10, 15, 2)));
    QCOMPARE(tracks[0].first, 1000);
    QCOMPARE(tracks[0].count, quint32(17));
    QCOMPARE(tracks[0].trackNumber, quint16(5));
    QCOMPARE(tracks[0].messages.size(), 17);
    QCOMPARE(tracks[1].name, QStringLiteral("2024-07-09_0800_006"));
    QCOMPARE(tracks[1].count, quint32(200));

    // The module is a device of the list.
    QVERIFY(moduleListed());
    const Vector<Device> list = worker->devices();
    QCOMPARE(list.count(), quint16(1));
    const Device& module = list[0];
    QCOMPARE(module.id, ModuleId);
    QCOMPARE(QByteArray(module.name), QByteArray("Poslog"));
    QCOMPARE(module.hw, PoslogSimulator::Hardware);
    QCOMPARE(module.versionMajor, quint8(0x02));
    QCOMPARE(module.versionMinor, quint8(0x13));
    QCOMPARE(module.protocol, quint8(1));
    QCOMPARE(module.state, qint32(Device::Present));

    // Detection at 38400 Bd (the divisor, then probes until one is answered),
    // then the first look at the list and the whole list.
    QStringList sent;
    for (const PoslogSimulator::Request& request : simulator->requests()) {
        QCOMPARE(request.lineSpeed, 38400);
        sent << request.packet.mid(3, request.packet.size() - 5).toHex(' ');
    }
    QCOMPARE(sent.first(), QStringLiteral("06 01 d0 00"));
    QCOMPARE(sent.mid(sent.size() - 5),
        QStringList({ "01 ff", "02", "01 03", "12 ff ff ff ff 00 00 00 00", "12 ff ff ff ff ff 00 00 00" }));
}

void TestPoslogImporter::moduleWithoutTracks()
{
    start({});
    QVERIFY(readHeaders().isEmpty());
    // No whole list after an empty first look.
    QCOMPARE(simulator->requestCount(PoslogLink::GetHeads), 1);
    QVERIFY(errors->isEmpty());
}

void TestPoslogImporter::hugeTrackIsRefused()
{
    // The count comes from the module and would size the track's lists. The
    // module still holds tracks, although the first one is refused.
    SimulatedTrack huge = trackA();
    huge.declaredCount = 0xFFFFFFF0;
    start({ huge, trackB() });
    const PoslogRecords tracks = readHeaders();
    QCOMPARE(tracks.size(), 1);
    QCOMPARE(tracks[0].first, 2000);
}

void TestPoslogImporter::repeatedHeadersAreListedOnce()
{
    // A request sent again because its answer came late is answered twice,
    // and both answers may reach the list: each track is listed once all the
    // same, and downloads once.
    start({ trackA(), trackB() });
    QCOMPARE(readHeaders().size(), 2);
    QVector<QByteArray> sent;
    for (const PoslogSimulator::Request& request : simulator->requests()) {
        if (quint8(request.packet.at(3)) == PoslogLink::GetHeads)
            sent << request.packet;
    }
    QCOMPARE(sent.size(), 2);
    const auto header = [](const SimulatedTrack& track) {
        return PoslogSimulator::recordReply(PoslogLink::GetHeads, track.first,
            quint32(track.sentences.size()), track.kind, track.number, track.headerImpulse, track.date,
            track.sentences.value(0));
    };
    const QByteArray list = header(trackA()) + header(trackB());
    simulator->queueAnswer(sent.at(0) + header(trackA()) + header(trackA()));
    simulator->queueAnswer(sent.at(1) + list + list);
    const PoslogRecords tracks = readHeaders();
    QCOMPARE(tracks.size(), 2);
    QCOMPARE(tracks[0].first, 1000);
    QCOMPARE(tracks[1].first, 2000);

    const QVariantList result = download({ 0, 1 });
    QCOMPARE(result.size(), 2);
    const auto logs = result.at(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 2);
    QCOMPARE(logs[0].name(), QStringLiteral("2024-06-03_1015_005"));
    QCOMPARE(logs[1].name(), QStringLiteral("2024-07-09_0800_006"));
    QVERIFY(errors->isEmpty());
}

void TestPoslogImporter::versionWithoutIdentity()
{
    start({ trackA() }, [](PoslogSimulator& module) { module.setShortVersionReply(true); });
    QCOMPARE(readHeaders().size(), 1);
    QVERIFY(!moduleListed());
}

void TestPoslogImporter::silentModule()
{
    start({ trackA() }, [](PoslogSimulator& module) { module.setFault(PoslogSimulator::LoseReply); });
    QMetaObject::invokeMethod(importer, "readHeaders");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(BusSimulator::waitFor([&] { return errors->count() == 2; }, 15000));
    // Once every detection limit while nobody answers.
    const int detectionMs = testTiming().loggerDetectionMs;
    QVERIFY(clock.elapsed() >= 2 * detectionMs - 100);
    QCOMPARE(errors->firstArguments(),
        QVariantList({ "No Poslog module detected.", "No Poslog module detected." }));
    QVERIFY(headers->isEmpty());

    // Once the module answers, the request queued before goes through.
    simulator->setFault(PoslogSimulator::NoFault);
    QVERIFY(BusSimulator::waitFor([&] { return headers->count() == 1; }, 10000));
    QVERIFY(moduleListed());
    const int errorsBefore = errors->count();
    QVERIFY(!BusSimulator::waitFor([&] { return errors->count() > errorsBefore; }, 2 * detectionMs));
    serial->sync();
    QCOMPARE(errors->count(), errorsBefore);
}

void TestPoslogImporter::importWithLostReplies()
{
    start({ trackA(), trackB() });
    QCOMPARE(readHeaders().size(), 2);
    // Message 3 of the 17; two of the 200, few enough to be fetched one by one.
    simulator->loseMessage(1003);
    simulator->loseMessage(2050);
    simulator->loseMessage(2120);
    simulator->clearRequests();
    const QVariantList result = download({ 0, 1 });
    QCOMPARE(result.size(), 2);
    QCOMPARE(result.at(0).toInt(), 0);
    const auto logs = result.at(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 2);
    verifyTrackLog(logs[0], trackA(), QStringLiteral("2024-06-03_1015_005"));
    QCOMPARE(logs[0].date(), QDateTime(firstDay, QTime(10, 15, 2)));
    verifyTrackLog(logs[1], trackB(), QStringLiteral("2024-07-09_0800_006"));

    // The 17 were read again from the first block; the two of the 200 one by one.
    QCOMPARE(readsOf(*simulator, 1000, 16), 2);
    QCOMPARE(readsOf(*simulator, 1016, 1), 2);
    QCOMPARE(readsOf(*simulator, 2120, 1), 1);
    QCOMPARE(readsOf(*simulator, 2050, 1), 1);
    QCOMPARE(readsOf(*simulator, 2000, 16), 1);
    QCOMPARE(largestRead(*simulator), 16);

    // Messages at 250000 Bd, back at 38400 at the end.
    for (const PoslogSimulator::Request& request : simulator->requests()) {
        if (quint8(request.packet.at(3)) == PoslogLink::ReadMemory)
            QCOMPARE(request.lineSpeed, 250000);
    }
    QCOMPARE(simulator->lineSpeed(), 38400);
    QCOMPARE(simulator->moduleSpeed(), 38400);

    // Each complete track's text, and a final progress of 100.
    QCOMPARE(records->count(), 2);
    QByteArray text;
    for (const QByteArray& sentence : trackA().sentences)
        text += sentence;
    QCOMPARE(records->at(0).value(0).toByteArray(), text);
    QVERIFY(percentages->firstArguments().contains(0));
    QCOMPARE(percentages->firstArguments().last().toInt(), 100);

    // The sensors-table rows were written from the serial thread's own connection.
    SensorDefaults row;
    QVERIFY(Library::settled(library.database()));
    QVERIFY(library.database()->getSensor(ModuleId, 0, row));
    QCOMPARE(row.label, QStringLiteral("Poslog"));
    QVERIFY(Library::settled(library.database()));
    QVERIFY(library.database()->getSensor(ModuleId, PoslogImporter::ImpulseParam, row));
    QCOMPARE(row.label, QStringLiteral("Impulse"));
    QCOMPARE(row.unit, QStringLiteral("ms"));
}

void TestPoslogImporter::everyTrackLengthOnce_data()
{
    QTest::addColumn<int>("length");
    // Around the block size of 16 and its multiples, where the end of a track is easily missed.
    for (int length : { 1, 15, 16, 17, 32, 33 })
        QTest::newRow(qPrintable(QStringLiteral("%1 messages").arg(length))) << length;
}

void TestPoslogImporter::everyTrackLengthOnce()
{
    QFETCH(int, length);
    const SimulatedTrack track = SimulatedTrack::make(4000, 3, firstDay, QTime(11, 0), length);
    start({ track });
    QCOMPARE(readHeaders().value(0).count, quint32(length));
    simulator->clearRequests();
    const QVariantList result = download({ 0 }, 10000);
    QCOMPARE(result.value(0).toInt(), 0);
    verifyTrackLog(result.value(1).value<QVector<TelemetryDataPackage>>().value(0), track,
        QStringLiteral("2024-06-03_1100_003"));
    // Each block once, the last one as long as what is left.
    const int blocks = (length + 15) / 16;
    QCOMPARE(simulator->requestCount(PoslogLink::ReadMemory), blocks);
    for (int block = 0; block < blocks; ++block)
        QCOMPARE(readsOf(*simulator, quint32(4000 + 16 * block), qMin(16, length - 16 * block)), 1);
    QCOMPARE(records->count(), 1);
}

void TestPoslogImporter::manyMissingMessagesAreReadInBlocks()
{
    start({ trackB() });
    QCOMPARE(readHeaders().size(), 1);
    // Three of 200 are more than 1 %: the blocks are read again.
    simulator->loseMessage(2010);
    simulator->loseMessage(2100);
    simulator->loseMessage(2190);
    simulator->clearRequests();
    const QVariantList result = download({ 0 });
    QCOMPARE(result.value(0).toInt(), 0);
    verifyTrackLog(result.value(1).value<QVector<TelemetryDataPackage>>().value(0), trackB(),
        QStringLiteral("2024-07-09_0800_006"));
    QCOMPARE(simulator->requestCount(PoslogLink::ReadMemory, 1), 0);
    QCOMPARE(readsOf(*simulator, 2000, 16), 2);
}

void TestPoslogImporter::lostFirstReplyOfABlock()
{
    // Regression: the reply after a lost first reply of a block was stored
    // as the block's first message; with the few missing messages fetched
    // one by one, the track kept a fix twice and lost the other.
    start({ trackB() });
    QCOMPARE(readHeaders().size(), 1);
    simulator->loseMessage(2016);
    const QVariantList result = download({ 0 });
    QCOMPARE(result.value(0).toInt(), 0);
    verifyTrackLog(result.value(1).value<QVector<TelemetryDataPackage>>().value(0), trackB(),
        QStringLiteral("2024-07-09_0800_006"));
    QCOMPARE(readsOf(*simulator, 2016, 1), 1);
}

void TestPoslogImporter::nothingToDownload()
{
    start({ trackA() });
    QCOMPARE(readHeaders().size(), 1);
    simulator->clearRequests();
    // No track asked for: an empty download.
    const QVariantList result = download({});
    QCOMPARE(result.size(), 2);
    QCOMPARE(result.value(0).toInt(), 0);
    QVERIFY(result.value(1).value<QVector<TelemetryDataPackage>>().isEmpty());
    // A row the list does not hold is refused as a list out of date.
    for (const QVector<int>& rows : { QVector<int>({ 3 }), QVector<int>({ -1, 0 }) }) {
        const int before = errors->count();
        QMetaObject::invokeMethod(importer, "readRecords", Q_ARG(QVector<int>, rows));
        QVERIFY(BusSimulator::waitFor([&] { return errors->count() > before; }, 10000));
        QVERIFY(errors->at(before).value(0).toString().contains(QStringLiteral("out of date")));
    }
    serial->sync();
    QCOMPARE(loaded->count(), 1);
    QCOMPARE(simulator->requestCount(PoslogLink::ReadMemory), 0);
}

void TestPoslogImporter::cancelAndLoadAgain()
{
    start({ trackB() });
    QCOMPARE(readHeaders().size(), 1);
    // The module stops answering in the middle of the track.
    simulator->setFault(PoslogSimulator::LoseReply, -1, 40, PoslogLink::ReadMemory);
    cancelStuckDownload({ 0 });
    QVERIFY(loaded->isEmpty());
    QVERIFY(BusSimulator::waitFor([&] { return percentages->firstArguments().last().toInt() == 100; }, 5000));

    // The next download starts the track again and completes it.
    const QVariantList result = download({ 0 });
    QCOMPARE(result.value(0).toInt(), 0);
    verifyTrackLog(result.value(1).value<QVector<TelemetryDataPackage>>().value(0), trackB(),
        QStringLiteral("2024-07-09_0800_006"));
}

void TestPoslogImporter::cancelledDownloadLeavesTheModuleFindable()
{
    start({ trackB() });
    QCOMPARE(readHeaders().size(), 1);
    simulator->setFault(PoslogSimulator::LoseReply, -1, 40, PoslogLink::ReadMemory);
    cancelStuckDownload({ 0 });
    // Module and line are back at the speed that detection speaks first.
    QCOMPARE(simulator->moduleSpeed(), 38400);
    QCOMPARE(simulator->lineSpeed(), 38400);

    // The dialog closed and opened again: the module is found at once.
    QMetaObject::invokeMethod(worker, "setPoslogMode", Q_ARG(bool, false));
    QMetaObject::invokeMethod(worker, "setPoslogMode", Q_ARG(bool, true));
    QCOMPARE(readHeaders().size(), 1);
    QVERIFY(errors->isEmpty());
}

void TestPoslogImporter::cancelOutsideADownloadLeavesTheLine()
{
    // The worker holds the port at another speed for another device, as it
    // does when the dialog's header request (which cancels first) arrives
    // before the logger's state: no download ran, so nothing is switched back.
    simulator = std::make_unique<PoslogSimulator>();
    QVERIFY(simulator->open());
    serial = std::make_unique<SerialWorkerThread>();
    worker = serial->worker();
    importer = qobject_cast<PoslogImporter*>(worker->deviceManager(2));
    QMetaObject::invokeMethod(worker, "setQMXMode", Q_ARG(bool, true));
    QCOMPARE(serial->openPort(simulator->portName()), 0);
    QVERIFY(BusSimulator::waitFor([&] { return simulator->lineSpeed() == 250000; }, 5000));
    QMetaObject::invokeMethod(importer, "cancelLoading");
    QMetaObject::invokeMethod(importer, "readHeaders");
    serial->sync();
    QCOMPARE(simulator->lineSpeed(), 250000);
    QVERIFY(simulator->requests().isEmpty());
}

void TestPoslogImporter::moduleLeftAtTheFastSpeed()
{
    // A download that never ended (the program was stopped) left the module at 250000 Bd.
    start({ trackA() }, [](PoslogSimulator& module) { module.setModuleSpeed(250000); });
    QCOMPARE(readHeaders().size(), 1);
    QVERIFY(errors->isEmpty());
    QVERIFY(moduleListed());
    QCOMPARE(simulator->moduleSpeed(), 38400);
    QCOMPARE(simulator->lineSpeed(), 38400);
}

void TestPoslogImporter::messageNeverDelivered_data()
{
    QTest::addColumn<SimulatedTrack>("track");
    QTest::addColumn<quint32>("blank");
    QTest::addColumn<QString>("name");
    // One missing message of 17 has the blocks read again; one of 200 is fetched alone.
    QTest::newRow("read again in blocks") << trackA() << quint32(1005) << "2024-06-03_1015_005";
    QTest::newRow("fetched alone") << trackB() << quint32(2050) << "2024-07-09_0800_006";
}

void TestPoslogImporter::messageNeverDelivered()
{
    QFETCH(SimulatedTrack, track);
    QFETCH(quint32, blank);
    QFETCH(QString, name);
    start({ track });
    QCOMPARE(readHeaders().size(), 1);
    // Its replies come, but always without the text.
    simulator->blankMessage(blank);
    simulator->clearRequests();
    QMetaObject::invokeMethod(importer, "readRecords", Q_ARG(QVector<int>, QVector<int>({ 0 })));
    QVERIFY(BusSimulator::waitFor([&] { return !errors->isEmpty(); }, 15000));
    QCOMPARE(errors->firstArguments(),
        QVariantList(
            { QStringLiteral("Download error: the Poslog logger did not deliver track %1 completely.")
                    .arg(name) }));
    QCOMPARE(readsCovering(*simulator, blank), PoslogImporter::MaxMessageRequests);
    QVERIFY(loaded->isEmpty());
    // After the error the module is found where detection looks first.
    QCOMPARE(simulator->moduleSpeed(), 38400);
    QCOMPARE(simulator->lineSpeed(), 38400);
    serial->sync();
    QCOMPARE(errors->count(), 1);
}

void TestPoslogImporter::trackWithoutFixIsRefused()
{
    const SimulatedTrack indoors = SimulatedTrack::withoutFix(3000, 4, firstDay, QTime(9, 5), 20);
    start({ indoors, trackA() });
    QCOMPARE(readHeaders().size(), 2);
    const QVariantList result = download({ 0, 1 });
    QCOMPARE(result.value(0).toInt(), 0);
    // The track with fixes is delivered; the other is named with the reason instead of becoming an empty log.
    const auto logs = result.value(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 1);
    verifyTrackLog(logs[0], trackA(), QStringLiteral("2024-06-03_1015_005"));
    QCOMPARE(refusals->count(), 1);
    QCOMPARE(refusals->at(0).value(0).toStringList(),
        QStringList({ "Track 2024-06-03_0905_004 holds no valid GPS fix." }));
    QCOMPARE(records->count(), 2);
}

void TestPoslogImporter::cursorOfALongerTrack()
{
    // Regression: the download position outlives a cancelled download, and a
    // new track with the same first message but fewer messages asked for a
    // negative number of messages.
    start({ SimulatedTrack::make(3000, 8, firstDay, QTime(9, 0), 60) });
    QCOMPARE(readHeaders().size(), 1);
    simulator->setFault(PoslogSimulator::LoseReply, -1, 40, PoslogLink::ReadMemory);
    cancelStuckDownload({ 0 });

    const SimulatedTrack shorter = SimulatedTrack::make(3000, 9, secondDay, QTime(9, 30), 20);
    simulator->setTracks({ shorter });
    QCOMPARE(readHeaders().value(0).count, quint32(20));
    simulator->clearRequests();
    const QVariantList result = download({ 0 });
    QCOMPARE(result.value(0).toInt(), 0);
    verifyTrackLog(result.value(1).value<QVector<TelemetryDataPackage>>().value(0), shorter,
        QStringLiteral("2024-07-09_0930_009"));
    QCOMPARE(largestRead(*simulator), 16);
}

void TestPoslogImporter::downloadError()
{
    start({ trackA() });
    QCOMPARE(readHeaders().size(), 1);
    simulator->setFault(PoslogSimulator::LoseReply);
    QMetaObject::invokeMethod(importer, "readRecords", Q_ARG(QVector<int>, QVector<int>({ 0 })));
    QVERIFY(BusSimulator::waitFor([&] { return !errors->isEmpty(); }, 10000));
    QCOMPARE(errors->firstArguments(), QVariantList({ "Download error" }));
    QVERIFY(loaded->isEmpty());
    // Fault: the port closed after that ended the failed download once more, with a second error.
    serial->openPort(QString());
    serial->sync();
    QCOMPARE(errors->count(), 1);
}

// Fault: after the first reply of a block, a line that kept bringing
// reply-like bytes held the download, with no progress, no request and no
// error, for as long as the bytes came.
void TestPoslogImporter::noisyLineEndsTheDownload()
{
    start({ trackB() });
    QCOMPARE(readHeaders().size(), 1);
    simulator->setFault(PoslogSimulator::NoisyLine, -1, 0, PoslogLink::ReadMemory);
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(importer, "readRecords", Q_ARG(QVector<int>, QVector<int>({ 0 })));
    const int stallMs = testTiming().loggerStallMs;
    QVERIFY(BusSimulator::waitFor([&] { return !errors->isEmpty(); }, 4 * stallMs));
    QVERIFY(clock.elapsed() >= stallMs);
    QCOMPARE(errors->firstArguments(),
        QVariantList({ QStringLiteral(
            "Download error: the Poslog logger made no progress with track 2024-07-09_0800_006 for 2 seconds.") }));
    QVERIFY(loaded->isEmpty());
    // The noise holds the block's request; only a pause in it longer than a
    // byte's wait, as a busy machine makes, lets the importer ask again.
    QVERIFY(simulator->requestCount(PoslogLink::ReadMemory) >= 1);

    // Once the line is quiet the module is found again, wherever the noise left it.
    simulator->setFault(PoslogSimulator::NoFault);
    QCOMPARE(readHeaders().size(), 1);
    QCOMPARE(errors->count(), 1);
    const QVariantList result = download({ 0 });
    QCOMPARE(result.value(0).toInt(), 0);
    verifyTrackLog(result.value(1).value<QVector<TelemetryDataPackage>>().value(0), trackB(),
        QStringLiteral("2024-07-09_0800_006"));
}

void TestPoslogImporter::portGoneDuringADownload_data()
{
    QTest::addColumn<QString>("how");
    // The track the download is in when the port goes: 0 track A, 1 track B.
    QTest::addColumn<int>("inTrack");
    // The reason the error gives, %1 the port as it was chosen.
    QTest::addColumn<QString>("reason");
    const QString lost = QStringLiteral("The serial port %1 was closed or unplugged.");
    const QString closed = QStringLiteral("The serial port %1 was closed.");
    QTest::newRow("lost in track B") << "lost" << 1 << lost;
    QTest::newRow("closed in track B") << "closed" << 1 << closed;
    QTest::newRow("replaced in track B") << "replaced" << 1 << closed;
    QTest::newRow("unplugged in track B") << "unplugged" << 1 << lost;
    QTest::newRow("lost in track A") << "lost" << 0 << lost;
    QTest::newRow("unplugged in track A") << "unplugged" << 0 << lost;
}

// Fault: without its port the worker runs no pass of the importer, so a
// download under way when the port went, was closed or was replaced by
// another never ended: no result, no error, not even the no-progress
// deadline, and the dialog stayed busy.
// Fault: track A, downloaded whole before the port went in track B, was
// dropped without a word; the error named track B only.
void TestPoslogImporter::portGoneDuringADownload()
{
    QFETCH(QString, how);
    QFETCH(int, inTrack);
    QFETCH(QString, reason);
    const SimulatedTrack other = SimulatedTrack::make(3000, 9, secondDay, QTime(9, 30, 0), 20);
    PoslogSimulator replacement;
    replacement.setTracks({ other });
    QVERIFY(replacement.open());
    start({ trackA(), trackB() });
    QCOMPARE(readHeaders().size(), 2);
    const QString port = simulator->portName();
    // Where the port goes is held by the stand-in: unplugged at that reply,
    // or silent from it on, so that the download asks again and again, far
    // from giving up, until the test takes the port away.
    const int repliesBefore = inTrack == 0 ? 8 : 17 + 8;
    if (how == QLatin1String("unplugged")) {
        simulator->setFault(PoslogSimulator::Unplug, 1, repliesBefore, PoslogLink::ReadMemory);
    } else {
        simulator->setFault(PoslogSimulator::LoseReply, -1, repliesBefore, PoslogLink::ReadMemory);
    }
    QMetaObject::invokeMethod(importer, "readRecords", Q_ARG(QVector<int>, QVector<int>({ 0, 1 })));
    if (how != QLatin1String("unplugged")) {
        QVERIFY(BusSimulator::waitFor([&] { return records->count() == inTrack; }, 15000));
        const int asked = simulator->requestCount(PoslogLink::ReadMemory);
        QVERIFY(BusSimulator::waitFor(
            [&] { return simulator->requestCount(PoslogLink::ReadMemory) > asked + 2; }, 15000));
        if (how == QLatin1String("lost"))
            simulator->close();
        else
            serial->openPort(how == QLatin1String("closed") ? QString() : replacement.portName());
    }
    QVERIFY(BusSimulator::waitFor([&] { return !errors->isEmpty() || !loaded->isEmpty(); }, 15000));
    serial->sync();
    QCOMPARE(records->count(), inTrack);
    if (inTrack == 0) {
        // Nothing arrived whole: the error names the track.
        QCOMPARE(errors->firstArguments(),
            QVariantList(
                { QStringLiteral("Download error: track 2024-06-03_1015_005 was not downloaded completely. ")
                    + reason.arg(port) }));
        QVERIFY(loaded->isEmpty());
        QVERIFY(refusals->isEmpty());
    } else {
        // Track A is kept; track B is named with the reason, and so is what was kept.
        QVERIFY(errors->isEmpty());
        QCOMPARE(refusals->count(), 1);
        QCOMPARE(refusals->at(0).value(0).toStringList(),
            QStringList({ QStringLiteral(
                              "Download error: track 2024-07-09_0800_006 was not downloaded completely. ")
                + reason.arg(port) + QStringLiteral(" Downloaded whole and kept: 2024-06-03_1015_005.") }));
        QCOMPARE(loaded->count(), 1);
        QCOMPARE(loaded->at(0).value(0).toInt(), 0);
        const auto logs = loaded->at(0).value(1).value<QVector<TelemetryDataPackage>>();
        QCOMPARE(logs.size(), 1);
        verifyTrackLog(logs[0], trackA(), QStringLiteral("2024-06-03_1015_005"));
    }
    // The download is over: its progress, which the dialog shows, is complete.
    QVERIFY(BusSimulator::waitFor([&] { return percentages->firstArguments().last().toInt() == 100; }, 5000));
    serial->sync();
    const int errorCount = errors->count();
    QCOMPARE(errorCount, inTrack == 0 ? 1 : 0);
    QCOMPARE(loaded->count(), inTrack);

    if (how != QLatin1String("replaced"))
        return;
    // The rows of the list read on the port before are refused, so that the
    // list is read again; then the logger on the new port is read.
    QMetaObject::invokeMethod(importer, "readRecords", Q_ARG(QVector<int>, QVector<int>({ 1 })));
    serial->sync();
    QCOMPARE(errors->count(), errorCount + 1);
    QCOMPARE(errors->at(errorCount).value(0).toString(),
        QStringLiteral(
            "The list of tracks is out of date: the connection to the Poslog logger was set up anew "
            "since it was read."));
    const PoslogRecords tracks = readHeaders();
    QCOMPARE(tracks.size(), 1);
    QCOMPARE(tracks.value(0).first, 3000);
    const QVariantList result = download({ 0 });
    QCOMPARE(result.value(0).toInt(), 0);
    verifyTrackLog(result.value(1).value<QVector<TelemetryDataPackage>>().value(0), other,
        QStringLiteral("2024-07-09_0930_009"));
    QCOMPARE(errors->count(), errorCount + 1);
}

void TestPoslogImporter::portGoneBeforeTheConversion_data()
{
    QTest::addColumn<bool>("unplugged");
    QTest::newRow("stand-in gone") << true;
    QTest::newRow("port closed") << false;
}

// Fault: a port that went after the last track had arrived, before the
// download's conversion, ended the download in silence: no result, no
// error, and the dialog kept waiting.
void TestPoslogImporter::portGoneBeforeTheConversion()
{
    QFETCH(bool, unplugged);
    start({ trackA(), trackB() });
    QCOMPARE(readHeaders().size(), 2);
    // Held at that moment: the port goes from inside the last track's end,
    // in the serial thread, and the worker hears of it before its next pass.
    int ended = 0;
    const QMetaObject::Connection hook = connect(
        importer, &PoslogImporter::recordLoaded, importer,
        [&] {
            if (++ended != 2)
                return;
            if (unplugged)
                simulator->close();
            else
                QMetaObject::invokeMethod(
                    worker, "setSerialPort", Qt::QueuedConnection, Q_ARG(QString, QString()));
        },
        Qt::DirectConnection);
    const QVariantList result = download({ 0, 1 });
    disconnect(hook);
    QCOMPARE(result.value(0).toInt(), 0);
    const auto logs = result.value(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 2);
    verifyTrackLog(logs[0], trackA(), QStringLiteral("2024-06-03_1015_005"));
    verifyTrackLog(logs[1], trackB(), QStringLiteral("2024-07-09_0800_006"));
    QVERIFY(BusSimulator::waitFor([&] { return !worker->isPortOpen(); }, 5000));
    serial->sync();
    QCOMPARE(loaded->count(), 1);
    QVERIFY(errors->isEmpty());
    QVERIFY(refusals->isEmpty());
}

// Fault: a request that reached the importer without a port waited for good,
// and the dialog with it; one that found the line still at the fast speed
// first tried to switch it back, through a port that was not open.
void TestPoslogImporter::requestsWithoutAPort()
{
    start({ trackB() });
    QCOMPARE(readHeaders().size(), 1);
    // The port is closed while the download holds the line at the fast speed.
    simulator->setFault(PoslogSimulator::LoseReply, -1, 40, PoslogLink::ReadMemory);
    QMetaObject::invokeMethod(importer, "readRecords", Q_ARG(QVector<int>, QVector<int>({ 0 })));
    QVERIFY(
        BusSimulator::waitFor([&] { return simulator->requestCount(PoslogLink::ReadMemory) > 3; }, 15000));
    const NotOpenWrites writes;
    serial->openPort(QString());
    QVERIFY(BusSimulator::waitFor([&] { return errors->count() == 1; }, 15000));

    QMetaObject::invokeMethod(importer, "readHeaders");
    QMetaObject::invokeMethod(importer, "readRecords", Q_ARG(QVector<int>, QVector<int>({ 0 })));
    QMetaObject::invokeMethod(importer, "cancelLoading");
    serial->sync();
    QCOMPARE(
        errors->firstArguments().mid(1), QVariantList({ "USB adapter not found", "USB adapter not found" }));
    QCOMPARE(writes.count(), 0);
    QCOMPARE(headers->count(), 1);
    QVERIFY(loaded->isEmpty());
}

void TestPoslogImporter::conversion()
{
    // A stored conversion row for the impulse is kept as the user left it.
    SensorDefaults stored(
        ModuleId, PoslogImporter::ImpulseParam, QStringLiteral("Pulse width"), QStringLiteral("ms"));
    QVERIFY(library.database()->insertSensor(stored));

    const Device module = poslogModule();
    PoslogRecord withFixes;
    withFixes.name = QStringLiteral("2024-06-03_1015_005");
    withFixes.date = QDateTime(firstDay, QTime(10, 15));
    const QByteArray rejected
        = PoslogSimulator::nmeaSentence("GPGGA,101501.00,4900.5000,N,01600.2500,E,0,00");
    withFixes.messages = { PoslogSimulator::nmeaSentence(
                               "GPGGA,101500.00,4900.5000,N,01600.2500,E,1,08,0.9,250.0,M,46.9,M,,"),
        rejected,
        PoslogSimulator::nmeaSentence("GPGGA,101502.00,4900.5010,N,01600.2500,E,1,08,0.9,251.0,M,46.9,M,,"),
        PoslogSimulator::nmeaSentence("GPGGA,101503.00,4900.5020,N,01600.2500,E,1,08,0.9,252.0,M,46.9,M,,") };
    withFixes.count = 4;
    // The rejected sentence has no time for its impulse; 7 / 8 is 0.
    withFixes.impulses = { 80, 160, 7, 240 };
    PoslogRecord notDownloaded;
    notDownloaded.count = 2;
    notDownloaded.clearMessages();

    PoslogRecord withoutFix = withFixes;
    withoutFix.name = QStringLiteral("2024-06-03_1016_006");
    withoutFix.messages = { rejected, rejected };
    withoutFix.count = 2;
    withoutFix.impulses = { 80, 160 };

    QStringList refused;
    const QVector<TelemetryDataPackage> logs
        = PoslogImporter::convertTracks({ notDownloaded, withoutFix, withFixes }, module, &refused);
    QCOMPARE(refused, QStringList({ "Track 2024-06-03_1016_006 holds no valid GPS fix." }));
    QCOMPARE(logs.size(), 1);
    const TelemetryDataPackage& log = logs[0];
    QCOMPARE(log.name(), withFixes.name);
    QCOMPARE(log.date(), withFixes.date);
    const TelemetrySensor* sensor = log.findSensor(ModuleId);
    QVERIFY(sensor);
    QCOMPARE(sensor->findVar(LatitudeParam)->values().size(), 3);
    // The times start at the first fix.
    QCOMPARE(sensor->findVar(LatitudeParam)->values().first().timestamp(), qint64(0));
    QStringList impulses;
    for (const TelemetryValue& value : sensor->findVar(PoslogImporter::ImpulseParam)->values())
        impulses << QStringLiteral("%1:%2").arg(value.timestamp()).arg(value.raw());
    QCOMPARE(impulses, QStringList({ "0:10", "3000:30" }));
    QCOMPARE(log.duration(), 3000.0);

    SensorDefaults row;
    QVERIFY(Library::settled(library.database()));
    QVERIFY(library.database()->getSensor(ModuleId, PoslogImporter::ImpulseParam, row));
    QCOMPARE(row.label, QStringLiteral("Pulse width"));
    QVERIFY(Library::settled(library.database()));
    QVERIFY(library.database()->getSensor(ModuleId, 0, row));
    QCOMPARE(row.label, QStringLiteral("Poslog"));
}

void TestPoslogImporter::trackOutOfOrderStartsAtItsEarliestFix()
{
    // A dated fix places the track's clock on its own time, which may lie
    // behind the fix before it: the log starts at its earliest fix, or the
    // earlier ones would lie before the start and be saved at it, all at one
    // time.
    const Device module = poslogModule();
    PoslogRecord track;
    track.name = QStringLiteral("2024-06-03_1015_007");
    track.date = QDateTime(firstDay, QTime(10, 15, 5));
    track.messages = { PoslogSimulator::nmeaSentence(
                           "GPGGA,101505.00,4900.5000,N,01600.2500,E,1,08,0.9,250.0,M,46.9,M,,"),
        PoslogSimulator::nmeaSentence("GPRMC,101500.00,A,4900.5010,N,01600.2500,E,022.4,084.4,030624,003.1,W"),
        PoslogSimulator::nmeaSentence("GPGGA,101502.00,4900.5020,N,01600.2500,E,1,08,0.9,252.0,M,46.9,M,,") };
    track.count = 3;
    track.impulses = { 80, 160, 240 };

    QStringList refused;
    const QVector<TelemetryDataPackage> logs = PoslogImporter::convertTracks({ track }, module, &refused);
    QVERIFY(refused.isEmpty());
    QCOMPARE(logs.size(), 1);
    const auto times = [](const TelemetryDataPackage& log) {
        QStringList found;
        for (const TelemetryValue& value : log.findSensor(ModuleId)->findVar(LatitudeParam)->values())
            found << QString::number(value.timestamp());
        return found;
    };
    QCOMPARE(times(logs[0]), QStringList({ "0", "2000", "5000" }));
    QCOMPARE(logs[0].duration(), 5000.0);
    // The header's date is the first fix's; the log's is its start.
    QCOMPARE(logs[0].date(), QDateTime(firstDay, QTime(10, 15)));

    TelemetryData reloaded;
    QVERIFY(reloaded.loadLogData(logs[0].toCSVLog(), track.date, 1));
    QCOMPARE(times(reloaded.package()), QStringList({ "0", "2000", "5000" }));
}

QTEST_GUILESS_MAIN(TestPoslogImporter)
#include "tst_poslogimporter.moc"
