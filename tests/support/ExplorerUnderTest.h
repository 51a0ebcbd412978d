#pragma once

// Creates the main window in this test process as the program's main program
// does, so that its creation event binds the simulated driver and builds the
// tree. Any message box fails the running test: these tests expect none.
void CreateExplorerUnderTest();

// Clicks the tree node at this absolute index with the mouse, its parents
// expanded and the node scrolled into view first.
void ClickTreeNode(int absoluteIndex);
