#pragma once

#include <string>

// The benches the in-process benchmarks run on, as files in a scratch folder
// that lives as long as the process.

// A full bench: boards 0 to boards - 1, on each of which every address 1 to
// 32 answers the listener search, and on the last of which address 32 is an
// instrument that replies one millisecond after it is asked.
std::string FullBenchFile(int boards);

// Boards 0 to 31 with an instrument at every address 1 to 32, each replying to
// the identification query after `replyDelayMs` milliseconds.
std::string AnsweringBenchFile(double replyDelayMs);

// A bench with the timing of a real bus: listener searches of some
// milliseconds per board and instruments that take their time to reply.
std::string TimedBenchFile();

// Points the simulated driver at the bench file and has it read the file at
// once, so that the reading falls into no measurement. Needs the driver bound.
void UseBench(const std::string& path);
