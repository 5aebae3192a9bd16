#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class DataTableModel;
class QThread;

// One export of the data table to a CSV file or an Excel workbook. It holds
// the table as it was when the export was made (the model's arrays, shared
// until the model changes them), so live rows or a new sensor set do not
// reach a running export.
//
// The CSV file is UTF-8 text, ";" between fields, LF after each line, values
// with the decimals their parameter's samples carry and at least two
// (DataTableModel::csvDecimals), fields quoted when they hold ";", a double
// quote or a line break. The workbook is a bold header row of plain strings,
// the row times as elapsed-time cells and the values at full precision.
//
// Either is written through a temporary file that replaces the target only
// once the whole table is in it: a cancelled or failed export, and one whose
// object goes away while it runs (its window closed, the program ended),
// leave the target as it was and no temporary file behind.
class DataTableExport : public QObject
{
    Q_OBJECT

public:
    enum class Format
    {
        Csv,
        Excel
    };
    enum class Result
    {
        Written,
        Cancelled, // the target is left as it was
        Failed // the target is left as it was; the error text says why
    };
    Q_ENUM(Result)
    // Called between rows with the number of rows written so far; returning
    // false cancels the export.
    using Progress = std::function<bool(int rowsWritten)>;

    DataTableExport(
        const DataTableModel& model, Format format, const QString& path, QObject* parent = nullptr);
    // Cancels a running export and waits for its thread.
    ~DataTableExport() override;

    Format format() const { return m_format; }
    const QString& path() const { return m_path; }
    int rowCount() const { return m_times.size(); }

    // Writes the table on the calling thread.
    Result write(const Progress& progress = {}, QString* error = nullptr) const;
    // Writes the table on a thread of its own, which keeps a window answering
    // through the seconds a table of millions of rows takes. Reports by
    // progressed and finished; an export runs once.
    void start();
    bool isRunning() const;

public slots:
    // Ends a running export between two rows; finished then says Cancelled.
    void cancel();

signals:
    // Now and then while start()'s thread writes.
    void progressed(int rowsWritten);
    void finished(DataTableExport::Result result, const QString& error);

private:
    Result writeCsv(const Progress& progress, QString* error) const;
    Result writeExcel(const Progress& progress, QString* error) const;

    Format m_format;
    QString m_path;
    QStringList m_headers;
    QVector<int64_t> m_times;
    // Per column, the values of its filled rows from the first one on.
    QVector<QVector<double>> m_cells;
    QVector<int> m_csvDecimals;

    std::unique_ptr<QThread> m_thread;
    std::atomic_bool m_cancelled { false };
    // Set by the thread before it ends, read once it has.
    Result m_result = Result::Failed;
    QString m_error;
};
