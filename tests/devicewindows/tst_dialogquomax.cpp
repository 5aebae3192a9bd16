/*
 * Drives the Quomax dialog against a simulated terminal and checks what the user sees: tables,
 * buttons, busy cursor, warnings and when the window closes. Requests run from the dialog through
 * the worker's thread to the simulator, and the manager's results come back to the dialog and to a
 * recorder that the tests read. Most tests call open() first, wait until the directory is listed,
 * act with mouse or keys, and then poll with a time limit, since the answers come from another
 * thread. The dialog deletes itself on closing, so a null dialog pointer is the sign of success,
 * and cleanup() takes down whatever a test leaves standing.
 */
#include "devices/quomax/QMXManager.h"
#include "devicewindows/DialogQuomax.h"
#include "devicewindows/QMXRecordsModel.h"
#include "framework/SelectableTableView.h"
#include "simulator/BusSimulator.h"
#include "simulator/QuomaxSimulator.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/devicewindows/RecordsDialogTools.h"
#include "tests/framework/Prompts.h"
#include "tests/storage/LibraryFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// Shared by the sensor block and the data records of an image, so that the samples loaded can be
// found again under the sensor declared there.
constexpr quint32 PowerId = 0x00071234;

// One flash record of kind 0xB0 around a bus message of PowerId. With a single sample it takes 17
// bytes, which the sizes expected in directoryFillsTheTables() rest on.
QByteArray dataRecord(const QVector<SimulatedSample>& samples, quint32 time)
{
    return QuomaxFlashImage::record(0xB0,
        BusSimulator::recordBody(PowerId, BusSimulator::DataKind, BusSimulator::dataPayload(samples)), time);
}

// Two recordings (the second one long enough for several requests, its
// date without month and day) and one audio file.
QuomaxFlashImage sampleImage()
{
    QuomaxFlashImage image;
    // Variable 1 is the one the records carry samples for; its label "Voltage" is looked up in the
    // sensors table after the directory was read.
    image.addSensorBlock(PowerId, { { 0, "Power box", "" }, { 1, "Voltage", "V" } });
    // Files added with 4 are listed as recordings, the one added with 2 as audio. Two records of
    // 17 bytes make FLIGHT1 34 B long.
    image.addFile(4,
        QuomaxFile { "FLIGHT1",
            dataRecord({ { 1, 1, 2, 1234 } }, 1000) + dataRecord({ { 1, 1, 2, 1180 } }, 2000),
            QuomaxFlashImage::dosDateTime(2023, 5, 17, 14, 3, 22) });
    QByteArray long2;
    // 300 records of 17 bytes give the 5100 B that the table must show for FLIGHT2. Times run from
    // 0 to 29900 in steps of 100.
    for (int i = 0; i < 300; ++i)
        long2 += dataRecord({ { 1, 1, 2, 1000 + i } }, quint32(100 * i));
    image.addFile(4, QuomaxFile { "FLIGHT2", long2, QuomaxFlashImage::dosDateTime(2024, 0, 0, 9, 30, 0) });
    image.addFile(2, QuomaxFile { "BEEP.WAV", QByteArray(1000, 'b') });
    // Comes after the last block and file were added; the image is handed to the simulator only in
    // this state.
    image.build();
    return image;
}

} // namespace

// Needed for value<QVector<TelemetryDataPackage>>() on the recorded signal arguments. The macro
// has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(QVector<TelemetryDataPackage>)

class TestDialogQuomax : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this by its name after each test function and after each row of its data, also
    // when the test failed. The other slots run in the order they are declared here.
    void cleanup();

    void recordsModel();
    void opening();
    void directoryFillsTheTables();
    void loadDownloadsAndCloses();
    void doubleClickLoadsThatRow();
    void failedDownloadKeepsTheDialog_data();
    void failedDownloadKeepsTheDialog();
    void refusedRecordingKeepsTheDialog();
    void noTerminalUntilClosed();
    void resultWhileTheWarningIsOpen();
    void closedWhileTheWorkerEmits();
    void loadOnlyWithAPort_data();
    void loadOnlyWithAPort();
    void loadAsThePortGoes();

