/*
 * Runs the request and answer traffic with the devices on the bus and keeps the list of those
 * devices. Requests wait in a fixed ring of slots: schedule() and the queue methods fill them,
 * nextPacketToSend() hands them out again and again until an answer comes or their sends run out,
 * and processAnswer() matches an answer to its slot by the first byte. Telemetry, read and write
 * answers then stay in the slot until takeTelemetry() or takeAnswer() collects them, or until they
 * grow too old. Discovery answers feed the device list, while requests that run out of sends mark
 * devices as lost.
 */
#include "devices/morlink/DeviceStruct.h"

#include "devices/base/BusLog.h"

#include <QDateTime>
#include <QDebug>
#include <QtEndian>
#include <cstring>
#include <limits>

namespace {

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void copyText(char* field, int size, const char* text)
{
    // strncpy writes no closing zero when the text fills the space, so the last byte is set by
    // hand: with a size of 4, "ABCDE" becomes "ABC".
    std::strncpy(field, text, size_t(size - 1));
    field[size - 1] = 0;
}

} // namespace

DeviceStruct::DeviceStruct()
    : devices(MaxDevices)
{
    devices.setLimit(MaxDevices);
    devices.setFixedBuffer(true);
    for (DevPacketSlot& slot : queue) {
        // Packet bytes are cleared only here. reset() leaves them, since a free state and a length
        // of 0 already take a slot out of use.
        std::memset(slot.packet, 0, sizeof slot.packet);
        slot.length = 0;
        slot.sendCount = 0;
        slot.maxSends = 15;
        slot.state = SlotFree;
    }
    reset(false);
}

// The sequence counter is not restarted, so requests queued after a reset do not begin again with
// the numbers used just before it.
void DeviceStruct::reset(bool clearDevices)
{
    for (DevPacketSlot& slot : queue) {
        slot.length = 0;
        slot.sendCount = 0;
        slot.maxSends = 15;
        slot.state = SlotFree;
    }
    sendIndex = 0;
    pollStartIndex = 0;
    pollAccumulatorMs = 0;
    if (clearDevices)
        devices.clear();
}

quint8 DeviceStruct::nextSequence()
{
    return sequence++;
}

int DeviceStruct::findFreeSlot() const
{
    // Ring order after the slot handed out last, which is never reused at once.
    for (int step = 1; step < SlotCount; ++step) {
        // nextPacketToSend() returned a pointer into the slot at sendIndex; filling that slot now
        // would change bytes its caller may still be using. The result is therefore -1 when the
        // other slots are taken, even if that one is free.
        const int index = (sendIndex + step) % SlotCount;
        if (queue[index].state == SlotFree || queue[index].length == 0)
            return index;
    }
    return -1;
}

// Makes the slot ready to send, so its packet bytes must be in place before the call.
void DeviceStruct::fillSlot(int index, int length, quint8 maxSends)
{
    DevPacketSlot& slot = queue[index];
    slot.length = quint8(length);
    slot.sendCount = 0;
    slot.maxSends = maxSends;
    slot.state = SlotQueued;
}

void DeviceStruct::freeSlot(DevPacketSlot& slot)
{
    slot.state = SlotFree;
    slot.length = 0;
    slot.maxSends = 0;
}

bool DeviceStruct::enqueue(const quint8* packet, int length, quint8 maxSends)
{
    // Two bytes are the least, because the type in packet[1] is read next.
    if (length < 2 || length > MorlinkPacket::MaxSize)
        return false;
    // While no bus device is present, schedule() offers a discovery on each pass. One that still
    // has sends left blocks the next, which keeps them from filling the queue; one that has used
    // up its sends does not.
    if (packet[1] == MorlinkPacket::Discovery) {
        for (const DevPacketSlot& slot : queue) {
            if (slot.state == SlotQueued && slot.length > 1 && slot.packet[1] == MorlinkPacket::Discovery
                && slot.sendCount < slot.maxSends)
                return false;
        }
    }
    const int index = findFreeSlot();
    if (index < 0)
        return false;
    std::memcpy(queue[index].packet, packet, size_t(length));
    fillSlot(index, length, maxSends);
    return true;
}

