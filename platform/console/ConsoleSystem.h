#pragma once

// The operating system's side of the console backend, one source per system.

// Records from now on the ends asked from outside, for console::OutsideEndStatus.
void WatchOutsideEnds();

// The console shows what the program writes as UTF-8.
void WriteTextAsUtf8();
