/*
 * Reads JSON into a tree of values and writes it piece by piece, both through one fixed block.
 * Reading runs from getByte over nextToken to parseValue, which recurses through parseArray and
 * parseObject; storeItem shows each finished item to the callback before it is kept. Writing
 * checks each call against the stack of open levels and the last completed element, and a failure
 * stays in m_status until writing begins anew. As block, fill and status are shared, one object
 * cannot read and write at the same time.
 */
#include "core/Json.h"

#include <memory>
#include <new>

namespace {
constexpr quint16 InitialStackRoom = 8;

bool isDigit(quint8 byte)
{
    return byte >= '0' && byte <= '9';
}

// Status for a token that is not the one the structure needs.
JsonStatus unexpected(JsonToken token)
{
    // Tells malformed text (Syntax) from a well-formed token in the wrong place (Unexpected); the
    // end of the input counts as the latter.
    return token == JsonToken::Error ? JsonError::Syntax : JsonError::Unexpected;
}
} // namespace

Json::Json()
    : m_stack(InitialStackRoom)
{
    reset();
}

void Json::reset()
{
    m_status = JsonError::Ok;
    m_root.clear();
    m_tokenText.clear();
    m_reader = nullptr;
    m_callback = nullptr;
    m_itemUser = nullptr;
    m_writer = nullptr;
    m_stack.clear();
    m_completed = Nothing;
    m_position = 0;
    m_fill = 0;
}

// ---- Reading ----

bool Json::getByte(quint8& byte)
{
    if (m_position >= m_fill) {
        const int count = m_reader->read(m_block, BlockSize);
        // Zero and negative counts both end the input. A document cut short then fails where the
        // parser misses its next token.
        if (count <= 0) {
            m_position = 0;
            m_fill = 0;
            return false;
        }
        Q_ASSERT(count <= BlockSize);
        m_fill = qMin(count, BlockSize);
        m_position = 0;
    }
    byte = quint8(m_block[m_position++]);
    if (byte == '\n')
        ++m_line;
    return true;
}

// Gives back the byte just taken, which always still lies in the block.
void Json::ungetByte()
{
    // Works only straight after a successful getByte. The block is refilled at the start of the
    // next getByte, not at the end of this one, so the position is at least 1 here. The line count
    // is taken back too, or a newline after a number would count twice.
    --m_position;
    if (m_block[m_position] == '\n')
        --m_line;
}

JsonToken Json::nextToken()
{
    for (;;) {
        quint8 byte = 0;
        if (!getByte(byte))
            return JsonToken::End;
        switch (byte) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            continue;
        case '/':
            // Accepts comments from "//" to the end of the line. A single slash is an error, and
            // so is a comment that the input ends without a newline.
            if (!getByte(byte) || byte != '/')
                return JsonToken::Error;
            do {
                if (!getByte(byte))
                    return JsonToken::Error;
            } while (byte != '\n');
            continue;
        case '[':
            return JsonToken::BeginArray;
        case ']':
            return JsonToken::EndArray;
        case '{':
            return JsonToken::BeginObject;
        case '}':
            return JsonToken::EndObject;
        case ':':
            return JsonToken::Colon;
        case ',':
            return JsonToken::Comma;
        case '"':
            return scanString();
        default:
            if (byte == '-' || isDigit(byte))
                return scanInteger(byte);
            return JsonToken::Error;
        }
    }
}

// Leaves the decoded text in m_tokenText, which the next string token overwrites, so callers copy
// it before they ask for another token.
JsonToken Json::scanString()
{
    m_tokenText.clear();
    for (;;) {
        quint8 byte = 0;
        // Raw bytes below 0x20, a line break among them, may not stand in a string and end it as
        // an error.
        if (!getByte(byte) || byte < 0x20)
            break;
        if (byte == '"')
            return JsonToken::String;
        if (byte == '\\') {
            if (!getByte(byte) || byte < 0x20)
                break;
            switch (byte) {
            case '"':
            case '\\':
                break;
            case 'n':
                byte = '\n';
                break;
            case 'r':
                byte = '\r';
                break;
            case 't':
                byte = '\t';
                break;
            default:
                // Unknown escapes stay as written, backslash included.
                if (m_tokenText.append('\\') != 0)
                    return JsonToken::Error;
            }
        }
        if (m_tokenText.append(char(byte)) != 0)
            break;
    }
    m_tokenText.clear();
    return JsonToken::Error;
}

