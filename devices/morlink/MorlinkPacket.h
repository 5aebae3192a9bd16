#pragma once

#include <QtGlobal>

struct Device;

// The packets of the Morlink bus: [sequence][type][length of what follows][data].
// Requests are built by the bus engine; answers come from the devices.
// Multi-byte numbers are little-endian.
namespace MorlinkPacket {

enum Type : quint8
{
    Poll = 'P',
    Discovery = '@', // also the device-information answer to a poll or a discovery
    Telemetry = ':',
    Read = 'W',
    Write = 'T',
    Assist = '1',
    StatusS = 'S',
    StatusU = 'U',
    StatusV = 'V',
};

constexpr int HeadSize = 3;
constexpr int MaxSize = 30;
constexpr int PollSize = 8;
constexpr int ReadHeadSize = 7;
constexpr int WriteHeadSize = 8;
constexpr int MaxReadItems = MaxSize - ReadHeadSize; // 23
constexpr int MaxWriteItems = MaxSize - WriteHeadSize; // 22
constexpr quint8 WriteMode = 2; // the only write mode the program uses

// Sizes of the answers the engine reads.
constexpr int MinDeviceInfo = 12; // id, hardware type, protocol, extension count and one name byte
constexpr int DeviceInfoWithVersions = 25;
constexpr int MinTelemetry = 6;
constexpr int MinTelemetryWithId = 9;
constexpr int TelemetryIdOffset = 5; // the sending device's id in a telemetry answer
constexpr int MinReadWriteAnswer = 8;
constexpr int MaxNameLength = 19;

// Each builder writes the request to out (MaxSize bytes) and returns its size.
int buildPoll(quint8* out, quint8 sequence, quint32 address, quint8 extension);
int buildDiscovery(quint8* out, quint8 sequence);
int buildTelemetryRequest(quint8* out, quint8 sequence);
// 0 when there are more items than fit.
int buildRead(quint8* out, quint8 sequence, quint32 address, const quint8* items, int itemLength);
int buildWrite(
    quint8* out, quint8 sequence, quint32 address, quint8 mode, const quint8* items, int itemLength);

inline quint8 type(const quint8* packet)
{
    return packet[1];
}
// The u32 at bytes 3 to 6 (the address of polls, reads and writes; the id of device-information answers).
quint32 address(const quint8* packet);

// A read or write answer repeats its request's sequence number, type and address.
bool echoes(const quint8* request, int requestLength, const quint8* answer, int answerLength);

// Fills a record (from Device::init) from a device-information answer: id,
// hardware type, protocol, extension count, name (up to its zero byte, at
// most 19 characters, never past the answer) and, from 25 bytes on, the
// firmware version. False when the answer is shorter than 12 bytes.
bool readDeviceInfo(const quint8* answer, int length, Device* device);

} // namespace MorlinkPacket
