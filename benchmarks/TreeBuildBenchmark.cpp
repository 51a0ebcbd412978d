// Rebuilding the tree on a full bench of 32 boards and on one of 8, every
// address answering, in turns: the time per node must not grow with the size
// of the tree.

#include "BenchFiles.h"
#include "SideBySide.h"
#include "ui/measure_GPIB.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Rebuilds the tree on the bench: seconds per node. A first rebuild, not
// timed, brings the caches back from the other bench.
double RebuildPerNode(const std::string& bench)
{
    UseBench(bench);
    Form1->ListGPIB();
    const double seconds = SideBySide::Seconds([] { Form1->ListGPIB(); });
    return seconds / Form1->TreeView1->NodeCount();
}

void TreeBuildPerNode(benchmark::State& state)
{
    const std::string full = FullBenchFile(32);
    const std::string quarter = FullBenchFile(8);
    SideBySide sides;
    for (auto _ : state)
        sides.InTurn([&] { return RebuildPerNode(full); }, [&] { return RebuildPerNode(quarter); });
    sides.Report(state);
}

BENCHMARK(TreeBuildPerNode)->Iterations(100);

}  // namespace
