#pragma once

#include <map>
#include <string>
#include <vector>

// Instruction counts taken by running a program under callgrind: figures that
// do not depend on how loaded the machine is, unlike its wall-clock time. A
// program runs without arguments, in this process's environment, with its
// output thrown away; errors throw std::runtime_error. Runs may go at once,
// from several threads.

// Variables set for the program over this process's environment.
using EnvironmentChanges = std::map<std::string, std::string>;

// The instructions the program executes, in all its threads, from its start
// to the end of the first flush of a window's contents to the display: its
// first frame. The program is killed there.
double InstructionsToFirstFrame(const std::string& program, const EnvironmentChanges& changes = {});

// The instructions of every part the program marks with MarkedPart.h, by the
// part's name, one entry per time the part ran, in order. The program runs to
// its end and must exit with status 0.
std::map<std::string, std::vector<double>> InstructionsOfMarkedParts(const std::string& program,
                                                                     const EnvironmentChanges& changes = {});
