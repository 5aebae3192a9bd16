/*
 * Samples parameters onto a common time grid, one row per period and one column per parameter, and
 * serves the result to Qt views and exports. fillColumn() does the work for both full builds and
 * live extensions: it evaluates a parameter at each grid instant and adds rows when that parameter
 * outlasts the table. Headers, cells, decimals and seen-sample counts are parallel arrays that
 * must change together. Full rebuilds run inside a Reset, live extensions announce their own
 * changes.
 */
#include "views/DataTableModel.h"

#include "telemetry/NativeLogFormat.h"
#include "telemetry/TelemetryVar.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcDataTable, "voltrim.datatable")

namespace {

// Marks an empty cell. NaN compares unequal even to itself, so cells are tested with std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// "H:mm:ss.zzz" with the hours counted on past a day.
char* DataTableModel::writeTimeText(char* out, int64_t ms)
{
    if (ms < 0) {
        *out++ = '-';
        ms = -ms;
    }
    const int64_t hours = ms / 3600000;
    // 90061005 ms gives 25 hours and a rest of 61005, written as "25:01:01.005". No terminating
    // zero is written: callers take the length from the returned end.
    out = std::to_chars(out, out + 24, hours).ptr;
    const int rest = int(ms % 3600000);
    const int minutes = rest / 60000;
    const int seconds = rest / 1000 % 60;
    const int millis = rest % 1000;
    *out++ = ':';
    *out++ = char('0' + minutes / 10);
    *out++ = char('0' + minutes % 10);
    *out++ = ':';
    *out++ = char('0' + seconds / 10);
    *out++ = char('0' + seconds % 10);
    *out++ = '.';
    *out++ = char('0' + millis / 100);
    *out++ = char('0' + millis / 10 % 10);
    *out++ = char('0' + millis % 10);
    return out;
}

// Brackets a model reset; while it runs the fills announce nothing.
struct DataTableModel::Reset
{
    // Remembers the cut state before the table is emptied, so that the destructor can tell whether
    // it changed. Resets must not nest: the inner one would clear m_resetting and end the model
    // reset too early.
    explicit Reset(DataTableModel* model)
        : model(model)
        , wasCut(model->m_cut)
    {
        model->beginResetModel();
        model->m_resetting = true;
    }
    ~Reset()
    {
        model->m_resetting = false;
        model->endResetModel();
        // Sent after endResetModel(), when receivers can already read the finished table.
        if (model->m_cut != wasCut)
            emit model->cutChanged(model->m_cut);
    }
    DataTableModel* model;
    bool wasCut;
};

DataTableModel::DataTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int DataTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_times.size();
}

int DataTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

double DataTableModel::value(int row, int column) const
{
    const QVector<double>& cells = m_cells.at(column);
    // A column may be shorter than the table when its parameter ends earlier; the rows past its
    // end read as empty.
    return row < cells.size() ? cells.at(row) : NaN;
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_times.size() || index.column() >= m_headers.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::DisplayRole) {
        const double v = value(index.row(), index.column());
        if (!std::isnan(v))
            return valueText(v);
    }
    return QVariant();
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < m_headers.size() ? QVariant(m_headers.at(section)) : QVariant();
    return section < m_times.size() ? QVariant(timeText(m_times.at(section))) : QVariant();
}

bool DataTableModel::moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
    const QModelIndex& destinationParent, int destinationChild)
{
    const int columns = m_headers.size();
    // beginMoveColumns() stands last because it opens the move: once it returns true,
    // endMoveColumns() must follow. It refuses a destination inside or right beside the moved
    // block, where nothing would move.
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceColumn < 0
        || sourceColumn + count > columns || destinationChild < 0 || destinationChild > columns
        || !beginMoveColumns(
            sourceParent, sourceColumn, sourceColumn + count - 1, destinationParent, destinationChild))
        return false;
    // destinationChild counts columns as they were before the move. With A B C D, moving column 0
    // to 3 gives B C A D, and moving column 3 to 1 gives A D B C.
    const auto move = [&](auto& list) {
        const auto first = list.begin() + sourceColumn;
        const auto last = first + count;
        if (destinationChild > sourceColumn)
            std::rotate(first, last, list.begin() + destinationChild);
        else
            std::rotate(list.begin() + destinationChild, first, last);
    };
    move(m_headers);
    move(m_cells);
    move(m_csvDecimals);
    move(m_samplesSeen);
    endMoveColumns();
    return true;
}

