/*
 * Drives a firmware update as a state machine: process() runs one step for the current state and
 * tells its caller how long to wait before the next. Control goes from Connecting through Detected
 * to Connected, where the info exchange repeats until a slot sets Programming; the next pass then
 * sends the whole image and ends in Finished or Failed, and Failed leads back to Connecting.
 * Passes and slots share the state, the chosen entry or file and the message under one mutex,
 * which a pass holds to its end.
 */
#include "devices/firmware/DeviceUpdater.h"

#include "core/Checksum.h"
#include "devices/base/ProgressPercent.h"
#include "devices/firmware/BootLoaderProtocol.h"
#include "devices/firmware/FirmwareImage.h"
#include "devices/firmware/UpdaterLog.h"
#include "telemetry/VersionText.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSerialPort>

namespace {

// Connect attempts without an answer, for the whole process; serial thread only.
int connectAttemptCount = 0;

// Delays before the next pass, by the state a pass began in.
int passInterval(int state, const ProtocolTiming& timing)
{
    switch (state) {
    case DeviceUpdater::Connecting:
        return 1;
    case DeviceUpdater::Detected:
    case DeviceUpdater::Connected:
        return timing.bootLoaderKeepAliveMs;
    case DeviceUpdater::Programming:
        return 20;
    case DeviceUpdater::Finished:
        return 100;
    // Failed comes here as well: it lasts for one pass, which sets Connecting, and the wait of 300
    // ms follows.
    default:
        return 300;
    }
}

// Pads with zeros, so 42 gives 00042; half of a device id is at most 65535 and fits.
QString fiveDigits(int value)
{
    return QStringLiteral("%1").arg(value, 5, 10, QLatin1Char('0'));
}

} // namespace

// The link gets the address of cancelRequested, so that member must stay declared before link: it
// is then built first and destroyed after it.
DeviceUpdater::DeviceUpdater(QSerialPort* port, QObject* parent)
    : DeviceManager(port, parent)
    , link(port, &cancelRequested)
{
}

void DeviceUpdater::setTiming(const ProtocolTiming& value)
{
    QMutexLocker lock(&mutex);
    timing = value;
    link.setTiming(value);
}

QString DeviceUpdater::managerName() const
{
    static const QString name = QStringLiteral("DeviceUpdater");
    return name;
}

// Returns to the start of a search and lifts an earlier cancel(). The device's values and the
// catalogue stay as they are until the next info exchange, and connectAttemptCount runs on.
void DeviceUpdater::reset()
{
    QMutexLocker lock(&mutex);
    progress = -1;
    error = 0;
    state = Connecting;
    detectionScore = 0;
    firmwareIndex = -1;
    message.clear();
    customUpdateFile.clear();
    programmed.clear();
    cancelRequested = false;
}

void DeviceUpdater::cancel()
{
    // No mutex here: process() holds it during an exchange, so waiting for it would put off the
    // cancel until that exchange was over.
    cancelRequested = true;
}

void DeviceUpdater::process(int elapsedMs, int* nextPollMs)
{
    QMutexLocker lock(&mutex);
    // The wait goes by the state before the step, since the step may change it: a pass that
    // detects the device in Connecting is followed after 1 ms, not after the keep-alive pause.
    const int begun = state;
    switch (state) {
    case Connecting:
        connectStep();
        break;
    case Detected:
        detectedStep();
        break;
    case Connected:
        keepAliveStep();
        break;
    case Programming:
        programmingStep();
        break;
    case Finished:
        finishedStep();
        break;
    default:
        state = Connecting;
        break;
    }
    if (nextPollMs)
        *nextPollMs = passInterval(begun, timing);
}

