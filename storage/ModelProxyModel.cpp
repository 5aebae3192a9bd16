/*
 * Narrows the shared library tree to one model and passes edits and drops on to the source
 * TreeModel. Both are answered at once, while the outcome arrives later through a callback that
 * emits a signal only on failure.
 */
#include "storage/ModelProxyModel.h"

#include "storage/TreeModel.h"

ModelProxyModel::ModelProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void ModelProxyModel::setModelIdFilter(int modelId)
{
    filterId = modelId;
    // Rows already accepted or rejected are tested again only after this call.
    invalidateFilter();
}

bool ModelProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    auto* tree = qobject_cast<TreeModel*>(sourceModel());
    if (!tree || role != Qt::EditRole)
        return false;
    return tree->editAside(mapToSource(index), value, this, [this](const LibraryOutcome& outcome) {
        if (!outcome.done)
            emit renameFailed(outcome);
    });
}

// The row is ignored: a drop chooses the new parent, not a position among its children.
bool ModelProxyModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int, int column, const QModelIndex& parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (auto* tree = qobject_cast<TreeModel*>(sourceModel()))
        tree->dropAside(data, column, mapToSource(parent), this, [this](const LibraryOutcome& outcome) {
            if (!outcome.done)
                emit moveFailed(outcome);
        });
    return false;
}

bool ModelProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex modelColumn = sourceModel()->index(sourceRow, 2, sourceParent);
    return modelColumn.data(Qt::UserRole).toInt() == filterId;
}

bool ModelProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (left.column() == 0) {
        // The flag is 1 for a folder and 0 for a log, so a folder on the left gives 1 > 0 and
        // counts as less. Descending order therefore puts folders last.
        const int leftFolder = left.sibling(left.row(), 1).data(Qt::UserRole).toInt();
        const int rightFolder = right.sibling(right.row(), 1).data(Qt::UserRole).toInt();
        if (leftFolder != rightFolder)
            return leftFolder > rightFolder;
    }
    return QSortFilterProxyModel::lessThan(left, right);
}
