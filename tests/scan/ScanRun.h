#pragma once

#include "support/ProbeRun.h"

#include <functional>
#include <string>
#include <vector>

// One run of vostrel-scan with `arguments` on the bench file `bench` ("" for
// the default bench), the simulated driver first on the library search unless
// `libraryPath` says otherwise, its calls logged to `log`.
ProbeRun RunScan(const std::vector<std::string>& arguments, const std::string& bench, const std::string& log,
                 const std::string& libraryPath = SimulatorLibraryDir(),
                 const std::function<void(int processId)>& whileRunning = {}, const std::string& readyLine = {});
