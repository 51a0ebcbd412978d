// The explorer's start-up against a bare Qt window of its size and against its
// own window written in plain Qt, all measured the same way from outside on a
// virtual display: the time from the process's start to its first frame, and
// its peak resident memory up to then. Runs go in rounds of one run of each
// program, and the order turns from round to round, so that a drift of the
// machine falls on all alike.
//
//   startup_benchmark <rounds> <explorer> <bare window> <plain window>

#include "Figures.h"
#include "FirstFrameWatch.h"

#include <array>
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

// The median ratio of the runs of each round, with the median of each side.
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
    if (argc != 5 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s <rounds> <explorer> <bare window> <plain window>\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const std::array<std::string, 3> programs = {argv[2], argv[3], argv[4]};
    try {
        FirstFrameWatch watch;
        for (int i = 0; i < WarmUpRuns; ++i) {
            for (const std::string& program : programs)
                watch.Run(program);
        }
        std::array<Samples, 3> runs;
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t turn = 0; turn < programs.size(); ++turn) {
                const std::size_t program = (turn + static_cast<std::size_t>(round)) % programs.size();
                runs[program].Add(watch.Run(programs[program]));
            }
        }
        const Samples& explorer = runs[0];
        const Samples& bare = runs[1];
        const Samples& plain = runs[2];
        PrintFigure(PairedFigure("start-up to first frame, vostrel / plain Qt window", explorer.milliseconds,
                                 plain.milliseconds, 1.02, "ms"));
        PrintFigure(PairedFigure("start-up to first frame, vostrel / bare window", explorer.milliseconds,
                                 bare.milliseconds, 1.10, "ms"));
        PrintFigure(
            PairedFigure("peak resident memory, vostrel / bare window", explorer.peakMiB, bare.peakMiB, 1.09, "MiB"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