// Keeps reads and writes to one at a time for each address: a waiting read also holds back a
// write, and the other way round. Polls and answers not yet collected do not count. The length
// check ensures that the four address bytes are there.
bool DeviceStruct::hasPendingRequest(quint32 address) const
{
    for (const DevPacketSlot& slot : queue) {
        if (slot.state == SlotQueued && slot.length >= MorlinkPacket::HeadSize + 4
            && (slot.packet[1] == MorlinkPacket::Read || slot.packet[1] == MorlinkPacket::Write)
            && MorlinkPacket::address(slot.packet) == address)
            return true;
    }
    return false;
}

bool DeviceStruct::queueHasRoom() const
{
    int queued = 0;
    // Each comparison adds 0 or 1. Stored answers are not counted, although they occupy slots too.
    for (const DevPacketSlot& slot : queue)
        queued += slot.state == SlotQueued;
    return queued < QueueRoom;
}

bool DeviceStruct::queueRead(const quint8* items, quint8 length, quint32 address, quint8 maxSends)
{
    if (length > MorlinkPacket::MaxReadItems || hasPendingRequest(address))
        return false;
    const int index = findFreeSlot();
    if (index < 0)
        return false;
    // The packet is built right in the slot, which stays free until fillSlot(). A sequence number
    // is taken only once a slot is found, so a refused read uses none up.
    const int size = MorlinkPacket::buildRead(queue[index].packet, nextSequence(), address, items, length);
    fillSlot(index, size, maxSends);
    debugHexDump("Read packet:  ", queue[index].packet, size, nowMs());
    return true;
}

bool DeviceStruct::queueWrite(
    const quint8* items, quint8 length, quint32 address, quint8 maxSends, quint8 mode)
{
    // A refusal leaves the queue as it was, so the caller can offer the same write again once the
    // earlier request to that address is done.
    if (length > MorlinkPacket::MaxWriteItems || hasPendingRequest(address))
        return false;
    const int index = findFreeSlot();
    if (index < 0)
        return false;
    const int size
        = MorlinkPacket::buildWrite(queue[index].packet, nextSequence(), address, mode, items, length);
    fillSlot(index, size, maxSends);
    debugHexDump("Write packet: ", queue[index].packet, size, nowMs());
    return true;
}

void DeviceStruct::schedule(qint16 elapsedMs)
{
    for (DevPacketSlot& slot : queue) {
        // For a stored answer sendCount is its age in passes. One that nobody collects survives
        // MaxAnswerAge passes and is freed on the next, so that it cannot hold its slot for good.
        if (slot.state == SlotAnswered && ++slot.sendCount > MaxAnswerAge)
            freeSlot(slot);
    }

    bool busDevicePresent = false;
    for (int i = 0; i < devices.count(); ++i)
        busDevicePresent |= devices[i].state == Device::Present && devices[i].kind == Device::BusDevice;

    // A pass that stalled for long must not wrap the 16-bit accumulator.
    pollAccumulatorMs = qint16(qMin(int(pollAccumulatorMs) + qMax(int(elapsedMs), 0), 32767));
    if (pollAccumulatorMs >= timing.pollStepMs) {
        // The remainder is carried over, so steps keep their average pace: with a step of 100 ms
        // and passes of 30 ms, the fourth pass reaches 120, polls and keeps 20. A pass makes one
        // step at most, and a backlog is worked off over the following passes.
        pollAccumulatorMs = qint16(pollAccumulatorMs - timing.pollStepMs);
        pollStep();
    }

    quint8 packet[MorlinkPacket::MaxSize];
    if (!busDevicePresent) {
        enqueue(packet, MorlinkPacket::buildDiscovery(packet, nextSequence()), DiscoverySends);
        return;
    }
    // Telemetry is requested on every second pass that finds room; passes without room leave the
    // toggle as it is.
    if (queueHasRoom()) {
        if (!telemetryToggle)
            enqueue(packet, MorlinkPacket::buildTelemetryRequest(packet, nextSequence()), TelemetrySends);
        telemetryToggle = !telemetryToggle;
    }
}

