/*
 * Turns two environment variables into what the library calls need to know about the machine: the
 * errno with which boards refuse to open, and the index behind a board's name.
 */
#include "StandInSettings.h"

#include "driver/GPIBBoardName.h"

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace standin {

std::optional<int> OpenErrno()
{
    const char* setting = std::getenv("GPIBSIM_LINUX_OPEN_ERROR");
    const std::string_view error = setting != nullptr ? setting : "";
    if (error == "EACCES") {
        return EACCES;
    }
    if (error == "ENOENT") {
        return ENOENT;
    }
    if (error == "ENODEV") {
        return ENODEV;
    }
    return std::nullopt;
}

std::optional<int> BoardNamed(const char* name)
{
    const char* setting = std::getenv("GPIBSIM_LINUX_BOARD_NAMES");
    if (setting == nullptr) {
        // The upper limit keeps the cast to int exact.
        const std::optional<std::uint64_t> number = gpib::BoardNumberIn(name);
        if (!number || *number > 0xFFFF) {
            return std::nullopt;
        }
        return static_cast<int>(*number);
    }
    if (name == nullptr) {
        return std::nullopt;
    }
    std::string_view entries(setting);
    while (!entries.empty()) {
        const std::string_view entry = entries.substr(0, entries.find(','));
        // Drops the entry and its comma: "a=0,b=1" becomes "b=1". The last entry has no comma, and
        // the minimum keeps the removal within the text.
        entries.remove_prefix(std::min(entries.size(), entry.size() + 1));
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos || entry.substr(0, equals) != name) {
            continue;
        }
        int index = -1;
        const std::string_view digits = entry.substr(equals + 1);
        // An entry whose index does not parse is passed over, so a later one of the same name can
        // still answer.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), index).ec == std::errc()) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace standin
