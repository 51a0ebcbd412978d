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
    OnlyFolder() = WideFromCodePage(folder, SystemCodePageNumber, false).value_or(std::wstring());
}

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
    // The library's own dependencies come from its folder and the system
    // folder, as they would beside the program.
    const std::wstring path = OnlyFolder().empty() ? name : InOnlyFolder(name);
    if (path.empty()) {
        return nullptr;
    }
    const HMODULE library = OnlyFolder().empty()
                                ? ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)
                                : ::LoadLibraryExW(path.c_str(), nullptr,
                                                   LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr) {
        const DWORD error = ::GetLastError();
        // Some of the system's texts name the file by an insert; the number
        // is the same in every language.
        std::wstring reason = ReasonOf(error);
        if (const std::size_t insert = reason.find(L"%1"); insert != std::wstring::npos) {
            reason.replace(insert, 2, path);
        }
        Tell(L"vostrel: cannot load " + path + L": " + reason + L" (error " + std::to_wstring(error) + L")");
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
