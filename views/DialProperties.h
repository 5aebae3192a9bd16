#pragma once

#include <QMetaType>

// The settings of a dial: its range (automatic, or the manual min and max)
// and its mode (the newest sample, or the sample under the time cursor).
struct DialProperties
{
    bool autoRange = true;
    double min = 0;
    double max = 0;
    bool displayLatest = true;
};

Q_DECLARE_METATYPE(DialProperties)
