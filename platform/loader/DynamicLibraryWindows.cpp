#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/DynamicLibrary.h"
#include "platform/windowstext/WideText.h"

namespace platform {
namespace {

// The system's own words for an error, on one line.
std::wstring ReasonOf(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    ::LocalFree(text);
    for (wchar_t& c : reason) {
        if (c == L'\r' || c == L'\n')
            c = L' ';
    }
    while (!reason.empty() && reason.back() == L' ')
        reason.pop_back();
    return reason;
}

// A graphical program has no standard error unless it was started with one:
// then the line goes to the debugger's output, where a developer can read it.
void Tell(const std::wstring& line)
{
    const HANDLE standardError = ::GetStdHandle(STD_ERROR_HANDLE);
    if (standardError != nullptr && standardError != INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "%s\n", CodePageFromWide(line, SystemCodePageNumber).c_str());
        std::fflush(stderr);
    } else {
        ::OutputDebugStringW((line + L"\n").c_str());
    }
}

}  // namespace

// The program's own folder, then the system folder, where the board maker's
// installer puts the driver; never the current folder or PATH, where anybody
// can leave a library of that name for the program to run. The file name is in
// the system code page, as the program's texts are.
LibraryHandle LoadDynamicLibrary(const char* fileName)
{
    const std::wstring name = *WideFromCodePage(fileName, SystemCodePageNumber, false);
    if (name.empty()) {
        return nullptr;
    }
    const HMODULE library = ::LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (library == nullptr) {
        const DWORD error = ::GetLastError();
        // Some of the system's texts name the file by an insert; the number
        // is the same in every language.
        std::wstring reason = ReasonOf(error);
        if (const std::size_t insert = reason.find(L"%1"); insert != std::wstring::npos) {
            reason.replace(insert, 2, name);
        }
        Tell(L"vostrel: cannot load " + name + L": " + reason + L" (error " + std::to_wstring(error) + L")");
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
