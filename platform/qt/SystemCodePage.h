#pragma once

#include <QString>
#include <string_view>

// Texts from the driver and the instruments are 8-bit characters. This turns
// them into display text with the system's 8-bit codec; bytes that the codec
// cannot decode are read as Latin-1 instead, so no byte value is lost.
QString FromSystemCodePage(std::string_view text);
