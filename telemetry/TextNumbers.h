#pragma once

#include <cstdint>

// Number parsing over raw bytes, without allocations, for the log readers.
// Surrounding white space is ignored; any other stray character fails.

// A decimal integer with an optional sign within [minimum, maximum].
bool parseDecimal(const char* data, int size, int64_t minimum, int64_t maximum, int64_t* value);

// A decimal floating-point number with an optional sign.
bool parseFloating(const char* data, int size, double* value);
