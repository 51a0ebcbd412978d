// The configuration tree and the window's record of what each node stands
// for, built by ListGPIB on benches of the simulated driver.

#include "common/CaseName.h"
#include "platform/testing/User.h"
#include "support/ExplorerUnderTest.h"
#include "support/TestBench.h"
#include "ui/measure_GPIB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using BoardNodes = std::array<std::int32_t, 32>;
using Texts = std::vector<std::string>;

// Describes a simulated driver in TOML, lets the real window rebuild its tree from it, and
// compares the tree and the window's two records with expected values. Each test first calls
// UseBench and then Form1->ListGPIB, as switching the bench alone leaves the tree unchanged. The
// window and the bench object are shared by all tests of the program, so the window's records
// carry over from one build to the next. An instrument's index in DeviceTable is the index of its
// node in the tree.
struct RecordedDevice {
    int index;
    TDeviceEntry entry;
};

// A bench of the given boards, each with a raw listener list.
std::string Bench(const std::vector<std::pair<int, std::vector<int>>>& boards)
{
    // For {{0, {5, 7}}} the text is a board table with number = 0 and listeners = [5, 7]. A board
    // without listeners gets an empty list and is still present; no boards at all give an empty
    // text.
    std::string toml;
    for (const auto& [number, listeners] : boards) {
        toml += "[[board]]\nnumber = " + std::to_string(number) + "\nlisteners = [";
        for (std::size_t i = 0; i < listeners.size(); ++i)
            toml += (i ? ", " : "") + std::to_string(listeners[i]);
        toml += "]\n";
    }
    return toml;
}

// Later pairs overwrite the tail of earlier ones, so boards must be given in ascending order. {{3,
// 1}} leaves boards 0 to 2 at 0 and sets 3 to 31 to 1.
BoardNodes FilledFrom(std::initializer_list<std::pair<int, std::int32_t>> firstBoardAndIndex)
{
    BoardNodes nodes{};
    for (const auto& [board, index] : firstBoardAndIndex)
        std::fill(nodes.begin() + board, nodes.end(), index);
    return nodes;
}

// Walks the nodes by absolute index, which counts children of collapsed nodes too, so the texts
// come in pre-order whatever is expanded.
Texts TreeTexts()
{
    Texts texts;
    for (int i = 0; i < Form1->TreeView1->NodeCount(); ++i)
        texts.push_back(Form1->TreeView1->NodeText(Form1->TreeView1->NodeAt(i)));
    return texts;
}

class TreeBuild : public testing::Test {
protected:
    // GoogleTest calls this once for each suite, and TreeBuildOf inherits it, hence the check for
    // an existing window. The first bench is put in use before the window is created, so anything
    // its creation asks of the driver has an answer.
    static void SetUpTestSuite()
    {
        // The suites of this program share one window.
        if (Form1)
            return;
        TheBench().Use(TheBench().WriteBench("start.toml", "[[board]]\nnumber = 0\n"));
        CreateExplorerUnderTest();
    }

    // The counter lives as long as the program, so every bench gets a file name of its own:
    // bench1.toml, bench2.toml and so on.
    static void UseBench(const std::string& toml)
    {
        static int benches = 0;
        TheBench().Use(TheBench().WriteBench("bench" + std::to_string(++benches) + ".toml", toml));
    }

    // Built at the first call and kept until the program ends, so both suites work on the same
    // bench object.
    static TestBench& TheBench()
    {
        static TestBench bench;
        return bench;
    }
};

