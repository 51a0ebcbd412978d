// The adapter bridge against the simulated adapter: what it says on the serial
// line for each driver call, what the status cells say afterwards, and how it
// finds, wakes and loses adapters.

#include "SimulatedAdapterProcess.h"

#include "DriverLibrary.h"
#include "common/StderrCapture.h"
#include "common/CaseName.h"
#include "common/Environment.h"
#include "common/ScratchFolder.h"
#include "simulator/CallLog.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace {

using gpibsim::testing::DriverCalls;
using gpibsim::testing::LoadedLibrary;

// What ibsta holds after a plain successful call. A refused call shows CIC without CMPL, so those
// cases build their value from ERR and CIC instead.
constexpr int Done = gpib::CMPL | gpib::CIC;

// The bridge freshly loaded, so that it looks for its adapters anew, with the
// adapter's read time-out short enough for time-outs to pass quickly.
class Bridge {
public:
    // The members are initialized in the order of their declaration: the three variables come
    // before the library, so that they are in place when it loads. An empty `search` goes into its
    // variable as an empty string.
    explicit Bridge(const std::string& ports, const std::string& search = {})
        : ports_("VOSTREL_ADAPTER", ports),
          search_("VOSTREL_ADAPTER_SEARCH", search),
          timeout_("VOSTREL_ADAPTER_TIMEOUT", "300"),
          library_(AdapterBridgeDir() + "/GPIB-32.DLL"),
          calls_(std::make_unique<DriverCalls>(library_))
    { }

    const DriverCalls& operator*() const { return *calls_; }
    const DriverCalls* operator->() const { return calls_.get(); }

    // The cells as the call log writes them: "ibsta=2120 iberr=0 ibcnt=3".
    std::string Cells() const { return gpibsim::LoggedCells(calls_->StatusCells()); }

private:
    // Destruction runs backwards from here: the calls go first, then the library they point into,
    // and the environment last.
    ScopedEnvironment ports_;
    ScopedEnvironment search_;
    ScopedEnvironment timeout_;
    LoadedLibrary library_;
    std::unique_ptr<DriverCalls> calls_;
};

std::string Cells(int ibsta, int iberr, int ibcnt)
{
    return gpibsim::LoggedCells({ibsta, iberr, ibcnt});
}

// Address 0x6107 is primary 7 with secondary 0x61, which is 97 in decimal and appears on the line
// as "++addr 7 97". With timeout_after = 4 only "PART" of "PARTIAL\n" arrives before the reply
// stalls.
constexpr const char* ProtocolBench = R"(
[[board]]
number = 0
  [[board.instrument]]
  address = 5
  reply = "OK\n"
  [[board.instrument]]
  address = 0x6107
  reply = "SEC\n"
  [[board.instrument]]
  address = 8
  reply = "PARTIAL\n"
  timeout_after = 4
)";

// One driver call or a few, what each left in the cells and read, and every
// line the adapter heard meanwhile.
struct ProtocolCase {
    std::string name;
    // Returns one string for each outcome to be compared, so the cells have to be noted before the
    // next driver call overwrites them.
    std::function<std::vector<std::string>(const Bridge&)> calls;
    std::vector<std::string> outcomes;
    // Leaves out the bridge's setup, and is empty when the call must be refused without a word on
    // the line.
    std::vector<std::string> heard;
};

// The first outcome is that of the send; each receive adds its cells, a space and as many bytes as
// ibcnt reports. More than one receive fetches a reply in pieces. `count` must not exceed the 100
// bytes of the buffer.
std::vector<std::string> SendThenReceive(const Bridge& bridge, int address, long count, int receives = 1)
{
    std::vector<std::string> outcomes;
    bridge->Send(0, address, "ab", 2, gpib::NLend);
    outcomes.push_back(bridge.Cells());
    for (int k = 0; k < receives; ++k) {
        char buffer[100] = {};
        bridge->Receive(0, address, buffer, count, gpib::STOPend);
        outcomes.push_back(bridge.Cells() + " " +
                           std::string(buffer, static_cast<std::size_t>(bridge->StatusCells().ibcnt)));
    }
    return outcomes;
}

