/*
 * Remembers the chosen GUID and answers a scan with a single not-connected entry for it; scanning
 * or choosing resets the current joystick.
 */
#include "devices/SDLJoystick.h"

SDLJoystick::SDLJoystick(QObject* parent)
    : QObject(parent)
{
}

JoystickVector SDLJoystick::scan()
{
    joysticks.clear();
    current = Joystick();
    Joystick absent;
    absent.guid = chosenGuid;
    absent.name = tr("Not connected (%1)").arg(chosenGuid);
    joysticks.append(absent);
    return joysticks;
}

void SDLJoystick::setJoystick(QString guid)
{
    current = Joystick();
    chosenGuid = guid;
}

JoystickAxisMap SDLJoystick::processEvent()
{
    return JoystickAxisMap();
}
