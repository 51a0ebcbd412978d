#include "common/StderrCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "common/ScratchFolder.h"

namespace {

// Windows translates line ends on a descriptor in text mode; the capture keeps
// the bytes as they were written.
#ifdef O_BINARY
constexpr int BinaryMode = O_BINARY;
#else
constexpr int BinaryMode = 0;
#endif

}  // namespace

StderrCapture::StderrCapture(const std::filesystem::path& file) : file_(file)
{
    std::fflush(stderr);
    const int capture = ::open(file.string().c_str(), O_WRONLY | O_CREAT | O_TRUNC | BinaryMode, 0644);
    savedStderr_ = ::dup(STDERR_FILENO);
    if (capture < 0 || savedStderr_ < 0 || ::dup2(capture, STDERR_FILENO) < 0) {
        throw std::runtime_error("cannot capture standard error in " + file.string());
    }
    ::close(capture);
}

StderrCapture::~StderrCapture()
{
    std::fflush(stderr);
    ::dup2(savedStderr_, STDERR_FILENO);
    ::close(savedStderr_);
}

std::string StderrCapture::Text() const
{
    std::fflush(stderr);
    return ReadFile(file_);
}
