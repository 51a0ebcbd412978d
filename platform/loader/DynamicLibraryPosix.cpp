#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace platform {

LibraryHandle LoadDynamicLibrary(const char* fileName)
{
    return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
}

void* GetExportAddress(LibraryHandle library, const char* name)
{
    return dlsym(library, name);
}

void FreeDynamicLibrary(LibraryHandle library)
{
    dlclose(library);
}

}  // namespace platform
