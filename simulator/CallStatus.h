#pragma once

namespace gpibsim {

// The three status cells a driver call leaves for the program to read.
struct CallStatus {
    int ibsta = 0;
    int iberr = 0;
    int ibcnt = 0;
};

}  // namespace gpibsim
