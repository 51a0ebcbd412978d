#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "Bench.h"

namespace gpibsim {

// Why a bench file was refused, with the line to look at (0 when no line applies).
struct BenchError {
    std::string sourceName;
    std::uint32_t line = 0;
    std::string problem;

    bool operator==(const BenchError&) const = default;
};

// "bench file 'x.toml', line 7: address 70000 is out of range 0..65535"
std::string DescribeBenchError(const BenchError& error);

using BenchOrError = std::variant<Bench, BenchError>;

// Reads a bench from the text of a TOML bench file. sourceName only labels errors.
// Any text is acceptable input: whatever is not a valid bench comes back as an error
// naming the first problem found, so a typo never passes silently.
// Files as they are written go the quick way (ReadPlainBench), all others
// through the general TOML reader.
BenchOrError ParseBench(std::string_view text, std::string_view sourceName);

// The general reader alone, for checks that the quick way agrees with it.
BenchOrError ParseBenchAsToml(std::string_view text, std::string_view sourceName);

}  // namespace gpibsim
