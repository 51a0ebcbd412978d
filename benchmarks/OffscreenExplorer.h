#pragma once

// Starts the explorer's application and shows its window off screen, on the
// simulated driver, for the benchmarks that measure its work in process. A box
// ends the process with a message naming the program: it means the bench or
// the driver is broken, and no figure would mean anything. False when the
// driver library cannot be held.
bool StartOffscreenExplorer(const char* program);
// The same on the display of the environment.
bool StartExplorer(const char* program);
