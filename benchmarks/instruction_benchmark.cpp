// The explorer's figures in instructions, counted under callgrind, which the
// load of the machine does not move as it moves wall-clock time:
//
// - its start-up to the first frame against the plain-Qt window of the same
//   controls (the floor in this toolkit) and against the bare window;
// - its start-up on the full bench of 32 boards of 32 instruments, less the
//   simulator's reading of that bench, against its start-up on the default
//   bench;
// - a click on the last instrument against the driver calls it makes.
//
// Each count is the median over the runs; all runs go at once, because the
// counts do not depend on the load they make.
//
//   instruction_benchmark <runs> <explorer> <bare window> <plain window> <instruction_parts>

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
    Starts(int runs, const std::string& program, const std::string& bench)
    {
        for (int run = 0; run < runs; ++run) {
            counts_.push_back(std::async(std::launch::async, [program, bench] {
                return InstructionsToFirstFrame(program, {{"GPIBSIM_BENCH", bench}});
            }));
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s <runs> <explorer> <bare window> <plain window> <instruction_parts>\n", argv[0]);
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
    } catch (const std::exception& error) {
        std::fprintf(stderr, "instruction_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
