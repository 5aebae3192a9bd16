#pragma once

#include "devices/base/ProtocolTiming.h"
#include "devices/poslog/PoslogPacket.h"

#include <QByteArray>
#include <QtGlobal>

class QElapsedTimer;
class QSerialPort;

// The blocking exchanges with the Poslog GPS logger on the worker's port.
// The line is half-duplex: every byte sent comes back as an echo, which is
// skipped (over stray bytes in front of it) before the reply is assembled,
// resynchronising on the reply header 0x3C 0x01. Each exchange is bounded
// by a time limit between two bytes and a limit for the whole exchange (the
// timing's short limits for the commands, its long ones for the header and
// message reads); the named commands try up to five times. Runs in the serial thread only, while
// the importer's busy flag keeps the worker's own frame parser away.
class PoslogLink
{
public:
    // Results of one exchange.
    enum Result : int
    {
        Ok = 0,
        ByteTimeout = 2, // no byte for longer than the byte limit
        CheckFailed = 3, // the declared length arrived but the reply is not valid
        EchoTimeout = 4, // not written in time, or no complete echo within the total limit
        ReplyTimeout = 5 // the total limit ran out while the reply was arriving
    };
    // Failures of the commands and of the baud switch.
    enum Failure : int
    {
        RetriesFailed = 1,
        PortBaudRateFailed = 2,
        DisableRecordingFailed = 201,
        ReadVersionFailed = 202,
        SetVariableFailed = 206,
        ReadMemoryFailed = 213,
        GetHeadsFailed = 301
    };
    enum Command : quint8
    {
        RecordingControl = 0x01,
        ReadVersion = 0x02,
        SetVariable = 0x06,
        GetHeads = 0x12,
        ReadMemory = 0x13
    };

    static constexpr quint8 ProbeMode = 0xFF;
    static constexpr quint8 BaudDivisorVariable = 1;
    static constexpr int SlowBaud = 38400;
    static constexpr int FastBaud = 250000;
    static constexpr int Tries = 5;
    static constexpr int WriteTimeoutMs = 20;

    explicit PoslogLink(QSerialPort* port);

    // The limits of the named commands' exchanges.
    void setTiming(const ProtocolTiming& value) { timing = value; }

    // Sends the request (an empty one sends nothing and only receives) and
    // assembles one reply into the receive buffer; a Result.
    int transaction(PoslogPacket request, int byteTimeoutMs, int totalTimeoutMs);
    // Up to five exchanges; 0 at the first valid reply, else RetriesFailed.
    int transactionWithRetry(const PoslogPacket& request, int byteTimeoutMs, int totalTimeoutMs);

    // The presence probe, one try: 0 or RetriesFailed.
    int probe();
    int GPS_SndDisableRecording(quint8 mode);
    int GPS_SndReadVersion();
    int GPS_SndSetVariable(quint8 variable, quint16 value);
    // Asks for count messages from message number first; the first reply is
    // in the receive buffer, the others follow.
    int GPS_SndReadMemory(quint32 first, quint16 count);
    // Asks for the headers of at most count tracks; the first reply is in
    // the receive buffer, the others follow.
    int requestHeads(quint16 count);

    // The module's divisor for a line speed: 208 for 38400 Bd, 32 for 250000 Bd.
    static quint16 baudDivisor(int baud);
    // Moves module and port to the speed, the module first, trying the
    // module at the port's speed, at the new one and at the other one of
    // the two: 0, or the OR of SetVariableFailed and PortBaudRateFailed.
    int setBaudRate(int baud);

    // The reply of the last exchange, or what arrived of it.
    const QByteArray& received() const { return rxBuffer; }
    void clearReceived() { rxBuffer.clear(); }
    // For a port whose bytes are all there at once (the fuzz targets' port in
    // the same process): a wait that brings nothing ends the reply at once
    // instead of after the byte limit.
    void setInstantSilence(bool instant) { instantSilence = instant; }

private:
    // Tells the module the divisor: 0 or SetVariableFailed.
    int setBaudDivisor(int baud);
    // Sets the port's speed in both directions: 0 or PortBaudRateFailed.
    int setPortBaudRate(int baud);
    int namedCommand(const PoslogPacket& request, int byteTimeoutMs, int totalTimeoutMs, int failure,
        const char* errorLine);
    // Waits at most ms for input with the port's signals blocked.
    void waitForData(int ms);

    // Nothing more arrived, and the wait for it is over.
    bool silent(const QElapsedTimer& sinceByte, int byteTimeoutMs) const;

    QSerialPort* port;
    ProtocolTiming timing;
    QByteArray rxBuffer;
    bool instantSilence = false;
};
