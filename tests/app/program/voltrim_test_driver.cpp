// The program as a test runs it unattended: prompts are printed and declined
// instead of waiting for a person, the log opened from the command line is
// played to its end and the window is closed. With VOLTRIM_TEST_RATE it plays
// at that rate instead of the program's own.
//
// With VOLTRIM_TEST_EXPORT naming a folder, the driver instead presses the
// Excel and the CSV export buttons of the layout's data table, one after the
// other's end, answers their file prompts with table.xlsx and table.csv in
// that folder, and closes the window.
//
// With VOLTRIM_TEST_DISK set, the driver instead waits for a transmitter
// disk to be listed, opens the transmitter wizard on it, and reports when
// the wizard says its disk was disconnected and when the disk has left the
// device list; then it closes the wizard and the window.
//
// With VOLTRIM_TEST_RESTORE naming a backup archive, the driver instead
// stores it in the library, waits for a transmitter disk, restores the
// backup onto it through the wizard, pulls the disk (moves its folder
// aside) as the new copy of "Img/big.bin", written whole, is to take that
// file's place, puts it back once the wizard says it was disconnected, goes
// back and restores again; it reports each of these, and whether the new
// copy had gone with the disk, then closes the wizard and the window.
//
// With VOLTRIM_TEST_UNINSTALL naming an update server, the driver instead
// opens the Lua app manager on the transmitter disk with that server's app
// catalogue and uninstalls Gauges; while "Uninstall Gauges?" is open it
// puts another transmitter of the same model in the first one's place (the
// first moved aside as "<disk>.out", a copy of it at the disk's folder) and
// waits for the wizard to take it in, then answers Yes. It reports each
// step and the status the manager shows, waits for the wizard to start
// again, then closes the wizard and the window.
//
// With VOLTRIM_TEST_POSLOG naming a serial port, the driver instead chooses
// that port, opens the Poslog import once a logger is found, loads every
// track it lists and reports when the download is under way; once the
// download has ended it reports the dialog's state and the name of the open
// log, closes the dialog and the window.
//
// With VOLTRIM_TEST_WAIT set, the driver instead leaves the window open until
// its standard input ends (the test closes it once it has heard enough), then
// closes the window.
//
// With VOLTRIM_TEST_ASIDE set, the driver instead stores a layout "Saved
// one", a model "Glider" and its folder "Evening" in the library, reports
// "seeded" and waits for the line "go" on its standard input (the test then
// holds the library's write lock). Then it hands four writes aside as the
// windows do: Layout > Save layout "Held four" > OK, Layout > Load layout >
// "Saved one" > Delete layout > Yes, "Evening" renamed "Morning" and the
// defaults of a sensor "Volts" that a log brought; it reports "handed
// aside". The line "close" closes the window; once the close says that it
// waits, the driver reports "waiting | " and the text, and the line "stop"
// presses its Stop waiting. Questions are answered Yes.
//
// With VOLTRIM_TEST_UPDATE_SERVER naming an update server, the driver instead
// checks it for a new program version and answers Yes to the questions: the
// program starts the installer's updater and closes. A message box after
// that closes the window too.

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "core/AppConfig.h"
#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/DialogPoslog.h"
#include "framework/MessageBox.h"
#include "framework/SelectableTableView.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "library/DialogLoadLayout.h"
#include "library/DialogSaveLayout.h"
#include "storage/DatabaseManager.h"
#include "storage/ModelFolderTree.h"
#include "storage/TreeModel.h"
#include "transmitter/AbstractFileWorker.h"
#include "transmitter/FileOperation.h"
#include "views/DataTableModel.h"
#include "views/WidgetDataTable.h"
#include "wizard/AppsManager.h"
#include "wizard/TransmitterWizard.h"
#include "wizard/WorkerProgressPage.h"

#include <QAction>
#include <QApplication>
#include <QCommandLinkButton>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

