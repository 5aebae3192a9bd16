#pragma once

#include <QtGlobal>

// A heap buffer holding one NUL-terminated byte string. The bytes are kept as
// given (usually UTF-8); a read cursor steps through them as UTF-8.
// Operations that can fail return 0 on success and 1 on failure, and a
// failure leaves the string as it was.
class CString
{
public:
    // An empty growable string with room for 7 bytes.
    CString();
    // A growable copy whose buffer is exactly the other's length plus 1.
    CString(const CString& other);
    // An empty string that never grows beyond the given buffer size
    // (so it holds at most capacity - 1 bytes).
    explicit CString(quint32 capacity);
    ~CString();

    // Copying is explicit through assign(), which can fail.
    CString& operator=(const CString&) = delete;

    const char* text() const { return m_text ? m_text : ""; }
    quint32 length() const { return m_length; }
    quint32 capacity() const { return m_capacity; }
    bool isFixed() const { return m_flags & FixedCapacity; }
    quint32 cursor() const { return m_cursor; }
    void setCursor(quint32 cursor) { m_cursor = cursor; }

    void clear();
    static quint32 textLength(const char* text);

    int append(char byte);
    int append(const CString& other);
    // A null text is ignored and succeeds.
    int append(const char* text);
    int assign(const CString& other);
    // A null text empties the string.
    int assign(const char* text);

    // Decimal text of value; with decimals > 0 the separator is put that many
    // digits from the right. The width (at most 21) is filled on the left with
    // '0' (non-negative values with zeroFill) or blanks.
    int appendInt(
        qint32 value, quint8 decimals = 0, quint8 width = 0, char separator = '.', bool zeroFill = false);
    // Upper-case hexadecimal, filled on the left like appendInt.
    int appendHex(quint32 value, quint8 width = 0, bool zeroFill = false);

    // Byte length of the UTF-8 sequence at the cursor, 0 at the end or for a
    // byte that cannot lead a sequence.
    int charSizeAtCursor() const;
    // The character at the cursor, moving past it: code points of one- and
    // two-byte sequences, '?' for longer ones, -1 at the end or when broken.
    int nextChar();
    // The same on any byte string, with a cursor of the caller's, so that a
    // const text can be read without touching its own cursor.
    static int nextCharAt(const char* text, quint32 length, quint32& cursor);

private:
    enum Flag : quint8
    {
        FixedCapacity = 1
    };

    int appendBytes(const char* bytes, quint32 count);
    int assignBytes(const char* bytes, quint32 count);
    int appendPadded(const char* digits, int count, quint8 width, char fill);
    bool resize(quint32 capacity);

    char* m_text = nullptr;
    quint32 m_length = 0;
    quint32 m_capacity = 0;
    quint8 m_flags = 0;
    quint32 m_cursor = 0;
};
