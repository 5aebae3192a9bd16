#pragma once

#include "storage/ModelData.h"
#include "telemetry/TelemetryDataPackage.h"
#include "transmitter/AbstractFileWorker.h"
#include "transmitter/DiskGuard.h"

#include <QDateTime>
#include <QFileInfo>
#include <QVariant>

// Imports the transmitter logs that the user checked into the log library,
// one after the other: learns each log's model (and has a new model stored
// first), reads the file whole, parses it as a native log and hands the
// parsed log to the page, which stores it and answers.
//
// The page's log tree and the library live on the GUI thread and change
// there, so the worker never holds one of their indexes: it names a log by
// its position in the page's list of checked logs, and the page answers the
// blocking requests with plain data. Only one log is held at a time.
//
// Each log is read through the transmitter's folder as the job's check found
// it, held from then on: what is imported comes from that transmitter, never
// from a disk put at its folder meanwhile, and the job ends as soon as it
// finds the folder holding another one.
class SyncWorker : public AbstractFileWorker
{
    Q_OBJECT

public:
    // The role under which the page's tree gives and takes a log's model.
    static constexpr int LogModelRole = Qt::UserRole + 2;
    static constexpr int ReadChunkSize = 32768;
    // A log larger than this is no transmitter log, and would not fit in memory whole.
    static constexpr qint64 MaxLogSize = qint64(1) << 30;

    // logCount: the number of logs in the page's list, all on the transmitter of disk.
    SyncWorker(const TargetDisk& disk, int logCount);
    ~SyncWorker() override;

signals:
    void error(SyncWorker::ErrorType error, QString message);
    // A parsed log for the model; the page stores it and answers Continue,
    // or reports a recoverable error of its own.
    void logCreated(int modelId, TelemetryDataPackage item);
    // A model that a log names and the library lacks; the page stores it and
    // answers continueWith the model with its id, or reports a recoverable
    // error of its own.
    void modelProposed(ModelData model);

    // Blocking requests, answered on the GUI thread. A log whose row has
    // gone from the tree gives an empty file info, an invalid value and an
    // invalid time, and its data cannot be set.
    void requestGetLogsModelData(QVariant& data, int log, int role);
    void requestSetLogsModelData(bool& result, int log, QVariant data, int role);
    void requestGetLogsModelFileInfo(QFileInfo& info, int log);
    void requestGetLogsModelDateTime(QDateTime& dateTime, int log);

protected:
    void work() override;

private:
    // Has the page store a proposed model, and hands it back to the tree
    // with its id; the id stays 0 when it was not stored and the user's
    // answer goes on (Retry or Ignore). False when the job must end
    // (aborted, or the row has gone).
    bool storeModel(int log, ModelData& model);
    // Reads, parses and hands over one log, and waits for the page's answer;
    // false when the job must end, its transmitter gone.
    bool importLog(const QFileInfo& info, const QDateTime& startTime, int modelId);
    // Reads the whole file; false after an error was answered, or on abort.
    bool readWhole(QIODevice& file, qint64 size, const QString& path, QByteArray& content);
    // Reports a recoverable error about a log and waits for the answer.
    void failLog(const char* what, const QString& path, const QString& reason = QString());

    int logCount;
    DiskGuard guard;
};
