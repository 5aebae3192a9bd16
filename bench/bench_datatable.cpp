// The data table on a 10-hour log sampled every 100 ms (360 000 rows) with 10
// parameters: the time to fill the table, the memory its cells take, and the
// times of the CSV and Excel exports. The CSV export is set against Python's
// csv.writer writing the same rows (times and values formatted alike); the
// Excel export streams its sheet into the workbook's zip row by row.
//
// Then the table window, shown on an offscreen screen, on a log whose one
// far-off sample stretches the grid to the row cap (2,000,000 rows): the time
// and memory of adding its parameters as columns one by one.
//
// Targets: at most 16 bytes per cell beyond the log, the CSV export at least
// 3 times as fast as Python's csv.writer; adding one column to the capped
// table at most 0.5 s, at most 16 bytes per added cell.
//
// Usage: bench_datatable [hours, default 10 | "columns" for the window part only]

#include "bench/BenchTools.h"
#include "framework/WidgetManager.h"
#include "telemetry/TelemetryData.h"
#include "telemetry/TelemetryDataPackage.h"
#include "views/DataTableExport.h"
#include "views/DataTableModel.h"
#include "views/WidgetDataTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int Parameters = 10;
constexpr qint64 Period = 100;

// One device with Parameters parameters sampled every 100 ms, each a little
// off the grid of the others, as live devices answer in turn.
TelemetryDataPackage makeLog(qint64 duration)
{
    TelemetryDataPackage log;
    TelemetrySensor sensor(0x00010001, QStringLiteral("Receiver"));
    quint32 noise = 12345;
    for (int param = 1; param <= Parameters; ++param) {
        TelemetryVar var(param, QStringLiteral("Value %1").arg(param), QStringLiteral("V"));
        var.reserve(int(duration / Period) + 1);
        for (qint64 t = param * 7; t <= duration; t += Period) {
            noise = noise * 1664525u + 1013904223u;
            const int raw = int(5000 * std::sin(double(t) / (30000.0 * param))) + int((noise >> 16) % 300);
            var.addValue(TelemetryValue(1, 2, raw, t), true);
        }
        sensor.addVar(var, false);
    }
    log.sensors().append(sensor);
    return log;
}

double seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Writes the row times and the cells for the Python peer: per row the time in
// ms, then one value per column (NaN for an empty cell), as doubles.
bool writeTable(const DataTableModel& model, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    DataRow row;
    for (int r = 0; r < model.rowCount(); ++r) {
        model.readRow(r, row);
        const double time = double(row.time);
        bytes.append(reinterpret_cast<const char*>(&time), sizeof(time));
        bytes.append(
            reinterpret_cast<const char*>(row.values.constData()), int(row.values.size() * sizeof(double)));
    }
    return file.write(bytes) == bytes.size();
}

const char* const PythonPeer = R"(
import array, csv, sys, time
path, out, columns = sys.argv[1], sys.argv[2], int(sys.argv[3])
cells = array.array('d')
with open(path, 'rb') as f:
    cells.frombytes(f.read())
width = columns + 1
headers = ['Time'] + ['Value %d [V]' % (c + 1) for c in range(columns)]
start = time.perf_counter()
with open(out, 'w', newline='', encoding='utf-8') as f:
    writer = csv.writer(f, delimiter=';', lineterminator='\n')
    writer.writerow(headers)
    for base in range(0, len(cells), width):
        ms = int(cells[base])
        fields = ['%d:%02d:%02d.%03d' % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)]
        for v in cells[base + 1:base + width]:
            fields.append('' if v != v else '%.2f' % v)
        writer.writerow(fields)
print('%.6f' % (time.perf_counter() - start))
)";

constexpr int AddedColumns = 20;
constexpr double MaxSecondsPerColumn = 0.5;
constexpr double MaxBytesPerCell = 16;

