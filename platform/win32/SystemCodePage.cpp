#include "platform/SystemCodePage.h"

#include "platform/windowstext/WideText.h"

std::string FromSystemCodePage(std::string_view text)
{
    if (const std::optional<std::wstring> wide = WideFromCodePage(text, SystemCodePageNumber, true))
        return Utf8(*wide);
    // Bytes the code page leaves undefined: each byte is its own Latin-1 character.
    std::wstring latin1;
    for (const char byte : text)
        latin1 += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return Utf8(latin1);
}
