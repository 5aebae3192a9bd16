/*
 * Builds a record byte by byte and then reads its fields from the collected bytes. After Complete
 * the caller must call clear before pushing the next record; BadStart and Overflow clear it
 * themselves.
 */
#include "devices/quomax/QMXLogRecord.h"

#include "core/Checksum.h"

int QMXLogRecord::push(quint8 byte)
{
    if (length >= BufferSize) {
        clear();
        return Overflow;
    }
    buffer[length++] = byte;
    if (length == 1) {
        if (byte != 0xDF && byte != 0xF0) {
            clear();
            return BadStart;
        }
        return NeedMore;
    }
    if (length == 2)
        return NeedMore;
    // A length byte below 3 can never match, so collecting goes on until the full buffer gives
    // Overflow.
    return length == buffer[2] ? Complete : NeedMore;
}

quint8 QMXLogRecord::type() const
{
    return hasFields() ? buffer[3] : 0;
}

int QMXLogRecord::dataLength() const
{
    return hasFields() ? length - HeadSize - TimeSize : 0;
}

quint32 QMXLogRecord::timestamp() const
{
    return hasFields() ? readLittleEndian(buffer + length - TimeSize, TimeSize) : 0;
}
