/*
 * Plays the devices of a bus at the far end of a pseudo-terminal. received feeds the parser,
 * handleFrame finds the request inside a master frame or in the request frame after it, and
 * handleRequest picks the answer from the device list, the register memory or the telemetry
 * queues. sendAnswer frames that answer and sends it whole or in pieces, which afterWait keeps
 * moving. received and afterWait hold the lock for their whole run, and the handlers below them
 * take none but rely on it. The static builders at the end encode the telemetry records that
 * callers put into the queues.
 */
#include "simulator/BusSimulator.h"

#include "core/Checksum.h"
#include "core/TelemetryFrame.h"
#include "devices/morlink/DeviceStruct.h"
#include "devices/morlink/MorlinkFrame.h"
#include "devices/morlink/MorlinkPacket.h"
#include "devices/serial/SerialPortWrapper.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutexLocker>
#include <QTimer>
#include <QtEndian>

namespace {

// Telemetry records: frame-type byte (low nibble 0xF), kind and length, id, header byte, payload.
constexpr quint8 TelemetryFrameType = 0x0F;
// Alarm records carry no device id and no length, so alarmRecord builds them without recordBody.
constexpr quint8 AlarmFrameType = 0x00;
// Frame type 1, kind and length 1, id 4 and header byte 1. The length field leaves out the frame
// type and therefore counts from RecordHeadSize - 1.
constexpr int RecordHeadSize = 7;

} // namespace

BusSimulator::BusSimulator(QObject* parent)
    : QObject(parent)
    , PseudoTerminalPeer(LineSpeed)
{
}

// The line is stopped before the devices, queues and memory that its handlers use are destroyed.
BusSimulator::~BusSimulator()
{
    stop();
}

// The order of adding matters: discovery answers with the first reachable device that has no
// parent, telemetry turns go round in this order, and of two devices with the same id reachable
// finds the first.
void BusSimulator::addDevice(const SimulatedDevice& device)
{
    QMutexLocker locker(&lock);
    devices.append(device);
}

// Silence also covers the devices behind this one, since reachable follows the parents.
void BusSimulator::setSilent(quint32 id, bool enabled)
{
    QMutexLocker locker(&lock);
    if (enabled)
        silent.insert(id);
    else
        silent.remove(id);
}

// Records of one id go out in the order queued. Those of an id that was never added as a device
// stay in the queue, as answerTelemetry goes through the devices.
void BusSimulator::queueTelemetry(quint32 id, const QByteArray& record)
{
    QMutexLocker locker(&lock);
    telemetry[id].enqueue(record);
}

// A watched record counts until the worker is known to have taken it, so 0 means that nothing can
// come back into a queue.
int BusSimulator::queuedTelemetry() const
{
    QMutexLocker locker(&lock);
    int count = watchedRecord.isEmpty() ? 0 : 1;
    for (const auto& records : telemetry)
        count += records.size();
    return count;
}

void BusSimulator::watchTelemetry(const SerialPortWrapper* worker)
{
    QMutexLocker locker(&lock);
    watching = true;
    // Direct: what the worker took is noted before it writes its next master frame.
    connect(
        worker, &SerialPortWrapper::telemetryReceived, this,
        [this](const QByteArray& frame) {
            QMutexLocker locker(&lock);
            // Drops the time and the source byte in front, so that the rest compares equal to the
            // record as it was queued.
            takenRecords.append(frame.mid(TelemetryFrame::TimeSize + 1));
        },
        Qt::DirectConnection);
}

// Runs at each master frame and decides what became of the one watched record: taken, still
// possible, or lost and put back at the front of its queue.
void BusSimulator::settleWatchedRecord()
{
    if (watchedRecord.isEmpty())
        return;
    // Only one matching entry is removed, so two equal records sent in turn each need a receipt of
    // their own.
    const int taken = takenRecords.indexOf(watchedRecord);
    if (taken >= 0) {
        takenRecords.removeAt(taken);
        watchedRecord.clear();
        return;
    }
    // A request without an answer leaves the worker's queue at the latest
    // when its turn comes round again, one pass per slot.
    if (++framesSinceWatchedRecord < DeviceStruct::SlotCount)
        return;
    // Its device's turn comes again, so the records keep their order.
    telemetryTurn = watchedTurn;
    telemetry[devices[watchedTurn].id].prepend(watchedRecord);
    watchedRecord.clear();
}

