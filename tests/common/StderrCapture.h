#pragma once

#include <filesystem>
#include <string>

// Sends standard error (file descriptor 2) to a file while the object lives, so a
// test can see exactly what the code under test printed there.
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
