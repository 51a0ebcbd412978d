#pragma once

#include <cstdint>
#include <limits>

namespace gpibsim {

// The bounds of a bench file's settings, one table for both readers.

// The longest delay a bench file may give, in milliseconds, so that a slip of the
// keyboard cannot hang the program for hours.
inline constexpr double MaxDelayMs = 60000.0;
inline constexpr std::int64_t BoardNumberMax = 31;
// Addresses, listener entries and ibsta are 16 bits.
inline constexpr std::int64_t AddressMax = 0xFFFF;
inline constexpr std::int64_t ByteMax = 0xFF;
// Counts, error codes and descriptors are the driver's int.
inline constexpr std::int64_t IntMin = std::numeric_limits<int>::min();
inline constexpr std::int64_t IntMax = std::numeric_limits<int>::max();

}  // namespace gpibsim
