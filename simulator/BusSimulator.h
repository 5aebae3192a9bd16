#pragma once

#include "devices/morlink/MorlinkFrameParser.h"
#include "simulator/PseudoTerminalPeer.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QQueue>
#include <QRecursiveMutex>
#include <QSet>
#include <QVector>

#include <atomic>
#include <functional>

class SerialPortWrapper;

// One device the simulator plays.
struct SimulatedDevice
{
    quint32 id = 0;
    quint16 hw = 0;
    quint8 protocol = 1;
    QByteArray name;
    quint8 extensions = 0;
    quint8 versionMinor = 0;
    quint8 versionMajor = 0;
    // The device whose extension port (counted from 1) leads to this one; 0 on the bus itself.
    quint32 parentId = 0;
    quint8 parentExtension = 0;
};

// One sample of a data record.
struct SimulatedSample
{
    quint8 param = 0;
    quint8 type = 1; // type code 0 to 15: the width and layout of the value
    quint8 decimals = 0; // 0 to 3
    qint32 raw = 0;
};

// One write item a device received: the register address and the bytes.
struct SimulatedWrite
{
    quint32 id = 0;
    quint16 address = 0;
    QByteArray bytes;
};

// The device side of the Morlink bus on a pseudo-terminal: the program opens
// portName() like a USB adapter, and the simulator answers its discovery
// requests and polls for the devices it plays, its telemetry requests with
// the records queued for them, and its parameter reads and writes from each
// device's registers (a byte-addressed memory, zero until set). Like a real
// device it answers at once from a thread of its own (see
// PseudoTerminalPeer), whatever the program's and the test's threads are
// busy with; every member may be called from any thread. Failure modes: a
// device that goes silent, answers
// with broken CRCs, answers split into pieces that the program reads one by
// one, answers in frames with two length bytes, a device end that closes
// under the program, error statuses of read and write answers, registers
// that never answer reads, and writes that the device does not take.
class BusSimulator : public QObject, public PseudoTerminalPeer
{
    Q_OBJECT

public:
    static constexpr int LineSpeed = 125000;

    // Kinds of telemetry records (top two bits of their kind-and-length byte).
    enum RecordKind : quint8
    {
        TextKind = 0,
        DataKind = 1,
        MessageKind = 2
    };

    explicit BusSimulator(QObject* parent = nullptr);
    ~BusSimulator() override;

    void addDevice(const SimulatedDevice& device);
    // A silent device answers nothing, and nothing behind its extension ports answers either.
    void setSilent(quint32 id, bool silent);
    void setBadCrc(bool enabled) { badCrc = enabled; }
    void setSplitFrames(bool enabled) { splitFrames = enabled; }
    void setTwoLengthBytes(bool enabled) { twoLengthBytes = enabled; }

    // A record that the device sends in answer to one telemetry request;
    // devices with queued records take turns.
    void queueTelemetry(quint32 id, const QByteArray& record);
    // Records not yet sent, or, while telemetry is watched, not yet taken.
    int queuedTelemetry() const;
    // The worker drops a telemetry answer that reaches it after the request's
    // turn in its queue has passed, and on a loaded machine that can happen
    // to the simulator's answers however fast it sends them. Watched, the
    // worker's telemetry signal tells which records it took: a record waits
    // for that before the next goes out, and one the worker let go is sent
    // again, so that every record arrives once and in order.
    void watchTelemetry(const SerialPortWrapper* worker);

    // Registers of a device, little-endian like the bus.
    void setRegisters(quint32 id, quint16 address, const QByteArray& bytes);
    QByteArray registers(quint32 id, quint16 address, int count) const;
    // Status byte of every read or write answer (0 is success).
    void setReadStatus(quint8 status) { readStatus = status; }
    void setWriteStatus(quint8 status) { writeStatus = status; }
    // Reads stop at this register: what lies before it is answered, the rest left out.
    void setUnreadable(quint32 id, quint16 address, bool unreadable);
    // The next count writes are echoed with the registers as they were, untouched.
    void ignoreWrites(int count) { writesToIgnore = count; }
    // Every write item received, taken or not.
    QVector<SimulatedWrite> writes() const;
    // Bytes that go to the program as they are.
    void writeRaw(const QByteArray& bytes);