void testReport(const QString& line)
{
    std::fprintf(stderr, "voltrim-test: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

// Save prompts are answered with a file in exportFolder when it is set;
// questions with Yes when yes is set; every other prompt is declined, the
// close's question about unsaved logs with Discard, so that the window closes.
void answerPromptsForTest(const QString& exportFolder, bool yes)
{
    UserPrompt::setHandler([exportFolder, yes](const UserPrompt::Request& request) {
        testReport(QStringLiteral("prompt %1 %2 | %3").arg(request.kind).arg(request.title, request.text));
        UserPrompt::Reply reply;
        if (yes) {
            reply.accepted = request.kind == UserPrompt::Question;
            if (!reply.accepted)
                QTimer::singleShot(0, qApp, &QApplication::closeAllWindows);
        }
        if (request.kind == UserPrompt::MessageBox && request.box
            && request.box->button(QMessageBox::Discard))
            reply.button = QMessageBox::Discard;
        if (request.kind == UserPrompt::SaveFile && !exportFolder.isEmpty()) {
            const bool excel = request.text.contains(QLatin1String("*.xlsx"));
            reply.accepted = true;
            reply.text = QDir(exportFolder)
                             .filePath(excel ? QStringLiteral("table.xlsx") : QStringLiteral("table.csv"));
        }
        return reply;
    });
}

void playAndCloseForTest(MainWindow& window)
{
    auto lastTime = std::make_shared<long>(-1);
    // The end of playback hides the time cursor.
    QObject::connect(window.widgetManager(), &WidgetManager::mouseOverTimestampRequest, &window,
        [&window, lastTime](long timestamp, bool) {
            if (timestamp >= 0) {
                *lastTime = timestamp;
            } else if (*lastTime >= 0) {
                testReport(QStringLiteral("played to %1 ms").arg(*lastTime));
                window.close();
            }
        });
    QTimer::singleShot(0, &window, [&window] {
        QAction* play = window.findChild<QAction*>(QStringLiteral("actionPlay_Pause"));
        if (play->isEnabled()) {
            const double rate = qEnvironmentVariable("VOLTRIM_TEST_RATE").toDouble();
            if (rate > 0)
                window.findChild<QDoubleSpinBox*>(QStringLiteral("rateBox"))->setValue(rate);
            play->trigger();
            return;
        }
        testReport(QStringLiteral("nothing to play"));
        window.close();
    });
}

QPushButton* buttonOf(const QWidget* window, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void pressButton(const QWidget* window, const QString& text)
{
    if (QPushButton* button = buttonOf(window, text)) {
        button->click();
        return;
    }
    testReport(QStringLiteral("no button %1").arg(text));
}

// The exports run off the window's thread and keep the table's export
// commands off until they end: each command is pressed once the last export
// has given them back.
void exportAndCloseForTest(MainWindow& window)
{
    QTimer::singleShot(0, &window, [&window] {
        const WidgetDataTable* table = window.findChild<WidgetDataTable*>();
        if (!table) {
            testReport(QStringLiteral("no data table"));
            window.close();
            return;
        }
        const DataTableModel* model = table->tableModel();
        testReport(QStringLiteral("table of %1 rows and %2 columns")
                       .arg(model->rowCount())
                       .arg(model->columnCount()));
        auto commands = std::make_shared<QStringList>(QStringList {
            WidgetDataTable::tr("Export to Excel..."), WidgetDataTable::tr("Export to CSV...") });
        auto* next = new QTimer(&window);
        next->setInterval(10);
        QObject::connect(next, &QTimer::timeout, &window, [&window, table, commands, next] {
            for (const QPushButton* button : table->findChildren<QPushButton*>()) {
                if (!button->isEnabled())
                    return;
            }
            if (!commands->isEmpty()) {
                pressButton(table, commands->takeFirst());
                return;
            }
            next->stop();
            testReport(QStringLiteral("exports done"));
            window.close();
        });
        next->start();
    });
}

bool diskListed()
{
    const Vector<Device> devices = AppConfig::instance().serial->devices();
    for (int i = 0; i < devices.count(); ++i) {
        if (devices[i].kind == Device::TransmitterDisk)
            return true;
    }
    return false;
}

bool saysDisconnected(const TransmitterWizard* wizard)
{
    const QString text = TransmitterWizard::tr(
        "The transmitter was disconnected. Nothing is written to it until it is connected again.");
    for (const QLabel* label : wizard->findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisible())
            return true;
    }
    return false;
}

// Looks every 50 ms; gives up after a minute.
void followDiskForTest(MainWindow& window)
{
    auto* timer = new QTimer(&window);
    auto clock = std::make_shared<QElapsedTimer>();
    auto wizard = std::make_shared<QPointer<TransmitterWizard>>();
    auto told = std::make_shared<bool>(false);
    clock->start();
    QObject::connect(timer, &QTimer::timeout, &window, [&window, timer, clock, wizard, told] {
        if (!*wizard && !*told) {
            if (!diskListed())
                return;
            window.findChild<QAction*>(QStringLiteral("actionTransmitter_Wizard"))->trigger();
            *wizard = window.findChild<TransmitterWizard*>();
            testReport(*wizard ? QStringLiteral("wizard open") : QStringLiteral("no wizard"));
            if (*wizard)
                return;
        } else if (*wizard && !*told && saysDisconnected(*wizard)) {
            *told = true;
            testReport(QStringLiteral("wizard says disconnected"));
        }
        const bool done = *told && !diskListed();
        if (!done && clock->elapsed() < 60000)
            return;
        testReport(done ? QStringLiteral("disk unlisted") : QStringLiteral("given up"));
        timer->stop();
        if (*wizard)
            (*wizard)->close();
        window.close();
    });
    timer->start(50);
}

QString dialogState(const DialogPoslog* dialog)
{
    const auto said = [](bool on, const char* yes, const char* no) { return QLatin1String(on ? yes : no); };
    return QStringLiteral("%1, %2, %3, %4")
        .arg(said(buttonOf(dialog, DeviceRecordsDialog::tr("Load"))->isEnabled(), "load on", "load off"),
            said(buttonOf(dialog, DialogPoslog::tr("Cancel"))->isVisible(), "cancel shown", "no cancel"),
            said(dialog->findChild<QProgressBar*>()->isVisible(), "progress shown", "no progress"),
            said(QApplication::overrideCursor(), "busy", "not busy"));
}

// Looks every 50 ms; gives up after a minute.
void importPoslogForTest(MainWindow& window, const QString& port)
{
    AppConfig::instance().setSerialPort(port);
    auto* timer = new QTimer(&window);
    auto clock = std::make_shared<QElapsedTimer>();
    auto step = std::make_shared<int>(0);
    clock->start();
    QObject::connect(timer, &QTimer::timeout, &window, [&window, timer, clock, step] {
        QAction* entry = window.findChild<QAction*>(QStringLiteral("actionPoslog_Import"));
        DialogPoslog* dialog = window.findChild<DialogPoslog*>();
        if (*step == 0 && entry->isEnabled()) {
            *step = 1;
            // The dialog runs an event loop of its own, in which this timer goes on.
            QTimer::singleShot(0, entry, &QAction::trigger);
        } else if (*step == 1 && dialog
            && dialog->findChild<SelectableTableView*>()->model()->rowCount() > 0) {
            *step = 2;
            dialog->findChild<SelectableTableView*>()->selectAllItems(true);
            buttonOf(dialog, DeviceRecordsDialog::tr("Load"))->click();
        } else if (*step == 2 && dialog && dialog->findChild<QProgressBar*>()->isVisible()) {
            *step = 3;
            testReport(QStringLiteral("poslog downloading"));
        } else if (*step == 3 && dialog && !buttonOf(dialog, DialogPoslog::tr("Cancel"))->isVisible()) {
            *step = 4;
            testReport(QStringLiteral("poslog download ended: %1; open log \"%2\"")
                           .arg(dialogState(dialog), window.telemetryData().package().name()));
        }
        if (*step < 4 && clock->elapsed() < 60000)
            return;
        if (*step < 4)
            testReport(QStringLiteral("given up"));
        timer->stop();
        if (dialog)
            dialog->close();
        window.close();
    });
    timer->start(50);
}

void closeAtEndOfInputForTest(MainWindow& window)
{
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &window);
    QObject::connect(input, &QSocketNotifier::activated, &window, [&window, input] {
        char bytes[256];
        if (::read(STDIN_FILENO, bytes, sizeof bytes) > 0)
            return;
        input->setEnabled(false);
        window.close();
    });
}

// Runs the event loop until done holds; false when it does not within a minute.
bool waitForTest(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000)
            return false;
        QEventLoop pause;
        QTimer::singleShot(20, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return true;
}

// Chooses the library's backup on the restore's selection page and recovers it.
WorkerProgressPage* recoverForTest(TransmitterWizard& wizard)
{
    auto* list = wizard.currentPage()->findChild<QTreeView*>();
    list->selectionModel()->setCurrentIndex(
        list->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    wizard.next();
    return qobject_cast<WorkerProgressPage*>(wizard.currentPage());
}

void restoreThroughAPulledDiskForTest(MainWindow& window, const QString& backup)
{
    QTimer::singleShot(0, &window, [&window, backup] {
        QFile archive(backup);
        const bool stored = archive.open(QIODevice::ReadOnly)
            && AppConfig::instance().database->insertBackup(677, QStringLiteral("pulled"), QString(),
                { QStringLiteral("Img"), QStringLiteral("Img/big.bin") }, archive.readAll());
        if (!stored || !waitForTest(diskListed)) {
            testReport(QStringLiteral("no backup or no disk"));
            window.close();
            return;
        }
        window.findChild<QAction*>(QStringLiteral("actionTransmitter_Wizard"))->trigger();
        QPointer<TransmitterWizard> wizard = window.findChild<TransmitterWizard*>();
        const QString disk = wizard->mountPath();
        const QString aside = disk + QStringLiteral(".out");
        wizard->page(TransmitterWizard::IntroPageId)->findChildren<QCommandLinkButton*>().at(2)->click();
        wizard->next();
        // In the restore's own thread, as its large file is to take its place.
        auto pulled = std::make_shared<bool>(false);
        FileOperation::setHook([disk, aside, pulled](const FileOperation& operation) {
            if (*pulled || operation.kind != FileOperation::Rename || operation.to != QLatin1String("Img/big.bin"))
                return FileOperation::Made;
            *pulled = QDir().rename(disk, aside);
            if (*pulled)
                testReport(QStringLiteral("disk pulled"));
            return EIO;
        });
        WorkerProgressPage* progress = recoverForTest(*wizard);
        if (waitForTest([&] { return wizard && saysDisconnected(wizard) && !progress->isRunning(); })) {
            testReport(QStringLiteral("wizard says disconnected"));
            FileOperation::setHook({});
            // The disk that went was still reached through the folder the
            // restore held: its new copy was taken back there at once, and
            // the file kept its old content.
            QFile kept(aside + QStringLiteral("/Img/big.bin"));
            if (!QFileInfo::exists(aside + QStringLiteral("/Img/big.bin.vtnew"))
                && kept.open(QIODevice::ReadOnly) && kept.readAll() == "old")
                testReport(QStringLiteral("new copy taken back on the disk that went"));
            if (QDir().rename(aside, disk))
                testReport(QStringLiteral("disk put back"));
        }
        const auto canGoBack = [&] {
            return wizard && !saysDisconnected(wizard) && wizard->button(QWizard::BackButton)->isEnabled();
        };
        if (waitForTest(canGoBack)) {
            testReport(QStringLiteral("wizard says connected"));
            wizard->button(QWizard::BackButton)->click();
            recoverForTest(*wizard);
            const int finish = wizard->pageIds().at(wizard->pageIds().indexOf(wizard->currentId()) + 1);
            testReport(waitForTest([&] { return wizard && wizard->currentId() == finish; })
                    ? QStringLiteral("restored")
                    : QStringLiteral("not restored"));
        }
        if (wizard)
            wizard->close();
        window.close();
    });
}

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QFileInfoList entries
        = QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (!(entry.isDir() ? copyFolder(entry.filePath(), target) : QFile::copy(entry.filePath(), target)))
            return false;
    }
    return true;
}

