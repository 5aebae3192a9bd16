#pragma once

#include "core/CString.h"
#include "core/Vector.h"

// The value tree that the JSON reader builds: integers, strings, arrays and
// objects only.

enum class JsonType : quint8
{
    None = 0,
    Int = 1,
    String = 2,
    Array = 3,
    Object = 4
};

class JsonArray;
class JsonObject;

// One node of the tree. It owns its whole subtree; giving it new content
// destroys the old one. A new value is empty (JsonType::None, integer 0).
class JsonValue
{
public:
    JsonValue() = default;
    ~JsonValue();
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue&& other) noexcept;
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;

    JsonType type() const { return m_type; }
    void clear();

    void setInt(qint32 value);
    // The value takes ownership of the given content.
    void setString(CString* text);
    void setArray(JsonArray* array);
    void setObject(JsonObject* object);

    // The content when the value has that kind, else null.
    qint32* asInt() { return m_type == JsonType::Int ? &m_int : nullptr; }
    const qint32* asInt() const { return m_type == JsonType::Int ? &m_int : nullptr; }
    CString* asString() { return m_type == JsonType::String ? m_content.string : nullptr; }
    const CString* asString() const { return m_type == JsonType::String ? m_content.string : nullptr; }
    JsonArray* asArray() { return m_type == JsonType::Array ? m_content.array : nullptr; }
    const JsonArray* asArray() const { return m_type == JsonType::Array ? m_content.array : nullptr; }
    JsonObject* asObject() { return m_type == JsonType::Object ? m_content.object : nullptr; }
    const JsonObject* asObject() const { return m_type == JsonType::Object ? m_content.object : nullptr; }

private:
    JsonType m_type = JsonType::None;
    qint32 m_int = 0;
    union {
        void* none;
        CString* string;
        JsonArray* array;
        JsonObject* object;
    } m_content { nullptr };
};

// Owned elements of an array or members of an object, created with room for
// 8 and no limit besides the 16-bit count.
template<typename T> class JsonContainer
{
public:
    static constexpr quint16 InitialRoom = 8;

    JsonContainer()
        : m_items(InitialRoom)
    {
    }
    ~JsonContainer()
    {
        for (int i = 0; i < m_items.count(); ++i)
            delete m_items[i];
    }
    JsonContainer(const JsonContainer&) = delete;
    JsonContainer& operator=(const JsonContainer&) = delete;

    int count() const { return m_items.count(); }
    // Null when the index is out of range.
    T* at(int index) { return index >= 0 && index < m_items.count() ? m_items[index] : nullptr; }
    const T* at(int index) const { return index >= 0 && index < m_items.count() ? m_items[index] : nullptr; }
    // 0: the container owns the item now; 1: full, the caller keeps it.
    int append(T* item) { return m_items.append(item); }

protected:
    mutable Vector<T*> m_items;
};

class JsonArray : public JsonContainer<JsonValue>
{
};

struct JsonMember
{
    explicit JsonMember(const CString& key)
        : key(key)
    {
    }
    CString key;
    JsonValue value;
};

// Members in document order until the first lookup, which sorts them by key
// (ASCII letters folded to small ones) so that later lookups can halve.
// Appending a member makes the next lookup sort again. Lookups reorder the
// members even through a const object, so one object serves one thread.
class JsonObject : public JsonContainer<JsonMember>
{
public:
    // The value of a member whose key equals the given one apart from the
    // case of ASCII letters; null when there is none.
    const JsonValue* find(const char* key) const;

private:
    void sortByKey() const;
};

// Member lookups: the content when the member exists with that kind, else
// null (also for a null key or object).
const CString* jsonGetString(const char* key, const JsonObject* object);
const qint32* jsonGetInt(const char* key, const JsonObject* object);
const JsonArray* jsonGetArray(const char* key, const JsonObject* object);
const JsonObject* jsonGetObject(const char* key, const JsonObject* object);

// Element access: the content when the index is in range and the element has
// that kind, else null (also for a null array).
const CString* jsonStringAt(int index, const JsonArray* array);
const qint32* jsonIntAt(int index, const JsonArray* array);
const JsonArray* jsonArrayAt(int index, const JsonArray* array);
const JsonObject* jsonObjectAt(int index, const JsonArray* array);