private:
    // As the status bar's port list does: the worker opens the port when it gets to it.
    void choosePort(const QString& name);
    // Sets up everything below for one test. A fault given here is in force before the port opens,
    // so the terminal shows it from its first request on.
    void open(QuomaxSimulator::Fault fault = QuomaxSimulator::NoFault,
        const QuomaxFlashImage& image = sampleImage());
    bool directoryShown() const;
    QPoint rowCentre(int row) const { return ::rowCentre(recordings, row); }

    // Lives as long as the test object and so is shared by all tests; open() clears its sensors
    // for that reason.
    Library library;
    std::unique_ptr<QuomaxSimulator> simulator;
    std::unique_ptr<SerialWorkerThread> serial;
    // Turns null by itself when the dialog is deleted, which the tests wait for as proof that it
    // closed.
    QPointer<DialogQuomax> dialog;
    // This pointer and the two after it belong to the dialog and are set by open(). They dangle
    // once the dialog is gone, so after a close only the recorder may be read.
    SelectableTableView* recordings = nullptr;
    QTableWidget* audio = nullptr;
    QPushButton* load = nullptr;
    // Records each QuomaxLogItemsLoaded of the manager: argument 0 is the result code, 0 for
    // success, and argument 1 the recordings.
    std::unique_ptr<Received> loaded;
};

// Goes from the user of a thing to the thing used: the dialog and its worker end first, the
// simulator whose port the worker had open last. Tests that never called open() arrive here with a
// null dialog and simulator.
void TestDialogQuomax::cleanup()
{
    QVERIFY(closeDialogAndWorker(dialog, serial));
    loaded.reset();
    simulator.reset();
    // The override cursor belongs to the whole application, so one left behind by a dialog would
    // also falsify the cursor checks of the tests that follow.
    QVERIFY(!QApplication::overrideCursor());
}

void TestDialogQuomax::open(QuomaxSimulator::Fault fault, const QuomaxFlashImage& image)
{
    // Reading a directory stores the terminal's sensors. Without this, a sensor left by an earlier
    // test could pass for one read in this test.
    library.database()->deleteSensors();
    simulator = std::make_unique<QuomaxSimulator>(image);
    simulator->setFault(fault);
    QVERIFY(simulator->open());
    serial = std::make_unique<SerialWorkerThread>();
    // Attached before the port opens, so that no result of this session can be missed.
    loaded = std::make_unique<Received>(
        qobject_cast<QMXManager*>(serial->worker()->deviceManager(1)), &QMXManager::QuomaxLogItemsLoaded);
    QCOMPARE(serial->openPort(simulator->portName()), 0);
    // Has no owner here: the dialog deletes itself when closed, and cleanup() closes it if the
    // test did not.
    dialog = new DialogQuomax(serial->worker());
    recordings = dialog->findChild<SelectableTableView*>();
    audio = dialog->findChild<QTableWidget*>();
    load = buttonNamed(dialog, QStringLiteral("Load"));
    QVERIFY(recordings && audio && load);
    dialog->show();
    // Mouse clicks are aimed at row positions, which need a window that is laid out and on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
}

// Tells of the recordings alone; the audio table may still be empty when this turns true.
bool TestDialogQuomax::directoryShown() const
{
    return recordings->model()->rowCount() > 0;
}