qint16 DeviceStruct::pollInterval() const
{
    // Interval and elapsed time are both 16-bit, so a longer setting is cut to 32767 ms, which the
    // elapsed time can still reach.
    return qint16(qBound(0, timing.devicePollMs, int(std::numeric_limits<qint16>::max())));
}

// Ages the bus devices by one step and queues at most one poll. The search begins at the device
// polled last; while its interval is longer than a step it is not due again yet, so the turn
// passes to others. The remainder by count also keeps a start index valid after devices were
// removed.
void DeviceStruct::pollStep()
{
    const int count = devices.count();
    bool polled = false;
    for (int step = 0; step < count; ++step) {
        const int index = (pollStartIndex + step) % count;
        Device& device = devices[index];
        if (device.kind != Device::BusDevice)
            continue;
        // Done before the polled check, so that the other devices age too when one has been
        // polled. The cap at the interval keeps the sum within 16 bits: at an interval of 1000,
        // 950 plus 100 gives 1000, which is due.
        device.elapsedMs = qint16(qMin(device.elapsedMs + timing.pollStepMs, int(device.intervalMs)));
        if (polled || device.elapsedMs < device.intervalMs)
            continue;
        const bool placeholder = device.state == Device::Placeholder;
        // A placeholder has no usable id of its own, so its poll goes to the parent and names the
        // port; other devices are polled directly, with port 0.
        const quint32 address = placeholder ? device.parentId : device.id;
        // A device passed over here, or because the queue is full, keeps its elapsed time and is
        // due again at the next step.
        if (hasPendingRequest(address))
            continue;
        quint8 packet[MorlinkPacket::MaxSize];
        const int size = MorlinkPacket::buildPoll(
            packet, nextSequence(), address, placeholder ? device.parentExtension : 0);
        const quint8 sends = device.state == Device::Present ? PresentPollSends : RetryPollSends;
        if (!enqueue(packet, size, sends))
            continue;
        device.elapsedMs = 0;
        // The interval is taken anew at each poll, so a changed timing setting applies from then
        // on.
        device.intervalMs = pollInterval();
        pollStartIndex = quint8(index);
        polled = true;
    }
}

const quint8* DeviceStruct::nextPacketToSend(quint8* length)
{
    // Each round returns or frees one slot that is out of sends, so the loop ends.
    for (;;) {
        // The slot sent last is left out and gets its turn again only when no other is queued.
        // With slots 2 and 5 waiting, sends alternate between them, so one silent device cannot
        // hold up the rest.
        for (int step = 1; step < SlotCount; ++step) {
            const int index = (sendIndex + step) % SlotCount;
            if (queue[index].state == SlotQueued && queue[index].length > 0) {
                sendIndex = quint8(index);
                break;
            }
        }
        DevPacketSlot& slot = queue[sendIndex];
        if (slot.state != SlotQueued || slot.length == 0)
            return nullptr;
        // A sent packet stays queued until its answer comes. With maxSends at 3 it is handed out
        // three times, and the fourth visit gives it up.
        if (slot.sendCount < slot.maxSends) {
            ++slot.sendCount;
            *length = slot.length;
            return slot.packet;
        }
        // Out of sends: polls of the device itself, reads and writes mark it lost.
        slot.state = SlotFree;
        const quint8 type = slot.packet[1];
        // A nonzero byte 7 means that the poll asked for a device behind a port; silence there
        // says nothing about the device addressed.
        const bool ownPoll
            = type == MorlinkPacket::Poll && slot.length >= MorlinkPacket::PollSize && slot.packet[7] == 0;
        if (ownPoll || ((type == MorlinkPacket::Read || type == MorlinkPacket::Write) && slot.length >= 7))
            markLost(MorlinkPacket::address(slot.packet));
    }
}

void DeviceStruct::markLost(quint32 id)
{
    for (int i = 0; i < devices.count(); ++i) {
        if (devices[i].id == id) {
            markLostAt(i);
            return;
        }
    }
}

