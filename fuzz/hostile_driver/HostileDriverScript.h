#pragma once

#include "driver/GPIBInterface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the fuzz-only driver library answers, and what it saw the program send.
// A fuzz target fills the answers from its input and hands the script to the
// library through HostileDriverFollow; the library keeps reading that same
// script on every call, so the target may change it between calls.
//
// Every answer stays within the driver's contract: ibfind gives a descriptor or
// -1, FindLstn writes at most `limit` entries, Receive at most `count` bytes.
// The values themselves are anything at all, and so are the status cells a
// call leaves where the script gives them: a failing send, a failing receive,
// any byte count.

// The driver's entry points, for the script's status cells and its record of
// the calls.
enum class THostileCall : std::size_t {
    ibfind,
    SendIFC,
    ibonl,
    FindLstn,
    DevClear,
    Send,
    Receive,
    ReadStatusByte,
    WaitSRQ
};
inline constexpr std::size_t HostileCallCount = 9;

using THostileCells = gpib::StatusCells;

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

    // The cells each entry point leaves; where none are given the call
    // completes (CMPL, ibcnt the count it moved, and END after a Receive).
    std::array<std::optional<THostileCells>, HostileCallCount> cells{};

    // Every call in order while recordCalls is set, since the target last
    // emptied the list.
    bool recordCalls = false;
    std::vector<THostileCall> calls;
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
