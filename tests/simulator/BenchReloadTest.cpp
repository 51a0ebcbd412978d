/*
 * Shows that a changed bench takes effect at the next driver call while the library stays loaded.
 * The parameterised test loads one bench, alters it in a single way and checks that the new
 * address answers and the old one no longer does. The other tests move from a refused or missing
 * bench to a working one and follow what is printed on stderr. The calls made before a change
 * matter, since they make the simulator take in the old state first.
 */
#include <chrono>
#include <filesystem>
#include <string>

#include "SimulatorTest.h"
#include "common/StderrCapture.h"
#include "common/CaseName.h"

namespace gpibsim::testing {
namespace {

// Two benches of the same size that differ in the address of their one instrument.
constexpr std::string_view AtFive = "[[board]]\nnumber = 0\n[[board.instrument]]\naddress = 5\n";
constexpr std::string_view AtSix = "[[board]]\nnumber = 0\n[[board.instrument]]\naddress = 6\n";

// The finest step that file times hold: Windows counts them in 100 ns.
#ifdef _WIN32
constexpr std::chrono::nanoseconds FileTimeStep{100};
#else
constexpr std::chrono::nanoseconds FileTimeStep{1};
#endif

// What DevClear leaves when an instrument has the address, and below what it leaves when none has.
constexpr Cells Cleared{gpib::CMPL, 0, 0};
constexpr Cells NoListener{gpib::ERR, gpib::ENOL, 0};

class BenchReloadTest : public SimulatorTest {
protected:
    // Tells which bench is in force: address 5 answers under AtFive, address 6 under AtSix.
    Cells ClearAt(int address)
    {
        driver_.DevClear(0, address);
        return StatusCells();
    }
};

// Each way a bench can change on its own must be noticed, since an editor may
// produce any of them.
enum class Change { VariableValue, ModificationNanoseconds, SizeOnly, InodeOnly };

struct BenchChange {
    const char* name;
    Change change;
};

void PrintTo(const BenchChange& change, std::ostream* out)
{
    *out << change.name;
}

class BenchChangeTest : public BenchReloadTest, public ::testing::WithParamInterface<BenchChange> { };

TEST_P(BenchChangeTest, IsServedFromTheNextCallOn)
{
    const std::filesystem::path bench = UseBench(AtFive);
    // Makes the simulator load AtFive before anything changes; without this call the test would
    // pass even if changes went unnoticed.
    ASSERT_EQ(ClearAt(6), NoListener);
    // Taken before the file is rewritten, so that the cases below can put this time back or move
    // it by one step.
    const std::filesystem::file_time_type before = std::filesystem::last_write_time(bench);

    switch (GetParam().change) {
    case Change::VariableValue:
        UseBench(AtSix);
        break;
    case Change::ModificationNanoseconds: {
        // AtSix has 54 bytes like AtFive, so the size does not give this change away.
        scratch_.Write(bench.filename().string(), AtSix);
        // One step, within the same second.
        const bool lastOfSecond =
            before.time_since_epoch() % std::chrono::seconds(1) == std::chrono::seconds(1) - FileTimeStep;
        // Set by hand because the write has just stamped the file with the current time. A
        // simulator that compared whole seconds would miss so small a difference.
        std::filesystem::last_write_time(bench, lastOfSecond ? before - FileTimeStep : before + FileTimeStep);
        break;
    }
    case Change::SizeOnly:
        // The extra line end makes 55 bytes out of 54 and does not alter what the bench means.
        scratch_.Write(bench.filename().string(), std::string(AtSix) + "\n");
        // Must follow the write, which would otherwise leave a new time and let the time reveal
        // the change.
        std::filesystem::last_write_time(bench, before);
        break;
    case Change::InodeOnly: {
        // A second file with the same size and, after the next line, the same time. Renaming it
        // over the bench keeps both, so its identity is what differs.
        const std::filesystem::path replacement = scratch_.Write("replacement.toml", AtSix);
        std::filesystem::last_write_time(replacement, before);
        std::filesystem::rename(replacement, bench);
        break;
    }
    }

    EXPECT_EQ(ClearAt(6), Cleared);
    // The old address must be gone too, which shows that the new bench replaced the old one and
    // was not merged into it.
    EXPECT_EQ(ClearAt(5), NoListener);
}

INSTANTIATE_TEST_SUITE_P(BenchReload, BenchChangeTest,
                         ::testing::Values(BenchChange{"VariableValue", Change::VariableValue},
                                           BenchChange{"ModificationNanoseconds", Change::ModificationNanoseconds},
                                           BenchChange{"SizeOnly", Change::SizeOnly},
                                           BenchChange{"InodeOnly", Change::InodeOnly}),
                         CaseName());

TEST_F(BenchReloadTest, UnusableBenchFileLeavesNoWorkingBoardAndIsReportedOncePerVersion)
{
    const StderrCapture stderrCapture(scratch_.PathOf("stderr.txt"));
    const std::filesystem::path first = UseBench("[[board]]\nnumber = 0\n[[board.instrument]]\naddress = 70000\n");
    EXPECT_EQ(driver_.ibfind("GPIB0"), -1);
    EXPECT_EQ(StatusCells(), (Cells{gpib::ERR, gpib::ENEB, 0}));
    driver_.SendIFC(0);
    EXPECT_EQ(StatusCells(), (Cells{gpib::ERR, gpib::ENEB, 0}));
    // The third call on the same broken file; the message must still appear once.
    driver_.ibfind("GPIB0");
    const std::string firstMessage =
        "GPIB-32.DLL: bench file '" + first.string() + "', line 4: address 70000 is out of range 0..65535\n";
    EXPECT_EQ(stderrCapture.Text(), firstMessage);

    // Broken in another way, so its message differs. Two calls add one line, and the first message
    // is not repeated.
    const std::filesystem::path second = UseBench("[[board]]\nnumber = 0\nspeed = 1\n");
    driver_.ibfind("GPIB0");
    driver_.ibfind("GPIB0");
    const std::string secondMessage =
        "GPIB-32.DLL: bench file '" + second.string() + "', line 3: unknown key 'speed' in [[board]]\n";
    EXPECT_EQ(stderrCapture.Text(), firstMessage + secondMessage);

    UseBench(AtFive);
    EXPECT_EQ(driver_.ibfind("GPIB0"), 0x100);
    // Loading a good bench prints nothing, so the text stays as it was.
    EXPECT_EQ(stderrCapture.Text(), firstMessage + secondMessage);
}

TEST_F(BenchReloadTest, BenchFileThatAppearsLaterIsServedOnceItExists)
{
    const StderrCapture stderrCapture(scratch_.PathOf("stderr.txt"));
    const std::filesystem::path later = scratch_.PathOf("later.toml");
    benchVariable_.Set(later.string());
    EXPECT_EQ(driver_.ibfind("GPIB0"), -1);
    EXPECT_EQ(stderrCapture.Text(),
              "GPIB-32.DLL: bench file '" + later.string() + "': cannot be read (No such file or directory)\n");

    // The variable keeps its value, so the file's appearance alone must lead to a new attempt; the
    // earlier failure may not be remembered for good.
    scratch_.Write("later.toml", AtFive);
    EXPECT_EQ(driver_.ibfind("GPIB0"), 0x100);
    EXPECT_EQ(ClearAt(5), Cleared);
}

TEST_F(BenchReloadTest, UnsetOrEmptyVariableServesTheDefaultBench)
{
    UseBench("");
    // Confirms that the bench in force has no GPIB0, so the success after Unset() cannot come from
    // it. The same step is repeated before the second half.
    ASSERT_EQ(driver_.ibfind("GPIB0"), -1);

    benchVariable_.Unset();
    EXPECT_EQ(driver_.ibfind("GPIB0"), 0x100);
    EXPECT_EQ(driver_.ibfind("GPIB1"), 0x101);

    UseBench("");
    ASSERT_EQ(driver_.ibfind("GPIB0"), -1);
    benchVariable_.Set("");
    EXPECT_EQ(driver_.ibfind("GPIB0"), 0x100);
}

}  // namespace
}  // namespace gpibsim::testing
