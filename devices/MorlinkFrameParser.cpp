/*
 * Assembles Morlink frames from single bytes in a state machine: header, type, length, rest. The
 * call to take that completes a frame returns true, and the frame stays in the buffer until a
 * later header byte clears it.
 */
#include "devices/MorlinkFrameParser.h"

#include "devices/MorlinkFrame.h"

MorlinkFrameParser::MorlinkFrameParser()
{
    buffer.reserve(64);
}

void MorlinkFrameParser::clear()
{
    state = WaitHeader;
    buffer.clear();
}

bool MorlinkFrameParser::take(quint8 byte)
{
    switch (state) {
    case WaitHeader:
        if (byte >= MorlinkFrame::DeviceHeader && byte <= MorlinkFrame::MasterHeader) {
            buffer.clear();
            buffer.append(char(byte));
            state = WaitType;
        }
        return false;
    case WaitType:
        if (byte == MorlinkFrame::OneLengthByte || byte == MorlinkFrame::RequestFollows)
            lengthBytes = 1;
        else if (byte == MorlinkFrame::TwoLengthBytes)
            lengthBytes = 2;
        else {
            // The rejected byte is not tried as a header, so the search goes on with the next one.
            state = WaitHeader;
            return false;
        }
        buffer.append(char(byte));
        lengthIndex = 0;
        frameLength = 0;
        state = WaitLength;
        return false;
    case WaitLength:
        buffer.append(char(byte));
        // Least significant byte first: 0x34 then 0x12 gives 0x1234.
        frameLength |= quint16(byte << (8 * lengthIndex));
        if (++lengthIndex < lengthBytes)
            return false;
        if (frameLength < MorlinkFrame::MinLength) {
            state = WaitHeader;
            return false;
        }
        // Header, type and length bytes are already in; with one length byte, a length of 8 leaves
        // 5.
        frameRemaining = frameLength - 2 - lengthBytes;
        buffer.reserve(frameLength);
        state = WaitRest;
        return false;
    case WaitRest:
        buffer.append(char(byte));
        if (--frameRemaining > 0)
            return false;
        state = WaitHeader;
        return true;
    }
    return false;
}
