/*
 * Converts, copies and writes out values of the JSON trees. Copying and writing are recursive:
 * copyJsonValue and writeJsonValue switch on the value's type and go down into arrays and objects.
 * A copy builds each container aside and hands it to the target only once it is complete, so a
 * failure at any depth drops the partial tree.
 */
#include "framework/JsonTree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

QString jsonToQString(const CString* text)
{
    return text ? QString::fromUtf8(text->text(), int(text->length())) : QString();
}

bool jsonTextIs(const CString* text, const char* other)
{
    // A null text equals nothing, so the result of a lookup that found no string can be passed
    // directly.
    return text && qstricmp(text->text(), other) == 0;
}

namespace {

bool copyArray(const JsonArray& source, JsonValue& target)
{
    std::unique_ptr<JsonArray> array(new JsonArray);
    for (int i = 0; i < source.count(); ++i) {
        std::unique_ptr<JsonValue> element(new JsonValue);
        // append returns 0 on success and then owns the element, hence the release below; until
        // then the unique_ptr frees it on an early return.
        if (!copyJsonValue(*source.at(i), *element) || array->append(element.get()) != 0)
            return false;
        element.release();
    }
    target.setArray(array.release());
    return true;
}

} // namespace

bool copyJsonObject(const JsonObject& source, JsonValue& target)
{
    std::unique_ptr<JsonObject> object(new JsonObject);
    for (int i = 0; i < source.count(); ++i) {
        const JsonMember* from = source.at(i);
        std::unique_ptr<JsonMember> member(new JsonMember(from->key));
        if (!copyJsonValue(from->value, member->value) || object->append(member.get()) != 0)
            return false;
        member.release();
    }
    // Reached only with every member copied; after a failure a direct caller's target is left as
    // it was.
    target.setObject(object.release());
    return true;
}

bool copyJsonValue(const JsonValue& source, JsonValue& target)
{
    // Clearing comes first, so source must not be target itself or a value inside it.
    target.clear();
    bool ok = true;
    switch (source.type()) {
    case JsonType::None:
        break;
    case JsonType::Int:
        target.setInt(*source.asInt());
        break;
    case JsonType::String: {
        std::unique_ptr<CString> text(new CString);
        ok = text->assign(*source.asString()) == 0;
        if (ok)
            target.setString(text.release());
        break;
    }
    case JsonType::Array:
        ok = copyArray(*source.asArray(), target);
        break;
    case JsonType::Object:
        ok = copyJsonObject(*source.asObject(), target);
        break;
    }
    if (!ok)
        target.clear();
    return ok;
}

void writeJsonValue(Json& json, const JsonValue& value)
{
    switch (value.type()) {
    case JsonType::None:
        break;
    case JsonType::Int:
        json.writeInt(*value.asInt());
        break;
    case JsonType::String:
        json.writeString(value.asString()->text());
        break;
    case JsonType::Array: {
        const JsonArray* array = value.asArray();
        json.beginArray();
        for (int i = 0; i < array->count(); ++i)
            writeJsonValue(json, *array->at(i));
        json.endArray();
        break;
    }
    case JsonType::Object: {
        const JsonObject* object = value.asObject();
        json.beginObject();
        for (int i = 0; i < object->count(); ++i) {
            const JsonMember* member = object->at(i);
            json.writeKey(member->key.text());
            writeJsonValue(json, member->value);
            json.endMember();
        }
        json.endObject();
        break;
    }
    }
}

void writeJsonIntMember(Json& json, const char* key, qint32 value)
{
    json.writeKey(key);
    json.writeInt(value);
    json.endMember();
}

void writeJsonStringMember(Json& json, const char* key, const char* value)
{
    json.writeKey(key);
    json.writeString(value);
    json.endMember();
}

qint32 truncatedJsonInt(double value)
{
    // NaN would pass through std::clamp unchanged, and converting it to an integer is undefined,
    // so it is sorted out first.
    if (std::isnan(value))
        return 0;
    // Clamping before the cast keeps the conversion in range: 3e9 becomes 2147483647, while -2.7
    // is cut to -2.
    return qint32(std::clamp(
        value, double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max())));
}
