/*
 * Lists the logger's tracks; setRecords swaps the whole list through the base, which asks for the
 * cell texts through text().
 */
#include "devicewindows/PoslogRecordsModel.h"

PoslogRecordsModel::PoslogRecordsModel(QObject* parent)
    : RecordsTableModel(parent)
{
    setHeaderData(DateColumn, Qt::Horizontal, tr("Date"));
    setHeaderData(ProfileColumn, Qt::Horizontal, tr("Profile"));
    setHeaderData(SizeColumn, Qt::Horizontal, tr("Size"));
}

int PoslogRecordsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : records.size();
}

void PoslogRecordsModel::setRecords(const PoslogRecords& headers)
{
    replaceRecords(records, headers);
}

QString PoslogRecordsModel::text(int row, int column) const
{
    // The base checks the row against rowCount() before it calls text().
    const PoslogRecord& record = records.at(row);
    switch (column) {
    case DateColumn:
        return record.date.toString(DateFormat);
    case ProfileColumn:
        return record.name;
    // SizeColumn ends here: a count of 1 gives "1 item", 5 gives "5 items".
    default:
        // English, spoken without a translation, needs its own text for one.
        return record.count == 1 ? tr("1 item") : tr("%n items", nullptr, int(record.count));
    }
}
