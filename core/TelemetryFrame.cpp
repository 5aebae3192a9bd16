/*
 * Puts the receive time in front of a frame's bytes, reads it back, and unmasks scrambled frames
 * with a state carried from byte to byte.
 */
#include "core/TelemetryFrame.h"

#include <QtEndian>

namespace TelemetryFrame {

QByteArray make(qint64 receiveMs, const char* frameBytes, int count)
{
    QByteArray frame(TimeSize, '\0');
    qToLittleEndian<qint64>(receiveMs, frame.data());
    frame.append(frameBytes, count);
    return frame;
}

qint64 receiveTime(const QByteArray& frame)
{
    if (frame.size() < TimeSize)
        return 0;
    return qFromLittleEndian<qint64>(frame.constData());
}

bool isScrambled(const quint8* frameBytes, int count)
{
    // The count is tested first because f[4], the second byte of the id, must exist.
    return count > 4 && frameBytes[0] != 0 && frameBytes[4] != ClearIdMarker;
}

void descramble(quint8* bytes, int count)
{
    quint8 state = 0;
    for (int i = 0; i < count; ++i) {
        // With bytes[0] = 0x02 the position is 0xC9 and the state 0xC9 ^ 0x02 = 0xCB; its bit 1 is
        // set, so the next position is 0x35 + 1 = 0x36.
        const quint8 position = (state & 0x02) ? quint8(ScrambleStepUp + i) : quint8(ScrambleStepDown - i);
        if (i < ClearHeadBytes) {
            state = position ^ bytes[i];
        } else {
            bytes[i] ^= state;
            state ^= position;
        }
    }
}

} // namespace TelemetryFrame
