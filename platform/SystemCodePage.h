#pragma once

#include <string>
#include <string_view>

// Texts from the driver and the instruments are 8-bit characters in the system
// code page. This turns them into UTF-8 display text; bytes that the code page
// cannot decode are read as Latin-1 instead, so no byte value is lost.
std::string FromSystemCodePage(std::string_view text);

// The bytes read as Latin-1, each byte the character of its own code (U+0000
// to U+00FF), in UTF-8: a reading no byte can fail and that gives the bytes
// back when encoded as Latin-1 again.
inline std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string text;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            text += byte;
        } else {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}
