#include "core/AppConfig.h"
#include "core/Logger.h"
#include "core/ServerLine.h"
#include "core/ServiceHooks.h"
#include "devices/firmware/DeviceUpdater.h"
#include "devices/serial/SerialPortEnumerator.h"
#include "devicewindows/DialogUpdater.h"
#include "devicewindows/UpdatesModel.h"
#include "devicewindows/WidgetDeviceTree.h"
#include "framework/TextOnlyBrowser.h"
#include "simulator/BusSimulator.h"
#include "tests/core/TestFiles.h"
#include "tests/core/ThreadSchedule.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/devices/fixtures/UpdaterCatalogue.h"
#include "tests/framework/Prompts.h"
#include "tests/online/HostileHtml.h"
#include "tests/framework/HostileLines.h"
#include "tests/online/InstalledTextReader.h"
#include "tests/online/ProgramWatch.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPort>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace UpdaterCatalogue;

namespace {

bool waitFor(const std::function<bool()>& predicate, int timeoutMs = 10000)
{
    return BusSimulator::waitFor(predicate, timeoutMs);
}

// The worker the settings hand port choices to, as start-up installs it.
class TestServices : public ServiceHooks
{
public:
    QObject* serialWorker() const override { return AppConfig::instance().serial; }
    QString serialPortName() const override { return AppConfig::instance().serial->portName(); }
    bool serialPortPresent(const QString& name) const override
    {
        return SerialPortEnumerator::isPresent(name);
    }
    QString updateDatabase(const QVersionNumber&) const override { return QString(); }
};

UpdatingStatus makeStatus(int state, int error, const QString& message)
{
    UpdatingStatus status;
    status.state = state;
    status.error = error;
    status.message = message;
    return status;
}

} // namespace

// The firmware update dialog on a serial worker of its own, with the test
// boot loader on a pseudo-terminal and a catalogue written by the test.
class TestDialogUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void bcdVersionText_data();
    void bcdVersionText();
    void openingWithoutPortOrCatalogue();
    void programsTheChosenFirmware();
    void customFile();
    void portLostWhileAFileIsChosen();
    void stateTable_data();
    void stateTable();
    void progress_data();
    void progress();
    void overview();
    void overviewInCzech();
    void notesLoadNothingTheyName_data();
    void notesLoadNothingTheyName();
    void hostileNotesCostTheWindowLittle_data();
    void hostileNotesCostTheWindowLittle();
    void longNamesCostTheWindowLittle();
    void computedCatalogueIsRefused_data();
    void computedCatalogueIsRefused();
    void hostileCatalogueLinesStayText_data();
    void hostileCatalogueLinesStayText();
    void escapeEndsTheUpdateMode();
    void closingStopsAnUpdateUnderWay();
    void nextDeviceOnlyWithAPort();
    void portLostJustAfterUpdate();

private:
    void open(bool portOpen = true);
    QStringList logLines() const;
    QStringList listTexts() const;
    bool logged(const QString& text) const { return logLines().contains(text); }
    QStringList visibleOverviewNames() const;
    void showsTheGyroInPart(
        QTextBrowser* browser, const std::function<void()>& show, const QString& shown, int cut);

    TestServices services;
    // Reads the notes, as the program's services' reader does.
    InstalledTextReader reader;
    QTemporaryDir folder;
    std::unique_ptr<Logger> logger;
    std::unique_ptr<BootLoaderSimulator> simulator;
    std::unique_ptr<SerialWorkerThread> serial;
    QList<SerialPortEntry> ports;
    QPointer<DialogUpdater> dialog;
    QTextBrowser* statusText = nullptr;
    QListWidget* fwList = nullptr;
    QTextBrowser* descriptionText = nullptr;
    QPushButton* updateBtn = nullptr;
    QPushButton* selectBtn = nullptr;
    QPushButton* nextDevice = nullptr;
    QProgressBar* progressBar = nullptr;
};

void TestDialogUpdater::initTestCase()
{
    QVERIFY(folder.isValid());
    QVERIFY(QDir().mkpath(AppConfig::dataFolder()));
    AppConfig::instance().services = &services;
    SerialPortEnumerator::setProvider([this] { return ports; });
}

void TestDialogUpdater::cleanupTestCase()
{
    SerialPortEnumerator::setProvider({});
    AppConfig::instance().services = nullptr;
}

void TestDialogUpdater::init()
{
    QLocale::setDefault(QLocale(QLocale::English));
    QVERIFY(writeCatalogue(UpdatesDatabase::databasePath(), rows()));
    logger = std::make_unique<Logger>(folder.filePath("Application.log"));
    appLogger = logger.get();
}

void TestDialogUpdater::cleanup()
{
    delete dialog;
    if (serial)
        QVERIFY(serial->stop());
    serial.reset();
    AppConfig::instance().serial = nullptr;
    simulator.reset();
    appLogger = nullptr;
    logger.reset();
    QFile::remove(folder.filePath("Application.log"));
    QFile::remove(UpdatesDatabase::databasePath());
    QLocale::setDefault(QLocale(QLocale::English));
}

