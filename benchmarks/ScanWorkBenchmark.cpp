// One whole scan of vostrel-scan (binding the driver, the interface clear, the
// board and listener search, one identification query per instrument, the
// offline call, and the JSON and the table made from what it found) on a bench
// of 32 boards with 32 instruments each, and in turn the same driver calls
// made on their own: the scan's own work must vanish next to the bus's.

#include "BenchFiles.h"
#include "DriverLibrary.h"
#include "SideBySide.h"
#include "driver/GPIB.h"
#include "scan/BusScan.h"
#include "scan/ScanReport.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

void DriverCallsOfTheScan()
{
    const DriverLibrary& driver = *HeldDriverLibrary();
    constexpr auto addresses = gpib::ListenerSearchAddresses();
    std::array<std::array<gpib::Address, gpib::ListenerLimit>, 32> found{};
    driver.SendIFC(0);
    for (int board = 0; board < 32; ++board) {
        const std::string name = "GPIB" + std::to_string(board);
        if (driver.ibfind(name.c_str()) != -1)
            driver.FindLstn(board, addresses.data(), found[static_cast<std::size_t>(board)].data(), gpib::ListenerLimit);
    }
    for (int board = 0; board < 32; ++board) {
        for (const gpib::Address address : found[static_cast<std::size_t>(board)]) {
            if (address == 0)
                continue;
            TGPIBBuffer buffer = MakeGPIBBuffer("*IDN?");
            driver.DevClear(board, address);
            driver.Send(board, address, buffer.data(), 100, gpib::NLend);
            driver.Receive(board, address, buffer.data(), 100, gpib::STOPend);
            benchmark::DoNotOptimize(buffer);
        }
    }
    driver.ibonl(0, 0);
}

void WholeScan()
{
    InitGPIB();
    const TBusScan scan = ScanBus(std::nullopt, "*IDN?", [] {});
    CloseGPIB();
    benchmark::DoNotOptimize(JsonReport(scan));
    benchmark::DoNotOptimize(TableReport(scan));
}

void ScanWork(benchmark::State& state, double replyDelayMs)
{
    UseBench(AnsweringBenchFile(replyDelayMs));
    CloseGPIB();
    SideBySide sides;
    for (auto _ : state) {
        sides.InTurn([] { return SideBySide::Seconds(WholeScan); },
                     [] { return SideBySide::Seconds(DriverCallsOfTheScan); });
    }
    sides.Report(state);
    InitGPIB();
}

// Replies at once, and after 1 ms as a quick instrument gives them.
void ScanWorkInstantReplies(benchmark::State& state)
{
    ScanWork(state, 0);
}

void ScanWorkQuickInstruments(benchmark::State& state)
{
    ScanWork(state, 1);
}

BENCHMARK(ScanWorkInstantReplies)->Iterations(10);
BENCHMARK(ScanWorkQuickInstruments)->Iterations(1);

}  // namespace
