#include <windows.h>

#include "FileStamp.h"

namespace gpibsim {
namespace {

std::uint64_t Joined(DWORD high, DWORD low)
{
    return std::uint64_t{high} << 32U | low;
}

}  // namespace

FileStamp StampOf(const std::string& path)
{
    // Opened for no access at all and shared with everyone, so that looking at
    // the file never stands in the way of an editor writing it; a folder needs
    // the backup flag to be opened at all.
    const HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {.error = ::GetLastError()};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(file, &information) != 0;
    const DWORD error = known ? 0 : ::GetLastError();
    ::CloseHandle(file);
    if (!known) {
        return {.error = error};
    }
    // File times count 100 ns steps.
    const std::uint64_t modified =
        Joined(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime);
    return {.volume = information.dwVolumeSerialNumber,
            .fileId = Joined(information.nFileIndexHigh, information.nFileIndexLow),
            .size = static_cast<std::int64_t>(Joined(information.nFileSizeHigh, information.nFileSizeLow)),
            .modifiedNs = static_cast<std::int64_t>(modified * 100U)};
}

}  // namespace gpibsim
