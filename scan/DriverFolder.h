#pragma once

#include <string>
#include <vector>

// Where the GPIB-32.DLL of a driver that --driver names stands.
struct TDriverFolder {
    // The folder to load the library from; empty when none was found.
    std::string folder;
    // The folders looked in, for the message when none holds the library.
    std::vector<std::string> tried;
};

// For the names sim, linux-gpib and adapter: the first of the driver's
// folders, installed or in the build, that holds a GPIB-32.DLL, each relative
// to the folder the program stands in. Any other name is a folder itself, taken
// as it is.
TDriverFolder FindDriverFolder(const std::string& name, const std::string& programFolder);
