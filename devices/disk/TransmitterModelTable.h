#pragma once

#include <QString>

// The Corvex transmitter models, by the hardware id that the transmitter's
// "Config/Config.jsn" gives as "hw".
class TransmitterModelTable
{
public:
    static constexpr int Count = 6;

    // The hardware id at a place of the table, 0 to Count - 1, in the table's order.
    static int hwId(int index);
    // "Unknown Transmitter" for an id not in the table.
    static QString displayName(int hw);
    // The firmware image's file name; empty for an id not in the table.
    static QString firmwareFile(int hw);
};
