/*
 * Trades command lines and raw reply bytes with an adapter over one serial port. Input passes
 * through one buffer, pending_: Fill appends what the port delivers and the readers cut their part
 * from its front, so bytes behind a line or an end marker wait for the next read. A failed write
 * or read sets gone_ for good, after which Send and Fill no longer touch the port.
 */
#include "AdapterLink.h"

#include <algorithm>
#include <thread>

namespace adapter {
namespace {

// An adapter has no flow control and a small input buffer (64 bytes on some):
// a longer line goes out in pieces with a pause between them.
constexpr std::size_t BufferedBytes = 64;
constexpr std::size_t Piece = 32;
constexpr auto PiecePause = std::chrono::milliseconds(1);

}  // namespace

std::string EscapedData(std::string_view data)
{
    std::string escaped;
    escaped.reserve(data.size() + data.size() / 8 + 2);
    for (const char byte : data) {
        if (byte == '\r' || byte == '\n' || byte == '\x1B' || byte == '+') {
            escaped.push_back('\x1B');
        }
        escaped.push_back(byte);
    }
    return escaped;
}

AdapterLink::AdapterLink(std::unique_ptr<SerialPort> port, std::string portName)
    : port_(std::move(port)), portName_(std::move(portName))
{ }

bool AdapterLink::Send(std::string_view line)
{
    if (gone_) {
        return false;
    }
    std::string bytes(line);
    bytes.push_back('\n');
    // The size counts the line end: 64 bytes go out in one write, 65 as 32, 32 and 1.
    const std::size_t piece = bytes.size() > BufferedBytes ? Piece : bytes.size();
    for (std::size_t begin = 0; begin < bytes.size() && !gone_; begin += piece) {
        if (begin > 0) {
            std::this_thread::sleep_for(PiecePause);
        }
        gone_ = !port_->Write(std::string_view(bytes).substr(begin, piece));
    }
    return !gone_;
}

bool AdapterLink::Fill(Clock::time_point deadline)
{
    if (gone_) {
        return false;
    }
    char chunk[512];
    // A port may return empty-handed a little before the deadline; only the
    // deadline itself ends the wait.
    do {
        const SerialPort::Read got = port_->ReadSome(chunk, sizeof chunk, deadline);
        gone_ = got.gone;
        if (got.count > 0) {
            pending_.append(chunk, got.count);
            return true;
        }
    } while (!gone_ && Clock::now() < deadline);
    return false;
}

std::optional<std::string> AdapterLink::ReadLine(Clock::duration wait)
{
    // Fixed once, so a line that trickles in gets `wait` in all, not per chunk; a part left at the
    // deadline stays in pending_ for the next call.
    const Clock::time_point deadline = Clock::now() + wait;
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return line;
        }
        if (!Fill(deadline)) {
            return std::nullopt;
        }
    }
}

AdapterLink::Reply AdapterLink::ReadReply(Clock::duration silence)
{
    Reply reply;
    for (;;) {
        // The marker is one byte, so no read can split it and pending_ can be emptied after each
        // search.
        const std::size_t marker = pending_.find(EndMarker);
        if (marker != std::string::npos) {
            reply.bytes += pending_.substr(0, marker);
            pending_.erase(0, marker + 1);
            reply.end = true;
            return reply;
        }
        reply.bytes += pending_;
        pending_.clear();
        // The wait starts anew after each chunk: it bounds a pause, not the length of the whole
        // reply.
        if (!Fill(Clock::now() + silence)) {
            return reply;
        }
    }
}

void AdapterLink::ForgetInput()
{
    pending_.clear();
    if (!gone_) {
        port_->DiscardInput();
    }
}

bool AdapterLink::DrainFor(Clock::duration quiet, Clock::time_point limit)
{
    pending_.clear();
    bool wentQuiet = false;
    // Another round starts only if a whole `quiet` still fits before `limit`: with 50 ms and a
    // limit at 200 ms, input at 160 ms ends the loop as not quiet.
    for (Clock::time_point until = Clock::now() + quiet; until <= limit; until = Clock::now() + quiet) {
        if (!Fill(until)) {
            wentQuiet = true;
            break;
        }
        pending_.clear();
    }
    ForgetInput();
    return wentQuiet;
}

}  // namespace adapter
