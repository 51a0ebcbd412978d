// How a run of vostrel-scan ends: its exit status on every path, the driver
// calls it makes beside the window program's, the report of a failed send and
// the ends asked from outside.

#include "ScanRun.h"
#include "SimulatedAdapterProcess.h"
#include "support/TestBench.h"

#include "common/CaseName.h"
#include "common/Environment.h"
#include "common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace {

using Lines = std::vector<std::string>;


constexpr const char* EmptyBoardBench = "[[board]]\nnumber = 0\n";

// Board 0: a good instrument at 5, one at 6 that refuses every send, one at 7.
constexpr const char* RefusingBench = R"(
[[board]]
number = 0
  [[board.instrument]]
  address = 5
  reply = "A,B,C,D\n"
  [[board.instrument]]
  address = 6
  reply = "unused\n"
  send_fails = { ibsta = 0xC120, iberr = 6, ibcnt = 0 }
  [[board.instrument]]
  address = 7
  reply = "E,F,G,H\n"
)";

struct EndCase {
    const char* name;
    Lines arguments;
    const char* bench;  // "" for the default bench
    std::string libraryPath;
    int status;
    Lines errors;
};

void PrintTo(const EndCase& end, std::ostream* out)
{
    *out << end.name;
}

class ScanEnd : public testing::TestWithParam<EndCase> { };

TEST_P(ScanEnd, ExitStatusSaysHowTheScanWent)
{
    const EndCase& end = GetParam();
    const TestBench bench;
    const std::string library = end.libraryPath == "scratch" ? bench.Folder() : end.libraryPath;
    const std::string file = *end.bench ? bench.WriteBench("bench.toml", end.bench) : "";
    const ProbeRun run = RunScan(end.arguments, file, bench.LogPath(), library);
    EXPECT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, end.status);
    EXPECT_EQ(run.errorLines, end.errors);
}

const std::string TooLong(101, 'Q');

INSTANTIATE_TEST_SUITE_P(
    EveryEnd, ScanEnd,
    testing::Values(
        EndCase{"Listed", {"--no-query"}, "", SimulatorLibraryDir(), 0, {}},
        EndCase{"Help", {"--json", "--help"}, "", "scratch", 0, {}},
        EndCase{"NoInstrument", {}, EmptyBoardBench, SimulatorLibraryDir(), 1, {"vostrel-scan: No instrument found."}},
        EndCase{"NoBoardAtAll", {"--board", "5"}, "", SimulatorLibraryDir(), 1, {"vostrel-scan: No instrument found."}},
        EndCase{"NoLibrary",
                {},
                "",
                "scratch",
                2,
                {"vostrel: cannot load GPIB-32.DLL: GPIB-32.DLL: cannot open shared object file: No such file or directory",
                 "vostrel-scan: LoadLibrary FAILED!"}},
        EndCase{"ExportMissing", {}, "", SimulatorVariantDir("without/WaitSRQ"), 2,
                {"vostrel-scan: GetProcAddresses FAILED!"}},
        EndCase{"SendFailed", {"--board=0"}, RefusingBench, SimulatorLibraryDir(), 3,
                {"vostrel-scan: Send Error  ibsta = $C120  iberr = 6", "vostrel-scan: ibsta ===>   ERR  TMO  CMPL  CIC",
                 "vostrel-scan: iberr ===>   EABO", "vostrel-scan: ibcntl = 0"}},
        EndCase{"QueryTooLong", {"--query", TooLong}, "", SimulatorLibraryDir(), 64,
                {"vostrel-scan: --query: the text is 101 bytes long; the command buffer holds at most 100",
                 "Try 'vostrel-scan --help'."}},
        EndCase{"UnknownOption", {"--tree"}, "", SimulatorLibraryDir(), 64,
                {"vostrel-scan: unknown argument '--tree'", "Try 'vostrel-scan --help'."}},
        EndCase{"BoardOutOfRange", {"--board", "32"}, "", SimulatorLibraryDir(), 64,
                {"vostrel-scan: --board: '32' is no board number 0 to 31", "Try 'vostrel-scan --help'."}},
        EndCase{"ValueMissing", {"--json", "--query"}, "", SimulatorLibraryDir(), 64,
                {"vostrel-scan: --query needs a value", "Try 'vostrel-scan --help'."}},
        EndCase{"QueryAndNoQuery", {"--no-query", "--query", "*RST"}, "", SimulatorLibraryDir(), 64,
                {"vostrel-scan: --no-query and --query exclude each other", "Try 'vostrel-scan --help'."}},
        EndCase{"FlagWithValue", {"--json=yes"}, "", SimulatorLibraryDir(), 64,
                {"vostrel-scan: --json takes no value", "Try 'vostrel-scan --help'."}}),
    [](const testing::TestParamInfo<EndCase>& end) { return std::string(end.param.name); });

