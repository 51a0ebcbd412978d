#include "BenchWatcher.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <variant>

#include "driver/GPIBInterface.h"
#include "BenchParser.h"
#include "DefaultBench.h"

namespace gpibsim {
namespace {

// Far more than any bench needs; it keeps a path that names a huge file from
// filling the memory of the program under test.
constexpr std::size_t MaxBenchFileBytes = 1024 * 1024;

// What the path names when it is no regular file, for the message.
std::string KindOf(std::filesystem::file_type type)
{
    switch (type) {
    case std::filesystem::file_type::directory:
        return " (a directory)";
    case std::filesystem::file_type::fifo:
        return " (a FIFO)";
    case std::filesystem::file_type::character:
        return " (a character device)";
    case std::filesystem::file_type::block:
        return " (a block device)";
    case std::filesystem::file_type::socket:
        return " (a socket)";
    default:
        return "";
    }
}

// Only a regular file is opened at all: a FIFO would block the program until a
// writer came, and a device such as /dev/zero would never end.
std::variant<std::string, BenchError> ReadWholeFile(const std::string& path)
{
    const auto refused = [&path](std::string problem) { return BenchError{path, 0, std::move(problem)}; };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        return refused("cannot be read (" + error.message() + ")");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return refused("is not a regular file" + KindOf(status.type()));
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return refused(std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    // Read one byte past the limit, to tell a file of exactly the limit from a
    // longer one that may have grown since it was looked at.
    std::string text;
    char chunk[8192];
    while (text.size() <= MaxBenchFileBytes && file.read(chunk, sizeof chunk).gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad()) {
        return refused("cannot be read (read error)");
    }
    if (text.size() > MaxBenchFileBytes) {
        return refused("is larger than 1 MiB");
    }
    return text;
}

}  // namespace

bool BenchWatcher::Refresh()
{
    Version now = Observe();
    if (version_ == now) {
        return false;
    }
    Load(now.variable);
    version_ = std::move(now);
    return true;
}

const Bench* BenchWatcher::Current() const
{
    return bench_ ? &*bench_ : nullptr;
}

BenchWatcher::Version BenchWatcher::Observe()
{
    Version version;
    const char* variable = std::getenv("GPIBSIM_BENCH");
    version.variable = variable == nullptr ? "" : variable;
    if (!version.variable.empty()) {
        version.file = StampOf(version.variable);
    }
    return version;
}

void BenchWatcher::Load(const std::string& path)
{
    if (path.empty()) {
        bench_ = DefaultBench();
        return;
    }
    std::variant<std::string, BenchError> text = ReadWholeFile(path);
    BenchOrError parsed = std::holds_alternative<std::string>(text)
                              ? ParseBench(std::get<std::string>(text), path)
                              : BenchOrError{std::get<BenchError>(std::move(text))};
    if (Bench* bench = std::get_if<Bench>(&parsed)) {
        bench_ = std::move(*bench);
        return;
    }
    bench_.reset();
    std::fprintf(stderr, "%s: %s\n", gpib::LibraryFileName, DescribeBenchError(std::get<BenchError>(parsed)).c_str());
}

}  // namespace gpibsim