void TestDialogUpdater::open(bool portOpen)
{
    simulator = std::make_unique<BootLoaderSimulator>();
    QVERIFY(simulator->open());
    SerialPortEntry entry;
    QSerialPort naming;
    naming.setPortName(simulator->portName());
    entry.name = naming.portName();
    entry.description = QStringLiteral("Test boot loader");
    ports = { entry };
    serial = std::make_unique<SerialWorkerThread>();
    AppConfig::instance().serial = serial->worker();
    if (portOpen)
        QCOMPARE(serial->openPort(simulator->portName()), 0);
    dialog = new DialogUpdater;
    statusText = dialog->findChild<QTextBrowser*>("statusText");
    fwList = dialog->findChild<QListWidget*>("fwList");
    descriptionText = dialog->findChild<QTextBrowser*>("descriptionText");
    updateBtn = dialog->findChild<QPushButton*>("updateBtn");
    selectBtn = dialog->findChild<QPushButton*>("selectBtn");
    nextDevice = dialog->findChild<QPushButton*>("nextDevice");
    progressBar = dialog->findChild<QProgressBar*>("progressBar");
    QVERIFY(statusText && fwList && descriptionText && updateBtn && selectBtn && nextDevice && progressBar);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
}

// The log's lines without their time stamps, errors marked with "!".
QStringList TestDialogUpdater::logLines() const
{
    QStringList lines;
    const QStringList html = statusText->toHtml().split(QStringLiteral("<img src=\""));
    const QStringList plain = statusText->toPlainText().split(QLatin1Char('\n'));
    for (int i = 0; i < plain.size(); ++i) {
        const bool error
            = html.value(i + 1).startsWith(QLatin1String(":/Icons/Program/Resources/cancel16x16.png"));
        const QString text = plain[i].section(QStringLiteral(" | "), 1).trimmed();
        lines << (error ? QStringLiteral("!") : QString()) + text;
    }
    return lines;
}

QStringList TestDialogUpdater::listTexts() const
{
    QStringList texts;
    for (int row = 0; row < fwList->count(); ++row)
        texts << fwList->item(row)->text();
    return texts;
}

QStringList TestDialogUpdater::visibleOverviewNames() const
{
    auto* tree = dialog->findChild<QTreeView*>("updOverviewTreeView");
    QStringList names;
    for (int row = 0; row < tree->model()->rowCount(); ++row) {
        if (!tree->isRowHidden(row, QModelIndex()))
            names << tree->model()->index(row, UpdatesModel::NameColumn).data().toString() + " "
                    + tree->model()->index(row, UpdatesModel::VersionColumn).data().toString();
    }
    return names;
}

void TestDialogUpdater::bcdVersionText_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x0123") << 0x0123 << "1.23";
    QTest::newRow("0x1005") << 0x1005 << "10.05";
    QTest::newRow("0x0000") << 0x0000 << "0.00";
    QTest::newRow("0x9999") << 0x9999 << "99.99";
    QTest::newRow("0x0110") << 0x0110 << "1.10";
}

void TestDialogUpdater::bcdVersionText()
{
    QFETCH(int, version);
    QFETCH(QString, text);
    QCOMPARE(UpdatesModel::bcdVersionText(quint16(version)), text);
}

void TestDialogUpdater::openingWithoutPortOrCatalogue()
{
    QFile::remove(UpdatesDatabase::databasePath());
    open(false);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Device Updater"));
    // Without a catalogue the dialog says where it comes from.
    const QStringList missingCatalogue { "!The catalogue of device updates is missing",
        "Help > Check for updates downloads it from the update server. Without it, a firmware file can be "
        "chosen "
        "once a device is connected.",
        "Update server: https://update.corvex-rc.com/ (the \"Update-Server\" setting in config.jsn)" };
    QCOMPARE(logLines(), QStringList({ "Setting updater mode", "!Serial port closed" }) + missingCatalogue);
    QVERIFY(!fwList->isEnabled());
    QVERIFY(!updateBtn->isEnabled());
    QVERIFY(selectBtn->isHidden());
    QVERIFY(nextDevice->isHidden());
    QVERIFY(progressBar->isHidden());
    // Without a catalogue the overview stays empty.
    QCOMPARE(dialog->findChild<QTreeView*>("updOverviewTreeView")->model()->rowCount(), 0);

    // The port is chosen in the dialog: the worker opens it and the checks run again.
    auto* combo = dialog->findChild<QComboBox*>("comboSerial");
    QCOMPARE(combo->count(), 2);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // The boot loader may be found before the lines are looked at.
    QVERIFY(waitFor([&] { return logLines().size() >= 9; }));
    QCOMPARE(logLines().mid(5, 4), QStringList({ "Setting updater mode" }) + missingCatalogue);
    QCOMPARE(combo->currentIndex(), 1);
    // The boot loader is found.
    QVERIFY(waitFor([&] { return logged(QStringLiteral("Device detected")); }));
    QVERIFY(waitFor([&] { return logged(QStringLiteral("!Update not found")); }));
    QVERIFY(!fwList->isEnabled());
    QVERIFY(selectBtn->isVisible());

    // Every line reached the application log too, in plain text.
    const QString log = QString::fromUtf8(readFile(folder.filePath("Application.log")));
    QVERIFY2(log.contains(" | Updater ... Serial port closed\n"), qPrintable(log));
    QVERIFY2(log.contains(
                 " | Updater ... Connected: ID = [00012:00345], Firmware ver.: 1.02 (HW 1.23, BL 2.01)\n"),
        qPrintable(log));
}

