/*
 * Builds the text of log lines and appends finished lines to the log file. The Logged functions
 * only make strings, from which a caller puts one line together; AppendToCallLog alone touches the
 * file and keeps nothing open between calls. A log that cannot be opened is passed over silently.
 */
#include "CallLog.h"

#include <cstdio>
#include <cstdlib>

namespace gpibsim {
namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// High half first: 0xA7 gives 'A' and then '7'.
void AppendHex(std::string& text, unsigned char byte)
{
    text.push_back(HexDigits[byte >> 4U]);
    text.push_back(HexDigits[byte & 0x0FU]);
}

}  // namespace

void AppendToCallLog(std::string_view line)
{
    const char* path = std::getenv("GPIBSIM_LOG");
    if (path == nullptr || *path == '\0') {
        return;
    }
    // Opened for appending and closed again for every line: each line goes to the
    // end of the file in one write, whoever else appends to it.
    std::FILE* file = std::fopen(path, "ab");
    if (file == nullptr) {
        return;
    }
    // Unbuffered, so the text goes out in the fwrite itself; line and newline are joined first, as
    // a separate write for the newline could let another writer's line in between.
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::string text(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

std::string LoggedCells(const CallStatus& status)
{
    char text[80];
    std::snprintf(text, sizeof text, "ibsta=%04X iberr=%d ibcnt=%d", static_cast<unsigned>(status.ibsta), status.iberr,
                  status.ibcnt);
    return text;
}

std::string LoggedBytes(const void* data, std::size_t count)
{
    std::string text;
    text.reserve(2 * count);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < count; ++i) {
        AppendHex(text, bytes[i]);
    }
    return text;
}

std::string LoggedAddresses(const std::vector<gpib::Address>& addresses)
{
    std::string text;
    for (const gpib::Address address : addresses) {
        if (!text.empty()) {
            text.push_back(',');
        }
        text += std::to_string(address);
    }
    return text;
}

std::string LoggedName(const char* name)
{
    if (name == nullptr) {
        return "(null)";
    }
    std::string text;
    for (const char* next = name; *next != '\0'; ++next) {
        const auto byte = static_cast<unsigned char>(*next);
        // A space is 0x20 and becomes \x20, so a name shows no gap in the line; a backslash passes
        // unchanged.
        if (byte >= 0x21 && byte <= 0x7E) {
            text.push_back(*next);
        } else {
            text += "\\x";
            AppendHex(text, byte);
        }
    }
    return text;
}

}  // namespace gpibsim
