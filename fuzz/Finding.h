#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Ends the fuzz run on an input the program mishandled: says what went wrong
// and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] inline void Finding(const std::string& what)
{
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}
