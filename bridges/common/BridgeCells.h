#pragma once

#include "driver/GPIBInterface.h"

namespace bridge {

// Stores what a forwarded call left into the bridge's exported cells
// user_ibsta, user_iberr and user_ibcnt, which the program reads right after
// the call. A bridge calls it once at the end of every export.
void PublishCells(const gpib::StatusCells& cells) noexcept;

}  // namespace bridge