// The length comes from the string object, not from a terminating zero, so data with zero bytes
// inside is sent whole.
std::vector<std::string> SendData(const Bridge& bridge, int address, const std::string& data, int endMode)
{
    bridge->Send(0, address, data.data(), static_cast<long>(data.size()), endMode);
    return {bridge.Cells()};
}

class AdapterProtocol : public testing::TestWithParam<ProtocolCase> { };

TEST_P(AdapterProtocol, SaysWhatTheCallAsksAndReportsAsABoardWould)
{
    // The bridge is declared last and so unloaded first, while the adapter and the folder with its
    // bench file still exist.
    ScratchFolder folder;
    SimulatedAdapterProcess adapter({}, folder.Write("bench.toml", ProtocolBench).string());
    const Bridge bridge(adapter.Port());
    // Makes the bridge open and set up the adapter before the calls under test.
    ASSERT_EQ(bridge->ibfind("GPIB0"), 0);

    EXPECT_EQ(GetParam().calls(bridge), GetParam().outcomes);
    // Read after the calls have returned, since the log has to contain all they caused.
    EXPECT_EQ(adapter.HeardAfterSetup(), GetParam().heard);
}

// The expected lines show the escaping: in "a\r\nb\x1B+c" the carriage return, line feed, escape
// and plus each get an escape byte in front. The newline that NLend adds is escaped too but not
// counted, so ibcnt stays at 7. In the short-count case "OK\n" is read with room for 2: the first
// receive gets "OK" without END, the second gets the remaining newline with END, and the adapter
// hears a single "++read eoi" for both.
INSTANTIATE_TEST_SUITE_P(
    Calls, AdapterProtocol,
    testing::Values(
        ProtocolCase{"CarriageReturnLineFeedEscapeAndPlusAreEscaped",
                     [](const Bridge& bridge) { return SendData(bridge, 5, "a\r\nb\x1B+c", gpib::NLend); },
                     {Cells(Done, 0, 7)},
                     {"++addr 5", "a\\x1B\\x0D\\x1B\\x0Ab\\x1B\\x1B\\x1B+c\\x1B\\x0A"}},
        ProtocolCase{"ZeroBytesGoAsTheyAre",
                     [](const Bridge& bridge) { return SendData(bridge, 5, std::string("*\0\0", 3), gpib::NLend); },
                     {Cells(Done, 0, 3)},
                     {"++addr 5", "*\\x00\\x00\\x1B\\x0A"}},
        ProtocolCase{"EndModeWithoutEndTurnsEndOffForTheLine",
                     [](const Bridge& bridge) { return SendData(bridge, 5, "ab", 0); },
                     {Cells(Done, 0, 2)},
                     {"++addr 5", "++eoi 0", "ab", "++eoi 1"}},
        ProtocolCase{"EndModeEndOnLastByteAddsNoNewline",
                     [](const Bridge& bridge) { return SendData(bridge, 5, "ab", 2); },
                     {Cells(Done, 0, 2)},
                     {"++addr 5", "ab"}},
        ProtocolCase{"ReplyEndedWithEnd",
                     [](const Bridge& bridge) { return SendThenReceive(bridge, 5, 100); },
                     {Cells(Done, 0, 2), Cells(Done | gpib::END, 0, 3) + " OK\n"},
                     {"++addr 5", "ab\\x1B\\x0A", "++addr 5", "++read eoi"}},
        ProtocolCase{"ReplyThatStallsIsATimeOut",
                     [](const Bridge& bridge) { return SendThenReceive(bridge, 8, 100); },
                     {Cells(Done, 0, 2), Cells(gpib::ERR | gpib::TIMO | Done, gpib::EABO, 4) + " PART"},
                     {"++addr 8", "ab\\x1B\\x0A", "++addr 8", "++read eoi"}},
        ProtocolCase{"CountShorterThanReplyKeepsTheRestForTheNextReceive",
                     [](const Bridge& bridge) { return SendThenReceive(bridge, 5, 2, 2); },
                     {Cells(Done, 0, 2), Cells(Done, 0, 2) + " OK", Cells(Done | gpib::END, 0, 1) + " \n"},
                     {"++addr 5", "ab\\x1B\\x0A", "++addr 5", "++read eoi"}},
        ProtocolCase{"SecondaryAddressIsPassed",
                     [](const Bridge& bridge) { return SendThenReceive(bridge, 0x6107, 100); },
                     {Cells(Done, 0, 2), Cells(Done | gpib::END, 0, 4) + " SEC\n"},
                     {"++addr 7 97", "ab\\x1B\\x0A", "++addr 7 97", "++read eoi"}},
        ProtocolCase{"AddressesTheBusCannotCarryAreRefused",
                     [](const Bridge& bridge) {
                         std::vector<std::string> outcomes;
                         // Secondary addresses run from 0x60 to 0x7E, so 0x20 and 0x7F in the high
                         // byte fall outside, and 31 is one more than the highest primary address.
                         for (const int address : {0x2007, 0x7F07, 31}) {
                             outcomes.push_back(SendData(bridge, address, "ab", gpib::NLend).front());
                         }
                         return outcomes;
                     },
                     {Cells(gpib::ERR | gpib::CIC, gpib::EARG, 0), Cells(gpib::ERR | gpib::CIC, gpib::EARG, 0),
                      Cells(gpib::ERR | gpib::CIC, gpib::EARG, 0)},
                     {}},
        ProtocolCase{"SerialPollOfADeviceAndOfNone",
                     [](const Bridge& bridge) {
                         std::vector<std::string> outcomes;
                         for (const int address : {5, 9}) {
                             // Starts at -1 so that the outcome shows whether the poll stored
                             // anything: address 5 answers with 0, while nobody is at 9 and the -1
                             // remains.
                             short status = -1;
                             bridge->ReadStatusByte(0, address, &status);
                             outcomes.push_back(bridge.Cells() + " " + std::to_string(status));
                         }
                         return outcomes;
                     },
                     {Cells(Done, 0, 0) + " 0", Cells(gpib::ERR | gpib::CIC, gpib::ENOL, 0) + " -1"},
                     {"++spoll 5", "++ver", "++spoll 9", "++ver"}},
        ProtocolCase{"InterfaceClearAndDeviceClear",
                     [](const Bridge& bridge) {
                         bridge->SendIFC(0);
                         // Taken before DevClear replaces the cells, because only the interface
                         // clear is expected to leave ATN set.
                         const std::string cleared = bridge.Cells();
                         bridge->DevClear(0, 5);
                         return std::vector<std::string>{cleared, bridge.Cells()};
                     },
                     {Cells(Done | gpib::ATN, 0, 0), Cells(Done, 0, 0)},
                     {"++ifc", "++addr 5", "++clr"}}),
    CaseName());

