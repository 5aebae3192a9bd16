/*
 * Runs the conversation with a Quomax terminal and turns its data into telemetry. Passes of
 * process look for the terminal, announce it, load the directory if asked and finally write the
 * waiting subscription. Incoming frames take the other path: readResponse splits them into items,
 * queues those to be relayed and emits them as telemetry frames. Downloads use rows of the tables
 * the directory read left in the reader, fetch each file whole and feed its records to a
 * collector. The probe accumulator ties the first two paths together, since each frame received
 * puts off the next probe.
 */
#include "devices/quomax/QMXManager.h"

#include "core/Checksum.h"
#include "core/TelemetryFrame.h"
#include "devices/base/BusLog.h"
#include "devices/base/ProgressPercent.h"
#include "devices/quomax/QMXLogRecord.h"
#include "devices/quomax/QMXMessage.h"
#include "telemetry/TelemetryData.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QSerialPort>

#include <utility>

namespace {

constexpr int ReplyCommandOffset = 5;
constexpr int ItemsOffset = 6;
// The terminal frame's fixed sequence byte of the item subscription.
constexpr quint8 ItemRequestSequence = 0x0F;
constexpr quint8 RecordFrameType = 0x9F;

bool isSentOn(quint8 tag)
{
    // 'E' is subscribed to in itemRequest as well, but its items are not relayed.
    return tag == 'A' || tag == 'B' || tag == 'G';
}

bool isTelemetryRecord(quint8 type)
{
    return type == 0xA0 || type == 0xB0 || type == 0xD0;
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

QMXManager::QMXManager(QSerialPort* port, QObject* parent)
    : DeviceManager(port, parent)
{
    reader.setPort(port);
    TelemetryDataPackage::registerMetaTypes();
}

void QMXManager::setTiming(const ProtocolTiming& value)
{
    QMutexLocker lock(&mutex);
    timing = value;
    reader.setTiming(value);
    // A shorter interval is no debt of probes to catch up with.
    probeAccumulator = qMin(probeAccumulator, timing.terminalProbeMs);
}

QString QMXManager::managerName() const
{
    static const QString name = QStringLiteral("QMXMode");
    return name;
}

QByteArray QMXManager::itemRequest()
{
    QByteArray payload(1, char(QMXMessage::Entries));
    for (char tag : { 'A', 'B', 'E', 'G' })
        QMXMessage::appendEntry(payload, quint8(tag), QByteArray(1, '\x01'));
    return QMXMessage::build(QMXMessage::ProgramHeader, ItemRequestSequence, payload);
}

void QMXManager::process(int elapsedMs, int* nextPollMs)
{
    QMutexLocker lock(&mutex);
    // The probe comes first because it sets connected and fills the identity that announceDevice
    // decodes. The write comes last, after the directory exchanges on the same port.
    probe(elapsedMs);
    if (connected) {
        emit aliveTimerRestartRequest();
        announceDevice();
        if (directoryRequested)
            loadDirectory();
        // Cleared whether or not the load succeeded, so a failed read is not repeated until it is
        // requested again. Without a terminal the request stays pending.
        directoryRequested = false;
    }
    writePendingRequest();
}

void QMXManager::probe(int elapsedMs)
{
    probeAccumulator += elapsedMs;
    if (probeAccumulator < timing.terminalProbeMs)
        return;
    // The remainder is carried over to keep the average interval: with 2000 ms and passes of 300
    // ms, a count from 0 reaches 2100 on the seventh pass and goes on from 100.
    probeAccumulator -= timing.terminalProbeMs;
    busy = true;
    connected = reader.identify() == 0;
    busy = false;
    // Every successful probe renews the subscription, so a terminal that has fallen silent is
    // asked for its items again.
    if (connected)
        pendingRequest = itemRequest();
}

void QMXManager::announceDevice()
{
    QByteArray name;
    quint16 hardware = 0;
    quint16 version = 0;
    quint32 id = 0;
    if (!reader.deviceIdentity(&name, &hardware, &version, &id))
        return;
    Device device;
    Device::init(device);
    device.id = id;
    device.setName(name == FullProductName ? QByteArray(ShortProductName) : name);
    device.hw = hardware;
    device.protocol = 1;
    // The lowest four bits are the minor version, the next eight the major: 0x0123 becomes major
    // 18 (0x12), minor 3. The top four bits are dropped.
    device.versionMinor = quint8(version & 0x0F);
    device.versionMajor = quint8((version >> 4) & 0xFF);
    device.kind = Device::QuomaxTerminal;
    emit newDevice(device);
}

void QMXManager::writePendingRequest()
{
    if (pendingRequest.isEmpty())
        return;
    // Taken out before the port is checked, so a request that meets a closed port is dropped and
    // not sent late after reopening.
    const QByteArray request = std::exchange(pendingRequest, QByteArray());
    if (!port || !port->isOpen())
        return;
    debugHexDump("Request: ", reinterpret_cast<const quint8*>(request.constData()), request.size(), nowMs());
    // A failed write closes the port; the worker reports the loss.
    if (port->write(request) < 0)
        port->close();
    else
        port->flush();
}

void QMXManager::reset()
{
    QMutexLocker lock(&mutex);
    // A full interval makes the next pass probe at once instead of waiting. A directory request
    // made earlier survives the reset.
    probeAccumulator = timing.terminalProbeMs;
    pendingRequest.clear();
    connected = false;
}

void QMXManager::connectionChanged(bool open)
{
    if (!open)
        reader.forget();
}

void QMXManager::readQuomaxFATRequest()
{
    QMutexLocker lock(&mutex);
    // Only a flag is set; the serial work is left to process. Several requests before that pass
    // lead to a single read.
    directoryRequested = true;
}

void QMXManager::readResponse(const uchar* frame, int length)
{
    // Any frame handed in here counts as a sign of life, whatever its command, so a terminal that
    // keeps sending is not probed.
    probeAccumulator = 0;
    dispatchReply(frame, length);
    debugHexDump("Response: ", frame, length, nowMs());
    // One receive time is taken for the whole frame, so its items share a time stamp and keep the
    // order they had in the frame.
    const qint64 receiveTime = nowMs();
    while (!queuedItems.isEmpty()) {
        const QByteArray item = queuedItems.takeFirst();
        emit telemetryReceived(TelemetryFrame::make(receiveTime, item.constData(), item.size()));
    }
}

void QMXManager::dispatchReply(const uchar* frame, int length)
{
    if (length > ReplyCommandOffset && frame[ReplyCommandOffset] == QMXMessage::ItemList)
        splitItems(frame, length);
}

void QMXManager::splitItems(const uchar* frame, int length)
{
    // The checksum at the end is no item data. Each item is a tag, a 16-bit length and that many
    // bytes; the length cannot exceed 65535, so the sums below stay far within an int. Items
    // queued before a broken one are still sent.
    const int end = length - QMXMessage::CrcSize;
    int offset = ItemsOffset;
    while (offset < end) {
        if (offset + QMXMessage::EntryHeadSize > end)
            return;
        const quint8 tag = frame[offset];
        const int size = int(readLittleEndian(frame + offset + 1, 2));
        const int data = offset + QMXMessage::EntryHeadSize;
        // An item that runs past the frame ends the list.
        if (data + size > end)
            return;
        if (isSentOn(tag)) {
            QByteArray item(1, char(TelemetryFrame::PlainSource));
            item.append(reinterpret_cast<const char*>(frame + data), size);
            queuedItems.append(item);
        }
        offset = data + size;
    }
}

void QMXManager::loadDirectory()
{
    busy = true;
    setProgressPercent(0);
    SoundFATVector records;
    SoundFATVector sounds;
    if (readDirectory() == 0) {
        emit aliveTimerRestartRequest();
        records = reader.fat(RecordingsSection).items();
        sounds = reader.fat(AudioSection).items();
    }
    // Emitted after a failed read too, with empty lists, so that the receivers get an answer to
    // every load.
    emit recordsLoaded(records);
    emit soundFilesLoaded(sounds);
    setProgressPercent(100);
    busy = false;
}

int QMXManager::readDirectory()
{
    setProgressPercent(0);
    const int code = reader.identify();
    if (code != 0)
        return code;
    setProgressPercent(10);
    // Returns at once while the directory is cached; later requests then refresh just the
    // identification and the sensor descriptions.
    if (reader.ReadFAT() != 0)
        return 1;
    setProgressPercent(70);
    // Read on every request: the terminal may have seen new sensors.
    if (reader.readMxBlock() != 0)
        return 2;
    setProgressPercent(90);
    return 0;
}

QByteArray QMXManager::readLogItem(uint32_t sect, uint32_t item, int* result)
{
    setProgressPercent(0);
    if (sect >= uint32_t(QMXFlashReader::Sections)) {
        *result = 1;
        return {};
    }
    // The comparison is unsigned, so a negative row passed by readQuomaxLogItems arrives as a huge
    // number and is refused here.
    if (item >= uint32_t(reader.fat(int(sect)).validCount())) {
        *result = 2;
        return {};
    }
    // The length comes from the terminal: it is checked before it sizes the file.
    quint32 length = 0;
    *result = reader.checkItem(int(sect), int(item), &length);
    if (*result != 0)
        return {};
    // The file has exactly the checked length, which is also passed as the capacity. If the read
    // fails, zero bytes are returned, so callers must go by result and not by the size.
    QByteArray file(int(length), '\0');
    *result = reader.readItem(int(sect), int(item), reinterpret_cast<quint8*>(file.data()), length);
    setProgressPercent(100);
    return file;
}

void QMXManager::readQuomaxLogItems(QVector<int> items)
{
    if (!port->isOpen()) {
        emit QuomaxLogItemsLoaded(PortClosed, {});
        return;
    }
    // items() and validCount() apply the same validity test, so a row accepted by readLogItem is
    // also a valid index into this list. That is what permits list.at(position) after a successful
    // read.
    const SoundFATVector list = reader.fat(RecordingsSection).items();
    int result = 0;
    QVector<TelemetryDataPackage> packages;
    QStringList refused;
    for (int position : qAsConst(items)) {
        TelemetryData collector;
        collector.loadingStarted();
        setProgressPercent(0);
        busy = true;
        const QByteArray file = readLogItem(RecordingsSection, uint32_t(position), &result);
        busy = false;
        if (result != 0) {
            reportFailedRead(list, position, &result);
            // The first failure ends the download; recordings already collected are still
            // delivered with its code.
            break;
        }
        parseLogItem(file, &collector);
        emit aliveTimerRestartRequest();
        setProgressPercent(100);
        const SoundFatItem_t& entry = list.at(position);
        // A recording without one sample would reach the library as an empty log.
        if (!collector.package().hasData()) {
            refused.append(tr("Recording %1 holds no samples.").arg(entry.nameText()));
            continue;
        }
        collector.package().setName(entry.nameText());
        collector.package().setDate(entry.dateTime());
        collector.loadingFinished(true);
        packages.append(collector.package());
    }
    if (!refused.isEmpty())
        emit logsRefused(refused);
    emit QuomaxLogItemsLoaded(result, packages);
}

void QMXManager::reportFailedRead(const SoundFATVector& list, int position, int* result)
{
    setProgressPercent(100);
    // The row is checked again because a row outside the list is itself one of the failures
    // reported here. The name is then empty.
    const QString name = position >= 0 && position < list.size() ? list.at(position).nameText() : QString();
    // The worker hears of a lost port only after this download; its own
    // reads found out already.
    if (lineLost()) {
        *result = PortLost;
        emit downloadFailed(tr("The serial port was lost while recording %1 was read.").arg(name));
        return;
    }
    emit downloadFailed(tr("The Quomax terminal did not deliver recording %1.").arg(name));
}

QVector<QByteArray> QMXManager::recordFrames(const QByteArray& file)
{
    QVector<QByteArray> frames;
    QMXLogRecord record;
    for (char byte : file) {
        // A byte that cannot start a record is discarded by push, so the search resumes at the
        // next marker. An incomplete record at the end of the file yields no frame.
        if (record.push(quint8(byte)) != QMXLogRecord::Complete)
            continue;
        // Records shorter than 8 bytes report type 0 and are skipped here, so dataLength is not
        // negative below. A record of length 20 holds 12 data bytes and gives 14 with the two
        // bytes put in front.
        if (isTelemetryRecord(record.type())) {
            QByteArray bytes;
            bytes.append(char(TelemetryFrame::PlainSource)).append(char(RecordFrameType));
            bytes.append(reinterpret_cast<const char*>(record.data()), record.dataLength());
            frames.append(TelemetryFrame::make(record.timestamp(), bytes.constData(), bytes.size()));
        }
        // Needed for skipped types too: without it the next byte would be added to the finished
        // record.
        record.clear();
    }
    return frames;
}

void QMXManager::parseLogItem(const QByteArray& file, TelemetryData* collector)
{
    for (const QByteArray& frame : recordFrames(file))
        collector->processTelemetryFrame(frame);
}
