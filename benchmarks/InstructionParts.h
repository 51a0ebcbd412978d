#pragma once

// The parts that instruction_parts marks (MarkedPart.h) and
// instruction_benchmark reads back by these names.
namespace instruction_parts {

// The simulator's reading of the full bench of 32 boards of 32 listeners.
inline constexpr const char* FullBenchParse = "full bench parse";
// A click on the last instrument of that bench, up to the frame with its reply.
inline constexpr const char* Click = "click";
// The driver calls of that click, made on their own.
inline constexpr const char* ClickDriverCalls = "click driver calls";

}  // namespace instruction_parts
