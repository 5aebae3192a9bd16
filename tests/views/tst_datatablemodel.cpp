#include "core/Units.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/TestFiles.h"
#include "tests/views/ValueViewTestTools.h"
#include "tests/views/WorkbookTestTools.h"
#include "views/DataTableExport.h"
#include "views/DataTableModel.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace {

using Result = DataTableExport::Result;
using Progress = DataTableExport::Progress;

// The table written now, on this thread, as a workbook or as CSV.
Result exportTable(const DataTableModel& model, bool excel, const QString& path,
    const Progress& progress = {}, QString* error = nullptr)
{
    return DataTableExport(model, excel ? DataTableExport::Format::Excel : DataTableExport::Format::Csv, path)
        .write(progress, error);
}

QVector<const TelemetryVar*> varsOf(const SensorVector& sensors)
{
    QVector<const TelemetryVar*> vars;
    for (const TelemetrySensor& sensor : sensors) {
        for (const TelemetryVar& var : sensor.vars())
            vars.append(&var);
    }
    return vars;
}

// The column as the table shows it: cells joined by "|", empty cells empty.
QString columnText(const DataTableModel& model, int column)
{
    QStringList cells;
    for (int row = 0; row < model.rowCount(); ++row)
        cells.append(model.data(model.index(row, column)).toString());
    return cells.join(QLatin1Char('|'));
}


// A GPS logger's track of 40 fixes, one a second from 0 s to 39 s, climbing
// all the way: the last fix is the highest.
SensorVector climbingTrack()
{
    TelemetrySensor sensor(ValueSensor, QStringLiteral("GPS"));
    TelemetryVar latitude(2, QStringLiteral("Latitude"), QString());
    TelemetryVar altitude(4, QStringLiteral("Altitude"), QStringLiteral("m"));
    for (int fix = 0; fix < 40; ++fix) {
        const qint64 t = fix * 1000;
        latitude.addValue(TelemetryValue(uint8_t(0), 49.2 + fix * 0.0005, t), true);
        altitude.addValue(TelemetryValue(1, 1, 3000 + fix * 10, t), true);
    }
    sensor.addVar(latitude, false);
    sensor.addVar(altitude, false);
    return { sensor };
}

} // namespace

class TestDataTableModel : public QObject
{
    Q_OBJECT

private slots:
    // The cells are written in the language's way: these tests read C's,
    // whatever the machine's language.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void valueModes_data();
    void valueModes();
    void gridEdges();
    void lastSampleHasItsRow_data();
    void lastSampleHasItsRow();
    void rowsAreCapped_data();
    void rowsAreCapped();
    void headersAndTimes();
    void liveAppendWithoutReset();
    void resetsAnnounceNoRows();
    void settingsRebuildOnlyOnChange();
    void compactCells();
    void csvIsExact();
    void csvValuesMatchTheTable();
    void csvEmptyTables();
    void csvOfALongLog();
    void csvKeepsTheLogsDecimals_data();
    void csvKeepsTheLogsDecimals();
    void csvKeepsEverySamplesDecimals_data();
    void csvKeepsEverySamplesDecimals();
    void exportsKeepTheOldFile_data();
    void exportsKeepTheOldFile();
    void exportsWriteTheTableAsItWas_data();
    void exportsWriteTheTableAsItWas();
    void exportsReportWriteErrors_data();
    void exportsReportWriteErrors();
    void exportOnItsOwnThread_data();
    void exportOnItsOwnThread();
    void threadedExportsKeepTheOldFile_data();
    void threadedExportsKeepTheOldFile();
    void excelReadsBack();
    void excelHeaderTexts_data();
    void excelHeaderTexts();
    void infiniteValues();
    void excelPastOneDay();
    void excelRowLimit();
    void excelColumnLimit();

private:
    // A table of a million rows, built once: an export of it is still writing
    // when a test steps in.
    const DataTableModel& millionRows();

    SensorVector m_millionRowsLog;
    std::unique_ptr<DataTableModel> m_millionRows;
};

const DataTableModel& TestDataTableModel::millionRows()
{
    if (!m_millionRows) {
        TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
        sensor.addVar(integerSeries(1, "A", "m", { { 0, 1 }, { 100000000, 2 } }), false);
        m_millionRowsLog = { sensor };
        m_millionRows = std::make_unique<DataTableModel>();
        m_millionRows->setSensors(varsOf(m_millionRowsLog));
    }
    return *m_millionRows;
}

void TestDataTableModel::valueModes_data()
{
    QTest::addColumn<bool>("interpolate");
    QTest::addColumn<bool>("validOnly");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<QString>("volt");

    // Rows at 500 ... 3000 ms. Speed has no entry past its last sample;
    // Temp is empty before its first sample in every mode.
    // Volt's last sample lies on the last row.
    QTest::newRow("last sample") << false << false << "40.00|40.00|40.00|40.00|240.00|"
                                 << "|1.00|2.00|2.00|2.00|2.00"
                                 << "5.00|6.00|6.00|6.00|6.00|7.00";
    QTest::newRow("interpolated") << true << false << "50.00|100.00|150.00|200.00|250.00|"
                                  << "|1.00|2.16|2.42|2.68|2.95"
                                  << "5.50|6.00|6.25|6.50|6.75|7.00";
    // Inside a gap of more than 1500 ms only the sample's own instant has a value.
    QTest::newRow("valid only") << false << true << "||||240.00|"
                                << "|1.00||||"
                                << "5.00|6.00||||7.00";
    // Interpolation overrides the valid-only rule.
    QTest::newRow("interpolated, valid only") << true << true << "50.00|100.00|150.00|200.00|250.00|"
                                              << "|1.00|2.16|2.42|2.68|2.95"
                                              << "5.50|6.00|6.25|6.50|6.75|7.00";
}

