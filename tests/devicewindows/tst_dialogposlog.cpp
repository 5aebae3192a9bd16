#include "devices/poslog/PoslogImporter.h"
#include "devices/poslog/PoslogLink.h"
#include "devicewindows/DialogPoslog.h"
#include "devicewindows/PoslogRecordsModel.h"
#include "framework/SelectableTableView.h"
#include "simulator/BusSimulator.h"
#include "simulator/PoslogSimulator.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/devicewindows/RecordsDialogTools.h"
#include "tests/framework/Prompts.h"
#include "tests/storage/LibraryFixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

const QDate firstDay(2024, 6, 3);

QVector<SimulatedTrack> sampleTracks()
{
    return { SimulatedTrack::make(1000, 5, firstDay, QTime(10, 15, 2), 17),
        SimulatedTrack::make(2000, 6, QDate(2024, 7, 9), QTime(8, 0, 0), 40) };
}

PoslogRecord header(const QString& name, const QDateTime& date, quint32 count)
{
    PoslogRecord record;
    record.name = name;
    record.date = date;
    record.count = count;
    return record;
}

} // namespace

Q_DECLARE_METATYPE(QVector<TelemetryDataPackage>)

class TestDialogPoslog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void recordsModel();
    void overallProgress_data();
    void overallProgress();
    void cancelBeforeTheLastReport();
    void opening();
    void tracksFillTheTable();
    void moduleWithoutTracks();
    void loadDownloadsAndCloses();
    void doubleClickLoadsThatRow();
    void cancelDuringDownload();
    void retryReadsTheListAgain();
    void errorsWhileTheBoxIsOpen();
    void errorClosed();
    void failedConversionKeepsTheSelection();
    void errorWhileTheWarningIsOpen();
    void closedWhileTheWorkerEmits();
    void refusedTrackKeepsTheDialog();
    void portGoneDuringADownload_data();
    void portGoneDuringADownload();
    void portGoneInTheFirstTrack();
    void portGoneBeforeTheConversion();
    void loadOnlyWithAPort();
    void loadAsThePortGoes();

private:
    void open(
        const QVector<SimulatedTrack>& tracks, const std::function<void(PoslogSimulator&)>& configure = {});
    // The dialog's own handling of the rows and reports, with the module's
    // list shown: the worker is held meanwhile, so the requests the dialog
    // queues and the reports of the worker wait until the dialog is closed.
    void withWorkerHeld(const std::function<void()>& steps);
    // Lets a download of both tracks run until the module falls silent in the second one.
    void stallInTheSecondTrack();
    // As the status bar's port list does: the worker opens the port when it gets to it.
    void choosePort(const QString& name);
    bool tracksShown() const { return recordings->model()->rowCount() > 0; }
    QPoint rowCentre(int row) const { return ::rowCentre(recordings, row); }
    // Opens the dialog on the sample tracks and waits until they are listed.
    void openWithTracks();
    // Loads the headers straight into the dialog and picks rows for a download.
    void startDownload(int tracks, const QVector<int>& rows);

    Library library;
    std::unique_ptr<PoslogSimulator> simulator;
    std::unique_ptr<SerialWorkerThread> serial;
    QPointer<DialogPoslog> dialog;
    SelectableTableView* recordings = nullptr;
    QPushButton* load = nullptr;
    QPushButton* cancel = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* noRecords = nullptr;
    std::unique_ptr<Received> loaded;
};

void TestDialogPoslog::cleanup()
{
    UserPrompt::setHandler({});
    QVERIFY(closeDialogAndWorker(dialog, serial));
    loaded.reset();
    simulator.reset();
    QVERIFY(!QApplication::overrideCursor());
}

void TestDialogPoslog::open(
    const QVector<SimulatedTrack>& tracks, const std::function<void(PoslogSimulator&)>& configure)
{
    serial = std::make_unique<SerialWorkerThread>();
    loaded = std::make_unique<Received>(
        qobject_cast<PoslogImporter*>(serial->worker()->deviceManager(2)), &PoslogImporter::recordsLoaded);
    simulator = std::make_unique<PoslogSimulator>();
    simulator->setTracks(tracks);
    if (configure)
        configure(*simulator);
    QVERIFY(simulator->open());
    QCOMPARE(serial->openPort(simulator->portName()), 0);
    dialog = new DialogPoslog(serial->worker());
    recordings = dialog->findChild<SelectableTableView*>();
    load = buttonNamed(dialog, QStringLiteral("Load"));
    cancel = buttonNamed(dialog, QStringLiteral("Cancel"));
    progress = dialog->findChild<QProgressBar*>();
    noRecords = dialog->findChild<QLabel*>();
    QVERIFY(recordings && load && cancel && progress && noRecords);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
}

