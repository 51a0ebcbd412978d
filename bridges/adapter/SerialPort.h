#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace adapter {

using Clock = std::chrono::steady_clock;

// Why a port could not be opened, in the terms a user can act on.
enum class OpenFailure { None, Missing, Busy, Forbidden, Other };

// One serial port, raw 8N1, opened for this process alone. Each platform has a
// source of its own (termios on POSIX, the COM functions on Windows); nothing
// above this header knows which.
class SerialPort {
public:
    struct Opened {
        std::unique_ptr<SerialPort> port;
        OpenFailure failure = OpenFailure::None;
        std::string reason;  // the system's own words when the open failed
    };

    // Opens `name` (a device path, or COM<n> on Windows).
    static Opened Open(const std::string& name);

    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Writes all of `bytes`; false once the port has gone away.
    bool Write(std::string_view bytes);

    struct Read {
        std::size_t count = 0;
        bool gone = false;
    };
    // Reads what has arrived, at most `size` bytes, waiting until `deadline` for
    // the first one; a count of 0 means nothing came in time.
    Read ReadSome(char* buffer, std::size_t size, Clock::time_point deadline);

    // Drops whatever input has arrived and not been read.
    void DiscardInput();

private:
    struct Native;
    explicit SerialPort(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
};

}  // namespace adapter
