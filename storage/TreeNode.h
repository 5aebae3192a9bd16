#pragma once

#include <QList>

class TreeItemData;

// One node of the library tree; owns its children and its item.
class TreeNode
{
public:
    TreeNode(TreeItemData* item, TreeNode* parent);
    ~TreeNode();
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    // Null when i is out of range.
    TreeNode* child(int i) const;
    int childCount() const { return children.size(); }
    // Position in the parent's children; 0 for the root.
    int row() const;
    int folderCount() const;
    int fileCount() const;
    // Whether node lies somewhere below this node.
    bool contains(const TreeNode* node) const;

    QList<TreeNode*> children;
    TreeItemData* item;
    TreeNode* parent;
    bool loaded = false; // children fetched through the loader
};
