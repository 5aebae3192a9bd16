/*
 * Fills the base's three data columns from the terminal's entries, which setRecords replaces as a
 * whole.
 */
#include "devicewindows/QMXRecordsModel.h"

QMXRecordsModel::QMXRecordsModel(QObject* parent)
    : RecordsTableModel(parent)
{
    setHeaderData(DateColumn, Qt::Horizontal, tr("Date"));
    setHeaderData(ProfileColumn, Qt::Horizontal, tr("Profile"));
    setHeaderData(SizeColumn, Qt::Horizontal, tr("Size"));
}

int QMXRecordsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : records.size();
}

void QMXRecordsModel::setRecords(const SoundFATVector& entries)
{
    replaceRecords(records, entries);
}

QString QMXRecordsModel::text(int row, int column) const
{
    // at() needs an existing row, which the base makes sure of before calling.
    const SoundFatItem_t& record = records.at(row);
    switch (column) {
    case DateColumn:
        return record.dateTime().toString(DateFormat);
    case ProfileColumn:
        return record.nameText();
    default:
        // The length is shown unscaled: 2048 gives "2048 B".
        return QStringLiteral("%1 B").arg(record.length);
    }
}
