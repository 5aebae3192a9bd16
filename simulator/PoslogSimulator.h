#pragma once

#include "simulator/FaultSchedule.h"
#include "simulator/PseudoTerminalPeer.h"

#include <QByteArray>
#include <QDate>
#include <QMutex>
#include <QTime>
#include <QVector>

#include <atomic>

// One track as the simulated logger holds it: numbered messages, each an
// NMEA sentence with an impulse value.
struct SimulatedTrack
{
    quint32 first = 0;
    quint16 number = 0;
    quint8 kind = 0;
    quint16 headerImpulse = 0;
    QDate date;
    QVector<QByteArray> sentences; // CRLF-terminated
    QVector<quint16> impulses;
    // The message count the header announces, when not the number of sentences.
    qint64 declaredCount = -1;

    // A track of count GGA fixes one second apart from start, moving north;
    // message i carries the impulse 8 * (100 + i).
    static SimulatedTrack make(
        quint32 first, quint16 number, const QDate& date, const QTime& start, int count);
    // The same times, but every sentence says the receiver has no fix.
    static SimulatedTrack withoutFix(
        quint32 first, quint16 number, const QDate& date, const QTime& start, int count);
};

// The Poslog GPS logger on the device end of a pseudo-terminal, answering
// from a thread of its own. The line is half-duplex, so every byte the
// program sends comes straight back. The module starts at 38400 Bd and
// follows the divisor it is told (after answering at the old speed); a
// pseudo-terminal has no real speed, so the simulator compares the speed the
// program set with its own: when they differ, it hears only noise and what
// it sends arrives garbled.
// Failure modes: lost replies (also of one message only), stray bytes in
// front of a reply, broken CRCs, a noisy line, a version reply without identity block,
// a message whose replies carry no text, a module left at another speed,
// an adapter unplugged at a chosen reply, and verbatim answers for the tests
// of single exchanges.
class PoslogSimulator : public PseudoTerminalPeer
{
public:
    static constexpr int StartSpeed = 38400;
    static constexpr quint32 ModuleId = 0x00A7C3E5;
    static constexpr quint16 Hardware = 0x0A42;
    static constexpr quint16 Version = 0x0213; // 2.19

    enum Fault
    {
        NoFault,
        LoseReply,
        StrayBytes, // 0x3C 0x55 0x3C in front of the reply
        BadCrc,
        // Once a request's first reply is out, the line brings reply-like
        // bytes (replies with broken CRCs) instead of the rest, for as long as
        // this is the fault set; the module itself hears nothing more.
        NoisyLine,
        // Instead of the reply, the module's end of the line is pulled, as
        // when the adapter is unplugged at that moment.
        Unplug
    };

    struct Request
    {
        QByteArray packet; // CRC included
        int lineSpeed; // the program's line speed when it arrived
    };

    PoslogSimulator();
    ~PoslogSimulator() override;

    // The module's line speed (lineSpeed() is the program's).
    int moduleSpeed() const { return deviceSpeed(); }
    // A module that an earlier program left at another speed.
    void setModuleSpeed(int speed) { setDeviceSpeed(speed); }

    void setTracks(const QVector<SimulatedTrack>& list);
    // The version reply is 36 bytes long, without the identity block.
    void setShortVersionReply(bool shortReply);
    // After `after` good replies, the next `count` replies (all with -1)
    // carry the fault; with command >= 0 only the replies to that command count.
    void setFault(Fault fault, int count = -1, int after = 0, int command = -1);
    // The next `times` replies that carry that message are lost.
    void loseMessage(quint32 number, int times = 1);
    // Every reply that carries that message comes without its text.
    void blankMessage(quint32 number);
    // Answers the next request with exactly these bytes (no echo of its
    // own): the immediate ones at once, then the trickled ones one byte
    // every byteDelayMs.
    void queueAnswer(const QByteArray& immediate, const QByteArray& trickled = {}, int byteDelayMs = 0);
    // Sends bytes now, outside any exchange.
    void sendNow(const QByteArray& bytes);

    QVector<Request> requests() const;
    // Requests with that command; for message reads (0x13) count >= 0 picks
    // those asking for that many messages.
    int requestCount(quint8 command, int count = -1) const;
    void clearRequests();

    // A reply packet: 0x3C 0x01, length, command, body, CRC.
    static QByteArray reply(quint8 command, const QByteArray& body);
    // A header or message reply of the shared layout.
    static QByteArray recordReply(quint8 command, quint32 first, quint32 count, quint8 kind, quint16 number,
        quint16 impulse, const QDate& date, const QByteArray& text);
    // "$" + body + "*" + checksum + CRLF.
    static QByteArray nmeaSentence(const QByteArray& body);

protected:
    void heard(const QByteArray& bytes) override;
    void received(const QByteArray& bytes) override;
    int afterWait() override;

private:
    void take(quint8 byte);
    // A reply and the message it carries (-1 for none).
    struct Outgoing
    {
        QByteArray bytes;
        qint64 message = -1;
    };

    void handleRequest(const QByteArray& packet);
    QVector<Outgoing> replies(const QByteArray& packet, int* newSpeed) const;
    QVector<Outgoing> messageReplies(quint32 first, quint16 count) const;
    Fault nextFault(quint8 command);
    bool messageLost(qint64 message);
    void sendSlowly(const QByteArray& bytes, int byteDelayMs);

    struct Answer
    {
        QByteArray immediate;
        QByteArray trickled;
        int byteDelayMs = 0;
    };

    mutable QMutex lock;
    QByteArray input;
    QVector<SimulatedTrack> tracks;
    bool shortVersion = false;
    FaultSchedule<Fault> faults;
    int faultCommand = -1;
    QVector<QPair<quint32, int>> lostMessages;
    QVector<quint32> blankMessages;
    QVector<Answer> answers;
    QVector<Request> requestLog;
    std::atomic<bool> noisy { false };
};
