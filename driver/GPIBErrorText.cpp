/*
 * Composes the error box texts from plain values, without touching the driver. Names come from the
 * tables in gpib and appear in table order.
 */
#include "GPIBErrorText.h"

#include "driver/GPIBInterface.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

std::string Hexadecimal(int value)
{
    char digits[16];
    // The width pads but never cuts: 0x100 gives "0100", and a negative value gives eight digits,
    // which fit with the final zero.
    std::snprintf(digits, sizeof digits, "%04X", static_cast<std::uint32_t>(value));
    return digits;
}

}  // namespace

std::string GPIBErrorStatusText(const std::string& message, int ibsta, int iberr)
{
    return message + "  ibsta = $" + Hexadecimal(ibsta) + "  iberr = " + std::to_string(iberr);
}

std::string GPIBErrorStatusBitsText(int ibsta)
{
    std::string text = "ibsta ===> ";
    for (const gpib::NamedValue& bit : gpib::StatusBitNames) {
        if (ibsta & bit.value)
            text += "  " + std::string(bit.name);
    }
    return text;
}

std::string GPIBErrorCodeText(int iberr)
{
    std::string text = "iberr ===> ";
    // Codes are compared whole, not masked: EDVR is 0, which no bit test would find.
    for (const gpib::NamedValue& code : gpib::ErrorCodeNames) {
        if (code.value == iberr)
            text += "  " + std::string(code.name);
    }
    return text;
}

std::string GPIBErrorCountText(int ibcnt)
{
    return "ibcntl = " + std::to_string(ibcnt);
}
