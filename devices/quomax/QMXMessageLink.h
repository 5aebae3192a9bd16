#pragma once

#include "devices/base/ProtocolTiming.h"
#include "devices/quomax/QMXMessage.h"

#include <QtGlobal>

#include <functional>

class QSerialPort;

// The message layer of the blocking exchanges with the Quomax terminal:
// builds a request, assembles the reply byte by byte (resynchronising over
// noise), checks its length, CRC and frame sequence number, checks the
// reply against the request, and retries. A link is made for one operation
// on the worker's port; only the process-wide sequence number outlives it.
// Runs in the serial thread only, while the manager's busy flag keeps the
// worker's own frame parser away from the port.
class QMXMessageLink
{
public:
    // Assembly states.
    enum State : int
    {
        Assembling = 0,
        ValidFrame = 1,
        CrcError = 2,
        SequenceError = 3
    };
    // Results of checkMsg.
    enum Check : int
    {
        NeedMore = 0,
        Complete = 1,
        Reject = 2
    };
    // Results of the exchanges.
    enum Result : int
    {
        Ok = 0,
        NoPort = 1,
        ChunkZero = 2,
        ChunkTooLarge = 3,
        AttemptsFailed = 4,
        NoAnswer = 5, // request not written, or no byte within the exchange limit
        TimedOut = 6 // the exchange as a whole took longer than its limit
    };

    static constexpr int TransmitSize = 4096;
    static constexpr int ReceiveSize = QMXMessage::MaxLength;
    static constexpr int Attempts = 6;
    static constexpr int MaxChunk = 17; // sectors of one request

    // Each exchange and each of its waits is limited to the timing's terminalExchangeMs.
    explicit QMXMessageLink(QSerialPort* port, const ProtocolTiming& timing = {});

    // Adds one received byte; returns the state.
    int procByte(quint8 byte);
    int checkMsg();
    // CRC and sequence test of a complete frame.
    int procMsg();

    // The sequence number the next request carries and the next reply must
    // carry: 1, 2, ..., 15, 1, ...
    static int sequence();
    static void nextSequence();

    // The payload of a valid frame (command byte first); null and 0 unless the state is ValidFrame.
    const quint8* payload() const;
    int payloadLength() const;
    int state() const { return m_state; }

    // The identification exchange (one attempt); length gets the block's size.
    int readBlock(quint8* destination, int capacity, int* length);
    // One entry read of tag 0x01 or 0x02.
    int exchange(quint8* destination, int capacity, quint8 tag);
    // exchange with up to six attempts.
    int readEntry(quint8 tag, quint8* destination, int capacity);
    // One sector request; succeeds at the first valid frame.
    int requestSectors(quint32 first, quint16 count);
    // count sectors of 512 bytes into destination, in requests of at most chunk sectors.
    int readSectors(quint32 first, quint32 count, int chunk, quint8* destination);

private:
    void clear();
    void buildRequest(const QByteArray& payload);
    // Writes the request and reads until accept() takes a valid frame.
    int exchangeFrame(const std::function<bool()>& accept);
    bool acceptSectors(quint16 count) const;

    QSerialPort* port;
    int limitMs;
    quint8 transmit[TransmitSize];
    quint8 receive[ReceiveSize];
    quint32 transmitLength = 0;
    quint32 receiveLength = 0;
    int m_state = Assembling;
    int expectedLength = 0;
};
