// The parts of the explorer's work whose instructions instruction_benchmark
// counts under callgrind, each marked by its name (InstructionParts.h): the
// simulator's reading of the full bench, and the click on its last instrument
// beside the driver calls it makes. Outside callgrind it only does the work.

#include "BenchFiles.h"
#include "InstructionParts.h"
#include "LastInstrumentClick.h"
#include "MarkedPart.h"
#include "OffscreenExplorer.h"
#include "simulator/BenchParser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using instruction_parts::MarkedRounds;
using instruction_parts::WarmUpRounds;

std::string TextOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void MarkFullBenchParse()
{
    const std::string path = FullBenchFile(32);
    const std::string text = TextOf(path);
    for (int round = 0; round < MarkedRounds; ++round) {
        RunMarkedPart(instruction_parts::FullBenchParse,
                      [&] { benchmark::DoNotOptimize(gpibsim::ParseBench(text, path)); });
    }
}

bool MarkClicks()
{
    const LastInstrumentClick click;
    for (int round = 0; round < WarmUpRounds + MarkedRounds; ++round) {
        click.Unselect();
        if (round < WarmUpRounds) {
            click.Click();
            click.DriverCalls();
            continue;
        }
        RunMarkedPart(instruction_parts::Click, [&] { click.Click(); });
        RunMarkedPart(instruction_parts::ClickDriverCalls, [&] { click.DriverCalls(); });
    }
    return click.ShowsReply();
}

}  // namespace

int main()
{
    MarkFullBenchParse();
    if (!StartOffscreenExplorer("instruction_parts"))
        return 1;
    if (!MarkClicks()) {
        std::fprintf(stderr, "instruction_parts: the click did not show the instrument's reply\n");
        return 1;
    }
    return 0;
}