void TestDialogPoslog::openWithTracks()
{
    const QVector<SimulatedTrack> tracks = sampleTracks();
    open(tracks);
    QVERIFY(BusSimulator::waitFor([&] { return tracksShown(); }, 10000));
}

void TestDialogPoslog::withWorkerHeld(const std::function<void()>& steps)
{
    openWithTracks();
    if (QTest::currentTestFailed())
        return;
    whileThreadHeld(serial->worker(), [&] {
        steps();
        if (dialog)
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

void TestDialogPoslog::stallInTheSecondTrack()
{
    simulator->setFault(PoslogSimulator::LoseReply, -1, 17 + 10, PoslogLink::ReadMemory);
    recordings->selectAllItems(true);
    QTest::mouseClick(load, Qt::LeftButton);
    const int asked = simulator->requestCount(PoslogLink::ReadMemory);
    QVERIFY(BusSimulator::waitFor(
        [&] { return simulator->requestCount(PoslogLink::ReadMemory) > asked + 4; }, 15000));
    QVERIFY(cancel->isVisible());
    QVERIFY(busyCursorShown());
}

void TestDialogPoslog::choosePort(const QString& name)
{
    QMetaObject::invokeMethod(serial->worker(), "setSerialPort", Qt::QueuedConnection, Q_ARG(QString, name));
}

void TestDialogPoslog::startDownload(int tracks, const QVector<int>& rows)
{
    PoslogRecords headers;
    for (int i = 0; i < tracks; ++i)
        headers.append(header(QStringLiteral("track %1").arg(i), QDateTime(firstDay, QTime(9, i)), 10));
    dialog->handleHeadersLoaded(headers);
    for (int row : rows)
        QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(row));
    QTest::mouseClick(load, Qt::LeftButton);
}

void TestDialogPoslog::recordsModel()
{
    PoslogRecordsModel model;
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Profile"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Size"));
    QVERIFY(model.headerData(3, Qt::Horizontal).isNull());
    model.setRecords({ header("2024-06-03_1015_005", QDateTime(firstDay, QTime(10, 15, 2)), 17),
        header("2024-07-09_0800_006", QDateTime(QDate(2024, 7, 9), QTime(8, 0)), 200) });
    QCOMPARE(rowTexts(&model),
        QStringList({ "2024-06-03 10:15:02 | 2024-06-03_1015_005 | 17 items | ",
            "2024-07-09 08:00:00 | 2024-07-09_0800_006 | 200 items | " }));
    QCOMPARE(model.flags(model.index(0, 2)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QVERIFY(model.flags(model.index(0, 3)) & Qt::ItemIsEnabled);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(model.index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(model.index(1, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(model.index(1, 1).data(Qt::CheckStateRole).isNull());

    // Replacing the tracks removes the old rows, then inserts the new ones.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.setRecords({ header("x", QDateTime(firstDay, QTime(0, 0)), 1) });
    QCOMPARE(removed.size(), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(model.rowCount(), 1);
    model.setRecords({});
    QCOMPARE(model.rowCount(), 0);
}

void TestDialogPoslog::overallProgress_data()
{
    QTest::addColumn<int>("tracks");
    QTest::addColumn<QVector<int>>("reports");
    // The bar's value after each report, -1 when hidden.
    QTest::addColumn<QVector<int>>("shown");

    QTest::newRow("two tracks") << 2 << QVector<int> { 50, 100, 50, 100 } << QVector<int> { 25, 50, 75, -1 };
    QTest::newRow("one track") << 1 << QVector<int> { 0, 40, 100 } << QVector<int> { 0, 40, -1 };
    QTest::newRow("three tracks, rounded up")
        << 3 << QVector<int> { 100, 50, 100, 100 } << QVector<int> { 34, 50, 67, -1 };
    // The counters start again after the end: a late report only hides the bar.
    QTest::newRow("report after the end") << 1 << QVector<int> { 100, 30 } << QVector<int> { -1, -1 };
    QTest::newRow("nothing selected") << 0 << QVector<int> { 50, 100 } << QVector<int> { -1, -1 };
}

void TestDialogPoslog::overallProgress()
{
    QFETCH(int, tracks);
    QFETCH(QVector<int>, reports);
    QFETCH(QVector<int>, shown);
    QVector<int> seen;
    withWorkerHeld([&] {
        QVector<int> rows;
        for (int row = 0; row < tracks; ++row)
            rows.append(row);
        startDownload(3, rows);
        for (int percent : reports) {
            dialog->onPercentageChanged(percent);
            seen.append(progress->isVisible() ? progress->value() : -1);
        }
    });
    QCOMPARE(seen, shown);
}

void TestDialogPoslog::cancelBeforeTheLastReport()
{
    withWorkerHeld([&] {
        startDownload(2, { 0, 1 });
        QVERIFY(cancel->isVisible());
        dialog->onPercentageChanged(50);
        QCOMPARE(progress->value(), 25);
        QVERIFY(progress->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!cancel->isVisible());
        QVERIFY(load->isEnabled());
        QVERIFY(recordings->isEnabled());
        QVERIFY(recordings->selectionModel()->selectedRows().isEmpty());
        // The importer's closing report of 100 only hides the bar.
        dialog->onPercentageChanged(100);
        QVERIFY(!progress->isVisible());
    });
}

void TestDialogPoslog::opening()
{
    const QVector<SimulatedTrack> tracks = sampleTracks();
    open(tracks, [](PoslogSimulator& module) { module.setFault(PoslogSimulator::LoseReply); });
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Poslog Import"));
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->size(), QSize(640, 480));
    auto* pages = dialog->findChild<QListWidget*>();
    QCOMPARE(pages->count(), 1);
    QCOMPARE(pages->item(0)->text(), QStringLiteral("Recordings"));
    QVERIFY(!pages->item(0)->icon().isNull());
    QCOMPARE(dialog->findChild<QStackedWidget*>()->count(), 1);
    QVERIFY(!recordings->isEnabled());
    QVERIFY(!load->isEnabled());
    QVERIFY(!cancel->isVisible());
    QVERIFY(!progress->isVisible());
    QVERIFY(!noRecords->isVisible());
    QVERIFY(busyCursorShown());
    // The logger mode is on: the worker looks for the module at 38400 Bd.
    QVERIFY(BusSimulator::waitFor(
        [&] { return simulator->requestCount(PoslogLink::RecordingControl) > 0; }, 5000));
    QCOMPARE(simulator->lineSpeed(), 38400);
}

void TestDialogPoslog::tracksFillTheTable()
{
    openWithTracks();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(rowTexts(recordings->model()),
        QStringList({ "2024-06-03 10:15:02 | 2024-06-03_1015_005 | 17 items | ",
            "2024-07-09 08:00:00 | 2024-07-09_0800_006 | 40 items | " }));
    QVERIFY(recordings->isEnabled());
    QVERIFY(load->isEnabled());
    QVERIFY(!noRecords->isVisible());
    QVERIFY(!QApplication::overrideCursor());
    // Every cell is shown whole, the profile's long name too.
    const QAbstractItemModel* shown = recordings->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        for (int column = 0; column + 1 < shown->columnCount(); ++column) {
            const QString text = shown->index(row, column).data().toString();
            QVERIFY2(recordings->columnWidth(column) > recordings->fontMetrics().horizontalAdvance(text),
                qPrintable(text));
        }
    }
}

void TestDialogPoslog::moduleWithoutTracks()
{
    const QVector<SimulatedTrack> none;
    open(none);
    QVERIFY(BusSimulator::waitFor([&] { return noRecords->isVisible(); }, 10000));
    QCOMPARE(noRecords->text(), QStringLiteral("No records found."));
    QVERIFY(!load->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void TestDialogPoslog::loadDownloadsAndCloses()
{
    openWithTracks();
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(!load->isEnabled());
    QVERIFY(cancel->isVisible());
    QVERIFY(busyCursorShown());
    // The bar shows the download and success closes the dialog.
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull() || progress->isVisible(); }, 15000));
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 15000));
    QCOMPARE(loaded->count(), 1);
    QCOMPARE(loaded->at(0).value(0).toInt(), 0);
    const auto logs = loaded->at(0).value(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 2);
    QCOMPARE(logs[0].name(), QStringLiteral("2024-06-03_1015_005"));
    QCOMPARE(logs[1].name(), QStringLiteral("2024-07-09_0800_006"));
    QCOMPARE(logs[1].findSensor(PoslogSimulator::ModuleId)->findVar(2)->values().size(), 40);
}

void TestDialogPoslog::doubleClickLoadsThatRow()
{
    openWithTracks();
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    QTest::mouseDClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 15000));
    const auto logs = loaded->at(0).value(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 1);
    QCOMPARE(logs[0].name(), QStringLiteral("2024-07-09_0800_006"));
}

