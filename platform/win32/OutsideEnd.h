#pragma once

// The ends that come from outside the window, which lead to the orderly end
// (EndProgram) on the window's thread as the other ends do: the end of the
// Windows session, which the main window learns of from WM_ENDSESSION, and
// the console's control events (Ctrl+C, Ctrl+Break, the console closed, the
// log-off and the shut-down), which the system raises on a thread of its own.
// Called once, as the application object is created, on the window's thread.
void EndProgramOnConsoleEvents();
