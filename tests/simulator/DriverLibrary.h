#pragma once

#include <ostream>
#include <string>

#include "driver/GPIBInterface.h"

namespace gpib {
// Found by GoogleTest through the cells' own namespace.
void PrintTo(const StatusCells& cells, std::ostream* out);
}  // namespace gpib

namespace gpibsim::testing {

// Where the build puts a simulator library, e.g. "lib/GPIB-32.DLL" or
// "without/ibfind/GPIB-32.DLL".
std::string BuiltSimulatorPath(const std::string& relativePath);

// A library loaded by absolute path and unloaded again when the object goes, or
// earlier through Close(), so each test starts from a freshly loaded simulator.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::string& path);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }
    // Why loading failed; empty when it worked.
    const std::string& Error() const { return error_; }
    void* Symbol(const char* name) const;
    void Close();

private:
    void* handle_ = nullptr;
    std::string error_;
};

using Cells = gpib::StatusCells;

// The twelve exports, typed as the program binds them; throws when one is missing.
struct DriverCalls {
    explicit DriverCalls(const LoadedLibrary& library);

    Cells StatusCells() const { return {*user_ibsta, *user_iberr, *user_ibcnt}; }

#define GPIBSIM_DECLARE_EXPORT(name, type) type* name = nullptr;
    GPIB_DRIVER_EXPORTS(GPIBSIM_DECLARE_EXPORT)
#undef GPIBSIM_DECLARE_EXPORT
};

}  // namespace gpibsim::testing
