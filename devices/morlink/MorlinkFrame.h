#pragma once

#include "devices/base/JoystickAxisMap.h"

#include <QByteArray>
#include <QtGlobal>

// The outer frame of all traffic on the adapter in the bus and terminal
// states: header, type, length of the whole frame (one byte, or two for type
// 2, least significant first), body, CRC-16/KERMIT least significant byte
// first, so that the CRC over the whole frame is 0.
namespace MorlinkFrame {

enum Header : quint8
{
    DeviceHeader = 0x3B, // frames of the bus devices
    TerminalHeader = 0x3C, // frames of the terminal (and of devices)
    RequestHeader = 0x3D, // the program's request frame behind a master frame
    MasterHeader = 0x3E, // the program's master frame
};

enum Type : quint8
{
    OneLengthByte = 1,
    TwoLengthBytes = 2,
    RequestFollows = 3, // a master frame with a request frame behind it
};

constexpr int MinLength = 8;
constexpr int CrcSize = 2;

// Channel block of the master frame: identifier, length, then u16 values.
constexpr quint8 ChannelBlockId = 0x31;
constexpr int JoystickChannels = 8;
constexpr int PlainChannels = 2;
constexpr int ChannelCentre = 12000;
constexpr int ChannelSwing = 4000;

// Room for a master frame with its channel block and the largest request,
// carried inside it or in a request frame behind it.
constexpr int MaxRequest = 30;
constexpr int MaxMasterFrame = 59;

// The longest single frame in the bus state: the program's own master frame
// with joystick channels and a carried request; device answers are shorter.
constexpr int MaxBusFrame = 24 + MaxRequest - 1;
// The longest frame of the Quomax terminal.
constexpr int MaxTerminalFrame = 10260;

// Channel value of one joystick axis: 12000 + axis x 4000 / 32767, truncated.
int channelValue(qint16 axis);

// Writes the channel block at position and returns the position after it.
// A null map means no joystick is open; an open joystick fills the 8 values
// in ascending axis order from the map's first entries, the rest centred.
int appendChannelBlock(quint8* buffer, int position, const JoystickAxisMap* axes);

// Builds the master frame of one bus pass into buffer (MaxMasterFrame bytes)
// and returns its size. A discovery or telemetry request goes into a request
// frame behind the master frame; any other request travels inside it.
int buildMasterFrame(quint8* buffer, const JoystickAxisMap* axes, const quint8* request, int requestLength);

// Appends a frame with one length byte around body and returns the position after it.
int appendFrame(quint8* buffer, int position, quint8 header, const quint8* body, int bodyLength);

// The frame is the program's own (as heard back from the bus).
bool isOwnFrame(const QByteArray& frame);

// The CRC over the whole frame, its own CRC included, is 0.
bool crcHolds(const QByteArray& frame);

// The packet a device frame carries: from the byte after the length bytes up
// to the byte before the CRC.
int packetOffset(const QByteArray& frame);
int packetLength(const QByteArray& frame);

} // namespace MorlinkFrame
