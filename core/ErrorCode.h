#pragma once

// Result of loads, saves and port operations throughout the program.
using ErrorCode = int;

namespace Error {
constexpr ErrorCode Ok = 0;
constexpr ErrorCode PortNotOpened = 2; // also: file not meant for this device
constexpr ErrorCode KeyMissing = 4;
constexpr ErrorCode FileNotFound = 5;
constexpr ErrorCode BadContent = 6;
constexpr ErrorCode NothingToExport = 7;
constexpr ErrorCode WriteError = 18;
constexpr ErrorCode FileError = 19; // file or parse error
} // namespace Error