void TestDialogPoslog::cancelDuringDownload()
{
    openWithTracks();
    if (QTest::currentTestFailed())
        return;
    // The module stops answering in the middle of the second track.
    simulator->setFault(PoslogSimulator::LoseReply, -1, 20, PoslogLink::ReadMemory);
    recordings->selectAllItems(true);
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(BusSimulator::waitFor([&] { return progress->isVisible(); }, 10000));
    QVERIFY(
        BusSimulator::waitFor([&] { return simulator->requestCount(PoslogLink::ReadMemory) > 4; }, 10000));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!cancel->isVisible());
    QVERIFY(load->isEnabled());
    QVERIFY(recordings->selectionModel()->selectedRows().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    // The importer's last report hides the bar.
    QVERIFY(BusSimulator::waitFor([&] { return !progress->isVisible(); }, 5000));

    // Loading again works once the module answers.
    simulator->setFault(PoslogSimulator::NoFault);
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 15000));
    QCOMPARE(loaded->count(), 1);
}

void TestDialogPoslog::retryReadsTheListAgain()
{
    openWithTracks();
    if (QTest::currentTestFailed())
        return;

    // The module falls silent during a download.
    simulator->setFault(PoslogSimulator::LoseReply);
    QList<UserPrompt::Request> asked;
    int rowsWhenAsked = -1;
    bool cursorOverTheBox = false;
    UserPrompt::setHandler([&](const UserPrompt::Request& request) -> UserPrompt::Reply {
        asked.append(request);
        rowsWhenAsked = recordings->model()->rowCount();
        cursorOverTheBox = QApplication::overrideCursor() != nullptr;
        simulator->setFault(PoslogSimulator::NoFault);
        UserPrompt::Reply reply;
        reply.accepted = true;
        return reply;
    });
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(BusSimulator::waitFor([&] { return !asked.isEmpty(); }, 15000));
    QCOMPARE(asked.first().kind, UserPrompt::CriticalChoice);
    QCOMPARE(asked.first().title, QStringLiteral("Error"));
    QCOMPARE(asked.first().proposal, QStringLiteral("Retry"));
    QVERIFY(asked.first().text.startsWith(QLatin1String("<b>Download error</b>")));
    QCOMPARE(rowsWhenAsked, 2);
    QVERIFY(!cursorOverTheBox);

    // Retry empties the table before the list is read again.
    QCOMPARE(recordings->model()->rowCount(), 0);
    QVERIFY(busyCursorShown());
    QVERIFY(!cancel->isVisible());
    QVERIFY(!load->isEnabled());
    QVERIFY(BusSimulator::waitFor([&] { return tracksShown(); }, 10000));
    QVERIFY(load->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void TestDialogPoslog::errorsWhileTheBoxIsOpen()
{
    const QVector<SimulatedTrack> tracks = sampleTracks();
    int asked = 0;
    // Heard after the dialog, which connects first.
    std::unique_ptr<Received> errors;
    UserPrompt::setHandler([&](const UserPrompt::Request& request) -> UserPrompt::Reply {
        ++asked;
        // The module stays silent while the box is open: its next detection error, the second one,
        // comes meanwhile and reaches the dialog before it is counted here.
        if (!errors || !BusSimulator::waitFor([&] { return errors->count() >= 2; }, 15000))
            return {};
        simulator->setFault(PoslogSimulator::NoFault);
        UserPrompt::Reply reply;
        reply.accepted = true;
        return reply;
    });
    open(tracks, [](PoslogSimulator& module) { module.setFault(PoslogSimulator::LoseReply); });
    errors = std::make_unique<Received>(
        qobject_cast<PoslogImporter*>(serial->worker()->deviceManager(2)), &PoslogImporter::error);
    QVERIFY(BusSimulator::waitFor([&] { return tracksShown(); }, 20000));
    QCOMPARE(asked, 1);
    QCOMPARE(errors->count(), 2);
}

void TestDialogPoslog::errorClosed()
{
    Prompts prompts;
    prompts.queue(false);
    const QVector<SimulatedTrack> tracks = sampleTracks();
    open(tracks, [](PoslogSimulator& module) { module.setFault(PoslogSimulator::LoseReply); });
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 10000));
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY(prompts.asked.first().text.startsWith(QLatin1String("<b>No Poslog module detected.</b>")));
    QVERIFY(!QApplication::overrideCursor());
}

