/*
 * Reads a board name strictly, so that each board has just one spelling: "GPIB7" gives 7, while
 * "GPIB07", "gpib7" and "GPIB32" give nothing.
 */
#include "BoardName.h"

#include <algorithm>

namespace bridge {

std::optional<int> BoardNumberIn(const char* name)
{
    constexpr std::string_view prefix = "GPIB";
    constexpr int HighestBoard = 31;
    if (name == nullptr) {
        return std::nullopt;
    }
    const std::string_view text(name);
    if (!text.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(prefix.size());
    // At most two digits get past this check, so the sum below stays under 100 and cannot
    // overflow.
    if (digits.empty() || digits.size() > 2 || (digits.size() > 1 && digits.front() == '0') ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int number = 0;
    for (const char digit : digits) {
        number = number * 10 + (digit - '0');
    }
    return number <= HighestBoard ? std::optional<int>(number) : std::nullopt;
}

}  // namespace bridge
