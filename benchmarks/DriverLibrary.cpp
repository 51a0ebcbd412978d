/*
 * Loads the driver library once, resolves its exports into a table of function pointers and makes
 * an instrument query straight through them.
 */
#include "DriverLibrary.h"

#include "platform/DynamicLibrary.h"
#include "ui/measure_GPIB.h"

namespace {

// Fills one static table through the export list macro. A single missing export makes the result
// null, though the remaining names are still looked up. The library handle is not released here,
// which keeps the pointers valid.
const DriverLibrary* Open()
{
    static DriverLibrary driver;
    const platform::LibraryHandle library = platform::LoadDynamicLibrary(gpib::LibraryFileName);
    if (!library)
        return nullptr;
    bool resolved = true;
#define GPIB_BENCHMARK_RESOLVE(name, type)                                                                             \
    driver.name = reinterpret_cast<type*>(platform::GetExportAddress(library, #name));                                 \
    resolved = resolved && driver.name != nullptr;
    GPIB_DRIVER_EXPORTS(GPIB_BENCHMARK_RESOLVE)
#undef GPIB_BENCHMARK_RESOLVE
    return resolved ? &driver : nullptr;
}

constexpr long TransferCount = 100;

}  // namespace

std::string QueryStraight(const DriverLibrary& driver, int board, std::uint16_t address)
{
    TGPIBBuffer buffer = IDNCommand;
    driver.DevClear(board, address);
    driver.Send(board, address, buffer.data(), TransferCount, gpib::NLend);
    // The buffer serves both directions. Zeroing it removes the command, so a shorter reply ends
    // at a zero byte and not in leftover command text.
    buffer.fill('\0');
    driver.Receive(board, address, buffer.data(), TransferCount, gpib::STOPend);
    return std::string(buffer.data());
}

const DriverLibrary* HeldDriverLibrary()
{
    // The static initializer runs once, even with several threads calling, and a failed attempt is
    // remembered as null and not retried.
    static const DriverLibrary* const driver = Open();
    return driver;
}