void TestDialogPoslog::failedConversionKeepsTheSelection()
{
    Prompts prompts;
    prompts.queue(true);
    withWorkerHeld([&] {
        startDownload(2, { 1 });
        dialog->onRecordsLoaded(3, 0);
        QVERIFY(!dialog.isNull());
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked.first().kind, UserPrompt::Warning);
        QCOMPARE(prompts.asked.first().title, QStringLiteral("Poslog Importer Error"));
        QVERIFY(prompts.asked.first().text.startsWith(QLatin1String("<b>Error loading data record</b>")));
        QVERIFY(load->isEnabled());
        QVERIFY(!cancel->isVisible());
        QCOMPARE(recordings->selectionModel()->selectedRows().size(), 1);
        QVERIFY(!QApplication::overrideCursor());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 5000));
    });
}

// Fault mended: closing on an error while the warning box was open deleted
// the dialog inside the box's event loop, under the box.
void TestDialogPoslog::errorWhileTheWarningIsOpen()
{
    openWithTracks();
    if (QTest::currentTestFailed())
        return;
    Prompts prompts;
    prompts.queue(true);
    prompts.queue(false); // Close, not Retry
    bool keptWhileAsked = false;
    prompts.whileAsked = [&](const Prompts::Asked& asked) {
        if (asked.kind != UserPrompt::Warning)
            return;
        // The module falls silent as the list is read again.
        simulator->setFault(PoslogSimulator::LoseReply);
        QMetaObject::invokeMethod(serial->worker()->deviceManager(2), "readHeaders", Qt::QueuedConnection);
        BusSimulator::waitFor([&] { return prompts.asked.size() > 1; }, 15000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        keptWhileAsked = dialog && dialog->isVisible();
    };
    dialog->onRecordsLoaded(3, 0);
    QVERIFY(keptWhileAsked);
    QCOMPARE(prompts.asked.size(), 2);
    QCOMPARE(prompts.asked.last().kind, UserPrompt::CriticalChoice);
    QVERIFY(prompts.asked.last().text.startsWith(QLatin1String("<b>Download error</b>")));
    // Closed once the warning has returned.
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 5000));
    QVERIFY(!QApplication::overrideCursor());
}

