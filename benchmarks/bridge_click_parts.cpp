// The click whose instructions instruction_benchmark counts for the Linux GPIB
// library bridge, marked by its name (InstructionParts.h): run once on the
// simulated GPIB-32.DLL and once on the bridge with the stand-in library
// behind it, the same bench served both times. Outside callgrind it only does
// the work.

#include "InstructionParts.h"
#include "LastInstrumentClick.h"
#include "MarkedPart.h"
#include "OffscreenExplorer.h"

#include <cstdio>

int main()
{
    if (!StartOffscreenExplorer("bridge_click_parts"))
        return 1;
    const LastInstrumentClick click(16);
    for (int round = 0; round < instruction_parts::WarmUpRounds + instruction_parts::MarkedRounds; ++round) {
        click.Unselect();
        if (round < instruction_parts::WarmUpRounds)
            click.Click();
        else
            RunMarkedPart(instruction_parts::SixteenBoardClick, [&] { click.Click(); });
    }
    if (!click.ShowsReply()) {
        std::fprintf(stderr, "bridge_click_parts: the click did not show the instrument's reply\n");
        return 1;
    }
    return 0;
}