void TestDialogUpdater::programsTheChosenFirmware()
{
    open();
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
    QCOMPARE(listTexts(), gyroList());
    QVERIFY(descriptionText->isEnabled());
    QVERIFY(selectBtn->isVisible());
    QVERIFY(!updateBtn->isEnabled());
    QCOMPARE(logLines().first(), QStringLiteral("Setting updater mode"));
    QVERIFY(logged(QStringLiteral("Device detected")));
    // Fault: the versions kept their padding blanks: "HW  1.23, BL  2.01".
    QVERIFY(logged(QStringLiteral("Connected: ID = [00012:00345], Firmware ver.: 1.02 (HW 1.23, BL 2.01)")));
    // Fault: the hardware id 0x0123 read "HW= 1.23", unlike the device
    // explorer's line for the same device.
    Device gyro;
    Device::init(gyro);
    gyro.id = 345u << 16 | 12u;
    gyro.hw = 0x0123;
    const QString explorerHardware
        = WidgetDeviceTree::infoText(gyro).section(QStringLiteral(", "), -1).simplified();
    QCOMPARE(explorerHardware, QStringLiteral("HW 1.23"));
    QVERIFY(statusText->toPlainText().contains(QLatin1Char('(') + explorerHardware + QLatin1Char(',')));

    fwList->setCurrentRow(0);
    QVERIFY(updateBtn->isEnabled());
    QVERIFY(waitFor([&] { return !descriptionText->toPlainText().isEmpty(); }));
    QCOMPARE(descriptionText->toPlainText(),
        QStringLiteral("Gyro 1.10 notes\n\nGyro 1.02 notes\n\nGyro 1.00 notes"));

    updateBtn->click();
    QVERIFY(!updateBtn->isEnabled());
    QVERIFY(!fwList->isEnabled());
    QVERIFY(selectBtn->isHidden());
    // Fault: the last line said "Update finished" without naming the version.
    QVERIFY(waitFor(
        [&] { return logged(QStringLiteral("Update finished: Gyro version 1.10 was programmed.")); }));
    QCOMPARE(simulator->flash(), gyro110());
    QVERIFY(nextDevice->isVisible());
    QCOMPARE(fwList->count(), 0);
    QVERIFY(descriptionText->toPlainText().isEmpty());
    QVERIFY(waitFor([&] { return progressBar->isHidden(); }));
    QCOMPARE(progressBar->value(), 100);

    // The next device: detected and listed again; the log keeps its lines.
    const int lines = logLines().size();
    nextDevice->click();
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
    QVERIFY(nextDevice->isHidden());
    QCOMPARE(logLines().size(), lines + 2);
    QCOMPARE(logLines().at(lines), QStringLiteral("Device detected"));

    // "Clear text" empties the log.
    dialog->findChild<QPushButton*>("btnDeleteText")->click();
    QVERIFY(statusText->toPlainText().isEmpty());
}

