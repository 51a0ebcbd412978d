// The twelve exports the program binds at run time. Each call brings the bench up to
// date, acts on the simulated bus, leaves the three status cells as a real driver
// would and appends one line to the call log. Nothing is thrown out of here.

#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "driver/GPIBLibraryExport.h"
#include "BenchWatcher.h"
#include "CallLog.h"
#include "SimulatedBus.h"

// The status cells of the latest call, read by the program after every call.
extern "C" {
GPIB_LIBRARY_EXPORT int user_ibsta = 0;
GPIB_LIBRARY_EXPORT int user_iberr = 0;
GPIB_LIBRARY_EXPORT int user_ibcnt = 0;
}

namespace {

using gpibsim::CallStatus;
using gpibsim::SimulatedBus;

// Calls may come from any thread; one at a time, as on a real bus.
struct Driver {
    std::mutex mutex;
    gpibsim::BenchWatcher watcher;
    SimulatedBus bus;
};

// Made when the library is loaded, not at the first call: a program that takes
// the interface offline from an exit handler registers it after loading the
// library and before calling it, and exit runs handlers in reverse order, so a
// driver made at the first call would be gone by then and the last call would
// rebuild it on freed state. Made at load, it goes with the library instead.
Driver TheDriver;

// One finished call: how the log shows it up to " -> ", the cells it leaves, and
// what the function returns for those that return something.
struct Outcome {
    std::string call;
    CallStatus status;
    std::optional<int> result;
};

void SetCells(const CallStatus& status)
{
    user_ibsta = status.ibsta;
    user_iberr = status.iberr;
    user_ibcnt = status.ibcnt;
}

// failedResult is returned when the simulator itself fails (EDVR).
template <typename Call> int Run(int failedResult, Call&& call) noexcept
{
    try {
        Driver& driver = TheDriver;
        const std::lock_guard lock(driver.mutex);
        if (driver.watcher.Refresh()) {
            driver.bus.UseBench(driver.watcher.Current());
        }
        const Outcome outcome = std::forward<Call>(call)(driver.bus);
        SetCells(outcome.status);
        std::string line = outcome.call + " -> " + gpibsim::LoggedCells(outcome.status);
        if (outcome.result) {
            line += " result=" + std::to_string(*outcome.result);
        }
        gpibsim::AppendToCallLog(line);
        return outcome.result.value_or(0);
    } catch (...) {
        SetCells({gpib::ERR, gpib::EDVR, 0});
        return failedResult;
    }
}

std::string BoardAndAddress(int board, int address)
{
    return "board=" + std::to_string(board) + " address=" + std::to_string(address);
}

std::string InHex(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

// A log line that cannot be written must not stop the library loading or unloading.
[[gnu::constructor]] void LogLoad()
{
    try {
        gpibsim::AppendToCallLog("load");
    } catch (...) { }
}

[[gnu::destructor]] void LogUnload()
{
    try {
        gpibsim::AppendToCallLog("unload");
    } catch (...) { }
}

}  // namespace

extern "C" {

GPIB_LIBRARY_EXPORT int GPIB_CALL ibfind(const char* name)
{
    return Run(-1, [name](const SimulatedBus& bus) {
        const gpibsim::BoardLookup lookup = bus.FindBoard(name);
        return Outcome{"ibfind name=" + gpibsim::LoggedName(name), lookup.status, lookup.descriptor};
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL SendIFC(int board)
{
    Run(0, [board](const SimulatedBus& bus) {
        return Outcome{"SendIFC board=" + std::to_string(board), bus.InterfaceClear(board), std::nullopt};
    });
}

GPIB_LIBRARY_EXPORT int GPIB_CALL ibonl(int descriptor, int value)
{
    return Run(gpib::ERR, [descriptor, value](const SimulatedBus&) {
        const CallStatus done{gpib::CMPL, 0, 0};
        return Outcome{"ibonl descriptor=" + std::to_string(descriptor) + " value=" + std::to_string(value), done,
                       done.ibsta};
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL FindLstn(int board, const gpib::Address* addressList, gpib::Address* resultList,
                                       int limit)
{
    Run(0, [=](const SimulatedBus& bus) {
        const gpibsim::ListenerSearch search = bus.FindListeners(board, addressList, resultList, limit);
        std::string call =
            "FindLstn board=" + std::to_string(board) + " addresses=" + gpibsim::LoggedAddresses(search.addressesRead);
        if (search.endFound) {
            call += " end=FFFF";
        }
        call += " limit=" + std::to_string(limit);
        return Outcome{std::move(call), search.status, std::nullopt};
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL DevClear(int board, int address)
{
    Run(0, [board, address](SimulatedBus& bus) {
        return Outcome{"DevClear " + BoardAndAddress(board, address), bus.DeviceClear(board, address), std::nullopt};
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL Send(int board, int address, const void* buffer, long count, int endMode)
{
    Run(0, [=](SimulatedBus& bus) {
        const std::string bytes = gpib::UsableBuffer(buffer, count)
                                      ? gpibsim::LoggedBytes(buffer, static_cast<std::size_t>(count))
                                      : std::string();
        return Outcome{"Send " + BoardAndAddress(board, address) + " count=" + std::to_string(count) +
                           " endmode=" + std::to_string(endMode) + " bytes=" + bytes,
                       bus.SendTo(board, address, buffer, count), std::nullopt};
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL Receive(int board, int address, void* buffer, long count, int termination)
{
    Run(0, [=](SimulatedBus& bus) {
        return Outcome{"Receive " + BoardAndAddress(board, address) + " count=" + std::to_string(count) +
                           " termination=" + InHex(termination),
                       bus.ReceiveFrom(board, address, buffer, count), std::nullopt};
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL ReadStatusByte(int board, int address, short* statusByte)
{
    Run(0, [=](const SimulatedBus& bus) {
        return Outcome{"ReadStatusByte " + BoardAndAddress(board, address),
                       bus.ReadStatusByte(board, address, statusByte), std::nullopt};
    });
}

GPIB_LIBRARY_EXPORT void GPIB_CALL WaitSRQ(int board, short* serviceRequested)
{
    Run(0, [=](const SimulatedBus& bus) {
        return Outcome{"WaitSRQ board=" + std::to_string(board), bus.WaitForServiceRequest(board, serviceRequested),
                       std::nullopt};
    });
}

}  // extern "C"

GPIB_EXPECT_EXPORT_TYPES
