#include "ui/measure_GPIB.h"

#include "measure_GPIB_definition.h"
#include "platform/Application.h"
#include "platform/BusyCursor.h"
#include "platform/SystemCodePage.h"

#include <algorithm>
#include <chrono>
#include <vector>

TForm1* Form1 = nullptr;

namespace {

constexpr std::int32_t BoardCount = 32;

// A reply that comes within this shows together with the instrument's name and
// address, in one paint: too soon for anyone to miss seeing them first. A
// slower one finds them on the screen already.
constexpr std::chrono::milliseconds ReplyPatience{50};

bool InDeviceTable(int absoluteIndex)
{
    return absoluteIndex >= 1 && absoluteIndex <= LastNodeIndex;
}

}  // namespace

TForm1::TForm1() : TForm(Form1Definition())
{
    SetOnCreate([this](TObject* sender) { StartUp(sender); });
    SetOnDestroy([this](TObject* sender) { ShutDown(sender); });
    Button7->SetOnClick([this](TObject* sender) { Button7Click(sender); });
    Button2->SetOnClick([this](TObject* sender) { Button2Click(sender); });
    TreeView1->SetOnClick([this](TObject* sender) { ShowDeviceInfo(sender); });
}

void TForm1::StartUp(TObject*)
{
    InitGPIB();
    ListGPIB();
}

void TForm1::ShutDown(TObject*)
{
    CloseGPIB();
    EndProgram();
}

void TForm1::Button7Click(TObject*)
{
    ListGPIB();
    Memo1->ClearLines();
}

void TForm1::Button2Click(TObject*)
{
    EndProgram();
}

// The driver is asked about every board first, in board order; the tree and the
// window's records are then made from its answers by LayOutTree. Nodes are
// only ever appended at the end of the pre-order, so each node is added under
// the node at its parent's absolute index.
void TForm1::ListGPIB()
{
    TBoardsFound boards;
    {
        const TBusyCursor busy;
        for (std::int32_t board = 0; board < BoardCount; ++board) {
            if (FindBoard(board) != -1)
                boards[static_cast<std::size_t>(board)] = FindDevices(board);
        }
    }
    const TTreeLayout layout = LayOutTree(boards);

    TreeView1->DeleteAllNodes();
    for (std::size_t index = 0; index < layout.nodes.size(); ++index) {
        const TTreeLayout::TNode& node = layout.nodes[index];
        if (node.parent < 0)
            TreeView1->AddTopLevelNode(node.text);
        else
            TreeView1->AddChildNode(TreeView1->NodeAt(node.parent), node.text);
        if (node.device && InDeviceTable(static_cast<int>(index)))
            DeviceTable[index] = *node.device;
    }
    BoardNodeIndex = layout.boardNodeIndex;
}

bool TForm1::IsBoardNode(int absoluteIndex) const
{
    return std::find(BoardNodeIndex.begin(), BoardNodeIndex.end(), absoluteIndex) != BoardNodeIndex.end();
}

// Root and board nodes only empty the pane; for an instrument node the name and
// address stand in the pane while a slow query goes on, and the reply follows.
void TForm1::ShowDeviceInfo(TObject*)
{
    TTreeNode* node = TreeView1->SelectedNode();
    if (!node) {
        Memo1->ClearLines();
        return;
    }
    const int index = TreeView1->AbsoluteIndex(node);
    if (index <= 1 || IsBoardNode(index) || !InDeviceTable(index)) {
        Memo1->ClearLines();
        return;
    }
    const TDeviceEntry device = DeviceTable[static_cast<std::size_t>(index)];
    std::vector<std::string> lines{"Device Name = INST" + std::to_string(device.InstNo),
                                   "GPIB Address = " + std::to_string(device.Address)};
    const TSlowReply slow{ReplyPatience, [this, &lines] {
                              Memo1->SetLines(lines);
                              Memo1->Repaint();
                          }};
    const std::string reply = [&device, &slow] {
        const TBusyCursor busy;
        return QueryDevice(device.Board, static_cast<std::uint16_t>(device.Address), IDNCommand, slow);
    }();
    lines.push_back(FromSystemCodePage(reply));
    Memo1->SetLines(lines);
}
