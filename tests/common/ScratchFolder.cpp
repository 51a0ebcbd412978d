/*
 * Gives each test a randomly named folder under Google Test's temporary directory, and reads and
 * writes whole files in binary mode, so no line ends are translated. Failing to make the folder or
 * write a file throws; a file that cannot be opened reads as empty.
 */
#include "common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

ScratchFolder::ScratchFolder()
{
    // A random name that no folder bears yet: create_directory fails on a name
    // that exists, so two tests never share a folder.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "vostrel-%08x", random());
        root_ = std::filesystem::path(::testing::TempDir()) / name;
        // False means the name is taken and another is tried; other errors throw at once.
        if (std::filesystem::create_directory(root_)) {
            return;
        }
    }
    throw std::runtime_error("cannot make a scratch folder in " + ::testing::TempDir());
}

ScratchFolder::~ScratchFolder()
{
    // The overload with an error code does not throw for file system errors, which would end the
    // program if they left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path ScratchFolder::PathOf(std::string_view name) const
{
    return root_ / name;
}

std::filesystem::path ScratchFolder::Write(std::string_view name, std::string_view content) const
{
    const std::filesystem::path path = PathOf(name);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Flushing here brings a failed write to light before the path is handed out.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return path;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}
