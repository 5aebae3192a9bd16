/*
 * Drives a firmware update from the user's side and shows the catalogue of firmware beside it.
 * Commands go to the serial worker by invokeMethod, and its statuses, firmware lists and progress
 * come back as signals. statusChanged decides from each status whether a device answers; that
 * flag, together with a chosen list entry or file, governs whether the update can be started. The
 * port closing or opening resets the flag, so a new status has to set it again. Closing the window
 * cancels a running update before it asks the worker to leave the update mode.
 */
#include "devicewindows/DialogUpdater.h"

#include "core/AppConfig.h"
#include "core/Logger.h"
#include "devices/firmware/DeviceUpdater.h"
#include "devices/firmware/UpdatesDatabase.h"
#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/UpdatesModel.h"
#include "devicewindows/WidgetDeviceTree.h"
#include "framework/SerialComboBox.h"
#include "framework/UserPrompt.h"
#include "online/ServerText.h"
#include "online/UpdateServer.h"
#include "ui_DialogUpdater.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTextDocumentFragment>

namespace {

// Both images are used by appendStatus to mark a line as information or as an error.
const char* const statusIcon = ":/Icons/Program/Resources/help16x16.png";
const char* const errorIcon = ":/Icons/Program/Resources/cancel16x16.png";
// The hardware id of the catalogue's introduction entry.
constexpr int introductionId = 0;
constexpr int nameColumnWidth = 170;

} // namespace

DialogUpdater::DialogUpdater(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_DialogUpdater)
    , serial(AppConfig::instance().serial)
    , updater(qobject_cast<DeviceUpdater*>(serial->deviceManager(0)))
{
    // Qt registers resources held in a static library only when asked this way. It has to happen
    // before setupUi and the later code that reads paths starting with ":".
    Q_INIT_RESOURCE(devicewindows);
    Q_INIT_RESOURCE(framework);
    // setupUi also connects slots named on_object_signal to the form's objects. Renaming such a
    // slot or its object breaks the connection without a compile error.
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QMetaObject::invokeMethod(serial, "setUpdateMode", Qt::QueuedConnection, Q_ARG(bool, true));
    connect(updater, &DeviceUpdater::updatingStatusChanged, this, &DialogUpdater::statusChanged);
    connect(updater, &DeviceUpdater::detectedFirmwares, this, &DialogUpdater::setFirmwares);
    connect(updater, &DeviceUpdater::detectedUpdateInfo, this, &DialogUpdater::detectedUpdateInfo);
    connect(serial, &SerialPortWrapper::percentageChanged, this, &DialogUpdater::updateProgress);

    ui->statusText->clear();
    ui->fwList->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->fwList->setEnabled(false);
    ui->descriptionText->setEnabled(false);
    ui->updateBtn->setEnabled(false);
    ui->progressBar->hide();
    ui->nextDevice->hide();
    // The button's enabled state follows the port, while its visibility follows the updater's
    // status; both must hold before it can be pressed.
    ui->nextDevice->setEnabled(serial->isPortOpen());
    ui->splitter->setStretchFactor(0, 0);
    // Extra width goes to the second pane only; the first keeps its size when the window grows.
    ui->splitter->setStretchFactor(1, 1);
    ui->splitter->setStyleSheet(
        QStringLiteral("QSplitter::handle { background-color: rgba(255, 255, 255, 0); }"));

    checkReady();

    fillSerialPortCombo(ui->comboSerial);
    connect(serial, &SerialPortWrapper::portOpenedStatus, this, &DialogUpdater::on_portOpened);
    // activated fires for the user's choice only, so refilling the combo box in on_portOpened does
    // not set the port again.
    connect(ui->comboSerial, QOverload<int>::of(&QComboBox::activated), this, &DialogUpdater::portChosen);

    buildOverview();

    ui->selectBtn->hide();

    // This one rule serves when the style sheet below cannot be opened. When it can,
    // setDefaultStyleSheet replaces the rule rather than adding to it.
    ui->updOverviewTextBrowser->document()->setDefaultStyleSheet(
        QStringLiteral("li { margin-bottom: 0.3em; }"));
    QFile sheet(QStringLiteral(":/Data/Resources/appsManagerHtml.css"));
    if (sheet.open(QIODevice::ReadOnly))
        ui->updOverviewTextBrowser->document()->setDefaultStyleSheet(QString::fromUtf8(sheet.readAll()));
}

