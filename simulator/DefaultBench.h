#pragma once

#include "Bench.h"

namespace gpibsim {

// The bench served when GPIBSIM_BENCH is unset or empty: two boards and four
// well-behaved instruments that answer *IDN? at once.
Bench DefaultBench();

}  // namespace gpibsim