// Each device gets its full 64 KiB, filled with zeros, on first use, so an index masked with
// 0xFFFF is always valid.
QByteArray& BusSimulator::memoryOf(quint32 id)
{
    QByteArray& bytes = memory[id];
    if (bytes.isEmpty())
        bytes = QByteArray(0x10000, '\0');
    return bytes;
}

// Addresses wrap at the end of the memory: two bytes set at 0xFFFF land at 0xFFFF and 0x0000.
void BusSimulator::setRegisters(quint32 id, quint16 address, const QByteArray& bytes)
{
    QMutexLocker locker(&lock);
    QByteArray& registers = memoryOf(id);
    for (int i = 0; i < bytes.size(); ++i)
        registers[(address + i) & 0xFFFF] = bytes[i];
}

// A device without memory yet reads as zeros here, and none is created for it.
QByteArray BusSimulator::registers(quint32 id, quint16 address, int count) const
{
    QMutexLocker locker(&lock);
    const QByteArray bytes = memory.value(id, QByteArray(0x10000, '\0'));
    QByteArray result;
    for (int i = 0; i < count; ++i)
        result.append(bytes[(address + i) & 0xFFFF]);
    return result;
}

// Concerns reads by the program only: answerRead stops short at such an address, while answerWrite
// still stores to it and echoes it.
void BusSimulator::setUnreadable(quint32 id, quint16 address, bool enabled)
{
    QMutexLocker locker(&lock);
    if (enabled)
        unreadable.insert({ id, address });
    else
        unreadable.remove({ id, address });
}

QVector<SimulatedWrite> BusSimulator::writes() const
{
    QMutexLocker locker(&lock);
    return writeLog;
}

void BusSimulator::writeRaw(const QByteArray& bytes)
{
    send(bytes);
}

int BusSimulator::masterFrames() const
{
    QMutexLocker locker(&lock);
    return masterFrameCount;
}

QVector<QByteArray> BusSimulator::requests() const
{
    QMutexLocker locker(&lock);
    return requestLog;
}

QByteArray BusSimulator::lastMasterFrame() const
{
    QMutexLocker locker(&lock);
    return lastMaster;
}

QVector<QByteArray> BusSimulator::answers() const
{
    QMutexLocker locker(&lock);
    return answerLog;
}

// Runs a nested event loop, so timers and queued signals of the calling thread are still served
// while it waits. The predicate is called without the lock and may use the getters above. It must
// bear being called repeatedly, as it is asked once more after the loop to decide the result.
bool BusSimulator::waitFor(const std::function<bool()>& predicate, int timeoutMs)
{
    if (predicate())
        return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer check;
    check.setInterval(2);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (predicate() || clock.hasExpired(timeoutMs))
            loop.quit();
    });
    check.start();
    loop.exec();
    return predicate();
}

// A frame may arrive spread over several calls; the parser keeps the part it has.
void BusSimulator::received(const QByteArray& bytes)
{
    QMutexLocker locker(&lock);
    for (char byte : bytes) {
        if (parser.take(quint8(byte)))
            handleFrame(parser.frame());
    }
}

int BusSimulator::afterWait()
{
    QMutexLocker locker(&lock);
    writeNextPiece();
    // While pieces wait, the program's reads are watched closely.
    return pieces.isEmpty() ? PseudoTerminalPeer::afterWait() : 1;
}

