#pragma once

#include <optional>
#include <string_view>

#include "Bench.h"

namespace gpibsim {

// The quick way through a bench file, for files as they are written: a few
// dozen instructions a byte where the general TOML reader takes hundreds, so a
// bench of a thousand instruments costs no noticeable part of a start.
//
// It reads the plain part of TOML that bench files use, one header, key or
// comment a line: the headers [[board]] and [[board.instrument]], bare keys,
// decimal and 0x integers without sign or underscores, decimal fractions,
// true and false, "strings" of printable ASCII with the escapes \" \\ \b \t
// \n \f \r, arrays of integers and one-line inline tables of integers. A file
// within that part that keeps every rule of a bench comes back as the bench
// the general reader makes of it. Anything else, every error included, comes
// back as nothing, and the general reader, which names the problem and its
// line, takes the file instead.
std::optional<Bench> ReadPlainBench(std::string_view text);

}  // namespace gpibsim