TEST(ScanRun, BadUsageTouchesNoDriver)
{
    const TestBench bench;
    const ProbeRun run = RunScan({"--query", TooLong}, "", bench.LogPath());
    EXPECT_EQ(run.exitStatus, 64);
    EXPECT_EQ(bench.Calls(), Lines{});
}

TEST(ScanRun, QueryOfOneHundredBytesIsSentWhole)
{
    const TestBench bench;
    const ProbeRun run = RunScan({"--board", "1", "--query", std::string(100, 'Q')}, "", bench.LogPath());
    EXPECT_EQ(run.exitStatus, 0);
    std::string hex;
    for (int i = 0; i < 100; ++i)
        hex += "51";
    EXPECT_EQ(bench.Calls("Send board"), Lines{"Send board=1 address=3 count=100 endmode=1 bytes=" + hex});
}

// The scan makes the window program's start-up calls, then the calls of one
// click on each instrument node, then the window's end: the probe clicks the
// default bench's four instrument nodes and closes, and appends "exit".
TEST(ScanRun, CallsAreTheWindowsStartUpAndOneQueryPerInstrument)
{
    const TestBench bench;
    ASSERT_EQ(ProbeRun::Start({"click", "2", "click", "3", "click", "4", "click", "6", "exit"}, SimulatorLibraryDir(),
                              "", bench.LogPath())
                  .exitStatus,
              0);
    Lines window = bench.Calls();
    ASSERT_EQ(window.back(), "exit");
    window.pop_back();

    bench.ClearLog();
    ASSERT_EQ(RunScan({}, "", bench.LogPath()).exitStatus, 0);
    EXPECT_EQ(bench.Calls(), window);

    bench.ClearLog();
    ASSERT_EQ(ProbeRun::Start({"exit"}, SimulatorLibraryDir(), "", bench.LogPath()).exitStatus, 0);
    Lines startUp = bench.Calls();
    startUp.pop_back();
    bench.ClearLog();
    ASSERT_EQ(RunScan({"--no-query"}, "", bench.LogPath()).exitStatus, 0);
    EXPECT_EQ(bench.Calls(), startUp);
}

TEST(ScanRun, FailedSendEndsInOrderWithNothingListed)
{
    const TestBench bench;
    const ProbeRun run = RunScan({"--board", "0"}, bench.WriteBench("refusing.toml", RefusingBench), bench.LogPath());
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(run.outputText, "");
    const Lines calls = bench.Calls();
    EXPECT_EQ(LastOf(calls, 3), (Lines{"Send board=0 address=6 count=100 endmode=1 bytes=" + std::string("2A49444E3F") +
                                           std::string(190, '0'),
                                       OrderlyEndCalls[0], OrderlyEndCalls[1]}));
    EXPECT_FALSE(Contains(calls, "DevClear board=0 address=7"));
}

// Board 0's clear fails, so a line on standard error marks that the scan has
// begun; the first instrument takes two seconds to answer, so the signal comes
// before the second is asked.
constexpr const char* SlowBench = R"(
[[board]]
number = 0
interface_clear_fails = true
  [[board.instrument]]
  address = 5
  reply = "A,B,C,D\n"
  reply_delay_ms = 2000
  [[board.instrument]]
  address = 6
  reply = "E,F,G,H\n"
)";

class ScanSignal : public testing::TestWithParam<int> { };

