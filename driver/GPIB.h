#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The GPIB driver layer: the driver library bound at run time, and the few bus
// operations the explorer needs. Everything here runs on the user-interface
// thread and blocks while the driver works; a query may hand its driver calls
// to a helper thread while the user-interface thread waits for them, so that
// the driver is never called from two threads at once.

// A command and then its reply: 101 8-bit characters, the text from index 0,
// then zero characters. A value type, passed and copied whole.
using TGPIBBuffer = std::array<char, 101>;

// The result of a listener search: 32 device addresses, 0 meaning no entry.
using TListenerList = std::array<std::int16_t, 32>;

// A buffer holding `text` (at most 100 characters) followed by zeros.
constexpr TGPIBBuffer MakeGPIBBuffer(std::string_view text)
{
    TGPIBBuffer buffer{};
    for (std::size_t i = 0; i < text.size() && i < buffer.size() - 1; ++i)
        buffer[i] = text[i];
    return buffer;
}

// Loads the driver library and resolves its twelve exports. On failure it shows
// an error box and ends the program, so it returns only with the library bound.
void LoadGPIB();

// Binds the driver (LoadGPIB) and sends an interface clear on board 0; when the
// clear fails it shows the notice "No GPIB devices found." and returns anyway.
// Called once per run, before the tree is first built.
void InitGPIB();

// While bound: takes interface board 0 offline and releases the library, for
// good. Otherwise it does nothing.
void CloseGPIB();

// Reports the failed driver call that came just before it in four error boxes
// built from the driver's status cells, then takes interface 0 offline,
// releases the library and ends the program.
[[noreturn]] void GPIBError(const std::string& message);

// What the driver's ibfind gives for the board named "GPIB" + board; -1 means
// there is no such board.
std::int32_t FindBoard(std::int32_t board);

// The addresses 1 to 32 that answer as listeners on the board, from the first
// entry on; the other entries are 0.
TListenerList FindDevices(std::int32_t board);

// What the caller of a query does when the reply is slow in coming: once
// `patience` has passed without it, `notice` runs on the caller's thread while
// the query goes on. A failed send runs it before the error report, if it has
// not run yet.
struct TSlowReply {
    std::chrono::milliseconds patience{};
    std::function<void()> notice;
};

// Clears the device, sends it the command (all 100 bytes, end mode newline with
// END) and returns its reply, up to the first zero byte. A failed send ends the
// program through GPIBError, on the caller's thread, and does not return.
// With a `slow` notice the driver calls run on a helper thread while the
// caller waits.
std::string QueryDevice(std::int32_t board, std::uint16_t address, TGPIBBuffer command, const TSlowReply& slow = {});
