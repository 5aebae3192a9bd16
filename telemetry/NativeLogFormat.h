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

// Row times beyond about 300 years are no log's times; the limit keeps
// rebasing, durations and written times clear of overflow. A log's times span
// less than it too, so that its times written from its start (timeField) are
// read back.
constexpr int64_t maxTime = 10000000000000;
// Decimal places of a number: a 32-bit raw value has at most ten digits.
constexpr int maxDecimals = 10;

// Row time written for a sample or message time: 0 is kept for definition
// rows. Times before the log's start (the sample a cut keeps before its time)
// are written as the start.
inline int64_t timeField(int64_t ms)
{
    return (ms > 0 ? ms : 0) + 1;
}

} // namespace NativeLogFormat
