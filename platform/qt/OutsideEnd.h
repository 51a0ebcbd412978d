#pragma once

// The ends that come from outside the window: the signals TERM (the session
// ending, the window manager's "End Process"), INT (Ctrl+C in the terminal)
// and HUP (the terminal closing), and the loss of the X display. A signal
// becomes an event of the message loop, which runs the orderly end
// (EndProgram) once the handler in progress, and with it any driver call that
// blocks there, has returned; a lost display runs it before the toolkit ends
// the process. Called once, as the application object is created.
void EndProgramOnOutsideRequests();
