/*
 * Adds a check column behind the subclass's data columns and stores its states and the header
 * values. The view's selection changes arrive at selectionChanged, which writes them through
 * setData; dataChanged then tells the view to repaint. The check column's index equals
 * dataColumnCount, so setColumnCount has to run before headers are set or indexes are made.
 */
#include "framework/SelectableTableModel.h"

SelectableTableModel::SelectableTableModel(QObject* parent)
    : QAbstractTableModel(parent)
    , headers(1)
{
}

void SelectableTableModel::growCheckStates(int row) const
{
    // New entries are zero, which is Qt::Unchecked: asking for row 4 with two entries grows the
    // vector to five.
    if (checkStates.size() <= row)
        checkStates.resize(row + 1);
}

QModelIndex SelectableTableModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    if (column == dataColumnCount)
        growCheckStates(row);
    return createIndex(row, column);
}

int SelectableTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : dataColumnCount + 1;
}

QVariant SelectableTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != dataColumnCount || role != Qt::CheckStateRole)
        return {};
    return index.row() < checkStates.size() ? checkStates.at(index.row()) : int(Qt::Unchecked);
}

bool SelectableTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (index.column() != dataColumnCount || role != Qt::CheckStateRole || !value.canConvert<int>())
        return QAbstractTableModel::setData(index, value, role);
    growCheckStates(index.row());
    checkStates[index.row()] = value.toInt();
    emit dataChanged(index, index, { Qt::CheckStateRole });
    return true;
}

QVariant SelectableTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= headers.size())
        return {};
    const QHash<int, QVariant>& values = headers.at(section);
    if (values.contains(role))
        return values.value(role);
    // Header texts are stored under the edit role, so a display request falls back to them.
    return role == Qt::DisplayRole ? values.value(Qt::EditRole) : QVariant();
}

bool SelectableTableModel::setHeaderData(
    int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // The check column's own section is refused too, so it gets no header text.
    if (orientation != Qt::Horizontal || section < 0 || section >= dataColumnCount)
        return false;
    if (headers.size() <= section)
        headers.resize(section + 1);
    headers[section].insert(role, value);
    emit headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

void SelectableTableModel::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // A selected row brings an index for each of its columns; setData stores only the check
    // column's and passes the rest to the base class, which refuses them.
    for (const QModelIndex& index : selected.indexes())
        setData(index, int(Qt::Checked), Qt::CheckStateRole);
    for (const QModelIndex& index : deselected.indexes())
        setData(index, int(Qt::Unchecked), Qt::CheckStateRole);
}
