#pragma once

#include "devices/quomax/SoundFatItem.h"
#include "devicewindows/RecordsTableModel.h"

// The recordings of the Quomax terminal for picking: date, profile (the
// entry's name) and size.
class QMXRecordsModel : public RecordsTableModel
{
    Q_OBJECT

public:
    explicit QMXRecordsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    void setRecords(const SoundFATVector& entries);

protected:
    QString text(int row, int column) const override;

private:
    SoundFATVector records;
};
