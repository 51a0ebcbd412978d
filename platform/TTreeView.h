#pragma once

#include "platform/TControl.h"

#include <string>

// A node of a tree; what it is belongs to the backend. Nodes carry only a text.
struct TTreeNode;

// A tree of text nodes known by their absolute index: the position of a node in
// the depth-first pre-order of all nodes, expanded or not, the first root 0.
// It draws lines and expand buttons, indents each level as its definition says,
// keeps nodes in the order they were added, lets the user edit a node's text in
// place and shows the selection only while it has the focus. Texts are UTF-8.
//
// The click event follows every left click in the tree, on a node or on the
// empty area below the nodes, once the selection has followed the click; a
// double click is one click. A click on the empty area leaves the selection as
// it was. Enter or Space with a node selected raises it too, as a click on that
// node; selecting with the arrow keys alone raises no click.
class TTreeView : public TControl {
public:
    TTreeView(TForm& owner, const TControlDefinition& definition);

    void DeleteAllNodes();
    // Adds a node behind the last top-level node.
    TTreeNode* AddTopLevelNode(const std::string& text);
    // Adds a node behind the last child of `parent`.
    TTreeNode* AddChildNode(TTreeNode* parent, const std::string& text);
    // The node at `absoluteIndex`, or null when the tree has no such node.
    TTreeNode* NodeAt(int absoluteIndex);
    // Every node of the tree, collapsed or not.
    int NodeCount();
    // The selected node, or null.
    TTreeNode* SelectedNode() const;
    // Selects the node (none when null), as the program may; raises no click.
    void SetSelectedNode(TTreeNode* node);
    // The node's absolute index, or -1 when it is not in this tree.
    int AbsoluteIndex(const TTreeNode* node);
    // The node's text as it stands, edits in place included.
    std::string NodeText(const TTreeNode* node) const;

    void SetOnClick(TNotifyEvent handler);
    // Raises the click event as a click in the tree would, on the selection as
    // it stands.
    void Click();
};
