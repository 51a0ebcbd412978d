// The explorer's start-up against a bare Qt window of its size, both measured
// the same way from outside on a virtual display: the time from the process's
// start to its first frame, and its peak resident memory up to then. Runs
// alternate between the two programs, and the order swaps from pair to pair,
// so that a drift of the machine falls on both alike.
//
//   startup_benchmark <pairs of runs> <explorer> <bare window>

#include "Figures.h"
#include "FirstFrameWatch.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

// Runs before the measured ones fill the caches of fonts and libraries.
constexpr int WarmUpRuns = 2;

struct Samples {
    std::vector<double> milliseconds;
    std::vector<double> peakMiB;

    void Add(const FirstFrameWatch::Start& start)
    {
        milliseconds.push_back(start.secondsToFirstFrame * 1000);
        peakMiB.push_back(start.peakResidentMiB);
    }
};

// The median ratio of the runs of each pair, with the median of each side.
RatioFigure PairedFigure(const char* name, const std::vector<double>& explorer, const std::vector<double>& bare,
                         double target, const char* unit)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < explorer.size(); ++i)
        ratios.push_back(explorer[i] / bare[i]);
    return {name, Median(ratios), Median(explorer), Median(bare), target, unit};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s <pairs of runs> <explorer> <bare window>\n", argv[0]);
        return 2;
    }
    const int pairs = std::atoi(argv[1]);
    const std::string explorer = argv[2];
    const std::string bare = argv[3];
    try {
        FirstFrameWatch watch;
        for (int i = 0; i < WarmUpRuns; ++i) {
            watch.Run(explorer);
            watch.Run(bare);
        }
        Samples explorerRuns;
        Samples bareRuns;
        for (int i = 0; i < pairs; ++i) {
            if (i % 2) {
                bareRuns.Add(watch.Run(bare));
                explorerRuns.Add(watch.Run(explorer));
            } else {
                explorerRuns.Add(watch.Run(explorer));
                bareRuns.Add(watch.Run(bare));
            }
        }
        PrintFigure(PairedFigure("start-up to first frame, vostrel / bare window", explorerRuns.milliseconds,
                                 bareRuns.milliseconds, 1.15, "ms"));
        PrintFigure(PairedFigure("peak resident memory, vostrel / bare window", explorerRuns.peakMiB, bareRuns.peakMiB,
                                 1.10, "MiB"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
