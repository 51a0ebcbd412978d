/*
 * Stamps a path through stat, which follows symbolic links, so a link turned to another file gives
 * another stamp.
 */
#include <sys/stat.h>

#include <cerrno>

#include "FileStamp.h"

namespace gpibsim {

FileStamp StampOf(const std::string& path)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0) {
        // The other fields stay zero, so repeated failures with one errno compare equal.
        return {.error = static_cast<std::uint32_t>(errno)};
    }
    return {.volume = status.st_dev,
            .fileId = status.st_ino,
            .size = status.st_size,
            .modifiedNs = std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

}  // namespace gpibsim
