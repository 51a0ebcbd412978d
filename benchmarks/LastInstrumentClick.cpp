#include "LastInstrumentClick.h"

#include "BenchFiles.h"
#include "DriverLibrary.h"
#include "platform/testing/User.h"
#include "ui/measure_GPIB.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int LastBoard = 31;
constexpr int LastAddress = 32;
constexpr long TransferCount = 100;

}  // namespace

LastInstrumentClick::LastInstrumentClick()
{
    UseBench(FullBenchFile(LastBoard + 1));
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
    User::ClickNode(*Form1->TreeView1, LastNodeIndex);
    User::ProcessEvents();
}

bool LastInstrumentClick::ShowsReply() const
{
    const std::string shown = Form1->Memo1->Text();
    const std::string reply = "LAST,INSTRUMENT,0032,1.0\n";
    return shown.size() >= reply.size() && shown.compare(shown.size() - reply.size(), reply.size(), reply) == 0;
}

void LastInstrumentClick::DriverCalls()
{
    const DriverLibrary& driver = *HeldDriverLibrary();
    TGPIBBuffer buffer = IDNCommand;
    driver.DevClear(LastBoard, LastAddress);
    driver.Send(LastBoard, LastAddress, buffer.data(), TransferCount, gpib::NLend);
    buffer.fill('\0');
    driver.Receive(LastBoard, LastAddress, buffer.data(), TransferCount, gpib::STOPend);
    benchmark::DoNotOptimize(buffer);
}
