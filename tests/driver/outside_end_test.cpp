// The program asked to end from outside, each time in a process of its own: by
// a signal (TERM, INT, HUP) while it waits for the user and while a slow query
// blocks in the driver, and by losing its display. The driver's call log must
// show the interface taken offline and the library released before the
// process is gone; the probe appends "exit" to the log as the process ends.

#include "common/CaseName.h"
#include "support/PrivateDisplay.h"
#include "support/ProbeRun.h"
#include "support/TestBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

using Lines = std::vector<std::string>;


// How long the call log may go without the call a test waits for. The probe
// makes its calls within milliseconds of its start, so a few seconds without
// the line mean a broken query, not a slow machine.
constexpr std::chrono::seconds CallWait{5};

struct EndSignal {
    const char* name;
    int number;
};

void PrintTo(const EndSignal& signal, std::ostream* out)
{
    *out << signal.name;
}

class EndedBySignal : public testing::TestWithParam<EndSignal> { };

TEST_P(EndedBySignal, WhileIdleEndsInOrder)
{
    TestBench bench;
    const ProbeRun run = ProbeRun::Start({"idle"}, SimulatorLibraryDir(), "", bench.LogPath(), {},
                                         [](int probe) { ::kill(static_cast<pid_t>(probe), GetParam().number); });
    ASSERT_TRUE(run.exitedNormally) << "ended by the signal itself";
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(LastOf(bench.Calls(), 3), ProbeEndCalls);
    EXPECT_EQ(bench.Calls("ibonl").size(), 1U);
}

// The query goes on to its end, its reply is shown, and only then the program
// ends in order.
TEST_P(EndedBySignal, DuringASlowQueryEndsInOrderOnceTheReceiveReturns)
{
    TestBench bench;
    const std::string file = bench.WriteBench("slow.toml", R"(
[[board]]
number = 0
  [[board.instrument]]
  address = 5
  reply = "SLOW"
  reply_delay_ms = 1000
)");
    bool signalled = false;
    const ProbeRun run = ProbeRun::Start({"click", "2", "memo", "idle"}, SimulatorLibraryDir(), file, bench.LogPath(),
                                         {}, [&](int probe) {
                                             signalled = bench.WaitForCall("Send board=0 address=5 ", CallWait);
                                             ::kill(static_cast<pid_t>(probe), GetParam().number);
                                         });
    ASSERT_TRUE(signalled) << "the query never reached its send";
    ASSERT_TRUE(run.exitedNormally) << "ended by the signal itself";
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, (Lines{"running", "memo Device Name = INST0", "memo GPIB Address = 5", "memo SLOW"}));
    EXPECT_EQ(LastOf(bench.Calls(), 4), (Lines{"Receive board=0 address=5 count=100 termination=0x100",
                                               "ibonl descriptor=0 value=0", "unload", "exit"}));
    EXPECT_EQ(bench.Calls("ibonl").size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, EndedBySignal,
                         testing::Values(EndSignal{"Term", SIGTERM}, EndSignal{"Int", SIGINT},
                                         EndSignal{"Hup", SIGHUP}),
                         CaseName());

TEST(LostDisplay, TakesTheInterfaceOfflineBeforeTheProcessGoes)
{
    PrivateDisplay display(640, 480);
    if (display.Name().empty())
        GTEST_SKIP() << "no virtual X server (scripts/setup.sh installs Xvfb)";
    TestBench bench;
    const ProbeRun run =
        ProbeRun::Start({"idle"}, SimulatorLibraryDir(), "", bench.LogPath(), {}, [&](int) { display.Kill(); },
                        {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display.Name()}});
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(LastOf(bench.Calls(), 3), ProbeEndCalls);
    EXPECT_EQ(bench.Calls("ibonl").size(), 1U);
}

}  // namespace
