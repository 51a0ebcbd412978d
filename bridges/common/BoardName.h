#pragma once

#include <optional>
#include <string_view>

namespace bridge {

// The n of a board name "GPIB<n>" as the program passes it to ibfind (0 to 31,
// decimal, no sign, no leading zero), or nothing for any other name.
std::optional<int> BoardNumberIn(const char* name);

}  // namespace bridge
