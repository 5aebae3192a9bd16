#pragma once

#include "storage/LibraryOutcome.h"

#include <QSqlQueryModel>

#include <functional>

// The transmitter backups stored in the library database, one row each:
// id, name, transmitter model, description, creation time (local) and size.
// Role 256 of every column gives a value to sort by: times as times and
// sizes as numbers, not as their texts.
class BackupsModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    static const char* const selectQuery;
    static constexpr int SortRole = Qt::UserRole;
    enum Column
    {
        Id = 0,
        Name = 1,
        Transmitter = 2,
        Description = 3,
        DateCreated = 4,
        Size = 5
    };

    explicit BackupsModel(QObject* parent = nullptr);

    // Runs the query again and reads every row (not only the first block),
    // as one reset of the model.
    void refresh();
    // The backup's id and the hardware id of its transmitter.
    int backupId(int row) const;
    int hardwareId(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Deletes the backups of those rows from the database, last row first.
    // When a deletion fails, the rows deleted before it still leave the
    // model, and the result is false.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // Deletes the backup of that row on the library's own thread for the
    // windows' writes, so that the window goes on while another program
    // holds the file; once done, or not, its row leaves the model, and said
    // hears what became of it.
    void removeAside(int row, std::function<void(const LibraryOutcome&)> said);

private:
    // Sets the query and fetches all its rows; the caller keeps the views informed.
    void runQuery();
    // Reads the rows again once those from first to last are gone from the database.
    void dropRows(int first, int last);
    QVariant rawValue(int row, int column) const;

    int cachedRowCount = 0;
};
