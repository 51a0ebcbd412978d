// Any values a driver may leave in its three status cells, and any message,
// through the texts of the four error boxes: each text must read back to the
// very values it was made from.
//
// Input, read with FuzzedDataProvider: ibsta, iberr and ibcnt as 32-bit
// integers, then the message from the bytes left.

#include "driver/GPIBErrorText.h"
#include "driver/GPIBInterface.h"
#include "Finding.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

// Takes `prefix` off the front of `text`, or reports the text.
std::string_view After(std::string_view text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        Finding("'" + std::string(text) + "' does not start with '" + std::string(prefix) + "'");
    return text.substr(prefix.size());
}

// The whole of `text` as a number in `base`.
template <typename Number> Number Whole(std::string_view text, int base)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        Finding("'" + std::string(text) + "' is not a number");
    return value;
}

void CheckStatusText(const std::string& message, int ibsta, int iberr)
{
    const std::string text = GPIBErrorStatusText(message, ibsta, iberr);
    std::string_view rest = After(text, message);
    rest = After(rest, "  ibsta = $");
    const std::size_t hexEnd = rest.find(' ');
    const std::string_view hex = rest.substr(0, hexEnd);
    if (hex.size() < 4 || hex.find_first_of("abcdef") != std::string_view::npos)
        Finding("ibsta '" + std::string(hex) + "' is not upper-case hexadecimal of four digits or more");
    if (Whole<std::uint32_t>(hex, 16) != static_cast<std::uint32_t>(ibsta))
        Finding("ibsta '" + std::string(hex) + "' does not read back as " + std::to_string(ibsta));
    rest = After(rest.substr(hex.size()), "  iberr = ");
    if (Whole<int>(rest, 10) != iberr)
        Finding("iberr '" + std::string(rest) + "' does not read back as " + std::to_string(iberr));
}

// Exactly the set bits among the low sixteen, named highest first.
void CheckStatusBitsText(int ibsta)
{
    const std::string text = GPIBErrorStatusBitsText(ibsta);
    std::string_view rest = After(text, "ibsta ===> ");
    for (const auto& [mask, name] : gpib::StatusBitNames) {
        if (ibsta & mask)
            rest = After(After(rest, "  "), name);
    }
    if (!rest.empty())
        Finding("ibsta " + std::to_string(ibsta) + " names '" + std::string(rest) + "' beyond its set bits");
}

void CheckCodeText(int iberr)
{
    const std::string text = GPIBErrorCodeText(iberr);
    std::string_view rest = After(text, "iberr ===> ");
    for (const auto& [code, name] : gpib::ErrorCodeNames) {
        if (iberr == code)
            rest = After(After(rest, "  "), name);
    }
    if (!rest.empty())
        Finding("iberr " + std::to_string(iberr) + " names '" + std::string(rest) + "' beyond its name");
}

void CheckCountText(int ibcnt)
{
    const std::string text = GPIBErrorCountText(ibcnt);
    if (Whole<int>(After(text, "ibcntl = "), 10) != ibcnt)
        Finding("'" + text + "' does not read back as " + std::to_string(ibcnt));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int ibsta = input.ConsumeIntegral<int>();
    const int iberr = input.ConsumeIntegral<int>();
    const int ibcnt = input.ConsumeIntegral<int>();
    const std::string message = input.ConsumeRemainingBytesAsString();
    CheckStatusText(message, ibsta, iberr);
    CheckStatusBitsText(ibsta);
    CheckCodeText(iberr);
    CheckCountText(ibcnt);
    return 0;
}
