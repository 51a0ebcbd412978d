/*
 * Turns the symbols of a loaded library into typed pointers and prints status cells for
 * GoogleTest. The pointers hold only while the library stays loaded.
 */
#include "DriverLibrary.h"

#include <cstdio>
#include <stdexcept>

namespace gpibsim::testing {

std::string BuiltSimulatorPath(const std::string& relativePath)
{
    return std::string(VOSTREL_BINARY_DIR "/simulator/") + relativePath;
}

LoadedLibrary::~LoadedLibrary()
{
    Close();
}

namespace {

template <typename T> T* Resolve(const LoadedLibrary& library, const char* name)
{
    void* address = library.Symbol(name);
    // Also reached when loading itself failed, and Error() then tells why.
    if (address == nullptr) {
        throw std::runtime_error(std::string("the library lacks ") + name + ": " + library.Error());
    }
    return reinterpret_cast<T*>(address);
}

}  // namespace

DriverCalls::DriverCalls(const LoadedLibrary& library)
{
// Expands once per entry of GPIB_DRIVER_EXPORTS, like the member declarations, so a new export
// needs no change here.
#define GPIBSIM_RESOLVE_EXPORT(name, type) name = Resolve<type>(library, #name);
    GPIB_DRIVER_EXPORTS(GPIBSIM_RESOLVE_EXPORT)
#undef GPIBSIM_RESOLVE_EXPORT
}

}  // namespace gpibsim::testing

namespace gpib {

void PrintTo(const StatusCells& cells, std::ostream* out)
{
    char text[80];
    std::snprintf(text, sizeof text, "{ibsta=%04X iberr=%d ibcnt=%d}", static_cast<unsigned>(cells.ibsta), cells.iberr,
                  cells.ibcnt);
    *out << text;
}

}  // namespace gpib