void TestDialogUpdater::customFile()
{
    const QString path = folder.filePath("gyro.bin");
    QVERIFY(writeFile(path, BootLoaderSimulator::image(gyro102())));
    AppConfig::instance().openDir = folder.path();
    open();
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
    Prompts prompts;

    fwList->setCurrentRow(1);
    prompts.queue(true, path);
    selectBtn->click();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].kind, UserPrompt::OpenFile);
    QCOMPARE(prompts.asked[0].title, QStringLiteral("Open update file"));
    QCOMPARE(prompts.asked[0].proposal, folder.path());
    QCOMPARE(prompts.asked[0].text, QStringLiteral("Binary files (*.bin)"));
    QVERIFY(fwList->selectedItems().isEmpty());
    QCOMPARE(descriptionText->toPlainText(),
        QStringLiteral("Custom update file. Press Update to start the update."));
    QVERIFY(updateBtn->isEnabled());

    // Fault: after a cancelled file dialog "Update" stayed enabled with nothing to program.
    prompts.queue(false);
    selectBtn->click();
    QCOMPARE(prompts.asked.size(), 2);
    QVERIFY(!updateBtn->isEnabled());
    QVERIFY(descriptionText->toPlainText().isEmpty());

    // An entry chosen after a file: the entry is programmed.
    prompts.queue(true, path);
    selectBtn->click();
    fwList->setCurrentRow(1);
    QVERIFY(updateBtn->isEnabled());
    updateBtn->click();
    QVERIFY(waitFor(
        [&] { return logged(QStringLiteral("Update finished: Gyro version 1.02 was programmed.")); }));
    QCOMPARE(simulator->flash(), gyro102());
    // Every record of the entry's image went out, in order, each once (a
    // record sent again after a late reply is the same record).
    QCOMPARE(simulator->programmedRecords(),
        BootLoaderSimulator::recordBodies(BootLoaderSimulator::image(gyro102())));

    // The file alone.
    simulator->clearRecords();
    nextDevice->click();
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
    prompts.queue(true, folder.filePath("gyro.bin"));
    QVERIFY(writeFile(path, BootLoaderSimulator::image(gyro110())));
    selectBtn->click();
    // Fault: a file's head was read for a hardware mark that only our own
    // files carried. Nothing in a file says which device it is for: the user
    // confirms it for the device that is connected, or nothing happens.
    prompts.queue(false);
    updateBtn->click();
    QCOMPARE(prompts.asked.size(), 5);
    const Prompts::Asked confirmation = prompts.asked.last();
    QCOMPARE(confirmation.kind, UserPrompt::Question);
    QCOMPARE(confirmation.title, QStringLiteral("Update from a file"));
    const QString asked = QTextDocumentFragment::fromHtml(confirmation.text).toPlainText();
    // Fault: the hardware id 0x0123 read "hardware 1.23", unlike the device
    // explorer's line for the same device, which is given whole.
    for (const char* part : { "Program the file gyro.bin",
             "Connected device: ID: [00012:00345], Version 1.02, HW 1.23.", "cannot be checked" })
        QVERIFY2(asked.contains(QLatin1String(part)), qPrintable(asked));
    QVERIFY(updateBtn->isEnabled());
    QVERIFY(fwList->isEnabled());
    QVERIFY(simulator->programmingBodies().isEmpty());
    prompts.queue(true);
    updateBtn->click();
    QVERIFY(!fwList->isEnabled());
    QVERIFY(waitFor(
        [&] { return logged(QStringLiteral("Update finished: the file gyro.bin was programmed.")); }));
    QCOMPARE(simulator->flash(), gyro110());
    QCOMPARE(prompts.unexpected, 0);
}

// Fault: with "Select a file..." open the port went; "Update" was enabled
// once the file was picked, and pressing it greyed the dialog out for good
// (the request went to a link without a port).
void TestDialogUpdater::portLostWhileAFileIsChosen()
{
    const QString path = folder.filePath("gyro.bin");
    QVERIFY(writeFile(path, BootLoaderSimulator::image(gyro102())));
    open();
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
    Prompts prompts;
    prompts.queue(true, path);
    prompts.whileAsked = [&](const Prompts::Asked&) {
        simulator->close();
        waitFor([&] { return logLines().last() == QLatin1String("!Serial port closed"); });
    };
    selectBtn->click();
    prompts.whileAsked = {};
    QCOMPARE(logLines().last(),
        QStringLiteral(
            "!No device answers in its boot loader: connect the device, then choose the file again."));
    QVERIFY(!updateBtn->isEnabled());
    QVERIFY(!fwList->isEnabled());
    QVERIFY(selectBtn->isHidden());

    // A request that reaches the updater all the same ends with a message,
    // and the dialog stays usable: the port can be chosen again.
    QMetaObject::invokeMethod(
        AppConfig::instance().serial->deviceManager(0), "requestDeviceUpdate", Q_ARG(QString, path));
    QVERIFY(waitFor([&] {
        return logged(QStringLiteral("!No device answers in its boot loader. Nothing was programmed."));
    }));
    QVERIFY(dialog->isEnabled());
    QVERIFY(dialog->findChild<QComboBox*>("comboSerial")->isEnabled());
    QVERIFY(simulator->programmingBodies().isEmpty());
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.unexpected, 0);
}

void TestDialogUpdater::stateTable_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("controls");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("line");

    QTest::newRow("connected") << 2 << 0 << true << true << false << true << "connected";
    QTest::newRow("finished") << 5 << 0 << false << false << true << false << "finished";
    QTest::newRow("disconnected") << 6 << 1 << false << false << false << false << "!disconnected";
    QTest::newRow("connecting") << 0 << 0 << false << false << false << true << "connecting";
    QTest::newRow("detected") << 1 << 0 << false << false << false << true << "detected";
    QTest::newRow("programming") << 3 << 0 << false << false << false << true << "programming";
    // Only the flag 1 is a failure.
    QTest::newRow("error flag 2") << 6 << 2 << false << false << false << false << "disconnected";
}

