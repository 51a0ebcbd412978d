#pragma once

#include <string>

// What a program without a window needs beyond the platform interface.
namespace console {

// Since Application::Initialize: 0 while nothing outside has asked the program
// to end; else the exit status for that end, 128 and the signal's number (TERM,
// INT, HUP; on Windows a console control event counts as INT). A window
// program's message loop takes such an end between two events; a console
// program asks here between two driver calls, and ends in order itself.
int OutsideEndStatus();

// The folder the running program's file stands in.
std::string ProgramFolder();

}  // namespace console
