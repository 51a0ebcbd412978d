// A mouse click on the last instrument of a full bench, which replies after
// one millisecond, and in turn the driver calls that click makes (device
// clear, send, receive) made on their own: the window must add next to
// nothing to the time the bus takes.

#include "BenchFiles.h"
#include "DriverLibrary.h"
#include "SideBySide.h"
#include "ui/measure_GPIB.h"

#include "platform/testing/User.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int LastBoard = 31;
constexpr int LastAddress = 32;
constexpr long TransferCount = 100;

void QueryLastInstrument()
{
    const DriverLibrary& driver = *HeldDriverLibrary();
    TGPIBBuffer buffer = IDNCommand;
    driver.DevClear(LastBoard, LastAddress);
    driver.Send(LastBoard, LastAddress, buffer.data(), TransferCount, gpib::NLend);
    buffer.fill('\0');
    driver.Receive(LastBoard, LastAddress, buffer.data(), TransferCount, gpib::STOPend);
    benchmark::DoNotOptimize(buffer);
}

void ClickOnLastInstrument(benchmark::State& state)
{
    UseBench(FullBenchFile(LastBoard + 1));
    Form1->ListGPIB();
    TTreeView* tree = Form1->TreeView1;
    User::ExpandAll(*tree);
    SideBySide sides;
    for (auto _ : state) {
        // Every click selects the node anew, as a first click does: a click
        // on the selected node would start editing its text.
        tree->SetSelectedNode(nullptr);
        User::ProcessEvents();
        const auto click = [&] {
            User::ClickNode(*tree, LastNodeIndex);
            // The frame that shows the reply.
            User::ProcessEvents();
        };
        sides.InTurn([&] { return SideBySide::Seconds(click); },
                     [] { return SideBySide::Seconds(QueryLastInstrument); });
    }
    sides.Report(state);
    const std::string shown = Form1->Memo1->Text();
    const std::string reply = "LAST,INSTRUMENT,0032,1.0\n";
    if (shown.size() < reply.size() || shown.compare(shown.size() - reply.size(), reply.size(), reply) != 0)
        state.SkipWithError("the click did not show the instrument's reply");
}

BENCHMARK(ClickOnLastInstrument)->Iterations(100);

}  // namespace