void BusSimulator::handleFrame(const QByteArray& frame)
{
    // A damaged frame is dropped whole: it neither counts as a master frame nor settles a watched
    // record.
    if (!MorlinkFrame::crcHolds(frame))
        return;
    const quint8 header = quint8(frame[0]);
    if (header == MorlinkFrame::MasterHeader) {
        ++masterFrameCount;
        lastMaster = frame;
        // Comes before the request is handled, so that a telemetry request in this same frame can
        // already get the next record.
        settleWatchedRecord();
        requestFrameFollows = quint8(frame[1]) == MorlinkFrame::RequestFollows;
        // A poll, read or write rides behind the channel block, its sequence byte at offset 3.
        const int start = 6 + quint8(frame[5]);
        // With a channel block of 24 bytes the request starts at 30. When the CRC follows there
        // directly, the frame carries no request.
        const int end = frame.size() - MorlinkFrame::CrcSize;
        // The sequence byte is put in front of the type, which gives the same layout as the packet
        // cut from a separate request frame.
        if (!requestFrameFollows && start < end)
            handleRequest(frame.mid(3, 1) + frame.mid(start, end - start));
    } else if (header == MorlinkFrame::RequestHeader && requestFrameFollows) {
        // One announcement covers one request frame; a second one without a new master frame is
        // ignored.
        requestFrameFollows = false;
        handleRequest(frame.mid(3, frame.size() - 3 - MorlinkFrame::CrcSize));
    }
}

void BusSimulator::handleRequest(const QByteArray& packet)
{
    // Logged before any check, so requests() also shows those that are too short or get no answer.
    requestLog.append(packet);
    if (packet.size() < MorlinkPacket::HeadSize)
        return;
    const auto* bytes = reinterpret_cast<const quint8*>(packet.constData());
    const quint8 sequence = bytes[0];
    switch (bytes[1]) {
    case MorlinkPacket::Discovery:
        for (const SimulatedDevice& device : qAsConst(devices)) {
            if (device.parentId == 0 && reachable(device.id)) {
                answerDeviceInfo(sequence, device);
                return;
            }
        }
        return;
    case MorlinkPacket::Poll: {
        if (packet.size() < MorlinkPacket::PollSize)
            return;
        // Port 0 asks for the device at the address itself, any other port for the device plugged
        // in there. The parent must be reachable in that case, and as behindPort does not look at
        // silence, the device found is checked for it below.
        const quint32 address = MorlinkPacket::address(bytes);
        const quint8 port = bytes[7];
        const SimulatedDevice* device = port == 0 ? reachable(address)
            : reachable(address)                  ? behindPort(address, port)
                                                  : nullptr;
        if (device && !silent.contains(device->id))
            answerDeviceInfo(sequence, *device);
        return;
    }
    case MorlinkPacket::Telemetry:
        answerTelemetry(sequence);
        return;
    case MorlinkPacket::Read:
        answerRead(packet);
        return;
    case MorlinkPacket::Write:
        answerWrite(packet);
        return;
    default:
        return;
    }
}

// Climbs from the device to its root: one silent or unknown parent makes everything behind it
// unreachable. The parent ids must not form a loop, or the recursion would not end.
const SimulatedDevice* BusSimulator::reachable(quint32 id) const
{
    for (const SimulatedDevice& device : devices) {
        if (device.id != id)
            continue;
        if (silent.contains(id) || (device.parentId != 0 && !reachable(device.parentId)))
            return nullptr;
        return &device;
    }
    return nullptr;
}

const SimulatedDevice* BusSimulator::behindPort(quint32 parentId, quint8 port) const
{
    for (const SimulatedDevice& device : devices) {
        if (device.parentId == parentId && device.parentExtension == port)
            return &device;
    }
    return nullptr;
}

void BusSimulator::answerDeviceInfo(quint8 sequence, const SimulatedDevice& device)
{
    // Name area of 12 bytes, the versions behind it.
    QByteArray name = device.name.left(11);
    // No more than 11 bytes of the name are taken, so at least one zero ends it; a name of two
    // bytes is followed by ten zeros.
    name.append(QByteArray(12 - name.size(), '\0'));
    QByteArray packet;
    // The 22 counts the bytes after it: id 4, hardware 2, protocol 1, extensions 1, name 12 and
    // version 2.
    packet.append(char(sequence)).append(char(MorlinkPacket::Discovery)).append(char(22));
    packet.append(littleEndianBytes(device.id, 4)).append(littleEndianBytes(device.hw, 2));
    packet.append(char(device.protocol)).append(char(device.extensions)).append(name);
    packet.append(char(device.versionMinor)).append(char(device.versionMajor));
    sendAnswer(packet);
}

