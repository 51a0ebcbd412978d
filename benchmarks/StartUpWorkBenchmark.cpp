// The window's creation event (binding the driver, the interface clear and
// building the tree) on a bench with the timing of a real bus, and in turn
// the driver calls it makes (the interface clear, the board lookups and one
// listener search per board) made on their own: the program's own work must
// vanish next to the time the bus takes.

#include "BenchFiles.h"
#include "DriverLibrary.h"
#include "SideBySide.h"
#include "ui/measure_GPIB.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

constexpr int BoardCount = 32;

void DriverCallsOfTheStartUp()
{
    const DriverLibrary& driver = *HeldDriverLibrary();
    constexpr auto addresses = gpib::ListenerSearchAddresses();
    std::array<gpib::Address, gpib::ListenerLimit> found{};
    driver.SendIFC(0);
    for (int board = 0; board < BoardCount; ++board) {
        const std::string name = "GPIB" + std::to_string(board);
        if (driver.ibfind(name.c_str()) != -1)
            driver.FindLstn(board, addresses.data(), found.data(), gpib::ListenerLimit);
    }
    benchmark::DoNotOptimize(found);
}

void StartUpWork(benchmark::State& state)
{
    UseBench(TimedBenchFile());
    CloseGPIB();
    SideBySide sides;
    for (auto _ : state) {
        sides.InTurn([] { return SideBySide::Seconds([] { Form1->StartUp(Form1); }); },
                     [] { return SideBySide::Seconds(DriverCallsOfTheStartUp); });
        CloseGPIB();
    }
    sides.Report(state);
    InitGPIB();
}

BENCHMARK(StartUpWork)->Iterations(20);

}  // namespace
