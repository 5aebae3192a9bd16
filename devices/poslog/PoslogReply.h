#pragma once

#include <QByteArray>
#include <QtGlobal>

// The program's view of one reply of the Poslog logger. Track headers
// (command 0x12) and messages (command 0x13) share one layout: first message
// number and count (a countdown within a block of messages), kind, track
// number, impulse, date and an NMEA sentence. Fields the reply does not
// reach stay zero.
struct PoslogReply
{
    static constexpr int MaxText = 81;
    static constexpr int TextOffset = 28;

    // Results of checkResponse.
    enum Check : int
    {
        Valid = 0,
        TooShort = 1, // fewer than 5 bytes
        BadHeader = 2, // not 0x3C 0x01
        BadLength = 3, // the length byte differs from the number of bytes
        BadCrc = 4
    };

    static int checkResponse(const quint8* bytes, int length);
    static PoslogReply parse(const quint8* bytes, int length);
    static PoslogReply parse(const QByteArray& bytes);

    // The text up to its terminating zero.
    QByteArray textBytes() const;

    quint16 header = 0; // the first two bytes, least significant first
    quint8 length = 0;
    quint8 command = 0;
    quint32 first = 0;
    quint32 count = 0;
    quint8 reserved = 0;
    quint8 kind = 0;
    quint8 textLength = 0;
    quint16 trackNumber = 0;
    quint16 impulse = 0;
    quint8 day = 0;
    quint8 month = 0;
    quint8 year = 0; // year - 2000
    char text[MaxText + 1] = {};
};
