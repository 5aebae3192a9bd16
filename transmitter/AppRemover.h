#pragma once

#include "transmitter/TargetDisk.h"

#include <QString>

#include <functional>

class LuaApp;

// Removes a Lua app from the transmitter's disk: every file at its own
// destination, then the folders this leaves empty, up to but not including
// the disk's top-level folders (the transmitter's own "Apps", "Img", ...).
// Paths are confined to the disk; one that would leave it is skipped.
// Nothing is removed unless the disk is the transmitter recorded (DiskGuard):
// a question asked before another one was put in its place removes nothing.
class AppRemover
{
public:
    // False with the reason when the disk is gone or another one, or when the
    // app's main file is there and cannot be deleted (then nothing else is
    // removed), or when another of its files stays (the reason names each;
    // the others are removed), or when stopped said yes before a file's
    // removal. done, if given, tells whether the app was removed whole from
    // the transmitter the step began on, also when that one went at the end
    // (the reason then says where it is).
    static bool remove(const TargetDisk& disk, const LuaApp& app, QString* reason, bool* done = nullptr,
        const std::function<bool()>& stopped = {});
};