JsonToken Json::scanInteger(quint8 first)
{
    const bool negative = first == '-';
    // Unsigned arithmetic wraps like the 32-bit value it stands for.
    quint32 value = negative ? 0 : quint32(first - '0');
    for (;;) {
        quint8 byte = 0;
        // The end of the input ends the number: a document may be one integer.
        if (!getByte(byte))
            break;
        if (!isDigit(byte)) {
            // The byte after a number is often the ',' or ']' that the structure needs next, so it
            // must be given back. In "12.5" the number ends at 12 and the '.' then becomes an
            // error token.
            ungetByte();
            break;
        }
        value = value * 10 + quint32(byte - '0');
    }
    m_tokenInt = qint32(negative ? 0u - value : value);
    return JsonToken::Integer;
}

JsonStatus Json::parse(JsonReader& reader, JsonItemCallback callback, void* itemUser)
{
    m_position = 0;
    m_fill = 0;
    m_status = JsonError::Ok;
    m_line = 1;
    m_reader = &reader;
    m_callback = callback;
    m_itemUser = itemUser;
    // A reader that did not open is not closed; after a successful open it is closed whether or
    // not the parse works.
    if (reader.open() < 0) {
        m_reader = nullptr;
        return m_status = JsonError::Stream;
    }
    // The tree is built aside and moved to m_root only on success, so a failed parse keeps the
    // previous tree. The outermost value is not shown to the callback, and input after it is not
    // examined.
    JsonValue value;
    m_status = parseValue(nextToken(), value, 0);
    reader.close();
    m_reader = nullptr;
    if (m_status == JsonError::Ok)
        m_root = std::move(value);
    return m_status;
}

template<typename Container>
JsonStatus Json::parseContainer(JsonValue& target, int depth, JsonStatus (Json::*fill)(Container&, int),
    void (JsonValue::*store)(Container*))
{
    // Bounds the recursion, and with it the use of the call stack, by the input's nesting. The
    // outermost container arrives with depth 0, so MaxDepth levels are accepted and one more is
    // refused.
    if (depth >= MaxDepth)
        return JsonError::Unexpected;
    std::unique_ptr<Container> container(new (std::nothrow) Container);
    if (!container)
        return JsonError::Full;
    const JsonStatus status = (this->*fill)(*container, depth + 1);
    // The target takes ownership only of a completely filled container; after an error the
    // unique_ptr frees the partial one with what it holds.
    if (status == JsonError::Ok)
        (target.*store)(container.release());
    return status;
}

JsonStatus Json::parseValue(JsonToken token, JsonValue& target, int depth)
{
    switch (token) {
    case JsonToken::BeginArray:
        return parseContainer(target, depth, &Json::parseArray, &JsonValue::setArray);
    case JsonToken::BeginObject:
        return parseContainer(target, depth, &Json::parseObject, &JsonValue::setObject);
    case JsonToken::String: {
        std::unique_ptr<CString> text(new (std::nothrow) CString(m_tokenText));
        // A capacity of 0 shows that the copy could not allocate its buffer, which even an empty
        // text needs.
        if (!text || text->capacity() == 0)
            return JsonError::Full;
        target.setString(text.release());
        return JsonError::Ok;
    }
    case JsonToken::Integer:
        target.setInt(m_tokenInt);
        return JsonError::Ok;
    case JsonToken::Error:
        return JsonError::Syntax;
    // Also catches a comma where a value should be, as in "[1,,2]".
    default:
        return JsonError::Unexpected;
    }
}

