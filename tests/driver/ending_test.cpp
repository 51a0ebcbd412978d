// Every way a run of the explorer ends, each in a process of its own, judged by
// the exit status, the boxes shown and the simulated driver's call log. The
// probe appends "exit" to the log as the process ends, so a release that
// happened before the end shows as "unload" ahead of it.

#include "driver/GPIBInterface.h"
#include "support/ProbeRun.h"
#include "support/TestBench.h"

#include "common/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using Lines = std::vector<std::string>;



// A GPIB-32.DLL that cannot be loaded, made in `folder`, and a part of the
// reason the loader gives for it.
struct UnloadableLibrary {
    const char* name;
    void (*make)(const std::string& folder);
    const char* reason;
};

void NoFile(const std::string&) { }

void TextFile(const std::string& folder)
{
    std::ofstream(folder + "/GPIB-32.DLL")
        << std::string(10, ' ') + "This text only bears the name of a driver library." << std::string(20, '\n');
}

void ZeroBytes(const std::string& folder)
{
    std::ofstream(folder + "/GPIB-32.DLL");
}

void Directory(const std::string& folder)
{
    std::filesystem::create_directory(folder + "/GPIB-32.DLL");
}

// The simulated driver marked as a library for a machine of the other word
// size.
void OtherArchitecture(const std::string& folder)
{
    const std::string library = folder + "/GPIB-32.DLL";
    std::filesystem::copy_file(SimulatorLibraryDir() + "/GPIB-32.DLL", library);
    std::fstream file(library, std::ios::in | std::ios::out | std::ios::binary);
#ifdef _WIN32
    // The machine field follows the "PE\0\0" whose offset stands at 0x3C.
    unsigned char offset[4] = {};
    file.seekg(0x3C);
    file.read(reinterpret_cast<char*>(offset), 4);
    const std::streamoff machine = offset[0] | offset[1] << 8 | offset[2] << 16 | offset[3] << 24;
    file.seekp(machine + 4);
    // x86-64 for a 32-bit library, i386 for a 64-bit one.
    file.write(sizeof(void*) == 4 ? "\x64\x86" : "\x4C\x01", 2);
#else
    file.seekp(4);
    file.put('\x01');
#endif
}

#ifndef _WIN32
// A program rather than a library.
void Program(const std::string& folder)
{
    std::filesystem::copy_file(VOSTREL_BINARY_DIR "/tests/vostrel_probe", folder + "/GPIB-32.DLL");
}

// A library that needs a symbol no library defines.
void UnresolvedSymbol(const std::string& folder)
{
    std::filesystem::copy_file(VOSTREL_BINARY_DIR "/tests/unresolved-driver.so", folder + "/GPIB-32.DLL");
}
#endif

void PrintTo(const UnloadableLibrary& library, std::ostream* out)
{
    *out << library.name;
}

class NoDriverLibrary : public testing::TestWithParam<UnloadableLibrary> { };

// One box, nothing called in any library, and the loader's own reason on
// standard error in one line for whoever must mend it.
TEST_P(NoDriverLibrary, ShowsOneBoxCallsNothingAndGivesTheLoadersReason)
{
    TestBench bench;
    const std::string folder = bench.Folder() + "/driver";
    std::filesystem::create_directory(folder);
    GetParam().make(folder);
    const ProbeRun run = ProbeRun::Start({"exit"}, folder, "", bench.LogPath());
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, Lines{"box Error Error: LoadLibrary FAILED!"});
    EXPECT_EQ(bench.Calls(), Lines{"exit"});
    ASSERT_EQ(run.errors.size(), 1U) << testing::PrintToString(run.errors);
    EXPECT_TRUE(run.errors[0].starts_with("vostrel: cannot load GPIB-32.DLL: ")) << run.errors[0];
    EXPECT_NE(run.errors[0].find(GetParam().reason), std::string::npos) << run.errors[0];
}

#ifdef _WIN32
// The system's error numbers; a program loads as a library here, and so
// fails only at its exports.
INSTANTIATE_TEST_SUITE_P(OfEachKind, NoDriverLibrary,
                         testing::Values(UnloadableLibrary{"NoFileAnywhere", NoFile, "(error 126)"},
                                         UnloadableLibrary{"TextFile", TextFile, "(error 193)"},
                                         UnloadableLibrary{"ZeroByteFile", ZeroBytes, "(error 193)"},
                                         UnloadableLibrary{"Directory", Directory, "(error 5)"},
                                         UnloadableLibrary{"OtherArchitecture", OtherArchitecture, "(error 193)"}),
                         CaseName());
#else
INSTANTIATE_TEST_SUITE_P(OfEachKind, NoDriverLibrary,
                         testing::Values(UnloadableLibrary{"NoFileAnywhere", NoFile, "cannot open shared object file"},
                                         UnloadableLibrary{"TextFile", TextFile, "invalid ELF header"},
                                         UnloadableLibrary{"ZeroByteFile", ZeroBytes, "file too short"},
                                         UnloadableLibrary{"Directory", Directory, "Is a directory"},
                                         UnloadableLibrary{"OtherArchitecture", OtherArchitecture, "wrong ELF class"},
                                         UnloadableLibrary{"Program", Program, "cannot dynamically load"},
                                         UnloadableLibrary{"UnresolvedSymbol", UnresolvedSymbol,
                                                           "undefined symbol: VostrelNowhereDefined"}),
                         CaseName());
#endif

class MissingExport : public testing::TestWithParam<std::string> { };