// Sends at most one record a request, and none while a watched one is unsettled, so that a lost
// record can go out again before any later one.
void BusSimulator::answerTelemetry(quint8 sequence)
{
    if (!watchedRecord.isEmpty())
        return;
    for (int step = 0; step < devices.size(); ++step) {
        // Of three devices with the turn at 2, they are tried in the order 2, 0, 1. Devices with
        // nothing queued or out of reach are passed over and keep their records.
        const int turn = (telemetryTurn + step) % devices.size();
        const SimulatedDevice& device = devices[turn];
        auto records = telemetry.find(device.id);
        if (records == telemetry.end() || records->isEmpty() || !reachable(device.id))
            continue;
        telemetryTurn = (turn + 1) % devices.size();
        const QByteArray record = records->dequeue();
        QByteArray packet;
        packet.append(char(sequence)).append(char(MorlinkPacket::Telemetry)).append(char(record.size()));
        sendAnswer(packet + record);
        if (watching) {
            // telemetryTurn has already moved on, so the sender's own turn is kept for
            // settleWatchedRecord to go back to.
            watchedTurn = turn;
            watchedRecord = record;
            framesSinceWatchedRecord = 0;
        }
        return;
    }
}

void BusSimulator::answerRead(const QByteArray& packet)
{
    if (packet.size() < MorlinkPacket::ReadHeadSize)
        return;
    const auto* bytes = reinterpret_cast<const quint8*>(packet.constData());
    const quint32 id = MorlinkPacket::address(bytes);
    if (!reachable(id))
        return;
    const QByteArray& registers = memoryOf(id);
    QByteArray items;
    // Each item asks for a two-byte address, low byte first, and a count; one or two bytes left
    // over at the end are ignored.
    for (int at = MorlinkPacket::ReadHeadSize; at + 3 <= packet.size(); at += 3) {
        const quint16 address = quint16(bytes[at] | bytes[at + 1] << 8);
        int count = 0;
        // The run ends at the first unreadable address: 8 registers asked from 0x0010, with 0x0013
        // unreadable, give 3. If the first one is unreadable, the item is left out of the answer
        // altogether.
        while (count < bytes[at + 2] && !unreadable.contains({ id, quint16(address + count) }))
            ++count;
        if (count == 0)
            continue;
        items.append(packet.mid(at, 2)).append(char(count));
        for (int i = 0; i < count; ++i)
            items.append(registers[(address + i) & 0xFFFF]);
    }
    sendParamAnswer(packet, readStatus, items);
}

void BusSimulator::answerWrite(const QByteArray& packet)
{
    if (packet.size() < MorlinkPacket::WriteHeadSize)
        return;
    const auto* bytes = reinterpret_cast<const quint8*>(packet.constData());
    const quint32 id = MorlinkPacket::address(bytes);
    if (!reachable(id))
        return;
    QByteArray& registers = memoryOf(id);
    // Uses up one of the writes to ignore for the whole packet, however many items it has. Such a
    // write is still logged and answered with writeStatus, and only the old values in the echo
    // give it away.
    const bool take = writesToIgnore == 0;
    if (!take)
        --writesToIgnore;
    // The echo carries what the device now holds.
    QByteArray items;
    for (int at = MorlinkPacket::WriteHeadSize; at + 3 <= packet.size();) {
        const quint16 address = quint16(bytes[at] | bytes[at + 1] << 8);
        // A count that promises more than the packet holds is cut to what is there, so 10 with 4
        // bytes left is taken as 4.
        const int count = qMin(int(bytes[at + 2]), packet.size() - at - 3);
        const QByteArray values = packet.mid(at + 3, count);
        writeLog.append({ id, address, values });
        items.append(packet.mid(at, 2)).append(char(count));
        for (int i = 0; i < count; ++i) {
            // Storing and echoing go byte by byte, so the echo shows the new value when the write
            // is taken and the old one when it is ignored or refused with a status.
            if (take && writeStatus == 0)
                registers[(address + i) & 0xFFFF] = values[i];
            items.append(registers[(address + i) & 0xFFFF]);
        }
        at += 3 + count;
    }
    sendParamAnswer(packet, writeStatus, items);
}

