#include "DriverLibrary.h"

#include "platform/DynamicLibrary.h"

namespace {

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

}  // namespace

const DriverLibrary* HeldDriverLibrary()
{
    static const DriverLibrary* const driver = Open();
    return driver;
}
