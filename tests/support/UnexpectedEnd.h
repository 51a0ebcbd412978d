#pragma once

// For tests that run the program's code in their own process: from now on a
// message box or an EndProgram fails the running test, naming it and what
// happened, and stops the test program with a failing status. Without this the
// code under test would end the process with status 0, its remaining cases
// unrun, and the run would read as a pass.
void FailOnUnexpectedEnd();
