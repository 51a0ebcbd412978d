#pragma once

#include <chrono>
#include <string>

struct _XDisplay;
union _XEvent;

// Starts programs on an X display and watches, from outside, for the first
// frame each one puts on the screen: the first moment its window holds more
// than a plain fill. The display must show nothing else (a virtual one with a
// plain black root and no window manager), so that all drawing seen there is
// the program's.
class FirstFrameWatch {
public:
    struct Start {
        double secondsToFirstFrame = 0;
        double peakResidentMiB = 0;
    };

    // Connects to the display DISPLAY names; throws std::runtime_error when it
    // cannot watch drawing there.
    FirstFrameWatch();
    ~FirstFrameWatch();
    FirstFrameWatch(const FirstFrameWatch&) = delete;
    FirstFrameWatch& operator=(const FirstFrameWatch&) = delete;

    // Runs the program without arguments from its start to its first frame,
    // then kills it: the time in between, and the peak resident memory of the
    // whole run. Throws std::runtime_error when no frame comes.
    Start Run(const std::string& program);

private:
    using Clock = std::chrono::steady_clock;

    bool NextEvent(_XEvent& event, Clock::time_point deadline);
    void AwaitUnmap(unsigned long window);
    bool HasContent(unsigned long window);

    _XDisplay* display_ = nullptr;
    unsigned long damage_ = 0;
    int damageEventBase_ = 0;
};
