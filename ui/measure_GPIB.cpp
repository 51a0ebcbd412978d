#include "ui/measure_GPIB.h"

#include "platform/qt/Application.h"
#include "platform/qt/SystemCodePage.h"

#include <algorithm>

TForm1* Form1 = nullptr;

namespace {

constexpr std::int32_t BoardCount = 32;

bool InDeviceTable(int absoluteIndex)
{
    return absoluteIndex >= 1 && absoluteIndex <= TForm1::LastNodeIndex;
}

}  // namespace

TForm1::TForm1()
{
    setupUi(this);
    SetOnCreate([this](QObject* sender) { StartUp(sender); });
    SetOnDestroy([this](QObject* sender) { ShutDown(sender); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(Button7); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(TreeView1, &TTreeView::Click, this, [this] { ShowDeviceInfo(TreeView1); });
}

void TForm1::StartUp(QObject*)
{
    InitGPIB();
    ListGPIB();
}

void TForm1::ShutDown(QObject*)
{
    CloseGPIB();
    EndProgram();
}

void TForm1::Button7Click(QObject*)
{
    ListGPIB();
    Memo1->ClearLines();
}

void TForm1::Button2Click(QObject*)
{
    EndProgram();
}

// Nodes are only ever appended at the end of the pre-order, so a board node's
// absolute index is the number of nodes added below the root so far, and an
// instrument node's is the node count less one right after it is added.
void TForm1::ListGPIB()
{
    TreeView1->DeleteAllNodes();
    TreeView1->AddTopLevelNode(QStringLiteral("My Computer"));
    int addedBelowRoot = 0;
    int boardNode = 0;
    for (std::int32_t board = 0; board < BoardCount; ++board) {
        if (FindBoard(board) != -1) {
            ++addedBelowRoot;
            TreeView1->AddChildNode(TreeView1->NodeAt(0), QStringLiteral("GPIB%1").arg(board));
            const TListenerList listeners = FindDevices(board);
            boardNode = addedBelowRoot;
            for (std::size_t position = 0; position < listeners.size(); ++position) {
                const std::int16_t address = listeners[position];
                if (address == 0)
                    continue;
                TreeView1->AddChildNode(TreeView1->NodeAt(boardNode),
                                        QStringLiteral("INST%1, Addr %2").arg(position).arg(address));
                ++addedBelowRoot;
                const int node = TreeView1->NodeCount() - 1;
                if (InDeviceTable(node))
                    DeviceTable[static_cast<std::size_t>(node)] = {static_cast<std::int16_t>(position), address,
                                                                   static_cast<std::int16_t>(board)};
            }
        }
        BoardNodeIndex[static_cast<std::size_t>(board)] = boardNode;
    }
}

bool TForm1::IsBoardNode(int absoluteIndex) const
{
    return std::find(BoardNodeIndex.begin(), BoardNodeIndex.end(), absoluteIndex) != BoardNodeIndex.end();
}

// Root and board nodes only empty the pane; for an instrument node the name and
// address stand in the pane before the query starts, and the reply follows.
void TForm1::ShowDeviceInfo(QObject*)
{
    TTreeNode* node = TreeView1->SelectedNode();
    if (!node) {
        Memo1->ClearLines();
        return;
    }
    const int index = TreeView1->AbsoluteIndex(node);
    Memo1->ClearLines();
    if (index <= 1 || IsBoardNode(index) || !InDeviceTable(index))
        return;
    const TDeviceEntry device = DeviceTable[static_cast<std::size_t>(index)];
    Memo1->AddLine(QStringLiteral("Device Name = INST%1").arg(device.InstNo));
    Memo1->AddLine(QStringLiteral("GPIB Address = %1").arg(device.Address));
    Memo1->repaint();
    const std::string reply = QueryDevice(device.Board, static_cast<std::uint16_t>(device.Address), IDNCommand);
    Memo1->AddLine(FromSystemCodePage(reply));
}
