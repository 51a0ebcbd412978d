/*
 * Turns the status of a failed board open into one notice that tells the user what to do, chosen
 * by the errno in ibcnt. Only a permission failure looks further, at the device file itself, to
 * name the group to join.
 */
#include "OpenFailure.h"

#include "LinuxGpibRecord.h"

#include "bridges/common/UserNotice.h"

#include <grp.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace linuxgpib {
namespace {

// The group that owns the device file, by name where it has one.
std::string OwningGroup(const std::string& device)
{
    struct stat status {};
    // Each result completes "join the group ", so the sentence still reads well when the file
    // cannot be examined.
    if (stat(device.c_str(), &status) != 0) {
        return "that owns it";
    }
    // A group ID without an entry in the group database gives null, and the number stands in: 985
    // gives "985 that owns it".
    if (const group* owner = getgrgid(status.st_gid); owner != nullptr && owner->gr_name != nullptr) {
        return std::string("'") + owner->gr_name + "' that owns it";
    }
    return std::to_string(status.st_gid) + " that owns it";
}

}  // namespace

void TellWhyBoardCannotOpen(int board, const gpib::StatusCells& cells)
{
    // ibcnt is read as an errno only after this test. With ibsta 0x8100 and iberr 0 on board 0 the
    // switch is reached; with iberr 2 (ENOL) nothing is said.
    if (board != 0 || (cells.ibsta & ERR) == 0 || cells.iberr != EDVR) {
        return;
    }
    const std::string device = "/dev/gpib" + std::to_string(board);
    switch (cells.ibcnt) {
    case EACCES:
        bridge::TellUserOnce("permission denied on " + device + ": join the group " + OwningGroup(device) +
                             " (sudo adduser $USER <group>), then log in again");
        break;
    case ENOENT:
        bridge::TellUserOnce("there is no " + device +
                             ": load the GPIB kernel driver for the board (in Linux from 6.19, or the separate "
                             "modules), then run gpib_config");
        break;
    case ENODEV:
        bridge::TellUserOnce("no board answers at " + device +
                             ": gpib.conf (/etc/gpib.conf, or the file IB_CONFIG names) needs an interface entry "
                             "for board 0, and gpib_config must have run for it");
        break;
    default:
        bridge::TellUserOnce("cannot open " + device + ": " + std::strerror(cells.ibcnt));
        break;
    }
}

}  // namespace linuxgpib