void TestDataTableModel::valueModes()
{
    QFETCH(bool, interpolate);
    QFETCH(bool, validOnly);
    const SensorVector log = gappedLog();
    DataTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSettings(500, interpolate, validOnly, varsOf(log));
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.rowTime(0), qint64(500));
    QCOMPARE(model.rowTime(5), qint64(3000));
    QTEST(columnText(model, 0), "speed");
    QTEST(columnText(model, 1), "temp");
    QTEST(columnText(model, 2), "volt");
}

void TestDataTableModel::gridEdges()
{
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(integerSeries(1, "Short", "m", { { 0, 1 }, { 250, 2 } }), false);
    sensor.addVar(integerSeries(2, "Single", "m", { { 0, 7 } }), false);
    const SensorVector log { sensor };
    DataTableModel model;
    // The grid has no row at 0 ms and none after the last sample.
    model.setSensors({ &log[0].vars()[0] });
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.rowTime(0), qint64(100));
    QCOMPARE(model.rowTime(1), qint64(200));
    model.setSensors({ &log[0].vars()[1] });
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 1);
}

void TestDataTableModel::lastSampleHasItsRow_data()
{
    QTest::addColumn<bool>("interpolate");
    QTest::addColumn<bool>("validOnly");
    QTest::newRow("last sample") << false << false;
    QTest::newRow("interpolated") << true << false;
    QTest::newRow("valid only") << false << true;
}

void TestDataTableModel::lastSampleHasItsRow()
{
    // Fault pinned: the grid stopped before the last sample's time, so a
    // track's last fix, its highest point, was in neither the table nor the file.
    QFETCH(bool, interpolate);
    QFETCH(bool, validOnly);
    const SensorVector track = climbingTrack();
    DataTableModel model;
    model.setSettings(1000, interpolate, validOnly, varsOf(track));
    QCOMPARE(model.rowCount(), 39);
    QCOMPARE(model.rowTime(38), qint64(39000));
    QCOMPARE(model.data(model.index(38, 1)).toString(), QStringLiteral("339.00"));

    // The same at the default period, and in the file.
    model.setSettings(100, interpolate, validOnly, varsOf(track));
    QCOMPARE(model.rowCount(), 390);
    QCOMPARE(model.rowTime(389), qint64(39000));
    QCOMPARE(model.data(model.index(389, 1)).toString(), QStringLiteral("339.00"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("track.csv"));
    QCOMPARE(exportTable(model, false, path), Result::Written);
    QVERIFY2(
        readFile(path).endsWith("\n0:00:39.000;49.219500;339.00\n"), readFile(path).right(80).constData());
}

void TestDataTableModel::rowsAreCapped_data()
{
    QTest::addColumn<qint64>("lastTime");
    // The readers take times up to 10^13 ms.
    QTest::newRow("far future") << qint64(10000000000000);
    // Seven years: more rows than an int counts at 100 ms.
    QTest::newRow("seven years") << qint64(220000000000);
    // Half a billion rows: their cells alone would take gigabytes.
    QTest::newRow("a year and a half") << qint64(50000000000);
}

void TestDataTableModel::rowsAreCapped()
{
    // Fault pinned: one far-off sample made the table ask for billions of rows
    // (the program ended), or past about seven years left the column empty.
    QFETCH(qint64, lastTime);
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(integerSeries(1, "Far", "m", { { 0, 1 }, { 500, 2 }, { lastTime, 3 } }), false);
    sensor.addVar(integerSeries(2, "Near", "m", { { 0, 5 }, { 300, 6 } }), false);
    SensorVector log { sensor };
    DataTableModel model;
    QSignalSpy cut(&model, &DataTableModel::cutChanged);
    model.setSensors(varsOf(log));
    QCOMPARE(model.rowCount(), DataTableModel::MaxRows);
    QVERIFY(model.isCut());
    QCOMPARE(cut.count(), 1);
    QCOMPARE(cut.at(0).at(0).toBool(), true);
    QCOMPARE(model.rowTime(DataTableModel::MaxRows - 1), qint64(DataTableModel::MaxRows) * 100);
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("5.00"));
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("6.00"));
    QVERIFY(!model.data(model.index(3, 1)).isValid());
    QCOMPARE(model.data(model.index(4, 0)).toString(), QStringLiteral("2.00"));
    const qint64 cells = qint64(DataTableModel::MaxRows) * 2;
    QVERIFY2(model.storageBytes() <= cells * 8 + qint64(DataTableModel::MaxRows) * 8,
        qPrintable(QString::number(model.storageBytes())));

    // Live samples past the limit add nothing and say nothing more.
    TelemetryVar& far = log[0].vars()[0];
    far.addValue(TelemetryValue(1, 0, 4, lastTime + 1000), true);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QVERIFY(!model.updateValues(varsOf(log)));
    QCOMPARE(model.rowCount(), DataTableModel::MaxRows);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(cut.count(), 1);

    // Without the far parameter the table holds the whole log again.
    model.setSensors({ &log[0].vars()[1] });
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(!model.isCut());
    QCOMPARE(cut.count(), 2);
    QCOMPARE(cut.at(1).at(0).toBool(), false);
}

