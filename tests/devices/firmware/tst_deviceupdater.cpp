#include "core/AppConfig.h"
#include "core/Checksum.h"
#include "devices/base/ProgressPercent.h"
#include "devices/firmware/BootLoaderLink.h"
#include "devices/firmware/BootLoaderProtocol.h"
#include "devices/firmware/DeviceUpdater.h"
#include "devices/firmware/UpdatesDatabase.h"
#include "simulator/BusSimulator.h"
#include "tests/core/TestFiles.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/devices/fixtures/UpdaterCatalogue.h"

#include <QDir>
#include <QMutex>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace UpdaterCatalogue;

namespace {

// The hardware id and the boot loader's version with their blanks kept, as the device explorer shows them.
// Fault: the versions kept their padding blank, which read as double blanks
// ("HW  1.23, BL  2.01").
const QString connectedGyro
    = QStringLiteral("Connected: ID = [00012:00345], Firmware ver.: <b>1.02</b> <i>(HW 1.23, BL 2.01)</i>");
const QString programmingError
    = QStringLiteral("Error while programming the device. Please start the update again.");
const QString damagedImage = QStringLiteral("The firmware image is empty or damaged. Nothing was programmed.");

// The updater's debug lines, to count connect attempts.
QMutex linesMutex;
QStringList updaterLines;
QtMessageHandler previousHandler = nullptr;

void captureMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "voltrim.updater") == 0) {
        QMutexLocker lock(&linesMutex);
        updaterLines.append(message);
        return;
    }
    previousHandler(type, context, message);
}

int lineCount(const QString& text)
{
    QMutexLocker lock(&linesMutex);
    return int(updaterLines.count(text));
}

} // namespace

// The firmware updater in the serial worker's thread, against the test boot
// loader on a pseudo-terminal and a catalogue written by the test.
class TestDeviceUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recordsAndReplies();
    void imageStructure_data();
    void imageStructure();
    void detectsAndConnects();
    void programsACatalogueEntry();
    void programsAFileInsteadOfAnEarlierEntry();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void otherHardwareIsRefused();
    void requestWithoutAnAnsweringDevice_data();
    void requestWithoutAnAnsweringDevice();
    void recordFailures_data();
    void recordFailures();
    void portLostAfterUpdate_data();
    void portLostAfterUpdate();
    void silentBootLoaderAsksForReconnection();
    void exchangeEndsOnANoisyLine();
    void bytesBeforeTheConnectRequestAreNoRecord();
    void cancelEndsAnExchangeUnderWay();
    void shortInfoReply();
    void replacedCatalogueIsReadAgain();

private:
    void start(BootLoaderSimulator::Fault fault = BootLoaderSimulator::NoFault);
    // A boot loader with that fault on the other end of the test's own port.
    void openLine(QSerialPort& port, BootLoaderSimulator::Fault fault = BootLoaderSimulator::NoFault);
    // Waits for a status of that state after the first `from` statuses; its index, or -1.
    int waitForState(int state, int from = 0, int timeoutMs = 10000);
    UpdatingStatus status(int index) const;
    void connectDevice();
    void request(const QVariant& what);

    std::unique_ptr<BootLoaderSimulator> simulator;
    std::unique_ptr<SerialWorkerThread> serial;
    DeviceUpdater* updater = nullptr;
    std::unique_ptr<Received> statuses;
    std::unique_ptr<Received> firmwares;
    std::unique_ptr<Received> infos;
    std::unique_ptr<Received> percents;
    QTemporaryDir files;
};

void TestDeviceUpdater::initTestCase()
{
    QVERIFY(QDir().mkpath(AppConfig::dataFolder()));
    QVERIFY(files.isValid());
    previousHandler = qInstallMessageHandler(captureMessages);
    QLoggingCategory::setFilterRules(QStringLiteral("voltrim.updater.debug=true"));
}

