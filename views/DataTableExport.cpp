#include "views/DataTableExport.h"

#include "core/FileError.h"
#include "views/DataRow.h"
#include "views/DataTableModel.h"
#include "views/DataTableWorkbook.h"

#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Rows between two progress calls: often enough for Cancel to answer at once,
// rare enough to cost nothing.
constexpr int ProgressStride = 256;
// A thread's export reports about this many steps in all, whatever the size.
constexpr int ProgressSteps = 1000;
// The CSV text is handed to the file in blocks of about this size.
constexpr int WriteBlock = 1 << 20;
// Excel's last row is 1048576 and its last column 16384; the header takes
// the first row and the row times the first column.
constexpr int MaxExcelRows = 1048575;
constexpr int MaxExcelColumns = 16383;

// Appends the value as QString::number(value, 'f', decimals) writes it,
// without building a QString. Qt rounds an exact tie (the digit after the last
// one kept is exactly 5) away from zero where the standard conversion rounds
// it to even; such values are odd multiples of 2^-(decimals + 1) and take Qt's
// path.
void appendFixed(QByteArray& out, double value, int decimals)
{
    const double halves = std::ldexp(std::fabs(value), decimals + 1);
    if (halves == std::floor(halves) && std::fmod(halves, 2.0) == 1.0 && std::isfinite(value)) {
        out += QByteArray::number(value, 'f', decimals);
        return;
    }
    char text[400];
    const std::to_chars_result end
        = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, decimals);
    out.append(text, int(end.ptr - text));
}

// A field as RFC 4180 wants it: quoted, with doubled quotes, when it holds the
// separator, a quote or a line break; otherwise as it is.
void appendCsvField(QByteArray& out, const QString& text)
{
    QByteArray field = text.toUtf8();
    if (field.contains(';') || field.contains('"') || field.contains('\n') || field.contains('\r')) {
        field.replace('"', QByteArray("\"\""));
        out += '"';
        out += field;
        out += '"';
    } else {
        out += field;
    }
}

} // namespace

DataTableExport::DataTableExport(
    const DataTableModel& model, Format format, const QString& path, QObject* parent)
    : QObject(parent)
    , m_format(format)
    , m_path(path)
    , m_headers(model.headers())
    , m_times(model.rowTimes())
    , m_cells(model.columnValues())
    , m_csvDecimals(model.csvColumnDecimals())
{
    // For receivers that take the result by a queued connection.
    qRegisterMetaType<Result>();
}

DataTableExport::~DataTableExport()
{
    if (!m_thread)
        return;
    cancel();
    m_thread->wait();
}

bool DataTableExport::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void DataTableExport::cancel()
{
    m_cancelled = true;
}

void DataTableExport::start()
{
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] {
        const int step = std::max(1, rowCount() / ProgressSteps);
        int nextReport = 0;
        m_result = write(
            [this, step, &nextReport](int rowsWritten) {
                if (rowsWritten >= nextReport) {
                    nextReport = rowsWritten + step;
                    emit progressed(rowsWritten);
                }
                return !m_cancelled;
            },
            &m_error);
    }));
    // Queued to this object's thread, where the result is read once the
    // writing thread has ended.
    connect(m_thread.get(), &QThread::finished, this, [this] { emit finished(m_result, m_error); });
    m_thread->start();
}

DataTableExport::Result DataTableExport::write(const Progress& progress, QString* error) const
{
    return m_format == Format::Excel ? writeExcel(progress, error) : writeCsv(progress, error);
}

DataTableExport::Result DataTableExport::writeCsv(const Progress& progress, QString* error) const
{
    QString failure;
    QSaveFile file(m_path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        failure = fileErrorText(file);
    } else {
        QByteArray text;
        text.reserve(WriteBlock + 4096);
        appendCsvField(text, tr("Time"));
        text += ';';
        for (int c = 0; c < m_headers.size(); ++c) {
            if (c > 0)
                text += ';';
            appendCsvField(text, m_headers.at(c));
        }
        text += '\n';

        const int rows = m_times.size();
        const int columns = m_cells.size();
        char time[DataTableModel::TimeTextBytes];
        // errno says why a write failed; cleared before each so that it is this write's.
        const auto writeOut = [&file, &text] {
            errno = 0;
            const bool written = file.write(text) == text.size();
            text.clear();
            return written;
        };
        bool ok = true;
        for (int r = 0; r < rows && ok; ++r) {
            if (progress && r % ProgressStride == 0 && !progress(r)) {
                file.cancelWriting();
                return Result::Cancelled;
            }
            text.append(time, int(DataTableModel::writeTimeText(time, m_times.at(r)) - time));
            for (int c = 0; c < columns; ++c) {
                text += ';';
                const QVector<double>& cells = m_cells.at(c);
                if (r < cells.size() && !std::isnan(cells.at(r)))
                    appendFixed(text, cells.at(r), m_csvDecimals.at(c));
            }
            text += '\n';
            if (text.size() >= WriteBlock)
                ok = writeOut();
        }
        if (ok)
            ok = writeOut();
        if (ok) {
            errno = 0;
            ok = file.commit();
        }
        if (ok) {
            if (progress)
                progress(rows);
            return Result::Written;
        }
        // The device's own text can be a bare "Unknown error" for a full disk.
        failure = fileErrorText(file);
        file.cancelWriting();
    }
    qCWarning(lcDataTable) << "CSV export to" << m_path << "failed:" << failure;
    if (error)
        *error = failure;
    return Result::Failed;
}

DataTableExport::Result DataTableExport::writeExcel(const Progress& progress, QString* error) const
{
    const auto fail = [&](const QString& reason) {
        qCWarning(lcDataTable) << "Excel export to" << m_path << "failed:" << reason;
        if (error)
            *error = reason;
        return Result::Failed;
    };
    const int rows = m_times.size();
    if (rows > MaxExcelRows)
        return fail(tr("The table has %1 rows; a worksheet holds at most %2.").arg(rows).arg(MaxExcelRows));
    const int columns = m_cells.size();
    if (columns > MaxExcelColumns)
        return fail(
            tr("The table has %1 columns; a worksheet holds at most %2.").arg(columns).arg(MaxExcelColumns));

    DataTableWorkbook workbook(m_path);
    if (!workbook.begin(QStringList(tr("Time")) + m_headers, rows))
        return fail(workbook.errorString());
    DataRow row;
    row.values.resize(columns);
    for (int r = 0; r < rows; ++r) {
        if (progress && r % ProgressStride == 0 && !progress(r))
            return Result::Cancelled;
        row.time = m_times.at(r);
        for (int c = 0; c < columns; ++c) {
            const QVector<double>& cells = m_cells.at(c);
            row.values[c] = r < cells.size() ? cells.at(r) : NaN;
        }
        if (!workbook.writeRow(row))
            return fail(workbook.errorString());
    }
    if (!workbook.commit())
        return fail(workbook.errorString());
    if (progress)
        progress(rows);
    return Result::Written;
}
