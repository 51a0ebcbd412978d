/*
 * Opens a pseudo-terminal and hands back both ends with the name of the port. The steps depend on
 * their order: the port end can be opened only after grantpt and unlockpt have succeeded on the
 * adapter end.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace gpibsim {

std::optional<PseudoTerminal> OpenPseudoTerminal(std::string& error)
{
    PseudoTerminal terminal;
    terminal.adapterEnd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal.adapterEnd < 0 || grantpt(terminal.adapterEnd) != 0 || unlockpt(terminal.adapterEnd) != 0) {
        error = std::string("no pseudo-terminal: ") + std::strerror(errno);
        return std::nullopt;
    }
    const char* name = ptsname(terminal.adapterEnd);
    if (name == nullptr) {
        error = std::string("no pseudo-terminal name: ") + std::strerror(errno);
        return std::nullopt;
    }
    terminal.portName = name;
    // O_NOCTTY keeps the port from becoming the controlling terminal of the process, and O_CLOEXEC
    // keeps the descriptor out of programs it starts.
    terminal.heldPortEnd = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (terminal.heldPortEnd < 0 || tcgetattr(terminal.heldPortEnd, &settings) != 0) {
        error = std::string("cannot open ") + name + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // No echo and no line editing before a host has made the port raw itself.
    cfmakeraw(&settings);
    tcsetattr(terminal.heldPortEnd, TCSANOW, &settings);
    return terminal;
}

}  // namespace gpibsim
