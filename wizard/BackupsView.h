#pragma once

#include <QTreeView>

class BackupsModel;
class QSortFilterProxyModel;

// The list of stored backups as both the backup viewer and the restore
// selection show it: newest first, sortable by every column by value, with
// the id and the description columns hidden.
class BackupsView : public QTreeView
{
    Q_OBJECT

public:
    explicit BackupsView(QWidget* parent);

    BackupsModel* backups() const { return model; }
    QSortFilterProxyModel* proxy() const { return sorted; }
    // The row of the backup model behind a row of the view; -1 for none.
    int sourceRow(const QModelIndex& index) const;

private:
    BackupsModel* model;
    QSortFilterProxyModel* sorted;
};
