// A GPIB-32.DLL for the fuzz targets: the twelve exports the program binds,
// answering from the script a target hands over. It uses all of the memory the
// program promises in each call, the whole address list up to its end marker
// and every byte of a send, and it is built with AddressSanitizer, so a buffer
// shorter than promised is caught here.

#include "HostileDriverScript.h"
#include "driver/GPIBLibraryExport.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

extern "C" {
GPIB_LIBRARY_EXPORT int user_ibsta = 0;
GPIB_LIBRARY_EXPORT int user_iberr = 0;
GPIB_LIBRARY_EXPORT int user_ibcnt = 0;
}

namespace {

THostileDriverScript* followed = nullptr;

// Records the call and sets the cells it leaves: the script's, or those of a
// call that completed after moving `count` items, with `extraStatus` set.
void Complete(THostileCall call, int count = 0, int extraStatus = 0)
{
    const std::size_t index = static_cast<std::size_t>(call);
    if (followed) {
        if (followed->recordCalls)
            followed->calls.push_back(call);
        if (const auto& scripted = followed->cells[index]) {
            user_ibsta = scripted->ibsta;
            user_iberr = scripted->iberr;
            user_ibcnt = scripted->ibcnt;
            return;
        }
    }
    user_ibsta = gpib::CMPL | extraStatus;
    user_iberr = 0;
    user_ibcnt = count;
}

// The board number in "GPIB<n>", or -1 for any other name.
int BoardNumber(const char* name)
{
    constexpr std::string_view prefix = "GPIB";
    const std::string_view text(name);
    if (!text.starts_with(prefix))
        return -1;
    const std::string_view digits = text.substr(prefix.size());
    int board = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), board);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return -1;
    return board >= 0 && static_cast<std::size_t>(board) < THostileDriverScript::BoardCount ? board : -1;
}

}  // namespace

extern "C" {

GPIB_LIBRARY_EXPORT void HostileDriverFollow(THostileDriverScript* script)
{
    followed = script;
}

GPIB_LIBRARY_EXPORT int ibfind(const char* boardName)
{
    Complete(THostileCall::ibfind);
    const int board = BoardNumber(boardName);
    if (!followed || board < 0)
        return -1;
    return followed->boardDescriptors[static_cast<std::size_t>(board)];
}

GPIB_LIBRARY_EXPORT void SendIFC(int)
{
    Complete(THostileCall::SendIFC);
}

GPIB_LIBRARY_EXPORT int ibonl(int, int)
{
    Complete(THostileCall::ibonl);
    return user_ibsta;
}

GPIB_LIBRARY_EXPORT void FindLstn(int board, const gpib::Address* addressList, gpib::Address* resultList,
                                             int limit)
{
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(limit, 0)), THostileDriverScript::EntryCount);
    Complete(THostileCall::FindLstn, static_cast<int>(count));
    if (!followed)
        return;
    // A real driver reads the list up to its end marker, however long it is.
    std::size_t addresses = 0;
    while (addressList[addresses] != gpib::AddressListEnd)
        ++addresses;
    followed->searchedAddresses = addresses;
    if (board < 0 || static_cast<std::size_t>(board) >= THostileDriverScript::BoardCount)
        return;
    const auto& entries = followed->listeners[static_cast<std::size_t>(board)];
    std::copy_n(entries.begin(), count, resultList);
}

GPIB_LIBRARY_EXPORT void DevClear(int, int)
{
    Complete(THostileCall::DevClear);
}

GPIB_LIBRARY_EXPORT void Send(int board, int address, const void* buffer, long count, int)
{
    Complete(THostileCall::Send, static_cast<int>(count));
    if (!followed)
        return;
    ++followed->sends;
    followed->sendBoard = board;
    followed->sendAddress = address;
    followed->sendBytes.assign(static_cast<const char*>(buffer), static_cast<std::size_t>(std::max(count, 0L)));
}

GPIB_LIBRARY_EXPORT void Receive(int, int, void* buffer, long count, int)
{
    const std::size_t room = static_cast<std::size_t>(std::max(count, 0L));
    const std::size_t size = followed ? std::min(followed->replySize, room) : 0;
    if (size > 0)
        std::memcpy(buffer, followed->reply, size);
    Complete(THostileCall::Receive, static_cast<int>(size), gpib::END);
}

GPIB_LIBRARY_EXPORT void ReadStatusByte(int, int, short* statusByte)
{
    *statusByte = 0;
    Complete(THostileCall::ReadStatusByte);
}

GPIB_LIBRARY_EXPORT void WaitSRQ(int, short* serviceRequested)
{
    *serviceRequested = 0;
    Complete(THostileCall::WaitSRQ);
}

}  // extern "C"

GPIB_EXPECT_EXPORT_TYPES