// Checks the model by itself, without dialog, worker or simulator. The fourth column holds a check
// box and no text, which is why each expected row ends in an empty field.
void TestDialogQuomax::recordsModel()
{
    QMXRecordsModel model;
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Profile"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Size"));
    SoundFATVector entries(2);
    // The byte E9 is a letter in Latin-1 but no valid UTF-8 on its own, so this shows that names
    // are decoded as Latin-1.
    qstrcpy(entries[0].name, "REC\xE9");
    entries[0].length = 513;
    entries[0].dosDateTime = QuomaxFlashImage::dosDateTime(2023, 5, 17, 14, 3, 22);
    // A month and day of 0 form no valid date; the model is to show them as 1, here 2024-01-01.
    // The entry's name stays empty and its length 0.
    entries[1].dosDateTime = QuomaxFlashImage::dosDateTime(2024, 0, 0, 9, 30, 0);
    model.setRecords(entries);
    QCOMPARE(rowTexts(&model),
        QStringList({ QString::fromLatin1("2023-05-17 14:03:22 | REC\xE9 | 513 B | "),
            "2024-01-01 09:30:00 |  | 0 B | " }));
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(model.flags(model.index(0, 3)) & Qt::ItemIsEnabled);
    // An invalid index must give no flags at all instead of being looked up as a row.
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(model.index(1, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // An empty list must clear the rows of the one before.
    model.setRecords({});
    QCOMPARE(model.rowCount(), 0);
}

// The terminal stays silent, so no directory can arrive and change the state while it is looked
// at: disabled table and button, busy cursor.
void TestDialogQuomax::opening()
{
    open(QuomaxSimulator::Silent);
    // Fault: the title read "Quomax Dialog", the name of a class rather than of the window.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Quomax"));
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->size(), QSize(640, 480));
    auto* pages = dialog->findChild<QListWidget*>();
    QStringList texts;
    for (int row = 0; row < pages->count(); ++row) {
        texts << pages->item(row)->text();
        QVERIFY(!pages->item(row)->icon().isNull());
    }
    QCOMPARE(texts, QStringList({ "Recordings", "Audio files", "Kestro screen" }));
    auto* stack = dialog->findChild<QStackedWidget*>();
    QCOMPARE(stack->count(), 3);
    QCOMPARE(stack->currentIndex(), 0);
    // Choosing a page in the list must turn the stack to the page of the same row.
    pages->setCurrentRow(2);
    QCOMPARE(stack->currentIndex(), 2);
    QVERIFY(!recordings->isEnabled());
    QVERIFY(!load->isEnabled());
    QVERIFY(busyCursorShown());
    // The terminal mode is on while the dialog is open.
    QVERIFY(BusSimulator::waitFor([&] { return simulator->lineSpeed() == 250000; }, 5000));
}

// Follows the sample image through the directory request into both tables, then into the sensors
// table.
void TestDialogQuomax::directoryFillsTheTables()
{
    open();
    QVERIFY(BusSimulator::waitFor([&] { return directoryShown(); }, 10000));
    // The audio files come after the recordings.
    QVERIFY(BusSimulator::waitFor([&] { return audio->rowCount() > 0; }, 10000));
    // The sizes are 2 and 300 records of 17 bytes, 34 and 5100. FLIGHT2's missing month and day
    // appear as January 1st.
    QCOMPARE(rowTexts(recordings->model()),
        QStringList({ "2023-05-17 14:03:22 | FLIGHT1 | 34 B | ",
            "2024-01-01 09:30:00 | FLIGHT2 | 5100 B | " }));
    QCOMPARE(rowTexts(audio->model()), QStringList({ "BEEP.WAV | 1000 B" }));
    QCOMPARE(audio->item(0, 1)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QVERIFY(recordings->isEnabled());
    QVERIFY(load->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    // The date is shown whole.
    const int dateWidth
        = recordings->fontMetrics().horizontalAdvance(QStringLiteral("2023-05-17 14:03:22"));
    // Strictly wider than the text, since a cell needs room for its margins too.
    QVERIFY(recordings->columnWidth(QMXRecordsModel::DateColumn) > dateWidth);
    // The terminal's sensors are in the sensors table now.
    SensorDefaults voltage;
    QVERIFY(Library::settled(library.database()));
    // Variable 1 of PowerId comes from the image's sensor block; open() had emptied the table, so
    // this entry was written during this test.
    QVERIFY(library.database()->getSensor(PowerId, 1, voltage));
    QCOMPARE(voltage.label, QStringLiteral("Voltage"));
}

void TestDialogQuomax::loadDownloadsAndCloses()
{
    open();
    QVERIFY(BusSimulator::waitFor([&] { return directoryShown(); }, 10000));
    // Row 1 before row 0, against the table's order, so that the order of selection can be told
    // from the order of rows in the result. A plain click adds a row and keeps the one already
    // selected.
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QTest::mouseClick(load, Qt::LeftButton);
    // Checked straight after the click: the dialog has to lock itself on sending the request, not
    // on the first answer, or a second press could start another download.
    QVERIFY(!load->isEnabled());
    QVERIFY(busyCursorShown());
    // Success closes the dialog; the recordings went out in the order they were selected.
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 15000));
    // Both recordings arrive in one result, not in one result each.
    QCOMPARE(loaded->count(), 1);
    QCOMPARE(loaded->at(0).value(0).toInt(), 0);
    const auto logs = loaded->at(0).value(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 2);
    QCOMPARE(logs[0].name(), QStringLiteral("FLIGHT2"));
    QCOMPARE(logs[1].name(), QStringLiteral("FLIGHT1"));
    // FLIGHT1 was built from two records with one sample each, so two values prove that none was
    // lost or read twice.
    QCOMPARE(logs[1].findSensor(PowerId)->findVar(1)->values().size(), 2);
}