// `name` is handed to the adapter's --dialect option. The same bench serves both dialects, so
// differences in `found` come from the way the bridge has to search.
struct Dialect {
    std::string name;
    std::vector<gpib::Address> found;
    std::vector<std::string> heard;
};

// What is heard when the bridge has to ask address by address: 30 polls, each followed by "++ver",
// between two settings of the read time-out, 62 lines in all. The time-out drops to 50 ms so that
// silent addresses pass quickly, then returns to the 300 that Bridge configures.
std::vector<std::string> PollOfEveryAddress()
{
    std::vector<std::string> heard{"++read_tmo_ms 50"};
    for (int address = 1; address <= 30; ++address) {
        heard.push_back("++spoll " + std::to_string(address));
        heard.push_back("++ver");
    }
    heard.push_back("++read_tmo_ms 300");
    return heard;
}

class ListenerSearch : public testing::TestWithParam<Dialect> { };

TEST_P(ListenerSearch, FindsTheListenersOfTheBoard)
{
    ScratchFolder folder;
    const std::string bench = folder
                                  .Write("bench.toml", R"(
[[board]]
number = 0
  [[board.instrument]]
  address = 3
  [[board.instrument]]
  address = 0x6105
  [[board.instrument]]
  address = 11
)")
                                  .string();
    SimulatedAdapterProcess adapter({"--dialect", GetParam().name}, bench);
    const Bridge bridge(adapter.Port());
    const auto asked = gpib::ListenerSearchAddresses();
    // Filled with zeros, so that the comparison below also covers the entries behind the listeners
    // found.
    std::vector<gpib::Address> found(gpib::ListenerLimit, 0);
    bridge->FindLstn(0, asked.data(), found.data(), gpib::ListenerLimit);

    std::vector<gpib::Address> expected = GetParam().found;
    // The count must be checked before the list is padded with zeros to its full length in the
    // next step.
    EXPECT_EQ(bridge.Cells(), Cells(Done, 0, static_cast<int>(expected.size())));
    expected.resize(gpib::ListenerLimit, 0);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(adapter.HeardAfterSetup(), GetParam().heard);
}

