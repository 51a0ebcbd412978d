#include "AdapterBoard.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <thread>
#include <vector>

namespace adapter {
namespace {

using std::chrono::milliseconds;

constexpr int HighestPrimaryAddress = 30;
constexpr int FirstSecondaryAddress = 0x60;
constexpr int LastSecondaryAddress = 0x7E;
// Read time-outs the adapters accept: up to 3 s on every adapter, up to 32 s on
// those with the listener search command.
constexpr long long LongestPlainTimeout = 3000;
constexpr long long LongestTimeout = 32000;
// How long an adapter's own listener search may take: it asks all 31
// addresses, some of them with their secondary addresses.
constexpr milliseconds ListenerSearchWait{10000};
// More addresses than a bus can hold: a list this long has lost its end marker.
constexpr std::size_t MaxSearchAddresses = 1024;
// After the version has answered, earlier requests may still be answered late.
constexpr milliseconds WakeQuiet{100};
constexpr milliseconds ServiceRequestPoll{10};

constexpr int Done = gpib::CMPL | gpib::CIC;

constexpr gpib::StatusCells Failed(int iberr)
{
    return {gpib::ERR | gpib::CIC, iberr, 0};
}

long long InMilliseconds(Clock::duration span)
{
    return std::chrono::duration_cast<milliseconds>(span).count();
}

// "5" or "5 97" for a driver address, or nothing for one the bus cannot carry.
std::optional<std::string> AddressText(int address)
{
    const int primary = address & 0xFF;
    const int secondary = (address >> 8) & 0xFF;
    if (address < 0 || address > 0xFFFF || primary > HighestPrimaryAddress ||
        (secondary != 0 && (secondary < FirstSecondaryAddress || secondary > LastSecondaryAddress))) {
        return std::nullopt;
    }
    std::string text = std::to_string(primary);
    if (secondary != 0) {
        text += " " + std::to_string(secondary);
    }
    return text;
}

std::optional<int> NumberIn(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// The listeners of an adapter's own search, "3,5:1,11", as driver addresses;
// a secondary address may come as 0..30 or as its bus value 96..126.
std::vector<gpib::Address> ListenersIn(std::string_view reply)
{
    std::vector<gpib::Address> found;
    std::size_t begin = 0;
    while (begin < reply.size()) {
        const std::size_t end = std::min(reply.find(',', begin), reply.size());
        std::string_view entry = reply.substr(begin, end - begin);
        begin = end + 1;
        while (!entry.empty() && entry.front() == ' ') {
            entry.remove_prefix(1);
        }
        while (!entry.empty() && entry.back() == ' ') {
            entry.remove_suffix(1);
        }
        const std::size_t colon = entry.find(':');
        const std::optional<int> primary = NumberIn(entry.substr(0, colon));
        std::optional<int> secondary = 0;
        if (colon != std::string_view::npos) {
            secondary = NumberIn(entry.substr(colon + 1));
            if (secondary && *secondary <= HighestPrimaryAddress) {
                *secondary += FirstSecondaryAddress;
            }
        }
        if (!primary || !secondary || !AddressText(*primary | (*secondary << 8))) {
            continue;
        }
        found.push_back(static_cast<gpib::Address>(*primary | (*secondary << 8)));
    }
    return found;
}

}  // namespace

Timing TimingFromEnvironment()
{
    Timing timing;
    if (const char* chosen = std::getenv("VOSTREL_ADAPTER_TIMEOUT")) {
        const std::optional<int> value = NumberIn(chosen);
        if (value && *value > 0 && *value <= LongestTimeout) {
            timing.readTimeout = milliseconds(*value);
        }
    }
    return timing;
}

AdapterBoard::AdapterBoard(std::unique_ptr<SerialPort> port, const std::string& portName, const Timing& timing)
    : link_(std::move(port), portName), timing_(timing)
{ }

std::unique_ptr<AdapterBoard> AdapterBoard::Open(const std::string& portName, const Timing& timing, std::string& why)
{
    SerialPort::Opened opened = SerialPort::Open(portName);
    switch (opened.failure) {
    case OpenFailure::None:
        break;
    case OpenFailure::Missing:
        why = "no such port (" + opened.reason + ")";
        return nullptr;
    case OpenFailure::Busy:
        why = "busy: another program has the port open (" + opened.reason + ")";
        return nullptr;
    case OpenFailure::Forbidden:
        why = "permission denied: join the group dialout (sudo adduser $USER dialout) and log in again";
        return nullptr;
    case OpenFailure::Other:
        why = "cannot be used as a serial port (" + opened.reason + ")";
        return nullptr;
    }
    std::unique_ptr<AdapterBoard> board(new AdapterBoard(std::move(opened.port), portName, timing));
    // Opening resets an Arduino board, which then misses what it is sent for a
    // while; the version is asked again until it answers.
    const Clock::time_point deadline = Clock::now() + timing.wakeLimit;
    std::optional<std::string> version;
    while (!version && !board->Gone() && Clock::now() < deadline && board->link_.Send("++ver")) {
        version = board->link_.ReadLine(std::min(timing.wakeRetry, deadline - Clock::now()));
        if (version && version->empty()) {
            version.reset();
        }
    }
    if (!version) {
        why = board->Gone() ? "went away while it was being opened"
                            : "no answer to \"++ver\" within " + std::to_string(InMilliseconds(timing.wakeLimit)) +
                                  " ms: no adapter, or one that does not speak the \"++\" protocol";
        return nullptr;
    }
    // A device that never stops sending is no adapter waiting for commands.
    if (!board->link_.DrainFor(WakeQuiet, Clock::now() + timing.wakeLimit)) {
        why = "sends without a pause: no adapter that speaks the \"++\" protocol";
        return nullptr;
    }
    board->version_ = *version;
    board->listenerSearch_ = version->find("AR488") != std::string::npos;
    if (!board->Setup()) {
        why = "went away while it was being set up";
        return nullptr;
    }
    return board;
}

bool AdapterBoard::Setup()
{
    const long long longest = listenerSearch_ ? LongestTimeout : LongestPlainTimeout;
    timing_.readTimeout = milliseconds(std::min(longest, InMilliseconds(timing_.readTimeout)));
    // Settings first kept out of the adapter's flash, then: controller, no
    // read after every write, END with the last byte, nothing appended to the
    // data, and a marker after a reply that ended with END.
    for (const std::string& line : {std::string("++savecfg 0"), std::string("++mode 1"), std::string("++auto 0"),
                                    std::string("++eoi 1"), std::string("++eos 3"), std::string("++eot_enable 1"),
                                    "++eot_char " + std::to_string(static_cast<int>(EndMarker)),
                                    "++read_tmo_ms " + std::to_string(InMilliseconds(timing_.readTimeout))}) {
        if (!link_.Send(line)) {
            return false;
        }
    }
    return true;
}

gpib::StatusCells AdapterBoard::Outcome(gpib::StatusCells done) const
{
    // What reached the instrument before the port went away is unknown.
    if (link_.Gone()) {
        return {gpib::ERR, gpib::EDVR, 0};
    }
    return done;
}

bool AdapterBoard::Address(int address)
{
    const std::optional<std::string> text = AddressText(address);
    return text && link_.Send("++addr " + *text);
}

std::optional<int> AdapterBoard::Poll(int address, Clock::duration timeout)
{
    const std::optional<std::string> text = AddressText(address);
    // The adapter says nothing when no device answers its poll; the version
    // asked right behind it comes once the poll is over, so the bridge never
    // waits longer than the adapter does.
    link_.ForgetInput();
    if (!text || !link_.Send("++spoll " + *text) || !link_.Send("++ver")) {
        return std::nullopt;
    }
    std::optional<int> status;
    while (const std::optional<std::string> line = link_.ReadLine(timeout + timing_.grace)) {
        if (*line == version_) {
            break;
        }
        if (!status) {
            status = NumberIn(*line);
        }
    }
    return status;
}

gpib::StatusCells AdapterBoard::InterfaceClear()
{
    link_.Send("++ifc");
    return Outcome({Done | gpib::ATN, 0, 0});
}

gpib::StatusCells AdapterBoard::FindListeners(const gpib::Address* addressList, gpib::Address* resultList, int limit)
{
    if (addressList == nullptr || resultList == nullptr || limit <= 0) {
        return Failed(gpib::EARG);
    }
    std::vector<gpib::Address> asked;
    for (const gpib::Address* next = addressList; *next != gpib::AddressListEnd; ++next) {
        if (asked.size() == MaxSearchAddresses) {
            return Failed(gpib::EARG);
        }
        asked.push_back(*next);
    }
    std::vector<gpib::Address> found;
    if (listenerSearch_) {
        link_.ForgetInput();
        link_.Send("++fndl");
        const std::optional<std::string> reply = link_.ReadLine(ListenerSearchWait + timing_.grace);
        // A device counts when its own address was asked for, or its primary
        // address alone.
        for (const gpib::Address listener : ListenersIn(reply.value_or(""))) {
            if (std::ranges::find(asked, listener) != asked.end() ||
                std::ranges::find(asked, listener & 0xFF) != asked.end()) {
                found.push_back(listener);
            }
        }
    } else {
        // No search command: a serial poll of every address with a short
        // time-out, any answer meaning that a device is there.
        link_.Send("++read_tmo_ms " + std::to_string(InMilliseconds(timing_.pollTimeout)));
        for (const gpib::Address address : asked) {
            if (static_cast<int>(found.size()) < limit && AddressText(address) && Poll(address, timing_.pollTimeout)) {
                found.push_back(address);
            }
        }
        link_.Send("++read_tmo_ms " + std::to_string(InMilliseconds(timing_.readTimeout)));
    }
    const std::size_t written = std::min(found.size(), static_cast<std::size_t>(limit));
    std::copy_n(found.begin(), written, resultList);
    return Outcome({Done, 0, static_cast<int>(written)});
}

gpib::StatusCells AdapterBoard::DeviceClear(int address)
{
    if (!AddressText(address)) {
        return Failed(gpib::EARG);
    }
    unread_.erase(address);
    Address(address);
    link_.Send("++clr");
    return Outcome({Done, 0, 0});
}

gpib::StatusCells AdapterBoard::Send(int address, const void* buffer, long count, int endMode)
{
    if (!AddressText(address) || !gpib::UsableBuffer(buffer, count)) {
        return Failed(gpib::EARG);
    }
    unread_.erase(address);
    std::string line = EscapedData({static_cast<const char*>(buffer), static_cast<std::size_t>(count)});
    if (endMode == gpib::NLend) {
        line += EscapedData("\n");
    }
    Address(address);
    // Without END the adapter must be told so for this one line.
    const bool withoutEnd = endMode == 0;
    if (withoutEnd) {
        link_.Send("++eoi 0");
    }
    link_.Send(line);
    if (withoutEnd) {
        link_.Send("++eoi 1");
    }
    return Outcome({Done, 0, static_cast<int>(count)});
}

gpib::StatusCells AdapterBoard::Receive(int address, void* buffer, long count)
{
    if (!AddressText(address) || !gpib::UsableBuffer(buffer, count)) {
        return Failed(gpib::EARG);
    }
    auto kept = unread_.find(address);
    if (kept == unread_.end()) {
        Address(address);
        link_.ForgetInput();
        link_.Send("++read eoi");
        kept = unread_.emplace(address, link_.ReadReply(timing_.readTimeout + timing_.grace)).first;
    }
    AdapterLink::Reply& reply = kept->second;
    const std::size_t received = std::min(reply.bytes.size(), static_cast<std::size_t>(count));
    std::memcpy(buffer, reply.bytes.data(), received);
    reply.bytes.erase(0, received);
    const int ibcnt = static_cast<int>(received);
    if (Gone()) {
        // The bytes that came before the port went away are in the buffer.
        return {gpib::ERR, gpib::EDVR, ibcnt};
    }
    if (!reply.bytes.empty()) {
        // The buffer is full; the rest waits for the next receive.
        return Outcome({Done, 0, ibcnt});
    }
    const bool end = reply.end;
    unread_.erase(kept);
    if (end) {
        return Outcome({Done | gpib::END, 0, ibcnt});
    }
    return Outcome({gpib::ERR | gpib::TIMO | Done, gpib::EABO, ibcnt});
}

gpib::StatusCells AdapterBoard::ReadStatusByte(int address, short* statusByte)
{
    if (statusByte == nullptr || !AddressText(address)) {
        return Failed(gpib::EARG);
    }
    const std::optional<int> status = Poll(address, timing_.readTimeout);
    if (!status) {
        return Outcome(Failed(gpib::ENOL));
    }
    *statusByte = static_cast<short>(*status);
    return Outcome({Done, 0, 0});
}

gpib::StatusCells AdapterBoard::WaitSRQ(short* serviceRequested)
{
    if (serviceRequested == nullptr) {
        return Failed(gpib::EARG);
    }
    const Clock::time_point deadline = Clock::now() + timing_.readTimeout;
    for (;;) {
        link_.ForgetInput();
        if (!link_.Send("++srq")) {
            break;
        }
        const std::optional<std::string> line = link_.ReadLine(timing_.grace);
        if (line && *line == "1") {
            *serviceRequested = 1;
            return Outcome({Done | gpib::SRQI, 0, 0});
        }
        if (Gone() || Clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(ServiceRequestPoll);
    }
    *serviceRequested = 0;
    return Outcome({Done | gpib::TIMO, 0, 0});
}

}  // namespace adapter
