#pragma once

#include <QCommonStyle>
#include <QTreeWidget>
#include <memory>
#include <vector>

using TTreeNode = QTreeWidgetItem;

// A tree of text nodes known by their absolute index: the position of a node in
// the depth-first pre-order of all nodes, expanded or not, the first root 0.
// It draws lines and expand buttons, indents each level by 19 pixels, keeps
// nodes in the order they were added, lets the user edit a node's text in place
// and shows the selection only while it has the focus.
//
// Click() follows every left click in the tree, on a node or on the empty area
// below the nodes, once the selection has followed the click. A click on the
// empty area leaves the selection as it was. Selecting with the keyboard alone
// raises no Click().
class TTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TTreeView(QWidget* parent = nullptr);

    void DeleteAllNodes();
    // Adds a node behind the last top-level node.
    TTreeNode* AddTopLevelNode(const QString& text);
    // Adds a node behind the last child of `parent`.
    TTreeNode* AddChildNode(TTreeNode* parent, const QString& text);
    // The node at `absoluteIndex`, or null when the tree has no such node.
    TTreeNode* NodeAt(int absoluteIndex);
    int NodeCount();
    // The selected node, or null.
    TTreeNode* SelectedNode() const;
    // The node's absolute index, or -1 when it is not in this tree.
    int AbsoluteIndex(const TTreeNode* node);

signals:
    void Click();

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const std::vector<TTreeNode*>& PreOrder();
    void ForgetPreOrder();
    bool EndsPreOrder(const TTreeNode* node) const;

    // Every node in pre-order, kept up to date while nodes are only appended at
    // the end of the pre-order, so that building a tree of n nodes costs O(n).
    std::vector<TTreeNode*> preOrder_;
    // Draws the branch lines; a style no widget uses, so it polishes nothing.
    std::unique_ptr<QCommonStyle> branchLines_ = std::make_unique<QCommonStyle>();
    bool preOrderKnown_ = true;
    bool appending_ = false;
    bool clickPressed_ = false;
    bool pressForwarded_ = false;
};
