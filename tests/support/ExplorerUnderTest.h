#pragma once

// Creates the main window in this test process as the program's main program
// does, so that its creation event binds the simulated driver and builds the
// tree. Any message box and any end of the program fail the running test
// (FailOnUnexpectedEnd): these tests expect none.
void CreateExplorerUnderTest();