void TestDataTableModel::headersAndTimes()
{
    const SensorVector log = gappedLog();
    DataTableModel model;
    model.setSensors(varsOf(log));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Speed [km/h]"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Temp [\u00B0C]"));
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("0:00:00.100"));
    QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(), 130);
    QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());

    // Fault pinned: times past a day wrapped to the time of day; they count on in hours.
    QCOMPARE(DataTableModel::timeText(0), QStringLiteral("0:00:00.000"));
    QCOMPARE(DataTableModel::timeText(3599999), QStringLiteral("0:59:59.999"));
    QCOMPARE(DataTableModel::timeText(86400000), QStringLiteral("24:00:00.000"));
    QCOMPARE(DataTableModel::timeText(90061005), QStringLiteral("25:01:01.005"));
    QCOMPARE(DataTableModel::timeText(qint64(1000) * 3600000 + 1), QStringLiteral("1000:00:00.001"));

    // Fault: in German the time's decimals had a point among the values' commas.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("0:00:00,100"));
    QCOMPARE(DataTableModel::timeText(90061005), QStringLiteral("25:01:01,005"));
}

void TestDataTableModel::liveAppendWithoutReset()
{
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(integerSeries(1, "A", "m", { { 0, 0 }, { 350, 35 } }), false);
    sensor.addVar(integerSeries(2, "B", "m", { { 0, 0 }, { 150, 15 } }), false);
    SensorVector log { sensor };
    TelemetryVar& a = log[0].vars()[0];
    TelemetryVar& b = log[0].vars()[1];
    const QVector<const TelemetryVar*> vars { &a, &b };

    DataTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSensors(vars);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(columnText(model, 1), QStringLiteral("0.00||"));

    QSignalSpy resets(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // New samples of B fill its missing cells first, then A and B grow the table.
    for (qint64 t = 200; t <= 700; t += 50)
        b.addValue(TelemetryValue(1, 0, int(t / 10), t), true);
    QVERIFY(model.updateValues(vars));
    for (qint64 t = 400; t <= 900; t += 100)
        a.addValue(TelemetryValue(1, 0, int(t / 10), t), true);
    QVERIFY(model.updateValues(vars));
    QVERIFY(!model.updateValues(vars));

    QCOMPARE(resets.count(), 0);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(0).at(1).toInt(), 3);
    QCOMPARE(inserted.at(0).at(2).toInt(), 6);
    QCOMPARE(inserted.at(1).at(1).toInt(), 7);
    QCOMPARE(inserted.at(1).at(2).toInt(), 8);
    QVERIFY(changed.count() >= 2);

    // The grown table equals one built from scratch.
    DataTableModel rebuilt;
    rebuilt.setSensors(vars);
    QCOMPARE(model.rowCount(), rebuilt.rowCount());
    QCOMPARE(columnText(model, 0), columnText(rebuilt, 0));
    QCOMPARE(columnText(model, 1), columnText(rebuilt, 1));
}

void TestDataTableModel::resetsAnnounceNoRows()
{
    // Fault pinned: filling inside a model reset announced every row as inserted.
    const SensorVector log = gappedLog();
    DataTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserting(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setSensors(varsOf(log));
    model.addSensor(&log[0].vars()[0]);
    model.setSettings(200, true, false, varsOf(log));
    QCOMPARE(inserting.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(resets.count(), 3);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.rowCount(), 15);
}

void TestDataTableModel::settingsRebuildOnlyOnChange()
{
    const SensorVector log = gappedLog();
    DataTableModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setSettings(100, false, false, varsOf(log));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(model.columnCount(), 0);
    model.setSettings(100, false, true, varsOf(log));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.valueMode(), 2);
    model.setSettings(100, true, true, varsOf(log));
    QCOMPARE(model.valueMode(), 0);
    QCOMPARE(resets.count(), 2);
}

void TestDataTableModel::compactCells()
{
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    for (int param = 1; param <= 4; ++param) {
        TelemetryVar var(param, QStringLiteral("P%1").arg(param), QStringLiteral("m"));
        for (qint64 t = 0; t <= 100000; t += 250)
            var.addValue(TelemetryValue(1, 0, int(t), t), true);
        sensor.addVar(var, false);
    }
    const SensorVector log { sensor };
    DataTableModel model;
    model.setSensors(varsOf(log));
    QCOMPARE(model.rowCount(), 1000);
    const qint64 cells = qint64(model.rowCount()) * model.columnCount();
    QVERIFY2(model.storageBytes() <= cells * 8 + model.rowCount() * 8,
        qPrintable(QString::number(model.storageBytes())));
}

void TestDataTableModel::csvIsExact()
{
    // Fault pinned: labels from outside broke the columns of a row.
    const SensorVector log
        = gappedLog(QStringLiteral("Spe;ed"), QStringLiteral("Te\"mp"), QStringLiteral("Vo\nlt"));
    DataTableModel model;
    model.setSettings(1000, false, false, varsOf(log));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    QString error;
    QCOMPARE(exportTable(model, false, path, {}, &error), Result::Written);
    QCOMPARE(readFile(path),
        QByteArray("Time;\"Spe;ed [km/h]\";\"Te\"\"mp [\xC2\xB0"
                   "C]\";\"Vo\nlt [V]\"\n"
                   "0:00:01.000;40.00;1.00;6.00\n"
                   "0:00:02.000;40.00;2.00;6.00\n"
                   "0:00:03.000;;2.00;7.00\n"));
}

