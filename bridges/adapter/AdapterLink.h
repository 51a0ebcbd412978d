#pragma once

#include "SerialPort.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace adapter {

// The byte the adapter is told to append when the instrument ended its reply
// with END; a reply that times out has none. A reply byte of this value can
// therefore end a reply early: it is ASCII's own end-of-transmission, which
// text replies do not carry.
inline constexpr char EndMarker = '\x04';

// The data of a send as the adapter wants it in a line: CR, LF, ESC and '+'
// each behind an ESC, every other byte as it is.
std::string EscapedData(std::string_view data);

// The line protocol over one serial port: commands out, reply lines and reply
// bytes in, every read bounded by a deadline. Once the port has gone away every
// call fails at once.
class AdapterLink {
public:
    AdapterLink(std::unique_ptr<SerialPort> port, std::string portName);

    const std::string& PortName() const { return portName_; }
    bool Gone() const { return gone_; }

    // Writes `line` and the line end; false once the port is gone.
    bool Send(std::string_view line);

    // The next reply line without its line end, or nothing when no whole line
    // came within `wait` or the port went away.
    std::optional<std::string> ReadLine(Clock::duration wait);

    // Reply bytes up to the end marker, or up to a pause of `silence` after
    // the last byte (the adapter gave up waiting for the instrument).
    struct Reply {
        std::string bytes;
        bool end = false;
    };
    Reply ReadReply(Clock::duration silence);

    // Drops input that came late for an earlier exchange, before one that
    // waits for a reply.
    void ForgetInput();

    // Reads and drops input until none has come for `quiet`; false when input
    // still kept coming at `limit`.
    bool DrainFor(Clock::duration quiet, Clock::time_point limit);

private:
    // Reads more input into pending_ until `deadline`; false when none came.
    bool Fill(Clock::time_point deadline);

    std::unique_ptr<SerialPort> port_;
    std::string portName_;
    std::string pending_;
    bool gone_ = false;
};

}  // namespace adapter