void BusSimulator::sendParamAnswer(const QByteArray& request, quint8 status, const QByteArray& items)
{
    // Sequence, type and address as in the request, then the status and the items.
    QByteArray answer = request.left(MorlinkPacket::ReadHeadSize);
    // The length byte came from the request and is replaced: it counts the rest of the copied
    // head, the status byte and the items.
    answer[2] = char(answer.size() - MorlinkPacket::HeadSize + 1 + items.size());
    sendAnswer(answer + char(status) + items);
}

// The log and the signal get the bare packet, even when the frame goes out with a bad CRC or in
// pieces. The signal is emitted while the caller holds the lock.
void BusSimulator::sendAnswer(const QByteArray& packet)
{
    answerLog.append(packet);
    emit answerSent(packet);
    QByteArray frame;
    frame.append(char(MorlinkFrame::DeviceHeader));
    if (twoLengthBytes) {
        frame.append(char(MorlinkFrame::TwoLengthBytes));
        frame.append(littleEndianBytes(quint32(packet.size() + 6), 2));
    } else {
        frame.append(char(MorlinkFrame::OneLengthByte));
        // The length counts the whole frame: header, marker, length byte and two CRC bytes around
        // the packet. A device info packet of 25 bytes gives 30; the second length byte above
        // makes it one more.
        frame.append(char(packet.size() + 5));
    }
    frame.append(packet);
    const quint16 crc = crc16(reinterpret_cast<const quint8*>(frame.constData()), unsigned(frame.size()));
    frame.append(littleEndianBytes(badCrc ? quint16(crc ^ 0x0100) : crc, 2));
    if (!splitFrames && pieces.isEmpty()) {
        send(frame);
        return;
    }
    // Pieces go out after those of earlier answers, so answers never mix,
    // and each only once the program has read the one before: three pieces
    // that reach the program in separate reads, however loaded the machine.
    if (splitFrames) {
        // The first cut falls before the length, so the program must cope with a frame whose size
        // it does not know yet. A frame of 30 bytes goes out as 2, 13 and 15.
        const int cut1 = 2;
        const int cut2 = frame.size() / 2;
        pieces.enqueue(frame.left(cut1));
        pieces.enqueue(frame.mid(cut1, cut2 - cut1));
        pieces.enqueue(frame.mid(cut2));
    } else {
        pieces.enqueue(frame);
    }
    writeNextPiece();
}

// Sends one piece at most and leaves it queued while the program has bytes unread; afterWait then
// tries again.
void BusSimulator::writeNextPiece()
{
    if (!pieces.isEmpty() && !programHasUnread())
        send(pieces.dequeue());
}

QByteArray BusSimulator::recordBody(quint32 id, quint8 kind, const QByteArray& payload, quint8 header)
{
    QByteArray body;
    // Kind in the top two bits, length in the low six: kind 1 with 4 payload bytes gives 0x4A. The
    // payload may have at most 57 bytes, or the length no longer fits.
    body.append(char(kind << 6 | ((RecordHeadSize - 1 + payload.size()) & 0x3F)));
    body.append(littleEndianBytes(id, 4)).append(char(header)).append(payload);
    return body;
}

