/*
 * Yields paramId for the listed types only; a Hidden item carries one but gives 0.
 */
#include "devices/definitions/DevPageItem.h"

quint16 DevPageItem::ruleParam() const
{
    switch (itemType) {
    case List:
    case Int:
    case Channel:
    case Button:
    case Time:
    case Date:
    case Chart:
    case Text:
        return paramId;
    default:
        return 0;
    }
}
