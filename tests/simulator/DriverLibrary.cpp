#include "DriverLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>

namespace gpibsim::testing {

std::string BuiltSimulatorPath(const std::string& relativePath)
{
    return std::string(VOSTREL_BINARY_DIR "/simulator/") + relativePath;
}

LoadedLibrary::LoadedLibrary(const std::string& path) : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (handle_ == nullptr) {
        const char* why = ::dlerror();
        error_ = why == nullptr ? "unknown error" : why;
    }
}

LoadedLibrary::~LoadedLibrary()
{
    Close();
}

void* LoadedLibrary::Symbol(const char* name) const
{
    return handle_ == nullptr ? nullptr : ::dlsym(handle_, name);
}

void LoadedLibrary::Close()
{
    if (handle_ != nullptr) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
}

namespace {

template <typename T> T* Resolve(const LoadedLibrary& library, const char* name)
{
    void* address = library.Symbol(name);
    if (address == nullptr) {
        throw std::runtime_error(std::string("the library lacks ") + name + ": " + library.Error());
    }
    return reinterpret_cast<T*>(address);
}

}  // namespace

DriverCalls::DriverCalls(const LoadedLibrary& library)
{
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
