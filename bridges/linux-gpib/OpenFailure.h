#pragma once

#include "driver/GPIBInterface.h"

namespace linuxgpib {

// When a call on `board` failed because the library could not open the
// board (ERR, EDVR and the system's errno in ibcnt), tells the user once what
// stands in the way and what to do about it. Only board 0 is spoken of: the
// program asks every board, and those a bench does not have fail alike.
void TellWhyBoardCannotOpen(int board, const gpib::StatusCells& cells);

}  // namespace linuxgpib
