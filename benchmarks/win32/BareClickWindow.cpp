/*
 * Builds a plain Win32 window that mirrors the explorer's tree and edit pane, and answers a click
 * on the tree's last node with a driver query. The constructor copies sizes, places and node texts
 * from Form1, whose windows must exist and whose tree must already be filled. The tree reports
 * clicks to its parent as WM_NOTIFY; Procedure gets the object from the window's user data,
 * hit-tests the click against last_ and has ShowLastInstrument fill the pane.
 */
#include "BareClickWindow.h"

#include "DriverLibrary.h"
#include "platform/win32/testing/Win32WindowOf.h"
#include "ui/measure_GPIB.h"

#include <commctrl.h>

#include <cstdlib>

namespace {

constexpr int Boards = 32;
constexpr int NodesPerBoard = 1 + 32;
// Index 0 is the root and each board takes 33 indices, its own node and 32 instruments, so the
// last instrument is at 32 * 33 = 1056.
constexpr std::size_t LastNode = Boards * NodesPerBoard;
constexpr std::int32_t LastBoard = Boards - 1;
constexpr std::uint16_t LastAddress = 32;
const wchar_t* const ClassName = L"BareClickWindow";

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Where the explorer's control stands in its window's client area.
RECT PlaceInExplorer(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

HWND ChildAt(HWND parent, const wchar_t* className, DWORD style, const RECT& place)
{
    return CreateWindowExW(WS_EX_CLIENTEDGE, className, L"", WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent, nullptr, nullptr, nullptr);
}

HTREEITEM AddNode(HWND tree, HTREEITEM parent, int absoluteIndex)
{
    // The tree view copies the text during the insert, so this string only has to live until that
    // call returns.
    const std::wstring text = Wide(Form1->TreeView1->NodeText(Form1->TreeView1->NodeAt(absoluteIndex)));
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    return TreeView_InsertItem(tree, &insert);
}

}  // namespace

BareClickWindow::BareClickWindow()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = ClassName;
    RegisterClassW(&windowClass);
    RECT frame{};
    GetWindowRect(Win32WindowOf(*Form1), &frame);
    window_ = CreateWindowExW(0, ClassName, L"bare", WS_OVERLAPPEDWINDOW, 0, 0, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
    // Messages sent during CreateWindowExW come before the pointer is stored; Procedure then finds
    // null and leaves them to DefWindowProcW.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    tree_ = ChildAt(window_, WC_TREEVIEWW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                    PlaceInExplorer(Win32WindowOf(*Form1->TreeView1)));
    pane_ = ChildAt(window_, L"EDIT", ES_MULTILINE, PlaceInExplorer(Win32WindowOf(*Form1->Memo1)));
    const HTREEITEM root = AddNode(tree_, TVI_ROOT, 0);
    for (int board = 0; board < Boards; ++board) {
        // Board 31 starts at 1 + 31 * 33 = 1024, and its instruments run from 1025 to 1056.
        const int boardNode = 1 + board * NodesPerBoard;
        const HTREEITEM boardItem = AddNode(tree_, root, boardNode);
        for (int node = boardNode + 1; node < boardNode + NodesPerBoard; ++node)
            last_ = AddNode(tree_, boardItem, node);
        TreeView_Expand(tree_, boardItem, TVE_EXPAND);
    }
    TreeView_Expand(tree_, root, TVE_EXPAND);
    TreeView_EnsureVisible(tree_, last_);
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
}

BareClickWindow::~BareClickWindow()
{
    DestroyWindow(window_);
}

void BareClickWindow::ShowLastInstrument() const
{
    const std::string reply = QueryStraight(*HeldDriverLibrary(), LastBoard, LastAddress);
    const TDeviceEntry& device = Form1->DeviceTable[LastNode];
    std::wstring text = L"Device Name = INST" + std::to_wstring(device.InstNo) + L"\r\nGPIB Address = " +
                        std::to_wstring(device.Address) + L"\r\n";
    for (const char character : reply) {
        // A multi-line edit breaks lines at CR LF. Going through unsigned char keeps a byte such
        // as 0xE9 at U+00E9 instead of sign-extending it to 0xFFE9.
        if (character == '\n')
            text += L"\r\n";
        else
            text += static_cast<wchar_t>(static_cast<unsigned char>(character));
    }
    SetWindowTextW(pane_, text.c_str());
}

LRESULT CALLBACK BareClickWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<BareClickWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NOTIFY && self && reinterpret_cast<const NMHDR*>(lParam)->code == NM_CLICK) {
        const DWORD position = GetMessagePos();
        TVHITTESTINFO hit{};
        // Screen coordinates packed as signed 16-bit halves: without the casts, a point left of
        // the primary monitor would become a large positive one.
        hit.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
        ScreenToClient(self->tree_, &hit.pt);
        if (TreeView_HitTest(self->tree_, &hit) == self->last_)
            self->ShowLastInstrument();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
