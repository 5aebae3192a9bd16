#pragma once

#include "core/Vector.h"

// A visibility rule: the parameter it tests and its entries in file order.
struct DevHiddenRule
{
    enum Kind : qint32
    {
        HidingValue = 1, // "values": the item is hidden at this value
        KeepingValue = 2, // "valuesNot": the item is hidden at every value not listed
        ParamGroup = 3, // "paramGroup": the rule applies to items of this group
        Param = 4 // "params": the rule applies to items of this parameter
    };
    struct Entry
    {
        qint32 kind = 0;
        qint32 value = 0;
    };

    qint16 paramId = 0;
    Vector<Entry> entries;
};
