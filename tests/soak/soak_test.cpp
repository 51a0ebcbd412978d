// A long session in one process: ten thousand presses of "Refresh Tree", each
// followed by a mouse click on an instrument, on the default bench. Once the
// first thousand rounds are done the resident memory must have settled, and
// the driver must stay bound throughout: loaded once, released once. The call
// log stays on for the whole session, so that a release and reload in between
// cannot go unseen.

#include "driver/GPIB.h"
#include "platform/testing/User.h"
#include "support/ExplorerUnderTest.h"
#include "support/TestBench.h"
#include "ui/measure_GPIB.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

// AddressSanitizer holds freed memory back in quarantine, so under it the
// resident size says nothing about the program's own.
#if defined(__SANITIZE_ADDRESS__)
#define VOSTREL_RESIDENT_SIZE_IS_OURS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOSTREL_RESIDENT_SIZE_IS_OURS 0
#endif
#endif
#ifndef VOSTREL_RESIDENT_SIZE_IS_OURS
#define VOSTREL_RESIDENT_SIZE_IS_OURS 1
#endif

namespace {

constexpr int Rounds = 10000;
constexpr int SettlingRounds = 1000;
constexpr long MaxGrowthBytes = 1024 * 1024;

long ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

double MiB(long bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The instrument nodes of the tree as it stands, by absolute index.
std::vector<int> InstrumentNodes()
{
    std::vector<int> nodes;
    for (int i = 0; i < Form1->TreeView1->NodeCount(); ++i) {
        if (Form1->TreeView1->NodeText(Form1->TreeView1->NodeAt(i)).rfind("INST", 0) == 0)
            nodes.push_back(i);
    }
    return nodes;
}

TEST(Soak, LongSession)
{
    TestBench bench;
    bench.Use("");
    CreateExplorerUnderTest();
    User::ShowAndWait(*Form1);

    const std::vector<int> instruments = InstrumentNodes();
    ASSERT_FALSE(instruments.empty());
    long settled = 0;
    for (int round = 1; round <= Rounds; ++round) {
        User::Click(*Form1->Button7);
        // A rebuild has closed the boards; the click opens the instrument's
        // board first, as a user reaching it would.
        User::ClickNode(*Form1->TreeView1, instruments[static_cast<std::size_t>(round) % instruments.size()]);
        User::ProcessEvents();
        if (round == SettlingRounds)
            settled = ResidentBytes();
    }
    const long last = ResidentBytes();
    EXPECT_EQ(Form1->Memo1->Lines().at(0).rfind("Device Name = INST", 0), 0U);
    // One query for each click; the interface clear at start-up is no query.
    EXPECT_EQ(bench.Calls("Send ").size(), std::size_t{Rounds});

    // What the destruction event does before it ends the process.
    CloseGPIB();
    const std::size_t loads = bench.Calls("load").size();
    const std::size_t releases = bench.Calls("unload").size();
    std::printf("soak: %d rounds of Refresh Tree and an instrument click\n", Rounds);
    std::printf("soak: resident memory after %d rounds %.2f MiB, after %d rounds %.2f MiB, growth %.3f MiB\n",
                SettlingRounds, MiB(settled), Rounds, MiB(last), MiB(last - settled));
    std::printf("soak: driver library loaded %zu time(s), released %zu time(s)\n", loads, releases);
    std::fflush(stdout);

    EXPECT_EQ(loads, 1U);
    EXPECT_EQ(releases, 1U);
    if (VOSTREL_RESIDENT_SIZE_IS_OURS) {
        EXPECT_LT(last - settled, MaxGrowthBytes) << "resident memory grew by 1 MiB or more";
    }
}

}  // namespace
