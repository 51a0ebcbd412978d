#pragma once

#include "driver/GPIBInterface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// What the fuzz-only driver library answers, and what it saw the program send.
// A fuzz target fills the answers from its input and hands the script to the
// library through HostileDriverFollow; the library keeps reading that same
// script on every call, so the target may change it between calls.
//
// Every answer stays within the driver's contract: ibfind gives a descriptor or
// -1, FindLstn writes at most `limit` entries, Receive at most `count` bytes,
// and no call fails. The values themselves are anything at all.
struct THostileDriverScript {
    static constexpr std::size_t BoardCount = 32;
    static constexpr std::size_t EntryCount = 32;

    // ibfind's result for "GPIB0" to "GPIB31"; any other name finds no board.
    std::array<std::int32_t, BoardCount> boardDescriptors{};
    // The entries FindLstn writes for each board number, verbatim.
    std::array<std::array<gpib::Address, EntryCount>, BoardCount> listeners{};
    // The bytes Receive writes, cut to the count the program gives it.
    const char* reply = nullptr;
    std::size_t replySize = 0;

    // Every ibfind, whatever the name.
    int finds = 0;
    // How many addresses the latest FindLstn read before the list's end marker.
    std::size_t searchedAddresses = 0;
    // The latest Send, as the program called it, its bytes as many as its
    // count; sends counts every Send.
    int sends = 0;
    int sendBoard = -1;
    int sendAddress = -1;
    std::string sendBytes;
};

// The one export the program does not know: the script the library follows
// from now on. Null makes every board absent again.
extern "C" {
using HostileDriverFollowFn = void(THostileDriverScript* script);
}
inline constexpr const char* HostileDriverFollowName = "HostileDriverFollow";
