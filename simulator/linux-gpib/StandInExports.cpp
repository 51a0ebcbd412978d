// The calls of the Linux GPIB library that a bridge forwards, played on the
// simulated bench in the library's own conventions: boards by index or by the
// descriptor ibfind gave, the library's end modes, status kept per thread. Each
// call appends one line to the call log in the library's terms, so a test sees
// the numbers the library received.

#include "StandInSettings.h"

#include "driver/GPIBBoardName.h"
#include "simulator/BenchWatcher.h"
#include "simulator/CallLog.h"
#include "simulator/SimulatedBus.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#define STANDIN_EXPORT extern "C" [[gnu::visibility("default")]]

namespace {

using gpibsim::CallStatus;
using Addr4882_t = std::uint16_t;

constexpr int NLend = 2;
constexpr int MaxBoards = 16;
// Descriptors from ibfind start here, clear of the board indices.
constexpr int FirstDescriptor = 32;

struct Library {
    std::mutex mutex;
    gpibsim::BenchWatcher watcher;
    gpibsim::SimulatedBus bus;
    std::map<int, int> boardOfDescriptor;
    int nextDescriptor = FirstDescriptor;
};

// Made at load, so that it outlives every call from the program's end.
Library TheLibrary;

thread_local CallStatus ThreadCells;

constexpr CallStatus Failed(int iberr, int ibcnt = 0)
{
    return {gpib::ERR, iberr, ibcnt};
}

std::string Hex(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

// Ends a call: the thread's cells, the log line and, unless IB_NO_ERROR says
// otherwise, the library's own complaint about a failure.
void Finish(const std::string& call, const CallStatus& status)
{
    ThreadCells = status;
    gpibsim::AppendToCallLog(call + " -> " + gpibsim::LoggedCells(status));
    if ((status.ibsta & gpib::ERR) != 0 && std::getenv("IB_NO_ERROR") == nullptr) {
        std::fprintf(stderr, "libgpib: %s: error %d\n", call.c_str(), status.iberr);
        gpibsim::AppendToCallLog("complaint " + call);
    }
}

// The board a board-level call names: its index, or a descriptor ibfind gave.
// A board the library cannot open leaves the reason in `status`.
std::optional<int> OpenBoard(Library& library, int board, CallStatus& status)
{
    if (const std::optional<int> error = standin::OpenErrno()) {
        status = Failed(gpib::EDVR, *error);
        return std::nullopt;
    }
    if (const auto found = library.boardOfDescriptor.find(board); found != library.boardOfDescriptor.end()) {
        return found->second;
    }
    if (board < 0 || board >= MaxBoards) {
        status = Failed(gpib::EARG);
        return std::nullopt;
    }
    const gpibsim::Bench* bench = library.watcher.Current();
    if (bench == nullptr || bench->FindBoard(board) == nullptr) {
        // No interface entry for it: nothing answers behind its device file.
        status = Failed(gpib::EDVR, ENODEV);
        return std::nullopt;
    }
    return board;
}

// Runs one call under the lock on a bench brought up to date.
template <typename Call> void Run(Call&& call) noexcept
{
    try {
        Library& library = TheLibrary;
        const std::lock_guard lock(library.mutex);
        if (library.watcher.Refresh()) {
            library.bus.UseBench(library.watcher.Current());
        }
        call(library);
    } catch (...) {
        ThreadCells = Failed(gpib::EDVR);
    }
}

// A board-level call: `call` acts on the open board's index.
template <typename Call> void OnBoard(const std::string& logged, int board, Call&& call) noexcept
{
    Run([&](Library& library) {
        CallStatus status;
        if (const std::optional<int> index = OpenBoard(library, board, status)) {
            status = call(library, *index);
        }
        Finish(logged, status);
    });
}

std::string BoardAndAddress(int board, Addr4882_t address)
{
    return "board=" + std::to_string(board) + " address=" + std::to_string(address);
}

[[gnu::constructor]] void LogLoad()
{
    try {
        gpibsim::AppendToCallLog("load libgpib.so.0");
    } catch (...) { }
}

[[gnu::destructor]] void LogUnload()
{
    try {
        gpibsim::AppendToCallLog("unload libgpib.so.0");
    } catch (...) { }
}

}  // namespace

STANDIN_EXPORT int ibfind(const char* name)
{
    int descriptor = -1;
    Run([&](Library& library) {
        CallStatus status{gpib::CMPL, 0, 0};
        const std::optional<int> board = standin::BoardNamed(name);
        if (!board) {
            status = Failed(gpib::EDVR);
        } else if (std::optional<int> index = OpenBoard(library, *board, status)) {
            descriptor = library.nextDescriptor++;
            library.boardOfDescriptor[descriptor] = *index;
        }
        Finish("ibfind name=" + gpibsim::LoggedName(name), status);
    });
    return descriptor;
}

STANDIN_EXPORT int ibonl(int ud, int online)
{
    Run([&](Library& library) {
        CallStatus status{gpib::CMPL, 0, 0};
        // Only a descriptor from ibfind can go offline, not a bare board index.
        if (const auto found = library.boardOfDescriptor.find(ud); found == library.boardOfDescriptor.end()) {
            status = Failed(gpib::EARG);
        } else if (online == 0) {
            library.boardOfDescriptor.erase(found);
        }
        Finish("ibonl ud=" + std::to_string(ud) + " online=" + std::to_string(online), status);
    });
    return ThreadCells.ibsta;
}

STANDIN_EXPORT void SendIFC(int board)
{
    OnBoard("SendIFC board=" + std::to_string(board), board,
            [](Library& library, int index) { return library.bus.InterfaceClear(index); });
}

STANDIN_EXPORT void FindLstn(int board, const Addr4882_t padList[], Addr4882_t resultList[], int maxNumResults)
{
    std::string logged = "FindLstn board=" + std::to_string(board);
    OnBoard(logged, board, [&](Library& library, int index) {
        std::vector<Addr4882_t> found(maxNumResults > 0 ? static_cast<std::size_t>(maxNumResults) : 0U);
        const gpibsim::ListenerSearch search =
            library.bus.FindListeners(index, padList, found.data(), maxNumResults);
        logged += " padList=" + gpibsim::LoggedAddresses(search.addressesRead) +
                  (search.endFound ? " end=NOADDR" : "") + " maxNumResults=" + std::to_string(maxNumResults);
        if ((search.status.ibsta & gpib::ERR) != 0) {
            return search.status;
        }
        // An empty list asks nobody, so nobody is found.
        if (search.addressesRead.empty()) {
            return CallStatus{gpib::CMPL, 0, 0};
        }
        std::copy_n(found.begin(), search.status.ibcnt, resultList);
        const std::size_t listening = library.watcher.Current()->FindBoard(index)->ListenerEntries().size();
        if (listening > found.size()) {
            return Failed(gpib::ETAB, search.status.ibcnt);
        }
        return search.status;
    });
}

STANDIN_EXPORT void DevClear(int board, Addr4882_t address)
{
    OnBoard("DevClear " + BoardAndAddress(board, address), board,
            [=](Library& library, int index) { return library.bus.DeviceClear(index, address); });
}

STANDIN_EXPORT void Send(int board, Addr4882_t address, const void* buffer, long count, int eot_mode)
{
    const std::string bytes = gpib::UsableBuffer(buffer, count)
                                  ? gpibsim::LoggedBytes(buffer, static_cast<std::size_t>(count))
                                  : std::string();
    OnBoard("Send " + BoardAndAddress(board, address) + " count=" + std::to_string(count) +
                " eot_mode=" + std::to_string(eot_mode) + " bytes=" + bytes,
            board, [=](Library& library, int index) {
                const CallStatus sent = library.bus.SendTo(index, address, buffer, count);
                // Instruments act on a command when its newline arrives; without
                // one they owe nothing.
                if ((sent.ibsta & gpib::ERR) == 0 && eot_mode != NLend) {
                    library.bus.DeviceClear(index, address);
                }
                return sent;
            });
}

STANDIN_EXPORT void Receive(int board, Addr4882_t address, void* buffer, long count, int termination)
{
    OnBoard("Receive " + BoardAndAddress(board, address) + " count=" + std::to_string(count) +
                " termination=" + Hex(termination),
            board, [=](Library& library, int index) { return library.bus.ReceiveFrom(index, address, buffer, count); });
}

STANDIN_EXPORT void ReadStatusByte(int board, Addr4882_t address, short* result)
{
    OnBoard("ReadStatusByte " + BoardAndAddress(board, address), board,
            [=](Library& library, int index) { return library.bus.ReadStatusByte(index, address, result); });
}

STANDIN_EXPORT void WaitSRQ(int board, short* result)
{
    OnBoard("WaitSRQ board=" + std::to_string(board), board,
            [=](Library& library, int index) { return library.bus.WaitForServiceRequest(index, result); });
}

STANDIN_EXPORT int ThreadIbsta()
{
    return ThreadCells.ibsta;
}

STANDIN_EXPORT int ThreadIberr()
{
    return ThreadCells.iberr;
}

STANDIN_EXPORT int ThreadIbcnt()
{
    return ThreadCells.ibcnt;
}
