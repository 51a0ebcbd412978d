#pragma once

#include <optional>
#include <string>

namespace gpibsim {

// The adapter's end of a pseudo-terminal, raw both ways; the other end, named
// `portName`, is the serial port a host opens. The adapter keeps that end open
// itself as well, so the line stays up while hosts come and go.
struct PseudoTerminal {
    int adapterEnd = -1;
    int heldPortEnd = -1;
    std::string portName;
};

// A new pseudo-terminal, or nothing with `error` set.
std::optional<PseudoTerminal> OpenPseudoTerminal(std::string& error);

}  // namespace gpibsim