// The devices list names just the table entries to check, because a build leaves other entries as
// they were. The board indices are compared as a whole array.
struct BuildCase {
    const char* name;
    std::string bench;
    Texts texts;
    std::vector<RecordedDevice> devices;
    BoardNodes boardNodes;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in testing::Test a second
// time beside the one from TreeBuild.
class TreeBuildOf : public TreeBuild, public testing::WithParamInterface<BuildCase> { };

TEST_P(TreeBuildOf, NodesAndRecords)
{
    const BuildCase& c = GetParam();
    UseBench(c.bench);
    Form1->ListGPIB();
    EXPECT_EQ(TreeTexts(), c.texts);
    EXPECT_EQ(Form1->BoardNodeIndex, c.boardNodes);
    for (const RecordedDevice& device : c.devices)
        EXPECT_EQ(Form1->DeviceTable[static_cast<std::size_t>(device.index)], device.entry) << "index " << device.index;
    for (int i = 0; i < Form1->TreeView1->NodeCount(); ++i)
        EXPECT_FALSE(User::IsExpanded(*Form1->TreeView1, i)) << "node " << i;
    EXPECT_EQ(Form1->TreeView1->SelectedNode(), nullptr);
}

// The descriptor case is written by hand because Bench has no descriptor field; it requires that
// descriptor 0 counts as a board found. Bench writes 0x8005 as 32773, and the 16-bit entry must
// read -32763.
INSTANTIATE_TEST_SUITE_P(Benches, TreeBuildOf,
                         testing::Values(BuildCase{"TwoBoardsThreeInstruments",
                                                   Bench({{0, {5, 7}}, {1, {9}}}),
                                                   Texts{"My Computer", "GPIB0", "INST0, Addr 5", "INST1, Addr 7",
                                                         "GPIB1", "INST0, Addr 9"},
                                                   {{2, {0, 5, 0}}, {3, {1, 7, 0}}, {5, {0, 9, 1}}},
                                                   FilledFrom({{0, 1}, {1, 4}})},
                                         BuildCase{"DriverNumberingDescriptorsFromZero",
                                                   "[[board]]\nnumber = 0\ndescriptor = 0\nlisteners = [5]\n",
                                                   Texts{"My Computer", "GPIB0", "INST0, Addr 5"},
                                                   {{2, {0, 5, 0}}},
                                                   FilledFrom({{0, 1}})},
                                         BuildCase{"NoBoard", "", Texts{"My Computer"}, {}, BoardNodes{}},
                                         BuildCase{"Board0MissingBoard3WithOneListener",
                                                   Bench({{3, {12}}}),
                                                   Texts{"My Computer", "GPIB3", "INST0, Addr 12"},
                                                   {{2, {0, 12, 3}}},
                                                   FilledFrom({{3, 1}})},
                                         BuildCase{"BoardWithoutListenersKeepsItsNode",
                                                   Bench({{0, {}}, {2, {8}}}),
                                                   Texts{"My Computer", "GPIB0", "GPIB2", "INST0, Addr 8"},
                                                   {{3, {0, 8, 2}}},
                                                   FilledFrom({{0, 1}, {2, 2}})},
                                         BuildCase{"ZeroEntryKeepsListPositions",
                                                   Bench({{0, {5, 0, 7}}}),
                                                   Texts{"My Computer", "GPIB0", "INST0, Addr 5", "INST2, Addr 7"},
                                                   {{2, {0, 5, 0}}, {3, {2, 7, 0}}},
                                                   FilledFrom({{0, 1}})},
                                         BuildCase{"HighBitShownSignedStoredUnchanged",
                                                   Bench({{0, {0x8005}}}),
                                                   Texts{"My Computer", "GPIB0", "INST0, Addr -32763"},
                                                   {{2, {0, -32763, 0}}},
                                                   FilledFrom({{0, 1}})}),
                         CaseName());

// A rebuild writes the entries of its own instrument nodes and leaves the
// others as they were; a board that is gone leaves no trace.
TEST_F(TreeBuild, RebuildWithFewerInstruments)
{
    // This build puts GPIB0 at 1, addresses 5, 7 and 9 at 2 to 4, GPIB1 at 5 and address 11 at 6.
    // The next one uses just index 1 for GPIB1 and 2 for address 3, so entries 3, 4 and 6 must
    // still hold the old addresses, while board 0's index returns to 0.
    UseBench(Bench({{0, {5, 7, 9}}, {1, {11}}}));
    Form1->ListGPIB();
    UseBench(Bench({{1, {3}}}));
    Form1->ListGPIB();
    EXPECT_EQ(TreeTexts(), (Texts{"My Computer", "GPIB1", "INST0, Addr 3"}));
    EXPECT_EQ(Form1->BoardNodeIndex, FilledFrom({{1, 1}}));
    EXPECT_EQ(Form1->DeviceTable[2].Address, 3);
    EXPECT_EQ(Form1->DeviceTable[3].Address, 7);
    EXPECT_EQ(Form1->DeviceTable[4].Address, 9);
    EXPECT_EQ(Form1->DeviceTable[6].Address, 11);
}

// Every instrument of every board gets its entry, however many nodes come
// before it.
TEST_F(TreeBuild, FullBenchFillsTheWholeTable)
{
    std::vector<std::pair<int, std::vector<int>>> boards;
    std::vector<int> all;
    for (int address = 1; address <= 32; ++address)
        all.push_back(address);
    for (int board = 0; board < 32; ++board)
        boards.push_back({board, all});
    UseBench(Bench(boards));
    Form1->ListGPIB();
    EXPECT_EQ(Form1->TreeView1->NodeCount(), LastNodeIndex + 1);
    EXPECT_EQ(Form1->DeviceTable[LastNodeIndex], (TDeviceEntry{31, 32, 31}));
    // Board 31's node comes right before its 32 instruments: 1056 - 32 = 1024.
    EXPECT_EQ(Form1->BoardNodeIndex[31], LastNodeIndex - 32);
    EXPECT_EQ(Form1->TreeView1->NodeText(Form1->TreeView1->NodeAt(LastNodeIndex)), "INST31, Addr 32");
}

// Each of the 32 possible board numbers is looked up once, but only the two that exist are
// searched for listeners. Nothing is sent to an instrument while the tree is built.
TEST_F(TreeBuild, RebuildSendsOneSearchPerExistingBoard)
{
    UseBench(Bench({{4, {1}}, {30, {2}}}));
    Form1->ListGPIB();
    EXPECT_EQ(TheBench().Calls("ibfind").size(), 32U);
    EXPECT_EQ(TheBench().Calls("FindLstn").size(), 2U);
    EXPECT_TRUE(TheBench().Calls("Send").empty());
}

}  // namespace
