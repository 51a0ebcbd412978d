#pragma once

#include <cstdint>
#include <string>

namespace gpibsim {

// Which file a path names and when it last changed, so that a watcher can tell
// that a file was edited, grew, shrank or was replaced by another one, even
// within the same second and at the same size. One implementation per platform.
struct FileStamp {
    // The platform's reason when the path cannot be looked at; 0 when it can.
    std::uint32_t error = 0;
    std::uint64_t volume = 0;
    std::uint64_t fileId = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path);

}  // namespace gpibsim
