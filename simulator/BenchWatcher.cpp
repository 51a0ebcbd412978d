#include "BenchWatcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "driver/GPIBInterface.h"
#include "BenchParser.h"
#include "DefaultBench.h"

namespace gpibsim {
namespace {

std::variant<std::string, BenchError> ReadWholeFile(const std::string& path)
{
    const auto unreadable = [&path](int error) {
        return BenchError{path, 0, std::string("cannot be read (") + std::strerror(error) + ")"};
    };
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return unreadable(errno);
    }
    std::string text;
    char chunk[8192];
    for (;;) {
        const ssize_t got = ::read(file, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(file);
            return unreadable(error);
        }
        if (got == 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(file);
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
    if (version.variable.empty()) {
        return version;
    }
    struct stat status { };
    if (::stat(version.variable.c_str(), &status) != 0) {
        version.statError = errno;
        return version;
    }
    version.device = status.st_dev;
    version.inode = status.st_ino;
    version.size = status.st_size;
    version.modifiedNs = std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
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