// With "++fndl" the adapter names its listeners itself, secondary address included. The polls of
// the plain dialect go to primary addresses only, so the instrument at 0x6105 is not found.
INSTANTIATE_TEST_SUITE_P(Dialects, ListenerSearch,
                         testing::Values(Dialect{"ar488", {3, 0x6105, 11}, {"++fndl"}},
                                         Dialect{"plain", {3, 11}, PollOfEveryAddress()}),
                         CaseName());

struct Habit {
    std::string name;
    std::vector<std::string> options;
};

class AdapterHabit : public testing::TestWithParam<Habit> { };

// The adapter misses what comes first; the bridge asks for the version again
// until it answers, and only then sets the adapter up.
TEST_P(AdapterHabit, IsWaitedOutAtOpening)
{
    SimulatedAdapterProcess adapter(GetParam().options);
    const Bridge bridge(adapter.Port());
    ASSERT_EQ(bridge->ibfind("GPIB0"), 0);

    // Takes the whole log, since the setup that HeardAfterSetup cuts off is what matters here.
    const std::vector<std::string> heard = adapter.Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.front().starts_with("lost ++ver")) << heard.front();
    // Lost lines begin with "lost ", so an exact "++ver" is the first request that got through.
    const auto answered = std::find(heard.begin(), heard.end(), "++ver");
    // Both conditions are needed before answered[1] may be read: the request was found, and a line
    // follows it.
    ASSERT_TRUE(answered != heard.end() && answered + 1 != heard.end());
    EXPECT_EQ(answered[1], "++savecfg 0");
    EXPECT_TRUE(
        std::all_of(heard.begin(), answered, [](const std::string& line) { return line.starts_with("lost "); }));
}

// One adapter is deaf for its first 1500 ms, the other drops just its first command; the bridge
// has to get past both by the same repetition.
INSTANTIATE_TEST_SUITE_P(Openings, AdapterHabit,
                         testing::Values(Habit{"ResetAfterOpening", {"--startup-delay", "1500"}},
                                         Habit{"FirstCommandLost", {"--lose-first"}}),
                         CaseName());

// A pseudo-terminal that nothing answers on: a port with no adapter behind it.
struct SilentPort {
    // The other end can be opened only after grantpt and unlockpt. ptsname returns a buffer that
    // later calls may overwrite, so the name is copied into a string at once. O_NOCTTY keeps the
    // terminal from becoming the test's controlling terminal.
    SilentPort() : master(posix_openpt(O_RDWR | O_NOCTTY))
    {
        grantpt(master);
        unlockpt(master);
        name = ptsname(master);
    }
    ~SilentPort() { close(master); }
    int master;
    std::string name;
};

