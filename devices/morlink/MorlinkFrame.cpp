/*
 * Builds and checks the frames that wrap the bus traffic. A master frame holds the joystick
 * channels, with a pending request either carried inside it or placed in a second frame directly
 * behind. Each CRC is computed last, over bytes that already hold the final length. The functions
 * keep no state and do not check the buffer size, so the caller must supply enough room.
 */
#include "devices/morlink/MorlinkFrame.h"

#include "core/Checksum.h"
#include "devices/morlink/MorlinkPacket.h"

#include <cstring>

namespace MorlinkFrame {

namespace {

int appendU16(quint8* buffer, int position, int value)
{
    buffer[position] = quint8(value & 0xFF);
    buffer[position + 1] = quint8((value >> 8) & 0xFF);
    return position + 2;
}

int appendCrc(quint8* buffer, int start, int position)
{
    return appendU16(buffer, position, crc16(buffer + start, unsigned(position - start)));
}

} // namespace

int channelValue(qint16 axis)
{
    // Axis 32767 gives 16000; -32768 x 4000 / 32767 truncates to -4000, so the lowest value is
    // 8000. The product stays within 32 bits.
    return ChannelCentre + int(axis) * ChannelSwing / 32767;
}

int appendChannelBlock(quint8* buffer, int position, const JoystickAxisMap* axes)
{
    const int channels = axes ? JoystickChannels : PlainChannels;
    buffer[position++] = ChannelBlockId;
    buffer[position++] = quint8(channels * 2);
    int filled = 0;
    if (axes) {
        for (auto it = axes->cbegin(); it != axes->cend() && filled < channels; ++it, ++filled)
            position = appendU16(buffer, position, channelValue(it.value()));
    }
    for (; filled < channels; ++filled)
        position = appendU16(buffer, position, ChannelCentre);
    return position;
}

int buildMasterFrame(quint8* buffer, const JoystickAxisMap* axes, const quint8* request, int requestLength)
{
    // An unusable request is dropped, but the frame still goes out with its channels and a
    // sequence byte of 0.
    if (!request || requestLength < 2 || requestLength > MaxRequest)
        requestLength = 0;
    const bool separate = requestLength > 0
        && (request[1] == MorlinkPacket::Telemetry || request[1] == MorlinkPacket::Discovery);
    int position = 0;
    buffer[position++] = MasterHeader;
    buffer[position++] = separate ? RequestFollows : OneLengthByte;
    buffer[position++] = 0; // length, set below
    buffer[position++] = requestLength > 0 ? request[0] : 0;
    position = appendChannelBlock(buffer, position, axes);
    if (requestLength > 0 && !separate) {
        // The sequence byte already sits at index 3, so the copy starts at the type byte.
        std::memcpy(buffer + position, request + 1, size_t(requestLength - 1));
        position += requestLength - 1;
    }
    // Covers the master frame alone, not a request frame behind it: 22 bytes with joystick
    // channels and nothing carried, plus 2, gives 24. It must be set before the CRC.
    buffer[2] = quint8(position + CrcSize);
    position = appendCrc(buffer, 0, position);
    if (separate)
        position = appendFrame(buffer, position, RequestHeader, request, requestLength);
    return position;
}

int appendFrame(quint8* buffer, int position, quint8 header, const quint8* body, int bodyLength)
{
    const int start = position;
    buffer[position++] = header;
    buffer[position++] = OneLengthByte;
    // A 3-byte discovery request gives 3 + 3 + 2 = 8, exactly MinLength.
    buffer[position++] = quint8(bodyLength + 3 + CrcSize);
    std::memcpy(buffer + position, body, size_t(bodyLength));
    position += bodyLength;
    return appendCrc(buffer, start, position);
}

bool isOwnFrame(const QByteArray& frame)
{
    return !frame.isEmpty() && (quint8(frame[0]) == RequestHeader || quint8(frame[0]) == MasterHeader);
}

bool crcHolds(const QByteArray& frame)
{
    return crc16(reinterpret_cast<const quint8*>(frame.constData()), unsigned(frame.size())) == 0;
}

int packetOffset(const QByteArray& frame)
{
    return frame.size() > 1 && quint8(frame[1]) == TwoLengthBytes ? 4 : 3;
}

int packetLength(const QByteArray& frame)
{
    return qMax(0, frame.size() - packetOffset(frame) - CrcSize);
}

} // namespace MorlinkFrame
