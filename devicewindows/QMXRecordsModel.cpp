#include "devicewindows/QMXRecordsModel.h"

const QString QMXRecordsModel::DateFormat = QStringLiteral("dd. MM. yyyy   hh:mm:ss");

QMXRecordsModel::QMXRecordsModel(QObject* parent)
    : SelectableTableModel(parent)
{
    setColumnCount(3);
    setHeaderData(DateColumn, Qt::Horizontal, tr("Date"));
    setHeaderData(ProfileColumn, Qt::Horizontal, tr("Profile"));
    setHeaderData(SizeColumn, Qt::Horizontal, tr("Size"));
}

int QMXRecordsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : records.size();
}

Qt::ItemFlags QMXRecordsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() < checkColumn())
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return SelectableTableModel::flags(index);
}

QVariant QMXRecordsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.column() >= checkColumn() || index.row() >= records.size())
        return SelectableTableModel::data(index, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return SelectableTableModel::data(index, role);
    const SoundFatItem_t& record = records.at(index.row());
    switch (index.column()) {
    case DateColumn:
        return record.dateTime().toString(DateFormat);
    case ProfileColumn:
        return record.nameText();
    default:
        return QStringLiteral("%1 B").arg(record.length);
    }
}

void QMXRecordsModel::setRecords(const SoundFATVector& entries)
{
    if (!records.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, records.size() - 1);
        records.clear();
        endRemoveRows();
    }
    if (entries.isEmpty())
        return;
    beginInsertRows(QModelIndex(), 0, entries.size() - 1);
    records = entries;
    endInsertRows();
}
