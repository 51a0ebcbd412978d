#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A fresh folder for one test's files, removed with its contents when the test ends.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path PathOf(std::string_view name) const;
    // Writes the whole file, replacing what was there, and returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view content) const;

private:
    std::filesystem::path root_;
};

std::string ReadFile(const std::filesystem::path& path);
// The file's lines without their line ends; none when the file does not exist.
std::vector<std::string> ReadLines(const std::filesystem::path& path);
