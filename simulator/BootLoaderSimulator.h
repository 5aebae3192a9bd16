#pragma once

#include "simulator/FaultSchedule.h"
#include "simulator/PseudoTerminalPeer.h"

#include <QByteArray>
#include <QMutex>
#include <QVector>

// A device's boot loader on the device end of a pseudo-terminal, at 38400 Bd
// only. The line is half-duplex, so every byte the program sends comes back
// to it first. The boot loader answers the connect request, and from then on
// the info record with its identity and the programming records: erase,
// write at an address, and verify the CRC-16 of what was written. Before the
// first connect request it takes nothing else: the bus frames that the
// program sent before it switched to the boot loader's speed, read only
// after the switch on a busy machine, would look like records. It keeps
// every body it is sent and the flash as written. A firmware begins with its
// version, least significant byte first: once a verify record passes, the
// device runs the written firmware and reports that version.
// Failure modes: a programming record rejected, a reply with a broken CRC or
// a wrong tag, an info reply too short for the identity, silence, a line
// that brings a byte of noise now and then instead of a reply, and the
// adapter unplugged at a chosen reply.
class BootLoaderSimulator : public PseudoTerminalPeer
{
public:
    struct Identity
    {
        quint16 hardwareId = 0x0123;
        quint16 bootLoaderVersion = 0x0201;
        quint16 firmwareVersion = 0x0102;
        quint16 deviceIdLow = 12;
        quint16 deviceIdHigh = 345;
    };

    enum Fault
    {
        NoFault,
        Reject, // the boot loader refuses the record and writes nothing
        BadCrc, // the reply is damaged on the way back
        BadTag, // the reply carries another record type's tag
        ShortInfo, // the info reply ends before the device ids
        Silent, // no connect answer and no reply from then on
        Dribble, // instead of the reply, DribbleBytes bytes of noise, DribbleMs apart
        Unplug // instead of the reply, the boot loader's end of the line is pulled
    };

    static constexpr int FirmwareVersionSize = 2;
    static constexpr int DribbleBytes = 100;
    static constexpr int DribbleMs = 100;

    BootLoaderSimulator();
    explicit BootLoaderSimulator(const Identity& identity);
    ~BootLoaderSimulator() override;

    void setIdentity(const Identity& identity);
    // After `after` replies that pass, the next `count` replies (all with -1)
    // carry the fault. Info replies count for ShortInfo only, replies to
    // programming records for the others but Unplug, for which both count;
    // Silent, once reached, stays.
    void setFault(Fault fault, int count = -1, int after = 0);

    // The bodies of the programming records received, in order.
    QVector<QByteArray> programmingBodies() const;
    // The same with a body received again right after itself counted once:
    // the program sends a record again when its reply is late, as on a busy machine.
    QVector<QByteArray> programmedRecords() const;
    QByteArray flash() const;
    int connectAnswers() const;
    int infoRequests() const;
    // Noise of a Dribble fault is still to come.
    bool dribbling() const;
    void clearRecords();

    // A record body: the type, the count of the bytes after it, those bytes.
    static QByteArray body(int type, const QByteArray& rest);
    // A firmware image for this boot loader: a head, an erase record, write
    // records of at most chunk bytes each, a verify record and the end mark.
    static QByteArray image(const QByteArray& firmware, int chunk = 200);
    // The bodies of an image's records, as the boot loader must receive them.
    static QVector<QByteArray> recordBodies(const QByteArray& image);

protected:
    void received(const QByteArray& bytes) override;
    // Sends the noise of a Dribble fault when its time has come.
    int afterWait() override;

private:
    void handleBody(const QByteArray& body);
    QByteArray answer(int type, const QByteArray& rest, Fault fault);
    Fault replyFault(bool info);
    bool answersConnect() const;
    QByteArray reply(const QByteArray& payload, bool badCrc);

    mutable QMutex lock;
    Identity identity;
    FaultSchedule<Fault> faults;
    bool silent = false;
    QByteArray input;
    bool connected = false;
    qint64 lastInputMs = 0;
    quint8 key = 0x31;
    QVector<QByteArray> bodies;
    QByteArray written;
    int connects = 0;
    int infos = 0;
    int dribbleLeft = 0;
    qint64 nextDribbleMs = 0;
};