DialogUpdater::~DialogUpdater()
{
    // The serial thread may be emitting to this window right now. Qt 5 loses
    // the slot of a queued emission that meets the receiver's own teardown;
    // an explicit disconnection first leaves that slot to the sender to free.
    disconnect(updater, nullptr, this, nullptr);
    disconnect(serial, nullptr, this, nullptr);
    // The next dialog reads the catalogue as it is then, even if it has been replaced meanwhile.
    overviewModel->clear();
    // Closed only after the model has been emptied, so that the model no longer holds data of the
    // connection.
    UpdatesDatabase::close();
    // Frees only the structure of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

// Builds the chain from catalogue to model, to sorting and filtering proxy, to tree. The tree
// therefore deals in proxy indexes, while defaultOverviewIndex returns one of the source model.
void DialogUpdater::buildOverview()
{
    overviewModel = new UpdatesModel(this);
    // There are three outcomes: a valid catalogue is loaded, a refused one is reported with its
    // reason, and an invalid one without a reason adds no line here, since checkReady reports a
    // missing catalogue.
    QString refusal;
    const QSqlDatabase catalogue = UpdatesDatabase::open(&refusal);
    if (catalogue.isValid())
        overviewModel->load(catalogue, AppConfig::updatesLanguageCode(QLocale()));
    else if (!refusal.isEmpty())
        appendStatus(tr("The firmware catalogue %1 is refused: %2.")
                         .arg(UpdatesDatabase::databasePath(), refusal)
                         .toHtmlEscaped(),
            true);
    overviewProxy = new QSortFilterProxyModel(this);
    overviewProxy->setSourceModel(overviewModel);
    overviewProxy->setFilterKeyColumn(UpdatesModel::NameColumn);
    overviewProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Versions sort by their value, not by their text.
    overviewProxy->setSortRole(Qt::EditRole);

    QTreeView* tree = ui->updOverviewTreeView;
    tree->setModel(overviewProxy);
    tree->setRootIsDecorated(false);
    tree->setSortingEnabled(true);
    // Hidden columns remain in the model, so the hardware id can still be searched by
    // defaultOverviewIndex.
    for (int column :
        { UpdatesModel::HardwareColumn, UpdatesModel::LocalNotesColumn, UpdatesModel::EnglishNotesColumn })
        tree->hideColumn(column);
    // Without a catalogue there are no columns to size.
    if (tree->header()->count() > UpdatesModel::VersionColumn) {
        tree->setColumnWidth(UpdatesModel::NameColumn, nameColumnWidth);
        tree->header()->setSectionResizeMode(UpdatesModel::VersionColumn, QHeaderView::ResizeToContents);
    }
    tree->sortByColumn(UpdatesModel::NameColumn, Qt::AscendingOrder);
    hideIntroduction();
    // setModel gives the tree a new selection model, so this connection must come after it.
    connect(tree->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &DialogUpdater::on_updOverviewCurrentRowChanged);
    ui->tabWidget->setCurrentIndex(0);
    // No row is current yet, so the call is made by hand to show the introduction at the start.
    on_updOverviewCurrentRowChanged(QModelIndex(), QModelIndex());
}

// The text is inserted as HTML, which is why callers escape a path or a refusal first. The log
// receives the same line with the markup removed.
void DialogUpdater::appendStatus(const QString& text, bool error)
{
    const QString icon = QLatin1String(error ? errorIcon : statusIcon);
    const int height = ui->statusText->fontMetrics().height();
    // The time and the text are filled in by one arg call, so a "%1" inside the text is left as it
    // is instead of being taken for a place marker.
    ui->statusText->append(
        QStringLiteral("<img src=\"%1\" height=\"%2\">&nbsp;&nbsp; %3 &nbsp;&nbsp;|&nbsp;&nbsp; %4")
            .arg(icon)
            .arg(height)
            .arg(QDateTime::currentDateTime().toString(tr("yyyy-M-d hh:mm:ss")), text));
    QScrollBar* bar = ui->statusText->verticalScrollBar();
    // Scrolls to the end so that the newest line is visible.
    bar->setValue(bar->maximum());
    Logger::log(QStringLiteral("Updater"), QTextDocumentFragment::fromHtml(text).toPlainText());
}

// The checks are independent: a closed port does not keep a missing catalogue from being reported
// as well.
void DialogUpdater::checkReady(bool settingMode)
{
    if (settingMode)
        appendStatus(tr("Setting updater mode"), false);
    if (!serial->isPortOpen())
        appendStatus(tr("Serial port closed"), true);
    if (!UpdatesDatabase::exists()) {
        appendStatus(tr("The catalogue of device updates is missing"), true);
        appendStatus(
            tr("Help > Check for updates downloads it from the update server. Without it, a firmware "
               "file can be chosen once a device is connected."),
            false);
        appendStatus(UpdateServer::describe().toHtmlEscaped(), false);
    }
}

// The result belongs to overviewModel and must be mapped before it is used with the tree. It is
// invalid when the catalogue has no introduction.
QModelIndex DialogUpdater::defaultOverviewIndex() const
{
    const QModelIndexList found = overviewModel->match(overviewModel->index(0, UpdatesModel::HardwareColumn),
        Qt::DisplayRole, introductionId, 1, Qt::MatchExactly | Qt::MatchWrap);
    return found.isEmpty() ? QModelIndex() : found.first();
}

void DialogUpdater::showOverviewDescription(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    ui->updOverviewTextBrowser->showServerText(index.data(UpdatesModel::NotesRole).toString());
}

// A filter can remove the row and bring it back, and the tree then no longer knows it as hidden.
// That is why this runs again after each change of the filter. An introduction that is filtered
// out maps to an invalid index and needs no hiding.
void DialogUpdater::hideIntroduction()
{
    const QModelIndex introduction = overviewProxy->mapFromSource(defaultOverviewIndex());
    if (introduction.isValid())
        ui->updOverviewTreeView->setRowHidden(introduction.row(), QModelIndex(), true);
}

// Turns the controls off when no device answers but does not turn the list on: that is left to
// setFirmwares, once there is something to choose.
void DialogUpdater::statusChanged(UpdatingStatus status)
{
    appendStatus(status.message, status.error == 1);
    // The port is checked too, because a status queued before the port closed can still arrive
    // afterwards.
    deviceAnswers = status.state == DeviceUpdater::Connected && serial->isPortOpen();
    if (deviceAnswers) {
        connectedDevice.id = status.deviceId;
        connectedDevice.hw = status.hardwareId;
        // The high byte is the major version and the low byte the minor: 0x0215 gives major 0x02
        // and minor 0x15.
        connectedDevice.versionMajor = quint8(status.firmwareVersion >> 8);
        connectedDevice.versionMinor = quint8(status.firmwareVersion & 0xFF);
    } else {
        ui->fwList->setEnabled(false);
        ui->descriptionText->setEnabled(false);
        ui->updateBtn->setEnabled(false);
        ui->selectBtn->hide();
    }
    ui->nextDevice->setVisible(status.state == DeviceUpdater::Finished);
    // The list was made for the device just handled, so it must not remain for the next one.
    if (status.state == DeviceUpdater::Finished || status.state == DeviceUpdater::Failed) {
        ui->fwList->clear();
        ui->descriptionText->clear();
    }
}

void DialogUpdater::on_btnDeleteText_clicked()
{
    ui->statusText->clear();
}

// The list has to keep the order it arrives in, because the row number is what later tells the
// updater which firmware is meant. An empty list still shows the button for choosing a file.
void DialogUpdater::setFirmwares(QStringList list)
{
    if (list.isEmpty())
        appendStatus(tr("Update not found"), true);
    ui->fwList->clear();
    ui->fwList->addItems(list);
    ui->fwList->setEnabled(!list.isEmpty());
    ui->descriptionText->setEnabled(ui->fwList->isEnabled());
    ui->selectBtn->show();
}

// Clears the old description at once; the new one arrives later through detectedUpdateInfo.
void DialogUpdater::on_fwList_itemSelectionChanged()
{
    const QList<QListWidgetItem*> selected = ui->fwList->selectedItems();
    ui->updateBtn->setEnabled(!selected.isEmpty() && deviceAnswers);
    ui->descriptionText->clear();
    if (selected.size() == 1)
        QMetaObject::invokeMethod(updater, "requestUpdateInfo", Qt::QueuedConnection,
            Q_ARG(int, ui->fwList->row(selected.first())));
}

// A chosen list entry takes precedence over a file picked earlier, and only the file needs the
// user's confirmation. The argument's type, int or QString, selects which requestDeviceUpdate is
// called.
void DialogUpdater::on_updateBtn_clicked()
{
    const QList<QListWidgetItem*> selected = ui->fwList->selectedItems();
    if (selected.size() != 1 && !customUpdateFile.isEmpty() && !confirmFile())
        return;
    if (selected.size() == 1) {
        ui->updateBtn->setEnabled(false);
        ui->selectBtn->hide();
        QMetaObject::invokeMethod(
            updater, "requestDeviceUpdate", Q_ARG(int, ui->fwList->row(selected.first())));
    } else if (!customUpdateFile.isEmpty()) {
        ui->updateBtn->setEnabled(false);
        ui->selectBtn->hide();
        QMetaObject::invokeMethod(updater, "requestDeviceUpdate", Q_ARG(QString, customUpdateFile));
    }
    ui->fwList->setEnabled(false);
}

void DialogUpdater::updateProgress(int progress)
{
    ui->progressBar->setValue(progress);
    // Any value other than 100 shows the bar, so the first progress report makes it appear and 100
    // hides it.
    ui->progressBar->setVisible(progress != 100);
}

void DialogUpdater::detectedUpdateInfo(QStringList info)
{
    ui->descriptionText->showServerText(info.join(QLatin1String("<br><br>")));
}

void DialogUpdater::on_nextDevice_clicked()
{
    // No device can answer without the port.
    if (!serial->isPortOpen()) {
        appendStatus(tr("Serial port closed"), true);
        return;
    }
    QMetaObject::invokeMethod(serial, "setUpdateMode", Qt::QueuedConnection, Q_ARG(bool, true));
}

void DialogUpdater::on_updOverviewCurrentRowChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Without a current row, the introduction takes the place of a description.
    showOverviewDescription(current.isValid() ? current : defaultOverviewIndex());
}

