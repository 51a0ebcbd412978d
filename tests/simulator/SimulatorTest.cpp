/*
 * Points the simulator at a call log and a bench of the test's own through environment variables,
 * which the member order sets before the library is loaded.
 */
#include "SimulatorTest.h"

namespace gpibsim::testing {

SimulatorTest::SimulatorTest()
    : logVariable_("GPIBSIM_LOG", scratch_.PathOf("calls.log").string()),
      benchVariable_("GPIBSIM_BENCH", ""),
      library_(BuiltSimulatorPath("lib/GPIB-32.DLL")),
      driver_(library_)
{ }

std::filesystem::path SimulatorTest::UseBench(std::string_view toml)
{
    // Numbered from 1, so a second bench does not overwrite the first.
    const std::filesystem::path path = scratch_.Write("bench" + std::to_string(++benchFiles_) + ".toml", toml);
    benchVariable_.Set(path.string());
    return path;
}

std::vector<std::string> SimulatorTest::LogLines() const
{
    return ReadLines(scratch_.PathOf("calls.log"));
}

}  // namespace gpibsim::testing
