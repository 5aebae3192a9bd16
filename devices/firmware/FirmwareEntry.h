#pragma once

#include "core/ServerLine.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One firmware version of the catalogue for one hardware id; its image is
// fetched only when it is to be programmed.
struct FirmwareEntry
{
    quint16 hw_id = 0;
    quint16 sw_id = 0; // major * 256 + minor
    int variant = 0;
    ServerLine name;
    QByteArray data;
};
