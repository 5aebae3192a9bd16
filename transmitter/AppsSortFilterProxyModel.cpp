/*
 * Decides row by row which apps of the source list a view gets to see. Each setter stores its
 * switch and then invalidates the filter, so Qt asks filterAcceptsRow() again with the new value.
 * A row with a valid index must pass each enabled test and, last, the search pattern.
 */
#include "transmitter/AppsSortFilterProxyModel.h"

#include "transmitter/AppsListModel.h"

AppsSortFilterProxyModel::AppsSortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void AppsSortFilterProxyModel::setFilterInstalled(bool filter)
{
    filterInstalled = filter;
    invalidateFilter();
}

void AppsSortFilterProxyModel::setFilterCompatible(bool filter)
{
    filterCompatible = filter;
    invalidateFilter();
}

void AppsSortFilterProxyModel::setFilterUpdatable(bool filter)
{
    filterUpdatable = filter;
    invalidateFilter();
}

bool AppsSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return true;
    // A hardware value that is no QVector<int> reads as an empty vector, so with this filter on
    // the app is hidden.
    if (filterCompatible
        && !index.data(AppsListModel::HardwareRole).value<QVector<int>>().contains(currentTransmitter))
        return false;
    if (filterInstalled && !index.data(AppsListModel::InstalledRole).toBool())
        return false;
    if (filterUpdatable) {
        // An app without a main file has no state here; the installed filter, on with this one, drops it.
        const QVariant upToDate = index.data(AppsListModel::UpToDateRole);
        if (upToDate.canConvert<bool>() && upToDate.toBool())
            return false;
    }
    const QRegExp pattern = filterRegExp();
    if (pattern.isEmpty())
        return true;
    // One match in either text is enough.
    return index.data(Qt::DisplayRole).toString().contains(pattern)
        || index.data(AppsListModel::AuthorRole).toString().contains(pattern);
}
