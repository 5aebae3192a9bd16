/*
 * Parses numbers from a byte range that needs no terminator, trimming blanks at both ends first.
 * parseDecimalText builds the magnitude unsigned and applies sign and range afterwards;
 * parseFloating leaves the digits to std::from_chars. Both fail unless the trimmed text is
 * consumed to its end.
 */
#include "telemetry/TextNumbers.h"

#include <charconv>
#include <limits>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

void trim(const char*& begin, const char*& end)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
}

} // namespace

bool parseDecimalText(const char* data, int size, int64_t minimum, int64_t maximum, int64_t* value)
{
    const char* p = data;
    const char* end = data + size;
    trim(p, end);
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    if (p == end)
        return false;
    uint64_t magnitude = 0;
    for (; p < end; ++p) {
        const unsigned digit = unsigned(*p) - '0';
        // Characters below '0' wrap to large values, so one comparison rejects every non-digit;
        // the second stops the multiplication before it overflows.
        if (digit > 9 || magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    if (negative) {
        // Adding 1 before negating keeps the lowest 64-bit minimum representable; a minimum of
        // -128 gives 128.
        const uint64_t limit = minimum < 0 ? uint64_t(-(minimum + 1)) + 1 : 0;
        if (magnitude > limit)
            return false;
        *value = magnitude == 0 ? 0 : -int64_t(magnitude - 1) - 1;
        return true;
    }
    if (maximum < 0 || magnitude > uint64_t(maximum))
        return false;
    *value = int64_t(magnitude);
    return true;
}

bool parseFloating(const char* data, int size, double* value)
{
    const char* p = data;
    const char* end = data + size;
    trim(p, end);
    // std::from_chars takes a leading minus but no plus.
    if (p < end && *p == '+')
        ++p;
    if (p == end)
        return false;
    const std::from_chars_result result = std::from_chars(p, end, *value);
    return result.ec == std::errc() && result.ptr == end;
}
