#pragma once

#include "hostile_driver/HostileDriverScript.h"
#include "platform/MessageDialog.h"

#include <functional>
#include <string>
#include <vector>

// The explorer's main window bound to the hostile driver, for the targets that
// feed the program a driver's answers. It is built once per process, the way
// the main program builds it, with the toolkit drawing off screen.

// The script the hostile driver follows; a target fills it before each action.
THostileDriverScript& DriverScript();

// Builds the window on the first call, with every board absent, so that its
// first tree is the root alone. From then on any message box and any end of
// the program is a finding, unless the target asked for it below.
void StartExplorer();

struct TShownBox {
    TMessageBoxKind kind;
    std::string caption;
    std::string text;
};

// While `boxes` is set, every box shown is recorded there and closed at once.
void RecordBoxes(std::vector<TShownBox>* boxes);

// Runs `action` and tells whether the program's end ran inside it. After an end
// the driver is bound again, as a new run would bind it, and the window keeps
// its tree and its pane.
bool RunUntilProgramEnd(const std::function<void()>& action);

// Delivers the events the last action posted, as the message loop would before
// the user's next action; without it they pile up from one input to the next.
void SettleEvents();