QByteArray BusSimulator::telemetryRecord(quint32 id, quint8 kind, const QByteArray& payload, quint8 header)
{
    QByteArray record = char(TelemetryFrameType) + recordBody(id, kind, payload, header);
    // The frame as the program sees it starts with the source byte, so f[2] is the record's byte 1.
    const QByteArray frame = char(TelemetryFrame::BusSource) + record;
    // The program's own descrambling is applied to the plain record, which works because a second
    // pass undoes the first. The frame type in front stays plain, and the copy with the source
    // byte only serves the check.
    if (TelemetryFrame::isScrambled(reinterpret_cast<const quint8*>(frame.constData()), frame.size()))
        TelemetryFrame::descramble(reinterpret_cast<quint8*>(record.data()) + 1, record.size() - 1);
    return record;
}

QByteArray BusSimulator::textPayload(quint8 param, const QByteArray& label, const QByteArray& unit)
{
    QByteArray payload;
    // Label length in the top five bits, unit length in the low three: "Volt" and "V" give 0x21.
    // The texts themselves are not cut, so the caller must keep them to 31 and 7 bytes.
    payload.append(char(param)).append(char((label.size() & 0x1F) << 3 | (unit.size() & 0x07)));
    return payload.append(label).append(unit);
}

QByteArray BusSimulator::dataPayload(const QVector<SimulatedSample>& samples)
{
    QByteArray payload;
    for (const SimulatedSample& sample : samples)
        payload.append(encodeSample(sample));
    return payload;
}

QByteArray BusSimulator::textRecord(
    quint32 id, quint8 param, const QByteArray& label, const QByteArray& unit, quint8 header)
{
    return telemetryRecord(id, TextKind, textPayload(param, label, unit), header);
}

QByteArray BusSimulator::dataRecord(quint32 id, const QVector<SimulatedSample>& samples, quint8 header)
{
    return telemetryRecord(id, DataKind, dataPayload(samples), header);
}

QByteArray BusSimulator::messageRecord(
    quint32 id, quint8 messageClass, quint8 extra, const QByteArray& text, quint8 header)
{
    QByteArray payload;
    // Class in the top three bits, text length in the low five: class 2 with 5 characters gives
    // 0x45. Texts must not exceed 31 bytes.
    payload.append(char(extra)).append(char((messageClass & 0x07) << 5 | (text.size() & 0x1F))).append(text);
    return telemetryRecord(id, MessageKind, payload, header);
}

QByteArray BusSimulator::alarmRecord(char alarm)
{
    // The empty array in front makes this a concatenation; without it the characters would be
    // added as numbers.
    return QByteArray() + char(AlarmFrameType) + '#' + alarm;
}

QByteArray BusSimulator::encodeSample(const SimulatedSample& sample)
{
    QByteArray item;
    const quint8 type = sample.type & 0x0F;
    // Parameters 1 to 15 share the first byte with the type, so parameter 3 of type 1 gives 0x31.
    // Others, 0 included, leave that half zero and follow in a byte of their own: parameter 20
    // gives 0x01 0x14.
    if (sample.param >= 1 && sample.param <= 15) {
        item.append(char(sample.param << 4 | type));
    } else {
        item.append(char(type));
        item.append(char(sample.param));
    }
    // These types take the raw value as four full bytes, with the decimals in bits 5 and 6 of a
    // fifth.
    if (type >= 12) {
        item.append(littleEndianBytes(quint32(sample.raw), 4));
        item.append(char((sample.decimals & 0x03) << 5));
        return item;
    }
    // Sign bit on top, two decimals bits below it, the magnitude below them.
    const int width = type == 0 ? 1 : type <= 3 ? 2 : type <= 7 ? 3 : 4;
    const int magnitudeBits = 8 * width - 3;
    // Negative values keep their two's complement in the low bits: -5 in one byte with one decimal
    // is 27, plus 0x80 for the sign and 0x20 for the decimals, so 0xBB. The value must fit the
    // magnitude bits, -32 to 31 for one byte, as larger ones would run into the decimals.
    quint32 value = sample.raw < 0
        ? quint32(sample.raw + (qint64(1) << magnitudeBits)) | (1u << (8 * width - 1))
        : quint32(sample.raw);
    value |= quint32(sample.decimals & 0x03) << magnitudeBits;
    item.append(littleEndianBytes(value, width));
    return item;
}
