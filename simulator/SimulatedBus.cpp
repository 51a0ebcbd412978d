/*
 * Plays the driver's calls on a bench held in memory instead of on real hardware. Calls find their
 * board through BoardAt first, then check their arguments or the instrument, and answer with the
 * ibsta, iberr and ibcnt that a driver would leave behind. SendTo, ReceiveFrom and DeviceClear
 * share pending_, keyed by board and address: a send stores the instrument's reply there, receives
 * drain it piece by piece, and a clear drops it. A receive with no send before it therefore times
 * out. Delays set in the bench are slept on the caller's thread.
 */
#include "SimulatedBus.h"

#include "driver/GPIBBoardName.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>

namespace gpibsim {
namespace {

// Unless the bench says otherwise, ibfind hands out this plus the board number, which
// keeps every descriptor clear of -1.
constexpr int DescriptorBase = 0x100;
constexpr int HighestBoardNumber = 31;
// More addresses than a bus can hold (31 primary addresses, each alone or with one of
// 31 secondary ones): a list this long has lost its end marker.
constexpr std::size_t MaxSearchAddresses = 1024;

constexpr CallStatus Done{gpib::CMPL, 0, 0};

constexpr CallStatus Failed(int iberr)
{
    return {gpib::ERR, iberr, 0};
}

constexpr CallStatus TimedOut(int received)
{
    return {gpib::ERR | gpib::TIMO, gpib::EABO, received};
}

void Wait(Milliseconds delay)
{
    if (delay > Milliseconds::zero()) {
        std::this_thread::sleep_for(delay);
    }
}

}  // namespace

// The bus keeps the pointer, not a copy, so the bench has to stay alive until another one is put
// in place. Owed replies are keyed by numbers alone; without the clear, an instrument at the same
// address on the new bench would give the old one's answer.
void SimulatedBus::UseBench(const Bench* bench)
{
    bench_ = bench;
    pending_.clear();
}

const Board* SimulatedBus::BoardAt(int board) const
{
    return bench_ == nullptr ? nullptr : bench_->FindBoard(board);
}

BoardLookup SimulatedBus::FindBoard(const char* name) const
{
    const std::optional<std::uint64_t> number = gpib::BoardNumberIn(name);
    if (!number) {
        return {Failed(gpib::EDVR)};
    }
    // The range is checked before the cast, since a 64-bit number could otherwise be narrowed into
    // the number of a board that exists. A name without a board number gives EDVR, while a number
    // with no board behind it gives ENEB.
    const Board* board = *number > HighestBoardNumber ? nullptr : BoardAt(static_cast<int>(*number));
    if (board == nullptr) {
        return {Failed(gpib::ENEB)};
    }
    // A descriptor set in the bench wins; without one, board 2 gets 0x100 + 2 = 0x102.
    return {Done, board->descriptor.value_or(DescriptorBase + board->number)};
}

CallStatus SimulatedBus::InterfaceClear(int board) const
{
    const Board* found = BoardAt(board);
    if (found == nullptr) {
        return Failed(gpib::ENEB);
    }
    if (found->interfaceClearFails) {
        return Failed(gpib::ECIC);
    }
    return {gpib::CMPL | gpib::CIC | gpib::ATN, 0, 0};
}

ListenerSearch SimulatedBus::FindListeners(int board, const gpib::Address* addressList, gpib::Address* resultList,
                                           int limit) const
{
    ListenerSearch search;
    const Board* found = BoardAt(board);
    if (found == nullptr) {
        search.status = Failed(gpib::ENEB);
        return search;
    }
    if (addressList == nullptr || resultList == nullptr || limit <= 0) {
        search.status = Failed(gpib::EARG);
        return search;
    }
    // One address at a time, so that nothing past the end marker is ever touched.
    for (const gpib::Address* next = addressList; search.addressesRead.size() < MaxSearchAddresses; ++next) {
        const gpib::Address address = *next;
        if (address == gpib::AddressListEnd) {
            search.endFound = true;
            break;
        }
        search.addressesRead.push_back(address);
        Wait(found->searchDelay);
    }
    if (!search.endFound) {
        search.status = Failed(gpib::EARG);
        return search;
    }
    // The entries come from the bench as it lists them; the addresses asked about decide only the
    // delay and what addressesRead records. Entries past the limit are left out without an error:
    // five entries with a limit of 3 write three and report ibcnt 3.
    const std::vector<gpib::Address> entries = found->ListenerEntries();
    const std::size_t written = std::min(entries.size(), static_cast<std::size_t>(limit));
    std::copy_n(entries.begin(), written, resultList);
    search.status = {gpib::CMPL, 0, static_cast<int>(written)};
    return search;
}

CallStatus SimulatedBus::DeviceClear(int board, int address)
{
    const Board* found = BoardAt(board);
    if (found == nullptr) {
        return Failed(gpib::ENEB);
    }
    if (found->FindInstrument(address) == nullptr) {
        return Failed(gpib::ENOL);
    }
    // A cleared instrument forgets what it was about to say.
    pending_.erase({board, address});
    return Done;
}

CallStatus SimulatedBus::SendTo(int board, int address, const void* buffer, long count)
{
    const Board* found = BoardAt(board);
    if (found == nullptr) {
        return Failed(gpib::ENEB);
    }
    if (!gpib::UsableBuffer(buffer, count)) {
        return Failed(gpib::EARG);
    }
    const Instrument* instrument = found->FindInstrument(address);
    if (instrument == nullptr) {
        return Failed(gpib::ENOL);
    }
    if (instrument->sendFailure) {
        // A failed send also drops what was left of an earlier reply, so the next receive times
        // out instead of returning old text.
        pending_.erase({board, address});
        const SendFailure& failure = *instrument->sendFailure;
        return {failure.ibsta, failure.iberr, failure.ibcnt};
    }
    PendingReply reply;
    if (instrument->timeoutAfter) {
        // The cut is capped at the reply's length. For the reply "1.25", a timeoutAfter of 2
        // leaves "1." and one of 9 leaves all four bytes, in both cases with no END to follow.
        reply = {instrument->reply.substr(0, std::min(*instrument->timeoutAfter, instrument->reply.size())), false};
    } else {
        // An instrument with nothing to say never sends END either.
        reply = {instrument->reply, !instrument->reply.empty()};
    }
    // Assigning replaces an unread rest of the previous reply, so replies never queue up. The
    // bytes sent are not looked at: the instrument's reply is the same for each message.
    pending_[{board, address}] = std::move(reply);
    return {gpib::CMPL | gpib::CIC, 0, static_cast<int>(count)};
}

CallStatus SimulatedBus::ReceiveFrom(int board, int address, void* buffer, long count)
{
    const Board* found = BoardAt(board);
    if (found == nullptr) {
        return Failed(gpib::ENEB);
    }
    if (!gpib::UsableBuffer(buffer, count)) {
        return Failed(gpib::EARG);
    }
    const Instrument* instrument = found->FindInstrument(address);
    if (instrument == nullptr) {
        // A send to an absent instrument gives ENOL, but a receive can only time out. It does so
        // at once, because the wait is a setting of the instrument.
        return TimedOut(0);
    }
    const auto owed = pending_.find({board, address});
    if (owed == pending_.end()) {
        Wait(instrument->timeoutWait);
        return TimedOut(0);
    }
    Wait(instrument->replyDelay);
    PendingReply& reply = owed->second;
    const std::size_t received = std::min(reply.bytes.size(), static_cast<std::size_t>(count));
    std::memcpy(buffer, reply.bytes.data(), received);
    reply.bytes.erase(0, received);
    const int ibcnt = static_cast<int>(received);
    // A ten-byte reply read four bytes at a time returns 4, 4 and 2 bytes, and only the last
    // receive carries END. An eight-byte reply ends with the second receive, as END comes with the
    // last byte and needs no extra call.
    if (!reply.bytes.empty()) {
        // The buffer is full; the rest waits for the next receive.
        return {gpib::CMPL | gpib::CIC, 0, ibcnt};
    }
    // The flag is copied out first because erase destroys the entry that reply refers to.
    const bool endFollows = reply.endFollows;
    pending_.erase(owed);
    if (endFollows) {
        return {gpib::CMPL | gpib::END | gpib::CIC, 0, ibcnt};
    }
    Wait(instrument->timeoutWait);
    return TimedOut(ibcnt);
}

CallStatus SimulatedBus::ReadStatusByte(int board, int address, short* statusByte) const
{
    const Board* found = BoardAt(board);
    if (found == nullptr) {
        return Failed(gpib::ENEB);
    }
    if (statusByte == nullptr) {
        return Failed(gpib::EARG);
    }
    if (found->FindInstrument(address) == nullptr) {
        return Failed(gpib::ENOL);
    }
    // Simulated instruments never request service.
    *statusByte = 0;
    return Done;
}

CallStatus SimulatedBus::WaitForServiceRequest(int board, short* serviceRequested) const
{
    if (BoardAt(board) == nullptr) {
        return Failed(gpib::ENEB);
    }
    if (serviceRequested == nullptr) {
        return Failed(gpib::EARG);
    }
    *serviceRequested = 0;
    return Done;
}

}  // namespace gpibsim