void DeviceStruct::markLostAt(int index)
{
    Device& device = devices[index];
    // A present device becomes Lost first. If it has a parent and fails again, it becomes a
    // placeholder; without a parent it stays Lost and is still polled by its own id.
    if (device.state == Device::Present || device.parentId == 0)
        device.state = Device::Lost;
    else
        device.state = Device::Placeholder; // polled again through its parent's port
    device.intervalMs = pollInterval();
    qCDebug(lcBus).noquote() << "Device disconnected:" << QString::number(device.id, 16).toUpper();
}

void DeviceStruct::markLinkDevicesLost()
{
    for (int i = 0; i < devices.count(); ++i) {
        // Only present devices are touched: a second call would otherwise turn lost ones with a
        // parent into placeholders.
        if (devices[i].kind != Device::TransmitterDisk && devices[i].state == Device::Present)
            markLostAt(i);
    }
}

// An answer shows that the device is alive, so its next poll is put off by a whole interval. The
// loop does not stop at the first match, because a disk entry and a bus entry can share an id.
void DeviceStruct::touchDevices(quint32 id)
{
    for (int i = 0; i < devices.count(); ++i) {
        if (devices[i].id == id)
            devices[i].elapsedMs = 0;
    }
}

// The answer takes the place of its request in the same slot, and sendCount starts again as its
// age for schedule(). The caller must have checked the length against MaxSize.
void DeviceStruct::storeAnswer(DevPacketSlot& slot, const quint8* packet, int length)
{
    std::memcpy(slot.packet, packet, size_t(length));
    slot.length = quint8(length);
    slot.sendCount = 0;
    slot.maxSends = 255;
    slot.state = SlotAnswered;
}

void DeviceStruct::processAnswer(const quint8* packet, int length)
{
    if (length < 2)
        return;
    DevPacketSlot* slot = nullptr;
    // Stored answers are searched as well: a repeated answer finds the slot already answered and
    // is dropped below, leaving the first one in place.
    for (DevPacketSlot& candidate : queue) {
        if (candidate.state != SlotFree && candidate.length != 0 && candidate.packet[0] == packet[0]) {
            slot = &candidate;
            break;
        }
    }
    if (!slot || length > MorlinkPacket::MaxSize || slot->state != SlotQueued)
        return;

    switch (packet[1]) {
    // Like the Status types below, this leaves the slot queued: the request goes on being sent
    // until another answer comes or its sends run out.
    case MorlinkPacket::Assist:
        debugHexDump("Assist received: ", slot->packet, slot->length, nowMs());
        return;
    case MorlinkPacket::Telemetry:
        if (length < MorlinkPacket::MinTelemetry) {
            freeSlot(*slot);
            return;
        }
        if (length >= MorlinkPacket::MinTelemetryWithId)
            touchDevices(qFromLittleEndian<quint32>(packet + MorlinkPacket::TelemetryIdOffset));
        storeAnswer(*slot, packet, length);
        return;
    case MorlinkPacket::Discovery: {
        // Copied because the slot is freed first: registerDevice() emits deviceAdded, and a
        // receiver called directly may queue a new packet into that slot.
        const DevPacketSlot request = *slot;
        slot->state = SlotFree;
        slot->sendCount = 0;
        slot->maxSends = 0;
        registerDevice(request, packet, length);
        return;
    }
    case MorlinkPacket::StatusS:
    case MorlinkPacket::StatusU:
    case MorlinkPacket::StatusV:
        return;
    case MorlinkPacket::Read:
    case MorlinkPacket::Write:
        // An answer that does not echo its request ends it: nothing is stored for takeAnswer(),
        // and the device is not marked lost.
        if (!MorlinkPacket::echoes(slot->packet, slot->length, packet, length)) {
            freeSlot(*slot);
            return;
        }
        touchDevices(MorlinkPacket::address(packet));
        storeAnswer(*slot, packet, length);
        return;
    default:
        freeSlot(*slot);
        slot->sendCount = 0;
        return;
    }
}

