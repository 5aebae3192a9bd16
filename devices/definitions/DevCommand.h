#pragma once

#include "core/CString.h"

// A command the device executes when a value is written to its address.
struct DevCommand
{
    static constexpr int TextCapacity = 40;

    DevCommand() = default;
    DevCommand(const DevCommand& other)
        : address(other.address)
        , id(other.id)
        , size(other.size)
        , enableSwitch(other.enableSwitch)
        , confirm(other.confirm)
    {
        text.assign(other.text);
    }
    DevCommand& operator=(const DevCommand&) = delete;

    quint16 address = 0;
    quint8 id = 0;
    quint8 size = 0; // bytes of the command value, 1 to 4
    bool enableSwitch = false; // an input item on this command is editable
    bool confirm = false; // the window asks before executing
    CString text { TextCapacity }; // the question; a text of 40 bytes or more does not fit
};
