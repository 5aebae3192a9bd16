#pragma once

#include "devices/poslog/PoslogRecord.h"
#include "devicewindows/RecordsTableModel.h"

// The tracks of the Poslog logger for picking: start, profile (the track's
// name) and number of messages.
class PoslogRecordsModel : public RecordsTableModel
{
    Q_OBJECT

public:
    explicit PoslogRecordsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    void setRecords(const PoslogRecords& headers);

protected:
    QString text(int row, int column) const override;

private:
    PoslogRecords records;
};
