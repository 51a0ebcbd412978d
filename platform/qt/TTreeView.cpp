/*
 * Puts a control in front of a QtTreeWidget. The constructor creates the widget and stores it in
 * Native(), which is what makes the cast in TreeOf valid; the later calls fetch it from there and
 * pass on to it, converting text between UTF-8 and QString. Node indexes and the question of what
 * counts as a click are left to the widget.
 */
#include "platform/TTreeView.h"

#include "QtColours.h"
#include "QtNative.h"
#include "QtTreeWidget.h"
#include "platform/FormDefinition.h"

#include <utility>

namespace {

QtTreeWidget* TreeOf(const TTreeView& tree)
{
    return static_cast<QtTreeWidget*>(WidgetOf(tree));
}

}  // namespace

TTreeView::TTreeView(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition)
{
    auto* tree = new QtTreeWidget(WidgetOf(owner));
    Native().widget = tree;
    tree->setIndentation(definition.indent);
    ApplyCommonSettings(*tree, definition);
    if (definition.colour && *definition.colour != clWindow) {
        // Starts from the palette that ApplyCommonSettings left, so that a text colour set there
        // survives; hence this comes after that call.
        QPalette palette = tree->palette();
        palette.setColor(QPalette::Base, ColourOf(*definition.colour));
        tree->setPalette(palette);
    }
}

void TTreeView::DeleteAllNodes()
{
    TreeOf(*this)->DeleteAllNodes();
}

TTreeNode* TTreeView::AddTopLevelNode(const std::string& text)
{
    return TreeOf(*this)->AddTopLevelNode(FromUtf8(text));
}

TTreeNode* TTreeView::AddChildNode(TTreeNode* parent, const std::string& text)
{
    return TreeOf(*this)->AddChildNode(parent, FromUtf8(text));
}

TTreeNode* TTreeView::NodeAt(int absoluteIndex)
{
    return TreeOf(*this)->NodeAt(absoluteIndex);
}

int TTreeView::NodeCount()
{
    return TreeOf(*this)->NodeCount();
}

TTreeNode* TTreeView::SelectedNode() const
{
    return TreeOf(*this)->SelectedNode();
}

void TTreeView::SetSelectedNode(TTreeNode* node)
{
    QtTreeWidget* tree = TreeOf(*this);
    // Null drops the selection but leaves the widget's current item, from which the arrow keys
    // continue, as it was.
    if (node)
        tree->setCurrentItem(node);
    else
        tree->clearSelection();
}

int TTreeView::AbsoluteIndex(const TTreeNode* node)
{
    return TreeOf(*this)->AbsoluteIndex(node);
}

std::string TTreeView::NodeText(const TTreeNode* node) const
{
    return ToUtf8(node->text(0));
}

void TTreeView::SetOnClick(TNotifyEvent handler)
{
    TreeOf(*this)->SetClickHandler([this, handler = std::move(handler)] {
        if (handler)
            handler(this);
    });
}

void TTreeView::Click()
{
    TreeOf(*this)->RaiseClick();
}
