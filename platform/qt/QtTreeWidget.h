#pragma once

#include "platform/common/PreOrderIndex.h"

#include <QCommonStyle>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

struct TTreeNode;

// The widget behind a TTreeView: nodes known by their absolute index; dotted branch lines with boxed expand buttons; the
// selection drawn behind the node's text only; one click handler that follows
// every left click, a double click counting once, and Enter or Space on the
// selected node.
class QtTreeWidget : public QTreeWidget {
public:
    explicit QtTreeWidget(QWidget* parent);

    void DeleteAllNodes();
    TTreeNode* AddTopLevelNode(const QString& text);
    TTreeNode* AddChildNode(TTreeNode* parent, const QString& text);
    TTreeNode* NodeAt(int absoluteIndex);
    int NodeCount();
    TTreeNode* SelectedNode() const;
    int AbsoluteIndex(const TTreeNode* node);

    void SetClickHandler(std::function<void()> handler);
    void RaiseClick();

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TTreeNode* NextInPreOrder(TTreeNode* node) const;

    TPreOrderIndex preOrder_{[this](TTreeNode* node) { return NextInPreOrder(node); }};
    // Draws the branch lines; a style no widget uses, so it polishes nothing.
    std::unique_ptr<QCommonStyle> branchLines_ = std::make_unique<QCommonStyle>();
    std::function<void()> onClick_;
    bool appending_ = false;
    bool clickPressed_ = false;
    bool pressForwarded_ = false;
};
