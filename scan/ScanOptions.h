#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// What the command line asks of one scan.
struct TScanOptions {
    bool json = false;
    // The command each instrument is sent; none with --no-query.
    std::optional<std::string> query = "*IDN?";
    // Only this board is searched; all 32 without --board.
    std::optional<int> board;
    // --driver as given: sim, linux-gpib, adapter or a folder; none for the search.
    std::optional<std::string> driver;
};

struct THelpRequest { };
struct TVersionRequest { };
// Bad usage, and the line that says why.
struct TUsageError {
    std::string reason;
};

using TCommandLine = std::variant<TScanOptions, THelpRequest, TVersionRequest, TUsageError>;

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints.
extern const char* const UsageText;