void uninstallAfterAnotherTransmitterCameForTest(MainWindow& window, const QString& server)
{
    AppConfig::instance().updateServer = server;
    auto wizard = std::make_shared<QPointer<TransmitterWizard>>();
    UserPrompt::setHandler([wizard](const UserPrompt::Request& request) {
        testReport(QStringLiteral("prompt %1 %2 | %3").arg(request.kind).arg(request.title, request.text));
        UserPrompt::Reply reply;
        if (request.kind != UserPrompt::Question || !*wizard)
            return reply;
        const QString disk = (*wizard)->mountPath();
        const TargetDisk first = (*wizard)->transmitter();
        // Another disk mounted in the first one's place, or a copy of the first put there.
        const QString image = qEnvironmentVariable("VOLTRIM_TEST_SWAP_IMAGE");
        const bool swapped = image.isEmpty() ? QDir().rename(disk, disk + QStringLiteral(".out"))
                && copyFolder(disk + QStringLiteral(".out"), disk)
                                             : QProcess::execute(QStringLiteral("umount"), { disk }) == 0
                && QProcess::execute(
                       QStringLiteral("mount"), { QStringLiteral("-o"), QStringLiteral("loop"), image, disk })
                    == 0;
        if (swapped)
            testReport(QStringLiteral("another transmitter put in place"));
        if (waitForTest([&] { return *wizard && !(*wizard)->transmitter().isSameTransmitter(first); }))
            testReport(QStringLiteral("wizard follows the other transmitter"));
        reply.accepted = true;
        return reply;
    });
    QTimer::singleShot(0, &window, [&window, wizard] {
        if (!waitForTest(diskListed)) {
            testReport(QStringLiteral("no disk"));
            window.close();
            return;
        }
        window.findChild<QAction*>(QStringLiteral("actionTransmitter_Wizard"))->trigger();
        *wizard = window.findChild<TransmitterWizard*>();
        (*wizard)->page(TransmitterWizard::IntroPageId)->findChildren<QCommandLinkButton*>().at(5)->click();
        auto* list = (*wizard)->currentPage()->findChild<QListView*>();
        QAbstractItemModel* apps = list ? list->model() : nullptr;
        const auto gauges = [apps] {
            for (int row = 0; apps && row < apps->rowCount(); ++row) {
                if (apps->index(row, 0).data().toString() == QLatin1String("Gauges"))
                    return apps->index(row, 0);
            }
            return QModelIndex();
        };
        if (!waitForTest([&] { return gauges().isValid(); })) {
            testReport(QStringLiteral("no Gauges"));
        } else {
            list->setCurrentIndex(gauges());
            pressButton((*wizard)->currentPage(), AppsManager::tr("Uninstall"));
            // The removal runs off the window's thread; its end is said in the status bar.
            auto* status = (*wizard)->findChild<QStatusBar*>();
            waitForTest([status] { return status->currentMessage().contains(QLatin1String("uninstall"), Qt::CaseInsensitive); });
            testReport(QStringLiteral("status: %1").arg(status->currentMessage()));
            const int intro = TransmitterWizard::IntroPageId;
            if (waitForTest([&] { return *wizard && (*wizard)->currentId() == intro; }))
                testReport(QStringLiteral("wizard started again"));
        }
        if (*wizard)
            (*wizard)->close();
        window.close();
    });
}

