#pragma once

#include <string>
#include <string_view>

// Texts from the driver and the instruments are 8-bit characters in the system
// code page. This turns them into UTF-8 display text; bytes that the code page
// cannot decode are read as Latin-1 instead, so no byte value is lost.
std::string FromSystemCodePage(std::string_view text);