void DialogUpdater::on_portOpened(bool open)
{
    fillSerialPortCombo(ui->comboSerial);
    // Nothing is set without a port: the updater's mode begins anew with the next one.
    checkReady(open);
    // The device that answered was on the port that went; a new port starts
    // with the search for a device.
    deviceAnswers = false;
    ui->fwList->setEnabled(false);
    ui->descriptionText->setEnabled(false);
    ui->updateBtn->setEnabled(false);
    ui->selectBtn->hide();
    ui->nextDevice->setEnabled(open);
}

void DialogUpdater::portChosen()
{
    const QStringList port = ui->comboSerial->currentData().toStringList();
    // A combo box entry without data gives an empty list, and value(0) then yields an empty name
    // instead of reading out of range.
    AppConfig::instance().setSerialPort(port.value(0));
}

void DialogUpdater::on_filterLineEdit_textChanged(QString text)
{
    // The characters * and ? act as wildcards, and an empty text lets every row through.
    overviewProxy->setFilterWildcard(text);
    hideIntroduction();
}

void DialogUpdater::on_btnClearFilter_clicked()
{
    ui->filterLineEdit->clear();
    ui->updOverviewTreeView->clearSelection();
    // Clearing the selection leaves the tree's current row as it is, so no change is signalled and
    // the introduction has to be shown directly.
    showOverviewDescription(defaultOverviewIndex());
}