void TestDataTableModel::csvValuesMatchTheTable()
{
    // "Fine" carries three decimals, which the file keeps; "Ramp" carries none,
    // and its interpolated values have exact ties at the third decimal, which
    // the file rounds as the table shows them.
    const int raws[] = { 125, 375, -625, 2675, 1005, -1, -5, 5, 15, 333, 999995, 1000000125, -2147483647, 0 };
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    TelemetryVar var(1, QStringLiteral("Fine"), QStringLiteral("V"));
    qint64 t = 0;
    for (const int raw : raws) {
        var.addValue(TelemetryValue(1, 3, raw, t), true);
        t += 100;
    }
    sensor.addVar(var, false);
    sensor.addVar(integerSeries(2, "Ramp", "V", { { 0, 0 }, { 800, 1 }, { 1600, 0 }, { 2400, -1 } }), false);
    const SensorVector log { sensor };
    DataTableModel model;
    model.setSettings(100, true, false, varsOf(log));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fine.csv"));
    QCOMPARE(exportTable(model, false, path), Result::Written);
    const QList<QByteArray> lines = readFile(path).split('\n');
    QCOMPARE(lines.size(), model.rowCount() + 2);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QList<QByteArray> fields = lines.at(row + 1).split(';');
        const double fine = model.value(row, 0);
        QCOMPARE(
            QString::fromUtf8(fields.at(1)), std::isnan(fine) ? QString() : QString::number(fine, 'f', 3));
        QCOMPARE(QString::fromUtf8(fields.at(2)), model.data(model.index(row, 1)).toString());
    }
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("0.38"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("0.13"));
    QCOMPARE(lines.at(1), QByteArray("0:00:00.100;0.375;0.13"));
    QCOMPARE(lines.at(12), QByteArray("0:00:01.200;-2147483.647;0.50"));
    QCOMPARE(lines.at(19), QByteArray("0:00:01.900;;-0.38"));
}

void TestDataTableModel::csvEmptyTables()
{
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(integerSeries(1, "A", "m", { { 0, 1 }, { 250, 2 } }), false);
    const SensorVector log { sensor };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.csv"));
    DataTableModel model;
    QCOMPARE(exportTable(model, false, path), Result::Written);
    QCOMPARE(readFile(path), QByteArray("Time;\n"));

    // Rows without columns hold only their time.
    model.setSensors(varsOf(log));
    model.setSensors({});
    model.setSensors(varsOf(log));
    QCOMPARE(exportTable(model, false, path), Result::Written);
    QCOMPARE(readFile(path), QByteArray("Time;A [m]\n0:00:00.100;1.00\n0:00:00.200;1.00\n"));
}

void TestDataTableModel::csvOfALongLog()
{
    // The file as the CSV export has always written it, byte for byte.
    const SensorVector log = longLog();
    DataTableModel model;
    model.setSettings(100, true, false, varsOf(log));
    QCOMPARE(model.rowCount(), 300000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.csv"));
    QCOMPARE(exportTable(model, false, path), Result::Written);
    const QByteArray text = readFile(path);
    QVERIFY(text.startsWith("Time;Fine [V];Whole [m];Half [A]\n0:00:00.100;-480.224;0.00;7.66\n"));
    QVERIFY(text.endsWith("\n8:19:59.900;323.362;6242.60;\n8:20:00.000;398.178;6243.00;\n"));
    QCOMPARE(text.size(), LongLogCsvBytes);
    QCOMPARE(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex(), QByteArray(LongLogCsvSha1));
}

void TestDataTableModel::csvKeepsTheLogsDecimals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("conversion");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("written");

    // A coordinate keeps its thousandths of a minute: 49 deg 13.170'.
    QTest::newRow("coordinate") << int(TelemetryValue::GpsType) << 0 << (49 << 16 | 13170) << QString() << 0
                                << "49.22" << QByteArray("49.219500");
    QTest::newRow("four decimals") << 1 << 4 << 492195 << QString() << 0 << "49.22" << QByteArray("49.2195");
    QTest::newRow("ten decimals") << 1 << 10 << -1234567891 << QString() << 0 << "-0.12"
                                  << QByteArray("-0.1234567891");
    QTest::newRow("three decimals, converted")
        << 1 << 3 << 10000 << "m/s" << 3 << "22.37" << QByteArray("22.369");
    QTest::newRow("one decimal") << 1 << 1 << 123 << QString() << 0 << "12.30" << QByteArray("12.30");
    QTest::newRow("no decimals") << 1 << 0 << 7 << QString() << 0 << "7.00" << QByteArray("7.00");
    QTest::newRow("beyond any log") << 1 << 20 << 1 << QString() << 0 << "0.00" << QByteArray("0.0000000000");
    QTest::newRow("time of day") << int(TelemetryValue::DateTimeType) << 0 << (12 << 16 | 30 << 8 | 5)
                                 << QString() << 0 << "45005.00" << QByteArray("45005.00");
}

void TestDataTableModel::csvKeepsTheLogsDecimals()
{
    // Fault pinned: every value was cut to two decimals, a latitude to about 1 km.
    QFETCH(int, type);
    QFETCH(int, decimals);
    QFETCH(int, raw);
    QFETCH(QString, unit);
    QFETCH(int, conversion);
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    TelemetryVar var(1, QStringLiteral("P"), unit);
    var.setConversion(conversion ? UnitSpeed : UnitNone, uint8_t(conversion));
    var.addValue(TelemetryValue(type, decimals, raw, 0), true);
    var.addValue(TelemetryValue(type, decimals, raw, 150), true);
    sensor.addVar(var, false);
    const SensorVector log { sensor };
    DataTableModel model;
    model.setSensors(varsOf(log));
    QCOMPARE(model.rowCount(), 1);
    // The table keeps two decimals.
    QTEST(model.data(model.index(0, 0)).toString(), "shown");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fine.csv"));
    QCOMPARE(exportTable(model, false, path), Result::Written);
    QFETCH(QByteArray, written);
    QCOMPARE(readFile(path).split('\n').value(1), "0:00:00.100;" + written);
}