    // Runs the calling thread's event loop, so that the program's queued
    // signals arrive, until the predicate holds or the time is up; false
    // then. It checks every 2 ms; QTRY_* checks every 50 ms.
    static bool waitFor(const std::function<bool()>& predicate, int timeoutMs);

    // Telemetry records as the devices send them (the answer's data): scrambled
    // unless the id carries the marker of devices that send in clear.
    static QByteArray textRecord(
        quint32 id, quint8 param, const QByteArray& label, const QByteArray& unit, quint8 header = 0x21);
    static QByteArray dataRecord(quint32 id, const QVector<SimulatedSample>& samples, quint8 header = 0x21);
    static QByteArray messageRecord(
        quint32 id, quint8 messageClass, quint8 extra, const QByteArray& text, quint8 header = 0x21);
    static QByteArray alarmRecord(char alarm);
    // One data item: descriptor, parameter byte when needed, value bytes.
    static QByteArray encodeSample(const SimulatedSample& sample);
    // The record in clear without its frame-type byte: kind and length, id,
    // header byte, payload; the form other devices store and send it in.
    static QByteArray recordBody(quint32 id, quint8 kind, const QByteArray& payload, quint8 header = 0x21);
    static QByteArray textPayload(quint8 param, const QByteArray& label, const QByteArray& unit);
    static QByteArray dataPayload(const QVector<SimulatedSample>& samples);

    // What the program sent so far.
    int masterFrames() const;
    QVector<QByteArray> requests() const;
    QByteArray lastMasterFrame() const;
    // Answer packets sent so far (sequence, type, length, data).
    QVector<QByteArray> answers() const;

signals:
    // Emitted in the simulator's thread just before the answer goes out; a
    // receiver that changes the simulator before its next answer connects
    // directly.
    void answerSent(const QByteArray& packet);

private:
    void received(const QByteArray& bytes) override;
    // Sends the next piece of a split answer once the program has read the one before.
    int afterWait() override;
    void handleFrame(const QByteArray& frame);
    void handleRequest(const QByteArray& packet);
    const SimulatedDevice* reachable(quint32 id) const;
    const SimulatedDevice* behindPort(quint32 parentId, quint8 port) const;
    void answerDeviceInfo(quint8 sequence, const SimulatedDevice& device);
    void answerTelemetry(quint8 sequence);
    // At each master frame: the watched record was taken, or is sent again
    // once the worker has certainly dropped it.
    void settleWatchedRecord();
    void answerRead(const QByteArray& packet);
    void answerWrite(const QByteArray& packet);
    void sendParamAnswer(const QByteArray& request, quint8 status, const QByteArray& items);
    QByteArray& memoryOf(quint32 id);
    void sendAnswer(const QByteArray& packet);
    void writeNextPiece();
    static QByteArray telemetryRecord(quint32 id, quint8 kind, const QByteArray& payload, quint8 header);

    std::atomic<bool> badCrc { false };
    std::atomic<bool> splitFrames { false };
    std::atomic<bool> twoLengthBytes { false };
    std::atomic<quint8> readStatus { 0 };
    std::atomic<quint8> writeStatus { 0 };
    std::atomic<int> writesToIgnore { 0 };
    // Guards everything below against the test's threads; recursive, so a
    // receiver of answerSent may call the setters.
    mutable QRecursiveMutex lock;
    MorlinkFrameParser parser;
    QVector<SimulatedDevice> devices;
    QSet<quint32> silent;
    QMap<quint32, QQueue<QByteArray>> telemetry;
    int telemetryTurn = 0;
    bool watching = false;
    int watchedTurn = 0; // the index of its device
    QByteArray watchedRecord; // sent, fate unknown
    int framesSinceWatchedRecord = 0;
    QList<QByteArray> takenRecords; // what the worker passed on, not yet matched
    QQueue<QByteArray> pieces; // answers waiting until the program has read the piece before
    int masterFrameCount = 0;
    bool requestFrameFollows = false;
    QByteArray lastMaster;
    QVector<QByteArray> requestLog;
    QVector<QByteArray> answerLog;
    QHash<quint32, QByteArray> memory;
    QSet<QPair<quint32, quint16>> unreadable;
    QVector<SimulatedWrite> writeLog;
};
