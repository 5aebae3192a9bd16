#pragma once

#include <QString>
#include <QtGlobal>

// One row of the parameter table: a copy of what it shows of a parameter.
struct ParamTableRow
{
    quint16 paramId = 0;
    quint16 address = 0;
    quint8 size = 0;
    union {
        qint32 integer;
        float number; // float parameters
    } value { 0 };
    bool readable = false; // R
    bool writable = false; // W
    bool cyclic = false; // C
    bool loaded = false;
    bool readFailed = false; // the device never delivered the value
    bool isFloat = false; // F
    bool flagB = false; // B
    bool flagD = false; // D
    QString description;
};
