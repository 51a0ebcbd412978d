#include "platform/testing/User.h"

#include "platform/TForm.h"
#include "platform/TMemo.h"
#include "platform/TTreeView.h"
#include "platform/win32/testing/Win32WindowOf.h"
#include "MessageLoop.h"
#include "Native.h"
#include "Text.h"

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <utility>

// Input goes through SendInput, into the system's input queue, as a person's
// pointer and keyboard would put it there; each call then handles what it set
// off.
HWND Win32WindowOf(const TForm& form)
{
    return form.Native().window;
}

HWND Win32WindowOf(const TControl& control)
{
    return control.Native().window;
}

namespace {

HTREEITEM ItemAt(TTreeView& tree, int absoluteIndex)
{
    return reinterpret_cast<HTREEITEM>(tree.NodeAt(absoluteIndex));
}

// The rect of the node's text, or with `textOnly` false of its whole row, in
// the tree's client coordinates. The message takes the node in the rect's place.
RECT ItemRect(HWND tree, HTREEITEM item, bool textOnly)
{
    RECT rect{};
    std::memcpy(&rect, &item, sizeof item);
    SendMessageW(tree, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void Send(std::initializer_list<INPUT> inputs)
{
    std::vector<INPUT> events(inputs);
    SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

// A button event at a point of the screen: each event carries the pointer's
// place, so that no other motion can come between the move and the click.
INPUT Mouse(DWORD flags, POINT screen)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = (screen.x * 65536 + width - 1) / width;
    input.mi.dy = (screen.y * 65536 + height - 1) / height;
    return input;
}

INPUT Key(WORD virtualKey, DWORD flags = 0)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    return input;
}

// The events that press and release a button.
std::pair<DWORD, DWORD> ButtonFlags(User::TMouseButton button)
{
    switch (button) {
    case User::TMouseButton::Left:
        break;
    case User::TMouseButton::Right:
        return {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};
    case User::TMouseButton::Middle:
        return {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP};
    }
    return {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
}

void ClickAt(HWND window, POINT point, int clicks = 1, User::TMouseButton button = User::TMouseButton::Left)
{
    ClientToScreen(window, &point);
    Send({Mouse(0, point)});
    User::ProcessEvents();
    const auto [down, up] = ButtonFlags(button);
    for (int i = 0; i < clicks; ++i)
        Send({Mouse(down, point), Mouse(up, point)});
    User::ProcessEvents();
}

// The middle of the node's text, its parents expanded and the node scrolled
// into view first.
POINT NodeTextCentre(TTreeView& tree, int absoluteIndex)
{
    const HTREEITEM item = ItemAt(tree, absoluteIndex);
    TreeView_EnsureVisible(Win32WindowOf(tree), item);
    User::ProcessEvents();
    const RECT text = ItemRect(Win32WindowOf(tree), item, true);
    return {(text.left + text.right) / 2, (text.top + text.bottom) / 2};
}

WORD VirtualKeyOf(User::TKey key)
{
    switch (key) {
    case User::TKey::Return:
        return VK_RETURN;
    case User::TKey::Escape:
        return VK_ESCAPE;
    case User::TKey::Tab:
        return VK_TAB;
    case User::TKey::Space:
        return VK_SPACE;
    case User::TKey::Up:
        return VK_UP;
    case User::TKey::Down:
        return VK_DOWN;
    case User::TKey::F2:
        return VK_F2;
    }
    return 0;
}

void PressKey(WORD virtualKey)
{
    Send({Key(virtualKey), Key(virtualKey, KEYEVENTF_KEYUP)});
    User::ProcessEvents();
}

void TypeText(const std::string& text)
{
    for (const wchar_t character : Utf16(text)) {
        INPUT down = Key(0, KEYEVENTF_UNICODE);
        down.ki.wScan = character;
        INPUT up = Key(0, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
        up.ki.wScan = character;
        Send({down, up});
    }
    User::ProcessEvents();
}

LRESULT CALLBACK RecordPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);

}  // namespace

struct User::TMemoPaintRecorder::TNative {
    TMemo* memo;
    std::vector<std::string> painted;
};

namespace {

LRESULT CALLBACK RecordPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    if (message == WM_PAINT)
        reinterpret_cast<User::TMemoPaintRecorder::TNative*>(data)->painted.push_back(
            reinterpret_cast<User::TMemoPaintRecorder::TNative*>(data)->memo->Text());
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

namespace User {

TScreenRect FrameOnScreen(const TForm& form)
{
    RECT frame{};
    GetWindowRect(form.Native().window, &frame);
    return ScreenRectOf(frame);
}

TScreenRect ScreenWorkArea(const TForm& form)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(form.Native().window, MONITOR_DEFAULTTONEAREST), &monitor);
    return ScreenRectOf(monitor.rcWork);
}

void ShowAndWait(TForm& form)
{
    form.Show();
    ProcessEvents();
}

bool AcceptsInput(const TForm& form)
{
    return IsWindowEnabled(form.Native().window) != FALSE;
}

void Focus(TControl& control)
{
    SetFocus(Win32WindowOf(control));
    ProcessEvents();
}

bool HasFocus(const TControl& control)
{
    return GetFocus() == Win32WindowOf(control);
}

TControl* NextInTabOrder(TForm& form, const TControl& control)
{
    return form.Native().ControlOf(GetNextDlgTabItem(form.Native().window, Win32WindowOf(control), FALSE));
}

void Press(TControl& control, TKey key)
{
    if (!HasFocus(control))
        Focus(control);
    PressKey(VirtualKeyOf(key));
}

// Each key-down event for a key that is down already is one the keyboard
// repeats, and the system marks it so.
void HoldKey(TControl& control, TKey key, int repeats)
{
    if (!HasFocus(control))
        Focus(control);
    const WORD virtualKey = VirtualKeyOf(key);
    for (int i = 0; i <= repeats; ++i)
        Send({Key(virtualKey)});
    Send({Key(virtualKey, KEYEVENTF_KEYUP)});
    ProcessEvents();
}

void Type(TControl& control, const std::string& text)
{
    if (!HasFocus(control))
        Focus(control);
    TypeText(text);
}

void Click(TControl& control)
{
    RECT client{};
    GetClientRect(Win32WindowOf(control), &client);
    ClickAt(Win32WindowOf(control), {client.right / 2, client.bottom / 2});
}

void ClickNode(TTreeView& tree, int absoluteIndex, TMouseButton button)
{
    ClickAt(Win32WindowOf(tree), NodeTextCentre(tree, absoluteIndex), 1, button);
}

void DoubleClickNode(TTreeView& tree, int absoluteIndex)
{
    ClickAt(Win32WindowOf(tree), NodeTextCentre(tree, absoluteIndex), 2);
}

void ClickExpandBox(TTreeView& tree, int absoluteIndex)
{
    // The button stands left of the text; the tree's own hit test finds it.
    const HWND window = Win32WindowOf(tree);
    const HTREEITEM item = ItemAt(tree, absoluteIndex);
    POINT point = NodeTextCentre(tree, absoluteIndex);
    const RECT text = ItemRect(window, item, true);
    for (point.x = text.left; point.x >= 0; --point.x) {
        TVHITTESTINFO hit{};
        hit.pt = point;
        if (TreeView_HitTest(window, &hit) == item && (hit.flags & TVHT_ONITEMBUTTON)) {
            ClickAt(window, point);
            return;
        }
    }
}

bool ClickBelowNodes(TTreeView& tree)
{
    const HWND window = Win32WindowOf(tree);
    RECT client{};
    GetClientRect(window, &client);
    HTREEITEM last = TreeView_GetFirstVisible(window);
    for (HTREEITEM next = last; next; next = TreeView_GetNextVisible(window, next))
        last = next;
    const RECT row = last ? ItemRect(window, last, false) : RECT{};
    if (row.bottom + 2 >= client.bottom)
        return false;
    ClickAt(window, {client.right / 2, (row.bottom + client.bottom) / 2});
    return true;
}

void SelectWithKeyboard(TTreeView& tree, int absoluteIndex)
{
    const HWND window = Win32WindowOf(tree);
    TreeView_EnsureVisible(window, ItemAt(tree, absoluteIndex));
    // With no node selected the keys move nothing. The tree selects its first
    // node as it gains the focus, as a user reaching it with Tab sees.
    if (!tree.SelectedNode() && GetFocus() == window)
        SetFocus(GetParent(window));
    Focus(tree);
    for (int steps = 0; steps < tree.NodeCount() + 1; ++steps) {
        const int selected = tree.SelectedNode() ? tree.AbsoluteIndex(tree.SelectedNode()) : -1;
        if (selected == absoluteIndex)
            return;
        PressKey(selected < absoluteIndex ? VK_DOWN : VK_UP);
    }
}

bool BusyCursorShown()
{
    return GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
}

void EditNodeText(TTreeView& tree, int absoluteIndex, const std::string& text)
{
    SelectWithKeyboard(tree, absoluteIndex);
    // The tree's own edit box over the selected node, as a slow second click
    // on it would open it; the first click is left out, so that the edit
    // raises no click.
    TreeView_EditLabel(Win32WindowOf(tree), ItemAt(tree, absoluteIndex));
    ProcessEvents();
    const HWND edit = TreeView_GetEditControl(Win32WindowOf(tree));
    SendMessageW(edit, EM_SETSEL, 0, -1);
    TypeText(text);
    PressKey(VK_RETURN);
}

void ExpandAll(TTreeView& tree)
{
    for (int index = 0; index < tree.NodeCount(); ++index)
        TreeView_Expand(Win32WindowOf(tree), ItemAt(tree, index), TVE_EXPAND);
    ProcessEvents();
}

bool IsExpanded(TTreeView& tree, int absoluteIndex)
{
    return (TreeView_GetItemState(Win32WindowOf(tree), ItemAt(tree, absoluteIndex), TVIS_EXPANDED) & TVIS_EXPANDED) !=
           0;
}

void WaitPastDoubleClick()
{
    Sleep(GetDoubleClickTime() + 50);
    ProcessEvents();
}

// Input sent a moment ago may still be on its way through the system: the
// queue counts as drained once nothing has arrived for a little while.
void ProcessEvents()
{
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchLoopMessage(message);
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT) == WAIT_TIMEOUT)
            return;
    }
}

namespace {

std::function<void()>& PendingAction()
{
    static std::function<void()> action;
    return action;
}

void CALLBACK RunPendingAction(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    const std::function<void()> action = std::move(PendingAction());
    PendingAction() = nullptr;
    if (action)
        action();
}

}  // namespace

// A thread timer of no delay: its message comes once the loop runs.
void WhenRunning(std::function<void()> action)
{
    PendingAction() = std::move(action);
    SetTimer(nullptr, 0, 0, RunPendingAction);
}

TMemoPaintRecorder::TMemoPaintRecorder(TMemo& memo) : native_(new TNative{&memo, {}})
{
    SetWindowSubclass(Win32WindowOf(memo), RecordPaint, 1, reinterpret_cast<DWORD_PTR>(native_));
}

TMemoPaintRecorder::~TMemoPaintRecorder()
{
    RemoveWindowSubclass(Win32WindowOf(*native_->memo), RecordPaint, 1);
    delete native_;
}

const std::vector<std::string>& TMemoPaintRecorder::Painted() const
{
    return native_->painted;
}

}  // namespace User
