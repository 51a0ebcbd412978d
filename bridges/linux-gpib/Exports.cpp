// The twelve exports the program binds, each forwarded to the Linux GPIB
// library: the program's numbers translated into the library's by meaning,
// and the library's per-thread status published into the bridge's own cells
// after every call. Nothing is thrown out of here.

#include "LinuxGpibLibrary.h"
#include "LinuxGpibRecord.h"
#include "OpenFailure.h"

#include "bridges/common/BridgeCells.h"
#include "driver/GPIBBoardName.h"
#include "driver/GPIBLibraryExport.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

namespace {

using linuxgpib::Addr4882_t;
using linuxgpib::Calls;

constexpr gpib::StatusCells Refused(int iberr)
{
    return {gpib::ERR, iberr, 0};
}

// The descriptors the library's ibfind gave, by board, until the board is
// taken offline. A board found by its index alone has none: the library
// allows no ibonl on a bare index.
struct HeldBoards {
    std::mutex mutex;
    std::array<std::optional<int>, linuxgpib::MaxBoards> descriptors;
};

HeldBoards& Held()
{
    static HeldBoards held;
    return held;
}

// The address in the library's type, or nothing for a number it cannot hold.
std::optional<Addr4882_t> LibraryAddress(int address)
{
    if (address < 0 || address > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<Addr4882_t>(address);
}

// Runs `call` on the library for `board` and publishes what it left; when the
// library cannot be had, or `call` refuses the arguments, the cells say so.
template <typename Call> void Forward(int board, Call&& call) noexcept
{
    try {
        const Calls* library = linuxgpib::Library();
        if (library == nullptr) {
            bridge::PublishCells(Refused(gpib::EDVR));
            return;
        }
        if (const std::optional<gpib::StatusCells> refused = call(*library)) {
            bridge::PublishCells(*refused);
            return;
        }
        const gpib::StatusCells cells = library->ThreadCells();
        linuxgpib::TellWhyBoardCannotOpen(board, cells);
        bridge::PublishCells(cells);
    } catch (...) {
        bridge::PublishCells(Refused(gpib::EDVR));
    }
}

constexpr std::optional<gpib::StatusCells> Forwarded = std::nullopt;

// Whether the library can open board `index` by that index alone: a listener
// search over an empty address list opens the board and asks no address.
bool OpensByIndex(const Calls& library, int index)
{
    const std::array<Addr4882_t, 1> noAddresses{linuxgpib::NOADDR};
    std::array<Addr4882_t, 1> found{};
    library.FindLstn(index, noAddresses.data(), found.data(), static_cast<int>(found.size()));
    const gpib::StatusCells cells = library.ThreadCells();
    linuxgpib::TellWhyBoardCannotOpen(index, cells);
    bridge::PublishCells(cells);
    return (cells.ibsta & gpib::ERR) == 0;
}

int FindBoard(const char* name)
{
    const Calls* library = linuxgpib::Library();
    if (library == nullptr) {
        bridge::PublishCells(Refused(gpib::EDVR));
        return -1;
    }
    const std::optional<std::uint64_t> board = gpib::BoardNumberIn(name);
    if (!board) {
        const int descriptor = library->ibfind(name);
        bridge::PublishCells(library->ThreadCells());
        return descriptor;
    }
    if (*board >= static_cast<std::uint64_t>(linuxgpib::MaxBoards)) {
        bridge::PublishCells(Refused(gpib::ENEB));
        return -1;
    }
    const int index = static_cast<int>(*board);
    HeldBoards& held = Held();
    const std::lock_guard lock(held.mutex);
    std::optional<int>& descriptor = held.descriptors[static_cast<std::size_t>(index)];
    // A board found before keeps its descriptor, so that looking again opens
    // nothing more.
    if (descriptor) {
        bridge::PublishCells({gpib::CMPL, 0, 0});
        return *descriptor;
    }
    const int found = library->ibfind(name);
    if (found >= 0) {
        descriptor = found;
        bridge::PublishCells(library->ThreadCells());
        return found;
    }
    // gpib.conf may call the board otherwise; board-level calls take its index.
    return OpensByIndex(*library, index) ? index : -1;
}

// Takes every board the bridge holds offline, `board` first, and lets go of
// their descriptors. The cells are those of the first that went offline.
int TakeOffline(int board)
{
    const Calls* library = linuxgpib::Library();
    if (library == nullptr) {
        bridge::PublishCells(Refused(gpib::EDVR));
        return gpib::ERR;
    }
    HeldBoards& held = Held();
    const std::lock_guard lock(held.mutex);
    std::optional<gpib::StatusCells> first;
    auto release = [&](std::optional<int>& descriptor) {
        if (!descriptor) {
            return;
        }
        library->ibonl(*descriptor, 0);
        const gpib::StatusCells cells = library->ThreadCells();
        if (!first) {
            first = cells;
        }
        descriptor.reset();
    };
    if (board >= 0 && board < linuxgpib::MaxBoards) {
        release(held.descriptors[static_cast<std::size_t>(board)]);
    }
    for (std::optional<int>& descriptor : held.descriptors) {
        release(descriptor);
    }
    const gpib::StatusCells cells = first.value_or(gpib::StatusCells{gpib::CMPL, 0, 0});
    bridge::PublishCells(cells);
    return cells.ibsta;
}

}  // namespace

extern "C" {

GPIB_LIBRARY_EXPORT int GPIB_CALL ibfind(const char* name)
{
    try {
        return FindBoard(name);
    } catch (...) {
        bridge::PublishCells(Refused(gpib::EDVR));
        return -1;
    }
}

GPIB_LIBRARY_EXPORT void GPIB_CALL SendIFC(int board)
{
    Forward(board, [board](const Calls& library) {
        library.SendIFC(board);
        return Forwarded;
    });
}

// The program takes a board offline by its number as it ends; bringing one
// online is not part of what it asks.
GPIB_LIBRARY_EXPORT int GPIB_CALL ibonl(int descriptor, int value)
{
    if (value != 0) {
        bridge::PublishCells(Refused(gpib::EARG));
        return gpib::ERR;
    }
    try {
        return TakeOffline(descriptor);
    } catch (...) {
        bridge::PublishCells(Refused(gpib::EDVR));
        return gpib::ERR;
    }
}

GPIB_LIBRARY_EXPORT void GPIB_CALL FindLstn(int board, const gpib::Address* addressList, gpib::Address* resultList,
                                            int limit)
{
    Forward(board, [=](const Calls& library) {
        library.FindLstn(board, addressList, resultList, limit);
        return Forwarded;
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL DevClear(int board, int address)
{
    Forward(board, [=](const Calls& library) -> std::optional<gpib::StatusCells> {
        const std::optional<Addr4882_t> device = LibraryAddress(address);
        if (!device) {
            return Refused(gpib::EARG);
        }
        library.DevClear(board, *device);
        return Forwarded;
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL Send(int board, int address, const void* buffer, long count, int endMode)
{
    Forward(board, [=](const Calls& library) -> std::optional<gpib::StatusCells> {
        const std::optional<Addr4882_t> device = LibraryAddress(address);
        // The program's one end mode, a newline with END after the data, is
        // the library's NLend, numbered otherwise.
        if (!device || endMode != gpib::NLend) {
            return Refused(gpib::EARG);
        }
        library.Send(board, *device, buffer, count, linuxgpib::NLend);
        return Forwarded;
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL Receive(int board, int address, void* buffer, long count, int termination)
{
    Forward(board, [=](const Calls& library) -> std::optional<gpib::StatusCells> {
        const std::optional<Addr4882_t> device = LibraryAddress(address);
        if (!device || termination != gpib::STOPend) {
            return Refused(gpib::EARG);
        }
        library.Receive(board, *device, buffer, count, linuxgpib::STOPend);
        return Forwarded;
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL ReadStatusByte(int board, int address, short* statusByte)
{
    Forward(board, [=](const Calls& library) -> std::optional<gpib::StatusCells> {
        const std::optional<Addr4882_t> device = LibraryAddress(address);
        if (!device) {
            return Refused(gpib::EARG);
        }
        library.ReadStatusByte(board, *device, statusByte);
        return Forwarded;
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL WaitSRQ(int board, short* serviceRequested)
{
    Forward(board, [=](const Calls& library) {
        library.WaitSRQ(board, serviceRequested);
        return Forwarded;
    });
}

}  // extern "C"

GPIB_EXPECT_EXPORT_TYPES