using Samples = QVector<QPair<int, int>>; // decimals and raw value, one sample every 100 ms

void TestDataTableModel::csvKeepsEverySamplesDecimals_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<int>("loaded"); // samples there when the table is built; the rest arrive live
    QTest::addColumn<QByteArray>("written"); // the column's CSV fields, row by row

    QTest::newRow("more decimals later")
        << Samples { { 0, 12 }, { 4, 123456 }, { 0, 13 } } << 3 << QByteArray("12.3456|13.0000");
    QTest::newRow("fewer decimals later")
        << Samples { { 3, 12345 }, { 1, 5 }, { 0, 7 } } << 3 << QByteArray("0.500|7.000");
    QTest::newRow("more decimals in a live sample")
        << Samples { { 0, 12 }, { 0, 13 }, { 5, 1234567 } } << 2 << QByteArray("13.00000|12.34567");
    QTest::newRow("fewer decimals in live samples") << Samples { { 0, 12 }, { 6, 1 }, { 0, 5 }, { 1, 6 } }
                                                    << 2 << QByteArray("0.000001|5.000000|0.600000");
}

void TestDataTableModel::csvKeepsEverySamplesDecimals()
{
    // Fault pinned: the decimals came from the first sample only, so 12.3456
    // after a first sample of 12 was written 12.35.
    QFETCH(Samples, samples);
    QFETCH(int, loaded);
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(TelemetryVar(1, QStringLiteral("P"), QStringLiteral("V")), false);
    SensorVector log { sensor };
    TelemetryVar& var = log[0].vars()[0];
    const auto addSample = [&](int i) {
        var.addValue(TelemetryValue(1, samples.at(i).first, samples.at(i).second, i * 100), true);
    };
    for (int i = 0; i < loaded; ++i)
        addSample(i);
    DataTableModel model;
    model.setSensors({ &var });
    for (int i = loaded; i < samples.size(); ++i)
        addSample(i);
    model.updateValues({ &var });
    QCOMPARE(model.rowCount(), samples.size() - 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("digits.csv"));
    QCOMPARE(exportTable(model, false, path), Result::Written);
    QList<QByteArray> fields;
    for (const QByteArray& line : readFile(path).split('\n').mid(1, model.rowCount()))
        fields.append(line.split(';').value(1));
    QTEST(fields.join('|'), "written");
}

void TestDataTableModel::exportsKeepTheOldFile_data()
{
    QTest::addColumn<bool>("excel");
    QTest::newRow("csv") << false;
    QTest::newRow("excel") << true;
}

void TestDataTableModel::exportsKeepTheOldFile()
{
    // Fault pinned: a cancelled export deleted the file it was to replace.
    QFETCH(bool, excel);
    const SensorVector log = gappedLog();
    DataTableModel model;
    model.setSensors(varsOf(log));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old"));
    QVERIFY(writeFile(path, "older export"));
    int calls = 0;
    const Progress cancel = [&calls](int) { return ++calls < 1; };
    QString error;
    const Result result = exportTable(model, excel, path, cancel, &error);
    QCOMPARE(result, Result::Cancelled);
    QCOMPARE(calls, 1);
    QVERIFY(error.isEmpty());
    QCOMPARE(readFile(path), QByteArray("older export"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("old") });
}

void TestDataTableModel::exportsWriteTheTableAsItWas_data()
{
    exportsKeepTheOldFile_data();
}

void TestDataTableModel::exportsWriteTheTableAsItWas()
{
    // Fault pinned: a sensor change while the progress dialog let events run
    // emptied the table under the export.
    QFETCH(bool, excel);
    const SensorVector log = gappedLog();
    DataTableModel model;
    model.setSettings(500, false, false, varsOf(log));
    DataTableModel copy;
    copy.setSettings(500, false, false, varsOf(log));
    QTemporaryDir dir;
    const QString changed = dir.filePath(QStringLiteral("changed"));
    const QString steady = dir.filePath(QStringLiteral("steady"));
    const Progress clear = [&model](int) {
        model.setSensors({});
        return true;
    };
    QCOMPARE(exportTable(model, excel, changed, clear), Result::Written);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(exportTable(copy, excel, steady), Result::Written);
    if (excel) {
        const QMap<QString, SheetCell> cells = sheetCells(changed);
        QCOMPARE(cells.size(), sheetCells(steady).size());
        QCOMPARE(cells.value("D6").text, QStringLiteral("6"));
    } else {
        QCOMPARE(readFile(changed), readFile(steady));
    }
}

void TestDataTableModel::exportsReportWriteErrors_data()
{
    exportsKeepTheOldFile_data();
}