// Fault mended: a dialog closed while the serial thread emitted to it lost
// the slot of that emission (a leak).
void TestDialogPoslog::closedWhileTheWorkerEmits()
{
    serial = std::make_unique<SerialWorkerThread>();
    SerialPortWrapper* worker = serial->worker();
    auto* importer = qobject_cast<PoslogImporter*>(worker->deviceManager(2));
    closeWhileEmitting<DialogPoslog>(
        worker,
        [&] {
            emit importer->headersLoaded(PoslogRecords());
            emit worker->percentageChanged(50);
        },
        30);
    QVERIFY(!QApplication::overrideCursor());
}

void TestDialogPoslog::refusedTrackKeepsTheDialog()
{
    Prompts prompts;
    prompts.queue(true);
    const QVector<SimulatedTrack> tracks
        = { SimulatedTrack::withoutFix(3000, 4, firstDay, QTime(9, 5), 20), sampleTracks().first() };
    open(tracks);
    QVERIFY(BusSimulator::waitFor([&] { return tracksShown(); }, 10000));
    recordings->selectAllItems(true);
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(BusSimulator::waitFor([&] { return !prompts.asked.isEmpty(); }, 15000));
    // The track with fixes went out; the dialog names the other and stays for another choice.
    QCOMPARE(prompts.asked.first().kind, UserPrompt::Warning);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Poslog Importer Error"));
    QCOMPARE(prompts.asked.first().text,
        QStringLiteral("<b>Partly imported</b><br><br>Track 2024-06-03_0905_004 holds no valid GPS fix."));
    QVERIFY(!dialog.isNull());
    QVERIFY(load->isEnabled());
    QVERIFY(!cancel->isVisible());
    QVERIFY(!QApplication::overrideCursor());
    const auto logs = loaded->at(0).value(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 1);
    QCOMPARE(logs[0].name(), QStringLiteral("2024-06-03_1015_005"));
}