// AddedColumns parameters of an hour at 100 ms each, every one with a last
// sample 80 hours on (a clock that jumped): each spans the whole capped grid.
SensorVector farOffLog()
{
    TelemetrySensor sensor(0x00010001, QStringLiteral("Receiver"));
    constexpr qint64 hour = 3600000;
    for (int param = 1; param <= AddedColumns; ++param) {
        TelemetryVar var(param, QStringLiteral("Value %1").arg(param), QStringLiteral("V"));
        for (qint64 t = param; t <= hour; t += Period)
            var.addValue(TelemetryValue(1, 2, int(t / 1000 + param), t), true);
        var.addValue(TelemetryValue(1, 2, param, 80 * hour), true);
        sensor.addVar(var, false);
    }
    return { sensor };
}

// Adds the log's parameters one by one to a shown table window, as a user
// double-clicking them in the sensor tree does.
bool benchColumns()
{
    TelemetryData data;
    WidgetManager hub(&data);
    WidgetDataTable table(&hub);
    QObject::connect(&hub, &WidgetManager::addSensorRequest, &table, &WidgetDataTable::addData);
    QObject::connect(&hub, &WidgetManager::updateSensorsRequest, &table, &WidgetDataTable::sensorsUpdated);
    QObject::connect(&data, &TelemetryData::sensorsChanged, &hub, &WidgetManager::sensorsChanged);
    hub.registerWidget(&table);
    data.loadingStarted();
    data.package().sensors() = farOffLog();
    data.loadingFinished(true);
    table.resize(800, 600);
    table.show();
    QApplication::processEvents();

    const DataTableModel* model = table.tableModel();
    const bool peakReset = resetPeak();
    const qint64 baseline = statusBytes("VmRSS");
    QElapsedTimer total;
    total.start();
    double slowest = 0;
    double onCapped = 0; // the adds to a table that already has all its rows
    for (const TelemetryVar& var : data.package().sensors().first().vars()) {
        QElapsedTimer timer;
        timer.start();
        hub.addSensorToActiveWidget(&var);
        QApplication::processEvents();
        const double spent = seconds(timer);
        if (var.param() > 1) {
            slowest = std::max(slowest, spent);
            onCapped += spent;
        }
    }
    const double totalSeconds = seconds(total);
    const qint64 growth = statusBytes("VmHWM") - baseline;
    const qint64 cells = qint64(model->rowCount()) * model->columnCount();
    if (model->rowCount() != DataTableModel::MaxRows || model->columnCount() != AddedColumns) {
        std::printf("columns: the table has %d rows and %d columns, not %d and %d\n", model->rowCount(),
            model->columnCount(), DataTableModel::MaxRows, AddedColumns);
        return false;
    }
    const double mean = onCapped / (AddedColumns - 1);
    const double perCell = double(growth) / double(cells);
    std::printf("columns added one by one to a table of %d rows: %d in %.3f s; on the full table %.3f s "
                "each on average, %.3f s at most (target at most %.1f s: %.2f of it, %s)\n",
        model->rowCount(), AddedColumns, totalSeconds, mean, slowest, MaxSecondsPerColumn,
        slowest / MaxSecondsPerColumn, slowest <= MaxSecondsPerColumn ? "meets" : "MISSES");
    std::printf("columns memory: peak growth %.1f MB for %lld cells, %.2f bytes per cell%s (target at most "
                "%.0f: %.2f of it, %s)\n",
        megabytes(growth), static_cast<long long>(cells), perCell, peakReset ? "" : " [peak not reset]",
        MaxBytesPerCell, perCell / MaxBytesPerCell, perCell <= MaxBytesPerCell ? "meets" : "MISSES");

    // A restored layout or a new log builds every column at once.
    QElapsedTimer rebuild;
    rebuild.start();
    table.sensorsUpdated(&data.package().sensors());
    QApplication::processEvents();
    std::printf("all %d columns built at once (a new log): %.3f s\n", model->columnCount(), seconds(rebuild));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // The table window needs a screen; none is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "columns") == 0)
        return benchColumns() ? 0 : 1;
    const double hours = argc > 1 ? std::atof(argv[1]) : 10;
    const qint64 duration = qint64(hours * 3600000);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("no temporary folder\n");
        return 1;
    }

    const TelemetryDataPackage log = makeLog(duration);
    QVector<const TelemetryVar*> vars;
    for (const TelemetryVar& var : log.sensors().first().vars())
        vars.append(&var);

    DataTableModel model;
    const bool peakReset = resetPeak();
    const qint64 baseline = statusBytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    model.setSensors(vars);
    const double fillSeconds = seconds(timer);
    const qint64 growth = statusBytes("VmHWM") - baseline;
    const qint64 cells = qint64(model.rowCount()) * model.columnCount();
    std::printf("table: %d rows x %d columns = %lld cells, filled in %.3f s (%.1f M cells/s)\n",
        model.rowCount(), model.columnCount(), static_cast<long long>(cells), fillSeconds,
        double(cells) / fillSeconds / 1e6);
    const double storedPerCell = double(model.storageBytes()) / double(cells);
    const double peakPerCell = double(growth) / double(cells);
    std::printf(
        "table memory: %.1f MB held (%.2f bytes per cell), peak growth while filling %.1f MB (%.2f bytes "
        "per cell)%s; target at most 16 bytes per cell: %s\n",
        megabytes(model.storageBytes()), storedPerCell, megabytes(growth), peakPerCell,
        peakReset ? "" : " [peak not reset]", peakPerCell <= 16 ? "meets" : "MISSES");

    const QString csvPath = dir.filePath(QStringLiteral("table.csv"));
    timer.start();
    const bool csvWritten = DataTableExport(model, DataTableExport::Format::Csv, csvPath).write()
        == DataTableExport::Result::Written;
    const double csvSeconds = seconds(timer);
    std::printf("CSV export: %s, %.1f MB in %.3f s (%.1f MB/s)\n", csvWritten ? "ok" : "FAILED",
        megabytes(QFileInfo(csvPath).size()), csvSeconds, megabytes(QFileInfo(csvPath).size()) / csvSeconds);

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    const QString cellsPath = dir.filePath(QStringLiteral("cells.bin"));
    const QString peerPath = dir.filePath(QStringLiteral("python.csv"));
    if (python.isEmpty() || !writeTable(model, cellsPath)) {
        std::printf("csv.writer comparison skipped: no python3 or no room for the cells\n");
    } else {
        QProcess peer;
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.start(python,
            { QStringLiteral("-c"), QString::fromLatin1(PythonPeer), cellsPath, peerPath,
                QString::number(model.columnCount()) });
        const bool finished = peer.waitForFinished(-1) && peer.exitCode() == 0;
        const double peerSeconds = peer.readAllStandardOutput().trimmed().toDouble();
        QFile ours(csvPath);
        QFile theirs(peerPath);
        const bool same = ours.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly)
            && ours.readAll() == theirs.readAll();
        if (!finished || peerSeconds <= 0) {
            std::printf("csv.writer comparison failed: python3 did not finish cleanly\n");
        } else {
            const double ratio = peerSeconds / csvSeconds;
            std::printf(
                "Python csv.writer: %.3f s for the same rows (files %s); the CSV export is %.1f times as "
                "fast (target at least 3): %s\n",
                peerSeconds, same ? "identical" : "DIFFER", ratio, ratio >= 3 ? "meets" : "MISSES");
        }
    }

    const QString xlsxPath = dir.filePath(QStringLiteral("table.xlsx"));
    resetPeak();
    const qint64 beforeExcel = statusBytes("VmRSS");
    timer.start();
    QString error;
    const bool excelWritten
        = DataTableExport(model, DataTableExport::Format::Excel, xlsxPath).write({}, &error)
        == DataTableExport::Result::Written;
    const double excelSeconds = seconds(timer);
    std::printf("Excel export (constant memory): %s, %.1f MB in %.3f s, peak growth %.1f MB%s\n",
        excelWritten ? "ok" : "FAILED", megabytes(QFileInfo(xlsxPath).size()), excelSeconds,
        megabytes(statusBytes("VmHWM") - beforeExcel),
        excelWritten ? "" : qPrintable(QStringLiteral(": ") + error));
    const bool columnsBuilt = benchColumns();
    return csvWritten && excelWritten && columnsBuilt ? 0 : 1;
}
