#pragma once

#include <string_view>

namespace bridge {

// Every line a bridge tells the user begins with the name of the library it
// stands in for, so that the user knows which part of the program speaks.
inline constexpr std::string_view kUserLinePrefix = "GPIB-32.DLL: ";

// Writes one line on standard error, the first time this text is told in the
// run: a cause the user can act on (a package to install, a group to join, a
// port that went away) stands there once, however many calls run into it.
// The line is given without kUserLinePrefix, which is written before it.
void TellUserOnce(std::string_view line) noexcept;

}  // namespace bridge
