/*
 * Binds the driver library and holds the handle, entry points and state that the driver layer
 * shares. The state becomes Bound only when every export has resolved, and CloseGPIB acts only in
 * that state, so a second call does nothing.
 */
#include "driver/GPIB.h"
#include "DriverThread.h"
#include "GPIBEntryPoints.h"
#include "platform/Application.h"
#include "platform/MessageDialog.h"

platform::LibraryHandle GPIBLib = nullptr;
TGPIBEntryPoints GPIBEntry;
TGPIBBinding GPIBBinding = TGPIBBinding::Unbound;

namespace {

// Looks up all twelve exports, in their fixed order, before any is tested.
TGPIBEntryPoints ResolveEntryPoints(platform::LibraryHandle library)
{
    TGPIBEntryPoints resolved;
// Expanded once for each entry of the export list, so the member and the name looked up cannot
// drift apart.
#define GPIB_RESOLVE(name, type) resolved.name = reinterpret_cast<type*>(platform::GetExportAddress(library, #name));
    GPIB_DRIVER_EXPORTS(GPIB_RESOLVE)
#undef GPIB_RESOLVE
    return resolved;
}

bool AllResolved(const TGPIBEntryPoints& resolved)
{
    bool all = true;
#define GPIB_CHECK(name, type) all = all && resolved.name != nullptr;
    GPIB_DRIVER_EXPORTS(GPIB_CHECK)
#undef GPIB_CHECK
    return all;
}

}  // namespace

void LoadGPIB()
{
    GPIBLib = platform::LoadDynamicLibrary(gpib::LibraryFileName);
    if (!GPIBLib) {
        ShowErrorBox("LoadLibrary FAILED!");
        EndProgram();
    }
    const TGPIBEntryPoints resolved = ResolveEntryPoints(GPIBLib);
    if (!AllResolved(resolved)) {
        // With the state not Bound, a CloseGPIB on the way out returns at once and does not free
        // the handle a second time.
        GPIBBinding = TGPIBBinding::Released;
        ShowErrorBox("GetProcAddresses FAILED!");
        platform::FreeDynamicLibrary(GPIBLib);
        GPIBLib = nullptr;
        EndProgram();
    }
    GPIBEntry = resolved;
    GPIBBinding = TGPIBBinding::Bound;
}

void InitGPIB()
{
    LoadGPIB();
    GPIBEntry.SendIFC(0);
    // The cell shows the latest call's status, so it is read before any other driver call.
    if (*GPIBEntry.user_ibsta & gpib::ERR)
        ShowNoticeBox("No GPIB devices found.");
}

void CloseGPIB()
{
    if (!GPIBBound())
        return;
    // The order matters: ibonl needs the loaded library, and the helper thread must have ended
    // before the library is freed.
    GPIBEntry.ibonl(0, 0);
    StopDriverThread();
    platform::FreeDynamicLibrary(GPIBLib);
    GPIBLib = nullptr;
    GPIBEntry = {};
    GPIBBinding = TGPIBBinding::Released;
}