void TestDeviceUpdater::init()
{
    // Fault: a new worker tells the progress it finds at its first pass,
    // maybe before the test listens, and a value the test sets again is no
    // change: the 42 that the row before had left was never seen.
    setProgressPercent(0);
    QVERIFY(writeCatalogue(UpdatesDatabase::databasePath(), rows()));
    QMutexLocker lock(&linesMutex);
    updaterLines.clear();
}

void TestDeviceUpdater::cleanup()
{
    statuses.reset();
    firmwares.reset();
    infos.reset();
    percents.reset();
    if (serial)
        QVERIFY(serial->stop());
    serial.reset();
    simulator.reset();
    QFile::remove(UpdatesDatabase::databasePath());
}

void TestDeviceUpdater::start(BootLoaderSimulator::Fault fault)
{
    simulator = std::make_unique<BootLoaderSimulator>();
    simulator->setFault(fault);
    QVERIFY(simulator->open());
    serial = std::make_unique<SerialWorkerThread>();
    SerialPortWrapper* worker = serial->worker();
    updater = qobject_cast<DeviceUpdater*>(worker->deviceManager(0));
    QVERIFY(updater);
    QCOMPARE(updater->managerName(), QStringLiteral("DeviceUpdater"));
    statuses = std::make_unique<Received>(updater, &DeviceUpdater::updatingStatusChanged);
    firmwares = std::make_unique<Received>(updater, &DeviceUpdater::detectedFirmwares);
    infos = std::make_unique<Received>(updater, &DeviceUpdater::detectedUpdateInfo);
    percents = std::make_unique<Received>(worker, &SerialPortWrapper::percentageChanged);
    QMetaObject::invokeMethod(worker, "setUpdateMode", Q_ARG(bool, true));
    QCOMPARE(serial->openPort(simulator->portName()), 0);
}

void TestDeviceUpdater::openLine(QSerialPort& port, BootLoaderSimulator::Fault fault)
{
    simulator = std::make_unique<BootLoaderSimulator>();
    simulator->setFault(fault);
    QVERIFY(simulator->open());
    port.setPortName(simulator->portName());
    port.setBaudRate(BootLoaderProtocol::LineSpeed);
    QVERIFY(port.open(QIODevice::ReadWrite));
}

