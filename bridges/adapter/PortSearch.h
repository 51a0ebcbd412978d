#pragma once

#include <string>
#include <vector>

namespace adapter {

// Separates the ports that VOSTREL_ADAPTER names, as PATH separates folders on
// this platform: ':' on POSIX, ';' on Windows.
extern const char PortListSeparator;

// The serial ports where an adapter may sit, each once, in an order that stays
// the same from run to run: on POSIX the entries of /dev/serial/by-id, then
// /dev/ttyACM* and /dev/ttyUSB* (VOSTREL_ADAPTER_SEARCH, glob patterns
// separated by ':', replaces these); on Windows the ports the system lists.
std::vector<std::string> CandidatePorts();

}  // namespace adapter
