#pragma once

#include "driver/GPIBInterface.h"

// The cells themselves, declared for a bridge's check of its export types.
extern "C" {
extern int user_ibsta;
extern int user_iberr;
extern int user_ibcnt;
}

namespace bridge {

// Stores what a forwarded call left into the bridge's exported cells
// user_ibsta, user_iberr and user_ibcnt, which the program reads right after
// the call. A bridge calls it once at the end of every export.
void PublishCells(const gpib::StatusCells& cells) noexcept;

}  // namespace bridge
