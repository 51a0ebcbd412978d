// Any boards and listener entries a driver may report, through ListGPIB: the
// tree, DeviceTable and BoardNodeIndex must all tell the story that LayOutTree
// (tested case by case on its own) makes of the driver's answers, and a click
// on any node must ask the instrument that node stands for, or nothing for the
// root and the boards.
//
// Input, read with FuzzedDataProvider: a 32-bit mask of the boards that exist,
// then for each of them in board order its descriptor and its 32 listener
// entries, then the absolute index of the node to click (one past the last
// node clicks beside the nodes). Missing bytes read as zeros.

#include "ExplorerUnderFuzz.h"
#include "Finding.h"
#include "ui/TreeLayout.h"
#include "ui/measure_GPIB.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Reply = "HOSTILE,FUZZ,0,0";

// Reads the script from the input; absent boards get -1 and no entries.
void FillScript(FuzzedDataProvider& input, THostileDriverScript& script)
{
    const auto present = input.ConsumeIntegral<std::uint32_t>();
    for (std::size_t board = 0; board < THostileDriverScript::BoardCount; ++board) {
        script.listeners[board].fill(0);
        script.boardDescriptors[board] = -1;
        if ((present >> board & 1U) == 0)
            continue;
        script.boardDescriptors[board] = input.ConsumeIntegralInRange<std::int32_t>(0, INT_MAX);
        for (gpib::Address& entry : script.listeners[board])
            entry = input.ConsumeIntegral<gpib::Address>();
    }
}

// What the driver's answers are, as ListGPIB hands them to LayOutTree.
TBoardsFound BoardsOf(const THostileDriverScript& script)
{
    TBoardsFound boards;
    for (std::size_t board = 0; board < THostileDriverScript::BoardCount; ++board) {
        if (script.boardDescriptors[board] == -1)
            continue;
        TListenerList listeners{};
        std::transform(script.listeners[board].begin(), script.listeners[board].end(), listeners.begin(),
                       [](gpib::Address entry) { return static_cast<std::int16_t>(entry); });
        boards[board] = listeners;
    }
    return boards;
}

// The listener search of the last board asked about as many addresses as a
// board has, in a list closed by the end marker.
void CheckListenerSearch(const THostileDriverScript& script)
{
    const bool anyBoard =
        std::ranges::any_of(script.boardDescriptors, [](std::int32_t descriptor) { return descriptor != -1; });
    if (anyBoard && script.searchedAddresses != THostileDriverScript::EntryCount)
        Finding("the listener search asked about " + std::to_string(script.searchedAddresses) + " addresses");
}

std::string At(std::size_t index)
{
    return " at node " + std::to_string(index);
}

// The layout keeps the rules every tree keeps, whatever the answers: each
// parent comes before its children, and each board entry is 0 or a board node.
void CheckLayout(const TTreeLayout& layout)
{
    for (std::size_t i = 1; i < layout.nodes.size(); ++i) {
        const int parent = layout.nodes[i].parent;
        if (parent < 0 || static_cast<std::size_t>(parent) >= i)
            Finding("the layout puts a parent after its child" + At(i));
    }
    for (const std::int32_t index : layout.boardNodeIndex) {
        const bool boardNode = index > 0 && static_cast<std::size_t>(index) < layout.nodes.size() &&
                               layout.nodes[static_cast<std::size_t>(index)].parent == 0;
        if (index != 0 && !boardNode)
            Finding("BoardNodeIndex of the layout holds " + std::to_string(index) + ", no board node");
    }
}

void CheckTree(const TTreeLayout& expected)
{
    TTreeView* tree = Form1->TreeView1;
    if (tree->NodeCount() != static_cast<int>(expected.nodes.size()))
        Finding("the tree has " + std::to_string(tree->NodeCount()) + " nodes, the driver's answers call for " +
                std::to_string(expected.nodes.size()));
    if (tree->NodeAt(tree->NodeCount()) != nullptr || tree->NodeAt(-1) != nullptr)
        Finding("NodeAt finds a node outside the tree");
    for (std::size_t i = 0; i < expected.nodes.size(); ++i) {
        const TTreeLayout::TNode& want = expected.nodes[i];
        const TTreeNode* node = tree->NodeAt(static_cast<int>(i));
        if (!node || tree->AbsoluteIndex(node) != static_cast<int>(i))
            Finding("NodeAt and AbsoluteIndex disagree" + At(i));
        if (tree->NodeText(node) != want.text)
            Finding("text '" + tree->NodeText(node) + "' instead of '" + want.text + "'" + At(i));
        if (!want.device || i > static_cast<std::size_t>(LastNodeIndex))
            continue;
        const TDeviceEntry& device = Form1->DeviceTable.at(i);
        if (device != *want.device)
            Finding("DeviceTable holds INST" + std::to_string(device.InstNo) + " address " +
                    std::to_string(device.Address) + " board " + std::to_string(device.Board) + At(i));
    }
    if (Form1->BoardNodeIndex != expected.boardNodeIndex)
        Finding("BoardNodeIndex does not point at each board's node or the nearest lower board's");
}

// Clicks the node at `index` (none when it is past the last node) and checks the
// pane and what reached the driver.
void CheckClick(const TTreeLayout& expected, std::size_t index)
{
    THostileDriverScript& script = DriverScript();
    const int sendsBefore = script.sends;
    TTreeView* tree = Form1->TreeView1;
    tree->SetSelectedNode(index < expected.nodes.size() ? tree->NodeAt(static_cast<int>(index)) : nullptr);
    tree->Click();
    const bool instrument = index < expected.nodes.size() && expected.nodes[index].device;
    if (!instrument) {
        if (!Form1->Memo1->Lines().empty() || script.sends != sendsBefore)
            Finding("a click beside the instruments showed or sent something" + At(index));
        return;
    }
    const TDeviceEntry& device = *expected.nodes[index].device;
    const std::vector<std::string> wanted{"Device Name = INST" + std::to_string(device.InstNo),
                                          "GPIB Address = " + std::to_string(device.Address), std::string(Reply)};
    if (Form1->Memo1->Lines() != wanted)
        Finding("the pane shows '" + Form1->Memo1->Text() + "'" + At(index));
    if (script.sends != sendsBefore + 1 || script.sendBoard != device.Board ||
        script.sendAddress != static_cast<std::uint16_t>(device.Address))
        Finding("the query did not go to board " + std::to_string(device.Board) + " address " +
                std::to_string(static_cast<std::uint16_t>(device.Address)) + At(index));
    if (script.sendBytes != std::string(IDNCommand.data(), IDNCommand.size() - 1))
        Finding("the query sent is not *IDN? in 100 bytes" + At(index));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartExplorer();
    DriverScript().reply = Reply.data();
    DriverScript().replySize = Reply.size();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    THostileDriverScript& script = DriverScript();
    FillScript(input, script);
    script.searchedAddresses = 0;
    Form1->ListGPIB();
    CheckListenerSearch(script);
    const TTreeLayout expected = LayOutTree(BoardsOf(script));
    CheckLayout(expected);
    CheckTree(expected);
    CheckClick(expected, input.ConsumeIntegralInRange<std::size_t>(0, expected.nodes.size()));
    SettleEvents();
    return 0;
}
