#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text between a code page and UTF-16. `codePage` is the system's number for
// it: 65001 for UTF-8, 0 for the system code page.
inline constexpr unsigned Utf8CodePage = 65001;
inline constexpr unsigned SystemCodePageNumber = 0;

// `text` in `codePage` as UTF-16; nothing when `strict` and a byte of it is not
// defined in that code page, otherwise such a byte is the system's stand-in.
std::optional<std::wstring> WideFromCodePage(std::string_view text, unsigned codePage, bool strict);
std::string CodePageFromWide(std::wstring_view text, unsigned codePage);

// The platform interface speaks UTF-8; the system's wide calls speak UTF-16.
inline std::wstring Utf16(std::string_view utf8)
{
    return *WideFromCodePage(utf8, Utf8CodePage, false);
}

inline std::string Utf8(std::wstring_view utf16)
{
    return CodePageFromWide(utf16, Utf8CodePage);
}
