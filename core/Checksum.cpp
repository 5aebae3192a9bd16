#include "core/Checksum.h"

#include <cstdio>

void crc16Update(uint16_t& crc, uint8_t byte)
{
    // Table-free byte-wise form of the bit-wise reflected CCITT CRC.
    uint8_t x = static_cast<uint8_t>(byte ^ (crc & 0xFF));
    x = static_cast<uint8_t>(x ^ (x << 4));
    crc = static_cast<uint16_t>(((x << 8) | (crc >> 8)) ^ (x >> 4) ^ (x << 3));
}

uint16_t crc16Seeded(const uint8_t* data, unsigned length, uint16_t initial)
{
    uint16_t crc = initial;
    for (unsigned i = 0; i < length; ++i)
        crc16Update(crc, data[i]);
    return crc;
}

uint16_t crc16(const uint8_t* data, unsigned length)
{
    return crc16Seeded(data, length, 0);
}

uint32_t readLittleEndian(const uint8_t* data, int length)
{
    uint32_t value = 0;
    for (int i = length - 1; i >= 0; --i)
        value = (value << 8) | data[i];
    return value;
}

QByteArray littleEndianBytes(uint32_t value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

void clampInt(int32_t* value, int32_t minimum, int32_t maximum)
{
    if (!value || maximum < minimum)
        return;
    if (*value < minimum)
        *value = minimum;
    else if (*value > maximum)
        *value = maximum;
}

QString byteSizeText(int64_t bytes)
{
    static const char* const units[] = { "B", "kB", "MB", "GB", "TB" };
    // Single precision on purpose: large counts round before the unit is chosen.
    float x = static_cast<float>(bytes);
    int unit = 0;
    while (x > 1000.0f && unit < 4) {
        x /= 1000.0f;
        ++unit;
    }
    // The C library's "%.0f" rounds halves to the even neighbour; Qt's own formatter does not.
    char text[32];
    std::snprintf(text, sizeof text, "%.0f %s", static_cast<double>(x), units[unit]);
    return QString::fromLatin1(text);
}
