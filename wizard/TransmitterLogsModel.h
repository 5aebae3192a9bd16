#pragma once

#include "storage/ModelData.h"
#include "transmitter/SyncWorker.h"
#include "transmitter/TargetDisk.h"
#include "wizard/CheckableFileSystemModel.h"

#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QVector>

#include <memory>

class DiskTask;

// The transmitter's logs as the log-sync page shows them: the folder "Log"
// at the disk's root, in it one folder per day ("yyyyMMdd"), in each one
// file per log named by its start time ("hh-mm-ss.log"). Column 0 shows the
// day or the time with a check box, column 1 the size, column 2 the model
// the log goes to. A log can be checked unless it is empty or the library
// already holds a log of its start time.
//
// Every log is assigned a position in the list of models: a stored model,
// or a new one proposed by the name in the log's first line ("# name"),
// shared by every log that names it.
class TransmitterLogsModel : public CheckableFileSystemModel
{
    Q_OBJECT

public:
    enum Role
    {
        NameRole = Qt::UserRole, // the raw file or folder name
        ModelsRole = Qt::UserRole + 1, // the list of models (QVector<ModelData>)
        ModelDataRole = SyncWorker::LogModelRole, // the ModelData of a log
        DateTimeRole = Qt::UserRole + 3 // a day folder's QDate, a log's QTime
    };
    enum Column
    {
        DateColumn = 0,
        SizeColumn = 1,
        ModelColumn = 2
    };
    // Where an entry stands in the transmitter's log layout.
    enum Kind
    {
        OtherEntry,
        LogFolder, // "Log" at the root
        DayFolder, // eight digits inside Log
        LogFile // "hh-mm-ss.log" inside a day folder
    };

    explicit TransmitterLogsModel(QObject* parent);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    Kind kind(const QModelIndex& index) const;
    // The "Log" folder below the root; invalid when there is none.
    QModelIndex logFolder() const;
    // A log's start time from its day folder and its file name (midnight
    // when the name is no time of day); invalid when the day is no date.
    QDateTime startTime(const QModelIndex& index) const;
    // The model assigned to a log row, resolved on first use.
    ModelData defaultModelData(const QModelIndex& index) const;
    // The model name written in a log's first line after "#"; empty when none.
    static QString readLogModelName(const QString& filePath);

    // The deletion of a day folder with its logs, or of a log file, from the
    // transmitter recorded in disk, if it is the one at the root (LogRemover),
    // as a task to run off the window's thread; the caller owns it. Only what
    // stands inside the root's "Log" folder, reached without symbolic links,
    // can go; null with the reason otherwise. The task's outcome says
    // whether the deletion failed or stopped; done, once it has ended,
    // whether it deleted all on a disk that went only after.
    DiskTask* removeLogEntry(const TargetDisk& disk, const QModelIndex& index, QString* reason,
        const std::shared_ptr<bool>& done = std::make_shared<bool>(false));
    // The library changed: which logs it holds is looked up again.
    void libraryChanged();

private slots:
    void newModelRows(const QModelIndex& parent, int firstRow, int lastRow);

private:
    QString rawName(const QModelIndex& index) const;
    bool isInLibrary(const QModelIndex& index) const;
    // The row's position in models, resolving it on first use; -1 for no log row.
    int modelPosition(const QModelIndex& index) const;

    QIcon logIcon;
    // Resolving a log's model appends proposals, also from the const readers.
    mutable QVector<ModelData> models;
    mutable QHash<QPersistentModelIndex, int> logModels; // by column-2 index; -1 until resolved
    mutable QHash<QPersistentModelIndex, bool> inLibrary; // by column-0 index
};
