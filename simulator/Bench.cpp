/*
 * Answers lookups in the simulated bench: boards by number, instruments by address, and the
 * addresses a listener search reports. The pointers handed out lead into the bench's own vectors,
 * so changing those vectors can leave them dangling.
 */
#include "Bench.h"

#include <algorithm>

namespace gpibsim {

std::vector<gpib::Address> Board::ListenerEntries() const
{
    // A list that is set but empty counts too and reports no listener.
    if (listeners) {
        return *listeners;
    }
    std::vector<gpib::Address> entries;
    entries.reserve(instruments.size());
    for (const Instrument& instrument : instruments) {
        entries.push_back(instrument.address);
    }
    return entries;
}

const Instrument* Board::FindInstrument(int address) const
{
    const auto found = std::ranges::find_if(
        instruments, [address](const Instrument& instrument) { return instrument.address == address; });
    return found == instruments.end() ? nullptr : &*found;
}

const Board* Bench::FindBoard(int number) const
{
    const auto found = std::ranges::find_if(boards, [number](const Board& board) { return board.number == number; });
    return found == boards.end() ? nullptr : &*found;
}

}  // namespace gpibsim
