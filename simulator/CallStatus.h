#pragma once

#include "driver/GPIBInterface.h"

namespace gpibsim {

// The three status cells a driver call leaves for the program to read.
using CallStatus = gpib::StatusCells;

}  // namespace gpibsim
