/*
 * Plays a serial GPIB adapter on top of the simulated bus. Heard gathers bytes into lines,
 * LineHeard sorts them into commands and data, and both act on the bus at the address last set
 * with "++addr". Data lines become sends, and "++read" fetches the reply they left. Everything
 * runs on the caller's thread, waits included, so Heard returns only after the replies to its
 * bytes have been written.
 */
#include "SimulatedAdapter.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace gpibsim {
namespace {

constexpr const char* SearchingVersion = "AR488 GPIB controller, ver. 0.51.09 (simulated)";
constexpr const char* PlainVersion = "GPIB-USB controller version 6.1 (simulated)";
constexpr const char* LineEnd = "\r\n";
constexpr char Escape = '\x1B';
constexpr int FirstSecondaryAddress = 0x60;
constexpr int HighestPrimaryAddress = 30;

// Splits at blanks and drops words that don't start with a number or that overflow, so "9 96"
// gives 9 and 96. Double blanks yield an empty word, which is skipped.
std::vector<int> Numbers(std::string_view text)
{
    std::vector<int> numbers;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        int value = 0;
        if (!word.empty() && std::from_chars(word.data(), word.data() + word.size(), value).ec == std::errc()) {
            numbers.push_back(value);
        }
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    }
    return numbers;
}

}  // namespace

SimulatedAdapter::SimulatedAdapter(AdapterOptions options, Writer toHost)
    : options_(std::move(options)), toHost_(std::move(toHost))
{
    if (!options_.logPath.empty()) {
        log_.open(options_.logPath, std::ios::app);
    }
}

// Bus calls go through here so that each sees the current bench. UseBench is called only on a
// change, because it drops the replies still owed between a send and its read.
SimulatedBus& SimulatedAdapter::Bus()
{
    if (watcher_.Refresh()) {
        bus_.UseBench(watcher_.Current());
    }
    return bus_;
}

void SimulatedAdapter::Log(std::string_view prefix, std::string_view raw)
{
    if (!log_.is_open()) {
        return;
    }
    std::string line(prefix);
    for (const char byte : raw) {
        const auto code = static_cast<unsigned char>(byte);
        // The backslash is written as \x5C, so an escape in the log can't be mistaken for text
        // that was received. Going through unsigned char keeps a byte such as 0xFF from being
        // printed as a negative int.
        if (code >= 0x20 && code < 0x7F && byte != '\\') {
            line.push_back(byte);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", code);
            line += hex;
        }
    }
    // Flushed line by line, so the log is complete even when Read ends the process with _Exit,
    // which does not flush streams.
    log_ << line << '\n' << std::flush;
}

void SimulatedAdapter::Heard(std::string_view bytes)
{
    const Clock::time_point now = Clock::now();
    if (!firstByte_) {
        firstByte_ = now;
    }
    // The delay runs from the first byte, and a chunk is kept or lost as a whole by its arrival.
    // With 2000 ms, bytes arriving at 0 and 1500 ms are lost and those at 2000 ms count.
    if (now < *firstByte_ + options_.startupDelay) {
        Log("lost ", bytes);
        return;
    }
    for (const char byte : bytes) {
        // An escaped byte is taken literally, so ESC and a carriage return put the return into the
        // data instead of ending the line. The state is a member because ESC and its byte may come
        // in separate calls.
        if (escaped_) {
            raw_.push_back(byte);
            data_.push_back(byte);
            escaped_ = false;
        } else if (byte == Escape) {
            raw_.push_back(byte);
            escaped_ = true;
        } else if (byte == '\r' || byte == '\n') {
            // After "\r\n" the second character finds an empty line, which is skipped here.
            if (!raw_.empty()) {
                LineHeard();
            }
            raw_.clear();
            data_.clear();
        } else {
            raw_.push_back(byte);
            data_.push_back(byte);
        }
    }
}

void SimulatedAdapter::LineHeard()
{
    if (options_.loseFirstCommand && !firstLineLost_) {
        firstLineLost_ = true;
        Log("lost ", raw_);
        return;
    }
    Log("", raw_);
    // A command is a line that begins with "++" unescaped.
    if (raw_.starts_with("++")) {
        const std::string_view text = std::string_view(raw_).substr(2);
        const std::size_t blank = text.find(' ');
        Command(text.substr(0, blank), blank == std::string_view::npos ? "" : text.substr(blank + 1));
    } else {
        DataLine(std::move(data_));
    }
}

void SimulatedAdapter::Command(std::string_view command, std::string_view arguments)
{
    const std::vector<int> numbers = Numbers(arguments);
    const int first = numbers.empty() ? 0 : numbers.front();
    if (command == "ver") {
        Reply(std::string(options_.listenerSearch ? SearchingVersion : PlainVersion) + LineEnd);
    } else if (command == "addr" && !numbers.empty()) {
        // The secondary address is reset when it isn't given: "++addr 9 96" followed by "++addr 9"
        // addresses primary 9 alone.
        primary_ = first;
        secondary_ = numbers.size() > 1 ? numbers[1] : 0;
    } else if (command == "addr") {
        Reply(std::to_string(primary_) + LineEnd);
    } else if (command == "eoi") {
        endWithLast_ = first != 0;
    } else if (command == "eos") {
        appended_ = first;
    } else if (command == "eot_enable") {
        markerEnabled_ = first != 0;
    } else if (command == "eot_char") {
        marker_ = static_cast<char>(first);
    } else if (command == "read_tmo_ms" && first > 0) {
        // A zero or missing value leaves the time-out as it was.
        readTimeout_ = std::chrono::milliseconds(first);
    } else if (command == "ifc") {
        Bus().InterfaceClear(options_.board);
    } else if (command == "clr") {
        Bus().DeviceClear(options_.board, Address());
    } else if (command == "read") {
        Read();
    } else if (command == "spoll") {
        SerialPoll(arguments);
    } else if (command == "srq") {
        Reply(std::string("0") + LineEnd);
    } else if (command == "fndl" && options_.listenerSearch) {
        SearchListeners();
    }
    // Everything else (mode, auto, savecfg, and what this adapter does not
    // know) changes nothing that the bench can show.
}

