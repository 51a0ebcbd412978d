#pragma once

#include <string_view>

namespace bridge {

// Writes one line on standard error, the first time this text is told in the
// run: a cause the user can act on (a package to install, a group to join, a
// port that went away) stands there once, however many calls run into it.
void TellUserOnce(std::string_view line) noexcept;

}  // namespace bridge
