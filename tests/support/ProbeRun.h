#pragma once

#include <string>
#include <vector>

// One whole run of the explorer in a child process (the probe program), judged
// by its exit status, the boxes it showed and what it printed.
struct ProbeRun {
    int exitStatus = -1;
    bool exitedNormally = false;
    std::vector<std::string> output;  // the probe's standard output, a line each

    // Runs the probe with `actions`, the driver search path `libraryPath`, the
    // bench file `bench` ("" for the default bench) and the call log `log`, in
    // `workingDirectory` (or this process's own).
    static ProbeRun Start(const std::vector<std::string>& actions, const std::string& libraryPath,
                          const std::string& bench, const std::string& log, const std::string& workingDirectory = {});
};

// Where the build put the simulated driver and its variants.
std::string SimulatorLibraryDir();
std::string SimulatorVariantDir(const std::string& variant);
