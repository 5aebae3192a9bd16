#pragma once

#include <QVariant>

class TreeNode;

// The content of one node of the library tree. The tree asks its items to
// store every change before it changes its own structure.
class TreeItemData
{
public:
    TreeItemData(int id, bool isFolder);
    virtual ~TreeItemData();
    TreeItemData(const TreeItemData&) = delete;
    TreeItemData& operator=(const TreeItemData&) = delete;

    virtual int columnCount() const;
    // Display and edit value; node is the item's own node.
    virtual QVariant data(int column, const TreeNode* node) const = 0;
    virtual QVariant userData(int column) const = 0;
    // Stores an edit; false when it was not stored.
    virtual bool setData(int column, const QVariant& value) = 0;
    // Deletes the stored row; false when the deletion failed.
    virtual bool remove();
    // Re-parents the stored row.
    virtual bool move(TreeItemData* newParent) = 0;
    // Stores child as a new row below this item and gives it its id.
    virtual bool insert(TreeItemData* child) = 0;

    int id; // the stored row's id; 0 for the root and items not stored
    bool isFolder;
};
