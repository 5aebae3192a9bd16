/*
 * Answers for the data columns left of the check column and passes the check column on to the
 * base.
 */
#include "devicewindows/RecordsTableModel.h"

const QString RecordsTableModel::DateFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

RecordsTableModel::RecordsTableModel(QObject* parent)
    : SelectableTableModel(parent)
{
    setColumnCount(3);
}

Qt::ItemFlags RecordsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Leaving out the editable flag keeps these cells read-only.
    if (index.column() < checkColumn())
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return SelectableTableModel::flags(index);
}

QVariant RecordsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Rows past the end go to the base too, so text() may index its records without a check.
    if (index.column() >= checkColumn() || index.row() >= rowCount())
        return SelectableTableModel::data(index, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return SelectableTableModel::data(index, role);
    return text(index.row(), index.column());
}
