// The program on the GPIB-32.DLL that forwards to the Linux GPIB library, with
// the stand-in libgpib.so.0 behind it: whole runs of the probe judged by their
// output, the bridge's lines on standard error and the stand-in's call log,
// which records every call in the library's own numbers.

#include "driver/GPIBInterface.h"
#include "support/ProbeRun.h"
#include "support/TestBench.h"

#include "common/CaseName.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const std::string BridgeDir = VOSTREL_LINUX_GPIB_BRIDGE_DIR;
const std::string StandInDir = GPIBSIM_LINUX_GPIB_DIR;
const std::string BridgeAndLibrary = BridgeDir + ":" + StandInDir;

const std::string IdentifyQuery = "2A49444E3F" + std::string(190, '0');
const std::string NoDevices = "box Notice Vostrel: No GPIB devices found.";

// The default bench's tree, as the simulator shows it.
const Lines DefaultTree{"node 0 My Computer",    "node 1 GPIB0", "node 2 INST0, Addr 5", "node 3 INST1, Addr 9",
                        "node 4 INST2, Addr 22", "node 5 GPIB1", "node 6 INST0, Addr 3"};


bool AnyStartsWith(const Lines& lines, const std::string& start)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
}

Lines Concatenated(Lines first, const Lines& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct ClickCase {
    const char* name;
    std::string bench;  // "" for the default bench
    Lines reply;        // the pane's lines after the name and the address
};

class ClickThroughTheBridge : public testing::TestWithParam<ClickCase> { };

// The stand-in's instruments answer only once a newline ends the command, so
// the reply shows only when the end mode reached the library as its NLend.
TEST_P(ClickThroughTheBridge, ShowsTheTreeAndTheExactReply)
{
    TestBench bench;
    const std::string file = GetParam().bench.empty() ? "" : bench.WriteBench("bench.toml", GetParam().bench);
    const ProbeRun run = ProbeRun::Start({"tree", "click", "2", "memo"}, BridgeAndLibrary, file, bench.LogPath());
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    const Lines tree = GetParam().bench.empty() ? DefaultTree
                                                : Lines{"node 0 My Computer", "node 1 GPIB0", "node 2 INST0, Addr 5"};
    EXPECT_EQ(run.output,
              Concatenated(Concatenated(Concatenated({"running"}, tree),
                                        {"memo Device Name = INST0", "memo GPIB Address = 5"}),
                           GetParam().reply));
    EXPECT_EQ(run.driverErrors, Lines{});
    const Lines calls = bench.Calls();
    EXPECT_TRUE(Contains(calls, "Send board=0 address=5 count=100 eot_mode=2 bytes=" + IdentifyQuery))
        << testing::PrintToString(calls);
    EXPECT_TRUE(Contains(calls, "Receive board=0 address=5 count=100 termination=0x100"));
    EXPECT_FALSE(AnyStartsWith(calls, "complaint"));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ClickThroughTheBridge,
    testing::Values(ClickCase{"DefaultBench", "",
                              {"memo QUILLMERE INSTRUMENTS,QM-4410 Digital Multimeter,QM44A0193,2.07", "memo "}},
                    ClickCase{"TimedOutAfterThreeBytes",
                              "[[board]]\nnumber = 0\n  [[board.instrument]]\n  address = 5\n"
                              "  reply = \"ABCDEF\"\n  timeout_after = 3\n",
                              {"memo ABC"}}),
    CaseName());

// A send that fails without a time-out shows the four boxes from the cells the
// library left, then the program ends.
TEST(LinuxGpibBridge, FailedSendShowsTheLibrarysCellsInFourBoxes)
{
    TestBench bench;
    const std::string file = bench.WriteBench("bench.toml", R"(
[[board]]
number = 0
  [[board.instrument]]
  address = 5
  reply = "never read\n"
  send_fails = { ibsta = 0x8120, iberr = 14, ibcnt = 3 }
)");
    const ProbeRun run = ProbeRun::Start({"click", "2", "memo"}, BridgeAndLibrary, file, bench.LogPath());
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, (Lines{"running", "box Error Error: Send Error  ibsta = $8120  iberr = 14",
                                 "box Error Error: ibsta ===>   ERR  CMPL  CIC", "box Error Error: iberr ===>   EBUS",
                                 "box Error Error: ibcntl = 3"}));
}

// Board 0 is found by its index when gpib.conf calls it otherwise; the
// library allows no ibonl on a bare index, so the end takes nothing offline.
// Found by name, the board goes offline on the descriptor ibfind gave.
TEST(LinuxGpibBridge, FindsBoardsByIndexWhenGpibConfNamesThemOtherwise)
{
    TestBench bench;
    const ProbeRun run = ProbeRun::Start({"tree", "exit"}, BridgeAndLibrary, "", bench.LogPath(), {}, {},
                                         {{"GPIBSIM_LINUX_BOARD_NAMES", "violet=0,GPIB1=1"}});
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.output, Concatenated({"running"}, DefaultTree));
    const Lines calls = bench.Calls();
    EXPECT_TRUE(Contains(calls, "FindLstn board=0 padList= end=NOADDR maxNumResults=1")) << testing::PrintToString(calls);
    Lines offline;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(offline),
                 [](const std::string& call) { return call.starts_with("ibonl"); });
    // The stand-in hands out descriptors from 32 on: GPIB1 got the first.
    EXPECT_EQ(offline, Lines{"ibonl ud=32 online=0"});
    EXPECT_EQ(Lines(calls.end() - 2, calls.end()), (Lines{"unload libgpib.so.0", "exit"}));
}

