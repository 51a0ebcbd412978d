#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace gpibsim {

// How the simulated adapter behaves: which board of the bench it plays, which
// dialect it speaks and which of a real adapter's habits it shows.
struct AdapterOptions {
    int board = 0;
    // With the listener search command "++fndl" and a version that says so,
    // or without it, as plain adapters are.
    bool listenerSearch = true;
    // Input swallowed after the first byte arrives, as an Arduino board's
    // boot loader does after the port is opened.
    std::chrono::milliseconds startupDelay{0};
    bool loseFirstCommand = false;
    // Slept before every reply the adapter sends.
    std::chrono::milliseconds latency{0};
    // Replies never followed by the end marker, as if END never came.
    bool noEnd = false;
    // The adapter disappears halfway through its first reply to a read.
    bool vanishMidReply = false;
    // Every line received is appended here.
    std::string logPath;
};

// The options of the command line, or nothing with `error` set.
std::optional<AdapterOptions> ParseAdapterOptions(const std::vector<std::string>& arguments, std::string& error);

inline constexpr const char* AdapterUsage =
    "usage: gpibsim-adapter [--board N] [--dialect ar488|plain] [--startup-delay MS] [--lose-first]\n"
    "                       [--latency MS] [--no-end] [--vanish-mid-reply] [--log FILE]\n";

}  // namespace gpibsim
