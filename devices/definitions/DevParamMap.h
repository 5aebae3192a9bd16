#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One parameter of a bus device: a register with its value and the state of
// the parameter cycle. Copies (also within a DevParamVector) start with a
// fresh read-attempt counter and refresh timer; moves keep them.
struct DevParamMap
{
    enum Flag : quint8
    {
        Readable = 0x01, // R
        Writable = 0x02, // W
        Cyclic = 0x04, // C: re-read by the refresh period; counts as complete
        WriteRequested = 0x08,
        Loaded = 0x10, // the value was read from the device (or set by an import)
        Changed = 0x20, // since the last report to the window
        ReadRequested = 0x40,
        Float = 0x80 // F: the value holds a float's bits
    };
    enum Flag2 : quint8
    {
        LetterB = 0x01, // shown by the parameter table only
        LetterD = 0x02,
        // The device never answered for it: it was given up after too many
        // reads, and its value is not known.
        ReadFailed = 0x04
    };

    DevParamMap() = default;
    DevParamMap(const DevParamMap& other);
    DevParamMap& operator=(const DevParamMap& other);
    DevParamMap(DevParamMap&& other) noexcept = default;
    DevParamMap& operator=(DevParamMap&& other) noexcept = default;

    bool has(Flag flag) const { return flags & flag; }
    void set(Flag flag, bool on = true) { flags = on ? quint8(flags | flag) : quint8(flags & ~flag); }
    bool readFailed() const { return flags2 & ReadFailed; }

    // The value as expressions, visibility rules and the export see it: 0
    // while not loaded; size 1 and 2 sign-extended; a float truncated toward
    // zero (NaN and out-of-range floats give -2147483648); else all 32 bits.
    qint32 intValue() const;
    // The float the bits of value stand for, and storing one as those bits.
    float floatValue() const;
    void setFloatValue(float number);
    // Replaces the lowest size bytes of value (1, 2, else all 4) by those of bits.
    void storeBytes(quint32 bits);
    // The lowest size bytes of both values are the same.
    bool sameValue(const DevParamMap& other) const;
    // Stores a number so that intValue() gives it back: a float parameter
    // takes it as a float, any other its lowest size bytes.
    void storeInt(qint32 number);
    // The float a window shows: 0 while not loaded, NaN unless 4 bytes wide.
    float shownFloat() const;

    quint16 paramId = 0;
    quint16 address = 0;
    quint8 size = 0;
    qint32 value = 0;
    quint8 flags = 0;
    quint8 flags2 = 0;
    quint8 readAttempts = 0;
    QString description;
    qint16 refreshMs = 0;
    qint16 refreshElapsedMs = 0;
};

using DevParamVector = QVector<DevParamMap>;

Q_DECLARE_METATYPE(DevParamMap)
Q_DECLARE_METATYPE(DevParamVector)
