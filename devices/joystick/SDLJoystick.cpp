/*
 * Reads one game controller, picked by its GUID, through SDL's joystick subsystem. Choosing a GUID
 * runs a scan, which starts SDL if needed, lists the controllers and leaves the matching one open
 * in current. Each poll then refreshes current from SDL; when the joystick is gone, that poll
 * closes it and later polls scan again on a timer. The handle in current tells these two modes
 * apart, and nothing is polled before sdlStarted is set.
 */
#include "devices/joystick/SDLJoystick.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcJoystick, "voltrim.joystick")

SDLJoystick::SDLJoystick(QObject* parent)
    : QObject(parent)
{
}

SDLJoystick::~SDLJoystick()
{
    // Does nothing when release() has already run, because sdlStarted is false by then.
    release();
}

void SDLJoystick::release()
{
    if (!sdlStarted)
        return;
    // The handle is closed while the joystick subsystem is still up; after the quit it would no
    // longer be valid.
    closeCurrent();
    current = Joystick();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_TLSCleanup();
    sdlStarted = false;
}

bool SDLJoystick::startSdl()
{
    // SDL counts the starts of a subsystem; this check keeps them to one, matched by the single
    // quit in release().
    if (sdlStarted)
        return true;
    // Signals belong to Qt.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        qCCritical(lcJoystick).noquote() << "SDL_INIT_JOYSTICK is fail" << SDL_GetError();
        return false;
    }
    // The reader reads the state itself on each pass; joystick events would
    // only pile up in SDL's queue, which nothing empties.
    SDL_JoystickEventState(SDL_IGNORE);
    sdlStarted = true;
    return true;
}

JoystickVector SDLJoystick::scan()
{
    joysticks.clear();
    if (!startSdl())
        return joysticks;
    closeCurrent();
    current = Joystick();

    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        Joystick entry;
        entry.index = i;
        entry.name = QString::fromUtf8(SDL_JoystickNameForIndex(i));
        char guid[64] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(i), guid, sizeof guid);
        entry.guid = QString::fromLatin1(guid);

        SDL_Joystick* handle = SDL_JoystickOpen(i);
        if (!handle) {
            qCCritical(lcJoystick) << "SDL_JoystickOpen is fail, index:" << i;
            return joysticks;
        }
        entry.axes = SDL_JoystickNumAxes(handle);
        entry.buttons = SDL_JoystickNumButtons(handle);
        entry.hats = SDL_JoystickNumHats(handle);
        for (int k = 0; k < entry.axes; ++k)
            entry.axisValues.insert(uchar(k), 0);
        for (int k = 0; k < entry.buttons; ++k)
            entry.buttonValues.insert(uchar(k), 0);
        for (int k = 0; k < entry.hats; ++k)
            entry.hatValues.insert(uchar(k), 0);
        joysticks.append(entry);
        qCDebug(lcJoystick).noquote()
            << QString::asprintf("idx: %d, GUID: %s name: %s (axes: %d, buttons: %d, hats: %d)", i, guid,
                   entry.name.toUtf8().constData(), entry.axes, entry.buttons, entry.hats);

        // Only the chosen joystick stays open; the listed copies carry no handle.
        if (!current.handle && entry.guid == chosenGuid) {
            // Controllers of the same model can report the same GUID: the first in SDL's order is
            // taken, later ones are only listed.
            current = entry;
            current.handle = handle;
            readCurrent();
        } else {
            SDL_JoystickClose(handle);
        }
    }

    if (!current.handle) {
        Joystick absent;
        absent.guid = chosenGuid;
        absent.name = tr("Not connected (%1)").arg(chosenGuid);
        joysticks.append(absent);
    }
    return joysticks;
}

void SDLJoystick::setJoystick(QString guid)
{
    chosenGuid = guid;
    rescanTimer.invalidate();
    // A fresh list: device indexes change whenever a controller comes or goes.
    scan();
}

JoystickAxisMap SDLJoystick::processEvent()
{
    if (!sdlStarted)
        return JoystickAxisMap();
    // With joystick events ignored, SDL refreshes its state only through this call; without it the
    // reads below would keep returning old values.
    SDL_JoystickUpdate();
    if (current.handle) {
        if (!SDL_JoystickGetAttached(current.handle))
            return dropCurrent();
        readCurrent();
    } else if (!chosenGuid.isEmpty()) {
        rescanWhenDue();
    }
    // Empty while the joystick is absent, but a rescan that has just found it already put its
    // first reading here.
    return current.axisValues;
}

void SDLJoystick::readCurrent()
{
    for (int k = 0; k < current.axes; ++k)
        current.axisValues[uchar(k)] = SDL_JoystickGetAxis(current.handle, k);
    for (int k = 0; k < current.buttons; ++k)
        current.buttonValues[uchar(k)] = SDL_JoystickGetButton(current.handle, k);
    for (int k = 0; k < current.hats; ++k)
        current.hatValues[uchar(k)] = SDL_JoystickGetHat(current.handle, k);
}

JoystickAxisMap SDLJoystick::dropCurrent()
{
    // An unplugged joystick's last axes must not keep driving the channels:
    // the master frame goes back to its centre values until the joystick returns.
    qCWarning(lcJoystick).noquote() << "Joystick unplugged:" << current.name << current.guid;
    // Copied before current is reset, so that the result still has a key for each axis the
    // joystick had.
    JoystickAxisMap centred = current.axisValues;
    for (auto it = centred.begin(); it != centred.end(); ++it)
        it.value() = 0;
    closeCurrent();
    current = Joystick();
    rescanTimer.invalidate();
    return centred;
}

void SDLJoystick::rescanWhenDue()
{
    // The first poll without the joystick only starts the timer. If that is at 0 ms, a poll at
    // 4000 ms still waits and the first one after it scans. Finding the joystick stops the timer,
    // so a later loss begins with a whole interval again.
    if (!rescanTimer.isValid()) {
        rescanTimer.start();
        return;
    }
    if (rescanTimer.elapsed() <= RescanIntervalMs)
        return;
    rescanTimer.restart();
    scan();
    if (current.handle)
        rescanTimer.invalidate();
}

void SDLJoystick::closeCurrent()
{
    if (!current.handle)
        return;
    SDL_JoystickClose(current.handle);
    current.handle = nullptr;
}