// The library has at most sixteen boards: the program asks for 32, and the
// bridge answers for 16 to 31 itself, even when the bench has one there.
TEST(LinuxGpibBridge, BoardsSixteenToThirtyOneAreNeverAsked)
{
    TestBench bench;
    const std::string file = bench.WriteBench("bench.toml", "[[board]]\nnumber = 0\n[[board]]\nnumber = 20\n");
    const ProbeRun run = ProbeRun::Start({"tree", "exit"}, BridgeAndLibrary, file, bench.LogPath());
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.output, (Lines{"running", "node 0 My Computer", "node 1 GPIB0"}));
    const Lines calls = bench.Calls();
    EXPECT_TRUE(Contains(calls, "ibfind name=GPIB15"));
    for (int board = 16; board <= 31; ++board)
        EXPECT_FALSE(AnyStartsWith(calls, "ibfind name=GPIB" + std::to_string(board))) << board;
}

// More listeners than the program takes: the library fails the search with
// ETAB and still writes the first 32, which the tree shows.
TEST(LinuxGpibBridge, ListenerSearchFailingWithEtabStillShowsWhatWasFound)
{
    TestBench bench;
    std::string listeners;
    for (int address = 1; address <= 33; ++address)
        listeners += (address > 1 ? ", " : "") + std::to_string(address);
    const std::string file = bench.WriteBench("bench.toml", "[[board]]\nnumber = 0\nlisteners = [" + listeners + "]\n");
    const ProbeRun run = ProbeRun::Start({"tree", "exit"}, BridgeAndLibrary, file, bench.LogPath());
    ASSERT_TRUE(run.exitedNormally);
    ASSERT_EQ(run.output.size(), 2U + 1U + 32U) << testing::PrintToString(run.output);
    EXPECT_EQ(run.output.back(), "node 33 INST31, Addr 32");
    const Lines lines = ReadLines(bench.LogPath());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("FindLstn board=0 padList=1,") && line.ends_with(" -> ibsta=8000 iberr=20 ibcnt=32");
    })) << testing::PrintToString(lines);
}

struct Failure {
    const char* name;
    std::string libraryPath;
    ProbeRun::Settings environment;
    std::string bench;  // "" for the default bench
    std::string line;   // what the bridge tells, after its prefix
};

class BridgeFailure : public testing::TestWithParam<Failure> { };

// Each cause gives the program's notice and one line that says what to do;
// the library's own complaints stay silent.
TEST_P(BridgeFailure, GivesTheNoticeAndOneLineNamingTheCause)
{
    TestBench bench;
    const std::string file = GetParam().bench.empty() ? "" : bench.WriteBench("bench.toml", GetParam().bench);
    const ProbeRun run = ProbeRun::Start({"refresh", "exit"}, GetParam().libraryPath, file, bench.LogPath(), {}, {},
                                         GetParam().environment);
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, (Lines{NoDevices, "running"}));
    EXPECT_EQ(run.driverErrors, Lines{"GPIB-32.DLL: " + GetParam().line});
    EXPECT_FALSE(AnyStartsWith(bench.Calls(), "complaint"));
}

INSTANTIATE_TEST_SUITE_P(
    OfEachCause, BridgeFailure,
    testing::Values(
        Failure{"NoLibrary", BridgeDir, {}, "",
                "cannot load libgpib.so.0 (libgpib.so.0: cannot open shared object file: No such file or directory): "
                "install the package libgpib0 (Debian 13 trixie-backports, or a later Debian release)"},
        Failure{"NoKernelDriver", BridgeAndLibrary, {{"GPIBSIM_LINUX_OPEN_ERROR", "ENOENT"}}, "",
                "there is no /dev/gpib0: load the GPIB kernel driver for the board (in Linux from 6.19, or the "
                "separate modules), then run gpib_config"},
        Failure{"NoPermission", BridgeAndLibrary, {{"GPIBSIM_LINUX_OPEN_ERROR", "EACCES"}}, "",
                "permission denied on /dev/gpib0: join the group that owns it (sudo adduser $USER <group>), then log "
                "in again"},
        Failure{"GpibConfWithoutTheBoard", BridgeAndLibrary, {}, "[[board]]\nnumber = 1\n",
                "no board answers at /dev/gpib0: gpib.conf (/etc/gpib.conf, or the file IB_CONFIG names) needs an "
                "interface entry for board 0, and gpib_config must have run for it"}),
    CaseName());

// The library exports the very names the bridge does. Loaded into the global
// scope, the bridge would find itself through any lookup but the library's
// own handle, and its ibfind would call itself until the stack ran out.
TEST(LinuxGpibBridge, ResolvesTheLibraryThroughItsOwnHandleOnly)
{
    TestBench bench;
    bench.Use("");
    void* library = dlopen((StandInDir + "/libgpib.so.0").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    void* bridge = dlopen((BridgeDir + "/GPIB-32.DLL").c_str(), RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(bridge, nullptr) << dlerror();
    auto* find = reinterpret_cast<gpib::ibfindFn*>(dlsym(bridge, "ibfind"));
    ASSERT_NE(find, nullptr);
    EXPECT_GE(find("GPIB0"), 0);
    EXPECT_EQ(bench.Calls(), (Lines{"load libgpib.so.0", "ibfind name=GPIB0"}));
    dlclose(bridge);
    dlclose(library);
}

}  // namespace