// Finishes one array element or object member, then reads the token after it, which must be a
// comma or the closing bracket. The callback may return false to drop the item or set a status to
// stop the parse. Containers reach it after their own items, since those were handled during the
// recursion.
template<typename Item>
JsonStatus Json::storeItem(std::unique_ptr<Item>& item, JsonValue& value, JsonContainer<Item>& container,
    JsonToken closing, bool& closed)
{
    bool keep = true;
    JsonStatus result = JsonError::Ok;
    if (m_callback)
        keep = m_callback(&value, &result, m_itemUser);
    if (keep) {
        // Ownership passes after a successful append only; released earlier, the item would leak
        // when the container is full.
        if (container.append(item.get()) != 0)
            return JsonError::Full;
        item.release();
    }
    // Checked after storing, so a kept item already belongs to the container and is freed with it
    // when the error travels up.
    if (result != JsonError::Ok)
        return result;
    const JsonToken token = nextToken();
    closed = token == closing;
    return closed || token == JsonToken::Comma ? JsonError::Ok : unexpected(token);
}

JsonStatus Json::parseArray(JsonArray& array, int depth)
{
    for (bool closed = false; !closed;) {
        const JsonToken token = nextToken();
        // Closes an empty array and one whose last element has a comma after it.
        if (token == JsonToken::EndArray)
            break;
        std::unique_ptr<JsonValue> element(new (std::nothrow) JsonValue);
        if (!element)
            return JsonError::Full;
        JsonValue& value = *element;
        JsonStatus status = parseValue(token, value, depth);
        if (status == JsonError::Ok)
            status = storeItem(element, value, array, JsonToken::EndArray, closed);
        if (status != JsonError::Ok)
            return status;
    }
    return JsonError::Ok;
}

JsonStatus Json::parseObject(JsonObject& object, int depth)
{
    for (bool closed = false; !closed;) {
        JsonToken token = nextToken();
        if (token != JsonToken::String)
            return unexpected(token);
        // The key is copied now because a string value would overwrite m_tokenText.
        std::unique_ptr<JsonMember> member(new (std::nothrow) JsonMember(m_tokenText));
        if (!member || member->key.capacity() == 0)
            return JsonError::Full;
        token = nextToken();
        if (token != JsonToken::Colon)
            return unexpected(token);
        JsonValue& value = member->value;
        JsonStatus status = parseValue(nextToken(), value, depth);
        if (status == JsonError::Ok)
            status = storeItem(member, value, object, JsonToken::EndObject, closed);
        if (status != JsonError::Ok)
            return status;
    }
    return JsonError::Ok;
}

// ---- Writing ----

JsonStatus Json::beginWrite(JsonWriter& writer)
{
    m_stack.clear();
    m_fill = 0;
    m_status = JsonError::Ok;
    m_completed = Nothing;
    m_writer = nullptr;
    if (writer.open() < 0)
        return m_status = JsonError::Stream;
    m_writer = &writer;
    return m_status;
}

// An earlier failure turns later calls into no-ops that return the same status, so a caller can
// write a whole document and check just the result of endWrite.
bool Json::canWrite()
{
    if (m_status != JsonError::Ok)
        return false;
    if (!m_writer) {
        // Written without beginWrite, or after endWrite.
        m_status = JsonError::Unexpected;
        return false;
    }
    return true;
}

JsonStatus Json::fail(JsonStatus status)
{
    // Forgetting the writer after the abort ensures that it is neither aborted twice nor closed
    // later as if complete.
    if (m_writer)
        m_writer->abort();
    m_writer = nullptr;
    return m_status = status;
}

// Decides from the innermost open level whether a key or a value may come now and whether a comma
// goes first. For {"a":1,"b":2}, '{' leaves m_completed at Nothing, so "a" gets no comma; ending
// that member sets it to KeyOpen, so "b" gets one.
bool Json::prepareElement(bool isKey)
{
    bool allowed = false;
    bool comma = false;
    if (m_stack.count() == 0) {
        // At the top level exactly one value may be written, and no key.
        allowed = !isKey && m_completed == Nothing;
    } else {
        switch (m_stack[m_stack.count() - 1]) {
        case ObjectOpen:
            allowed = isKey;
            comma = m_completed != Nothing;
            break;
        case ArrayOpen:
            allowed = !isKey;
            comma = m_completed != Nothing;
            break;
        default: // after a key
            allowed = !isKey && m_completed == Nothing;
            break;
        }
    }
    if (!allowed) {
        fail(JsonError::Unexpected);
        return false;
    }
    if (comma && !putChar(',')) {
        fail(JsonError::Stream);
        return false;
    }
    return true;
}