void TestDialogUpdater::stateTable()
{
    QFETCH(int, state);
    QFETCH(int, error);
    QFETCH(bool, controls);
    QFETCH(bool, select);
    QFETCH(bool, next);
    QFETCH(bool, kept);
    QFETCH(QString, line);
    open();
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
    fwList->setCurrentRow(0);
    QVERIFY(waitFor([&] { return !descriptionText->toPlainText().isEmpty(); }));
    // A finished status first, so that "Next device..." must go away again.
    dialog->statusChanged(makeStatus(5, 0, "before"));
    QVERIFY(nextDevice->isVisible());
    // As the updater does: the next device is announced, then its firmware listed.
    dialog->statusChanged(makeStatus(2, 0, "again"));
    dialog->setFirmwares(gyroList());
    fwList->setCurrentRow(0);
    QVERIFY(waitFor([&] { return !descriptionText->toPlainText().isEmpty(); }));

    dialog->statusChanged(makeStatus(state, error, line.mid(line.startsWith('!') ? 1 : 0)));
    QCOMPARE(logLines().last(), line);
    QCOMPARE(fwList->isEnabled(), controls);
    QCOMPARE(descriptionText->isEnabled(), controls);
    QCOMPARE(updateBtn->isEnabled(), controls);
    QCOMPARE(selectBtn->isVisible(), select);
    QCOMPARE(nextDevice->isVisible(), next);
    QCOMPARE(fwList->count(), kept ? 4 : 0);
    QCOMPARE(descriptionText->toPlainText().isEmpty(), !kept);
}

void TestDialogUpdater::progress_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("100") << 100 << false;
    QTest::newRow("0") << 0 << true;
    QTest::newRow("42") << 42 << true;
    QTest::newRow("-1") << -1 << true;
}

void TestDialogUpdater::progress()
{
    QFETCH(int, value);
    QFETCH(bool, shown);
    open();
    dialog->updateProgress(value);
    QCOMPARE(progressBar->isVisible(), shown);
    if (value >= 0)
        QCOMPARE(progressBar->value(), value);
}

void TestDialogUpdater::overview()
{
    open();
    auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
    QCOMPARE(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(1);
    auto* tree = dialog->findChild<QTreeView*>("updOverviewTreeView");
    auto* notes = dialog->findChild<QTextBrowser*>("updOverviewTextBrowser");
    auto* filter = dialog->findChild<QLineEdit*>("filterLineEdit");
    // The introduction is the text, never a row; names in order, each with its newest version.
    QCOMPARE(visibleOverviewNames(), QStringList({ "Gyro 1.10", "Gyro Pro 1.05", "Vario 3.00" }));
    QTRY_COMPARE(notes->toPlainText(), QStringLiteral("Choose a device"));
    QVERIFY(tree->isColumnHidden(UpdatesModel::HardwareColumn));
    QVERIFY(tree->isColumnHidden(UpdatesModel::LocalNotesColumn));
    QVERIFY(tree->isColumnHidden(UpdatesModel::EnglishNotesColumn));
    QCOMPARE(tree->model()->headerData(UpdatesModel::NameColumn, Qt::Horizontal).toString(),
        QStringLiteral("Name"));
    QCOMPARE(tree->model()->headerData(UpdatesModel::VersionColumn, Qt::Horizontal).toString(),
        QStringLiteral("Version"));

    // The notes of all versions, newest first.
    tree->setCurrentIndex(tree->model()->index(0, UpdatesModel::NameColumn));
    QTRY_COMPARE(notes->toPlainText(), QStringLiteral("Gyro 1.10 notes Gyro 1.02 notes Gyro 1.00 notes"));

    // Sorting by version orders the versions by value.
    tree->sortByColumn(UpdatesModel::VersionColumn, Qt::DescendingOrder);
    QCOMPARE(visibleOverviewNames(), QStringList({ "Vario 3.00", "Gyro 1.10", "Gyro Pro 1.05" }));

    // Wildcards; the introduction stays hidden even where its name matches.
    filter->setText("*o*");
    QCOMPARE(visibleOverviewNames(), QStringList({ "Vario 3.00", "Gyro 1.10", "Gyro Pro 1.05" }));
    filter->setText("g?RO p*");
    QCOMPARE(visibleOverviewNames(), QStringList({ "Gyro Pro 1.05" }));
    filter->setText("x*");
    QCOMPARE(visibleOverviewNames(), QStringList());
    dialog->findChild<QPushButton*>("btnClearFilter")->click();
    QCOMPARE(filter->text(), QString());
    QCOMPARE(visibleOverviewNames().size(), 3);
    QTRY_COMPARE(notes->toPlainText(), QStringLiteral("Choose a device"));
}

void TestDialogUpdater::overviewInCzech()
{
    QLocale::setDefault(QLocale(QLocale::Czech));
    QVector<CatalogueRow> czech = rows();
    czech[1].desc_cz = QStringLiteral("Gyro 1.02 cz");
    QVERIFY(writeCatalogue(UpdatesDatabase::databasePath(), czech));
    open();
    auto* tree = dialog->findChild<QTreeView*>("updOverviewTreeView");
    auto* notes = dialog->findChild<QTextBrowser*>("updOverviewTextBrowser");
    const auto choose = [tree](const QString& name) {
        const QModelIndexList found = tree->model()->match(
            tree->model()->index(0, UpdatesModel::NameColumn), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        tree->setCurrentIndex(found.first());
    };
    // Blank Czech notes give the English ones.
    choose("Vario");
    QTRY_COMPARE(notes->toPlainText(), QStringLiteral("Vario 3.00 notes"));
    choose("Gyro");
    QTRY_COMPARE(notes->toPlainText().simplified(), QStringLiteral("Gyro 1.02 cz"));
}

// The catalogue's notes are HTML from the update server: the viewer loaded
// the pictures they named itself, decoding a data: address in the window's
// thread at any size and reading any local file, /dev/zero without end.
void TestDialogUpdater::notesLoadNothingTheyName_data()
{
    QTest::addColumn<QString>("source");
    const QString local = folder.filePath(QStringLiteral("local.png"));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(local));
    QImage large(3000, 3000, QImage::Format_RGB32);
    large.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(large.save(&buffer, "PNG"));
    QTest::newRow("data address of a large png")
        << QString::fromLatin1("data:image/png;base64," + png.toBase64());
    QTest::newRow("data address of a large svg") << QString::fromLatin1("data:image/svg+xml;base64,"
        + QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\"/>")
              .toBase64());
    QTest::newRow("local file address") << QUrl::fromLocalFile(local).toString();
    QTest::newRow("local path") << local;
    QTest::newRow("device without end") << QStringLiteral("/dev/zero");
}

