// The explorer's own work measured in process, on the display it is given
// (benchmark.sh's private one), on the simulated
// driver. Each benchmark times the two sides of one figure in turns (see
// SideBySide); the figure is the median over its repetitions of the ratio of
// the two. Benchmark flags given on the command line are passed on.

#include "Figures.h"
#include "OffscreenExplorer.h"
#include "RepetitionRecorder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct FigureOfBenchmark {
    std::string name;
    std::string benchmark;
    double target;
    std::string unit;
    double unitsPerSecond;
    bool asExcessPercent = false;
};

const std::vector<FigureOfBenchmark> Figures = {
    {"ListGPIB time per node, 32 boards / 8 boards", "TreeBuildPerNode", 1.30, "us/node", 1e6},
    {"click on the last instrument / its driver calls", "ClickOnLastInstrument", 1.50, "ms", 1e3},
    {"click, vostrel / plain Qt window + driver calls", "ClickAgainstPlainWindow", 1.05, "ms", 1e3},
    {"start-up work above its driver calls, timed bus", "StartUpWork", 1.02, "ms", 1e3, true},
    {"scan work above its driver calls, 32 x 32, instant replies", "ScanWorkInstantReplies", 1.02, "ms", 1e3, true},
    {"scan work above its driver calls, 32 x 32, 1 ms replies", "ScanWorkQuickInstruments", 1.02, "ms", 1e3, true},
};

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments{argv[0]};
    std::string repetitions = "--benchmark_repetitions=21";
    arguments.push_back(repetitions.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    if (!StartExplorer("explorer_benchmarks"))
        return 1;

    RepetitionRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    for (const FigureOfBenchmark& figure : Figures) {
        std::vector<double> ratios;
        std::vector<double> measured;
        std::vector<double> reference;
        for (const RepetitionRecorder::Sides& sides : recorder.Repetitions(figure.benchmark)) {
            ratios.push_back(sides.measured / sides.reference);
            measured.push_back(sides.measured * figure.unitsPerSecond);
            reference.push_back(sides.reference * figure.unitsPerSecond);
        }
        if (!ratios.empty())
            PrintFigure({figure.name, Median(ratios), Median(measured), Median(reference), figure.target, figure.unit,
                         figure.asExcessPercent});
    }
    benchmark::Shutdown();
    return recorder.AnyFailed() ? 1 : 0;
}
