/*
 * Builds request frames in one buffer, where crcAppended tells append and finalize whether the
 * last two bytes are the CRC, so that it is neither added twice nor buried under later bytes.
 */
#include "devices/poslog/PoslogPacket.h"

#include "core/Checksum.h"

PoslogPacket PoslogPacket::request(quint8 command, const QByteArray& parameters)
{
    PoslogPacket packet;
    packet.append(RequestHeader);
    packet.append(Version);
    // Counts the two CRC bytes that finalize adds later: one parameter byte gives 1 + 6 = 7.
    packet.append(quint8(parameters.size() + Overhead));
    packet.append(command);
    packet.append(parameters);
    return packet;
}

void PoslogPacket::append(quint8 byte)
{
    if (crcAppended) {
        data.chop(2);
        crcAppended = false;
    }
    data.append(char(byte));
}

void PoslogPacket::append(const QByteArray& bytes)
{
    for (char byte : bytes)
        append(quint8(byte));
}

const QByteArray& PoslogPacket::finalize()
{
    if (!crcAppended && !data.isEmpty()) {
        const quint16 value = crc(data.constData(), data.size());
        data.append(char(value & 0xFF)).append(char(value >> 8));
        crcAppended = true;
    }
    return data;
}

void PoslogPacket::clear()
{
    data.clear();
    crcAppended = false;
}

quint16 PoslogPacket::crc(const char* bytes, int length)
{
    return crc16Seeded(reinterpret_cast<const quint8*>(bytes), unsigned(length), 0);
}
