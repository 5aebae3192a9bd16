#pragma once

#include "core/ErrorCode.h"

class Json;
class JsonObject;

// What every data window and every layout cell implements so that the layout
// code can write it into a layout document and restore it without knowing its
// class. Inherited as the second base, after the widget class.
class SerializableWidget
{
public:
    virtual ~SerializableWidget() = default;

    // Restores the widget from the object its own saveJson wrote; keys are
    // matched without regard to case. 0 on success, 6 when a widget that checks
    // "Type" finds another kind's key.
    virtual ErrorCode loadJson(const JsonObject* object) = 0;
    // Writes exactly one object, "Type" first, into a writer positioned where
    // a value may follow; it neither begins nor ends the write. An export
    // leaves out what binds the widget to the open log (sensors, time range).
    virtual void saveJson(Json& json, bool isExport) = 0;
};
