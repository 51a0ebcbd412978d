/*
 * Turns the adapter's command line into an AdapterOptions, going through the arguments once from
 * left to right. An option that takes a value consumes the next argument too, and the first one
 * that doesn't fit ends the parse with a message in error.
 */
#include "AdapterOptions.h"

#include <charconv>

namespace gpibsim {
namespace {

std::optional<int> Number(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number from 0 up to the largest int: "12x", "-1", an empty text
    // and an overflow all give nothing.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<AdapterOptions> ParseAdapterOptions(const std::vector<std::string>& arguments, std::string& error)
{
    AdapterOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const std::string value = hasValue ? arguments[i + 1] : std::string();
        std::optional<int> number;
        if (option == "--lose-first") {
            options.loseFirstCommand = true;
        } else if (option == "--no-end") {
            options.noEnd = true;
        } else if (option == "--vanish-mid-reply") {
            // Options without a value are tested before this check, so they may stand last.
            options.vanishMidReply = true;
        } else if (!hasValue) {
            error = "unknown option or missing value: " + option;
            return std::nullopt;
        } else if (option == "--dialect" && (value == "ar488" || value == "plain")) {
            options.listenerSearch = value == "ar488";
            ++i;
        } else if (option == "--log") {
            options.logPath = value;
            // Number runs before the name is compared, so number is also filled for the branches
            // below. For "--board 32" no branch fits, and the parse ends in the error.
            ++i;
        } else if ((number = Number(value)) && option == "--board" && *number <= 31) {
            options.board = *number;
            ++i;
        } else if (number && option == "--startup-delay") {
            options.startupDelay = std::chrono::milliseconds(*number);
            ++i;
        } else if (number && option == "--latency") {
            options.latency = std::chrono::milliseconds(*number);
            ++i;
        } else {
            error = "unknown option or bad value: " + option + " " + value;
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace gpibsim
