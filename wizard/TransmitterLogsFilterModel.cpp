/*
 * Passes a row on by asking the source model for its kind, so the layout rules stay in that model;
 * a source of another type gets the ordinary name filter.
 */
#include "wizard/TransmitterLogsFilterModel.h"

#include "wizard/TransmitterLogsModel.h"

TransmitterLogsFilterModel::TransmitterLogsFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setFilterRole(TransmitterLogsModel::NameRole);
}

bool TransmitterLogsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* logs = qobject_cast<const TransmitterLogsModel*>(sourceModel());
    if (!logs)
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    const QModelIndex entry = logs->index(sourceRow, 0, sourceParent);
    // With the root "/media/tx" (9 characters), "/media" (6) passes unasked, while "/media/tx/Log"
    // (13) is judged by its kind.
    if (logs->filePath(entry).size() <= logs->rootPath().size())
        return true;
    return logs->kind(entry) != TransmitterLogsModel::OtherEntry;
}
