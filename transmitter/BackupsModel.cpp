/*
 * Supplies views with the stored backups from one SQL query and deletes backups through the
 * database. refresh() and dropRows() both run the query again with the base model's signals
 * blocked and announce the change themselves, one as a reset, the other as a removal of rows.
 * cachedRowCount is the row count that views and range checks see, so it changes between the begin
 * and end calls of such an announcement. Cell texts and sort keys are made on demand from the raw
 * query values.
 */
#include "transmitter/BackupsModel.h"

#include "core/AppConfig.h"
#include "core/Checksum.h"
#include "core/DateFormats.h"
#include "devices/disk/TransmitterModelTable.h"
#include "storage/DatabaseManager.h"
#include "storage/LibraryFailure.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSqlRecord>

// The field order must match the Column enum, because values are read by position: hwid stands at
// index 2, which is Transmitter.
const char* const BackupsModel::selectQuery
    = "SELECT id, name, hwid, description, dateCreated, size FROM backups";

namespace {

// The database's clock writes UTC as "yyyy-MM-dd hh:mm:ss".
QDateTime localCreationTime(const QVariant& stored)
{
    QString text = stored.toString();
    // The date fills positions 0 to 9, so position 10 holds the separator: "2024-03-05 14:30:00"
    // becomes "2024-03-05T14:30:00".
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    // Marks the parsed reading as UTC without shifting it; the conversion after it does the shift,
    // so 14:30 becomes 16:30 in a zone two hours ahead.
    time.setTimeSpec(Qt::UTC);
    return time.toLocalTime();
}

} // namespace

BackupsModel::BackupsModel(QObject* parent)
    : QSqlQueryModel(parent)
{
}

void BackupsModel::runQuery()
{
    DatabaseManager* database = AppConfig::instance().database;
    if (!database) {
        clear();
        return;
    }
    const QString statement = QLatin1String(selectQuery);
    // Every row is read in the query's turn, so that the statement has ended
    // when the turn does.
    const bool read = database->inTurn(StatementTurns::Reading, statement, [&] {
        setQuery(statement, database->database());
        // SQLite reports rows in blocks of 256; count them all.
        while (QSqlQueryModel::canFetchMore())
            QSqlQueryModel::fetchMore();
        return !lastError().isValid();
    });
    if (!read && lastError().isValid())
        logLibraryFailure(statement, lastError().text());
}

void BackupsModel::refresh()
{
    beginResetModel();
    // The base class announces resets and inserted rows of its own while the query is set and
    // fetched; they must not reach the views inside this reset.
    blockSignals(true);
    runQuery();
    cachedRowCount = QSqlQueryModel::rowCount();
    blockSignals(false);
    endResetModel();
}

int BackupsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cachedRowCount;
}

QVariant BackupsModel::rawValue(int row, int column) const
{
    // Names the base class explicitly, since this class's data() reads through here and would
    // recurse. index() tests the row against cachedRowCount, so a row out of range gives an empty
    // value, which the id getters turn into 0.
    return QSqlQueryModel::data(index(row, column), Qt::DisplayRole);
}

int BackupsModel::backupId(int row) const
{
    return rawValue(row, Id).toInt();
}

int BackupsModel::hardwareId(int row) const
{
    return rawValue(row, Transmitter).toInt();
}

QVariant BackupsModel::data(const QModelIndex& item, int role) const
{
    if (!item.isValid() || item.row() >= cachedRowCount)
        return QVariant();
    const bool display = role == Qt::DisplayRole;
    const bool sort = role == SortRole;
    switch (item.column()) {
    case Transmitter:
        if (display || sort)
            return TransmitterModelTable::displayName(hardwareId(item.row()));
        break;
    case DateCreated:
        if (display)
            return localCreationTime(rawValue(item.row(), DateCreated))
                .toString(longYearDateTimeFormat(QLocale()));
        if (sort)
            return localCreationTime(rawValue(item.row(), DateCreated));
        break;
    case Size:
        if (display)
            return byteSizeText(rawValue(item.row(), Size).toLongLong());
        // Kept as a number so that 9000 sorts before 10000; as texts they would sort the other way
        // round.
        if (sort)
            return rawValue(item.row(), Size).toLongLong();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        if (sort)
            return rawValue(item.row(), item.column());
        break;
    }
    return QSqlQueryModel::data(item, role);
}

QVariant BackupsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case Name:
            return tr("Backup name");
        case Transmitter:
            return tr("Transmitter");
        case DateCreated:
            return tr("Creation date");
        case Size:
            return tr("Size");
        default:
            break;
        }
    }
    return QSqlQueryModel::headerData(section, orientation, role);
}

bool BackupsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    DatabaseManager* database = AppConfig::instance().database;
    if (!database || parent.isValid() || row < 0 || count < 1 || row + count > cachedRowCount)
        return false;
    // Row numbers stay valid during the loop because the model is not read again until it ends.
    // With row 2 and count 3, rows 4, 3 and 2 are tried; if row 3 fails, firstDeleted stays 4, row
    // 4 alone is dropped and the result is false.
    int firstDeleted = row + count;
    while (firstDeleted > row && database->deleteBackup(backupId(firstDeleted - 1)))
        --firstDeleted;
    const int last = row + count - 1;
    // The deleted rows are the tail of the range; the views lose exactly those.
    if (firstDeleted <= last)
        dropRows(firstDeleted, last);
    return firstDeleted == row;
}

void BackupsModel::removeAside(int row, std::function<void(const LibraryOutcome&)> said)
{
    DatabaseManager* database = AppConfig::instance().database;
    if (!database || row < 0 || row >= cachedRowCount) {
        said(LibraryOutcome());
        return;
    }
    // The id is taken now, since the row number may mean another backup by the time the deletion
    // is done.
    const int id = backupId(row);
    database->writeAside(
        this,
        tr("The deletion of the backup \"%1\" was not stored in the library.")
            .arg(rawValue(row, Name).toString()),
        [database, id] { return database->deleteBackup(id); },
        [this, id, said = std::move(said)](const LibraryOutcome& outcome) {
            // The list may have been read again meanwhile.
            for (int at = 0; outcome.done && at < cachedRowCount; ++at) {
                if (backupId(at) == id) {
                    dropRows(at, at);
                    break;
                }
            }
            said(outcome);
        });
}

void BackupsModel::dropRows(int first, int last)
{
    // Announced before signals are blocked, or the views would miss it. The count falls by the
    // size of the range, 3 for rows 3 to 5, before the removal is declared finished.
    beginRemoveRows(QModelIndex(), first, last);
    blockSignals(true);
    runQuery();
    blockSignals(false);
    cachedRowCount -= last - first + 1;
    endRemoveRows();
}