void TestDataTableModel::exportsReportWriteErrors()
{
    // Fault pinned: a full disk was reported as a successful export.
    QFETCH(bool, excel);
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(integerSeries(1, "A", "m", { { 0, 1 }, { 2000000, 2 } }), false);
    const SensorVector log { sensor };
    DataTableModel model;
    model.setSensors(varsOf(log));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full"));
    QVERIFY(writeFile(path, "older export"));
    QString error;
    Result result;
    {
        const FileSizeLimit limit(16384);
        result = exportTable(model, excel, path, {}, &error);
    }
    QCOMPARE(result, Result::Failed);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(path), QByteArray("older export"));

    // A folder that does not exist is named as the reason.
    const QString nowhere = dir.filePath(QStringLiteral("missing/table"));
    error.clear();
    result = exportTable(model, excel, nowhere, {}, &error);
    QCOMPARE(result, Result::Failed);
    QVERIFY(!error.isEmpty());
}

void TestDataTableModel::exportOnItsOwnThread_data()
{
    exportsKeepTheOldFile_data();
}

void TestDataTableModel::exportOnItsOwnThread()
{
    // Fault pinned: a long export held the window until the last row was written.
    QFETCH(bool, excel);
    const SensorVector log = longLog(300000);
    DataTableModel model;
    model.setSettings(100, true, false, varsOf(log));
    const int rows = model.rowCount();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long"));
    QVERIFY(writeFile(path, "older export"));
    DataTableExport job(model, excel ? DataTableExport::Format::Excel : DataTableExport::Format::Csv, path);
    QSignalSpy progressed(&job, &DataTableExport::progressed);
    QSignalSpy finished(&job, &DataTableExport::finished);
    // The export waits at its first report until this thread has run an
    // event: however short the table, this thread's events go on while it is
    // written, unless the export holds this thread.
    QSemaphore resume;
    bool held = false;
    bool reportedHere = false;
    connect(
        &job, &DataTableExport::progressed, this,
        [&](int) {
            if (QThread::currentThread() == thread())
                reportedHere = true;
            else if (!std::exchange(held, true))
                resume.tryAcquire(1, 30000);
        },
        Qt::DirectConnection);
    int ticksWhileWriting = 0;
    QTimer ticker;
    ticker.setInterval(0);
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (!job.isRunning() || ticksWhileWriting++ > 0)
            return;
        // The export writes the table as it was when it was made.
        model.setSensors({});
        resume.release();
    });
    ticker.start();
    job.start();
    QVERIFY(finished.wait(300000));
    ticker.stop();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<Result>(), Result::Written);
    QCOMPARE(finished.at(0).at(1).toString(), QString());
    QVERIFY2(!reportedHere, "the export wrote on its caller's thread");
    QVERIFY2(ticksWhileWriting > 0, "the export held its caller's thread");
    QVERIFY(progressed.count() > 1);
    for (int i = 1; i < progressed.count(); ++i)
        QVERIFY(progressed.at(i).at(0).toInt() > progressed.at(i - 1).at(0).toInt());
    QCOMPARE(progressed.constLast().at(0).toInt(), rows);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("long") });

    // The same file as one written on this thread, a workbook's zip file times aside.
    model.setSensors(varsOf(log));
    QCOMPARE(model.rowCount(), rows);
    const QString steady = dir.filePath(QStringLiteral("steady"));
    QCOMPARE(exportTable(model, excel, steady), Result::Written);
    if (!excel) {
        QCOMPARE(readFile(path), readFile(steady));
        return;
    }
    const QMap<QString, QString> members = zipChecksums(path);
    QCOMPARE(members.size(), 7);
    QCOMPARE(members, zipChecksums(steady));
}

void TestDataTableModel::threadedExportsKeepTheOldFile_data()
{
    QTest::addColumn<bool>("excel");
    QTest::addColumn<QString>("end"); // how the export ends before its last row
    for (const bool excel : { false, true }) {
        for (const char* end : { "cancelled", "object gone", "disk full" })
            QTest::addRow("%s, %s", excel ? "excel" : "csv", end) << excel << QString::fromLatin1(end);
    }
}

