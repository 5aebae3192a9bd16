#pragma once

#include "core/CString.h"
#include "core/Vector.h"

// A value list of selection boxes: entry texts and, optionally, their values.
struct DevValueList
{
    qint16 id = 0;
    Vector<CString> texts;
    Vector<qint16> values; // empty when the file gives none
    // Pointers to the texts, rebuilt by DeviceSettings::listEntries on each
    // call; copies start without them.
    Vector<const char*> textPointers;

    DevValueList() = default;
    DevValueList(const DevValueList& other)
        : id(other.id)
        , texts(other.texts)
        , values(other.values)
    {
    }
    DevValueList& operator=(const DevValueList&) = delete;
};
