#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

// The explorer's tree and pane as a bare Win32 program would make them: a
// tree view holding the explorer's nodes and a multi-line edit at the places
// and sizes of the explorer's, in a window of its own. A left click on the
// last node makes the last instrument's driver calls straight into the library
// and sets the pane's three lines in one step.
class BareClickWindow {
public:
    BareClickWindow();
    ~BareClickWindow();
    BareClickWindow(const BareClickWindow&) = delete;
    BareClickWindow& operator=(const BareClickWindow&) = delete;

    HWND Tree() const { return tree_; }
    HWND Pane() const { return pane_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ShowLastInstrument() const;

    HWND window_ = nullptr;
    HWND tree_ = nullptr;
    HWND pane_ = nullptr;
    HTREEITEM last_ = nullptr;
};
