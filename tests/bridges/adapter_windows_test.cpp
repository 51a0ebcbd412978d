// The Windows build of the adapter bridge under wine, on COM ports that wine
// links to simulated adapters (wine_adapter_test.py sets them up and names
// them in ADAPTER_TEST_PORT and ADAPTER_TEST_VANISHING_PORT).

#include "DriverLibrary.h"
#include "common/StderrCapture.h"
#include "common/Environment.h"
#include "common/ScratchFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using gpibsim::testing::DriverCalls;
using gpibsim::testing::LoadedLibrary;

constexpr int Done = gpib::CMPL | gpib::CIC;
constexpr const char* ListedName = "\\Device\\VostrelTestAdapter";

// An unset variable comes back as an empty text, because a std::string must not be built from a
// null pointer; the tests then stop at their check for an empty port.
std::string Setting(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : value;
}

// The bridge freshly loaded, so that it looks for its adapters anew.
struct Bridge {
    // The members are built in the order of their declaration, so both variables are in place
    // before the library loads. They go in reverse: the calls, then the library, then the old
    // environment comes back.
    explicit Bridge(const std::string& ports)
        : named("VOSTREL_ADAPTER", ports),
          timeout("VOSTREL_ADAPTER_TIMEOUT", "300"),
          library(ADAPTER_BRIDGE_DIR "/GPIB-32.DLL"),
          calls(std::make_unique<DriverCalls>(library))
    {
        // No ports means the variable is absent, not empty. The destructor of named still restores
        // whatever stood there before.
        if (ports.empty())
            named.Unset();
    }

    ScopedEnvironment named;
    ScopedEnvironment timeout;
    LoadedLibrary library;
    std::unique_ptr<DriverCalls> calls;
};

// The identification query of a click: 100 bytes, the command and zeros.
std::string Query(const Bridge& bridge)
{
    // The array has one byte more than the 100 that are sent and received, and it starts as zeros
    // after the command. So buffer[100] stays zero and ends the text even when a reply fills all
    // 100 bytes.
    char buffer[101] = "*IDN?";
    bridge.calls->DevClear(0, 5);
    bridge.calls->Send(0, 5, buffer, 100, gpib::NLend);
    bridge.calls->Receive(0, 5, buffer, 100, gpib::STOPend);
    return buffer;
}

TEST(AdapterOnWindows, ANamedComPortIsBoardZeroWithTheBenchBehindIt)
{
    const std::string port = Setting("ADAPTER_TEST_PORT");
    ASSERT_FALSE(port.empty());
    const Bridge bridge(port);
    ASSERT_EQ(bridge.calls->ibfind("GPIB0"), 0);
    EXPECT_EQ(bridge.calls->ibfind("GPIB1"), -1);
    const auto asked = gpib::ListenerSearchAddresses();
    std::vector<gpib::Address> found(gpib::ListenerLimit, 0);
    bridge.calls->FindLstn(0, asked.data(), found.data(), gpib::ListenerLimit);
    // Three listeners and the first entry after them: the zero in fourth place shows that the
    // search found no more.
    found.resize(4);
    EXPECT_EQ(found, (std::vector<gpib::Address>{5, 9, 22, 0}));

    EXPECT_EQ(Query(bridge), "QUILLMERE INSTRUMENTS,QM-4410 Digital Multimeter,QM44A0193,2.07\n");
    // The count is that of the receive, the last call in Query: 63 characters and the newline make
    // 64.
    EXPECT_EQ(bridge.calls->StatusCells(), (gpib::StatusCells{Done | gpib::END, 0, 64}));
}

TEST(AdapterOnWindows, TheSearchAsksThePortsTheSystemLists)
{
    const std::string port = Setting("ADAPTER_TEST_PORT");
    ASSERT_FALSE(port.empty());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size of a REG_SZ value includes its closing zero, hence the one added.
    ASSERT_EQ(RegSetValueExA(key, ListedName, 0, REG_SZ, reinterpret_cast<const BYTE*>(port.c_str()),
                             static_cast<DWORD>(port.size() + 1)),
              ERROR_SUCCESS);
    // The result is kept and judged only after the registry value is deleted, so a wrong board
    // number leaves no entry behind.
    int board = -1;
    {
        const Bridge bridge("");
        board = bridge.calls->ibfind("GPIB0");
    }
    RegDeleteValueA(key, ListedName);
    RegCloseKey(key);
    EXPECT_EQ(board, 0);
}

TEST(AdapterOnWindows, AnAdapterThatGoesAwayFailsTheCallWithAReason)
{
    const std::string port = Setting("ADAPTER_TEST_VANISHING_PORT");
    ASSERT_FALSE(port.empty());
    ScratchFolder folder;
    std::string told;
    gpib::StatusCells afterwards;
    {
        // The capture is declared before the bridge and so outlives it; the text must be read
        // inside the block, while both still exist.
        const StderrCapture capture(folder.PathOf("stderr.txt"));
        const Bridge bridge(port);
        ASSERT_EQ(bridge.calls->ibfind("GPIB0"), 0);
        // This exchange meets the vanishing adapter and its result is ignored; the cells checked
        // below are those of the send that follows.
        Query(bridge);
        char buffer[101] = "*IDN?";
        bridge.calls->Send(0, 5, buffer, 100, gpib::NLend);
        afterwards = bridge.calls->StatusCells();
        told = capture.Text();
    }
    EXPECT_EQ(afterwards, (gpib::StatusCells{gpib::ERR, gpib::EDVR, 0}));
    EXPECT_EQ(told, "GPIB-32.DLL: " + port + ": the adapter went away; board GPIB0 answers no more\n");
}

}  // namespace