TEST_P(MissingExport, ShowsOneBoxAndReleasesTheLibraryOnce)
{
    TestBench bench;
    const ProbeRun run = ProbeRun::Start({"exit"}, SimulatorVariantDir("without/" + GetParam()), "", bench.LogPath());
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, Lines{"box Error Error: GetProcAddresses FAILED!"});
    EXPECT_EQ(bench.Calls(), (Lines{"load", "unload", "exit"}));
}

std::vector<std::string> ExportNames()
{
    return {
#define GPIB_EXPORT_NAME(name, type) #name,
        GPIB_DRIVER_EXPORTS(GPIB_EXPORT_NAME)
#undef GPIB_EXPORT_NAME
    };
}

INSTANTIATE_TEST_SUITE_P(EachOfTwelve, MissingExport, testing::ValuesIn(ExportNames()), TextAsCaseName());

struct UserEnding {
    const char* name;
    std::vector<std::string> actions;
};

class UserEndsTheProgram : public testing::TestWithParam<UserEnding> { };

TEST_P(UserEndsTheProgram, TakesInterfaceOfflineAndReleasesOnce)
{
    TestBench bench;
    const ProbeRun run = ProbeRun::Start(GetParam().actions, SimulatorLibraryDir(), "", bench.LogPath());
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, Lines{"running"});
    const Lines calls = bench.Calls();
    EXPECT_EQ(LastOf(calls, 3), ProbeEndCalls);
    EXPECT_EQ(bench.Calls("ibonl").size(), 1U);
    EXPECT_EQ(bench.Calls("unload").size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(ByButtonAndTitleBar, UserEndsTheProgram,
                         testing::Values(UserEnding{"ExitButton", {"exit"}}, UserEnding{"TitleBarClose", {"close"}},
                                         UserEnding{"AfterRefresh", {"refresh", "exit"}}),
                         CaseName());

TEST(EndingPaths, FailedInterfaceClearIsANoticeBeforeTheWindow)
{
    TestBench bench;
    const std::string file = bench.WriteBench("dead-board0.toml", R"(
[[board]]
number = 0
interface_clear_fails = true
  [[board.instrument]]
  address = 4
  reply = "X\n"
)");
    const ProbeRun run = ProbeRun::Start({"tree", "exit"}, SimulatorLibraryDir(), file, bench.LogPath());
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, (Lines{"box Notice Vostrel: No GPIB devices found.", "running", "node 0 My Computer",
                                 "node 1 GPIB0", "node 2 INST0, Addr 4"}));
    EXPECT_EQ(LastOf(bench.Calls(), 3), ProbeEndCalls);
}

struct SendCase {
    const char* name;
    const char* status;  // the send's ibsta, iberr and ibcnt as the bench gives them
    Lines output;        // after "running"
    bool ends;           // the failed send ends the program
};

void PrintTo(const SendCase& c, std::ostream* out)
{
    *out << c.name;
}

class SendStatus : public testing::TestWithParam<SendCase> { };

// A send whose status has ERR shows the four boxes from the cells that the
// send left, then exactly one offline call and one release, and nothing after
// them; the receive is never reached. A status without ERR is no failure,
// whatever else it holds.
TEST_P(SendStatus, ErrAloneDecidesTheFailure)
{
    TestBench bench;
    const std::string file = bench.WriteBench("send.toml", std::string(R"(
[[board]]
number = 0
  [[board.instrument]]
  address = 5
  reply = "MAKER,M1,1,1.0\n"
  send_fails = )") + GetParam().status + "\n");
    const ProbeRun run = ProbeRun::Start({"click", "2", "memo"}, SimulatorLibraryDir(), file, bench.LogPath());
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    Lines output{"running"};
    output.insert(output.end(), GetParam().output.begin(), GetParam().output.end());
    EXPECT_EQ(run.output, output);
    const Lines calls = bench.Calls();
    const std::string send = "Send board=0 address=5 count=100 endmode=1 bytes=2A49444E3F" + std::string(190, '0');
    const std::string receive = "Receive board=0 address=5 count=100 termination=0x100";
    if (GetParam().ends) {
        EXPECT_EQ(LastOf(calls, 4), (Lines{send, "ibonl descriptor=0 value=0", "unload", "exit"}));
        EXPECT_FALSE(Contains(calls, receive));
    } else {
        EXPECT_EQ(LastOf(calls, 5), (Lines{send, receive, "ibonl descriptor=0 value=0", "unload", "exit"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, SendStatus,
    testing::Values(
        SendCase{"TimedOut", "{ ibsta = 0xC120, iberr = 6, ibcnt = 0 }",
                 Lines{"box Error Error: Send Error  ibsta = $C120  iberr = 6",
                       "box Error Error: ibsta ===>   ERR  TMO  CMPL  CIC", "box Error Error: iberr ===>   EABO",
                       "box Error Error: ibcntl = 0"},
                 true},
        SendCase{"ErrAloneWithoutTimeOut", "{ ibsta = 0x8000, iberr = 2, ibcnt = 0 }",
                 Lines{"box Error Error: Send Error  ibsta = $8000  iberr = 2", "box Error Error: ibsta ===>   ERR",
                       "box Error Error: iberr ===>   ENOL", "box Error Error: ibcntl = 0"},
                 true},
        SendCase{"TimeOutWithoutErr", "{ ibsta = 0x4100, iberr = 6, ibcnt = 0 }",
                 Lines{"memo Device Name = INST0", "memo GPIB Address = 5", "memo "}, false}),
    CaseName());

}  // namespace
