/*
 * Cuts the serial byte stream into frames with a four-step state machine. Each byte goes through
 * take(), which collects the head, derives the remaining count from the length and reports
 * completion. A bad head is replayed without its first byte, so a real header hidden in it is
 * still found.
 */
#include "devices/morlink/MorlinkFrameParser.h"

#include "devices/morlink/MorlinkFrame.h"

MorlinkFrameParser::MorlinkFrameParser()
    : maxLength(MorlinkFrame::MaxBusFrame)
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
        buffer.append(char(byte));
        if (byte == MorlinkFrame::OneLengthByte || byte == MorlinkFrame::RequestFollows)
            lengthBytes = 1;
        else if (byte == MorlinkFrame::TwoLengthBytes)
            lengthBytes = 2;
        else {
            resynchronise();
            return false;
        }
        lengthIndex = 0;
        frameLength = 0;
        state = WaitLength;
        return false;
    case WaitLength:
        buffer.append(char(byte));
        // Least significant byte first: 0x2C then 0x01 gives 0x012C = 300.
        frameLength |= quint16(byte << (8 * lengthIndex));
        if (++lengthIndex < lengthBytes)
            return false;
        if (frameLength < MorlinkFrame::MinLength || frameLength > maxLength) {
            resynchronise();
            return false;
        }
        // Header, type and length bytes are already taken; a frame of 8 with one length byte
        // leaves 5. MinLength keeps this unsigned count above zero.
        frameRemaining = frameLength - 2 - lengthBytes;
        buffer.reserve(frameLength);
        state = WaitRest;
        return false;
    case WaitRest:
        buffer.append(char(byte));
        if (--frameRemaining > 0)
            return false;
        // The buffer is left filled so that the caller can read the frame; the next header clears
        // it.
        state = WaitHeader;
        return true;
    }
    return false;
}

void MorlinkFrameParser::resynchronise()
{
    // The bytes after a false header may hold the next real header. They are
    // fewer than the shortest frame, so replaying them completes none.
    const QByteArray rest = buffer.mid(1);
    // The rest had to be copied first, because replaying writes to the same buffer.
    clear();
    for (char byte : rest)
        take(quint8(byte));
}