void TestDialogPoslog::portGoneDuringADownload_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason"); // %1 the port
    QTest::newRow("stand-in gone") << "lost"
                                   << "The serial port %1 was closed or unplugged.";
    QTest::newRow("stand-in unplugged") << "unplugged"
                                        << "The serial port %1 was closed or unplugged.";
    QTest::newRow("port closed") << "closed"
                                 << "The serial port %1 was closed.";
    QTest::newRow("port replaced") << "replaced"
                                   << "The serial port %1 was closed.";
}

// Fault: with the port gone during a download the tracks never arrived and
// no error came: the dialog stayed busy, with Cancel, until Cancel.
// Fault: the first track, downloaded whole, was dropped without a word, and
// the error named only the second.
void TestDialogPoslog::portGoneDuringADownload()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
    PoslogSimulator replacement;
    replacement.setTracks(sampleTracks());
    QVERIFY(replacement.open());
    openWithTracks();
    if (QTest::currentTestFailed())
        return;
    const QString port = simulator->portName();
    if (how == QLatin1String("unplugged")) {
        // Unplugged in the middle of the second track, after the first one's 17 messages.
        simulator->setFault(PoslogSimulator::Unplug, 1, 17 + 8, PoslogLink::ReadMemory);
        recordings->selectAllItems(true);
        QTest::mouseClick(load, Qt::LeftButton);
    } else {
        stallInTheSecondTrack();
        if (QTest::currentTestFailed())
            return;
    }

    Prompts prompts;
    prompts.queue(true);
    bool usableWhenTold = false;
    prompts.whileAsked = [&](const Prompts::Asked&) {
        // Nothing running, nothing stuck at 100 %; the tracks listed still, "Load" waiting for a port.
        usableWhenTold = !cancel->isVisible() && !progress->isVisible() && !QApplication::overrideCursor()
            && recordings->isEnabled() && recordings->model()->rowCount() == 2 && !load->isEnabled();
    };
    if (how == QLatin1String("lost"))
        simulator->close();
    else if (how != QLatin1String("unplugged"))
        choosePort(how == QLatin1String("closed") ? QString() : replacement.portName());
    QVERIFY(BusSimulator::waitFor([&] { return !prompts.asked.isEmpty(); }, 15000));
    // The first track is kept: it went to the main window. The dialog names
    // the second one and why, says what was kept, and waits for a port.
    // Fault: the box was headed "Not imported" while it said a track was kept.
    QCOMPARE(prompts.asked.first().kind, UserPrompt::Warning);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Poslog Importer Error"));
    QCOMPARE(prompts.asked.first().text,
        QStringLiteral(
            "<b>Partly imported</b><br><br>Download error: track 2024-07-09_0800_006 was not downloaded "
            "completely. %1 Downloaded whole and kept: 2024-06-03_1015_005.")
            .arg(reason.arg(port)));
    QVERIFY(usableWhenTold);
    QCOMPARE(loaded->count(), 1);
    QCOMPARE(loaded->at(0).value(0).toInt(), 0);
    const auto kept = loaded->at(0).value(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].name(), QStringLiteral("2024-06-03_1015_005"));
    if (how != QLatin1String("replaced"))
        choosePort(replacement.portName());
    // The list of the port that is open now; a track from it.
    QVERIFY(BusSimulator::waitFor([&] { return load->isEnabled(); }, 15000));
    QVERIFY(!QApplication::overrideCursor());
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 15000));
    QCOMPARE(loaded->count(), 2);
    QCOMPARE(loaded->at(1).value(1).value<QVector<TelemetryDataPackage>>().size(), 1);
    QCOMPARE(prompts.asked.size(), 1);
}

