#pragma once

#include <optional>

// How the machine around the stand-in library is set up, read from the
// environment at every call so that a test can change it at any time.
namespace standin {

// GPIBSIM_LINUX_OPEN_ERROR: EACCES, ENOENT or ENODEV makes every board fail to
// open with that errno, as with no permission, no device file or no board
// behind it. Unset or empty: boards open.
std::optional<int> OpenErrno();

// The board that gpib.conf calls `name`. GPIBSIM_LINUX_BOARD_NAMES lists
// "name=index" entries separated by commas, matched case-sensitively; unset,
// board n is called "GPIB<n>".
std::optional<int> BoardNamed(const char* name);

}  // namespace standin
