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

// Whether `text`, what a run has written so far, holds the line `wanted`.
bool HoldsLine(const std::string& text, const std::string& wanted);

// Judges what the run wrote: its output as it came and a line each, its
// standard error a line each, the program's own lines and the bridge's lines
// of it; the whole standard error is passed on to this process's, so that a
// sanitizer's report stands in the log.
void TakeOutput(ProbeRun& run, const std::string& outputText, const std::string& errorText);
