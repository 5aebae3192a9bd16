#pragma once

#include "core/CString.h"
#include "core/JsonStreams.h"
#include "core/JsonValue.h"
#include "core/Vector.h"

#include <memory>

// Result of a parse or of a writer operation. Besides these, a parse returns
// any non-zero number an item callback set to stop it.
using JsonStatus = int;

namespace JsonError {
constexpr JsonStatus Ok = 0;
// The source or sink cannot be opened, or failed while open.
constexpr JsonStatus Stream = 2;
// A byte that cannot begin or continue a token, a control byte in a string,
// or the end of the input inside a token.
constexpr JsonStatus Syntax = 3;
// The document's structure is wrong, it nests deeper than Json::MaxDepth, or
// the writer was misused.
constexpr JsonStatus Unexpected = 4;
// A container cannot take another element (16-bit count, out of memory).
constexpr JsonStatus Full = 5;
} // namespace JsonError

enum class JsonToken : quint8
{
    BeginArray = 0,
    EndArray = 1,
    BeginObject = 2,
    EndObject = 3,
    Colon = 4,
    Comma = 5,
    String = 6,
    Integer = 7,
    End = 8,
    Error = 9,
};

// Sees every array element and member value at every depth as soon as it is
// complete (inner ones first; never the root). Returns true to keep the value
// in its container, false to drop it; a non-zero *result stops the parse with
// that status.
using JsonItemCallback = bool (*)(JsonValue* item, int* result, void* user);

// The program's JSON reader and streaming writer. The dialect has 32-bit
// integers, strings, arrays and objects, and // comments between tokens.
// The writer emits compact text (no blanks, no line breaks). Bytes move in
// blocks of 128. One object serves one stream in one thread at a time.
class Json
{
public:
    static constexpr int BlockSize = 128;
    // Deepest nesting of arrays and objects a parse accepts; documents come
    // from outside the program.
    static constexpr int MaxDepth = 64;

    Json();
    Json(const Json&) = delete;
    Json& operator=(const Json&) = delete;

    // Empties the tree and forgets every stream and the writer's state.
    void reset();

    // Reads exactly one value from the source into root(); nothing after it
    // is read. On any failure the root stays as it was.
    JsonStatus parse(JsonReader& reader, JsonItemCallback callback = nullptr, void* itemUser = nullptr);

    JsonValue& root() { return m_root; }
    const JsonValue& root() const { return m_root; }
    JsonStatus status() const { return m_status; }
    // The line the last parse reached, counted from 1.
    qint32 line() const { return m_line; }

    // Writer. Every operation returns the status; once it is non-zero nothing
    // more is written and the sink has been given up. Members are written as
    // writeKey, one value, endMember. The sink must live until endWrite().
    JsonStatus beginWrite(JsonWriter& writer);
    JsonStatus beginArray();
    JsonStatus beginObject();
    JsonStatus endArray();
    JsonStatus endObject();
    JsonStatus writeKey(const char* key);
    JsonStatus endMember();
    JsonStatus writeString(const char* text);
    JsonStatus writeInt(qint32 value);
    // Completes the sink; a document with elements still open is refused (4)
    // and the sink given up instead of completed.
    JsonStatus endWrite();

private:
    // Entries of the writer's stack and kinds of the element last completed.
    enum Written : int
    {
        Nothing = 0,
        IntDone = 1,
        StringDone = 2,
        ArrayOpen = 3,
        ObjectOpen = 4,
        KeyOpen = 5
    };

    bool getByte(quint8& byte);
    void ungetByte();
    JsonToken nextToken();
    JsonToken scanString();
    JsonToken scanInteger(quint8 first);
    JsonStatus parseValue(JsonToken token, JsonValue& target, int depth);
    template<typename Container>
    JsonStatus parseContainer(JsonValue& target, int depth, JsonStatus (Json::*fill)(Container&, int),
        void (JsonValue::*store)(Container*));
    JsonStatus parseArray(JsonArray& array, int depth);
    JsonStatus parseObject(JsonObject& object, int depth);
    // Offers a finished item to the callback, keeps or drops it, then reads
    // what follows it: a comma goes on, the closing token ends the container.
    template<typename Item>
    JsonStatus storeItem(std::unique_ptr<Item>& item, JsonValue& value, JsonContainer<Item>& container,
        JsonToken closing, bool& closed);

    bool canWrite();
    JsonStatus fail(JsonStatus status);
    bool prepareElement(bool isKey);
    // Writes one element where the position allows it: a value, which
    // completes an element of the current level, or the start of an array,
    // object or member, which opens a level.
    template<typename Put> JsonStatus writeElement(bool isKey, Written kind, Put put);
    // Ends the innermost level, which must be of that kind; a member has no bracket.
    JsonStatus endLevel(Written kind, char bracket);
    bool putChar(char byte);
    bool putString(const char* text);
    bool putInt(qint32 value);

    JsonValue m_root;
    JsonStatus m_status = JsonError::Ok;
    qint32 m_line = 1;

    char m_block[BlockSize];
    int m_position = 0;
    int m_fill = 0;

    CString m_tokenText;
    qint32 m_tokenInt = 0;
    JsonReader* m_reader = nullptr;
    JsonItemCallback m_callback = nullptr;
    void* m_itemUser = nullptr;

    JsonWriter* m_writer = nullptr;
    Vector<int> m_stack;
    Written m_completed = Nothing;
};
