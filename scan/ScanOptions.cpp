/*
 * Turns the arguments into scan options, a help or version request, or the reason the usage is
 * bad. They are read from left to right, and the first that settles the outcome returns at once,
 * so `--help` wins over a mistake after it but not over one before it. The clash of `--query` and
 * `--no-query` is judged after the loop, so their order does not matter.
 */
#include "ScanOptions.h"

#include "driver/GPIB.h"

#include <charconv>

const char* const UsageText =
    "usage: vostrel-scan [--json] [--no-query | --query TEXT] [--board N]\n"
    "                    [--driver sim|linux-gpib|adapter|FOLDER]\n"
    "Lists the GPIB boards GPIB0 to GPIB31 and the instruments that answer on\n"
    "each, with each instrument's reply to *IDN?, then ends.\n"
    "  --json          one JSON document instead of the table\n"
    "  --no-query      send nothing to the instruments\n"
    "  --query TEXT    send TEXT (at most 100 bytes) instead of *IDN?\n"
    "  --board N       search board N (0 to 31) alone\n"
    "  --driver NAME   the simulated bench (sim), a bridge (linux-gpib, adapter)\n"
    "                  or the GPIB-32.DLL in FOLDER, instead of the library search\n"
    "  --help, --version\n"
    "Exit status: 0 listed, 1 no instrument found, 2 no driver library or an\n"
    "export missing, 3 a failed send, 64 bad usage.\n";

namespace {

// The largest command the 100 bytes the driver is handed can carry.
constexpr std::size_t LongestQuery = sizeof(TGPIBBuffer) - 1;

std::optional<int> BoardNumber(const std::string& text)
{
    // std::from_chars skips no leading space and stops at the first character that does not fit,
    // so "5x" is caught by the comparison of `end`, while an empty text comes back as an error.
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 0 || number > 31)
        return std::nullopt;
    return number;
}

}  // namespace

// Options with a value take it as the next argument or after "=".
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    TScanOptions options;
    bool queryGiven = false;
    bool noQuery = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> value;
        // The split is at the first "=", so "--query=A=B" keeps "A=B" as its value. "--query="
        // gives an empty value, which is not the same as a missing one.
        if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        const bool takesValue = option == "--query" || option == "--board" || option == "--driver";
        const bool flag = option == "--json" || option == "--no-query" || option == "--help" || option == "--version";
        if (!takesValue && !flag)
            return TUsageError{"unknown argument '" + arguments[i] + "'"};
        if (takesValue && !value) {
            if (i + 1 == arguments.size())
                return TUsageError{option + " needs a value"};
            // The next argument is taken whatever it looks like: "--query --json" makes "--json"
            // the text to send.
            value = arguments[++i];
        } else if (!takesValue && value) {
            return TUsageError{option + " takes no value"};
        }
        if (option == "--help")
            return THelpRequest{};
        if (option == "--version")
            return TVersionRequest{};
        if (option == "--json") {
            options.json = true;
        } else if (option == "--no-query") {
            noQuery = true;
        } else if (option == "--query") {
            if (value->size() > LongestQuery)
                return TUsageError{"--query: the text is " + std::to_string(value->size()) +
                                   " bytes long; the command buffer holds at most " + std::to_string(LongestQuery)};
            // A repeated option overwrites the value given before it.
            options.query = *value;
            queryGiven = true;
        } else if (option == "--board") {
            options.board = BoardNumber(*value);
            if (!options.board)
                return TUsageError{"--board: '" + *value + "' is no board number 0 to 31"};
        } else {
            // Only `--driver` gets this far; the other accepted options were handled above.
            if (value->empty())
                return TUsageError{"--driver: the name or folder is empty"};
            options.driver = *value;
        }
    }
    if (noQuery && queryGiven)
        return TUsageError{"--no-query and --query exclude each other"};
    // The options start out with "*IDN?", so sending nothing means clearing it.
    if (noQuery)
        options.query.reset();
    return options;
}
