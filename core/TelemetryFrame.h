#pragma once

#include <QByteArray>
#include <QtGlobal>

// A live telemetry frame as it travels from the serial thread to a telemetry
// model: 8 bytes of receive time (ms since the epoch, little-endian), then the
// frame bytes f[0..]: the source byte, the frame-type byte, the kind-and-length
// byte, the 32-bit device id (little-endian), one header byte and the payload.
//
// Devices whose id does not carry ClearIdMarker in its second byte send the
// bytes from f[2] on scrambled. The marker and the two step constants are
// shared with the devices; the bus simulator of the tests uses them too.
namespace TelemetryFrame {

constexpr int TimeSize = 8;

// Source byte f[0] of a frame.
constexpr quint8 BusSource = 0x7E; // a telemetry answer of a bus device
constexpr quint8 PlainSource = 0x00; // data that is never scrambled (terminal items)

// Second byte of the device id that marks devices sending in clear.
constexpr quint8 ClearIdMarker = 0x4D;
// Position byte of the unmasking: ScrambleStepUp + i while bit 1 of the state
// is set, ScrambleStepDown - i otherwise.
constexpr quint8 ScrambleStepUp = 0x35;
constexpr quint8 ScrambleStepDown = 0xC9;
// The first bytes of the scrambled range (f[2] to f[7]) travel in clear and seed the state.
constexpr int ClearHeadBytes = 6;

// The receive time followed by the frame bytes.
QByteArray make(qint64 receiveMs, const char* frameBytes, int count);

// Receive time of a frame made by make(); 0 when the frame is too short.
qint64 receiveTime(const QByteArray& frame);

// True when the frame bytes f[0..count-1] arrive scrambled.
bool isScrambled(const quint8* frameBytes, int count);

// Unmasks count bytes that start at f[2], in place. Masking is the same
// operation, as the mask never depends on the payload bytes.
void descramble(quint8* bytes, int count);

} // namespace TelemetryFrame
