#pragma once

#include "devices/base/JoystickAxisMap.h"

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVector>

// The joystick handle of SDL, opaque here.
struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;

// One game controller as listed by a scan.
struct Joystick
{
    int index = -1; // SDL device index; -1 for the not-connected entry
    QString name;
    QString guid; // 32 hexadecimal digits
    int axes = 0;
    int buttons = 0;
    int hats = 0;
    SDL_Joystick* handle = nullptr; // null when not opened
    JoystickAxisMap axisValues;
    QMap<uchar, uchar> buttonValues; // 0 or 1
    QMap<uchar, uchar> hatValues; // SDL hat position bits
};

typedef QVector<Joystick> JoystickVector;

Q_DECLARE_METATYPE(Joystick)