void DeviceUpdater::connectStep()
{
    // The first 30 attempts without an answer only count; the next one shows the notice and counts
    // as 1 of a new round. If the notice is still the current message, setMessage() returns false
    // and no status goes out again.
    if (connectAttemptCount < ReconnectNoticeAttempts) {
        ++connectAttemptCount;
    } else {
        connectAttemptCount = 1;
        if (setMessage(tr("Please reconnect your device to the USB Adapter."), false))
            emitStatus();
    }
    qCDebug(lcUpdater) << "Update connect attempt:" << connectAttemptCount;
    busy = true;
    const bool found = link.connectAttempt(detectionScore > 5 ? 15 : 10);
    busy = false;
    if (found) {
        connectAttemptCount = 0;
        // An answer adds 3 and a miss takes 1 away, never below 0. Six answers in a row give 18
        // and pass the threshold of 16; five answers, a miss and an answer give 17 and pass too.
        detectionScore += 3;
    } else if (detectionScore > 0) {
        --detectionScore;
    }
    if (detectionScore < DetectionScore)
        return;
    state = Detected;
    setMessage(tr("Device detected"), false);
    progress = 0;
    emitStatus();
}

void DeviceUpdater::detectedStep()
{
    busy = true;
    const bool ok = getDeviceInfo();
    busy = false;
    if (!ok) {
        fail(tr("Error getting device info"));
        return;
    }
    setMessage(tr("Connected: ID = [%1:%2], Firmware ver.: <b>%3</b> <i>(HW %4, BL %5)</i>")
                   .arg(fiveDigits(deviceIdLow), fiveDigits(deviceIdHigh), versionInText(firmwareVersion),
                       versionInText(hardwareId), versionInText(bootLoaderVersion)),
        false);
    // Starting again from 0 makes a device that is lost later go through the full detection anew.
    detectionScore = 0;
    state = Connected;
    emitStatus();
    emit detectedFirmwares(catalogue.firmwareList());
}

void DeviceUpdater::keepAliveStep()
{
    busy = true;
    const bool ok = getDeviceInfo();
    busy = false;
    if (!ok)
        fail(tr("Device Disconnected"));
}

void DeviceUpdater::programmingStep()
{
    busy = true;
    int result = NothingChosen;
    // An index of 0 or more comes before a file. A negative index without a file leaves
    // NothingChosen, and nothing is sent.
    if (firmwareIndex >= 0) {
        result = programFromDatabase(firmwareIndex);
    } else if (!customUpdateFile.isEmpty()) {
        result = programFile(customUpdateFile);
    }
    busy = false;
    switch (result) {
    case ProgramOk:
        // The text is made now, while the catalogue still holds the entry: catalogueReplaced() may
        // unload it before finishedStep() shows the text.
        programmed = programmedText();
        state = Finished;
        break;
    case NothingChosen:
        fail(tr("No firmware was chosen. Nothing was programmed."));
        break;
    case DamagedImage:
        fail(tr("The firmware image is empty or damaged. Nothing was programmed."));
        break;
    case OtherHardware:
        fail(tr("The firmware is meant for another device. Nothing was programmed."));
        break;
    case DeviceLost:
        // Lost in the check of the device's identity, before the first record.
        fail(lineLost()
                ? tr("The serial port was lost before programming began. Nothing was programmed.")
                : tr("The device stopped answering before programming began. Nothing was programmed."));
        break;
    case RecordFailed:
        fail((lineLost() ? tr("The serial port was lost after the device had confirmed %1 of %2 records: its "
                              "firmware is incomplete. Please start the update again.")
                         : tr("Programming failed after the device had confirmed %1 of %2 records: its "
                              "firmware is incomplete. Please start the update again."))
                 .arg(recordsConfirmed)
                 .arg(recordsInImage));
        break;
    case NoFile:
        fail(tr("Unable to open the update file."));
        break;
    case Stopped:
        fail(tr("The update was stopped before it finished. Please start the update again."));
        break;
    // NoEntry and NoImage end here.
    default:
        fail(tr("Error while programming the device. Please start the update again."));
        break;
    }
}

// A pass holds the mutex and programmingStep() always leaves Programming, so finding that state
// here means that the request was still waiting and no record had been sent.
void DeviceUpdater::portClosed(const QString& reason)
{
    QMutexLocker lock(&mutex);
    // Without its port the worker runs no pass that would program.
    if (state == Programming)
        fail(reason + QLatin1Char(' ') + tr("Programming had not begun: nothing was programmed."));
}

