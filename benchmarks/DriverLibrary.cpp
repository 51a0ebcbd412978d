#include "DriverLibrary.h"

#include "platform/DynamicLibrary.h"

namespace {

template <class Function> bool Resolve(platform::LibraryHandle library, const char* name, Function*& function)
{
    function = reinterpret_cast<Function*>(platform::GetExportAddress(library, name));
    return function != nullptr;
}

const DriverLibrary* Open()
{
    static DriverLibrary driver;
    const platform::LibraryHandle library = platform::LoadDynamicLibrary(gpib::LibraryFileName);
    if (!library)
        return nullptr;
    const bool resolved = Resolve(library, "SendIFC", driver.SendIFC) && Resolve(library, "ibfind", driver.ibfind) &&
                          Resolve(library, "FindLstn", driver.FindLstn) &&
                          Resolve(library, "DevClear", driver.DevClear) && Resolve(library, "Send", driver.Send) &&
                          Resolve(library, "Receive", driver.Receive);
    return resolved ? &driver : nullptr;
}

}  // namespace

const DriverLibrary* HeldDriverLibrary()
{
    static const DriverLibrary* const driver = Open();
    return driver;
}
