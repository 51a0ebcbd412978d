#pragma once

#include "driver/GPIB.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The instrument behind one instrument node of the tree.
struct TDeviceEntry {
    std::int16_t InstNo;  // position in its board's listener list, zeros counted
    std::int16_t Address;  // the listener list entry, its 16 bits unchanged
    std::int16_t Board;

    friend bool operator==(const TDeviceEntry&, const TDeviceEntry&) = default;
};

// The last absolute index a tree can reach: a root, 32 boards and 32
// instruments on each. DeviceTable holds an entry for every index 1 to this.
inline constexpr int LastNodeIndex = 32 * (1 + 32);

// What the driver reported for each board number: no value for a board that
// does not exist, else its listener list.
using TBoardsFound = std::array<std::optional<TListenerList>, 32>;

// The configuration tree that the driver's answers make, without any widget:
// the nodes in the order they are added, which is also their pre-order, so a
// node's place in `nodes` is its absolute index.
struct TTreeLayout {
    struct TNode {
        std::string text;
        // The parent's absolute index; -1 for the root.
        int parent = -1;
        // For instrument nodes: the instrument it stands for.
        std::optional<TDeviceEntry> device;
    };
    std::vector<TNode> nodes;
    // For each board number, the absolute index of its node; for a board that
    // does not exist, that of the nearest lower board that does, or 0.
    std::array<std::int32_t, 32> boardNodeIndex{};
};

// The root "My Computer", each existing board in ascending order as its child
// ("GPIB" and the number), and under each board one node for each non-zero
// entry of its list ("INST" and the list position, ", Addr " and the entry as a
// signed number).
TTreeLayout LayOutTree(const TBoardsFound& boards);
