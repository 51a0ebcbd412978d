// The whole program on the adapter bridge, in front of the simulated adapter:
// the tree and a click as on a board, and an adapter that goes away.

#include "SimulatedAdapterProcess.h"

#include "support/ProbeRun.h"
#include "support/TestBench.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

ProbeRun RunOnAdapter(const Lines& actions, const std::string& port)
{
    const TestBench bench;
    return ProbeRun::Start(actions, AdapterBridgeDir(), "", bench.LogPath(), {}, {},
                           {{"VOSTREL_ADAPTER", port}, {"VOSTREL_ADAPTER_TIMEOUT", "300"}});
}

TEST(ProgramOnAdapter, ShowsTheBenchAndTheExactReplyOfAClick)
{
    SimulatedAdapterProcess adapter({});
    const ProbeRun run = RunOnAdapter({"tree", "click", "2", "memo", "exit"}, adapter.Port());

    EXPECT_EQ(run.output,
              (Lines{"running", "node 0 My Computer", "node 1 GPIB0", "node 2 INST0, Addr 5", "node 3 INST1, Addr 9",
                     "node 4 INST2, Addr 22", "memo Device Name = INST0", "memo GPIB Address = 5",
                     "memo QUILLMERE INSTRUMENTS,QM-4410 Digital Multimeter,QM44A0193,2.07", "memo "}));
    EXPECT_TRUE(run.exitedNormally && run.exitStatus == 0);
    EXPECT_EQ(run.driverErrors, Lines{});
    std::string command = "*IDN?";
    for (int k = 0; k < 95; ++k)
        command += "\\x00";
    EXPECT_EQ(adapter.HeardAfterSetup(), (Lines{"++ifc", "++fndl", "++addr 5", "++clr", "++addr 5",
                                                command + "\\x1B\\x0A", "++addr 5", "++read eoi"}));
}

// The adapter goes away in the middle of the first reply: that receive fails
// unseen, the next click's send fails, and the program reports it and ends.
TEST(ProgramOnAdapter, EndsInOrderWithAReasonWhenTheAdapterGoesAway)
{
    SimulatedAdapterProcess adapter({"--vanish-mid-reply"});
    const ProbeRun run = RunOnAdapter({"click", "2", "click", "2", "memo"}, adapter.Port());

    EXPECT_EQ(run.output, (Lines{"running", "box Error Error: Send Error  ibsta = $8000  iberr = 0",
                                 "box Error Error: ibsta ===>   ERR", "box Error Error: iberr ===>   EDVR",
                                 "box Error Error: ibcntl = 0"}));
    EXPECT_TRUE(run.exitedNormally && run.exitStatus == 0);
    EXPECT_EQ(run.driverErrors,
              Lines{"GPIB-32.DLL: " + adapter.Port() + ": the adapter went away; board GPIB0 answers no more"});
    EXPECT_TRUE(adapter.Ended());
}

}  // namespace
