/*
 * Prepares the explorer's tree on a full bench, clicks its last node and checks the reply, with
 * the matching driver calls available on their own for comparison. The constructor has to load the
 * bench before it lists the boards, and the tree must be expanded before the node can be clicked.
 */
#include "LastInstrumentClick.h"

#include "BenchFiles.h"
#include "DriverLibrary.h"
#include "platform/testing/User.h"
#include "ui/measure_GPIB.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int LastAddress = 32;
// The nodes of a board of the full bench: its own and one for each address.
constexpr int NodesPerBoard = 1 + 32;

}  // namespace

// Nodes are numbered from the root at 0, and each board takes 33. With 32 boards the last board's
// node is 1 + 31 * 33 = 1024, and its address 32 is node 1056 = 32 * 33.
LastInstrumentClick::LastInstrumentClick(int boards) : lastBoard_(boards - 1), lastNode_(boards * NodesPerBoard)
{
    UseBench(FullBenchFile(boards));
    Form1->ListGPIB();
    User::ExpandAll(*Form1->TreeView1);
}

void LastInstrumentClick::Unselect() const
{
    Form1->TreeView1->SetSelectedNode(nullptr);
    User::ProcessEvents();
}

void LastInstrumentClick::Click() const
{
    User::ClickNode(*Form1->TreeView1, lastNode_);
    User::ProcessEvents();
}

bool LastInstrumentClick::ShowsReply() const
{
    const std::string shown = Form1->Memo1->Text();
    const std::string reply = "LAST,INSTRUMENT,0032,1.0\n";
    // Compares only the end of the text, as other lines stand before the reply. The size check
    // keeps the subtraction from wrapping below zero. The expected text must match the reply that
    // FullBench writes.
    return shown.size() >= reply.size() && shown.compare(shown.size() - reply.size(), reply.size(), reply) == 0;
}

std::string LastInstrumentClick::DriverCalls() const
{
    std::string reply = QueryStraight(*HeldDriverLibrary(), lastBoard_, LastAddress);
    benchmark::DoNotOptimize(reply);
    return reply;
}
