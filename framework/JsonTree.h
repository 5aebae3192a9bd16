#pragma once

#include "core/Json.h"

#include <QString>

// Small helpers over the program's JSON trees used by the layout code.

// The UTF-8 text of a string value; empty for null.
QString jsonToQString(const CString* text);
// True when the text equals the given ASCII text apart from letter case.
bool jsonTextIs(const CString* text, const char* other);

// Makes target an independent copy of source, nested values included.
// False when a container could not take an element (target is then empty).
bool copyJsonValue(const JsonValue& source, JsonValue& target);
// Makes target an object value holding a copy of the object.
bool copyJsonObject(const JsonObject& source, JsonValue& target);
// Writes the value where the writer expects one; an empty value writes
// nothing.
void writeJsonValue(Json& json, const JsonValue& value);

// One member; after a failure the writer ignores the rest and endWrite()
// reports it.
void writeJsonIntMember(Json& json, const char* key, qint32 value);
// A double as a JSON integer: truncated towards zero, saturating at the
// integer's limits, 0 for NaN.
qint32 truncatedJsonInt(double value);
void writeJsonStringMember(Json& json, const char* key, const char* value);