QString DataTableModel::timeText(int64_t ms)
{
    char text[TimeTextBytes];
    QString shown = QString::fromLatin1(text, int(writeTimeText(text, ms) - text));
    // The seconds' decimals as those of the values beside them: in the user's language.
    shown[shown.size() - 4] = QLocale().decimalPoint();
    return shown;
}

QString DataTableModel::valueText(double value)
{
    // In the user's language, as the chart's axes and the value windows are.
    return QLocale().toString(value, 'f', 2);
}

int DataTableModel::csvDecimals(const TelemetryVar* var, int from, int least)
{
    constexpr int shown = 2;
    // A thousandth of a minute is 1/60000 degree: six decimals tell every
    // coordinate from its neighbours.
    constexpr int coordinate = 6;
    const int type = var->valueType();
    if (type == TelemetryValue::GpsType)
        return coordinate;
    // least carries the result of earlier scans, so a column's decimals do not shrink as samples
    // arrive, and only the samples from index from on need a look. The scan stops early once the
    // format's maximum is reached.
    int decimals = std::max(least, shown);
    if (!TelemetryValue::isNumberType(type))
        return decimals;
    const QVector<TelemetryValue>& samples = var->values();
    for (int i = std::max(0, from); i < samples.size() && decimals < NativeLogFormat::maxDecimals; ++i)
        decimals = std::max(decimals, int(samples.at(i).decimals()));
    return std::min(decimals, NativeLogFormat::maxDecimals);
}

void DataTableModel::clear()
{
    Reset reset(this);
    empty();
}

void DataTableModel::empty()
{
    // Announces nothing, so it has to run inside a Reset. The period and value mode stay as they
    // are.
    m_headers.clear();
    m_times.clear();
    m_cells.clear();
    m_csvDecimals.clear();
    m_samplesSeen.clear();
    m_cut = false;
}

// Fills the column from startRow to the parameter's last sample, first adding the column when its
// index is one past the end. Returns true only when the table gained rows; changed cells in
// existing rows do not count.
bool DataTableModel::fillColumn(const TelemetryVar* var, int column, int mode, int startRow)
{
    if (!var || column < 0 || column > m_headers.size())
        return false;
    const QString header = var->labelWithUnit();
    if (column == m_headers.size()) {
        if (!m_resetting)
            beginInsertColumns(QModelIndex(), column, column);
        m_headers.append(header);
        m_cells.append(QVector<double>());
        m_csvDecimals.append(0);
        m_samplesSeen.append(0);
        if (!m_resetting)
            endInsertColumns();
    } else if (m_headers.at(column) != header) {
        m_headers[column] = header;
        if (!m_resetting)
            emit headerDataChanged(Qt::Horizontal, column, column);
    }
    // A fill from the first row looks at every sample, a later one only at
    // those that came since.
    const int samples = var->values().size();
    // Fewer samples than were seen before means the series is no longer the one scanned, so the
    // scan starts over.
    if (startRow <= 0 || m_samplesSeen.at(column) > samples)
        m_csvDecimals[column] = m_samplesSeen[column] = 0;
    m_csvDecimals[column] = csvDecimals(var, m_samplesSeen.at(column), m_csvDecimals.at(column));
    m_samplesSeen[column] = samples;

    const int rows = m_times.size();
    int64_t t = m_period;
    int r = 0;
    // The grid starts at one period, not at zero. With a period of 100 and rows at 100, 200 and
    // 300, a fill from row 3 goes on at 400.
    if (startRow >= rows && rows > 0) {
        t = m_times.constLast() + m_period;
        r = rows;
    } else if (startRow > 0) {
        t = m_times.at(startRow);
        r = startRow;
    }

    QVector<double>& cells = m_cells[column];
    // Drops the cells about to be refilled, then pads a column that ends before the start row with
    // empty ones.
    cells.resize(std::min(int(cells.size()), r));
    while (cells.size() < r)
        cells.append(NaN);
    // The row at the last sample's own time shows that sample.
    const int64_t end = var->lastTimestamp();
    if (t > end)
        return false;

    // With r = 3, t = 400, end = 650 and a period of 100 this is 3 + 2 + 1 = 6: rows 3 to 5, at
    // 400, 500 and 600. It stays in 64 bits until capped at MaxRows.
    const int64_t wanted = r + (end - t) / m_period + 1;
    if (wanted > MaxRows && !m_cut) {
        m_cut = true;
        qCWarning(lcDataTable) << "The table stops at" << MaxRows << "rows:" << var->label() << "goes on to"
                               << end << "ms";
        if (!m_resetting)
            emit cutChanged(true);
    }
    const int last = int(std::min<int64_t>(wanted, MaxRows)); // one past the last row this fill reaches
    if (last <= r)
        return false;
    // A build takes exactly the room of its rows; live extensions grow the
    // arrays by steps, so that a new row does not copy the whole column.
    const bool build = startRow <= 0;
    if (build)
        cells.reserve(last);
    // Sized once and written through plain pointers: appending cell by cell
    // cost most of a two-million-row fill.
    cells.resize(last);
    double* out = cells.data();
    // The search cursor starts at the sample interval of the first instant
    // and follows the grid forwards, so a fill costs samples plus rows.
    int cursor = std::max(0, var->indexAtTime(t));

    const int firstChanged = r;
    // Rows that other columns already created come first; only their cells change. Grid times are
    // milliseconds while valueAt() is given seconds.
    for (; r < std::min(last, rows); ++r, t += m_period)
        out[r] = var->valueAt(mode, &cursor, double(t) / 1000.0);
    if (!m_resetting && r > firstChanged)
        emit dataChanged(index(firstChanged, column), index(r - 1, column));
    if (last <= rows)
        return false;

    // rowCount() reads m_times, so the insertion must be announced before that array grows.
    if (!m_resetting)
        beginInsertRows(QModelIndex(), rows, last - 1);
    if (build)
        m_times.reserve(last);
    m_times.resize(last);
    int64_t* times = m_times.data();
    for (; r < last; ++r, t += m_period) {
        times[r] = t;
        out[r] = var->valueAt(mode, &cursor, double(t) / 1000.0);
    }
    if (!m_resetting)
        endInsertRows();
    return true;
}

