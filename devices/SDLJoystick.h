#pragma once

#include "devices/Joystick.h"

#include <QObject>
#include <QString>

// The joystick reader of the serial thread: lists the game controllers,
// keeps the one chosen by its GUID and reads its axes once per pass.
//
// Seam: SDL is not read yet. No controller is ever found, so a scan lists
// only the not-connected entry of the chosen GUID, no joystick is open and
// polls return no axes; the master frame then sends its two fixed channels.
class SDLJoystick : public QObject
{
    Q_OBJECT

public:
    explicit SDLJoystick(QObject* parent = nullptr);

    // The chosen joystick is open: its axes drive the master frame's channels.
    bool isOpen() const { return current.handle != nullptr; }

public slots:
    JoystickVector scan();
    void setJoystick(QString guid);
    // One poll; the chosen joystick's axes, empty while none is read.
    JoystickAxisMap processEvent();
    JoystickAxisMap getCurrentAxes() const { return current.axisValues; }

private:
    Joystick current;
    QString chosenGuid;
    JoystickVector joysticks;
};
