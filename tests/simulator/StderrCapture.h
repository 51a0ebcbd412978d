#pragma once

#include <filesystem>
#include <string>

namespace gpibsim::testing {

// Sends standard error (file descriptor 2) to a file while the object lives, so a
// test can see exactly what the simulator printed there.
class StderrCapture {
public:
    explicit StderrCapture(const std::filesystem::path& file);
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written so far.
    std::string Text() const;

private:
    std::filesystem::path file_;
    int savedStderr_ = -1;
};

}  // namespace gpibsim::testing