void TestDataTableModel::threadedExportsKeepTheOldFile()
{
    // A window closed or the program ended during an export drops the export's
    // object: the export ends between two rows and leaves no half file.
    QFETCH(bool, excel);
    QFETCH(QString, end);
    const DataTableModel& model = millionRows();
    QCOMPARE(model.rowCount(), 1000000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old"));
    QVERIFY(writeFile(path, "older export"));
    auto job = std::make_unique<DataTableExport>(
        model, excel ? DataTableExport::Format::Excel : DataTableExport::Format::Csv, path);
    QSignalSpy finished(job.get(), &DataTableExport::finished);
    std::optional<FileSizeLimit> limit;
    if (end == QLatin1String("disk full"))
        limit.emplace(16384);
    job->start();
    if (end == QLatin1String("cancelled"))
        job->cancel();
    if (end == QLatin1String("object gone")) {
        job.reset();
    } else {
        QVERIFY(finished.wait(300000));
        limit.reset();
        const bool cancelled = end == QLatin1String("cancelled");
        QCOMPARE(finished.at(0).at(0).value<Result>(), cancelled ? Result::Cancelled : Result::Failed);
        QCOMPARE(finished.at(0).at(1).toString().isEmpty(), cancelled);
    }
    QCOMPARE(readFile(path), QByteArray("older export"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("old") });
}

void TestDataTableModel::excelReadsBack()
{
    const SensorVector log = gappedLog();
    DataTableModel model;
    model.setSettings(500, true, false, varsOf(log));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet"));
    QVERIFY(writeFile(path, "older export"));
    QVector<int> progress;
    QString error;
    QCOMPARE(exportTable(
                 model, true, path,
                 [&progress](int rows) {
                     progress.append(rows);
                     return true;
                 },
                 &error),
        Result::Written);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(progress.constLast(), 6);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("sheet") });
    QString report;
    QVERIFY2(workbookIntact(path, &report), qPrintable(report));

    const UnzippedFile book(path);
    const QMap<QString, SheetCell> cells = sheetCells(book);
    QVERIFY2(!cells.contains("error"), qPrintable(cells.value("error").text));
    QCOMPARE(cells.value("A1").text, QStringLiteral("Time"));
    QCOMPARE(cells.value("C1").text, QString::fromUtf8("Temp [\u00B0C]"));
    QVERIFY(cells.value("A1").style != 0);
    QCOMPARE(cells.value("A1").style, cells.value("D1").style);
    QVERIFY(book.member(QStringLiteral("xl/styles.xml")).contains("<b/>"));
    // The texts are shared strings, a part the package declares.
    QCOMPARE(cells.value("A1").type, QStringLiteral("s"));
    QCOMPARE(sharedStringsPart(book), QStringLiteral("xl/sharedStrings.xml"));
    QCOMPARE(contentTypeOf(book, QStringLiteral("/xl/sharedStrings.xml")),
        QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"));

    // Times are fractions of a day in an elapsed-time format; values are
    // numbers at full precision, and empty cells are not written.
    QVERIFY(book.member(QStringLiteral("xl/styles.xml")).contains("[h]:mm:ss.000"));
    QCOMPARE(model.value(2, 1), 2 + 300.0 / 1900);
    int empty = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString row = QString::number(r + 2);
        const SheetCell time = cells.value(QLatin1Char('A') + row);
        QVERIFY(time.type.isEmpty());
        QCOMPARE(time.text.toDouble(), double(model.rowTime(r)) / 86400000.0);
        QCOMPARE(time.style, cells.value(QStringLiteral("A2")).style);
        for (int c = 0; c < model.columnCount(); ++c) {
            const QString reference = QChar('B' + c) + row;
            if (std::isnan(model.value(r, c))) {
                QVERIFY2(!cells.contains(reference), qPrintable(reference));
                ++empty;
                continue;
            }
            QVERIFY2(cells.value(reference).type.isEmpty(), qPrintable(reference));
            QVERIFY(!cells.value(reference).formula);
            bool number = false;
            QCOMPARE(cells.value(reference).text.toDouble(&number), model.value(r, c));
            QVERIFY(number);
        }
    }
    QVERIFY(empty > 0);
    QCOMPARE(cells.size(), (model.columnCount() + 1) * (model.rowCount() + 1) - empty);
}

void TestDataTableModel::excelHeaderTexts_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("openpyxl"); // the label as openpyxl shows it

    // Without an openpyxl text the label shows as it is.
    const auto row = [](const char* name, const QString& label, const QString& openpyxl = QString()) {
        QTest::newRow(name) << label << (openpyxl.isNull() ? label : openpyxl);
    };
    row("markup", QStringLiteral("<b>Volt</b> & \"more\" ]]>"));
    // A text that a spreadsheet would run as a formula if it were one.
    row("formula", QStringLiteral("=HYPERLINK(\"http://x\";\"A\")"));
    row("leading spaces", QStringLiteral("  Volt"));
    // Fault pinned: openpyxl showed a carriage return as "_x000D_".
    row("line breaks", QStringLiteral("Volt\tA\nB\r\nC"));
    row("carriage returns alone", QStringLiteral("\rVolt\rA\r"));
    row("every kind of break", QStringLiteral("A\rB\nC\tD") + QChar(7) + QStringLiteral("E_x000D_F"),
        QStringLiteral("A\rB\nC\tD_x0007_E_x000D_F"));
    // Characters XML cannot carry have only the escape, which openpyxl leaves as it stands.
    row("control characters", QStringLiteral("Volt") + QChar(1) + QChar(0x1F) + QChar(0xFFFE),
        QStringLiteral("Volt_x0001__x001F__xFFFE_"));
    row("escape look-alike", QStringLiteral("_x0041_Volt_x00"));
    // Fault pinned: the underscore's escape and the control character's were
    // made one after the other, and Excel read this as "Ax0000_".
    row("look-alike before a control character", QStringLiteral("_x0041") + QChar(0),
        QStringLiteral("_x0041_x0000_"));
    row("look-alike before a carriage return", QStringLiteral("_x004a\r_x0042__"));
    // openpyxl drops every "x005F_", the text's own as well.
    row("escaped underscore", QStringLiteral("_x005F_x005f_"), QStringLiteral("_x005f_"));
    row("outside the basic plane", QString::fromUtf8("Volt \xF0\x9F\x9A\x80"));
    row("lone surrogate", QStringLiteral("Volt") + QChar(0xD800) + QStringLiteral("x"),
        QStringLiteral("Volt_xD800_x"));
}

