#pragma once

#include "framework/SelectableTableModel.h"

#include <QVector>

// The recordings of a device for picking, one per row: date, profile and
// size, right-aligned and never editable, with the check column of the
// base. A subclass holds the records, names the columns and gives the texts.
class RecordsTableModel : public SelectableTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        DateColumn = 0,
        ProfileColumn = 1,
        SizeColumn = 2
    };

    // The date and time of a recording as shown.
    static const QString DateFormat;

    explicit RecordsTableModel(QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    // The display text of a data column of an existing row.
    virtual QString text(int row, int column) const = 0;

    // Removes every row, then inserts the replacement's, each step announced to the views.
    template<typename Record>
    void replaceRecords(QVector<Record>& records, const QVector<Record>& replacement)
    {
        if (!records.isEmpty()) {
            beginRemoveRows(QModelIndex(), 0, records.size() - 1);
            records.clear();
            endRemoveRows();
        }
        if (replacement.isEmpty())
            return;
        beginInsertRows(QModelIndex(), 0, replacement.size() - 1);
        records = replacement;
        endInsertRows();
    }
};
