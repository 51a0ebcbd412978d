#include <windows.h>

#include <cstdio>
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

// The loader's own reason, on one line with its error number, for the person
// who must mend it.
void ReportLoadFailure(const char* fileName, DWORD error)
{
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = length > 0 ? std::string(text, length) : std::string("unknown error");
    ::LocalFree(text);
    // Some of the system's texts name the file by an insert.
    if (const std::size_t insert = reason.find("%1"); insert != std::string::npos) {
        reason.replace(insert, 2, fileName);
    }
    for (char& c : reason) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    while (!reason.empty() && reason.back() == ' ')
        reason.pop_back();
    std::fprintf(stderr, "vostrel: cannot load %s: %s (error %lu)\n", fileName, reason.c_str(),
                 static_cast<unsigned long>(error));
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
    const LibraryHandle library = ::LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!library) {
        ReportLoadFailure(fileName, ::GetLastError());
    }
    return library;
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