void DeviceStruct::registerDevice(const DevPacketSlot& request, const quint8* answer, int length)
{
    Device info;
    if (!MorlinkPacket::readDeviceInfo(answer, length, &info))
        return;
    // A device that answers a poll through another device's extension port sits behind that port.
    quint32 parentId = 0;
    quint8 parentExtension = 0;
    // If a poll to device 16 with port 2 is answered by device 37, then 37 is recorded behind port
    // 2 of 16. An answer from 16 itself gives no parent.
    if (request.length >= MorlinkPacket::PollSize && MorlinkPacket::address(request.packet) != info.id
        && request.packet[7] != 0) {
        parentId = MorlinkPacket::address(request.packet);
        parentExtension = request.packet[7];
    }
    if (addOrUpdateDevice(info.id, info.hw, parentId, parentExtension, info.protocol, info.extensions,
            info.name, info.versionMinor, info.versionMajor, Device::BusDevice, nullptr)
        != Added)
        return;
    // Each port gets an entry with id 0, which pollStep() polls through this device. For a port
    // already listed the call changes nothing and still returns Added, so repeated answers add no
    // duplicates; the loop stops when the list is full.
    for (int port = 1; port <= info.extensions; ++port) {
        if (addOrUpdateDevice(0, 0, info.id, quint8(port), 0, 0, nullptr, 0, 0, Device::BusDevice, nullptr)
            != Added)
            break;
    }
}

bool DeviceStruct::takeTelemetry(quint8* out, quint8* length)
{
    for (DevPacketSlot& slot : queue) {
        if (slot.state != SlotAnswered || slot.length < 2 || slot.packet[1] != MorlinkPacket::Telemetry)
            continue;
        if (slot.length < MorlinkPacket::MinTelemetry) {
            freeSlot(slot);
            continue;
        }
        // The announced size is limited to what arrived: 20 announced with 15 present copies 15
        // and reports 16, counting the leading byte. The caller's buffer must hold that extra
        // byte.
        const int count = qMin(int(slot.packet[2]), slot.length - MorlinkPacket::HeadSize);
        out[0] = 0x7E;
        std::memcpy(out + 1, slot.packet + MorlinkPacket::HeadSize, size_t(count));
        *length = quint8(count + 1);
        freeSlot(slot);
        return true;
    }
    return false;
}

// False also means that the answer has not come yet, so callers ask again; out, length and status
// are then left untouched. On success the leading bytes up to MinReadWriteAnswer are cut off, and
// the length may be 0.
bool DeviceStruct::takeAnswer(char type, quint32 address, quint8* out, quint8* length, quint8* status)
{
    if (type != MorlinkPacket::Read && type != MorlinkPacket::Write)
        return false;
    for (DevPacketSlot& slot : queue) {
        if (slot.state != SlotAnswered || slot.length < MorlinkPacket::HeadSize + 4
            || slot.packet[1] != quint8(type) || MorlinkPacket::address(slot.packet) != address)
            continue;
        if (slot.length < MorlinkPacket::MinReadWriteAnswer) {
            freeSlot(slot);
            continue;
        }
        *status = slot.packet[7];
        const int count = slot.length - MorlinkPacket::MinReadWriteAnswer;
        std::memcpy(out, slot.packet + MorlinkPacket::MinReadWriteAnswer, size_t(count));
        *length = quint8(count);
        freeSlot(slot);
        return true;
    }
    return false;
}

int DeviceStruct::deviceState(quint32 id) const
{
    for (int i = 0; i < devices.count(); ++i) {
        if (devices[i].id == id)
            return devices[i].state;
    }
    return 0;
}

int DeviceStruct::addDevice(const Device& device)
{
    // The state and times in the given device are not passed on; addOrUpdateDevice() sets its own.
    return addOrUpdateDevice(device.id, device.hw, device.parentId, device.parentExtension, device.protocol,
        device.extensions, device.name, device.versionMinor, device.versionMajor, device.kind,
        device.description);
}

