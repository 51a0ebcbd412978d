/*
 * Loads, searches and unloads a library through the Windows loader, keeping its handle as void* so
 * that the shared header needs no Windows types.
 */
#include <windows.h>

#include "DriverLibrary.h"

namespace gpibsim::testing {
namespace {

HMODULE Module(void* handle)
{
    return static_cast<HMODULE>(handle);
}

}  // namespace

LoadedLibrary::LoadedLibrary(const std::string& path)
    : handle_(::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS))
{
    if (handle_ == nullptr) {
        error_ = "LoadLibraryExA failed with error " + std::to_string(::GetLastError());
    }
}

void* LoadedLibrary::Symbol(const char* name) const
{
    return handle_ == nullptr ? nullptr : reinterpret_cast<void*>(::GetProcAddress(Module(handle_), name));
}

void LoadedLibrary::Close()
{
    if (handle_ != nullptr) {
        ::FreeLibrary(Module(handle_));
        // Lets the destructor run after an explicit Close() without freeing the module twice.
        handle_ = nullptr;
    }
}

}  // namespace gpibsim::testing
