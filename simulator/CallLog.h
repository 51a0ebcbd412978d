#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "driver/GPIBInterface.h"

#include "CallStatus.h"

// The call log is the tests' witness of what the program asked of the driver. Its
// format is described in simulator/README.md.

namespace gpibsim {

// Appends one line to the file GPIBSIM_LOG names, looked up anew on every call so a
// test can redirect it at any time; does nothing when the variable is unset or empty.
// The line is written at once, so the log is complete even if the program dies.
void AppendToCallLog(std::string_view line);

// "ibsta=0100 iberr=0 ibcnt=0"
std::string LoggedCells(const CallStatus& status);

// Upper-case hex of the bytes, two digits each.
std::string LoggedBytes(const void* data, std::size_t count);

// Decimal values joined by commas: "1,2,3".
std::string LoggedAddresses(const std::vector<gpib::Address>& addresses);

// A board name with every byte outside 0x21..0x7E written as \xHH, so the line stays
// one line of plain text; "(null)" for a null pointer.
std::string LoggedName(const char* name);

}  // namespace gpibsim