void TestDataTableModel::excelHeaderTexts()
{
    // Labels come from the log file: whatever they hold, the sheet stays
    // well-formed and its header is a text, which Excel reads back as the
    // table's text, and openpyxl, which undoes only the escaped underscore,
    // wherever XML can carry the characters.
    QFETCH(QString, label);
    QFETCH(QString, openpyxl);
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(integerSeries(1, label, "m", { { 0, 1 }, { 250, 2 } }), false);
    const SensorVector log { sensor };
    DataTableModel model;
    model.setSensors(varsOf(log));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("labels.xlsx"));
    QString error;
    QCOMPARE(exportTable(model, true, path, {}, &error), Result::Written);
    const QString header = model.headerData(0, Qt::Horizontal).toString();
    const UnzippedFile book(path);
    for (const Escapes escapes : { Escapes::Excel, Escapes::OpenPyXl }) {
        const QMap<QString, SheetCell> cells = sheetCells(book, escapes);
        QVERIFY2(!cells.contains("error"), qPrintable(cells.value("error").text));
        const SheetCell cell = cells.value("B1");
        QCOMPARE(cell.type, QStringLiteral("s"));
        QVERIFY(!cell.formula);
        QCOMPARE(cells.value("A1").text, QStringLiteral("Time"));
        QCOMPARE(cells.value("B2").text.toDouble(), 1.0);
        QCOMPARE(cell.text, escapes == Escapes::Excel ? header : openpyxl + QStringLiteral(" [m]"));
    }
}

void TestDataTableModel::infiniteValues()
{
    // Fault pinned: the sheet left infinite values empty where the table and
    // the CSV file show them. A sample scaled by 10^400 is infinite.
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    TelemetryVar var(1, QStringLiteral("Huge"), QStringLiteral("V"));
    var.addValue(TelemetryValue(1, -400, 5, 0), true);
    var.addValue(TelemetryValue(1, -400, -5, 200), true);
    var.addValue(TelemetryValue(1, 0, 3, 300), true);
    var.addValue(TelemetryValue(1, -400, 5, 400), true);
    sensor.addVar(var, false);
    const SensorVector log { sensor };
    DataTableModel model;
    model.setSensors(varsOf(log));
    QCOMPARE(columnText(model, 0), QStringLiteral("inf|-inf|3.00|inf"));

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("huge.csv"));
    QCOMPARE(exportTable(model, false, csv), Result::Written);
    QCOMPARE(readFile(csv),
        QByteArray("Time;Huge [V]\n0:00:00.100;inf\n0:00:00.200;-inf\n0:00:00.300;3.00\n0:00:00.400;inf\n"));

    const QString xlsx = dir.filePath(QStringLiteral("huge.xlsx"));
    QCOMPARE(exportTable(model, true, xlsx), Result::Written);
    QString report;
    QVERIFY2(workbookIntact(xlsx, &report), qPrintable(report));
    const QMap<QString, SheetCell> cells = sheetCells(xlsx);
    for (int r = 0; r < model.rowCount(); ++r) {
        const SheetCell cell = cells.value(QStringLiteral("B%1").arg(r + 2));
        const double value = model.value(r, 0);
        if (std::isinf(value)) {
            QVERIFY(cell.isText());
            QCOMPARE(cell.text, model.data(model.index(r, 0)).toString());
        } else {
            QVERIFY(!cell.isText());
            QCOMPARE(cell.text.toDouble(), value);
        }
    }
    QCOMPARE(cells.size(), 2 * (model.rowCount() + 1));
}

void TestDataTableModel::excelPastOneDay()
{
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(integerSeries(1, "A", "m", { { 0, 1 }, { 90005000, 2 } }), false);
    const SensorVector log { sensor };
    DataTableModel model;
    model.setSettings(10000, false, false, varsOf(log));
    const int last = model.rowCount() - 1;
    QCOMPARE(model.rowTime(last), qint64(90000000));
    QCOMPARE(model.headerData(last, Qt::Vertical).toString(), QStringLiteral("25:00:00.000"));

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("day.csv"));
    QCOMPARE(exportTable(model, false, csv), Result::Written);
    QVERIFY(readFile(csv).endsWith("\n25:00:00.000;1.00\n"));
    const QString xlsx = dir.filePath(QStringLiteral("day.xlsx"));
    QCOMPARE(exportTable(model, true, xlsx), Result::Written);
    QCOMPARE(
        sheetCells(xlsx).value(QStringLiteral("A%1").arg(last + 2)).text.toDouble(), 90000000 / 86400000.0);
}

void TestDataTableModel::excelRowLimit()
{
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    sensor.addVar(integerSeries(1, "A", "m", { { 0, 1 }, { 104857600, 2 } }), false);
    const SensorVector log { sensor };
    DataTableModel model;
    model.setSensors(varsOf(log));
    QCOMPARE(model.rowCount(), 1048576);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.xlsx"));
    QString error;
    QCOMPARE(exportTable(model, true, path, {}, &error), Result::Failed);
    QVERIFY2(error.contains(QStringLiteral("1048576")), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void TestDataTableModel::excelColumnLimit()
{
    // A column past the sheet's last one would make a workbook that no
    // spreadsheet program opens.
    TelemetrySensor sensor(ValueSensor, QStringLiteral("R"));
    for (int param = 1; param <= 16384; ++param)
        sensor.addVar(integerSeries(param, "P", "m", { { 0, 1 }, { 150, 2 } }), false);
    const SensorVector log { sensor };
    DataTableModel model;
    QVector<const TelemetryVar*> vars = varsOf(log);
    model.setSensors(vars.mid(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.xlsx"));
    QCOMPARE(exportTable(model, true, path), Result::Written);
    QCOMPARE(sheetCells(path).value(QStringLiteral("XFD2")).text.toDouble(), 1.0);

    model.setSensors(vars);
    QFile::remove(path);
    QString error;
    QCOMPARE(exportTable(model, true, path, {}, &error), Result::Failed);
    QVERIFY2(error.contains(QStringLiteral("16384")), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestDataTableModel)
#include "tst_datatablemodel.moc"
