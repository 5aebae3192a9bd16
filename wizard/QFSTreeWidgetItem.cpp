/*
 * Refuses check changes on items that are not checkable and sorts items with children first.
 */
#include "wizard/QFSTreeWidgetItem.h"

void QFSTreeWidgetItem::setData(int column, int role, const QVariant& value)
{
    // This holds for calls from code as well, so a fixed check has to be set while the item is
    // still checkable.
    if (role == Qt::CheckStateRole && !flags().testFlag(Qt::ItemIsUserCheckable))
        return;
    QTreeWidgetItem::setData(column, role, value);
}

bool QFSTreeWidgetItem::operator<(const QTreeWidgetItem& other) const
{
    // Having children is what counts as a folder here, so an empty one sorts among the files.
    const bool folder = childCount() > 0;
    if (folder != (other.childCount() > 0))
        return folder;
    return QTreeWidgetItem::operator<(other);
}
