/*
 * Checks the simulator libraries as built: the full one has every export of GPIB_DRIVER_EXPORTS,
 * each variant lacks just the one it is named after, and a file that merely bears the library's
 * name does not load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DriverLibrary.h"
#include "common/CaseName.h"

namespace gpibsim::testing {
namespace {

std::vector<std::string> ExportNames()
{
// Turns each entry of the list into its quoted name and a comma; the comma after the last is
// allowed in a braced list.
#define GPIBSIM_EXPORT_NAME(name, type) #name,
    return {GPIB_DRIVER_EXPORTS(GPIBSIM_EXPORT_NAME)};
#undef GPIBSIM_EXPORT_NAME
}

TEST(SimulatorLibraryTest, ExportsEveryNameTheProgramBinds)
{
    const LoadedLibrary library(BuiltSimulatorPath("lib/GPIB-32.DLL"));
    ASSERT_TRUE(library.IsLoaded()) << library.Error();
    for (const std::string& name : ExportNames()) {
        EXPECT_NE(library.Symbol(name.c_str()), nullptr) << name;
    }
}

// The folder goes on the library search path, where nothing but the driver belongs.
TEST(SimulatorLibraryTest, SitsAloneInItsFolder)
{
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(BuiltSimulatorPath("lib"))) {
        entries.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(entries, std::vector<std::string>{"GPIB-32.DLL"});
}

class VariantTest : public ::testing::TestWithParam<std::string> { };

TEST_P(VariantTest, LacksItsOwnExportOnly)
{
    const LoadedLibrary library(BuiltSimulatorPath("without/" + GetParam() + "/GPIB-32.DLL"));
    ASSERT_TRUE(library.IsLoaded()) << library.Error();
    for (const std::string& name : ExportNames()) {
        // Compares two truths, so it fails both when the variant's own export is present and when
        // another is missing.
        EXPECT_EQ(library.Symbol(name.c_str()) == nullptr, name == GetParam()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, VariantTest, ::testing::ValuesIn(ExportNames()), TextAsCaseName());

TEST(NotALibraryTest, BearsTheNameButFailsToLoad)
{
    const std::string path = BuiltSimulatorPath("not-a-library/GPIB-32.DLL");
    // A missing file would fail to load as well, so its presence is checked first.
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    const LoadedLibrary library(path);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(library.Error().empty());
}

}  // namespace
}  // namespace gpibsim::testing