void TestDialogUpdater::notesLoadNothingTheyName()
{
    QFETCH(QString, source);
    QVector<CatalogueRow> catalogue = rows();
    catalogue[0].desc_en = QStringLiteral("<p>Choose a device</p><p><img src=\"%1\"></p>").arg(source);
    QVERIFY(writeCatalogue(UpdatesDatabase::databasePath(), catalogue));
    open();
    auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
    tabs->setCurrentIndex(1);
    auto* notes = dialog->findChild<QTextBrowser*>("updOverviewTextBrowser");
    QTRY_VERIFY(notes->toPlainText().startsWith(QStringLiteral("Choose a device")));
    // Laid out and drawn, the notes ask for what they show.
    notes->document()->size();
    notes->repaint();
    const QVariant loaded = notes->document()->resource(QTextDocument::ImageResource, QUrl(source));
    QVERIFY2(loaded == TextOnlyBrowser::placeholder(QTextDocument::ImageResource), loaded.typeName());
}

void TestDialogUpdater::hostileNotesCostTheWindowLittle_data()
{
    QTest::addColumn<bool>("chosen");
    hostile::addHostileColumns();
    for (const hostile::Shape& shape : hostile::shapes()) {
        QTest::addRow("overview: %s", shape.name) << false << shape.html << shape.shown << shape.cut;
        // Fault: the description of the firmware chosen to program reached
        // the layout as the catalogue wrote it.
        QTest::addRow("chosen: %s", shape.name) << true << shape.html << shape.shown << shape.cut;
    }
}

// The notes of a device, in the overview or for the firmware chosen, are
// shown in part, not after the minutes or the crash that the layout took.
void TestDialogUpdater::hostileNotesCostTheWindowLittle()
{
    QFETCH(bool, chosen);
    QFETCH(QString, html);
    QFETCH(QString, shown);
    QFETCH(int, cut);
    QVector<CatalogueRow> catalogue = rows();
    catalogue[1].desc_en = html;
    QVERIFY(writeCatalogue(UpdatesDatabase::databasePath(), catalogue));
    open();
    if (chosen) {
        QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
        showsTheGyroInPart(
            descriptionText, [&] { fwList->setCurrentRow(0); }, shown, cut);
        return;
    }
    auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
    tabs->setCurrentIndex(1);
    auto* tree = dialog->findChild<QTreeView*>("updOverviewTreeView");
    auto* notes = dialog->findChild<QTextBrowser*>("updOverviewTextBrowser");
    const QModelIndexList gyro = tree->model()->match(tree->model()->index(0, UpdatesModel::NameColumn),
        Qt::DisplayRole, QStringLiteral("Gyro"), 1, Qt::MatchExactly);
    QVERIFY(!gyro.isEmpty());
    QTRY_COMPARE(notes->toPlainText(), QStringLiteral("Choose a device"));
    showsTheGyroInPart(
        notes, [&] { tree->setCurrentIndex(gyro.first()); }, shown, cut);
}

