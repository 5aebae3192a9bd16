#pragma once

#include <QtGlobal>

// Collects one record of a Quomax recording at a time: start marker (0xDF
// or 0xF0), one byte, the record's length L counting every byte, the record
// type, L - 8 bytes of telemetry data and a u32 time stamp in milliseconds
// (least significant byte first) in the last four bytes.
class QMXLogRecord
{
public:
    static constexpr int BufferSize = 520;
    static constexpr int HeadSize = 4; // marker, spare, length, type
    static constexpr int TimeSize = 4;

    enum Push : int
    {
        NeedMore = 0,
        Complete = 1,
        BadStart = 3,
        Overflow = 4
    };

    int push(quint8 byte);
    void clear() { length = 0; }

    // Fields of a collected record; 0 (or no data) below 8 collected bytes.
    quint8 type() const;
    const quint8* data() const { return buffer + HeadSize; }
    int dataLength() const;
    quint32 timestamp() const;

private:
    bool hasFields() const { return length >= HeadSize + TimeSize; }

    quint8 buffer[BufferSize] = {};
    int length = 0;
};
