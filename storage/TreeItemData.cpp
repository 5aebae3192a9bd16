/*
 * Gives tree items their defaults: one column, and a removal that stores nothing and succeeds.
 */
#include "storage/TreeItemData.h"

TreeItemData::TreeItemData(int id, bool isFolder)
    : id(id)
    , isFolder(isFolder)
{
}

TreeItemData::~TreeItemData() = default;

int TreeItemData::columnCount() const
{
    return 1;
}

TreeItemData::Write TreeItemData::removal() const
{
    return [] { return true; };
}
