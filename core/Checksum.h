#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Small stateless helpers shared by the device protocols and the transmitter pages.

// Advances a reflected CCITT CRC register (polynomial 0x8408) by one byte, no final XOR.
void crc16Update(uint16_t& crc, uint8_t byte);

// CRC-16/KERMIT of the bytes: the register starts at 0.
uint16_t crc16(const uint8_t* data, unsigned length);

// The same CRC with the register starting at the caller's value.
uint16_t crc16Seeded(const uint8_t* data, unsigned length, uint16_t initial);

// Unsigned integer stored in length bytes, least significant byte first.
uint32_t readLittleEndian(const uint8_t* data, int length);

// The low size bytes (1 to 4) of value, least significant byte first.
QByteArray littleEndianBytes(uint32_t value, int size);

// Limits *value to [minimum, maximum]; does nothing for a null value or an empty range.
void clampInt(int32_t* value, int32_t minimum, int32_t maximum);

// Byte count in the largest decimal unit that keeps it above 1000, e.g. "2 kB".
// 64 bits: a selection of disk files can pass 2 GB.
QString byteSizeText(int64_t bytes);
