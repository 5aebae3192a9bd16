#pragma once

#include "core/Vector.h"
#include "devices/base/Device.h"
#include "devices/base/ProtocolTiming.h"
#include "devices/morlink/MorlinkPacket.h"

#include <QObject>

// One slot of the bus request queue.
struct DevPacketSlot
{
    quint8 packet[MorlinkPacket::MaxSize]; // the request; the answer once it is stored
    quint8 length; // valid bytes in packet; 0: empty
    quint8 sendCount; // sends so far; once answered, the answer's age in scheduler calls
    quint8 maxSends; // 255 once answered
    qint32 state; // DeviceStruct::SlotState
};

// The master side of the Morlink bus: the device list, a queue of ten request
// slots, the scheduler that chooses the request of each master frame, the
// matching of answers to requests by sequence number, discovery, polling
// and loss of devices, and the telemetry answers handed to the worker.
// All work runs in the serial thread; the worker's mutex guards the list and
// the queue against the getters of other threads.
class DeviceStruct : public QObject
{
    Q_OBJECT

public:
    enum SlotState : qint32
    {
        SlotFree = 0,
        SlotQueued = 1,
        SlotAnswered = 2
    };
    enum AddResult : int
    {
        Added = 0,
        ListFull = 1,
        NothingToAdd = 6
    };

    static constexpr int SlotCount = 10;
    static constexpr int MaxDevices = 16;
    static constexpr int MaxAnswerAge = 250;
    static constexpr int QueueRoom = 3; // scheduler requests only while fewer slots are queued
    static constexpr quint8 PresentPollSends = 15;
    static constexpr quint8 RetryPollSends = 4; // lost devices and extension ports
    static constexpr quint8 DiscoverySends = 2;
    static constexpr quint8 TelemetrySends = 1;
    static constexpr qint32 AnyKind = -1;

    DeviceStruct();

    // The poll step and the interval at which each device is polled.
    void setTiming(const ProtocolTiming& value) { timing = value; }

    // Empties the queue (and with clearDevices the device list); the sequence
    // counter and the telemetry toggle go on. No signal.
    void reset(bool clearDevices);

    // The scheduler, once per bus pass: ages answers, polls one due device
    // per poll step of pass time, asks for discovery while no bus device is
    // present and for telemetry on every second call with room in the queue.
    void schedule(qint16 elapsedMs);
    // The request for this pass's master frame, or null; each queued request
    // takes its turn until answered or out of sends.
    const quint8* nextPacketToSend(quint8* length);
    // One answer packet: from its sequence byte to the byte before the frame's CRC.
    void processAnswer(const quint8* packet, int length);

    // One stored telemetry answer as 0x7E and its record (room for 30 bytes).
    bool takeTelemetry(quint8* out, quint8* length);
    // One stored read or write answer of the device at address: status and
    // the items after it.
    bool takeAnswer(char type, quint32 address, quint8* out, quint8* length, quint8* status);

    // Refused when the items do not fit, a read or write for the address is
    // still queued, or no slot is free.
    bool queueRead(const quint8* items, quint8 length, quint32 address, quint8 maxSends);
    bool queueWrite(const quint8* items, quint8 length, quint32 address, quint8 maxSends, quint8 mode);

    // State of the first listed device with that id; 0 when none.
    int deviceState(quint32 id) const;
    // An AddResult. A transmitter disk and a device of another kind never
    // stand for each other, even with equal ids.
    int addDevice(const Device& device);
    // The first listed device with that id, of that kind unless AnyKind.
    bool removeDevice(quint32 id, qint32 kind = AnyKind);
    // Every device heard on the serial line is lost (its port was closed,
    // lost or replaced) until it answers again; the transmitter disks, which
    // are found on the file system, stay as they are. No signal.
    void markLinkDevicesLost();

    const Vector<Device>& deviceList() const { return devices; }
    const DevPacketSlot& slotAt(int index) const { return queue[index]; }

signals:
    // A record was added (or a placeholder became a device) or removed. The
    // argument is the engine's own list, which only the serial thread may
    // read; receivers elsewhere take a copy through the worker's devices().
    void deviceAdded(const Vector<Device>* devs);

private:
    bool enqueue(const quint8* packet, int length, quint8 maxSends);
    int findFreeSlot() const;
    void fillSlot(int index, int length, quint8 maxSends);
    void freeSlot(DevPacketSlot& slot);
    bool hasPendingRequest(quint32 address) const;
    bool queueHasRoom() const;
    quint8 nextSequence();
    qint16 pollInterval() const;
    void pollStep();
    void markLost(quint32 id);
    void markLostAt(int index);
    void storeAnswer(DevPacketSlot& slot, const quint8* packet, int length);
    void registerDevice(const DevPacketSlot& request, const quint8* answer, int length);
    void touchDevices(quint32 id);
    int addOrUpdateDevice(quint32 id, quint16 hw, quint32 parentId, quint8 parentExtension, quint8 protocol,
        quint8 extensions, const char* name, quint8 versionMinor, quint8 versionMajor, qint32 kind,
        const char* description);
    void logDevice(const char* title, const Device& device) const;

    ProtocolTiming timing;
    Vector<Device> devices;
    DevPacketSlot queue[SlotCount]; // "slots" is taken by Qt
    quint8 sendIndex = 0;
    quint8 sequence = 0;
    quint8 pollStartIndex = 0;
    qint16 pollAccumulatorMs = 0;
    bool telemetryToggle = false;
};

Q_DECLARE_METATYPE(const Vector<Device>*)
