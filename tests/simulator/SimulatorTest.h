#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "DriverLibrary.h"
#include "common/Environment.h"
#include "common/ScratchFolder.h"

namespace gpibsim::testing {

// A freshly loaded simulator library for each test, with its call log in the test's
// scratch folder and the default bench until the test names its own.
class SimulatorTest : public ::testing::Test {
protected:
    SimulatorTest();

    // Writes the bench to a new file and points GPIBSIM_BENCH at it.
    std::filesystem::path UseBench(std::string_view toml);
    std::vector<std::string> LogLines() const;
    Cells StatusCells() const { return driver_.StatusCells(); }

    ScratchFolder scratch_;
    ScopedEnvironment logVariable_;
    ScopedEnvironment benchVariable_;
    LoadedLibrary library_;
    DriverCalls driver_;

private:
    int benchFiles_ = 0;
};

}  // namespace gpibsim::testing
