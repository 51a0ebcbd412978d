#pragma once

#include "platform/ScreenRect.h"

#include <functional>
#include <string>
#include <vector>

class TControl;
class TForm;
class TMemo;
class TTreeView;

// What a user does to a window, for tests that drive the program's window on
// any backend: each call goes through the platform's own input path (pointer
// and keyboard events), as a person's would, and returns once the window has
// handled it. Nodes are named by their absolute index.
namespace User {

// Shows the form and waits until it stands on the screen.
void ShowAndWait(TForm& form);

using ::TScreenRect;
// Where the form's outer frame stands, as the user sees it.
TScreenRect FrameOnScreen(const TForm& form);
// The part of the form's screen that windows may take (without panels).
TScreenRect ScreenWorkArea(const TForm& form);

// True while the window takes input from the user.
bool AcceptsInput(const TForm& form);

// Gives the control the keyboard focus, as a click on it or Tab would.
void Focus(TControl& control);
// True while the control has the keyboard focus.
bool HasFocus(const TControl& control);
// The control the Tab key moves the focus to from `control`.
TControl* NextInTabOrder(TForm& form, const TControl& control);

enum class TKey { Return, Escape, Tab, Space, Up, Down, F2 };
// Presses and releases the key with the focus on `control`.
void Press(TControl& control, TKey key);
// Holds the key down on `control` while the keyboard repeats it `repeats`
// times, then releases it.
void HoldKey(TControl& control, TKey key, int repeats);
// Types the text into the control that has the focus.
void Type(TControl& control, const std::string& text);

// A left click in the middle of the control.
void Click(TControl& control);

enum class TMouseButton { Left, Right, Middle };
// A click of the button (the left one unless named) on the node's text; its
// parents are expanded and the node scrolled into view first.
void ClickNode(TTreeView& tree, int absoluteIndex, TMouseButton button = TMouseButton::Left);
// A left double click on the node's text, parents expanded first.
void DoubleClickNode(TTreeView& tree, int absoluteIndex);
// A left click on the node's expand (or collapse) button.
void ClickExpandBox(TTreeView& tree, int absoluteIndex);
// A left click on the empty area below the last node; false when the nodes
// leave no empty area.
bool ClickBelowNodes(TTreeView& tree);
// Moves the selection to the node with the arrow keys alone, from the node
// selected now (or the first), the tree having the focus.
void SelectWithKeyboard(TTreeView& tree, int absoluteIndex);
// Edits the node's text in place and commits the edit with Enter.
void EditNodeText(TTreeView& tree, int absoluteIndex, const std::string& text);
// Opens every node, as a user reaching the deepest one would.
void ExpandAll(TTreeView& tree);
bool IsExpanded(TTreeView& tree, int absoluteIndex);

// True while the program shows the busy cursor over its windows.
bool BusyCursorShown();

// Lets time pass beyond the double-click interval, so that the next click is
// a click of its own.
void WaitPastDoubleClick();
// Handles every event that is due.
void ProcessEvents();
// Runs the action from the message loop once it runs, as a user's first input
// would arrive.
void WhenRunning(std::function<void()> action);

// Records the memo's text each time it is painted, while it lives.
class TMemoPaintRecorder {
public:
    explicit TMemoPaintRecorder(TMemo& memo);
    ~TMemoPaintRecorder();
    TMemoPaintRecorder(const TMemoPaintRecorder&) = delete;
    TMemoPaintRecorder& operator=(const TMemoPaintRecorder&) = delete;

    // The memo's text (lines joined by "\n") at every paint so far.
    const std::vector<std::string>& Painted() const;

    struct TNative;

private:
    TNative* native_;
};

}  // namespace User
