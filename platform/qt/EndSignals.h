#pragma once

// The requests to end that come from outside the window: TERM (the session
// ending, the window manager's "End Process"), INT (Ctrl+C in the terminal)
// and HUP (the terminal closing). Each becomes an event of the message loop,
// which runs the orderly end (EndProgram) once the handler in progress, and
// with it any driver call that blocks there, has returned. Called once, as the
// application object is created.
void EndProgramOnSignals();