QString DeviceUpdater::programmedText() const
{
    if (firmwareIndex < 0)
        return tr("Update finished: the file %1 was programmed.")
            .arg(QFileInfo(customUpdateFile).fileName().toHtmlEscaped());
    const std::optional<FirmwareEntry> entry = catalogue.entry(firmwareIndex);
    if (!entry)
        return tr("Update finished");
    return tr("Update finished: %1 version %2 was programmed.")
        .arg(entry->name.html(), versionInText(entry->sw_id));
}

void DeviceUpdater::finishedStep()
{
    // The first pass in Finished changes the message and sends the status; later passes find the
    // same text and stay silent.
    if (!setMessage(programmed, false))
        return;
    progress = 100;
    emitStatus();
}

bool DeviceUpdater::readDeviceInfo()
{
    static const QByteArray request = BootLoaderProtocol::infoRequest();
    const QByteArray& reply = link.reply();
    // A reply that passed its check may still be too short for the five items.
    const bool ok = link.exchangeWithRetries(request) == BootLoaderLink::Ok
        && reply.size() >= BootLoaderProtocol::InfoPayloadSize + BootLoaderProtocol::ReplyOverhead;
    qCDebug(lcUpdater).noquote() << QStringLiteral("Get device info: %1").arg(ok ? "OK" : "NOT OK");
    if (!ok)
        return false;
    // Reads the u16 of one item, past the tag and the item's unused byte. Item 2, the firmware
    // version, starts at 3 + 2 + 6 + 1 = 12; item 4 takes bytes 18 and 19, the last before the CRC
    // of a 22-byte reply.
    const auto value = [&reply](int item) {
        const int offset = BootLoaderProtocol::PayloadOffset + 2 + 3 * item + 1;
        return quint16(readLittleEndian(reinterpret_cast<const quint8*>(reply.constData()) + offset, 2));
    };
    hardwareId = value(0);
    bootLoaderVersion = value(1);
    firmwareVersion = value(2);
    deviceIdLow = value(3);
    deviceIdHigh = value(4);
    return true;
}

// Runs at every keep-alive too, which costs no database access while the hardware id stays the
// same, as load() then returns at once. A failed exchange drops the list, so the next device
// starts with a fresh one.
bool DeviceUpdater::getDeviceInfo()
{
    if (!readDeviceInfo()) {
        catalogue.unload();
        return false;
    }
    catalogue.load(hardwareId);
    return true;
}

int DeviceUpdater::programImage(const QByteArray& bytes, std::optional<quint16> listedFor)
{
    const FirmwareImage image(bytes);
    if (!image.isValid()) {
        qCDebug(lcUpdater) << "Firmware image refused, status" << image.status();
        return DamagedImage;
    }
    // A file comes without a hardware id and skips this check. readDeviceInfo() is used instead of
    // getDeviceInfo() because it leaves the catalogue alone, and programmedText() still looks up
    // the chosen index in it. It returns only true or false, so the cancel flag tells a stop from
    // a lost device.
    if (listedFor) {
        // The device may have been swapped since it was identified.
        if (!readDeviceInfo())
            return cancelRequested ? Stopped : DeviceLost;
        if (*listedFor != hardwareId) {
            qCDebug(lcUpdater) << "Firmware for hardware" << *listedFor << "refused by hardware" << hardwareId;
            return OtherHardware;
        }
    }
    return programDevice(image);
}

int DeviceUpdater::programDevice(const FirmwareImage& image)
{
    const int count = image.recordCount();
    recordsInImage = count;
    recordsConfirmed = 0;
    for (int j = 0; j < count; ++j) {
        // A valid image has at least one record, so count is never 0 here. With 8 records, the one
        // at index 3 shows 300 / 8 = 37 percent.
        setProgressPercent(j * 100 / count);
        qCDebug(lcUpdater).noquote() << QStringLiteral("Packet %1 of %2").arg(j).arg(count);
        const int result = link.exchangeWithRetries(image.record(j));
        if (result != BootLoaderLink::Ok) {
            setProgressPercent(100);
            return result == BootLoaderLink::Cancelled ? Stopped : RecordFailed;
        }
        // Counted only after the exchange passed: a failure at index 3 leaves 3, the number that
        // the failure message names.
        recordsConfirmed = j + 1;
    }
    setProgressPercent(100);
    return ProgramOk;
}

