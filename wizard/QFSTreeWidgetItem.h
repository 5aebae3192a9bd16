#pragma once

#include <QTreeWidgetItem>

// An item of the firmware update's file tree: a folder, a file or an
// installed Lua app. Its check box takes changes only while the item is
// checkable, so a file that every update rewrites stays checked when its
// folder is unchecked. Folders sort before files.
class QFSTreeWidgetItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;
};
