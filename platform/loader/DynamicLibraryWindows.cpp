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

// The one folder the library is to be opened in, or empty for the search.
std::wstring& OnlyFolder()
{
    static std::wstring folder;
    return folder;
}

// `name` in the folder, as a full path: the loader searches nothing for one.
std::wstring InOnlyFolder(const std::wstring& name)
{
    const std::wstring path = OnlyFolder() + L"\\" + name;
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return {};
    }
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    full.resize(length);
    return full;
}

}  // namespace

void LoadLibrariesFrom(const std::string& folder)
{
    OnlyFolder() = Wide(folder.c_str());
}

// The program's own folder, then the system folder, where the board maker's
// installer puts the driver; never the current folder or PATH, where anybody
// can leave a library of that name for the program to run.
LibraryHandle LoadDynamicLibrary(const char* fileName)
{
    const std::wstring name = Wide(fileName);
    if (name.empty()) {
        return nullptr;
    }
    // The library's own dependencies come from its folder and the system
    // folder, as they would beside the program.
    if (!OnlyFolder().empty()) {
        const std::wstring path = InOnlyFolder(name);
        if (path.empty()) {
            return nullptr;
        }
        return ::LoadLibraryExW(path.c_str(), nullptr,
                                LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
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
