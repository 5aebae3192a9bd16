#pragma once

#include "core/ErrorCode.h"

#include <QString>

class DeviceSettings;

// "DevConfig" files: the values of a bus device's settings, written by one
// device window and loaded into another device of the same kind.
// {"Type":"DevConfig","HW":[..],"Protocol":[..],"Name":"..","Data":[[address,value],..]}
class DevConfigFile
{
public:
    // The loaded parameters that are both readable and writable. The file
    // is replaced only once it is complete. 0; 7 no parameters section was
    // loaded; 5 the file cannot be created; 18 a write failed.
    static ErrorCode write(const DeviceSettings& settings, const QString& path, const QString& title);
    // Checks the whole file before it applies anything: 0; 5 cannot be read;
    // 19 not a JSON object; 6 not a "DevConfig" document or a malformed
    // element; 2 not for this device. Values for addresses the device does not
    // have, or whose parameter is not writable, are passed over.
    static ErrorCode read(DeviceSettings& settings, const QString& path);
};
