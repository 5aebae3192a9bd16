#pragma once

// Helpers shared by the JSON tests: a compact description of a parsed tree
// and a source and a sink that record how they are used.

#include "core/Json.h"

#include <QByteArray>
#include <QList>

#include <cstring>

// Shape of a tree: integers in decimal, strings with their raw bytes in
// double quotes, arrays and objects with their elements in their current order,
// "-" for an empty value.
inline QByteArray describe(const JsonValue& value)
{
    switch (value.type()) {
    case JsonType::None:
        return "-";
    case JsonType::Int:
        return QByteArray::number(*value.asInt());
    case JsonType::String:
        return '"' + QByteArray(value.asString()->text()) + '"';
    case JsonType::Array: {
        QByteArray text = "[";
        const JsonArray* array = value.asArray();
        for (int i = 0; i < array->count(); ++i)
            text += (i ? "," : "") + describe(*array->at(i));
        return text + "]";
    }
    case JsonType::Object: {
        QByteArray text = "{";
        const JsonObject* object = value.asObject();
        for (int i = 0; i < object->count(); ++i) {
            const JsonMember* member = object->at(i);
            text += (i ? "," : "") + QByteArray(member->key.text()) + ":" + describe(member->value);
        }
        return text + "}";
    }
    }
    return "?";
}

// A byte source over fixed data that records every read.
class CountingReader : public JsonReader
{
public:
    explicit CountingReader(const QByteArray& data)
        : m_source(data)
    {
    }
    int open() override
    {
        ++opens;
        return m_source.open();
    }
    int read(char* buffer, int capacity) override
    {
        const int count = m_source.read(buffer, capacity);
        reads.append(count);
        return count;
    }
    void close() override { ++closes; }

    QList<int> reads;
    int opens = 0;
    int closes = 0;

private:
    JsonByteArrayReader m_source;
};

// A byte sink that records every block; it can be made to fail its open or
// its n-th write (counted from 1).
class CountingWriter : public JsonWriter
{
public:
    int open() override { return failOpen ? -1 : 0; }
    int write(const char* data, int count) override
    {
        writes.append(count);
        if (writes.size() == failWrite)
            return -1;
        bytes.append(data, count);
        return 0;
    }
    int close(const char* data, int count) override
    {
        closeSizes.append(count);
        bytes.append(data, count);
        return 0;
    }
    void abort() override { ++aborts; }

    bool failOpen = false;
    int failWrite = 0;
    QList<int> writes;
    QList<int> closeSizes;
    int aborts = 0;
    QByteArray bytes;
};

inline JsonStatus parseText(Json& json, const QByteArray& text)
{
    JsonByteArrayReader reader(text);
    return json.parse(reader);
}
