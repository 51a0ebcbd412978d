// Where the Windows loader looks for a library given by its bare name: the
// program's own folder, then the system folder, and nowhere else. Copies of the
// simulator are planted in the current folder and on PATH, the classic places
// for someone else's library to be picked up; they must never be loaded.
//
// The library is planted under a name of its own, which no other test and no
// installed driver uses, so that each case sees only the copies it made.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/ScratchFolder.h"
#include "common/StderrCapture.h"
#include "platform/DynamicLibrary.h"
#include "common/CaseName.h"

namespace {

constexpr const char* PlantedName = "VOSTREL-SEARCH-PROBE.DLL";

enum class Folder { Current, Path, Own, System };

struct Planting {
    const char* name;
    std::vector<Folder> plantedIn;
    // Where the library that loads comes from; none: nothing may load.
    std::optional<Folder> loadedFrom;
};

void PrintTo(const Planting& planting, std::ostream* out)
{
    *out << planting.name;
}

std::filesystem::path OwnFolder()
{
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

std::filesystem::path SystemFolder()
{
    wchar_t path[MAX_PATH];
    ::GetSystemDirectoryW(path, MAX_PATH);
    return path;
}

std::filesystem::path ModulePath(platform::LibraryHandle library)
{
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(static_cast<HMODULE>(library), path, MAX_PATH);
    return path;
}

std::wstring EnvironmentPath()
{
    const DWORD length = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring value(length, L'\0');
    ::GetEnvironmentVariableW(L"PATH", value.data(), length);
    value.resize(length == 0 ? 0 : length - 1);
    return value;
}

class WindowsLibrarySearch : public testing::TestWithParam<Planting> {
protected:
    void SetUp() override
    {
        folders_ = {{Folder::Current, scratch_.PathOf("current")},
                    {Folder::Path, scratch_.PathOf("on-path")},
                    {Folder::Own, OwnFolder()},
                    {Folder::System, SystemFolder()}};
        std::filesystem::create_directory(folders_[Folder::Current]);
        std::filesystem::create_directory(folders_[Folder::Path]);
        for (const Folder folder : GetParam().plantedIn) {
            const std::filesystem::path copy = folders_[folder] / PlantedName;
            std::error_code error;
            std::filesystem::copy_file(VOSTREL_SIMULATOR_LIBRARY, copy, error);
            if (error) {
                GTEST_SKIP() << "cannot plant " << copy << ": " << error.message();
            }
            copies_.push_back(copy);
        }
        std::filesystem::current_path(folders_[Folder::Current]);
        ::SetEnvironmentVariableW(L"PATH", (folders_[Folder::Path].wstring() + L";" + savedPath_).c_str());
    }

    void TearDown() override
    {
        ::SetEnvironmentVariableW(L"PATH", savedPath_.c_str());
        std::filesystem::current_path(savedCurrent_);
        for (const std::filesystem::path& copy : copies_) {
            std::filesystem::remove(copy);
        }
    }

    std::map<Folder, std::filesystem::path> folders_;
    ScratchFolder scratch_;

private:
    std::filesystem::path savedCurrent_ = std::filesystem::current_path();
    std::wstring savedPath_ = EnvironmentPath();
    std::vector<std::filesystem::path> copies_;
};

TEST_P(WindowsLibrarySearch, LoadsOnlyFromTheProgramsOwnOrTheSystemFolder)
{
    std::string told;
    const platform::LibraryHandle library = [this, &told] {
        const StderrCapture capture(scratch_.PathOf("stderr.txt"));
        const platform::LibraryHandle loaded = platform::LoadDynamicLibrary(PlantedName);
        told = capture.Text();
        return loaded;
    }();
    const std::optional<Folder> expected = GetParam().loadedFrom;
    if (!expected) {
        EXPECT_EQ(library, nullptr) << "loaded " << ModulePath(library);
        // The system's reason, on standard error in one line.
        EXPECT_TRUE(told.starts_with(std::string("vostrel: cannot load ") + PlantedName + ": ")) << told;
        EXPECT_GT(told.size(), std::string("vostrel: cannot load : \n").size() + std::string(PlantedName).size()) << told;
        EXPECT_EQ(told.find('\n'), told.size() - 1) << told;
    } else {
        EXPECT_EQ(told, "");
        ASSERT_NE(library, nullptr);
        EXPECT_TRUE(std::filesystem::equivalent(ModulePath(library), folders_[*expected] / PlantedName))
            << "loaded " << ModulePath(library);
    }
    if (library != nullptr) {
        platform::FreeDynamicLibrary(library);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Planted, WindowsLibrarySearch,
    testing::Values(Planting{"InTheCurrentFolder", {Folder::Current}, std::nullopt},
                    Planting{"OnPath", {Folder::Path}, std::nullopt},
                    Planting{"InTheCurrentFolderAndOnPath", {Folder::Current, Folder::Path}, std::nullopt},
                    Planting{"BesideTheProgramToo", {Folder::Current, Folder::Path, Folder::Own}, Folder::Own},
                    Planting{"InTheSystemFolderToo", {Folder::Current, Folder::Path, Folder::System}, Folder::System},
                    Planting{"BesideTheProgramAndInTheSystemFolder", {Folder::System, Folder::Own}, Folder::Own}),
    CaseName());

}  // namespace
