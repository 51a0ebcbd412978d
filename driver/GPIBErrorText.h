#pragma once

#include <string>

// The texts of the four boxes that report a failed driver call, from the
// values of the driver's status cells.

// The caller's message, "  ibsta = $" and the status word in upper-case
// hexadecimal of at least four digits, "  iberr = " and the error code.
std::string GPIBErrorStatusText(const std::string& message, int ibsta, int iberr);

// "ibsta ===> " and the names of the status word's set bits, highest first.
std::string GPIBErrorStatusBitsText(int ibsta);

// "iberr ===> " and the error code's name, or nothing for a code without one.
std::string GPIBErrorCodeText(int iberr);

// "ibcntl = " and the byte count.
std::string GPIBErrorCountText(int ibcnt);