void DataTableModel::addSensor(const TelemetryVar* var)
{
    Reset reset(this);
    fillColumn(var, m_headers.size(), valueMode(), 0);
}

bool DataTableModel::appendValues(const TelemetryVar* var, int column)
{
    if (column < 0 || column >= m_cells.size())
        return false;
    // The column resumes at its own first unfilled row, which can lie above the table's last row
    // when another parameter ran ahead. An empty column is built from the start.
    return fillColumn(var, column, valueMode(), m_cells.at(column).size());
}

bool DataTableModel::updateValues(const QVector<const TelemetryVar*>& vars)
{
    bool appended = false;
    // Parameters are matched to columns by position, so vars must follow the current column order,
    // including any moves. A column handled before a longer one catches up on the next call.
    for (int i = 0; i < vars.size(); ++i) {
        if (appendValues(vars.at(i), i))
            appended = true;
    }
    return appended;
}

void DataTableModel::setSensors(const QVector<const TelemetryVar*>& vars)
{
    Reset reset(this);
    empty();
    for (int i = 0; i < vars.size(); ++i)
        fillColumn(vars.at(i), i, valueMode(), 0);
}

void DataTableModel::setSettings(
    int period, bool interpolate, bool validOnly, const QVector<const TelemetryVar*>& vars)
{
    // Unchanged settings leave the table alone, and vars is not looked at.
    if (period == m_period && interpolate == m_interpolate && validOnly == m_validOnly)
        return;
    // fillColumn() divides by the period and steps by it, so it must be at least 1.
    m_period = std::max(1, period);
    m_interpolate = interpolate;
    m_validOnly = validOnly;
    setSensors(vars);
}

void DataTableModel::readRow(int row, DataRow& out) const
{
    out.time = m_times.at(row);
    // A caller that passes the same row object again lets its value array be reused.
    out.values.resize(m_cells.size());
    for (int c = 0; c < m_cells.size(); ++c)
        out.values[c] = value(row, c);
}

qint64 DataTableModel::storageBytes() const
{
    // Counts capacity rather than size, so room reserved for growth is included; headers and the
    // small per-column arrays are not.
    qint64 bytes = qint64(m_times.capacity()) * qint64(sizeof(int64_t));
    for (const QVector<double>& cells : m_cells)
        bytes += qint64(cells.capacity()) * qint64(sizeof(double));
    return bytes;
}
