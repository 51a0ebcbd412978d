/*
 * Converts between a code page's bytes and UTF-16 in two system calls, one to measure and one to
 * fill.
 */
#include "platform/windowstext/WideText.h"

#include <windows.h>

std::optional<std::wstring> WideFromCodePage(std::string_view text, unsigned codePage, bool strict)
{
    // Empty text is valid even when strict; the system call fails on a length of 0, which would
    // read as bad input.
    if (text.empty())
        return std::wstring();
    const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
    // When strict, bytes invalid in the code page give nullopt; otherwise a failure gives an empty
    // string.
    if (size <= 0)
        return strict ? std::nullopt : std::optional<std::wstring>(std::wstring());
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), size);
    return wide;
}

std::string CodePageFromWide(std::wstring_view text, unsigned codePage)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, result.data(), size, nullptr, nullptr);
    return result;
}
