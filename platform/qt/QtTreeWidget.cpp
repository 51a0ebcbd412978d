#include "QtTreeWidget.h"

#include "QtNative.h"

#include <QApplication>
#include <QCommonStyle>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Highlights a selected node behind its text only, not across the whole row.
// The width of each text is measured once: a measure shapes the text anew, on
// top of the drawing's own layout of it.
class NodeTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem node(option);
        initStyleOption(&node, index);
        const int margin = 2 * QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &node, node.widget) + 2;
        node.rect.setWidth(std::min(node.rect.width(), TextWidth(node) + 2 * margin));
        QStyledItemDelegate::paint(painter, node, index);
    }

private:
    int TextWidth(const QStyleOptionViewItem& node) const
    {
        if (node.font != measuredFont_) {
            widths_.clear();
            measuredFont_ = node.font;
        }
        const auto known = widths_.constFind(node.text);
        if (known != widths_.constEnd())
            return *known;
        return *widths_.insert(node.text, node.fontMetrics.horizontalAdvance(node.text));
    }

    mutable QHash<QString, int> widths_;
    mutable QFont measuredFont_;
};

}  // namespace

QtTreeWidget::QtTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    setItemDelegate(new NodeTextDelegate(this));

    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    // Every node is one line of the same font, so a click needs no walk over
    // the heights of all rows above it.
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setAllColumnsShowFocus(false);

    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);

    // Anything that changes the nodes behind the operations' back voids the
    // pre-order they keep.
    const auto forget = [this] { preOrder_.Forget(); };
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (!appending_)
            preOrder_.Forget();
    });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model(), &QAbstractItemModel::rowsMoved, this, forget);
    connect(model(), &QAbstractItemModel::modelReset, this, forget);
    connect(model(), &QAbstractItemModel::layoutChanged, this, forget);
}

// The branches as dotted lines with boxed expand buttons, which the
// application's style leaves out: one cell per level, the node's own at the
// right, each ancestor's to its left carrying a line while more siblings of
// that ancestor follow.
// NOTE: drawn here rather than through a style of the tree's own, because a
// widget with a style of its own polishes itself and all its parts anew, which
// costs the start milliseconds.
void QtTreeWidget::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // The selection stays behind the node's text, off the branches.
    painter->fillRect(rect, palette().brush(QPalette::Base));
    QStyleOption cell;
    cell.initFrom(this);
    cell.rect = QRect(rect.right() + 1 - indentation(), rect.top(), indentation(), rect.height());
    const auto hasNextSibling = [this](const QModelIndex& node) {
        return node.row() + 1 < model()->rowCount(node.parent());
    };
    cell.state = QStyle::State_Item;
    if (hasNextSibling(index))
        cell.state |= QStyle::State_Sibling;
    if (model()->hasChildren(index))
        cell.state |= QStyle::State_Children;
    if (isExpanded(index))
        cell.state |= QStyle::State_Open;
    branchLines_->drawPrimitive(QStyle::PE_IndicatorBranch, &cell, painter, this);
    for (QModelIndex ancestor = index.parent(); ancestor.isValid() && cell.rect.left() > rect.left();
         ancestor = ancestor.parent()) {
        cell.rect.translate(-indentation(), 0);
        cell.state = hasNextSibling(ancestor) ? QStyle::State_Sibling : QStyle::State_None;
        branchLines_->drawPrimitive(QStyle::PE_IndicatorBranch, &cell, painter, this);
    }
}

void QtTreeWidget::DeleteAllNodes()
{
    clear();
    preOrder_.Clear();
}

TTreeNode* QtTreeWidget::AddTopLevelNode(const QString& text)
{
    auto* node = new TTreeNode(QStringList{text});
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    appending_ = true;
    addTopLevelItem(node);
    appending_ = false;
    preOrder_.Added(node);
    return node;
}

TTreeNode* QtTreeWidget::AddChildNode(TTreeNode* parent, const QString& text)
{
    auto* node = new TTreeNode(QStringList{text});
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    appending_ = true;
    parent->addChild(node);
    appending_ = false;
    preOrder_.Added(node);
    return node;
}

TTreeNode* QtTreeWidget::NodeAt(int absoluteIndex)
{
    return preOrder_.NodeAt(absoluteIndex);
}

int QtTreeWidget::NodeCount()
{
    return preOrder_.Count();
}

TTreeNode* QtTreeWidget::SelectedNode() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<TTreeNode*>(selected.first());
}

void QtTreeWidget::SetClickHandler(std::function<void()> handler)
{
    onClick_ = std::move(handler);
}

void QtTreeWidget::RaiseClick()
{
    if (onClick_)
        onClick_();
}

int QtTreeWidget::AbsoluteIndex(const TTreeNode* node)
{
    return preOrder_.IndexOf(node);
}

// The first child, else the next sibling of the node or of its nearest
// ancestor that has one.
TTreeNode* QtTreeWidget::NextInPreOrder(TTreeNode* node) const
{
    if (!node)
        return static_cast<TTreeNode*>(topLevelItem(0));
    if (node->childCount() > 0)
        return static_cast<TTreeNode*>(node->child(0));
    for (QTreeWidgetItem* n = node; n; n = n->parent()) {
        QTreeWidgetItem* parent = n->parent();
        const int next = (parent ? parent->indexOfChild(n) : indexOfTopLevelItem(n)) + 1;
        if (next < (parent ? parent->childCount() : topLevelItemCount()))
            return static_cast<TTreeNode*>(parent ? parent->child(next) : topLevelItem(next));
    }
    return nullptr;
}

void QtTreeWidget::mousePressEvent(QMouseEvent* event)
{
    clickPressed_ = event->button() == Qt::LeftButton;
    pressForwarded_ = indexAt(event->position().toPoint()).isValid();
    if (pressForwarded_) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    // The empty area takes the focus but keeps the selection.
    setFocus(Qt::MouseFocusReason);
}

void QtTreeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = clickPressed_ && event->button() == Qt::LeftButton;
    clickPressed_ = false;
    if (pressForwarded_)
        QTreeWidget::mouseReleaseEvent(event);
    pressForwarded_ = false;
    if (click && onClick_)
        onClick_();
}

void QtTreeWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is no new click.
    clickPressed_ = false;
    pressForwarded_ = indexAt(event->position().toPoint()).isValid();
    if (pressForwarded_)
        QTreeWidget::mouseDoubleClickEvent(event);
}

// For keyboard users Enter or Space on the selected node acts as a click on
// it; held down, it clicks once. The arrow keys only move the selection, and
// while a node's text is edited the editor takes the keys.
void QtTreeWidget::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool clickKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (clickKey && modifiers == Qt::NoModifier && state() != EditingState && SelectedNode()) {
        event->accept();
        if (!event->isAutoRepeat())
            RaiseClick();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
