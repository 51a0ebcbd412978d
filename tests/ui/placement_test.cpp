// Where the window first stands, on screens of several sizes, each in a run of
// its own on a virtual display without a window manager (so the outer frame is
// the window itself): exactly at the stored place (411, 56) where it fits,
// moved just enough to fit where it would reach past the screen's edge.

#include "common/CaseName.h"
#include "support/PrivateDisplay.h"
#include "support/ProbeRun.h"
#include "support/TestBench.h"

#include <gtest/gtest.h>

namespace {

struct Screen {
    const char* name;
    int width;
    int height;
    std::string place;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

class FirstPlace : public testing::TestWithParam<Screen> { };

TEST_P(FirstPlace, IsTheStoredOneUnlessTheScreenIsTooSmall)
{
    const Screen& screen = GetParam();
    PrivateDisplay display(screen.width, screen.height);
    if (display.Name().empty())
        GTEST_SKIP() << "no virtual X server (scripts/setup.sh installs Xvfb)";
    TestBench bench;
    const ProbeRun run = ProbeRun::Start({"place"}, SimulatorLibraryDir(), "", bench.LogPath(), {}, {},
                                         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display.Name()}});
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, (std::vector<std::string>{"running", screen.place}));
}

INSTANTIATE_TEST_SUITE_P(OfEachSize, FirstPlace,
                         testing::Values(Screen{"Large", 1920, 1080, "place 411 56 638 402 on 1920x1080"},
                                         Screen{"JustWideEnough", 1049, 458, "place 411 56 638 402 on 1049x458"},
                                         Screen{"Small", 1024, 768, "place 386 56 638 402 on 1024x768"},
                                         Screen{"SmallerThanTheWindow", 600, 400, "place 0 0 638 402 on 600x400"}),
                         CaseName());

}  // namespace