void TestDialogQuomax::doubleClickLoadsThatRow()
{
    open();
    QVERIFY(BusSimulator::waitFor([&] { return directoryShown(); }, 10000));
    // Selects the row first, so the double-click falls on a row already selected. Exactly that one
    // recording must still be loaded.
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QTest::mouseDClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 15000));
    const auto logs = loaded->at(0).value(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 1);
    QCOMPARE(logs[0].name(), QStringLiteral("FLIGHT1"));
}

void TestDialogQuomax::failedDownloadKeepsTheDialog_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("text");
    // The fault travels as an int, which needs no metatype declaration, and is cast back where it
    // is set.
    QTest::newRow("terminal silent") << int(QuomaxSimulator::Silent)
                                     << "<b>Error loading data record</b><br><br>The Quomax terminal did not "
                                        "deliver recording FLIGHT2. No "
                                        "recording was imported; check the connection and try again.";
    QTest::newRow("stand-in unplugged")
        << int(QuomaxSimulator::Unplug)
        << "<b>Error loading data record</b><br><br>The serial port was lost while recording FLIGHT2 was "
           "read. "
           "No recording was imported. Once the port is open again, the terminal's recordings are read anew.";
}

// Fault: the warning said "did not deliver the recordings (error 4)": no
// recording named, no word of the port that was lost, an error number.
void TestDialogQuomax::failedDownloadKeepsTheDialog()
{
    QFETCH(int, fault);
    QFETCH(QString, text);
    Prompts prompts;
    // Queues the answer to the warning in advance, as the box would otherwise wait for a user.
    prompts.queue(true);
    open();
    QVERIFY(BusSimulator::waitFor([&] { return directoryShown(); }, 10000));
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    // FLIGHT1 comes whole, then the terminal goes in the middle of FLIGHT2:
    // held so that no identification of the terminal comes in between.
    whileThreadHeld(serial->worker(), [&] {
        // The fault is set and the request sent while the worker stands still, so it meets both
        // together when it goes on.
        simulator->setFault(QuomaxSimulator::Fault(fault), -1, 2);
        QTest::mouseClick(load, Qt::LeftButton);
    });
    QVERIFY(BusSimulator::waitFor([&] { return !prompts.asked.isEmpty(); }, 15000));
    QVERIFY(!dialog.isNull());
    QCOMPARE(prompts.asked.first().kind, UserPrompt::Warning);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Quomax Error"));
    QCOMPARE(prompts.asked.first().text, text);
    QVERIFY(recordings->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    // The selection survives the failure, so the user can press "Load" again without choosing
    // anew.
    QCOMPARE(recordings->selectionModel()->selectedRows().size(), 2);
    // Any code but 0 counts as failure here; the wording of the warning is what tells the two
    // cases apart.
    QVERIFY(loaded->at(0).value(0).toInt() != 0);
    if (fault == QuomaxSimulator::Unplug) {
        // "Load" waits for the port.
        QVERIFY(BusSimulator::waitFor([&] { return !load->isEnabled(); }, 10000));
    } else {
        // A silent terminal leaves the port open, so another try is possible at once.
        QVERIFY(load->isEnabled());
    }
}

// One good recording beside one that cannot be imported: the good one must go out, yet the dialog
// must not close as it does on full success.
void TestDialogQuomax::refusedRecordingKeepsTheDialog()
{
    QuomaxFlashImage image;
    image.addSensorBlock(PowerId, { { 0, "Power box", "" }, { 1, "Voltage", "V" } });
    image.addFile(4, QuomaxFile { "FLIGHT1", dataRecord({ { 1, 1, 2, 1234 } }, 1000) });
    // Holds a record of kind 0xC0 only and none of kind 0xB0, so the file is listed as a recording
    // but yields no samples.
    image.addFile(4, QuomaxFile { "SETUP", QuomaxFlashImage::record(0xC0, "\x01\x02", 1000) });
    image.build();
    Prompts prompts;
    prompts.queue(true);
    open(QuomaxSimulator::NoFault, image);
    QVERIFY(BusSimulator::waitFor([&] { return directoryShown(); }, 10000));
    recordings->selectAllItems(true);
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(BusSimulator::waitFor([&] { return !prompts.asked.isEmpty(); }, 15000));
    // The recording with samples went out; the dialog names the other and stays for another choice.
    QCOMPARE(prompts.asked.first().kind, UserPrompt::Warning);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Quomax Error"));
    QCOMPARE(prompts.asked.first().text,
        QStringLiteral("<b>Partly imported</b><br><br>Recording SETUP holds no samples."));
    QVERIFY(!dialog.isNull());
    QVERIFY(load->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    // The result carries FLIGHT1 alone; SETUP is left out instead of being passed on as an empty
    // recording.
    const auto logs = loaded->at(0).value(1).value<QVector<TelemetryDataPackage>>();
    QCOMPARE(logs.size(), 1);
    QCOMPARE(logs[0].name(), QStringLiteral("FLIGHT1"));
}

void TestDialogQuomax::noTerminalUntilClosed()
{
    open(QuomaxSimulator::Silent);
    // The second identification is asked for once the first has gone unanswered and its outcome has
    // been sent on; a round trip through the worker then brings that outcome here.
    QVERIFY(BusSimulator::waitFor([&] { return simulator->requestFrames().size() >= 2; }, 10000));
    // Without this round trip the checks below could run before the first failed outcome had
    // reached the dialog, and would prove nothing.
    serial->sync();
    QVERIFY(!directoryShown());
    // The dialog is still looking for the terminal after an unanswered try, so the cursor stays
    // busy until it closes.
    QVERIFY(busyCursorShown());
    // Escape closes the dialog the way its Close button does.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 5000));
    QVERIFY(!QApplication::overrideCursor());
}

// Fault mended: a result that closes the dialog, arriving while the warning
// box of the one before was open, deleted the dialog under the box.
void TestDialogQuomax::resultWhileTheWarningIsOpen()
{
    Prompts prompts;
    prompts.queue(true);
    open(QuomaxSimulator::Silent);
    // Starts as false, so the test also fails if the warning never came up and the callback never
    // ran.
    bool keptWhileAsked = false;
    // Runs while the warning is open and plays a second result, a success with no recordings,
    // which by itself would close the dialog.
    prompts.whileAsked = [&](const Prompts::Asked&) {
        // Dialog and test share a thread, so the slot runs at once, before the next line.
        QMetaObject::invokeMethod(dialog, "QuomaxLogItemsLoaded", Q_ARG(int, 0),
            Q_ARG(QVector<TelemetryDataPackage>, QVector<TelemetryDataPackage>()));
        // Carries out pending deletions now instead of on return to the event loop. A dialog that
        // had already asked for its deletion would be gone at the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The pointer is tested first, so a deleted dialog gives false instead of being called.
        keptWhileAsked = dialog && dialog->isVisible();
    };
    // Called directly with a failure code, past the manager. It returns once the warning was
    // answered, so the callback has run by the next line.
    dialog->QuomaxLogItemsLoaded(5, {});
    QVERIFY(keptWhileAsked);
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Quomax Error"));
    // Closed once the warning has returned.
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 5000));
    QVERIFY(!QApplication::overrideCursor());
}