// What show makes browser show of the gyro's notes, the first of them its
// newest version's, holds shown and the line that tells the cut, and the
// window's event loop is never held up for longer than a user would notice
// on a busy machine (ProgramWatch).
void TestDialogUpdater::showsTheGyroInPart(
    QTextBrowser* browser, const std::function<void()>& show, const QString& shown, int cut)
{
    const ProgramWatch watch;
    show();
    QTRY_VERIFY_WITH_TIMEOUT(browser->toPlainText().startsWith(QLatin1String("Gyro 1.10 notes")), 20000);
    browser->repaint();
    QTest::qWait(50);
    const QString text = browser->toPlainText();
    QVERIFY2(text.contains(shown), qPrintable(text.left(300)));
    QVERIFY2(text.contains(hostile::toldOf(cut, ServerText::Notes)), qPrintable(text.right(300)));
    QVERIFY2(watch.longestPauseMs() <= ProgramWatch::MaxPauseMs, qPrintable(watch.describe()));
}

// Fault: a device's name of any length in the catalogue was shown on one line
// of the overview and of the firmware list, which clusters of marks held for seconds.
void TestDialogUpdater::longNamesCostTheWindowLittle()
{
    const QString huge = hostile::markClusters(100000, 999);
    QVector<CatalogueRow> catalogue = rows();
    for (CatalogueRow& row : catalogue) {
        if (row.name == QLatin1String("Gyro"))
            row.name = huge;
    }
    QVERIFY(writeCatalogue(UpdatesDatabase::databasePath(), catalogue));
    open();
    const ProgramWatch watch;
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
    const QString shown = ServerLine(huge).text();
    QVERIFY2(listTexts().first().startsWith(QStringLiteral("1. ") + shown.left(10)),
        qPrintable(listTexts().first()));
    QVERIFY(listTexts().first().size() <= ServerLine::Characters + 1);
    auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
    tabs->setCurrentIndex(1);
    dialog->repaint();
    QTest::qWait(50);
    QVERIFY2(visibleOverviewNames().contains(shown + QStringLiteral(" 1.10")),
        qPrintable(visibleOverviewNames().join('|')));
    QVERIFY2(watch.longestPauseMs() <= ProgramWatch::MaxPauseMs, qPrintable(watch.describe()));
}

void TestDialogUpdater::computedCatalogueIsRefused_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("reason");
    for (const ComputedCatalogue& catalogue : computedCatalogues())
        QTest::newRow(catalogue.shape) << catalogue.statements << catalogue.reason;
}

// Fault: the overview queried the catalogue as the file declared itself: a
// notes column that the file computes held the window's thread for seconds
// as it opened, and the program's memory rose by hundreds of MB. The window
// opens at once and says why nothing of the catalogue is shown.
void TestDialogUpdater::computedCatalogueIsRefused()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, reason);
    QVERIFY(alterCatalogue(UpdatesDatabase::databasePath(), statements));
    const ProgramWatch watch;
    const ThreadSchedule thread;
    const qint64 start = thread.runningNs();
    open();
    const qint64 openingMs = (thread.runningNs() - start) / 1000000;
    QVERIFY2(openingMs < 1000, qPrintable(QString::number(openingMs)));
    const QString refusal = QStringLiteral("!The firmware catalogue %1 is refused: %2.")
                                .arg(UpdatesDatabase::databasePath(), reason);
    QVERIFY2(logLines().contains(refusal), qPrintable(logLines().join(QLatin1Char('\n'))));
    QCOMPARE(dialog->findChild<QTreeView*>("updOverviewTreeView")->model()->rowCount(), 0);
    // The device answers; nothing of the catalogue is offered for it.
    QVERIFY(waitFor([&] { return logged(QStringLiteral("!Update not found")); }));
    QVERIFY(!fwList->isEnabled());
    QVERIFY2(watch.peakGrowthMiB() <= ProgramWatch::MaxGrowthMiB, qPrintable(watch.describe()));
    QVERIFY(QFile::exists(UpdatesDatabase::databasePath()));
}

void TestDialogUpdater::escapeEndsTheUpdateMode()
{
    open();
    QVERIFY(waitFor([&] { return simulator->lineSpeed() == 38400; }));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    // Back to the bus.
    QVERIFY(waitFor([&] { return simulator->lineSpeed() == 125000; }));
}

// Fault: closing the dialog could not end an exchange that the boot loader
// held up; the update went on, record after record, with the dialog gone.
void TestDialogUpdater::closingStopsAnUpdateUnderWay()
{
    open();
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
    // The program's waits: neither the pauses in the noise nor the exchange's
    // limit may end the exchange before the dialog closes.
    setWorkerTiming(serial->worker(), ProtocolTiming());
    simulator->clearRecords();
    simulator->setFault(BootLoaderSimulator::Dribble);
    fwList->setCurrentRow(0);
    updateBtn->click();
    QVERIFY(waitFor([&] { return simulator->dribbling(); }));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(waitFor([&] { return simulator->lineSpeed() == 125000; }, 30000));
    // The exchange under way ended there: its record went out once, and no other followed.
    QCOMPARE(simulator->programmingBodies().size(), 1);
}