int DeviceUpdater::programFromDatabase(int index)
{
    const std::optional<FirmwareEntry> entry = catalogue.entry(index);
    if (!entry)
        return NoEntry;
    const std::optional<QByteArray> data = catalogue.firmwareData(index);
    if (!data)
        return NoImage;
    // An entry whose image is empty still gets this far and is refused as DamagedImage.
    return programImage(*data, entry->hw_id);
}

int DeviceUpdater::programFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return NoFile;
    const QByteArray content = file.readAll();
    // A read that broke off would leave only part of the image, so it counts as a file that cannot
    // be opened.
    if (file.error() != QFileDevice::NoError)
        return NoFile;
    return programImage(content, std::nullopt);
}

bool DeviceUpdater::setMessage(const QString& text, bool failure)
{
    // The error flag changes only together with the text; callers use the result to avoid sending
    // the same status twice.
    if (text == message)
        return false;
    message = text;
    error = failure ? 1 : 0;
    return true;
}

void DeviceUpdater::fail(const QString& text)
{
    // The result is ignored: the state changes even when the text does not, so the status must go
    // out.
    setMessage(text, true);
    state = Failed;
    emitStatus();
}

void DeviceUpdater::emitStatus()
{
    UpdatingStatus status;
    status.state = state;
    status.progress = progress;
    status.error = error;
    status.detectionScore = detectionScore;
    status.firmwareIndex = firmwareIndex;
    status.message = message;
    status.updateFile = customUpdateFile;
    // The cast comes before the shift, which keeps a high half of 32768 or more from overflowing
    // an int. High 1 and low 2 give 65538.
    status.deviceId = quint32(deviceIdHigh) << 16 | deviceIdLow;
    status.hardwareId = hardwareId;
    status.firmwareVersion = firmwareVersion;
    emit updatingStatusChanged(status);
}

void DeviceUpdater::requestUpdateInfo(int row)
{
    QMutexLocker lock(&mutex);
    const std::optional<FirmwareEntry> entry = catalogue.entry(row);
    // A row outside the list is answered too, with an empty list.
    emit detectedUpdateInfo(
        entry ? catalogue.descriptions(entry->hw_id, entry->sw_id, entry->variant) : QStringList());
}

void DeviceUpdater::requestDeviceUpdate(int devIndex)
{
    QMutexLocker lock(&mutex);
    // Each request replaces the other kind, so a file never falls back to an earlier entry.
    firmwareIndex = devIndex;
    customUpdateFile.clear();
    startProgramming();
}

void DeviceUpdater::requestDeviceUpdate(QString customUpdateFile)
{
    QMutexLocker lock(&mutex);
    this->customUpdateFile = customUpdateFile;
    firmwareIndex = -1;
    startProgramming();
}

// The caller holds the mutex and has already stored its choice. A refusal ends in Failed, so the
// search for a device starts over.
void DeviceUpdater::startProgramming()
{
    // Without its port the worker runs no pass that would program: the
    // request would wait for good.
    if (state != Connected || !port->isOpen()) {
        fail(tr("No device answers in its boot loader. Nothing was programmed."));
        return;
    }
    state = Programming;
}

void DeviceUpdater::catalogueReplaced()
{
    QMutexLocker lock(&mutex);
    // The open connection still reads the replaced file.
    UpdatesDatabase::close();
    // Needed before load(), which returns at once for the hardware id it already holds and would
    // keep the old entries.
    catalogue.unload();
    if (state != Connected)
        return;
    catalogue.load(hardwareId);
    emit detectedFirmwares(catalogue.firmwareList());
}