template<typename Put> JsonStatus Json::writeElement(bool isKey, Written kind, Put put)
{
    if (!canWrite() || !prepareElement(isKey))
        return m_status;
    if (!put())
        return fail(JsonError::Stream);
    // Relies on the order of the Written values: the kinds that open a level must not sort below
    // ArrayOpen, and the finished kinds must. An opened level starts with nothing completed, so
    // its first element gets no comma.
    if (kind >= ArrayOpen) {
        if (m_stack.append(kind) != 0)
            return fail(JsonError::Full);
        m_completed = Nothing;
    } else {
        m_completed = kind;
    }
    return m_status;
}

JsonStatus Json::endLevel(Written kind, char bracket)
{
    if (!canWrite())
        return m_status;
    // Levels must close in the reverse order of opening; endArray inside an object, for instance,
    // aborts the document.
    if (m_stack.count() == 0 || m_stack[m_stack.count() - 1] != kind)
        return fail(JsonError::Unexpected);
    if (bracket && !putChar(bracket))
        return fail(JsonError::Stream);
    m_stack.removeAt(m_stack.count() - 1);
    // The closed level now counts as a completed element of its parent, which brings the comma
    // before the next one.
    m_completed = kind;
    return m_status;
}

JsonStatus Json::beginArray()
{
    return writeElement(false, ArrayOpen, [this] { return putChar('['); });
}

JsonStatus Json::beginObject()
{
    return writeElement(false, ObjectOpen, [this] { return putChar('{'); });
}

JsonStatus Json::endArray()
{
    return endLevel(ArrayOpen, ']');
}

JsonStatus Json::endObject()
{
    return endLevel(ObjectOpen, '}');
}

// Opens a level of its own that takes a single value: the order is writeKey, one value, then
// endMember.
JsonStatus Json::writeKey(const char* key)
{
    return writeElement(true, KeyOpen, [this, key] { return putString(key) && putChar(':'); });
}

JsonStatus Json::endMember()
{
    return endLevel(KeyOpen, '\0');
}

JsonStatus Json::writeString(const char* text)
{
    return writeElement(false, StringDone, [this, text] { return putString(text); });
}

JsonStatus Json::writeInt(qint32 value)
{
    return writeElement(false, IntDone, [this, value] { return putInt(value); });
}

JsonStatus Json::endWrite()
{
    if (!canWrite())
        return m_status;
    // An unfinished document must not replace a complete one.
    if (m_stack.count() > 0)
        return fail(JsonError::Unexpected);
    // Close gets the bytes not yet written, fewer than a full block and possibly none, because
    // putChar passes on full blocks itself.
    const int result = m_writer->close(m_block, m_fill);
    m_writer = nullptr;
    m_fill = 0;
    if (result < 0)
        m_status = JsonError::Stream;
    return m_status;
}

bool Json::putChar(char byte)
{
    // The block is emptied as soon as it fills, so there is room for the next byte on entry.
    m_block[m_fill++] = byte;
    if (m_fill < BlockSize)
        return true;
    m_fill = 0;
    return m_writer->write(m_block, BlockSize) >= 0;
}

bool Json::putString(const char* text)
{
    if (!putChar('"'))
        return false;
    // A null text is written as an empty string. The five escapes are those that scanString turns
    // back; UTF-8 bytes pass unchanged.
    for (const char* p = text ? text : ""; *p; ++p) {
        const char* escape = nullptr;
        switch (*p) {
        case '\t':
            escape = "\\t";
            break;
        case '\n':
            escape = "\\n";
            break;
        case '\r':
            escape = "\\r";
            break;
        case '"':
            escape = "\\\"";
            break;
        case '\\':
            escape = "\\\\";
            break;
        default:
            break;
        }
        const bool ok = escape ? putChar(escape[0]) && putChar(escape[1]) : putChar(*p);
        if (!ok)
            return false;
    }
    return putChar('"');
}

bool Json::putInt(qint32 value)
{
    CString text;
    // The text grows past its first 8 bytes when needed, as -2147483648 takes 12 with the
    // terminator. A failed allocation is reported by writeInt as a Stream error.
    if (text.appendInt(value) != 0)
        return false;
    for (const char* p = text.text(); *p; ++p) {
        if (!putChar(*p))
            return false;
    }
    return true;
}