TEST_P(ScanSignal, EndsInOrderWithTheSignalsStatus)
{
    const int signal = GetParam();
    const TestBench bench;
    const ProbeRun run = RunScan(
        {}, bench.WriteBench("slow.toml", SlowBench), bench.LogPath(), SimulatorLibraryDir(),
        [&bench, signal](int processId) {
            // Asked while the first instrument's reply is on its way.
            EXPECT_TRUE(bench.WaitForCall("Send board=0 address=5 ", std::chrono::seconds(5)));
            ::kill(processId, signal);
        },
        "vostrel-scan: No GPIB devices found.");
    EXPECT_TRUE(run.exitedNormally) << "ended by signal " << run.endSignal;
    EXPECT_EQ(run.exitStatus, 128 + signal);
    EXPECT_EQ(run.outputText, "");
    const Lines calls = bench.Calls();
    EXPECT_EQ(LastOf(calls, 3), (Lines{"Receive board=0 address=5 count=100 termination=0x100", OrderlyEndCalls[0],
                                       OrderlyEndCalls[1]}));
    EXPECT_FALSE(Contains(calls, "DevClear board=0 address=6"));
}

INSTANTIATE_TEST_SUITE_P(EndSignals, ScanSignal, testing::Values(SIGTERM, SIGINT, SIGHUP));

// --driver opens the library of the folder it names and nothing else, whatever
// the library search would find.
TEST(ScanRun, DriverFolderIsTheOnlyPlaceLookedIn)
{
    const TestBench bench;
    const std::string missingExport = SimulatorVariantDir("without/ibfind");
    const std::filesystem::path folder = std::filesystem::path(bench.Folder()) / "driver";
    std::filesystem::create_directory(folder);

    const ProbeRun empty = RunScan({"--driver", folder.string()}, "", bench.LogPath(), SimulatorLibraryDir());
    EXPECT_EQ(empty.exitStatus, 2);
    EXPECT_TRUE(Contains(empty.errorLines, "vostrel-scan: LoadLibrary FAILED!"));

    std::filesystem::copy_file(SimulatorLibraryDir() + "/GPIB-32.DLL", folder / "GPIB-32.DLL");
    EXPECT_EQ(RunScan({"--driver", folder.string()}, "", bench.LogPath(), missingExport).exitStatus, 0);
    EXPECT_EQ(RunScan({"--driver", "sim"}, "", bench.LogPath(), missingExport).exitStatus, 0);
    EXPECT_EQ(RunScan({"--driver", "sim"}, "", bench.LogPath(), "").errorLines, Lines{});
}

// The bridge to the Linux GPIB library, from its folder in the build, on the
// stand-in for that library, which plays the simulated bench.
TEST(ScanRun, DriverLinuxGpibIsTheBridge)
{
    const TestBench bench;
    const ProbeRun run = RunScan({"--driver", "linux-gpib", "--no-query"}, "", bench.LogPath(),
                                 SimulatorVariantDir("linux-gpib/lib"));
    EXPECT_EQ(run.exitStatus, 0);
    const Lines table = ReadLines(VOSTREL_SOURCE_DIR "/tests/scan/default-bench-table.txt");
    EXPECT_EQ(run.output.size(), table.size());
    for (std::size_t row = 0; row < std::min(run.output.size(), table.size()); ++row)
        EXPECT_TRUE(table[row].starts_with(run.output[row])) << run.output[row];
}

// The adapter bridge, in front of one simulated adapter playing board 0 of
// the default bench: that board's rows, and none of the simulated driver's
// second board, which stands first on the library search.
TEST(ScanRun, DriverAdapterIsTheBridge)
{
    const SimulatedAdapterProcess adapter({});
    const ScopedEnvironment port("VOSTREL_ADAPTER", adapter.Port());
    const TestBench bench;
    const ProbeRun run = RunScan({"--driver", "adapter"}, "", bench.LogPath());
    EXPECT_EQ(run.exitStatus, 0);
    const Lines table = ReadLines(VOSTREL_SOURCE_DIR "/tests/scan/default-bench-table.txt");
    EXPECT_EQ(run.output, Lines(table.begin(), table.begin() + 4));
}

}  // namespace
