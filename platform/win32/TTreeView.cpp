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

const std::vector<void*>& PreOrder(TControl::TNative& native)
{
    if (!native.preOrderKnown) {
        native.preOrder.clear();
        for (HTREEITEM item = TreeView_GetRoot(native.window); item; item = NextInPreOrder(native.window, item))
            native.preOrder.push_back(item);
        native.preOrderKnown = true;
    }
    return native.preOrder;
}

// Records a new item, which ends the pre-order when its parent is the last
// item there or an ancestor of it; otherwise the order is read anew when next
// needed.
void Appended(TControl::TNative& native, HTREEITEM item)
{
    if (native.preOrderKnown && NextInPreOrder(native.window, item) == nullptr)
        native.preOrder.push_back(item);
    else
        native.preOrderKnown = false;
}

}  // namespace

TTreeView::TTreeView(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition) { }

void TTreeView::DeleteAllNodes()
{
    TreeView_DeleteAllItems(Native().window);
    Native().preOrder.clear();
    Native().preOrderKnown = true;
}

TTreeNode* TTreeView::AddTopLevelNode(const std::string& text)
{
    const HTREEITEM item = Insert(Native().window, TVI_ROOT, text);
    Appended(Native(), item);
    return NodeOf(item);
}

TTreeNode* TTreeView::AddChildNode(TTreeNode* parent, const std::string& text)
{
    const HTREEITEM item = Insert(Native().window, ItemOf(parent), text);
    Appended(Native(), item);
    return NodeOf(item);
}

TTreeNode* TTreeView::NodeAt(int absoluteIndex)
{
    const std::vector<void*>& order = PreOrder(Native());
    if (absoluteIndex < 0 || absoluteIndex >= static_cast<int>(order.size()))
        return nullptr;
    return static_cast<TTreeNode*>(order[static_cast<size_t>(absoluteIndex)]);
}

int TTreeView::NodeCount()
{
    return static_cast<int>(TreeView_GetCount(Native().window));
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
    const std::vector<void*>& order = PreOrder(Native());
    const auto found = std::ranges::find(order, static_cast<const void*>(node));
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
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
