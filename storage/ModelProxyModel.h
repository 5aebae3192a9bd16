#pragma once

#include "storage/LibraryOutcome.h"

#include <QSortFilterProxyModel>

// One browser's view of the library tree: the folders and logs of one model,
// folders before logs when sorted by name. The renames and moves made in the
// browser go aside (TreeModel), and a failed one is said to this view's
// browser alone.
class ModelProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ModelProxyModel(QObject* parent = nullptr);

    void setModelIdFilter(int modelId);
    int modelIdFilter() const { return filterId; }

    // Hands the rename to the tree; true once it was handed over.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Hands the move to the tree, and says false whatever becomes of it:
    // true would make the dragging view remove the dragged row afterwards.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;

signals:
    void renameFailed(const LibraryOutcome& outcome);
    void moveFailed(const LibraryOutcome& outcome);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int filterId = 0;
};
