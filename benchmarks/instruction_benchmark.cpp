// The explorer's figures in instructions, counted under callgrind, which the
// load of the machine does not move as it moves wall-clock time:
//
// - its start-up to the first frame against the plain-Qt window of the same
//   controls (the floor in this toolkit) and against the bare window;
// - its start-up on the full bench of 32 boards of 32 instruments, less the
//   simulator's reading of that bench, against its start-up on the default
//   bench;
// - a click on the last instrument against the driver calls it makes;
// - the start-up and a click through the Linux GPIB library bridge with its
//   stand-in behind it against the same through the simulator directly.
//
// Each count is the median over the runs; all runs go at once, because the
// counts do not depend on the load they make.
//
//   instruction_benchmark <runs> <explorer> <bare window> <plain window> <instruction_parts>
//                         <bridge_click_parts>

#include "BenchFiles.h"
#include "CallgrindRun.h"
#include "Figures.h"
#include "InstructionParts.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double Million = 1e6;
constexpr double Thousand = 1e3;

// The starts of one program in one environment, all under way at once.
class Starts {
public:
    Starts(int runs, const std::string& program, const std::string& bench, EnvironmentChanges changes = {})
    {
        changes["GPIBSIM_BENCH"] = bench;
        for (int run = 0; run < runs; ++run) {
            counts_.push_back(
                std::async(std::launch::async, [program, changes] { return InstructionsToFirstFrame(program, changes); }));
        }
    }

    // The median count, in millions; waits for the runs.
    double MedianMillions()
    {
        std::vector<double> counts;
        for (std::future<double>& count : counts_)
            counts.push_back(count.get() / Million);
        return Median(counts);
    }

private:
    std::vector<std::future<double>> counts_;
};

RatioFigure Figure(const char* name, double measured, double reference, double target, const char* unit)
{
    return {name, measured / reference, measured, reference, target, unit};
}

double MedianOf(const std::map<std::string, std::vector<double>>& parts, const char* part, double unit)
{
    const auto found = parts.find(part);
    if (found == parts.end())
        throw std::runtime_error(std::string("no instructions counted for the ") + part);
    std::vector<double> counts;
    for (double count : found->second)
        counts.push_back(count / unit);
    return Median(counts);
}

// The library search of a run on the Linux GPIB library bridge, with the
// stand-in library behind it, and of one on the simulator directly.
const EnvironmentChanges OnTheBridge{
    {"LD_LIBRARY_PATH", VOSTREL_LINUX_GPIB_BRIDGE_DIR ":" GPIBSIM_LINUX_GPIB_DIR}};
const EnvironmentChanges OnTheSimulator{{"LD_LIBRARY_PATH", GPIBSIM_LIBRARY_DIR}};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr,
                     "usage: %s <runs> <explorer> <bare window> <plain window> <instruction_parts> "
                     "<bridge_click_parts>\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string explorer = argv[2];
    try {
        const std::string fullBench = FullBenchFile(32);
        Starts onDefaultBench(runs, explorer, "");
        Starts onFullBench(runs, explorer, fullBench);
        Starts bare(runs, argv[3], "");
        Starts plain(runs, argv[4], "");
        auto parts = std::async(std::launch::async, [&] { return InstructionsOfMarkedParts(argv[5]); });
        Starts onTheBridge(runs, explorer, "", OnTheBridge);
        Starts onTheSimulator(runs, explorer, "", OnTheSimulator);
        auto bridgeClicks =
            std::async(std::launch::async, [&] { return InstructionsOfMarkedParts(argv[6], OnTheBridge); });
        auto simulatorClicks =
            std::async(std::launch::async, [&] { return InstructionsOfMarkedParts(argv[6], OnTheSimulator); });

        const double explorerStart = onDefaultBench.MedianMillions();
        PrintFigure(Figure("start-up instructions, vostrel / plain Qt window", explorerStart, plain.MedianMillions(),
                           1.02, "M"));
        PrintFigure(
            Figure("start-up instructions, vostrel / bare window", explorerStart, bare.MedianMillions(), 1.16, "M"));
        const auto marked = parts.get();
        const double parse = MedianOf(marked, instruction_parts::FullBenchParse, Million);
        PrintFigure(Figure("start-up instr., full bench less its parse / default", onFullBench.MedianMillions() - parse,
                           explorerStart, 1.15, "M"));
        PrintFigure(Figure("full bench parse instructions / default start-up", parse, explorerStart, 0.02, "M"));
        PrintFigure(Figure("click instructions / its driver calls'",
                           MedianOf(marked, instruction_parts::Click, Thousand),
                           MedianOf(marked, instruction_parts::ClickDriverCalls, Thousand), 1.30, "k"));
        PrintFigure(Figure("start-up instr., Linux GPIB bridge / simulator", onTheBridge.MedianMillions(),
                           onTheSimulator.MedianMillions(), 1.02, "M"));
        PrintFigure(Figure("click instr., Linux GPIB bridge / simulator",
                           MedianOf(bridgeClicks.get(), instruction_parts::SixteenBoardClick, Thousand),
                           MedianOf(simulatorClicks.get(), instruction_parts::SixteenBoardClick, Thousand), 1.02,
                           "k"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "instruction_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
