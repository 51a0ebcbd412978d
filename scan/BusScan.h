#pragma once

#include "ui/TreeLayout.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What one scan found: every board searched, in ascending order, and on each
// board that exists its instruments in listener-list order.
struct TScannedInstrument {
    TDeviceEntry device;
    std::string name;  // as the tree names its node: "INST0, Addr 5"
    std::optional<std::string> reply;  // none when nothing was sent
};

struct TScannedBoard {
    int board = 0;
    std::string name;  // "GPIB" and the number
    bool exists = false;
    std::vector<TScannedInstrument> instruments;
};

struct TBusScan {
    std::optional<std::string> query;
    std::vector<TScannedBoard> boards;

    bool AnyInstrument() const;
};

// With the driver bound: searches the boards (`onlyBoard`, or 0 to 31) and
// their listeners with the calls the window makes to build its tree, then, when
// there is a query, sends it to each instrument in the tree's order.
// `betweenCalls` runs after each bus operation, so that an end asked from
// outside is taken there.
TBusScan ScanBus(std::optional<int> onlyBoard, const std::optional<std::string>& query,
                 const std::function<void()>& betweenCalls);
