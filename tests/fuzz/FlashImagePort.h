#pragma once

#include "tests/fuzz/InProcessPort.h"

// A serial port with a Quomax terminal behind it that answers from a flash
// image given as bytes, all in-process and at once: the identification
// block, the section table, the active-FAT block and the sectors. Each
// request written is answered in full before the next read; the faults
// byte breaks the CRC of the replies whose number modulo 8 is a set bit.
class FlashImagePort : public InProcessPort
{
public:
    FlashImagePort(const QByteArray& identity, const QByteArray& sectionTable, const QByteArray& activeFats,
        const QByteArray& sectors, quint8 faults);

protected:
    qint64 writeData(const char* data, qint64 size) override;

private:
    QByteArray reply(const QByteArray& request) const;

    QByteArray identity;
    QByteArray sectionTable;
    QByteArray activeFats;
    QByteArray sectors;
    quint8 faults;
    int replies = 0;
};