int TestDeviceUpdater::waitForState(int state, int from, int timeoutMs)
{
    int found = -1;
    BusSimulator::waitFor(
        [&] {
            for (int i = from; i < statuses->count(); ++i) {
                if (status(i).state == state) {
                    found = i;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

UpdatingStatus TestDeviceUpdater::status(int index) const
{
    return statuses->at(index).value(0).value<UpdatingStatus>();
}

void TestDeviceUpdater::connectDevice()
{
    start();
    QVERIFY(waitForState(DeviceUpdater::Connected) >= 0);
    QVERIFY(BusSimulator::waitFor([&] { return !firmwares->isEmpty(); }, 5000));
    simulator->clearRecords();
}

void TestDeviceUpdater::request(const QVariant& what)
{
    if (what.type() == QVariant::Int)
        QMetaObject::invokeMethod(updater, "requestDeviceUpdate", Q_ARG(int, what.toInt()));
    else
        QMetaObject::invokeMethod(updater, "requestDeviceUpdate", Q_ARG(QString, what.toString()));
}

void TestDeviceUpdater::recordsAndReplies()
{
    const QByteArray info = BootLoaderProtocol::infoRequest();
    QCOMPARE(info.size(), 44);
    QCOMPARE(BootLoaderProtocol::recordType(info), 15);
    QCOMPARE(BootLoaderProtocol::bodyLength(info), 40);
    QCOMPARE(info.right(2), QByteArray(2, '\0'));
    const QByteArray big = BootLoaderProtocol::record(1, QByteArray(0x0ABC, 'd'));
    QCOMPARE(quint8(big.at(0)), quint8(0xA1));
    QCOMPARE(quint8(big.at(1)), quint8(0xBC));
    QCOMPARE(BootLoaderProtocol::bodyLength(big), 0x0ABC);
    QCOMPARE(BootLoaderProtocol::connectRequest().size(), 5);
    QCOMPARE(BootLoaderProtocol::connectAnswer().size(), 2);
    QVERIFY(!BootLoaderProtocol::connectRequest().contains(BootLoaderProtocol::connectAnswer()));
}

void TestDeviceUpdater::imageStructure_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("records");

    const QByteArray head(FirmwareImage::HeadSize, 'h');
    const QByteArray write = BootLoaderProtocol::record(1, BootLoaderSimulator::body(1, "\0\0\0\0data"));
    const QByteArray full = BootLoaderSimulator::image(gyro102());
    QTest::newRow("boot loader image") << full << int(FirmwareImage::Valid) << 6;
    QTest::newRow("less than a head") << QByteArray(6, 'h') << int(FirmwareImage::NoRecords) << 0;
    QTest::newRow("one record") << head + write + '\0' << int(FirmwareImage::Valid) << 1;
    QTest::newRow("nothing at all") << QByteArray() << int(FirmwareImage::NoRecords) << 0;
    QTest::newRow("head only") << head << int(FirmwareImage::NoRecords) << 0;
    // Fault: an image whose byte 16 is 0 used to end in "Update finished".
    QTest::newRow("end mark first") << head + '\0' + write << int(FirmwareImage::NoRecords) << 0;
    QTest::newRow("no end mark") << head + write << int(FirmwareImage::Truncated) << 0;
    QTest::newRow("record past the end") << full.left(full.size() - 20) << int(FirmwareImage::Truncated) << 0;
    QTest::newRow("head cut") << head + write.left(1) << int(FirmwareImage::Truncated) << 0;
    QTest::newRow("type without a reply")
        << head + write + BootLoaderProtocol::record(4, "four") + '\0' << int(FirmwareImage::BadRecord) << 0;
    QTest::newRow("empty body") << head + write + BootLoaderProtocol::record(1, QByteArray()) + '\0'
                                << int(FirmwareImage::BadRecord) << 0;
}

void TestDeviceUpdater::imageStructure()
{
    QFETCH(QByteArray, image);
    QFETCH(int, status);
    QFETCH(int, records);
    const FirmwareImage parsed(image);
    QCOMPARE(int(parsed.status()), status);
    QCOMPARE(parsed.recordCount(), records);
    QVERIFY(parsed.record(records).isEmpty());
}

void TestDeviceUpdater::detectsAndConnects()
{
    start();
    const int connected = waitForState(DeviceUpdater::Connected);
    QVERIFY(connected >= 0);
    QCOMPARE(simulator->lineSpeed(), 38400);
    // Three points per answered attempt, and 16 are needed: the sixth answer
    // at the earliest. An answer later than the attempt's wait costs a point
    // instead, which a busy machine may cause.
    QVERIFY2(simulator->connectAnswers() >= 6, qPrintable(QString::number(simulator->connectAnswers())));
    QCOMPARE(connected, 1);
    const UpdatingStatus detected = status(0);
    QCOMPARE(detected.state, int(DeviceUpdater::Detected));
    QCOMPARE(detected.message, QStringLiteral("Device detected"));
    QCOMPARE(detected.progress, 0);
    // Detected at the first pass that reaches 16.
    QVERIFY2(detected.detectionScore >= DeviceUpdater::DetectionScore && detected.detectionScore <= 18,
        qPrintable(QString::number(detected.detectionScore)));
    QCOMPARE(detected.error, 0);
    const UpdatingStatus shown = status(1);
    QCOMPARE(shown.message, connectedGyro);
    QCOMPARE(shown.detectionScore, 0);
    QCOMPARE(shown.error, 0);
    QCOMPARE(shown.firmwareIndex, -1);

    QVERIFY(BusSimulator::waitFor([&] { return !firmwares->isEmpty(); }, 5000));
    QCOMPARE(firmwares->at(0).value(0).toStringList(), gyroList());

    // The connection is kept alive, without further statuses or lists.
    const int infoRequests = simulator->infoRequests();
    QVERIFY(BusSimulator::waitFor([&] { return simulator->infoRequests() >= infoRequests + 2; }, 5000));
    QCOMPARE(statuses->count(), 2);
    QCOMPARE(firmwares->count(), 1);

    // Release notes of a row: its version and the older ones of its variant, newest first.
    for (int row : { 0, 1, 3, 4, -1 })
        QMetaObject::invokeMethod(updater, "requestUpdateInfo", Q_ARG(int, row));
    QVERIFY(BusSimulator::waitFor([&] { return infos->count() == 5; }, 5000));
    QCOMPARE(infos->at(0).value(0).toStringList(),
        QStringList({ "Gyro 1.10 notes", "Gyro 1.02 notes", "Gyro 1.00 notes" }));
    QCOMPARE(infos->at(1).value(0).toStringList(), QStringList({ "Gyro 1.02 notes", "Gyro 1.00 notes" }));
    QCOMPARE(infos->at(2).value(0).toStringList(), QStringList({ "Pro 1.05 notes" }));
    QCOMPARE(infos->at(3).value(0).toStringList(), QStringList());
    QCOMPARE(infos->at(4).value(0).toStringList(), QStringList());
}

void TestDeviceUpdater::programsACatalogueEntry()
{
    connectDevice();
    const int before = statuses->count();
    request(0);
    const int finished = waitForState(DeviceUpdater::Finished, before);
    QVERIFY(finished >= 0);
    // Fault: the message did not say what was programmed.
    QCOMPARE(status(finished).message, QStringLiteral("Update finished: Gyro version 1.10 was programmed."));
    QCOMPARE(status(finished).progress, 100);
    QCOMPARE(status(finished).error, 0);
    QCOMPARE(status(finished).firmwareIndex, 0);
    // What the boot loader received and wrote is the catalogue's image, byte for byte.
    QCOMPARE(simulator->programmedRecords(),
        BootLoaderSimulator::recordBodies(BootLoaderSimulator::image(gyro110())));
    QCOMPARE(simulator->flash(), gyro110());
    // The progress rose to 100.
    QVERIFY(BusSimulator::waitFor([&] { return percents->firstArguments().contains(100); }, 5000));
    const QVariantList values = percents->firstArguments();
    QVERIFY(values.size() >= 3);
    for (int i = 1; i < values.size(); ++i)
        QVERIFY(values[i].toInt() > values[i - 1].toInt());
    QCOMPARE(values.last().toInt(), 100);

    // Finished stays, without further statuses, until the next device is asked for.
    QMetaObject::invokeMethod(serial->worker(), "setUpdateMode", Q_ARG(bool, true));
    const int connected = waitForState(DeviceUpdater::Connected, finished + 1);
    QVERIFY(connected >= 0);
    QCOMPARE(status(finished + 1).state, int(DeviceUpdater::Detected));
    // The device runs the firmware it was given.
    QCOMPARE(status(connected).message,
        QString(connectedGyro).replace(QStringLiteral(">1.02<"), QStringLiteral(">1.10<")));
}

void TestDeviceUpdater::programsAFileInsteadOfAnEarlierEntry()
{
    connectDevice();
    // Entry 3 has no records: refused, and it stays the chosen entry of the updater.
    int before = statuses->count();
    request(2);
    const int refused = waitForState(DeviceUpdater::Failed, before);
    QVERIFY(refused >= 0);
    QCOMPARE(status(refused).message, damagedImage);
    // Back to detecting the device, then connected again for a new request.
    QVERIFY(waitForState(DeviceUpdater::Connected, refused) >= 0);

    // Fault: a file request used to be overridden by the entry chosen before.
    const QString path = files.filePath("gyro.bin");
    QVERIFY(writeFile(path, BootLoaderSimulator::image(gyro102(), 64)));
    before = statuses->count();
    request(path);
    const int finished = waitForState(DeviceUpdater::Finished, before);
    QVERIFY(finished >= 0);
    QCOMPARE(status(finished).updateFile, path);
    QCOMPARE(status(finished).firmwareIndex, -1);
    QCOMPARE(status(finished).message, QStringLiteral("Update finished: the file gyro.bin was programmed."));
    QCOMPARE(simulator->flash(), gyro102());
    QCOMPARE(simulator->programmedRecords(),
        BootLoaderSimulator::recordBodies(BootLoaderSimulator::image(gyro102(), 64)));
}

void TestDeviceUpdater::refusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<QVariant>("what");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    const QByteArray head(FirmwareImage::HeadSize, 'h');
    // Fault: an empty image and no request at all used to end in "Update finished".
    QTest::newRow("entry without records") << QVariant(2) << QByteArray() << damagedImage;
    QTest::newRow("entry cut short") << QVariant(3) << QByteArray() << damagedImage;
    QTest::newRow("no such entry") << QVariant(4) << QByteArray() << programmingError;
    QTest::newRow("no firmware chosen") << QVariant(QString()) << QByteArray()
                                        << "No firmware was chosen. Nothing was programmed.";
    QTest::newRow("missing file") << QVariant("missing.bin") << QByteArray()
                                  << "Unable to open the update file.";
    QTest::newRow("empty file") << QVariant("empty.bin") << QByteArray("") << damagedImage;
    QTest::newRow("file with a record never answered")
        << QVariant("four.bin") << head + BootLoaderProtocol::record(4, BootLoaderSimulator::body(4, "x")) + '\0'
        << damagedImage;
}

void TestDeviceUpdater::refusedBeforeAnythingIsSent()
{
    QFETCH(QVariant, what);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    if (what.type() == QVariant::String && !what.toString().isEmpty()) {
        what = files.filePath(what.toString());
        QFile::remove(what.toString());
        if (!content.isNull())
            QVERIFY(writeFile(what.toString(), content));
    }
    connectDevice();
    setProgressPercent(42);
    // The worker tells it after its next pass, and a keep-alive pass that
    // waits out late replies may take seconds on a busy machine.
    QVERIFY(BusSimulator::waitFor([&] { return percents->firstArguments().contains(42); }, 15000));
    const int before = statuses->count();
    request(what);
    const int failed = waitForState(DeviceUpdater::Failed, before);
    QVERIFY(failed >= 0);
    QCOMPARE(status(failed).message, message);
    QCOMPARE(status(failed).error, 1);
    QCOMPARE(simulator->programmingBodies(), QVector<QByteArray>());
    serial->sync();
    QCOMPARE(percents->firstArguments().last().toInt(), 42);
}

void TestDeviceUpdater::otherHardwareIsRefused()
{
    connectDevice();
    // Another device on the line by the time the update starts: the list was made for the first.
    BootLoaderSimulator::Identity vario;
    vario.hardwareId = VarioId;
    simulator->setIdentity(vario);
    const int before = statuses->count();
    request(0);
    const int failed = waitForState(DeviceUpdater::Failed, before);
    QVERIFY(failed >= 0);
    QCOMPARE(status(failed).message, QStringLiteral("The firmware is meant for another device. Nothing was programmed."));
    QCOMPARE(simulator->programmingBodies(), QVector<QByteArray>());
    QCOMPARE(simulator->flash(), QByteArray());

    // Connected again, the new device gets its own list.
    const int connected = waitForState(DeviceUpdater::Connected, failed);
    QVERIFY(connected >= 0);
    QVERIFY(status(connected).message.contains(QStringLiteral("(HW 2.00,")));
    QVERIFY(BusSimulator::waitFor([&] { return firmwares->count() == 2; }, 5000));
    QCOMPARE(firmwares->at(1).value(0).toStringList(), QStringList { "1. Vario Version 3.00" });
}

// Fault: a request without a device in its boot loader, or after the port
// went, waited for good: without its port the worker runs no pass.
void TestDeviceUpdater::requestWithoutAnAnsweringDevice_data()
{
    QTest::addColumn<bool>("portLost");
    QTest::addColumn<QVariant>("what");
    QTest::newRow("catalogue entry, port lost") << true << QVariant(0);
    QTest::newRow("file, port lost") << true << QVariant("gyro.bin");
    QTest::newRow("catalogue entry, no device detected") << false << QVariant(0);
    QTest::newRow("file, no device detected") << false << QVariant("gyro.bin");
}

void TestDeviceUpdater::requestWithoutAnAnsweringDevice()
{
    QFETCH(bool, portLost);
    QFETCH(QVariant, what);
    if (what.type() == QVariant::String) {
        what = files.filePath(what.toString());
        QVERIFY(writeFile(what.toString(), BootLoaderSimulator::image(gyro102())));
    }
    if (portLost) {
        connectDevice();
        simulator->close();
        QVERIFY(BusSimulator::waitFor([&] { return !serial->worker()->isPortOpen(); }, 5000));
    } else {
        start(BootLoaderSimulator::Silent);
    }
    const int before = statuses->count();
    request(what);
    const int failed = waitForState(DeviceUpdater::Failed, before, 5000);
    QVERIFY(failed >= 0);
    QCOMPARE(status(failed).message, QStringLiteral("No device answers in its boot loader. Nothing was programmed."));
    QCOMPARE(status(failed).error, 1);
    QCOMPARE(simulator->programmingBodies(), QVector<QByteArray>());
}

void TestDeviceUpdater::recordFailures_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("bodies");

    const int records = BootLoaderSimulator::recordBodies(BootLoaderSimulator::image(gyro102())).size();
    // Each failed exchange waits out the boot loader's silence before it gives up.
    QTest::newRow("rejected record") << int(BootLoaderSimulator::Reject) << -1 << 2 << false << 2 + 5;
    QTest::newRow("bad CRC once") << int(BootLoaderSimulator::BadCrc) << 1 << 1 << true << records + 1;
    QTest::newRow("bad tag twice") << int(BootLoaderSimulator::BadTag) << 2 << 0 << true << records + 2;
    QTest::newRow("stops answering") << int(BootLoaderSimulator::Silent) << -1 << 3 << false << 3 + 5;
}

void TestDeviceUpdater::recordFailures()
{
    QFETCH(int, fault);
    QFETCH(int, count);
    QFETCH(int, after);
    QFETCH(bool, finished);
    QFETCH(int, bodies);
    connectDevice();
    simulator->setFault(BootLoaderSimulator::Fault(fault), count, after);
    const int before = statuses->count();
    request(1);
    const int ended = waitForState(finished ? DeviceUpdater::Finished : DeviceUpdater::Failed, before, 15000);
    QVERIFY(ended >= 0);
    QCOMPARE(simulator->programmingBodies().size(), bodies);
    if (finished) {
        QCOMPARE(simulator->flash(), gyro102());
        return;
    }
    // Fault: the message said "Retrying." while nothing was retried.
    // Fault: the message did not say how far programming had come.
    const int records = BootLoaderSimulator::recordBodies(BootLoaderSimulator::image(gyro102())).size();
    QCOMPARE(status(ended).message,
        QStringLiteral("Programming failed after the device had confirmed %1 of %2 records: its firmware is "
                       "incomplete. Please start the update again.")
            .arg(after)
            .arg(records));
    QCOMPARE(status(ended).error, 1);
    // The progress ends at 100. A new worker may first tell the 100 that the
    // last update left, so the end is waited for, not the first 100.
    QVERIFY(BusSimulator::waitFor(
        [&] {
            const QVariantList values = percents->firstArguments();
            return !values.isEmpty() && values.last().toInt() == 100;
        },
        5000));
}

void TestDeviceUpdater::portLostAfterUpdate_data()
{
    QTest::addColumn<QVariant>("what");
    // Replies before the stand-in is unplugged, the identity check's
    // included; -1: the port is closed before the programming step instead.
    QTest::addColumn<int>("repliesBefore");
    QTest::addColumn<int>("bodies");
    QTest::addColumn<QString>("message"); // <port> the port, <records> the records of the image

    const QString nothing
        = QStringLiteral("The serial port was lost before programming began. Nothing was programmed.");
    const QString confirmed
        = QStringLiteral("The serial port was lost after the device had confirmed %1 of "
                         "<records> records: its firmware is incomplete. Please start the "
                         "update again.");
    QTest::newRow("at the identity check") << QVariant(1) << 0 << 0 << nothing;
    QTest::newRow("after three records") << QVariant(1) << 1 + 3 << 4 << confirmed.arg(3);
    QTest::newRow("file, at the first record") << QVariant("gyro.bin") << 0 << 1 << confirmed.arg(0);
    QTest::newRow("closed before the programming step")
        << QVariant(1) << -1 << 0
        << "The serial port <port> was closed. Programming had not begun: nothing was programmed.";
}

// Fault: a port lost just after "Update" said "Device Disconnected", not what
// was and was not programmed; one closed before the programming step left
// the update waiting without a word.
void TestDeviceUpdater::portLostAfterUpdate()
{
    QFETCH(QVariant, what);
    QFETCH(int, repliesBefore);
    QFETCH(int, bodies);
    QFETCH(QString, message);
    if (what.type() == QVariant::String) {
        what = files.filePath(what.toString());
        QVERIFY(writeFile(what.toString(), BootLoaderSimulator::image(gyro102())));
    }
    connectDevice();
    const QString port = simulator->portName();
    const int before = statuses->count();
    // Held between two passes: the request is the first thing the worker
    // does, and no keep-alive exchange comes between it and the moment.
    whileThreadHeld(serial->worker(), [&] {
        if (repliesBefore >= 0)
            simulator->setFault(BootLoaderSimulator::Unplug, 1, repliesBefore);
        request(what);
        if (repliesBefore < 0)
            QMetaObject::invokeMethod(
                serial->worker(), "setSerialPort", Qt::QueuedConnection, Q_ARG(QString, QString()));
    });
    const int failed = waitForState(DeviceUpdater::Failed, before, 15000);
    QVERIFY(failed >= 0);
    const int records = BootLoaderSimulator::recordBodies(BootLoaderSimulator::image(gyro102())).size();
    QCOMPARE(status(failed).message,
        message.replace(QStringLiteral("<port>"), port)
            .replace(QStringLiteral("<records>"), QString::number(records)));
    QCOMPARE(status(failed).error, 1);
    QCOMPARE(simulator->programmingBodies().size(), bodies);
    QVERIFY(BusSimulator::waitFor([&] { return !serial->worker()->isPortOpen(); }, 10000));
}

void TestDeviceUpdater::silentBootLoaderAsksForReconnection()
{
    start(BootLoaderSimulator::Silent);
    const QString notice = QStringLiteral("Please reconnect your device to the USB Adapter.");
    QVERIFY(BusSimulator::waitFor([&] { return statuses->count() > 0; }, 10000));
    QCOMPARE(status(0).state, int(DeviceUpdater::Connecting));
    QCOMPARE(status(0).message, notice);
    QCOMPARE(status(0).error, 0);
    // The notice comes every 30 attempts, but the status only while the text is new.
    QVERIFY(BusSimulator::waitFor([&] { return lineCount("Update connect attempt: 30") >= 2; }, 10000));
    QVERIFY(BusSimulator::waitFor([&] { return lineCount("Update connect attempt: 1") >= 3; }, 10000));
    serial->sync();
    QCOMPARE(statuses->count(), 1);
    QCOMPARE(simulator->connectAnswers(), 0);
}

// Fault: a line that brought a byte now and then, never a reply, kept the
// exchange from returning for as long as the bytes came.
void TestDeviceUpdater::exchangeEndsOnANoisyLine()
{
    QSerialPort port;
    openLine(port, BootLoaderSimulator::Dribble);
    BootLoaderLink link(&port, nullptr);
    QVERIFY(link.connectAttempt(500));
    // The noise comes often enough that no wait for input runs out: only the exchange's limit ends it.
    ProtocolTiming timing;
    timing.bootLoaderExchangeMs = 1000;
    link.setTiming(timing);
    const QByteArray erase = BootLoaderProtocol::record(BootLoaderProtocol::EraseRecord,
        BootLoaderSimulator::body(BootLoaderProtocol::EraseRecord, littleEndianBytes(700, 4)));
    QCOMPARE(link.exchange(erase), int(BootLoaderLink::NoReply));
    // It gave up while the noise still came.
    QVERIFY(simulator->dribbling());
    QCOMPARE(simulator->programmingBodies().size(), 1);
}

// Fault of the stand-in: the bus frames that it read only after the
// program had switched to the boot loader's speed, as on a busy machine,
// made records of their own among those that the program sent.
void TestDeviceUpdater::bytesBeforeTheConnectRequestAreNoRecord()
{
    QSerialPort port;
    openLine(port);
    BootLoaderLink link(&port, nullptr);
    const QByteArray body
        = BootLoaderSimulator::body(BootLoaderProtocol::EraseRecord, littleEndianBytes(700, 4));
    QCOMPARE(port.write(body), qint64(body.size()));
    // Heard: the line hands it back.
    QByteArray echo;
    while (echo.size() < body.size() && port.waitForReadyRead(5000))
        echo += port.readAll();
    QVERIFY(echo.startsWith(body));
    QVERIFY(link.connectAttempt(500));
    QVERIFY(simulator->programmingBodies().isEmpty());
    // Once connected, the same bytes are a record.
    QCOMPARE(link.exchange(BootLoaderProtocol::record(BootLoaderProtocol::EraseRecord, body)),
        int(BootLoaderLink::Ok));
    QCOMPARE(simulator->programmingBodies(), QVector<QByteArray> { body });
}

// Fault: nothing could end an exchange that the boot loader held up, so the
// serial thread, and the update dialog's mode switch with it, waited for it.
void TestDeviceUpdater::cancelEndsAnExchangeUnderWay()
{
    connectDevice();
    // The program's waits: neither the pauses in the noise nor the exchange's
    // limit may end the exchange before the cancel.
    setWorkerTiming(serial->worker(), ProtocolTiming());
    simulator->setFault(BootLoaderSimulator::Dribble);
    const int before = statuses->count();
    request(1);
    QVERIFY(BusSimulator::waitFor([&] { return simulator->dribbling(); }, 10000));
    updater->cancel();
    const int failed = waitForState(DeviceUpdater::Failed, before, 30000);
    QVERIFY(failed >= 0);
    QCOMPARE(status(failed).message,
        QStringLiteral("The update was stopped before it finished. Please start the update again."));
    QCOMPARE(status(failed).error, 1);
    // Ended by the cancel, not by the exchange's own limit: the record went out once.
    QCOMPARE(simulator->programmingBodies().size(), 1);
}

void TestDeviceUpdater::shortInfoReply()
{
    start(BootLoaderSimulator::ShortInfo);
    const int failed = waitForState(DeviceUpdater::Failed);
    QVERIFY(failed >= 0);
    QCOMPARE(status(failed).message, QStringLiteral("Error getting device info"));
    QCOMPARE(status(failed).error, 1);
    QVERIFY(firmwares->isEmpty());
}

void TestDeviceUpdater::replacedCatalogueIsReadAgain()
{
    connectDevice();
    QVector<CatalogueRow> newer = rows();
    newer.append({ GyroId, 0, 0x0111, "Gyro", "Gyro 1.11 notes", "", "", "", BootLoaderSimulator::image(gyro102()) });
    QVERIFY(writeCatalogue(UpdatesDatabase::databasePath(), newer));
    QMetaObject::invokeMethod(updater, "catalogueReplaced");
    QVERIFY(BusSimulator::waitFor([&] { return firmwares->count() == 2; }, 5000));
    QCOMPARE(firmwares->at(1).value(0).toStringList(),
        QStringList({ "1. Gyro Version 1.11", "2. Gyro Version 1.10", "3. Gyro Version 1.02",
            "4. Gyro Version 1.00", "5. Gyro Pro Version 1.05" }));
    const int before = statuses->count();
    request(0);
    QVERIFY(waitForState(DeviceUpdater::Finished, before) >= 0);
    QCOMPARE(simulator->flash(), gyro102());
}

QTEST_GUILESS_MAIN(TestDeviceUpdater)
#include "tst_deviceupdater.moc"
