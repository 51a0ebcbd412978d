// Which GPIB-32.DLL is bound, for the search paths a user may set, with a
// library planted in the current directory. The loader reads an empty entry of
// the path, and a relative one, against the current directory; the program
// binds what the loader finds and warns of such entries at start.

#include "common/CaseName.h"
#include "support/ProbeRun.h"
#include "support/TestBench.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Lines = std::vector<std::string>;

// Only a library with all its exports gets the probe this far, which tells the simulator's full
// copy from the planted one.
const Lines Running{"running"};
// The planted library lacks ibfind, so binding it ends in this box.
const Lines PlantedBound{"box Error Error: GetProcAddresses FAILED!"};
// This differs from the box above: here the loader came back with no library at all.
const Lines NothingBound{"box Error Error: LoadLibrary FAILED!"};

#ifdef _WIN32
// Windows looks for the library in the program's own folder and the system
// folder only: never in the current directory, nor on PATH.
struct WindowsSearch {
    const char* name;
    bool besideTheProgram;
    bool currentDirectoryOnPath;
    Lines output;
};

void PrintTo(const WindowsSearch& search, std::ostream* out)
{
    *out << search.name;
}

class LibrarySearch : public testing::TestWithParam<WindowsSearch> {
protected:
    void SetUp() override
    {
        // The copy goes into the folder that the test later hands to the probe as its current
        // directory. Because it lacks an export, binding it by mistake shows in the output.
        std::filesystem::copy_file(SimulatorVariantDir("without/ibfind") + "/GPIB-32.DLL",
                                   bench_.Folder() + "/GPIB-32.DLL");
    }

    // The test framework builds a new fixture for each case, so every case has its own folder,
    // planted copy and call log.
    TestBench bench_;
};

TEST_P(LibrarySearch, BindsOnlyWhatStandsBesideTheProgram)
{
    const WindowsSearch& search = GetParam();
    ProbeRun::Settings environment;
    // PATH is replaced only for the probe and names the folder of the planted copy; otherwise the
    // probe's PATH is left alone.
    if (search.currentDirectoryOnPath)
        environment.emplace_back("PATH", bench_.Folder());
    const ProbeRun run = ProbeRun::Start({"exit"}, search.besideTheProgram ? SimulatorLibraryDir() : "", "",
                                         bench_.LogPath(), bench_.Folder(), {}, environment);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, search.output);
    if (search.besideTheProgram) {
        EXPECT_EQ(run.errors, Lines{});
    } else {
        // Error 126 is the system's "module not found": the planted copy was passed over, not
        // found and then refused.
        ASSERT_EQ(run.errors.size(), 1U) << testing::PrintToString(run.errors);
        EXPECT_TRUE(run.errors[0].starts_with("vostrel: cannot load GPIB-32.DLL: ")) << run.errors[0];
        EXPECT_TRUE(run.errors[0].ends_with("(error 126)")) << run.errors[0];
    }
}

// The two switches are crossed in full. The output follows the first alone, so PATH makes no
// difference in either half.
INSTANTIATE_TEST_SUITE_P(PlantedInTheCurrentDirectory, LibrarySearch,
                         testing::Values(WindowsSearch{"BesideTheProgram", true, false, Running},
                                         WindowsSearch{"BesideTheProgramAndOnPath", true, true, Running},
                                         WindowsSearch{"OnlyInTheCurrentDirectory", false, false, NothingBound},
                                         WindowsSearch{"CurrentDirectoryOnPath", false, true, NothingBound}),
                         CaseName());
#else
const std::string EmptyEntry =
    "vostrel: warning: LD_LIBRARY_PATH holds an empty entry, so GPIB-32.DLL is also looked for in the current "
    "directory";
const std::string NotFound =
    "vostrel: cannot load GPIB-32.DLL: GPIB-32.DLL: cannot open shared object file: No such file or directory";

std::string RelativeEntry(const std::string& entry)
{
    return "vostrel: warning: LD_LIBRARY_PATH holds the entry '" + entry +
           "', so GPIB-32.DLL is also looked for relative to the current directory";
}

// `path` names the simulator's folder "{sim}" and a folder that does not
// exist "{none}".
struct SearchPath {
    const char* name;
    std::string path;
    Lines output;
    Lines errors;
};

// Each mark is replaced wherever it stands, so "{none}::{sim}" keeps its doubled colon between two
// real folders. The search starts again from the front after each replacement, so a folder's path
// must not contain its own mark, or the loop would not end.
std::string Expand(std::string path, const std::string& none)
{
    for (const auto& [mark, folder] : {std::pair<std::string, std::string>{"{sim}", SimulatorLibraryDir()},
                                       std::pair<std::string, std::string>{"{none}", none}}) {
        for (std::size_t at = path.find(mark); at != std::string::npos; at = path.find(mark))
            path.replace(at, mark.size(), folder);
    }
    return path;
}

class LibrarySearch : public testing::TestWithParam<SearchPath> {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(SimulatorVariantDir("without/ibfind") + "/GPIB-32.DLL",
                                   bench_.Folder() + "/GPIB-32.DLL");
    }

    TestBench bench_;
};

TEST_P(LibrarySearch, BindsWhatTheLoaderFindsAndWarnsOfTheCurrentDirectory)
{
    // This folder is never created, so "{none}" stands for an entry that the loader passes over.
    const std::string path = Expand(GetParam().path, bench_.Folder() + "/nothing-here");
    const ProbeRun run = ProbeRun::Start({"exit"}, path, "", bench_.LogPath(), bench_.Folder());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, GetParam().output) << "LD_LIBRARY_PATH='" << path << "'";
    // The whole list is compared in order, so a missing, repeated or additional warning fails the
    // case too.
    EXPECT_EQ(run.errors, GetParam().errors) << "LD_LIBRARY_PATH='" << path << "'";
}

// The first entry that yields a library wins. In "{sim}:" the simulator comes first and the empty
// entry only earns its warning; in "{none}::{sim}" the missing folder is passed over and the empty
// entry finds the planted copy ahead of the simulator. A lone ":" separates two empty entries,
// hence two warnings. Where the planted copy is bound, the missing export is told in the box and
// adds no line to standard error.
INSTANTIATE_TEST_SUITE_P(PlantedInTheCurrentDirectory, LibrarySearch,
                         testing::Values(SearchPath{"SimulatorFolder", "{sim}", Running, {}},
                                         SearchPath{"Unset", "", NothingBound, {NotFound}},
                                         SearchPath{"MissingFolder", "{none}", NothingBound, {NotFound}},
                                         SearchPath{"TrailingEmptyEntry", "{sim}:", Running, {EmptyEntry}},
                                         SearchPath{"LeadingEmptyEntry", ":{sim}", PlantedBound, {EmptyEntry}},
                                         SearchPath{"DoubledColon", "{none}::{sim}", PlantedBound, {EmptyEntry}},
                                         SearchPath{"OnlyAColon", ":", PlantedBound, {EmptyEntry, EmptyEntry}},
                                         SearchPath{"DotEntry", ".:{sim}", PlantedBound, {RelativeEntry(".")}},
                                         SearchPath{"RelativeFolder", "{sim}:lib", Running, {RelativeEntry("lib")}}),
                         CaseName());

#endif

}  // namespace
