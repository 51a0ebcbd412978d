#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "driver/GPIBInterface.h"

// What the simulated bench library serves: boards, the instruments on them and how
// each instrument misbehaves when a test asks it to.

namespace gpibsim {

using Milliseconds = std::chrono::duration<double, std::milli>;

// The three status cells a failing Send leaves behind, exactly as configured.
using SendFailure = gpib::StatusCells;

struct Instrument {
    // Compared with the zero-extended address the program passes.
    gpib::Address address = 0;
    // Raw bytes the instrument talks after each Send; empty means it never talks.
    std::string reply;
    Milliseconds replyDelay{0};
    // When set, the instrument stalls after this many bytes of its reply.
    std::optional<std::size_t> timeoutAfter;
    // How long a receive waits before it reports a time-out.
    Milliseconds timeoutWait{0};
    std::optional<SendFailure> sendFailure;

    bool operator==(const Instrument&) const = default;
};

struct Board {
    int number = 0;
    bool interfaceClearFails = false;
    // What ibfind hands out for the board; unset: a number of the simulator's own.
    std::optional<int> descriptor;
    // Slept once for each address the listener search reads.
    Milliseconds searchDelay{0};
    // Raw entries the listener search reports verbatim, instead of the instrument addresses.
    std::optional<std::vector<gpib::Address>> listeners;
    std::vector<Instrument> instruments;

    // What the listener search reports: the raw list when given, else the instrument
    // addresses in bench order.
    std::vector<gpib::Address> ListenerEntries() const;
    // The instrument answering at an address as the program passes it, or null.
    const Instrument* FindInstrument(int address) const;

    bool operator==(const Board&) const = default;
};

struct Bench {
    std::vector<Board> boards;

    const Board* FindBoard(int number) const;

    bool operator==(const Bench&) const = default;
};

}  // namespace gpibsim
