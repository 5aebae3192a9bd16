#pragma once

#include <QByteArray>
#include <QtGlobal>

// Collects the outer frames of the serial link byte by byte: a header byte
// (0x3B to 0x3E), a type byte (1 or 3: one length byte, 2: two, least
// significant first), the length of the whole frame, the body and the CRC.
// Bytes that do not start a frame are skipped; a frame may arrive in any
// number of pieces. A head with an unknown type or a length outside what the
// line sends is line noise: the hunt restarts at the byte after its header.
// The CRC is not checked here.
class MorlinkFrameParser
{
public:
    MorlinkFrameParser();

    // Takes one byte; true when it completed a frame, which frame() then
    // holds until the next byte is taken.
    bool take(quint8 byte);
    const QByteArray& frame() const { return buffer; }

    // Back to hunting for a header; a partial frame is dropped.
    void clear();

    // The longest frame taken (MorlinkFrame::MaxBusFrame at first): the
    // terminal sends far longer frames than the bus.
    void setMaxLength(quint16 length) { maxLength = length; }

private:
    enum State : quint8
    {
        WaitHeader,
        WaitType,
        WaitLength,
        WaitRest
    };

    void resynchronise();

    quint8 state = WaitHeader;
    QByteArray buffer;
    quint16 frameRemaining = 0;
    quint16 lengthBytes = 0;
    quint16 lengthIndex = 0;
    quint16 frameLength = 0;
    quint16 maxLength;
};
