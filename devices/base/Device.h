#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

// One device the program sees through the serial worker: a bus device, the
// Quomax terminal, the transmitter disk or the Poslog logger. A plain record
// without pointers, so a bytewise copy is a full copy.
struct Device
{
    static constexpr int NameSize = 20; // 19 characters and the terminating zero
    static constexpr int DescriptionSize = 32; // 31 characters and the terminating zero
    static constexpr qint16 DefaultIntervalMs = 3000;

    enum State : qint32
    {
        Placeholder = 0,
        Present = 1,
        Lost = 2
    };
    enum Kind : qint32
    {
        BusDevice = 0,
        QuomaxTerminal = 1,
        TransmitterDisk = 2,
        PoslogLogger = 3
    };

    // Every builder of a record starts from this value.
    static void init(Device& device) { device = Device {}; }

    // Stores the text cut to the field's size.
    void setName(const QByteArray& text) { copyText(name, NameSize, text); }
    void setDescription(const QByteArray& text) { copyText(description, DescriptionSize, text); }

    // The firmware version as one word: major part in the high byte.
    quint16 version() const { return quint16(versionMajor << 8 | versionMinor); }

    quint32 id = 0;
    char name[NameSize] = {};
    quint8 extensions = 0;
    quint16 hw = 0;
    quint8 protocol = 0;
    quint32 parentId = 0;
    quint8 parentExtension = 0;
    qint16 elapsedMs = 0;
    qint16 intervalMs = DefaultIntervalMs;
    quint8 versionMinor = 0;
    quint8 versionMajor = 0;
    char description[DescriptionSize] = {};
    qint32 state = Placeholder;
    qint32 kind = BusDevice;

private:
    static void copyText(char* field, int size, const QByteArray& text)
    {
        const int length = qMin(int(qstrnlen(text.constData(), uint(text.size()))), size - 1);
        std::memcpy(field, text.constData(), size_t(length));
        std::memset(field + length, 0, size_t(size - length));
    }
};
