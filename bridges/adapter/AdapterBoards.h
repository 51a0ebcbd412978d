#pragma once

#include "AdapterBoard.h"

#include <memory>
#include <optional>
#include <vector>

namespace adapter {

// The adapters of this run as boards GPIB0, GPIB1, ...: the ports that
// VOSTREL_ADAPTER names, adapter k being board k, or else those the search
// finds answering, in the search's order. They are looked for once, when a
// board is first asked for; each port that yields no board is told on
// standard error with the reason.
class AdapterBoards {
public:
    // The adapter that is board `number`, or null when there is none.
    AdapterBoard* At(int number);

private:
    void Find();

    std::optional<std::vector<std::unique_ptr<AdapterBoard>>> boards_;
};

}  // namespace adapter
