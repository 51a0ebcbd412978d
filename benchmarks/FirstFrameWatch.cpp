/*
 * Starts a program and times, through a separate X connection, how long it takes until one of its
 * windows shows differing pixels. The constructor subscribes to window changes and to damage on
 * the root window. Run discards old events, spawns the program, remembers the window mapped last
 * and inspects its pixels at each damage event. Once there is content it kills the program, takes
 * its peak memory and waits for the window to go, so that the next Run starts on an empty screen.
 * Runs share the connection and the damage object and so must follow one another.
 */
#include "FirstFrameWatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Applies twice in a run: from the start to the first frame, and afresh to the wait for the window
// to disappear.
constexpr auto TimeLimit = std::chrono::seconds(30);

// The program's output would only break up the table.
pid_t SpawnQuietly(const std::string& program)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    pid_t child = 0;
    // The program is given as a path, since posix_spawn does not search PATH. It inherits the
    // environment unchanged, and with it the DISPLAY this watch is connected to.
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));
    return child;
}

// Ends the program and reaps it: its peak resident memory.
double KillAndMeasurePeakMiB(pid_t child)
{
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this child, where getrusage would give the largest over all
    // children reaped so far. Linux counts ru_maxrss in KiB, so 51200 becomes 50 MiB.
    wait4(child, &status, 0, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

FirstFrameWatch::FirstFrameWatch()
{
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        throw std::runtime_error("cannot open the display DISPLAY names");
    int errorBase = 0;
    if (!XDamageQueryExtension(display_, &damageEventBase_, &errorBase))
        throw std::runtime_error("the display cannot report drawing (no DAMAGE extension)");
    const Window root = XDefaultRootWindow(display_);
    // This mask on the root reports the mapping, unmapping and destruction of its direct children,
    // which are the top-level windows. Both Run and AwaitUnmap depend on it.
    XSelectInput(display_, root, SubstructureNotifyMask);
    // Damage on the root covers drawing into every window on the screen.
    damage_ = XDamageCreate(display_, root, XDamageReportNonEmpty);
    // Waits until the server has handled the requests above, so watching is in force before a
    // program starts.
    XSync(display_, False);
}

FirstFrameWatch::~FirstFrameWatch()
{
    XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
}

// Waits for an event until the deadline; false means none came in time. XPending comes first
// because events may already sit in Xlib's own queue, where poll on the connection would not see
// them. Each poll lasts at most 20 ms, so the deadline is checked regularly on a silent display.
bool FirstFrameWatch::NextEvent(XEvent& event, Clock::time_point deadline)
{
    while (!XPending(display_)) {
        if (Clock::now() > deadline)
            return false;
        pollfd connection{XConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, 20);
    }
    XNextEvent(display_, &event);
    return true;
}

FirstFrameWatch::Start FirstFrameWatch::Run(const std::string& program)
{
    // Empties the damage region, then XSync with True throws away the queued events, so nothing
    // left from an earlier program is taken for this one's.
    XDamageSubtract(display_, damage_, None, None);
    XSync(display_, True);

    const Clock::time_point started = Clock::now();
    const pid_t child = SpawnQuietly(program);
    Window window = None;
    XEvent event;
    while (NextEvent(event, started + TimeLimit)) {
        // The time is taken before the pixels are fetched, so the cost of looking at the window is
        // not charged to the program.
        const Clock::time_point seen = Clock::now();
        if (event.type == MapNotify && event.xmap.event == XDefaultRootWindow(display_)) {
            window = event.xmap.window;
        } else if (event.type == damageEventBase_ + XDamageNotify) {
            // Damage is reported only when the region turns from empty to non-empty, so it has to
            // be emptied for another event to come. Doing so before the look at the pixels means
            // that anything drawn during the look raises a new event.
            XDamageSubtract(display_, damage_, None, None);
            if (window != None && HasContent(window)) {
                Start start{std::chrono::duration<double>(seen - started).count(), KillAndMeasurePeakMiB(child)};
                AwaitUnmap(window);
                return start;
            }
        }
    }
    KillAndMeasurePeakMiB(child);
    throw std::runtime_error(program + " showed no frame in time");
}

// The next program must not find this one's pixels still on the screen.
void FirstFrameWatch::AwaitUnmap(unsigned long window)
{
    XEvent event;
    const Clock::time_point deadline = Clock::now() + TimeLimit;
    while (NextEvent(event, deadline)) {
        // Either event will do: when a killed client's connection closes, the server destroys its
        // windows.
        if ((event.type == UnmapNotify && event.xunmap.window == window) ||
            (event.type == DestroyNotify && event.xdestroywindow.window == window))
            return;
    }
    throw std::runtime_error("a window outlived its program");
}

// A window holds a frame once its pixels are no longer all alike: a plain
// fill is the server clearing it, not the program drawing.
bool FirstFrameWatch::HasContent(unsigned long window)
{
    XWindowAttributes attributes{};
    // XGetImage on a window that is not viewable is a protocol error, which Xlib's default handler
    // answers by ending the process, so the state is checked first.
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool content = false;
    for (int y = 0; y < image->height && !content; ++y) {
        // One pixel that differs from the top left one is enough, and both loops stop there.
        for (int x = 0; x < image->width && !content; ++x)
            content = XGetPixel(image, x, y) != first;
    }
    XDestroyImage(image);
    return content;
}