void writeAsideUnderALockForTest(MainWindow& window)
{
    UserPrompt::setHandler([](const UserPrompt::Request& request) {
        testReport(QStringLiteral("prompt %1 %2 | %3").arg(request.kind).arg(request.title, request.text));
        UserPrompt::Reply reply;
        reply.accepted = request.kind == UserPrompt::Question;
        return reply;
    });
    DatabaseManager* database = AppConfig::instance().database;
    ModelData glider;
    glider.name = QStringLiteral("Glider");
    int gliderId = 0;
    const bool seeded = database->insertLayout(QPixmap(), "{}", QStringLiteral("Saved one"), QString())
        && database->insertModel(glider, &gliderId)
        && database->treeModel()->insertItem(-1,
            new ModelFolderTree(0, true, gliderId, QStringLiteral("Evening"), QString(), QDateTime()),
            QModelIndex());
    testReport(seeded ? QStringLiteral("seeded") : QStringLiteral("not seeded"));
    const auto handAside = [&window, database] {
        window.findChild<QAction*>(QStringLiteral("actionSave_layout"))->trigger();
        auto* saving = window.findChild<DialogSaveLayout*>();
        saving->findChild<QLineEdit*>(QStringLiteral("layoutName"))->setText(QStringLiteral("Held four"));
        saving->accept();
        window.findChild<QAction*>(QStringLiteral("actionLoad_layout"))->trigger();
        auto* loading = window.findChild<DialogLoadLayout*>();
        auto* list = loading->findChild<QListWidget*>(QStringLiteral("layoutList"));
        list->setCurrentRow(0);
        pressButton(loading, DialogLoadLayout::tr("Delete layout"));
        TreeModel* tree = database->treeModel();
        tree->editAside(tree->index(0, 0), QStringLiteral("Morning"), &window, {});
        database->keepSensors({ SensorDefaults(9, 1, QStringLiteral("Volts"), QStringLiteral("V")) });
        testReport(QStringLiteral("handed aside"));
    };
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &window);
    QObject::connect(input, &QSocketNotifier::activated, &window, [&window, input, handAside] {
        char bytes[256];
        const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (count <= 0) {
            input->setEnabled(false);
            return;
        }
        for (const QByteArray& line : QByteArray(bytes, int(count)).split('\n')) {
            if (line == "go") {
                handAside();
            } else if (line == "close") {
                window.close();
            } else if (line == "stop") {
                for (QWidget* shown : QApplication::topLevelWidgets()) {
                    if (auto* box = dynamic_cast<MessageBox*>(shown); box && box->isVisible())
                        box->buttons().constFirst()->click();
                }
            }
        }
    });
    auto* watch = new QTimer(&window);
    QObject::connect(watch, &QTimer::timeout, &window, [watch] {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            auto* box = dynamic_cast<MessageBox*>(shown);
            if (box && box->isVisible() && box->windowTitle() == MainWindow::tr("Closing")) {
                testReport(QStringLiteral("waiting | %1").arg(box->boxText().plainText().simplified()));
                watch->stop();
            }
        }
    });
    watch->start(20);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString exportFolder = qEnvironmentVariable("VOLTRIM_TEST_EXPORT");
    const QString updateServer = qEnvironmentVariable("VOLTRIM_TEST_UPDATE_SERVER");
    answerPromptsForTest(exportFolder, !updateServer.isEmpty());
    return runProgram(app, [&exportFolder, &updateServer](MainWindow& window) {
        // The update check a while after the start reaches no server beyond this machine.
        AppConfig::instance().updateServer
            = updateServer.isEmpty() ? QStringLiteral("http://127.0.0.1:9/") : updateServer;
        if (!updateServer.isEmpty())
            QTimer::singleShot(0, &window, [&window] {
                window.findChild<QAction*>(QStringLiteral("actionCheck_for_updates"))->trigger();
            });
        else if (qEnvironmentVariableIsSet("VOLTRIM_TEST_UNINSTALL"))
            uninstallAfterAnotherTransmitterCameForTest(
                window, qEnvironmentVariable("VOLTRIM_TEST_UNINSTALL"));
        else if (qEnvironmentVariableIsSet("VOLTRIM_TEST_RESTORE"))
            restoreThroughAPulledDiskForTest(window, qEnvironmentVariable("VOLTRIM_TEST_RESTORE"));
        else if (qEnvironmentVariableIsSet("VOLTRIM_TEST_DISK"))
            followDiskForTest(window);
        else if (qEnvironmentVariableIsSet("VOLTRIM_TEST_POSLOG"))
            importPoslogForTest(window, qEnvironmentVariable("VOLTRIM_TEST_POSLOG"));
        else if (qEnvironmentVariableIsSet("VOLTRIM_TEST_ASIDE"))
            writeAsideUnderALockForTest(window);
        else if (qEnvironmentVariableIsSet("VOLTRIM_TEST_WAIT"))
            closeAtEndOfInputForTest(window);
        else if (exportFolder.isEmpty())
            playAndCloseForTest(window);
        else
            exportAndCloseForTest(window);
    });
}
