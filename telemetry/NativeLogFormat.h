#pragma once

#include <cstdint>

// Fixed values of the native text log shared by its writer and reader.
namespace NativeLogFormat {

// Digits of a time field ("000000000" marks a definition row).
constexpr int timeDigits = 9;
// Digits of each half of a device id field.
constexpr int idHalfDigits = 5;
constexpr int idFieldLength = 2 * idHalfDigits;
// Parameter number written in message rows (the reader ignores it).
constexpr int messageParam = 15;

// Row time written for a sample or message time: 0 is kept for definition rows.
inline int64_t timeField(int64_t ms)
{
    return ms + 1;
}

} // namespace NativeLogFormat
