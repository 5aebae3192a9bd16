#pragma once

#include "devices/SoundFatItem.h"
#include "framework/SelectableTableModel.h"

// The recordings of the Quomax terminal for picking: date, profile (the
// entry's name) and size, with the check column of the base.
class QMXRecordsModel : public SelectableTableModel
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

    explicit QMXRecordsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setRecords(const SoundFATVector& entries);

private:
    SoundFATVector records;
};
