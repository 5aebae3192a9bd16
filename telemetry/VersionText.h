#pragma once

#include <QString>
#include <cstdint>

// A 16-bit firmware version as "H.LL" in upper-case hexadecimal: the high byte
// two wide padded with a blank, the low byte two wide padded with '0'.
QString versionToString(uint16_t version);
// The same without the padding blank, for a version within a sentence, where
// the blank would read as a double blank.
QString versionInText(uint16_t version);
