// Which node index each board and instrument gets, and what the window's
// records hold, from the driver's answers alone: no widget, no driver.

#include "common/CaseName.h"
#include "ui/TreeLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

// Turns short lists of driver answers into the input of LayOutTree and compares the result with
// nodes and indices written out by hand. Each LayoutCase goes through Boards into that function,
// and the layout is checked node by node, then as a whole array of 32 board indices. A separate
// test fills every board to reach the top of the index range. PrintTo stands outside the unnamed
// namespace so that GoogleTest finds it by argument-dependent lookup.
void PrintTo(const TDeviceEntry& entry, std::ostream* out)
{
    *out << "{InstNo " << entry.InstNo << ", Address " << entry.Address << ", Board " << entry.Board << "}";
}

namespace {

// The parent is an index into the same node list, -1 for the root. Only instrument nodes carry a
// device; a board node must come back without one.
struct TNodeWanted {
    std::string text;
    int parent;
    std::optional<TDeviceEntry> device;
};

struct LayoutCase {
    const char* name;
    std::vector<std::pair<std::size_t, std::vector<std::int16_t>>> boards;  // board number, first list entries
    std::vector<TNodeWanted> nodes;
    std::vector<std::pair<std::size_t, std::int32_t>> boardNodeFrom;  // from this board on, this index
};

TBoardsFound Boards(const LayoutCase& c)
{
    TBoardsFound boards;
    for (const auto& [board, entries] : c.boards) {
        // The list starts all zero, so positions past the given entries count as unused. A board
        // with no entries still gets a list, which sets it apart from an absent board.
        TListenerList list{};
        std::copy(entries.begin(), entries.end(), list.begin());
        boards[board] = list;
    }
    return boards;
}

class TreeLayoutOf : public testing::TestWithParam<LayoutCase> { };

TEST_P(TreeLayoutOf, NodesInPreOrderAndTheirRecords)
{
    const LayoutCase& c = GetParam();
    const TTreeLayout layout = LayOutTree(Boards(c));
    // A wrong count ends the test here, before the loop could index past the shorter list.
    ASSERT_EQ(layout.nodes.size(), c.nodes.size());
    for (std::size_t i = 0; i < c.nodes.size(); ++i) {
        EXPECT_EQ(layout.nodes[i].text, c.nodes[i].text) << "node " << i;
        EXPECT_EQ(layout.nodes[i].parent, c.nodes[i].parent) << "node " << i;
        EXPECT_EQ(layout.nodes[i].device, c.nodes[i].device) << "node " << i;
    }
    // Each pair fills from its board to the end, so pairs must ascend. {{0, 1}, {2, 2}} gives 1,
    // 1, 2, 2 and so on: absent board 1 repeats board 0's index. Boards before the first pair stay
    // 0.
    std::array<std::int32_t, 32> boardNodes{};
    for (const auto& [board, index] : c.boardNodeFrom)
        std::fill(boardNodes.begin() + static_cast<std::ptrdiff_t>(board), boardNodes.end(), index);
    EXPECT_EQ(layout.boardNodeIndex, boardNodes);
}

const TNodeWanted Root{"My Computer", -1, std::nullopt};

// In the high-bit case 0x8005 is 32773, which as a signed 16-bit value is 32773 - 65536 = -32763.
INSTANTIATE_TEST_SUITE_P(
    DriverAnswers, TreeLayoutOf,
    testing::Values(
        LayoutCase{"NoBoard", {}, {Root}, {}},
        LayoutCase{"TwoBoardsThreeInstruments",
                   {{0, {5, 7}}, {1, {9}}},
                   {Root,
                    {"GPIB0", 0, std::nullopt},
                    {"INST0, Addr 5", 1, TDeviceEntry{0, 5, 0}},
                    {"INST1, Addr 7", 1, TDeviceEntry{1, 7, 0}},
                    {"GPIB1", 0, std::nullopt},
                    {"INST0, Addr 9", 4, TDeviceEntry{0, 9, 1}}},
                   {{0, 1}, {1, 4}}},
        LayoutCase{"Board0MissingBoard3WithOneListener",
                   {{3, {12}}},
                   {Root, {"GPIB3", 0, std::nullopt}, {"INST0, Addr 12", 1, TDeviceEntry{0, 12, 3}}},
                   {{3, 1}}},
        LayoutCase{
            "EmptyBoardThenTheNextBoardDirectly",
            {{0, {}}, {2, {8}}},
            {Root, {"GPIB0", 0, std::nullopt}, {"GPIB2", 0, std::nullopt}, {"INST0, Addr 8", 2, TDeviceEntry{0, 8, 2}}},
            {{0, 1}, {2, 2}}},
        LayoutCase{"ZeroEntrySkippedPositionsKept",
                   {{0, {5, 0, 7}}},
                   {Root,
                    {"GPIB0", 0, std::nullopt},
                    {"INST0, Addr 5", 1, TDeviceEntry{0, 5, 0}},
                    {"INST2, Addr 7", 1, TDeviceEntry{2, 7, 0}}},
                   {{0, 1}}},
        LayoutCase{"HighBitShownSignedKeptUnchanged",
                   {{0, {static_cast<std::int16_t>(0x8005)}}},
                   {Root, {"GPIB0", 0, std::nullopt}, {"INST0, Addr -32763", 1, TDeviceEntry{0, -32763, 0}}},
                   {{0, 1}}},
        LayoutCase{"LastBoardOnly",
                   {{31, {0, 0, 0, 4}}},
                   {Root, {"GPIB31", 0, std::nullopt}, {"INST3, Addr 4", 1, TDeviceEntry{3, 4, 31}}},
                   {{31, 1}}}),
    CaseName());

// With every board full, the last instrument is the last index the device
// table holds, and every board node follows 32 instruments of the one before.
TEST(TreeLayout, EveryBoardFull)
{
    TListenerList full{};
    for (std::size_t k = 0; k < full.size(); ++k)
        full[k] = static_cast<std::int16_t>(k + 1);
    TBoardsFound boards;
    boards.fill(full);
    const TTreeLayout layout = LayOutTree(boards);
    ASSERT_EQ(layout.nodes.size(), static_cast<std::size_t>(LastNodeIndex + 1));
    EXPECT_EQ(layout.nodes.back().device, (TDeviceEntry{31, 32, 31}));
    // A full board takes 33 nodes, its own and 32 instruments. Board 31 therefore stands at 1 + 33
    // * 31 = 1024 and its last instrument at 1056.
    for (std::size_t board = 0; board < 32; ++board)
        EXPECT_EQ(layout.boardNodeIndex[board], static_cast<std::int32_t>(1 + 33 * board)) << "board " << board;
}

}  // namespace