// With nothing downloaded whole, the error names the track the download was at.
void TestDialogPoslog::portGoneInTheFirstTrack()
{
    openWithTracks();
    if (QTest::currentTestFailed())
        return;
    Prompts prompts;
    prompts.queue(true);
    const QString port = simulator->portName();
    simulator->setFault(PoslogSimulator::Unplug, 1, 8, PoslogLink::ReadMemory);
    recordings->selectAllItems(true);
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(BusSimulator::waitFor([&] { return !prompts.asked.isEmpty(); }, 15000));
    QCOMPARE(prompts.asked.first().kind, UserPrompt::Warning);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Error"));
    QCOMPARE(prompts.asked.first().text,
        QStringLiteral("<b>Download error: track 2024-06-03_1015_005 was not downloaded completely. The "
                       "serial port %1 was "
                       "closed or unplugged.</b><br><br>The serial port is closed. Once it is open again, "
                       "the list of tracks "
                       "is read anew.")
            .arg(port));
    QVERIFY(loaded->isEmpty());
    QVERIFY(!cancel->isVisible());
    QVERIFY(!load->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

// Fault: a port that went between the last track's end and the download's
// conversion left the dialog busy, with Cancel and without a word.
void TestDialogPoslog::portGoneBeforeTheConversion()
{
    openWithTracks();
    if (QTest::currentTestFailed())
        return;
    Prompts prompts;
    auto* importer = serial->worker()->deviceManager(2);
    // Held at that moment: the stand-in goes from inside the last track's
    // end, in the serial thread, before the download's conversion.
    int ended = 0;
    const QMetaObject::Connection hook = connect(
        qobject_cast<PoslogImporter*>(importer), &PoslogImporter::recordLoaded, importer,
        [&] {
            if (++ended == 2)
                simulator->close();
        },
        Qt::DirectConnection);
    recordings->selectAllItems(true);
    QTest::mouseClick(load, Qt::LeftButton);
    // Both tracks arrived whole: they are the download's result.
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 15000));
    disconnect(hook);
    QCOMPARE(ended, 2);
    QCOMPARE(loaded->count(), 1);
    const auto logs = loaded->at(0).value(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 2);
    QCOMPARE(logs[1].name(), QStringLiteral("2024-07-09_0800_006"));
    QCOMPARE(prompts.asked.size(), 0);
    QVERIFY(!QApplication::overrideCursor());
}

// Fault: "Load" stayed enabled without a port.
void TestDialogPoslog::loadOnlyWithAPort()
{
    openWithTracks();
    if (QTest::currentTestFailed())
        return;
    Prompts prompts;
    QVERIFY(load->isEnabled());
    choosePort(QString());
    QVERIFY(BusSimulator::waitFor([&] { return !load->isEnabled(); }, 5000));
    // A double click asks for nothing either.
    const int listed = simulator->requestCount(PoslogLink::GetHeads);
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QTest::mouseDClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QVERIFY(!cancel->isVisible());
    QVERIFY(!QApplication::overrideCursor());

    // Open again: the list is read anew, and "Load" comes back with it.
    choosePort(simulator->portName());
    QVERIFY(BusSimulator::waitFor([&] { return load->isEnabled(); }, 15000));
    QVERIFY(simulator->requestCount(PoslogLink::GetHeads) > listed);
    QCOMPARE(recordings->model()->rowCount(), 2);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(prompts.asked.size(), 0);
}

// Fault: "Load" pressed just as the port went greyed the dialog for good (a
// minute and more before) while the log filled with writes to the closed port.
void TestDialogPoslog::loadAsThePortGoes()
{
    openWithTracks();
    if (QTest::currentTestFailed())
        return;
    Prompts prompts;
    prompts.queue(true);
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    // The port closes before the request reaches the worker.
    whileThreadHeld(serial->worker(), [&] {
        choosePort(QString());
        QTest::mouseClick(load, Qt::LeftButton);
    });
    QVERIFY(BusSimulator::waitFor([&] { return !prompts.asked.isEmpty(); }, 5000));
    QCOMPARE(prompts.asked.first().kind, UserPrompt::Warning);
    QVERIFY2(prompts.asked.first().text.startsWith(QLatin1String("<b>USB adapter not found</b>")),
        qPrintable(prompts.asked.first().text));
    QVERIFY(!cancel->isVisible());
    QVERIFY(!load->isEnabled());
    QVERIFY(recordings->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(loaded->isEmpty());
}

QTEST_MAIN(TestDialogPoslog)
#include "tst_dialogposlog.moc"
