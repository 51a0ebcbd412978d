/*
 * Maps the platform's library calls straight onto dlopen, dlsym and dlclose.
 */
#include "platform/qt/DynamicLibrary.h"

#include <dlfcn.h>

namespace platform {

LibraryHandle LoadLibrary(const char* fileName)
{
    // With RTLD_NOW an unresolved function fails here, not at its first call.
    return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
}

void* GetProcAddress(LibraryHandle library, const char* name)
{
    return dlsym(library, name);
}

void FreeLibrary(LibraryHandle library)
{
    dlclose(library);
}

}  // namespace platform