// Looks for an entry by id, then by parent and port, and appends a new one only when both fail.
// Added is also returned when an existing entry was found. A protocol of 0 means there is no
// report from the device, so an existing entry keeps its state, versions and texts.
int DeviceStruct::addOrUpdateDevice(quint32 id, quint16 hw, quint32 parentId, quint8 parentExtension,
    quint8 protocol, quint8 extensions, const char* name, quint8 versionMinor, quint8 versionMajor,
    qint32 kind, const char* description)
{
    auto takeReport = [&](Device& device) {
        device.protocol = protocol;
        device.extensions = extensions;
        device.versionMinor = versionMinor;
        device.versionMajor = versionMajor;
        device.state = Device::Present;
        device.elapsedMs = 0;
        if (name)
            copyText(device.name, Device::NameSize, name);
        if (description)
            copyText(device.description, Device::DescriptionSize, description);
    };
    const bool hasParent = parentId != 0 && parentExtension != 0;

    const bool isDisk = kind == Device::TransmitterDisk;
    if (id != 0) {
        for (int i = 0; i < devices.count(); ++i) {
            Device& device = devices[i];
            // A disk and a bus device with the same id are kept as two entries.
            if (device.id != id || (device.kind == Device::TransmitterDisk) != isDisk)
                continue;
            device.hw = hw;
            // Without a parent in this call the known one is kept, so a direct answer does not
            // detach the device from its port.
            if (hasParent) {
                device.parentId = parentId;
                device.parentExtension = parentExtension;
            }
            if (protocol != 0)
                takeReport(device);
            return Added;
        }
    }

    if (hasParent) {
        for (int i = 0; i < devices.count(); ++i) {
            Device& device = devices[i];
            if (device.parentId != parentId || device.parentExtension != parentExtension)
                continue;
            // A port offered as empty must not overwrite the device already known behind it.
            if (id == 0 && device.id != 0)
                return Added;
            const quint32 previousId = device.id;
            device.hw = hw;
            if (device.id == 0)
                device.id = id;
            if (protocol != 0) {
                // A report replaces even another device's id, since a different device now sits
                // behind the port; without a report only an entry with id 0 takes the new one.
                device.id = id;
                takeReport(device);
            }
            // The device behind the port is a new one: the device windows must learn of it.
            if (device.id != previousId)
                emit deviceAdded(&devices);
            return Added;
        }
    }

    if (id == 0 && !hasParent)
        return NothingToAdd;
    if (devices.count() >= MaxDevices)
        return ListFull;
    Device device;
    Device::init(device);
    device.id = id;
    device.hw = hw;
    device.parentId = parentId;
    device.parentExtension = parentExtension;
    device.protocol = protocol;
    device.extensions = extensions;
    device.versionMinor = versionMinor;
    device.versionMajor = versionMajor;
    device.kind = kind;
    if (name)
        copyText(device.name, Device::NameSize, name);
    if (description)
        copyText(device.description, Device::DescriptionSize, description);
    device.elapsedMs = Device::DefaultIntervalMs; // polled at the next poll step
    // For example, a new port entry with id 0 starts as a placeholder, a device with a hardware id
    // as present, and one known only by its id as lost until it answers.
    device.state = id == 0 ? Device::Placeholder : hw != 0 ? Device::Present : Device::Lost;
    if (devices.append(device) != 0)
        return ListFull;
    logDevice("Device added:", device);
    emit deviceAdded(&devices);
    return Added;
}

bool DeviceStruct::removeDevice(quint32 id, qint32 kind)
{
    // Port placeholders share id 0, so it does not single out one entry.
    if (id == 0)
        return false;
    for (int i = 0; i < devices.count(); ++i) {
        if (devices[i].id != id || (kind != AnyKind && devices[i].kind != kind))
            continue;
        // Logged first, because removeAt() takes the entry out of the list.
        logDevice("Device removed:", devices[i]);
        devices.removeAt(i);
        // The same signal reports a removal, so its receivers must take the list as it is now and
        // not assume that it grew.
        emit deviceAdded(&devices);
        return true;
    }
    return false;
}

void DeviceStruct::logDevice(const char* title, const Device& device) const
{
    // The device's id is printed in hexadecimal but the parent's in decimal: 255 shows as ff in
    // one place and as 255 in the other.
    qCDebug(lcBus).noquote() << title << QString::number(device.id, 16) << ", Num Ext:" << device.extensions
                             << ", HW:" << device.hw << ", Parent:[" << device.parentId << ","
                             << device.parentExtension << "], Name:" << device.name;
}
