// A GPIB-32.DLL in the current directory is never the one bound: the driver
// is found through the library search path alone.

#include "support/ProbeRun.h"
#include "support/TestBench.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Lines = std::vector<std::string>;

class LibrarySearch : public testing::Test {
protected:
    void SetUp() override
    {
        // A library lacking ibfind: were it bound, the run would end in
        // "GetProcAddresses FAILED!".
        std::filesystem::copy_file(SimulatorVariantDir("without/ibfind") + "/GPIB-32.DLL",
                                   bench_.Folder() + "/GPIB-32.DLL");
    }

    TestBench bench_;
};

TEST_F(LibrarySearch, SimulatorOnThePathWinsOverTheCurrentDirectory)
{
    const ProbeRun run = ProbeRun::Start({"exit"}, SimulatorLibraryDir(), "", bench_.LogPath(), bench_.Folder());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, Lines{"running"});
}

TEST_F(LibrarySearch, CurrentDirectoryIsNotSearchedWhenNothingElseOffersOne)
{
    for (const std::string& searchPath : {std::string(), bench_.Folder() + "/nothing-here"}) {
        const ProbeRun run = ProbeRun::Start({"exit"}, searchPath, "", bench_.LogPath(), bench_.Folder());
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.output, Lines{"box Error Error: LoadLibrary FAILED!"}) << "search path '" << searchPath << "'";
    }
}

}  // namespace
