#include "UserNotice.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace bridge {

void TellUserOnce(std::string_view line) noexcept
{
    static std::mutex mutex;
    static std::set<std::string, std::less<>> told;
    try {
        const std::lock_guard lock(mutex);
        if (!told.emplace(line).second) {
            return;
        }
        std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(kUserLinePrefix.size()), kUserLinePrefix.data(),
                     static_cast<int>(line.size()), line.data());
        std::fflush(stderr);
    } catch (...) {
        // Out of memory while telling: the call's own status still says it failed.
    }
}

}  // namespace bridge
