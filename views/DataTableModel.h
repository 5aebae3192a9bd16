#pragma once

#include "views/DataRow.h"

#include <QAbstractTableModel>
#include <QLoggingCategory>
#include <QStringList>
#include <QVector>
#include <cstdint>

class TelemetryVar;

Q_DECLARE_LOGGING_CATEGORY(lcDataTable)

// Chosen parameters of the open log resampled on one time grid: a row every
// period (the first at one period, not at 0 ms) up to the last sample of the
// longest column, that sample's time included, one column per parameter. A
// cell holds the parameter's value at the row's instant by the value mode
// (interpolated, last sample, or last sample while it is fresh), NaN where
// there is none.
//
// Cells are kept column by column in plain arrays, 8 bytes a cell and 8 a row
// for its time: a ten-hour log at 100 ms fits in a few tens of megabytes.
// A column is always filled from the first row without gaps, so its array is
// exactly its filled prefix and live recording only ever extends it.
class DataTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Rows a table holds at most: one far-off sample time would otherwise ask
    // for billions. Two million rows are 55 hours at 100 ms.
    static constexpr int MaxRows = 2000000;

    explicit DataTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Moves columns with their cells as they are: nothing is built again.
    bool moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
        const QModelIndex& destinationParent, int destinationChild) override;

    // Empties headers and rows (a model reset).
    void clear();
    // Fills one column from startRow on (0: from the first row, the row count:
    // after the last row) while the grid lies at or before the parameter's last
    // sample, appending rows where the grid runs past the table, up to MaxRows;
    // a column equal to the column count appends a column. True when rows were
    // appended.
    bool fillColumn(const TelemetryVar* var, int column, int mode, int startRow);
    // A new last column for the parameter (a model reset).
    void addSensor(const TelemetryVar* var);
    // Continues a column after its last filled row: new live samples only
    // extend the table, with row insertions and cell changes, never a reset.
    bool appendValues(const TelemetryVar* var, int column);
    // appendValues of vars[i] into column i; true when any appended rows.
    bool updateValues(const QVector<const TelemetryVar*>& vars);
    // Rebuilds the table from these parameters (one model reset).
    void setSensors(const QVector<const TelemetryVar*>& vars);
    // Stores the settings and rebuilds when any of them changed.
    void setSettings(int period, bool interpolate, bool validOnly, const QVector<const TelemetryVar*>& vars);

    int period() const { return m_period; }
    bool interpolate() const { return m_interpolate; }
    bool validOnly() const { return m_validOnly; }
    // The mode of TelemetryVar::valueAt for every cell: 0 interpolated,
    // 1 last sample, 2 last sample unless the gap to the next exceeds 1500 ms.
    int valueMode() const { return m_interpolate ? 0 : (m_validOnly ? 2 : 1); }

    // True when a column reaches past MaxRows, so the table ends before the log.
    bool isCut() const { return m_cut; }

    const QStringList& headers() const { return m_headers; }
    int64_t rowTime(int row) const { return m_times.at(row); }
    const QVector<int64_t>& rowTimes() const { return m_times; }
    // Per column, the values of its filled rows from the first one on.
    const QVector<QVector<double>>& columnValues() const { return m_cells; }
    // Per column, the decimals of its values in a CSV file (see csvDecimals).
    const QVector<int>& csvColumnDecimals() const { return m_csvDecimals; }
    // The cell's value; NaN for an empty cell.
    double value(int row, int column) const;
    void readRow(int row, DataRow& out) const;
    // Bytes held by the row times and the cells.
    qint64 storageBytes() const;

    // A row time as elapsed "H:mm:ss.zzz", with the decimal point of the
    // user's language: hours go on counting past 24.
    static QString timeText(int64_t ms);
    // Room for any timeText.
    static constexpr int TimeTextBytes = 40;
    // The time as timeText gives it, with a point whatever the language (the
    // export's), into out, which has TimeTextBytes of room; returns the end.
    static char* writeTimeText(char* out, int64_t ms);
    // A cell value as the table shows it: fixed notation, two decimals.
    static QString valueText(double value);
    // Decimals of the parameter's values in the CSV file: the most that any
    // of its samples from index from on carries, at least least and at least
    // two; six for a coordinate, whose thousandths of a minute need them in
    // degrees.
    static int csvDecimals(const TelemetryVar* var, int from = 0, int least = 0);

signals:
    // The table began or ceased to end before the log (see isCut).
    void cutChanged(bool cut);

private:
    struct Reset;

    // Empties headers, rows and cells; only inside a model reset.
    void empty();

    QStringList m_headers;
    QVector<int64_t> m_times;
    // Per column, the values of its filled rows from the first one on.
    QVector<QVector<double>> m_cells;
    // Per column, the decimals of its CSV values, and the number of the
    // parameter's samples they cover: live samples are looked at once.
    QVector<int> m_csvDecimals;
    QVector<int> m_samplesSeen;
    int m_period = 100;
    bool m_interpolate = false;
    bool m_validOnly = false;
    // Inside a model reset nothing is announced row by row.
    bool m_resetting = false;
    bool m_cut = false;
};