// A pseudo-terminal on which a device sends a line every 20 ms, whatever it is
// told: a port with something else than an adapter behind it.
struct ChatteringPort : SilentPort {
    ChatteringPort()
    {
        // Without O_NONBLOCK a write into a full buffer would block the thread; it would not look
        // at `stop` again, and the join in the destructor would hang.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        // Started in the constructor's body, when `stop` is already initialized and the base has
        // opened `master`.
        talker = std::thread([this] {
            while (!stop) {
                // Nobody may read it once the search has moved on: what
                // does not fit is dropped.
                [[maybe_unused]] const ssize_t written = write(master, "reading 1.000\r\n", 15);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~ChatteringPort()
    {
        // The thread must be finished before the base's destructor closes `master`, which runs
        // after this body.
        stop = true;
        talker.join();
    }
    // Atomic because the destructor sets it while the thread reads it.
    std::atomic<bool> stop = false;
    std::thread talker;
};

// Four ports stand in one folder: a chattering one, a silent one, one locked by another user and
// one free adapter. Only the last may become a board, so GPIB0 exists and GPIB1 does not.
TEST(AdapterSearch, KeepsThePortsThatAnswerAndTellsWhyEachOtherIsSkipped)
{
    ScratchFolder folder;
    const SilentPort silent;
    const ChatteringPort chattering;
    // The links give the ports fixed names, so the messages expected below can be spelled out
    // although the system picks the terminals' own names.
    std::filesystem::create_symlink(chattering.name, folder.PathOf("a-chattering"));
    SimulatedAdapterProcess held({});
    SimulatedAdapterProcess free({"--board", "1"});
    std::filesystem::create_symlink(silent.name, folder.PathOf("a-silent"));
    std::filesystem::create_symlink(held.Port(), folder.PathOf("b-busy"));
    std::filesystem::create_symlink(free.Port(), folder.PathOf("c-adapter"));
    // A flock belongs to the open file rather than to the process, so this lock stands in the
    // bridge's way even though both live in the same program.
    const int holder = open(held.Port().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);

    std::string told;
    {
        const StderrCapture capture(folder.PathOf("stderr.txt"));
        // No port is named here, only a pattern to search, so which ports to try is left to the
        // bridge.
        const Bridge bridge("", (folder.Root() / "*").string());
        EXPECT_EQ(bridge->ibfind("GPIB0"), 0);
        EXPECT_EQ(bridge->ibfind("GPIB1"), -1);
        const auto asked = gpib::ListenerSearchAddresses();
        std::vector<gpib::Address> found(gpib::ListenerLimit, 0);
        bridge->FindLstn(0, asked.data(), found.data(), gpib::ListenerLimit);
        // One listener is expected; the zero after it shows that the list ends there.
        found.resize(2);
        EXPECT_EQ(found, (std::vector<gpib::Address>{3, 0})) << "board 0 is the adapter that plays the bench's board 1";
        // Read while the capture is still in force, and kept outside the block for the checks that
        // follow.
        told = capture.Text();
    }
    close(holder);
    const std::string prefix = "GPIB-32.DLL: " + folder.Root().string();
    EXPECT_NE(told.find(prefix + "/a-silent: no answer to \"++ver\" within 3000 ms"), std::string::npos) << told;
    EXPECT_NE(told.find(prefix + "/a-chattering: sends without a pause"), std::string::npos) << told;
    EXPECT_NE(told.find(prefix + "/b-busy: busy: another program has the port open"), std::string::npos) << told;
    // A port that was kept must not be mentioned among the skipped ones.
    EXPECT_EQ(told.find("c-adapter"), std::string::npos) << told;
}

// Boards are numbered in the order of the list, and the missing third port gets no number, so
// GPIB2 is refused. The refusal must also tell why that port was skipped.
TEST(AdapterSearch, TwoNamedAdaptersAreTwoBoards)
{
    SimulatedAdapterProcess first({});
    SimulatedAdapterProcess second({"--board", "1"});
    ScratchFolder folder;
    std::string told;
    {
        const StderrCapture capture(folder.PathOf("stderr.txt"));
        const Bridge bridge(first.Port() + ":" + second.Port() + ":/dev/no-such-adapter");
        EXPECT_EQ(bridge->ibfind("GPIB0"), 0);
        EXPECT_EQ(bridge->ibfind("GPIB1"), 1);
        EXPECT_EQ(bridge->ibfind("GPIB2"), -1);
        const auto asked = gpib::ListenerSearchAddresses();
        // Different listeners on the two boards prove that each number reaches its own adapter: 5,
        // 9 and 22 belong to the first, 3 to the one started with "--board 1".
        for (const auto& [board, listeners] :
             {std::pair{0, std::vector<gpib::Address>{5, 9, 22}}, std::pair{1, std::vector<gpib::Address>{3}}}) {
            std::vector<gpib::Address> found(gpib::ListenerLimit, 0);
            bridge->FindLstn(board, asked.data(), found.data(), gpib::ListenerLimit);
            // Cuts the list to the expected length, so only the leading entries are compared.
            found.resize(listeners.size());
            EXPECT_EQ(found, listeners) << "board " << board;
        }
        told = capture.Text();
    }
    EXPECT_NE(told.find("GPIB-32.DLL: /dev/no-such-adapter: no such port"), std::string::npos) << told;
    EXPECT_NE(told.find("; no board GPIB2\n"), std::string::npos) << told;
}

}  // namespace
