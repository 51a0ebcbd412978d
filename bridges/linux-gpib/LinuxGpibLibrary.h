#pragma once

#include "LinuxGpibRecord.h"

#include "driver/GPIBInterface.h"

namespace linuxgpib {

// The calls of the Linux GPIB library that the bridge forwards, each resolved
// through the library's own handle: the library exports the very names the
// bridge does, so a lookup anywhere else would find the bridge itself.
struct Calls {
    ibfindFn* ibfind = nullptr;
    ibonlFn* ibonl = nullptr;
    SendIFCFn* SendIFC = nullptr;
    FindLstnFn* FindLstn = nullptr;
    DevClearFn* DevClear = nullptr;
    SendFn* Send = nullptr;
    ReceiveFn* Receive = nullptr;
    ReadStatusByteFn* ReadStatusByte = nullptr;
    WaitSRQFn* WaitSRQ = nullptr;
    ThreadCellFn* ThreadIbsta = nullptr;
    ThreadCellFn* ThreadIberr = nullptr;
    ThreadCellFn* ThreadIbcnt = nullptr;

    // What the latest call of this thread left, as the library keeps it for
    // each thread.
    gpib::StatusCells ThreadCells() const;
};

// The library, loaded at the first use, once per process, and closed when the
// bridge goes. Null when it cannot be loaded or lacks a call; the user has
// then been told why, once.
const Calls* Library();

}  // namespace linuxgpib
