/*
 * Loads, searches and unloads a library through dlopen; RTLD_NOW makes unresolved functions fail
 * at loading, not at a later call.
 */
#include <dlfcn.h>

#include "DriverLibrary.h"

namespace gpibsim::testing {

LoadedLibrary::LoadedLibrary(const std::string& path) : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (handle_ == nullptr) {
        // Reading dlerror() clears it, so the result is kept.
        const char* why = ::dlerror();
        error_ = why == nullptr ? "unknown error" : why;
    }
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

}  // namespace gpibsim::testing
