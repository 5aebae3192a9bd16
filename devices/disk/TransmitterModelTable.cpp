/*
 * Looks up a transmitter's name and firmware image by hardware id, using parallel arrays that
 * share the index found by a linear search.
 */
#include "devices/disk/TransmitterModelTable.h"

namespace {

// The order ties the arrays together: places 2n and 2n + 1 take image n, so 677 at place 3 gets 3
// / 2 = 1, "OSTRA.BIN".
const int hwIds[TransmitterModelTable::Count] = { 674, 675, 676, 677, 678, 679 };

const char* const displayNames[TransmitterModelTable::Count] = {
    "ZARN Corvex Nivo",
    "ZARN Corvex Quenta",
    "ZARN Corvex Ostra",
    "ZARN Corvex Lumo",
    "ZARN Corvex Pravo",
    "ZARN Corvex Sundo",
};

// Two models share each image.
const char* const firmwareFiles[TransmitterModelTable::Count / 2] = { "NIVO.BIN", "OSTRA.BIN", "PRAVO.BIN" };

int indexOf(int hw)
{
    for (int i = 0; i < TransmitterModelTable::Count; ++i) {
        if (hwIds[i] == hw)
            return i;
    }
    return -1;
}

} // namespace

int TransmitterModelTable::hwId(int index)
{
    return index >= 0 && index < Count ? hwIds[index] : 0;
}

QString TransmitterModelTable::displayName(int hw)
{
    const int index = indexOf(hw);
    return QLatin1String(index >= 0 ? displayNames[index] : "Unknown Transmitter");
}

QString TransmitterModelTable::firmwareFile(int hw)
{
    const int index = indexOf(hw);
    return index >= 0 ? QLatin1String(firmwareFiles[index / 2]) : QString();
}
