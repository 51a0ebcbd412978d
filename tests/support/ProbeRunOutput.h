#pragma once

#include "support/ProbeRun.h"

#include <functional>
#include <string>

// What the POSIX and the Windows runs of the probe share.

// The settings of every run: the simulated bench and its call log, and on
// POSIX the toolkit off screen and the driver search path; then `added`, which
// replaces a setting of the same name.
ProbeRun::Settings ProbeSettings(const std::string& libraryPath, const std::string& bench, const std::string& log,
                                 const ProbeRun::Settings& added);

// Whether the probe's output so far holds the line "running".
bool SaysRunning(const std::string& outputText);

// Judges what the probe wrote: its output a line each, the program's own lines
// and the bridge's lines of its standard error; the whole standard error is
// passed on to this process's, so that a sanitizer's report stands in the log.
void TakeOutput(ProbeRun& run, const std::string& outputText, const std::string& errorText);
