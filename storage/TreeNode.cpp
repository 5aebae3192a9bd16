#include "storage/TreeNode.h"

#include "storage/TreeItemData.h"

#include <algorithm>

TreeNode::TreeNode(TreeItemData* item, TreeNode* parent)
    : item(item)
    , parent(parent)
{
}

TreeNode::~TreeNode()
{
    qDeleteAll(children);
    delete item;
}

TreeNode* TreeNode::child(int i) const
{
    return i >= 0 && i < children.size() ? children.at(i) : nullptr;
}

int TreeNode::row() const
{
    return parent ? parent->children.indexOf(const_cast<TreeNode*>(this)) : 0;
}

int TreeNode::folderCount() const
{
    return int(
        std::count_if(children.begin(), children.end(), [](const TreeNode* n) { return n->item->isFolder; }));
}

int TreeNode::fileCount() const
{
    return children.size() - folderCount();
}

bool TreeNode::contains(const TreeNode* node) const
{
    // Every node above a live node has been fetched, so walking up finds the
    // same answer as searching the fetched subtree, in far fewer steps.
    for (const TreeNode* above = node ? node->parent : nullptr; above; above = above->parent) {
        if (above == this)
            return true;
    }
    return false;
}
