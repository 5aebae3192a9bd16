#pragma once

#include "devices/joystick/Joystick.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

// The joystick reader of the serial thread: lists the game controllers,
// keeps the one chosen by its GUID open and reads it once per pass, and
// looks for it again every 4000 ms while it is absent. SDL is started by the
// first scan, not before. Only the serial thread calls it.
class SDLJoystick : public QObject
{
    Q_OBJECT

public:
    static constexpr int RescanIntervalMs = 4000;

    explicit SDLJoystick(QObject* parent = nullptr);
    ~SDLJoystick() override;

    // The chosen joystick is open: its axes drive the master frame's channels.
    bool isOpen() const { return current.handle != nullptr; }
    // Closes the joystick and lets go of SDL, in the thread that used it: SDL
    // keeps per-thread data that only that thread can free. The next scan
    // starts SDL again.
    void release();

public slots:
    // Every controller SDL lists, then a not-connected entry for the chosen
    // GUID when none of them has it.
    JoystickVector scan();
    void setJoystick(QString guid);
    // One poll: the chosen joystick's axes; empty while none is read. The
    // poll that notices the joystick was unplugged returns every axis at 0.
    JoystickAxisMap processEvent();
    JoystickAxisMap getCurrentAxes() const { return current.axisValues; }

private:
    bool startSdl();
    void readCurrent();
    // Closes the chosen joystick after it was unplugged; its axes, all at 0.
    JoystickAxisMap dropCurrent();
    void rescanWhenDue();
    void closeCurrent();

    QElapsedTimer rescanTimer;
    Joystick current;
    QString chosenGuid;
    JoystickVector joysticks;
    bool sdlStarted = false;
};
