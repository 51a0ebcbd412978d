#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace gpib {

// The n of a board name "GPIB<n>" as the program asks ibfind for it (decimal,
// no sign, no leading zero), or nothing for a name of another form or null. A
// number too large to hold comes back as the largest, which names no board
// either.
inline std::optional<std::uint64_t> BoardNumberIn(const char* name)
{
    constexpr std::string_view prefix = "GPIB";
    if (name == nullptr) {
        return std::nullopt;
    }
    const std::string_view text(name);
    if (!text.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(prefix.size());
    const bool allDigits = !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
    if (!allDigits || (digits.size() > 1 && digits.front() == '0')) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error == std::errc::result_out_of_range) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return number;
}

}  // namespace gpib
