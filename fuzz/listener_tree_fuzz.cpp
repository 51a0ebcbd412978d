// Any boards and listener entries a driver may report, through ListGPIB: the
// tree, DeviceTable and BoardNodeIndex must all tell the same story as the
// driver's answers, and a click on any node must ask the instrument that node
// stands for, or nothing for the root and the boards.
//
// Input, read with FuzzedDataProvider: a 32-bit mask of the boards that exist,
// then for each of them in board order its descriptor and its 32 listener
// entries, then the absolute index of the node to click (one past the last
// node clicks beside the nodes). Missing bytes read as zeros.

#include "fuzz/ExplorerUnderFuzz.h"
#include "fuzz/Finding.h"
#include "ui/measure_GPIB.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QHash>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Reply = "HOSTILE,FUZZ,0,0";

// A node as the driver's answers call for it, in pre-order.
struct TExpectedNode {
    QString text;
    int parent = -1;
    bool instrument = false;
    TDeviceEntry device{};
};

struct TExpectedTree {
    std::vector<TExpectedNode> nodes;
    std::array<std::int32_t, 32> boardNodeIndex{};
};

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

// The root, then each existing board followed by one node for each of its
// non-zero entries, at the entry's position in the list.
TExpectedTree ExpectedTree(const THostileDriverScript& script)
{
    TExpectedTree tree;
    tree.nodes.push_back({QStringLiteral("My Computer")});
    std::int32_t lastBoardNode = 0;
    for (std::size_t board = 0; board < THostileDriverScript::BoardCount; ++board) {
        if (script.boardDescriptors[board] != -1) {
            tree.nodes.push_back({QStringLiteral("GPIB%1").arg(board), 0});
            lastBoardNode = static_cast<std::int32_t>(tree.nodes.size() - 1);
            for (std::size_t position = 0; position < THostileDriverScript::EntryCount; ++position) {
                const auto address = static_cast<std::int16_t>(script.listeners[board][position]);
                if (address == 0)
                    continue;
                tree.nodes.push_back(
                    {QStringLiteral("INST%1, Addr %2").arg(position).arg(address),
                     lastBoardNode,
                     true,
                     {static_cast<std::int16_t>(position), address, static_cast<std::int16_t>(board)}});
            }
        }
        tree.boardNodeIndex[board] = lastBoardNode;
    }
    return tree;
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

// The tree's nodes in pre-order, walked through the widget itself rather than
// through the absolute-index operations under test.
std::vector<TTreeNode*> WalkTree()
{
    std::vector<TTreeNode*> nodes;
    std::vector<TTreeNode*> pending;
    for (int i = Form1->TreeView1->topLevelItemCount() - 1; i >= 0; --i)
        pending.push_back(Form1->TreeView1->topLevelItem(i));
    while (!pending.empty()) {
        TTreeNode* node = pending.back();
        pending.pop_back();
        nodes.push_back(node);
        for (int i = node->childCount() - 1; i >= 0; --i)
            pending.push_back(node->child(i));
    }
    return nodes;
}

std::string At(std::size_t index)
{
    return " at node " + std::to_string(index);
}

void CheckTree(const TExpectedTree& expected)
{
    TTreeView* tree = Form1->TreeView1;
    const std::vector<TTreeNode*> walked = WalkTree();
    if (walked.size() != expected.nodes.size())
        Finding("the tree has " + std::to_string(walked.size()) + " nodes, the driver's answers call for " +
                std::to_string(expected.nodes.size()));
    if (tree->NodeCount() != static_cast<int>(walked.size()))
        Finding("NodeCount is " + std::to_string(tree->NodeCount()) + ", the tree has " +
                std::to_string(walked.size()));
    if (tree->NodeAt(tree->NodeCount()) != nullptr || tree->NodeAt(-1) != nullptr)
        Finding("NodeAt finds a node outside the tree");

    QHash<const TTreeNode*, int> indexOf;
    for (std::size_t i = 0; i < walked.size(); ++i)
        indexOf.insert(walked[i], static_cast<int>(i));
    for (std::size_t i = 0; i < walked.size(); ++i) {
        const TExpectedNode& want = expected.nodes[i];
        const TTreeNode* node = walked[i];
        if (tree->NodeAt(static_cast<int>(i)) != node)
            Finding("NodeAt disagrees with the tree's pre-order" + At(i));
        if (node->text(0) != want.text)
            Finding("text '" + node->text(0).toStdString() + "' instead of '" + want.text.toStdString() + "'" + At(i));
        const int parent = node->parent() ? indexOf.value(node->parent(), -2) : -1;
        if (parent != want.parent)
            Finding("parent " + std::to_string(parent) + " instead of " + std::to_string(want.parent) + At(i));
        if (!want.instrument)
            continue;
        const TDeviceEntry& device = Form1->DeviceTable.at(i);
        if (device.InstNo != want.device.InstNo || device.Address != want.device.Address ||
            device.Board != want.device.Board)
            Finding("DeviceTable holds INST" + std::to_string(device.InstNo) + " address " +
                    std::to_string(device.Address) + " board " + std::to_string(device.Board) + At(i));
    }
    if (Form1->BoardNodeIndex != expected.boardNodeIndex)
        Finding("BoardNodeIndex does not point at each board's node or the nearest lower board's");
}

// Clicks the node at `index` (none when it is past the last node) and checks the
// pane and what reached the driver.
void CheckClick(const TExpectedTree& expected, std::size_t index)
{
    THostileDriverScript& script = DriverScript();
    const int sendsBefore = script.sends;
    TTreeView* tree = Form1->TreeView1;
    if (index < expected.nodes.size())
        tree->setCurrentItem(tree->NodeAt(static_cast<int>(index)));
    else
        tree->clearSelection();
    emit tree->Click();

    const bool instrument = index < expected.nodes.size() && expected.nodes[index].instrument;
    if (!instrument) {
        if (!PaneLines().isEmpty() || script.sends != sendsBefore)
            Finding("a click beside the instruments showed or sent something" + At(index));
        return;
    }
    const TDeviceEntry& device = expected.nodes[index].device;
    const QStringList wanted{QStringLiteral("Device Name = INST%1").arg(device.InstNo),
                             QStringLiteral("GPIB Address = %1").arg(device.Address),
                             QString::fromLatin1(Reply.data(), static_cast<qsizetype>(Reply.size()))};
    if (PaneLines() != wanted)
        Finding("the pane shows '" + PaneLines().join(QLatin1Char('|')).toStdString() + "'" + At(index));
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
    const TExpectedTree expected = ExpectedTree(script);
    CheckTree(expected);
    CheckClick(expected, input.ConsumeIntegralInRange<std::size_t>(0, expected.nodes.size()));
    SettleEvents();
    return 0;
}
