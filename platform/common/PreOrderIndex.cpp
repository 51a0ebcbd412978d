/*
 * Caches a tree's nodes in pre-order, so that an index finds its node directly. Clear, Added and
 * Forget keep the list current or mark it stale; queries go through Nodes, which walks the tree
 * again only when the list is stale.
 */
#include "platform/common/PreOrderIndex.h"

#include <algorithm>
#include <utility>

TPreOrderIndex::TPreOrderIndex(TNext next) : next_(std::move(next)) { }

void TPreOrderIndex::Clear()
{
    nodes_.clear();
    // An empty tree's order is known, so nodes added next extend the list without a walk.
    known_ = true;
}

// A node that nothing follows ends the pre-order; any other went into its middle.
void TPreOrderIndex::Added(TTreeNode* node)
{
    // A stale list is not extended: the next query rebuilds it whole and finds the node then.
    if (known_ && next_(node) == nullptr)
        nodes_.push_back(node);
    else
        known_ = false;
}

void TPreOrderIndex::Forget()
{
    known_ = false;
}

TTreeNode* TPreOrderIndex::NodeAt(int absoluteIndex)
{
    const std::vector<TTreeNode*>& nodes = Nodes();
    if (absoluteIndex < 0 || static_cast<std::size_t>(absoluteIndex) >= nodes.size())
        return nullptr;
    return nodes[static_cast<std::size_t>(absoluteIndex)];
}

int TPreOrderIndex::IndexOf(const TTreeNode* node)
{
    const std::vector<TTreeNode*>& nodes = Nodes();
    const auto found = std::ranges::find(nodes, node);
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

int TPreOrderIndex::Count()
{
    return static_cast<int>(Nodes().size());
}

const std::vector<TTreeNode*>& TPreOrderIndex::Nodes()
{
    if (!known_) {
        nodes_.clear();
        for (TTreeNode* node = next_(nullptr); node; node = next_(node))
            nodes_.push_back(node);
        known_ = true;
    }
    return nodes_;
}
