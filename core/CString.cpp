/*
 * Keeps a growing or fixed byte buffer that ends in NUL, with checks for room made before the text
 * is touched, so a refused call changes nothing. The append and assign overloads for whole texts
 * reduce to appendBytes and assignBytes, while the number writers build digits on the stack and
 * reach the buffer through appendPadded. Capacity counts the terminator, so a buffer of capacity 8
 * holds 7 bytes. The read cursor survives appending, but clear and a successful assign set it back
 * to 0.
 */
#include "core/CString.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr quint32 DefaultCapacity = 8;
constexpr quint32 GrowStep = 8;
constexpr quint8 MaxWidth = 21;
} // namespace

CString::CString()
{
    resize(DefaultCapacity);
}

// The copy can grow even when the other string is fixed, because the flags are not taken over. A
// failed allocation leaves it empty with capacity 0, which is how a caller can tell.
CString::CString(const CString& other)
{
    if (resize(other.m_length + 1))
        appendBytes(other.m_text, other.m_length);
}

CString::CString(quint32 capacity)
    : m_flags(FixedCapacity)
{
    // With capacity 0 no buffer is allocated, and since the string is fixed, appending one or more
    // bytes then fails.
    if (capacity > 0)
        resize(capacity);
}

CString::~CString()
{
    std::free(m_text);
}

// Does not look at the fixed flag, so callers other than the constructors must test isFixed first.
// When realloc fails the old block stays valid, and members change only after success.
bool CString::resize(quint32 capacity)
{
    auto* text = static_cast<char*>(std::realloc(m_text, capacity));
    if (!text)
        return false;
    // Only a first allocation needs a terminator; realloc carries the old text and its NUL along.
    if (!m_text)
        text[0] = '\0';
    m_text = text;
    m_capacity = capacity;
    return true;
}

void CString::clear()
{
    m_cursor = 0;
    if (m_text) {
        m_length = 0;
        m_text[0] = '\0';
    }
}

quint32 CString::textLength(const char* text)
{
    return text ? quint32(std::strlen(text)) : 0;
}

int CString::append(char byte)
{
    // At length 7 and capacity 8 the new byte would take the terminator's place, so the buffer
    // first grows to 7 + 8 = 15.
    if (m_length + 1 >= m_capacity) {
        if (isFixed() || !resize(m_length + GrowStep))
            return 1;
    }
    m_text[m_length++] = byte;
    m_text[m_length] = '\0';
    return 0;
}

int CString::append(const CString& other)
{
    return appendBytes(other.m_text, other.m_length);
}

int CString::append(const char* text)
{
    return appendBytes(text, textLength(text));
}

int CString::appendBytes(const char* bytes, quint32 count)
{
    if (count == 0)
        return 0;
    // Keeps length + count + 1 within 32 bits; a wrapped sum would look small and skip the growth
    // below.
    if (count > 0xFFFFFFFEu - m_length)
        return 1;
    const quint32 needed = m_length + count + 1;
    if (needed > m_capacity) {
        // The bytes may come from this very buffer, which may move.
        const bool inside = m_text && bytes >= m_text && bytes < m_text + m_capacity;
        const quint32 offset = inside ? quint32(bytes - m_text) : 0;
        if (isFixed() || !resize(needed))
            return 1;
        if (inside)
            bytes = m_text + offset;
    }
    std::memmove(m_text + m_length, bytes, count);
    m_length += count;
    m_text[m_length] = '\0';
    return 0;
}

int CString::assign(const CString& other)
{
    return assignBytes(other.m_text, other.m_length);
}

int CString::assign(const char* text)
{
    return assignBytes(text, textLength(text));
}

int CString::assignBytes(const char* bytes, quint32 count)
{
    // Bytes from inside this buffer always fit, so they never move here.
    if (count >= m_capacity) {
        if (isFixed() || !resize(count + 1))
            return 1;
    }
    // The source may be this very text or its tail: the bytes move before
    // the terminator is written.
    if (count > 0)
        std::memmove(m_text, bytes, count);
    m_text[count] = '\0';
    m_length = count;
    m_cursor = 0;
    return 0;
}

int CString::appendPadded(const char* digits, int count, quint8 width, char fill)
{
    char out[MaxWidth + 300];
    // Digits longer than the width are kept whole, since a negative pad becomes 0. The array holds
    // the widest pad of 21 plus the 300 bytes a caller may pass.
    int pad = qMin(width, MaxWidth) - count;
    if (pad < 0)
        pad = 0;
    std::memset(out, fill, size_t(pad));
    std::memcpy(out + pad, digits, size_t(count));
    return appendBytes(out, quint32(pad + count));
}

int CString::appendInt(qint32 value, quint8 decimals, quint8 width, char separator, bool zeroFill)
{
    // Digits are produced from the least significant one, then turned round.
    char reversed[300];
    int n = 0;
    // Negating in unsigned arithmetic also works for -2147483648, whose magnitude does not fit in
    // a qint32.
    quint32 magnitude = value < 0 ? 0u - quint32(value) : quint32(value);
    int digits = 0;
    // Runs until at least one digit stands left of the separator. Value 5 with 2 decimals yields
    // '5', '0', '.', '0', which turns round into "0.05".
    do {
        if (decimals > 0 && digits == decimals)
            reversed[n++] = separator;
        reversed[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0 || digits <= decimals);
    if (value < 0)
        reversed[n++] = '-';

    char text[300];
    for (int i = 0; i < n; ++i)
        text[i] = reversed[n - 1 - i];
    // Negative values are filled with blanks because the sign is already part of the text, and
    // zeros would land in front of it.
    return appendPadded(text, n, width, value >= 0 && zeroFill ? '0' : ' ');
}

int CString::appendHex(quint32 value, quint8 width, bool zeroFill)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    char text[8];
    int n = 0;
    // Takes four bits at a time from the top and skips leading zeros; the test for shift 0 makes
    // the value 0 come out as "0".
    for (int shift = 28; shift >= 0; shift -= 4) {
        const int digit = (value >> shift) & 0xF;
        if (digit != 0 || n > 0 || shift == 0)
            text[n++] = hexDigits[digit];
    }
    return appendPadded(text, n, width, zeroFill ? '0' : ' ');
}

namespace {
// Byte length of the UTF-8 sequence led by this byte, 0 for a byte that cannot lead one.
int sequenceSize(quint8 lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}
} // namespace

int CString::charSizeAtCursor() const
{
    return m_cursor >= m_length ? 0 : sequenceSize(quint8(m_text[m_cursor]));
}

int CString::nextChar()
{
    return nextCharAt(m_text, m_length, m_cursor);
}

int CString::nextCharAt(const char* text, quint32 length, quint32& cursor)
{
    if (cursor >= length)
        return -1;
    const quint8 lead = quint8(text[cursor]);
    const int size = sequenceSize(lead);
    // The cursor stays on a byte that cannot lead a sequence, so a caller that wants to read on
    // must move it.
    if (size == 0)
        return -1;
    if (size == 1) {
        ++cursor;
        return lead;
    }
    if (length - cursor < quint32(size)) {
        // Broken sequence at the end: step over what is there.
        cursor = length;
        return -1;
    }
    if (size == 2) {
        const quint8 second = quint8(text[cursor + 1]);
        cursor += 2;
        // The mask drops the marker bits of the lead byte. For C3 A9, 195 * 64 + 41 = 12521, and
        // its low 11 bits are 233, the code point of é.
        return ((lead * 64) + (second & 0x3F)) & 0x7FF;
    }
    cursor += quint32(size);
    return '?';
}
