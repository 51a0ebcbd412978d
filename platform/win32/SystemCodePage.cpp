#include "platform/SystemCodePage.h"

#include "Text.h"

#include <windows.h>

std::string FromSystemCodePage(std::string_view text)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (size > 0) {
        std::wstring wide(static_cast<size_t>(size), L'\0');
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), size);
        return Utf8(wide);
    }
    // Bytes the code page leaves undefined: each byte is its own Latin-1 character.
    std::wstring latin1;
    for (const char byte : text)
        latin1 += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return Utf8(latin1);
}