int SimulatedAdapter::Address() const
{
    // Packs primary into the low byte and secondary into the next: 9 and 96 give 9 + 96 * 256 =
    // 24585.
    return primary_ | (secondary_ << 8);
}

void SimulatedAdapter::DataLine(std::string data)
{
    static constexpr const char* Appended[] = {"\r\n", "\r", "\n", ""};
    // Also guards the array index, as "++eos" stores whatever number it is given. Outside 0 to 3
    // nothing is appended.
    if (appended_ >= 0 && appended_ <= 3) {
        data += Appended[appended_];
    }
    if (!data.empty()) {
        Bus().SendTo(options_.board, Address(), data.data(), static_cast<long>(data.size()));
    }
}

void SimulatedAdapter::Read()
{
    std::string reply(65536, '\0');
    const Clock::time_point asked = Clock::now();
    const CallStatus status =
        Bus().ReceiveFrom(options_.board, Address(), reply.data(), static_cast<long>(reply.size()));
    reply.resize(static_cast<std::size_t>(status.ibcnt));
    const bool end = (status.ibsta & gpib::END) != 0 && !options_.noEnd;
    // Counted from the moment of asking: with a time-out of 1200 ms, a stall of 300 ms leaves 900
    // ms to sleep, and one of 2000 ms leaves none. A reply that fills the buffer with more to come
    // has no END either and waits here too.
    if (!end) {
        // The adapter waits for more until its own time-out runs out, which
        // the instrument's stall may already have used up.
        std::this_thread::sleep_until(asked + readTimeout_);
    }
    if (options_.vanishMidReply && !repliedOnce_) {
        // Half is rounded down, so a reply of five bytes sends two before the process ends.
        Reply(reply.substr(0, reply.size() / 2));
        std::_Exit(0);
    }
    repliedOnce_ = true;
    // The marker tells the host that END was seen, so a reply cut short by a time-out goes out
    // without it.
    if (end && markerEnabled_) {
        reply.push_back(marker_);
    }
    Reply(reply);
}

void SimulatedAdapter::SerialPoll(std::string_view arguments)
{
    const std::vector<int> numbers = Numbers(arguments);
    // An address given here serves this poll only; the one set by "++addr" stays.
    const int address = numbers.empty() ? Address() : numbers[0] | ((numbers.size() > 1 ? numbers[1] : 0) << 8);
    short statusByte = 0;
    const CallStatus status = Bus().ReadStatusByte(options_.board, address, &statusByte);
    if ((status.ibsta & gpib::ERR) != 0) {
        // Nobody answered: the adapter gives up after its time-out and says nothing.
        std::this_thread::sleep_for(readTimeout_);
        return;
    }
    Reply(std::to_string(statusByte) + LineEnd);
}

void SimulatedAdapter::SearchListeners()
{
    std::vector<gpib::Address> asked;
    for (int address = 1; address <= HighestPrimaryAddress; ++address) {
        asked.push_back(static_cast<gpib::Address>(address));
    }
    asked.push_back(gpib::AddressListEnd);
    // Room for 31 entries, one for each address asked and one for the marker; FindListeners writes
    // no more than that.
    std::vector<gpib::Address> found(asked.size(), 0);
    const ListenerSearch search =
        Bus().FindListeners(options_.board, asked.data(), found.data(), static_cast<int>(found.size()));
    std::string reply;
    // A failed search reports ibcnt 0, so the host gets just the line end, the same as for a bus
    // with no listeners.
    for (int k = 0; k < search.status.ibcnt; ++k) {
        const int primary = found[static_cast<std::size_t>(k)] & 0xFF;
        const int secondary = found[static_cast<std::size_t>(k)] >> 8;
        const bool secondaryValid = secondary >= FirstSecondaryAddress && secondary <= FirstSecondaryAddress + 30;
        // Entries that are no valid bus address are left out. The entry 0x6209 has primary 9 and
        // secondary 0x62 and is reported as "9:2", while 0x0009 is reported as "9".
        if (primary == 0 || primary > HighestPrimaryAddress || (secondary != 0 && !secondaryValid)) {
            continue;
        }
        reply += (reply.empty() ? "" : ",") + std::to_string(primary);
        if (secondary != 0) {
            reply += ":" + std::to_string(secondary - FirstSecondaryAddress);
        }
    }
    Reply(reply + LineEnd);
}

void SimulatedAdapter::Reply(std::string_view bytes)
{
    std::this_thread::sleep_for(options_.latency);
    toHost_(bytes);
}

}  // namespace gpibsim
