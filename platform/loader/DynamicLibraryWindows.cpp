#include <windows.h>

#include <string>

#include "platform/DynamicLibrary.h"

namespace platform {
namespace {

// The bare file name in the system code page, as the program's texts are.
std::wstring Wide(const char* text)
{
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.pop_back();
    return wide;
}

}  // namespace

// The program's own folder, then the system folder, where the board maker's
// installer puts the driver; never the current folder or PATH, where anybody
// can leave a library of that name for the program to run.
LibraryHandle LoadDynamicLibrary(const char* fileName)
{
    const std::wstring name = Wide(fileName);
    if (name.empty()) {
        return nullptr;
    }
    return ::LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

void* GetExportAddress(LibraryHandle library, const char* name)
{
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

void FreeDynamicLibrary(LibraryHandle library)
{
    ::FreeLibrary(static_cast<HMODULE>(library));
}

}  // namespace platform
