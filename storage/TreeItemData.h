#pragma once

#include <QVariant>

#include <functional>
#include <memory>

class TreeNode;

// The content of one node of the library tree. The tree asks its items for
// the write that stores a change, and changes its own structure only once
// that write was done.
class TreeItemData
{
public:
    // A write of a change to the stored rows. It holds copies of what it
    // needs and touches no item, so that it may run on another thread than
    // the tree's; true when the change was stored.
    using Write = std::function<bool()>;

    TreeItemData(int id, bool isFolder);
    virtual ~TreeItemData();
    TreeItemData(const TreeItemData&) = delete;
    TreeItemData& operator=(const TreeItemData&) = delete;

    virtual int columnCount() const;
    // Display and edit value; node is the item's own node.
    virtual QVariant data(int column, const TreeNode* node) const = 0;
    virtual QVariant userData(int column) const = 0;
    // The write that stores an edit; empty when the column takes no edit.
    virtual Write edit(int column, const QVariant& value) const = 0;
    // Shows an edit once its write was done.
    virtual void takeEdit(int column, const QVariant& value) = 0;
    // The write that deletes the stored row.
    virtual Write removal() const;
    // The write that re-parents the stored row; empty when newParent cannot hold it.
    virtual Write move(const TreeItemData* newParent) const = 0;
    // The write that stores child as a new row below this item, and gives
    // newId the row's id; empty when child cannot go there.
    virtual Write insertion(TreeItemData* child, std::shared_ptr<int> newId) = 0;

    int id; // the stored row's id; 0 for the root and items not stored
    bool isFolder;
};