// Fault: a port lost just after "Update" was told as "Device Disconnected",
// then "Setting updater mode", as if the mode were set anew without a port.
void TestDialogUpdater::portLostJustAfterUpdate()
{
    open();
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
    // The program's waits: on a busy machine the short ones of the tests
    // ran out before the stand-in had gone, and the device was taken for silent.
    setWorkerTiming(serial->worker(), ProtocolTiming());
    fwList->setCurrentRow(0);
    const int lines = logLines().size();
    // Held between two passes, so that the stand-in goes at the check of
    // the device that the update begins with.
    whileThreadHeld(serial->worker(), [&] {
        simulator->setFault(BootLoaderSimulator::Unplug, 1, 0);
        updateBtn->click();
    });
    QVERIFY(waitFor([&] { return logLines().size() >= lines + 2; }, 15000));
    QCOMPARE(logLines().mid(lines).join(QLatin1Char('\n')),
        QStringLiteral("!The serial port was lost before programming began. Nothing was programmed.\n"
                       "!Serial port closed"));
    QVERIFY(simulator->programmingBodies().isEmpty());
    QVERIFY(!updateBtn->isEnabled());
    QVERIFY(!nextDevice->isEnabled());
    QVERIFY(dialog->findChild<QComboBox*>("comboSerial")->isEnabled());
}

// Fault: "Next device..." stayed enabled without a port, and pressing it
// left the dialog waiting for a device that could not answer, without a word.
void TestDialogUpdater::nextDeviceOnlyWithAPort()
{
    open();
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
    fwList->setCurrentRow(0);
    updateBtn->click();
    QVERIFY(waitFor(
        [&] { return logged(QStringLiteral("Update finished: Gyro version 1.10 was programmed.")); }));
    QVERIFY(nextDevice->isVisible());
    QVERIFY(nextDevice->isEnabled());

    AppConfig::instance().setSerialPort(QString());
    QVERIFY(waitFor([&] { return !nextDevice->isEnabled(); }));
    QVERIFY(nextDevice->isVisible());
    // A press that comes all the same is refused at once, in words.
    const int lines = logLines().size();
    dialog->on_nextDevice_clicked();
    QCOMPARE(logLines().mid(lines), QStringList({ "!Serial port closed" }));

    // The port opens again: the updater looks for the device on its own, and "Next device..." may go on.
    AppConfig::instance().setSerialPort(simulator->portName());
    QVERIFY(waitFor([&] { return nextDevice->isEnabled(); }));
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
}

QTEST_MAIN(TestDialogUpdater)
void TestDialogUpdater::hostileCatalogueLinesStayText_data()
{
    hostile::addLineRows({ "name", "notes of every row" });
}

// Fault: the notes of the overview's first row reached the tree's hidden
// columns, laid out whole as one line as the dialog opened (32 s for 6 MB),
// and the line that says what was programmed named the firmware whole.
// Each line of the catalogue, in each hostile shape, from the dialog's
// opening through the overview, the firmware list and the programming.
void TestDialogUpdater::hostileCatalogueLinesStayText()
{
    QFETCH(QString, field);
    QFETCH(int, shape);
    Prompts prompts;
    hostile::Sweep sweep(prompts, shape);
    QVERIFY(sweep.isWatching());
    const QString hostileText = sweep.text;
    QVector<CatalogueRow> catalogue = rows();
    for (CatalogueRow& row : catalogue) {
        if (field == QLatin1String("name"))
            row.name = hostileText;
        else
            row.desc_en = hostileText;
    }
    QVERIFY(writeCatalogue(UpdatesDatabase::databasePath(), catalogue));
    const ProgramWatch watch;
    open();
    dialog->show();
    auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
    tabs->setCurrentIndex(1);
    auto* tree = dialog->findChild<QTreeView*>("updOverviewTreeView");
    tree->setCurrentIndex(tree->model()->index(0, UpdatesModel::NameColumn));
    dialog->repaint();
    tabs->setCurrentIndex(0);
    QVERIFY(waitFor([&] { return fwList->isEnabled(); }));
    fwList->setCurrentRow(0);
    dialog->repaint();
    updateBtn->click();
    QVERIFY(waitFor([&] { return nextDevice->isVisible(); }));
    dialog->repaint();

    QVERIFY2(!sweep.fileOpened(), "a window read the file a server's line names");
    sweep.look();
    QVERIFY2(sweep.past.isEmpty(), qPrintable(sweep.past.join(QLatin1String(", "))));
    QVERIFY2(watch.longestPauseMs() < ProgramWatch::MaxPauseMs, qPrintable(watch.describe()));
    const QString programmed = logLines().last();
    QVERIFY2(programmed.startsWith(QLatin1String("Update finished: ")), qPrintable(programmed.left(200)));
    QVERIFY(programmed.size() < 400);
}

#include "tst_dialogupdater.moc"
