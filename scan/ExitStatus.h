#pragma once

// What the scan's exit status tells a script.
namespace scan {

constexpr int Listed = 0;
constexpr int NoInstrument = 1;
constexpr int NoDriver = 2;  // no driver library, or one without all its exports
constexpr int SendFailed = 3;
constexpr int BadUsage = 64;

}  // namespace scan
