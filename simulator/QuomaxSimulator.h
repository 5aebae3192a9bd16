#pragma once

#include "devices/morlink/MorlinkFrameParser.h"
#include "simulator/FaultSchedule.h"
#include "simulator/PseudoTerminalPeer.h"
#include "simulator/QuomaxFlashImage.h"

#include <QByteArray>
#include <QMutex>
#include <QVector>

// The Quomax terminal on the device end of a pseudo-terminal. It answers
// the program's identification, section-table, active-FAT and sector
// requests from a flash image, but only while the program's end runs at
// 250000 Bd. Failure modes: replies with a byte dropped, with a broken CRC, with one
// sector more than asked for, no replies at all, and the adapter unplugged
// at a chosen reply.
class QuomaxSimulator : public PseudoTerminalPeer
{
public:
    static constexpr int LineSpeed = 250000;

    enum Fault
    {
        NoFault,
        DropByte, // a byte in the middle of the reply is lost
        BadCrc,
        WrongSectorCount, // a sector reply carries one sector more than asked for
        Silent, // no reply
        Unplug // instead of the reply, the terminal's end of the line is pulled
    };

    explicit QuomaxSimulator(const QuomaxFlashImage& image);
    ~QuomaxSimulator() override;

    void setImage(const QuomaxFlashImage& image);
    // After `after` good replies, the next `count` replies (all with -1) carry the fault.
    void setFault(Fault fault, int count = -1, int after = 0);

    // Sends a live item list (command 0x30) with these items: tag, u16 length, data.
    void sendItems(const QByteArray& items);
    static QByteArray item(char tag, const QByteArray& data);

    // The program's request frames so far, and their payloads (command byte first).
    QVector<QByteArray> requestFrames() const;
    QVector<QByteArray> requests() const;
    int requestCount(quint8 command, int tag = -1) const;
    void clearRequests();

protected:
    void received(const QByteArray& bytes) override;

private:
    void handleFrame(const QByteArray& frame);
    QByteArray replyPayload(const QByteArray& request, bool wrongCount) const;

    MorlinkFrameParser parser;
    mutable QMutex lock;
    QuomaxFlashImage flash;
    FaultSchedule<Fault> faults;
    QVector<QByteArray> requestLog;
};
