// A mouse click on the last instrument of a full bench, which replies after
// one millisecond, and in turn the driver calls that click makes made on their
// own: the window must add little to the time the bus takes.

#include "LastInstrumentClick.h"
#include "SideBySide.h"

#include <benchmark/benchmark.h>

namespace {

void ClickOnLastInstrument(benchmark::State& state)
{
    const LastInstrumentClick click;
    SideBySide sides;
    for (auto _ : state) {
        click.Unselect();
        sides.InTurn([&] { return SideBySide::Seconds([&] { click.Click(); }); },
                     [&] { return SideBySide::Seconds([&] { click.DriverCalls(); }); });
    }
    sides.Report(state);
    if (!click.ShowsReply())
        state.SkipWithError("the click did not show the instrument's reply");
}

BENCHMARK(ClickOnLastInstrument)->Iterations(100);

}  // namespace
