/*
 * Keeps a JSON value as a type tag with the content it owns, and looks up members and elements in
 * a tree of such values. Setting, move-assigning or destroying a value first frees what it held,
 * so the tag must match the stored pointer at all times. Member lookup sorts an object when it is
 * not yet sorted and then searches by halves, using one key comparison for both. The typed getters
 * chain a lookup with an accessor and pass null along.
 */
#include "core/JsonValue.h"

#include <utility>

namespace {
// Byte order of keys with ASCII capitals read as small letters, so that an
// underscore sorts before every letter.
int compareKeys(const char* a, const char* b)
{
    // Bytes are compared unsigned, so those above 127 sort after ASCII even where char is signed.
    auto fold = [](const char c) {
        const auto byte = quint8(c);
        return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : int(byte);
    };
    for (;; ++a, ++b) {
        const int difference = fold(*a) - fold(*b);
        // A shorter key meets its zero byte first and sorts before a longer one, as "ab" before
        // "abc".
        if (difference != 0 || *a == '\0')
            return difference;
    }
}
} // namespace

JsonValue::~JsonValue()
{
    clear();
}

JsonValue::JsonValue(JsonValue&& other) noexcept
    : m_type(other.m_type)
    , m_int(other.m_int)
    , m_content(other.m_content)
{
    // The source must let go of the pointer, or both destructors would delete the same content.
    other.m_type = JsonType::None;
    other.m_int = 0;
    other.m_content.none = nullptr;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept
{
    // Without this test, moving a value onto itself would delete its content.
    if (this != &other) {
        clear();
        // This value is empty after clear(), so the swaps leave the source empty.
        std::swap(m_type, other.m_type);
        std::swap(m_int, other.m_int);
        std::swap(m_content, other.m_content);
    }
    return *this;
}

void JsonValue::clear()
{
    switch (m_type) {
    case JsonType::String:
        delete m_content.string;
        break;
    case JsonType::Array:
        delete m_content.array;
        break;
    case JsonType::Object:
        delete m_content.object;
        break;
    case JsonType::None:
    case JsonType::Int:
        break;
    }
    m_type = JsonType::None;
    m_int = 0;
    m_content.none = nullptr;
}

void JsonValue::setInt(qint32 value)
{
    clear();
    m_type = JsonType::Int;
    m_int = value;
}

void JsonValue::setString(CString* text)
{
    // The value takes ownership and frees its old content first, so the pointer passed in must not
    // be the one it already holds. The same goes for arrays and objects.
    clear();
    m_type = JsonType::String;
    m_content.string = text;
}

void JsonValue::setArray(JsonArray* array)
{
    clear();
    m_type = JsonType::Array;
    m_content.array = array;
}

void JsonValue::setObject(JsonObject* object)
{
    clear();
    m_type = JsonType::Object;
    m_content.object = object;
}

// Though const, this reorders the members, so positions noted before the first lookup may no
// longer hold.
void JsonObject::sortByKey() const
{
    // Shell sort with halving gaps, swapping backwards while out of order.
    const int n = m_items.count();
    // Ten members use gaps 5, 2 and 1; the last pass is a plain insertion sort, which settles the
    // order.
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < n; ++i) {
            for (int j = i - gap;
                 j >= 0 && compareKeys(m_items[j]->key.text(), m_items[j + gap]->key.text()) > 0; j -= gap)
                std::swap(m_items[j], m_items[j + gap]);
        }
    }
    m_items.setSorted(true);
}

const JsonValue* JsonObject::find(const char* key) const
{
    if (!key || m_items.count() == 0)
        return nullptr;
    if (!m_items.isSorted())
        sortByKey();
    // With 7 members the search starts at index 3 and goes on in 0 to 2 or 4 to 6. A missing key
    // ends it when low passes high; among keys that differ only in case, whichever is met first is
    // returned.
    int low = 0;
    int high = m_items.count() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = compareKeys(m_items[middle]->key.text(), key);
        if (order == 0)
            return &m_items[middle]->value;
        if (order > 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return nullptr;
}

namespace {
const JsonValue* memberValue(const char* key, const JsonObject* object)
{
    return object ? object->find(key) : nullptr;
}

const JsonValue* element(int index, const JsonArray* array)
{
    return array ? array->at(index) : nullptr;
}

// Taking the accessor as a parameter lets one null test serve every typed getter.
template<typename Content>
const Content* contentOf(const JsonValue* value, const Content* (JsonValue::*as)() const)
{
    return value ? (value->*as)() : nullptr;
}
} // namespace

const CString* jsonGetString(const char* key, const JsonObject* object)
{
    return contentOf(memberValue(key, object), &JsonValue::asString);
}

const qint32* jsonGetInt(const char* key, const JsonObject* object)
{
    return contentOf(memberValue(key, object), &JsonValue::asInt);
}

const JsonArray* jsonGetArray(const char* key, const JsonObject* object)
{
    return contentOf(memberValue(key, object), &JsonValue::asArray);
}

const JsonObject* jsonGetObject(const char* key, const JsonObject* object)
{
    return contentOf(memberValue(key, object), &JsonValue::asObject);
}

const CString* jsonStringAt(int index, const JsonArray* array)
{
    return contentOf(element(index, array), &JsonValue::asString);
}

const qint32* jsonIntAt(int index, const JsonArray* array)
{
    return contentOf(element(index, array), &JsonValue::asInt);
}

const JsonArray* jsonArrayAt(int index, const JsonArray* array)
{
    return contentOf(element(index, array), &JsonValue::asArray);
}

const JsonObject* jsonObjectAt(int index, const JsonArray* array)
{
    return contentOf(element(index, array), &JsonValue::asObject);
}
