#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// One whole run of the explorer in a child process (the probe program), judged
// by its exit status, the boxes it showed and what it printed.
struct ProbeRun {
    int exitStatus = -1;
    bool exitedNormally = false;
    std::vector<std::string> output;  // the probe's standard output, a line each
    // The lines of its standard error that the program wrote itself, those that
    // begin "vostrel: "; the toolkit's and a sanitizer's are only passed on.
    std::vector<std::string> errors;
    // The lines a bridge library wrote to tell the user why it cannot reach what
    // stands behind it, those that begin "GPIB-32.DLL: ".
    std::vector<std::string> driverErrors;
    // Every line of its standard error.
    std::vector<std::string> errorLines;
    // Its standard output as it came.
    std::string outputText;
    // The signal that ended it, when one did.
    int endSignal = 0;

    using Settings = std::vector<std::pair<std::string, std::string>>;

    // Runs the probe with `actions`, the driver search path `libraryPath`, the
    // bench file `bench` ("" for the default bench) and the call log `log`, in
    // `workingDirectory` (or this process's own), with the variables of
    // `environment` set as well. `whileRunning`, when given, is called with the
    // probe's process id once the probe has printed "running"; the run is
    // judged after the probe has ended.
    static ProbeRun Start(const std::vector<std::string>& actions, const std::string& libraryPath,
                          const std::string& bench, const std::string& log, const std::string& workingDirectory = {},
                          const std::function<void(int processId)>& whileRunning = {},
                          const Settings& environment = {});

    // On POSIX systems: runs `program` with `arguments` in the same way, with the variables of
    // `environment` set anew; `whileRunning` is called once a line of its
    // standard output or error reads `readyLine`.
    static ProbeRun Spawn(const std::string& program, const std::vector<std::string>& arguments,
                          const Settings& environment, const std::string& workingDirectory = {},
                          const std::function<void(int processId)>& whileRunning = {},
                          const std::string& readyLine = "running");
};

// Where the build put the simulated driver and its variants.
std::string SimulatorLibraryDir();
std::string SimulatorVariantDir(const std::string& variant);
