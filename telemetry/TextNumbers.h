#pragma once

#include <cstdint>

// Number parsing over raw bytes, without allocations, for the log readers.
// Surrounding white space is ignored; any other stray character fails.

// A decimal integer with an optional sign within [minimum, maximum], by the
// rules of parseDecimal.
bool parseDecimalText(const char* data, int size, int64_t minimum, int64_t maximum, int64_t* value);

// A decimal integer with an optional sign within [minimum, maximum]. The
// fields of a log are nearly always bare digits with at most a minus sign,
// which are read here inline; anything else goes the general way.
inline bool parseDecimal(const char* data, int size, int64_t minimum, int64_t maximum, int64_t* value)
{
    // Eighteen digits never overflow 64 bits.
    if (size > 0 && size <= 18) {
        const char* p = data;
        const char* end = data + size;
        const bool negative = *p == '-';
        if (negative)
            ++p;
        if (p < end) {
            uint64_t magnitude = 0;
            for (; p < end; ++p) {
                const unsigned digit = unsigned(*p) - '0';
                if (digit > 9)
                    break;
                magnitude = magnitude * 10 + digit;
            }
            if (p == end) {
                const int64_t result = negative ? -int64_t(magnitude) : int64_t(magnitude);
                if (result < minimum || result > maximum)
                    return false;
                *value = result;
                return true;
            }
        }
    }
    return parseDecimalText(data, size, minimum, maximum, value);
}

// A decimal floating-point number with an optional sign.
bool parseFloating(const char* data, int size, double* value);
