#pragma once

#include <string>
#include <sys/types.h>

// A virtual X display of its own for one test, with one screen of the size
// asked for, which the test can also take away. Its number is the one the X
// server picked as free.
class PrivateDisplay {
public:
    PrivateDisplay(int width, int height);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // The display's name (":N"), empty when no X server could be started.
    const std::string& Name() const { return name_; }

    // Ends the X server at once, as a crash would.
    void Kill();

private:
    pid_t server_ = -1;
    std::string name_;
};