void DialogUpdater::on_selectBtn_clicked()
{
    // Cancelling returns an empty path, which also forgets a file chosen before.
    customUpdateFile = UserPrompt::getOpenFileName(
        this, tr("Open update file"), AppConfig::instance().dialogFolder(), tr("Binary files (*.bin)"));
    if (customUpdateFile.isEmpty()) {
        // Without a file, "Update" has nothing to program unless a firmware is chosen.
        const bool chosen = ui->fwList->selectedItems().size() == 1;
        ui->updateBtn->setEnabled(chosen && deviceAnswers);
        if (!chosen)
            ui->descriptionText->clear();
        return;
    }
    // The port may have gone while the file was chosen.
    if (!deviceAnswers) {
        appendStatus(
            tr("No device answers in its boot loader: connect the device, then choose the file again."),
            true);
        return;
    }
    ui->descriptionText->setEnabled(true);
    // Clearing the selection runs on_fwList_itemSelectionChanged, which empties the description
    // and disables the update button. The text and the button must therefore be set after it.
    if (ui->fwList->isEnabled())
        ui->fwList->clearSelection();
    ui->descriptionText->setHtml(tr("Custom update file. Press <b>Update</b> to start the update."));
    ui->updateBtn->setEnabled(true);
}

bool DialogUpdater::confirmFile()
{
    return UserPrompt::question(this, tr("Update from a file"),
        RichText(
            tr("<b>Program the file %1 into the connected device?</b><br><br>Connected device: %2.<br><br>A "
               "firmware file does not say which device it is made for, so this cannot be checked. A file "
               "made "
               "for another device can leave this one unusable."))
            .arg(QFileInfo(customUpdateFile).fileName(),
                // The explorer's line without the blanks that align its
                // versions there and read as double blanks in a sentence.
                WidgetDeviceTree::infoText(connectedDevice).simplified()));
}

// QDialog's own reject would hide the window without a close event, and closeEvent is where the
// update is cancelled and the update mode ended.
void DialogUpdater::reject()
{
    close();
}

// The cancellation is called directly rather than queued, because a queued call would wait behind
// the very exchange it is meant to stop.
void DialogUpdater::closeEvent(QCloseEvent* event)
{
    // An exchange under way holds up the serial thread, and the mode switch with it, until it ends.
    updater->cancel();
    QMetaObject::invokeMethod(serial, "setUpdateMode", Qt::QueuedConnection, Q_ARG(bool, false));
    // Ends a running exec(); the base close handling would come back here through reject().
    QDialog::done(QDialog::Rejected);
    event->accept();
}
