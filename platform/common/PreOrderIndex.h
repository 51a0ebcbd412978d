#pragma once

#include <functional>
#include <vector>

struct TTreeNode;

// The absolute index of a tree's nodes, for every backend: the nodes in
// pre-order, kept as nodes are appended at the end of the pre-order (so that
// building a tree of n nodes costs O(n)), and read anew from the tree when a
// node went anywhere else. The one thing the backend tells is the node after
// a node in the pre-order of the whole tree: `Next(nullptr)` is the first
// root, and null follows the last node.
class TPreOrderIndex {
public:
    using TNext = std::function<TTreeNode*(TTreeNode* node)>;

    explicit TPreOrderIndex(TNext next);

    // The tree has been emptied.
    void Clear();
    // `node` has just been added to the tree.
    void Added(TTreeNode* node);
    // The nodes have changed behind the index's back.
    void Forget();

    // The node at the index, or null.
    TTreeNode* NodeAt(int absoluteIndex);
    // The node's index, or -1 when it is not in the tree.
    int IndexOf(const TTreeNode* node);
    int Count();

private:
    const std::vector<TTreeNode*>& Nodes();

    TNext next_;
    std::vector<TTreeNode*> nodes_;
    bool known_ = true;
};