// Fault mended: a dialog closed while the serial thread emitted to it lost
// the slot of that emission (a leak).
void TestDialogQuomax::closedWhileTheWorkerEmits()
{
    serial = std::make_unique<SerialWorkerThread>();
    SerialPortWrapper* worker = serial->worker();
    auto* manager = qobject_cast<QMXManager*>(worker->deviceManager(1));
    closeWhileEmitting<DialogQuomax>(
        worker, [&] { emit manager->soundFilesLoaded(SoundFATVector()); }, 30);
    QVERIFY(!QApplication::overrideCursor());
}

// Returns before the port has changed, so callers wait for the effect. An empty name closes the
// port. The slot is found by its name at run time: renaming it would break this call without a
// compile error.
void TestDialogQuomax::choosePort(const QString& name)
{
    QMetaObject::invokeMethod(serial->worker(), "setSerialPort", Qt::QueuedConnection, Q_ARG(QString, name));
}

void TestDialogQuomax::loadOnlyWithAPort_data()
{
    QTest::addColumn<bool>("standInGone");
    QTest::newRow("port closed") << false;
    QTest::newRow("stand-in gone") << true;
}

// Fault: "Load" stayed enabled without a port.
void TestDialogQuomax::loadOnlyWithAPort()
{
    QFETCH(bool, standInGone);
    QuomaxSimulator another(sampleImage());
    QVERIFY(another.open());
    open();
    QVERIFY(BusSimulator::waitFor([&] { return directoryShown(); }, 10000));
    Prompts prompts;
    QVERIFY(load->isEnabled());
    if (standInGone)
        simulator->close();
    else
        choosePort(QString());
    QVERIFY(BusSimulator::waitFor([&] { return !load->isEnabled(); }, 10000));
    // Without a port the table still takes a selection, but a double-click must start nothing, and
    // the normal cursor shows that no request is under way.
    QVERIFY(recordings->isEnabled());
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QTest::mouseDClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QVERIFY(!QApplication::overrideCursor());

    // Open again: the terminal's directory is read anew, and "Load" loads from it.
    choosePort(standInGone ? another.portName() : simulator->portName());
    QVERIFY(BusSimulator::waitFor([&] { return load->isEnabled(); }, 15000));
    // "Load" and the cursor are waited for separately, since the cursor may still be busy after
    // the button is enabled.
    QVERIFY(BusSimulator::waitFor([&] { return !QApplication::overrideCursor(); }, 15000));
    // Two rows, not four: the directory read anew replaces the old one.
    QCOMPARE(recordings->model()->rowCount(), 2);
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(BusSimulator::waitFor([&] { return dialog.isNull(); }, 15000));
    // A single result means that the double-click made without a port sent no download that was
    // answered later.
    QCOMPARE(loaded->count(), 1);
    QCOMPARE(loaded->at(0).value(1).value<QVector<TelemetryDataPackage>>().value(0).name(),
        QStringLiteral("FLIGHT1"));
    // No answer was queued: losing the port with no download under way must bring up no warning.
    QCOMPARE(prompts.asked.size(), 0);
}

