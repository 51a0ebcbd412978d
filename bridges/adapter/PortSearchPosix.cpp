#include "PortSearch.h"

#include <glob.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>

namespace adapter {

const char PortListSeparator = ':';

namespace {

constexpr std::string_view DefaultPatterns = "/dev/serial/by-id/*:/dev/ttyACM*:/dev/ttyUSB*";

// ttyACM2 before ttyACM10: shorter names first, then by their text.
bool NaturalOrder(const std::string& a, const std::string& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::vector<std::string> Matches(const std::string& pattern)
{
    glob_t found{};
    std::vector<std::string> names;
    if (glob(pattern.c_str(), 0, nullptr, &found) == 0) {
        names.assign(found.gl_pathv, found.gl_pathv + found.gl_pathc);
    }
    globfree(&found);
    std::sort(names.begin(), names.end(), NaturalOrder);
    return names;
}

}  // namespace

std::vector<std::string> CandidatePorts()
{
    const char* chosen = std::getenv("VOSTREL_ADAPTER_SEARCH");
    const std::string_view patterns = chosen != nullptr && *chosen != '\0' ? chosen : DefaultPatterns;
    std::vector<std::string> ports;
    // A port under /dev/serial/by-id is a link to one of the ttyACM or ttyUSB
    // devices that follow: it is asked once, by its lasting name.
    std::set<std::filesystem::path> devices;
    std::size_t begin = 0;
    while (begin <= patterns.size()) {
        const std::size_t end = std::min(patterns.find(PortListSeparator, begin), patterns.size());
        const std::string pattern(patterns.substr(begin, end - begin));
        begin = end + 1;
        if (pattern.empty()) {
            continue;
        }
        for (const std::string& name : Matches(pattern)) {
            std::error_code error;
            const std::filesystem::path device = std::filesystem::canonical(name, error);
            if (!error && devices.insert(device).second) {
                ports.push_back(name);
            }
        }
    }
    return ports;
}

}  // namespace adapter
