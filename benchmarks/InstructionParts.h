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
// A click on the last instrument of a full bench of 16 boards, as many as the
// Linux GPIB library can have, through whichever GPIB-32.DLL is on the search.
inline constexpr const char* SixteenBoardClick = "click on 16 boards";

// Runs before the marked ones fill the caches of fonts and glyphs, and the
// marked runs of each part.
inline constexpr int WarmUpRounds = 3;
inline constexpr int MarkedRounds = 9;

}  // namespace instruction_parts