// Fault: "Load" pressed as the port went sent the download through the
// closed port, every exchange failing in turn, and then told only an error
// number, as if the terminal had not answered.
void TestDialogQuomax::loadAsThePortGoes()
{
    open();
    QVERIFY(BusSimulator::waitFor([&] { return directoryShown(); }, 10000));
    Prompts prompts;
    prompts.queue(true);
    QTest::mouseClick(recordings->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    // The port closes before the request reaches the worker.
    whileThreadHeld(serial->worker(), [&] {
        // Both requests queue for the held worker in this order, so it closes the port and only
        // then meets the download. The button still works because the dialog has not yet heard of
        // the closing.
        choosePort(QString());
        QTest::mouseClick(load, Qt::LeftButton);
    });
    QVERIFY(BusSimulator::waitFor([&] { return !prompts.asked.isEmpty(); }, 10000));
    QCOMPARE(loaded->firstArguments(), QVariantList({ QMXManager::PortClosed }));
    QCOMPARE(prompts.asked.first().kind, UserPrompt::Warning);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Quomax Error"));
    QCOMPARE(prompts.asked.first().text,
        QStringLiteral(
            "<b>Error loading data record</b><br><br>The serial port is closed: the recordings were not "
            "read. Once it is open again, the terminal's recordings are read anew."));
    // With no port open "Load" stays disabled after the warning, while the table remains usable.
    QVERIFY(!load->isEnabled());
    QVERIFY(recordings->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDialogQuomax)
#include "tst_dialogquomax.moc"
