#pragma once

#include <QMap>

// Axis index -> current value as SDL reports it (-32768 to 32767): what the
// joystick reader delivers and the master frame's channel block carries.
typedef QMap<unsigned char, short> JoystickAxisMap;
