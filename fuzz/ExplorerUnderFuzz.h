#pragma once

#include "hostile_driver/HostileDriverScript.h"

#include <string>
#include <vector>

// The explorer's main window bound to the hostile driver, for the targets that
// feed the program a driver's answers. It is built once per process, the way
// the main program builds it, with the toolkit drawing off screen.

// The script the hostile driver follows; a target fills it before each action.
THostileDriverScript& DriverScript();

// Builds the window on the first call, with every board absent, so that its
// first tree is the root alone. From then on any message box and any end of
// the program is a finding: the script's answers stay within the driver's
// contract, so there is nothing to report and nothing that may end the
// program.
void StartExplorer();

// Delivers the events the last action posted, as the message loop would before
// the user's next action; without it they pile up from one input to the next.
void SettleEvents();
