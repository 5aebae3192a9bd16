#pragma once

#include <QMetaType>
#include <QString>

// The firmware updater's status as the update dialog receives it.
struct UpdatingStatus
{
    int state = 0;
    int progress = -1;
    int error = 0; // 1: the message reports a failure
    int detectionScore = 0;
    int firmwareIndex = -1;
    QString message; // may hold HTML
    QString updateFile; // the firmware file the user chose, if any
    // The device read last: its id (high half in the high 16 bits), hardware
    // id and firmware version (major in the high byte).
    quint32 deviceId = 0;
    quint16 hardwareId = 0;
    quint16 firmwareVersion = 0;
};

Q_DECLARE_METATYPE(UpdatingStatus)
