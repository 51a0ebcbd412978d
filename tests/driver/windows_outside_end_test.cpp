// The program asked to end from outside on Windows, each time in a process of
// its own: by a console control event (Ctrl+C on the console it shares with
// the test) and by the end of the Windows session (WM_QUERYENDSESSION and
// WM_ENDSESSION sent to its windows, as the system does at log-off), while it
// waits for the user and while a slow query blocks in the driver. The driver's
// call log must show the interface taken offline and the library released
// before the process is gone; the probe appends "exit" to the log as the
// process ends.

#include "common/CaseName.h"
#include "support/ProbeRun.h"
#include "support/TestBench.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Lines = std::vector<std::string>;


// How long the call log may go without the call a test waits for.
constexpr std::chrono::seconds CallWait{30};

// Ctrl+C for every process on the console, the probe's and this test's, which
// goes on (IgnoreConsoleEvent). NOTE: wine raises no Ctrl+Break, and a process
// of a new group of its own would ignore Ctrl+C.
bool RaiseCtrlC(int)
{
    return GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
}

struct ProcessWindows {
    DWORD process;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindowOfProcess(HWND window, LPARAM collected)
{
    auto& windows = *reinterpret_cast<ProcessWindows*>(collected);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == windows.process)
        windows.windows.push_back(window);
    return TRUE;
}

// As the system at log-off: every top-level window asked, then told.
bool EndSession(int process)
{
    constexpr auto LogOff = static_cast<LPARAM>(ENDSESSION_LOGOFF);
    ProcessWindows collected{static_cast<DWORD>(process), {}};
    EnumWindows(CollectWindowOfProcess, reinterpret_cast<LPARAM>(&collected));
    bool agreed = !collected.windows.empty();
    for (const HWND window : collected.windows) {
        DWORD_PTR answer = FALSE;
        SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, LogOff, SMTO_ABORTIFHUNG, 30000, &answer);
        agreed = agreed && answer;
    }
    for (const HWND window : collected.windows)
        SendMessageTimeoutW(window, WM_ENDSESSION, agreed, LogOff, SMTO_ABORTIFHUNG, 30000, nullptr);
    return agreed;
}

// The test itself goes on when the console's events are raised for the probe.
BOOL WINAPI IgnoreConsoleEvent(DWORD)
{
    return TRUE;
}

struct OutsideEnd {
    const char* name;
    bool (*request)(int process);
};

// Asks the probe to end from outside and gives it the time the system would;
// a probe still there then is ended by force, so that the run fails instead of
// waiting for ever.
bool RequestEnd(const OutsideEnd& end, int probe)
{
    const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(probe));
    const bool requested = end.request(probe);
    if (process) {
        if (WaitForSingleObject(process, requested ? 20000 : 0) != WAIT_OBJECT_0)
            TerminateProcess(process, 0xC0000001);
        CloseHandle(process);
    }
    return requested;
}

void PrintTo(const OutsideEnd& end, std::ostream* out)
{
    *out << end.name;
}

class EndedFromOutside : public testing::TestWithParam<OutsideEnd> {
protected:
    // The probe shares this test's console, on which the console's events are
    // raised; a test run without a console makes one of its own.
    static void SetUpTestSuite()
    {
        SetConsoleCtrlHandler(IgnoreConsoleEvent, TRUE);
        DWORD attached[1];
        if (GetConsoleProcessList(attached, 1) == 0) {
            FreeConsole();
            AllocConsole();
        }
    }
};

TEST_P(EndedFromOutside, WhileIdleEndsInOrder)
{
    TestBench bench;
    bool requested = false;
    const ProbeRun run = ProbeRun::Start({"idle"}, SimulatorLibraryDir(), "", bench.LogPath(), {},
                                         [&](int probe) { requested = RequestEnd(GetParam(), probe); });
    ASSERT_TRUE(requested) << "the end could not be asked for";
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(LastOf(bench.Calls(), 3), ProbeEndCalls);
    EXPECT_EQ(bench.Calls("ibonl").size(), 1U);
}

// The query goes on to its end, its reply is shown, and only then the program
// ends in order.
TEST_P(EndedFromOutside, DuringASlowQueryEndsInOrderOnceTheReceiveReturns)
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
    bool requested = false;
    const ProbeRun run = ProbeRun::Start({"click", "2", "memo", "idle"}, SimulatorLibraryDir(), file, bench.LogPath(),
                                         {}, [&](int probe) {
                                             requested = bench.WaitForCall("Send board=0 address=5 ", CallWait) &&
                                                         RequestEnd(GetParam(), probe);
                                         });
    ASSERT_TRUE(requested) << "the query never reached its send, or the end could not be asked for";
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, (Lines{"running", "memo Device Name = INST0", "memo GPIB Address = 5", "memo SLOW"}));
    EXPECT_EQ(LastOf(bench.Calls(), 4), (Lines{"Receive board=0 address=5 count=100 termination=0x100",
                                               "ibonl descriptor=0 value=0", "unload", "exit"}));
    EXPECT_EQ(bench.Calls("ibonl").size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(ConsoleAndSession, EndedFromOutside,
                         testing::Values(OutsideEnd{"CtrlC", RaiseCtrlC},
                                         OutsideEnd{"EndOfTheSession", EndSession}),
                         CaseName());

}  // namespace
