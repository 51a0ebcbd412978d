#include "platform/TTreeView.h"

#include "Native.h"
#include "Text.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

// The interface's node is the tree view's own item.
namespace {

HTREEITEM ItemOf(const TTreeNode* node)
{
    return reinterpret_cast<HTREEITEM>(const_cast<TTreeNode*>(node));
}

TTreeNode* NodeOf(HTREEITEM item)
{
    return reinterpret_cast<TTreeNode*>(item);
}

// The item after `item` in the depth-first pre-order of the whole tree.
HTREEITEM NextInPreOrder(HWND tree, HTREEITEM item)
{
    if (const HTREEITEM child = TreeView_GetChild(tree, item))
        return child;
    for (; item; item = TreeView_GetParent(tree, item)) {
        if (const HTREEITEM sibling = TreeView_GetNextSibling(tree, item))
            return sibling;
    }
    return nullptr;
}

HTREEITEM Insert(HWND tree, HTREEITEM parent, const std::string& text)
{
    std::wstring wide = Utf16(text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = wide.data();
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

bool IsClickKey(WPARAM key)
{
    return (key == VK_RETURN || key == VK_SPACE) && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
           GetKeyState(VK_MENU) >= 0;
}

// For keyboard users Enter or Space on the selected node acts as a click on
// it; held down, it clicks once. The tree asks the dialog manager for Enter,
// which would otherwise go to the window's default button. While a node's text
// is edited the editor, a window of its own, takes the keys.
LRESULT CALLBACK ClickOnEnterAndSpace(HWND tree, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_GETDLGCODE:
        if (lParam && reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN)
            return DefSubclassProc(tree, message, wParam, lParam) | DLGC_WANTMESSAGE;
        break;
    case WM_KEYDOWN:
        if (IsClickKey(wParam) && TreeView_GetSelection(tree)) {
            const bool repeated = (lParam & (1L << 30)) != 0;
            if (!repeated)
                PostMessageW(GetParent(tree), TreeClickMessage, static_cast<WPARAM>(GetDlgCtrlID(tree)), 0);
            return 0;
        }
        break;
    case WM_CHAR:
        // No beep and no search for the node whose text begins with a blank.
        if ((wParam == L'\r' || wParam == L' ') && TreeView_GetSelection(tree))
            return 0;
        break;
    default:
        break;
    }
    return DefSubclassProc(tree, message, wParam, lParam);
}

}  // namespace

TTreeView::TTreeView(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition)
{
    SetWindowSubclass(Native().window, ClickOnEnterAndSpace, 0, 0);
    const HWND tree = Native().window;
    Native().preOrder.emplace([tree](TTreeNode* node) {
        return NodeOf(node ? NextInPreOrder(tree, ItemOf(node)) : TreeView_GetRoot(tree));
    });
}

void TTreeView::DeleteAllNodes()
{
    TreeView_DeleteAllItems(Native().window);
    Native().preOrder->Clear();
}

TTreeNode* TTreeView::AddTopLevelNode(const std::string& text)
{
    TTreeNode* node = NodeOf(Insert(Native().window, TVI_ROOT, text));
    Native().preOrder->Added(node);
    return node;
}

TTreeNode* TTreeView::AddChildNode(TTreeNode* parent, const std::string& text)
{
    TTreeNode* node = NodeOf(Insert(Native().window, ItemOf(parent), text));
    Native().preOrder->Added(node);
    return node;
}

TTreeNode* TTreeView::NodeAt(int absoluteIndex)
{
    return Native().preOrder->NodeAt(absoluteIndex);
}

int TTreeView::NodeCount()
{
    return Native().preOrder->Count();
}

TTreeNode* TTreeView::SelectedNode() const
{
    return NodeOf(TreeView_GetSelection(Native().window));
}

void TTreeView::SetSelectedNode(TTreeNode* node)
{
    TreeView_SelectItem(Native().window, ItemOf(node));
}

int TTreeView::AbsoluteIndex(const TTreeNode* node)
{
    return Native().preOrder->IndexOf(node);
}

std::string TTreeView::NodeText(const TTreeNode* node) const
{
    wchar_t text[1024] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = ItemOf(node);
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(Native().window, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return Utf8(text);
}

void TTreeView::SetOnClick(TNotifyEvent handler)
{
    Native().onClick = std::move(handler);
}

void TTreeView::Click()
{
    if (Native().onClick)
        Native().onClick(this);
}
