#pragma once

#include <QByteArray>
#include <QtGlobal>

// A request to the Poslog logger being built: its bytes and, once
// finalised, the CRC behind them. Appending to a finalised request takes the
// CRC off again, so a request can be extended and sent once more.
class PoslogPacket
{
public:
    static constexpr quint8 RequestHeader = 0x3E;
    static constexpr quint8 ReplyHeader = 0x3C;
    static constexpr quint8 Version = 0x01;
    // Header, version, length and command in front, the CRC behind.
    static constexpr int Overhead = 6;

    // A request with header, version, length (parameters + 6) and command.
    static PoslogPacket request(quint8 command, const QByteArray& parameters);

    void append(quint8 byte);
    void append(const QByteArray& bytes);
    // Appends the CRC (low byte first) unless it is there already or the
    // request is empty; returns the bytes.
    const QByteArray& finalize();
    void clear();

    const QByteArray& bytes() const { return data; }
    bool isEmpty() const { return data.isEmpty(); }
    int size() const { return data.size(); }

    // The CRC of the logger's packets: CRC-16/KERMIT, so that a packet
    // followed by its CRC (low byte first) checks to 0.
    static quint16 crc(const char* bytes, int length);

private:
    QByteArray data;
    bool crcAppended = false;
};
