#include "storage/ModelProxyModel.h"

ModelProxyModel::ModelProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void ModelProxyModel::setModelIdFilter(int modelId)
{
    filterId = modelId;
    invalidateFilter();
}

bool ModelProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex modelColumn = sourceModel()->index(sourceRow, 2, sourceParent);
    return modelColumn.data(Qt::UserRole).toInt() == filterId;
}

bool ModelProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (left.column() == 0) {
        const int leftFolder = left.sibling(left.row(), 1).data(Qt::UserRole).toInt();
        const int rightFolder = right.sibling(right.row(), 1).data(Qt::UserRole).toInt();
        if (leftFolder != rightFolder)
            return leftFolder > rightFolder;
    }
    return QSortFilterProxyModel::lessThan(left, right);
}
