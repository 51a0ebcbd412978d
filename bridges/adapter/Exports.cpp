// The twelve exports the program binds, each a call on one adapter. Calls run
// one at a time and never throw; every one leaves the bridge's status cells
// as a board's driver would.

#include "AdapterBoards.h"

#include "bridges/common/BridgeCells.h"
#include "bridges/common/UserNotice.h"
#include "driver/GPIBBoardName.h"
#include "driver/GPIBLibraryExport.h"

#include <cstdint>
#include <mutex>

namespace {

using adapter::AdapterBoard;

struct Bridge {
    std::mutex mutex;
    adapter::AdapterBoards boards;
};

// Made when the library is loaded, so that it goes with the library, after any
// call that the program makes from an exit handler.
Bridge TheBridge;

constexpr gpib::StatusCells NoBoard{gpib::ERR, gpib::ENEB, 0};

// Runs `call` on board `number` and publishes the cells it leaves; a board that
// is missing or whose adapter went away fails the call at once.
template <typename Call> gpib::StatusCells OnBoard(int number, Call&& call) noexcept
{
    gpib::StatusCells cells{gpib::ERR, gpib::EDVR, 0};
    try {
        const std::lock_guard lock(TheBridge.mutex);
        AdapterBoard* board = TheBridge.boards.At(number);
        if (board == nullptr) {
            cells = NoBoard;
        } else if (board->Gone()) {
            cells = {gpib::ERR, gpib::EDVR, 0};
        } else {
            cells = std::forward<Call>(call)(*board);
            if (board->Gone()) {
                bridge::TellUserOnce(board->PortName() + ": the adapter went away; board GPIB" +
                                     std::to_string(number) + " answers no more");
            }
        }
    } catch (...) {
        // Out of memory: the cells already say the call failed.
    }
    bridge::PublishCells(cells);
    return cells;
}

}  // namespace

extern "C" {

GPIB_LIBRARY_EXPORT int GPIB_CALL ibfind(const char* boardName)
{
    constexpr std::uint64_t HighestBoard = 31;
    const std::optional<std::uint64_t> number = gpib::BoardNumberIn(boardName);
    if (!number || *number > HighestBoard) {
        bridge::PublishCells({gpib::ERR, gpib::EARG, 0});
        return -1;
    }
    const int board = static_cast<int>(*number);
    const gpib::StatusCells cells = OnBoard(board, [](AdapterBoard&) {
        return gpib::StatusCells{gpib::CMPL | gpib::CIC, 0, 0};
    });
    return (cells.ibsta & gpib::ERR) != 0 ? -1 : board;
}

GPIB_LIBRARY_EXPORT void GPIB_CALL SendIFC(int board)
{
    OnBoard(board, [](AdapterBoard& adapter) { return adapter.InterfaceClear(); });
}

// Nothing to do: the adapter stays as it is until the port is closed with the
// library.
GPIB_LIBRARY_EXPORT int GPIB_CALL ibonl(int, int)
{
    bridge::PublishCells({gpib::CMPL, 0, 0});
    return gpib::CMPL;
}

GPIB_LIBRARY_EXPORT void GPIB_CALL FindLstn(int board, const gpib::Address* addressList, gpib::Address* resultList,
                                            int limit)
{
    OnBoard(board, [=](AdapterBoard& adapter) { return adapter.FindListeners(addressList, resultList, limit); });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL DevClear(int board, int address)
{
    OnBoard(board, [=](AdapterBoard& adapter) { return adapter.DeviceClear(address); });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL Send(int board, int address, const void* buffer, long count, int endMode)
{
    OnBoard(board, [=](AdapterBoard& adapter) { return adapter.Send(address, buffer, count, endMode); });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL Receive(int board, int address, void* buffer, long count, int)
{
    OnBoard(board, [=](AdapterBoard& adapter) { return adapter.Receive(address, buffer, count); });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL ReadStatusByte(int board, int address, short* statusByte)
{
    OnBoard(board, [=](AdapterBoard& adapter) { return adapter.ReadStatusByte(address, statusByte); });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL WaitSRQ(int board, short* serviceRequested)
{
    OnBoard(board, [=](AdapterBoard& adapter) { return adapter.WaitSRQ(serviceRequested); });
}

}  // extern "C"

GPIB_EXPECT_EXPORT_TYPES
