#include "platform/TTreeView.h"

#include <QApplication>
#include <QCommonStyle>
#include <QHeaderView>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <memory>

namespace {

constexpr int IndentPerLevel = 19;

// Draws the branches of trees as dotted lines with boxed expand buttons, which
// the application's own style leaves out; everything else stays that style's.
class TreeLineStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_IndicatorBranch)
            lines_->drawPrimitive(element, option, painter, widget);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ItemView_ShowDecorationSelected)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    std::unique_ptr<QCommonStyle> lines_ = std::make_unique<QCommonStyle>();
};

// Highlights a selected node behind its text only, not across the whole row.
class NodeTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem node(option);
        initStyleOption(&node, index);
        const int margin = 2 * QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &node, node.widget) + 2;
        node.rect.setWidth(std::min(node.rect.width(), node.fontMetrics.horizontalAdvance(node.text) + 2 * margin));
        QStyledItemDelegate::paint(painter, node, index);
    }
};

// NOTE: the lines go into the application's style rather than a style of the
// tree's own: a widget with a style of its own polishes itself and all its
// parts anew, which costs the start milliseconds.
void UseTreeLineStyle()
{
    if (!dynamic_cast<TreeLineStyle*>(QApplication::style()))
        QApplication::setStyle(new TreeLineStyle(QApplication::style()));
}

}  // namespace

TTreeView::TTreeView(QWidget* parent) : QTreeWidget(parent)
{
    UseTreeLineStyle();
    setItemDelegate(new NodeTextDelegate(this));

    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(IndentPerLevel);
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
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);

    // Anything that changes the nodes behind the operations' back voids the
    // pre-order they keep.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (!appending_)
            ForgetPreOrder();
    });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &TTreeView::ForgetPreOrder);
    connect(model(), &QAbstractItemModel::rowsMoved, this, &TTreeView::ForgetPreOrder);
    connect(model(), &QAbstractItemModel::modelReset, this, &TTreeView::ForgetPreOrder);
    connect(model(), &QAbstractItemModel::layoutChanged, this, &TTreeView::ForgetPreOrder);
}

void TTreeView::DeleteAllNodes()
{
    clear();
    preOrder_.clear();
    preOrderKnown_ = true;
}

TTreeNode* TTreeView::AddTopLevelNode(const QString& text)
{
    auto* node = new TTreeNode(QStringList{text});
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    const bool known = preOrderKnown_;
    appending_ = true;
    addTopLevelItem(node);
    appending_ = false;
    if (known)
        preOrder_.push_back(node);
    return node;
}

TTreeNode* TTreeView::AddChildNode(TTreeNode* parent, const QString& text)
{
    auto* node = new TTreeNode(QStringList{text});
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    const bool atEnd = preOrderKnown_ && EndsPreOrder(parent);
    appending_ = true;
    parent->addChild(node);
    appending_ = false;
    if (atEnd)
        preOrder_.push_back(node);
    else
        ForgetPreOrder();
    return node;
}

TTreeNode* TTreeView::NodeAt(int absoluteIndex)
{
    const auto& nodes = PreOrder();
    if (absoluteIndex < 0 || static_cast<std::size_t>(absoluteIndex) >= nodes.size())
        return nullptr;
    return nodes[static_cast<std::size_t>(absoluteIndex)];
}

int TTreeView::NodeCount()
{
    return static_cast<int>(PreOrder().size());
}

TTreeNode* TTreeView::SelectedNode() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int TTreeView::AbsoluteIndex(const TTreeNode* node)
{
    const auto& nodes = PreOrder();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] == node)
            return static_cast<int>(i);
    }
    return -1;
}

const std::vector<TTreeNode*>& TTreeView::PreOrder()
{
    if (!preOrderKnown_) {
        preOrder_.clear();
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            preOrder_.push_back(*it);
        preOrderKnown_ = true;
    }
    return preOrder_;
}

void TTreeView::ForgetPreOrder()
{
    preOrderKnown_ = false;
}

// A new last child of `node` comes last in the pre-order exactly when `node` is
// the last node or one of its ancestors.
bool TTreeView::EndsPreOrder(const TTreeNode* node) const
{
    if (preOrder_.empty())
        return false;
    for (const TTreeNode* n = preOrder_.back(); n; n = n->parent()) {
        if (n == node)
            return true;
    }
    return false;
}

void TTreeView::mousePressEvent(QMouseEvent* event)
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

void TTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = clickPressed_ && event->button() == Qt::LeftButton;
    clickPressed_ = false;
    if (pressForwarded_)
        QTreeWidget::mouseReleaseEvent(event);
    pressForwarded_ = false;
    if (click)
        emit Click();
}

void TTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is no new click.
    clickPressed_ = false;
    pressForwarded_ = indexAt(event->position().toPoint()).isValid();
    if (pressForwarded_)
        QTreeWidget::mouseDoubleClickEvent(event);
}
