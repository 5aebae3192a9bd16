/*
 * Fills a device window with the terminal's recordings and audio files, and downloads the
 * recordings the user chooses. Requests go to the manager as queued calls; the answers come back
 * as signals, which fill the tables or end the download. A busy cursor covers both kinds of wait:
 * it is pushed with the request and popped by the handler of the answer. The reason for a failed
 * download arrives in a signal of its own and waits in failure until the download's status is
 * handled.
 */
#include "devicewindows/DialogQuomax.h"

#include "core/AppConfig.h"
#include "devices/quomax/QMXManager.h"
#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/QMXRecordsModel.h"
#include "framework/SelectableTableView.h"
#include "framework/UserPrompt.h"
#include "storage/DatabaseManager.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int PageMargin = 5;

// Leaving out Qt::ItemIsEditable keeps the cell read-only while its row can still be selected. The
// item has no owner until setItem hands it to the table.
QTableWidgetItem* audioItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

DialogQuomax::DialogQuomax(SerialPortWrapper* serial, QWidget* parent)
    : DeviceRecordsDialog(serial, serial->deviceManager(1), parent)
    , manager(qobject_cast<QMXManager*>(serial->deviceManager(1)))
{
    QMetaObject::invokeMethod(serial, "setQMXMode", Qt::QueuedConnection, Q_ARG(bool, true));
    connect(manager, &QMXManager::recordsLoaded, this, &DialogQuomax::handleRecordsLoaded);
    connect(manager, &QMXManager::soundFilesLoaded, this, &DialogQuomax::handleSoundsLoaded);
    connect(manager, &QMXManager::logsRefused, this, &DeviceRecordsDialog::rememberRefusals);
    // Only stores the text: QuomaxLogItemsLoaded shows it once the download's status arrives, so
    // the reason has to come before the status.
    connect(manager, &QMXManager::downloadFailed, this, [this](const QString& reason) { failure = reason; });
    connect(manager, &QMXManager::QuomaxLogItemsLoaded, this, &DialogQuomax::QuomaxLogItemsLoaded);
    // Asked for after the signals are connected, so that the answer cannot be missed.
    requestRecordList();

    recordsModel = new QMXRecordsModel(this);
    addPage(QStringLiteral(":/Icons/Program/Resources/chart96x96.png"), tr("Recordings"),
        makeRecordsPage(recordsModel));
    addPage(QStringLiteral(":/Icons/Program/Resources/audio96x96.png"), tr("Audio files"), makeAudioPage());
    // What the terminal's screen shows is not settled yet.
    addPage(
        QStringLiteral(":/Icons/Program/Resources/kestro96x96.png"), tr("Kestro screen"), new QWidget(this));
    finishLayout(tr("Quomax"));
}

// Pushes one busy cursor, which handleRecordsLoaded pops. The two calls must stay paired, or the
// cursor stays busy.
void DialogQuomax::requestRecordList()
{
    QMetaObject::invokeMethod(manager, "readQuomaxFATRequest", Qt::QueuedConnection);
    pushBusyCursor();
}

QWidget* DialogQuomax::makeAudioPage()
{
    auto* page = new QWidget(this);
    audioTable = new QTableWidget(0, 2, page);
    audioTable->setHorizontalHeaderLabels({ tr("Filename"), tr("Size") });
    audioTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    audioTable->horizontalHeader()->setSectionsClickable(false);
    audioTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    audioTable->verticalHeader()->setSectionsClickable(false);
    audioTable->setShowGrid(false);
    audioTable->setWordWrap(false);
    audioTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(PageMargin, 0, PageMargin, 0);
    layout->addWidget(audioTable);
    return page;
}

void DialogQuomax::handleRecordsLoaded(SoundFATVector records)
{
    // Without a database the sensors are not kept, but the recordings are still listed.
    if (DatabaseManager* database = AppConfig::instance().database)
        database->keepSensors(serial->terminalSensorDefaults());
    recordsModel->setRecords(records);
    recordsTable->resizeColumnsToContents();
    // An empty directory leaves nothing to load, so the controls stay disabled.
    setControlsEnabled(!records.isEmpty());
    popBusyCursor();
}

void DialogQuomax::handleSoundsLoaded(SoundFATVector sounds)
{
    // Rows beyond the new count are dropped, and setItem deletes the item a cell held before, so a
    // second list fully replaces the first.
    audioTable->setRowCount(sounds.size());
    for (int row = 0; row < sounds.size(); ++row) {
        audioTable->setItem(row, 0, audioItem(sounds.at(row).nameText()));
        audioTable->setItem(row, 1, audioItem(QStringLiteral("%1 B").arg(sounds.at(row).length)));
    }
    audioTable->resizeColumnsToContents();
}

// The controls stay disabled until QuomaxLogItemsLoaded enables them again, which keeps them from
// starting a second download meanwhile.
void DialogQuomax::loadRecordPressed(bool doubleClickedItem)
{
    const QVector<int> rows = selectedRows();
    setControlsEnabled(false);
    pushBusyCursor();
    QMetaObject::invokeMethod(manager, "readQuomaxLogItems", Qt::QueuedConnection, Q_ARG(QVector<int>, rows));
}

// Status 0 means the download succeeded; the other values choose the message. Refusals are
// reported first in either case, with the number of recordings that did arrive, which counts as 0
// after a failure.
void DialogQuomax::QuomaxLogItemsLoaded(int status, const QVector<TelemetryDataPackage>& logs)
{
    popBusyCursor();
    setControlsEnabled(true);
    // Refused recordings keep the dialog open, so that others can be chosen.
    const bool refused = reportRefusals(tr("Quomax Error"), status == 0 ? logs.size() : 0);
    if (status == 0) {
        if (!refused)
            UserPrompt::closeWhenNoPromptIsOpen(this);
        return;
    }
    if (status == QMXManager::PortClosed) {
        UserPrompt::warning(this, tr("Quomax Error"),
            RichText(tr(
                "<b>Error loading data record</b><br><br>The serial port is closed: the recordings were not "
                "read. Once it is open again, the terminal's recordings are read anew.")));
        return;
    }
    // Taking the reason also empties the member, so a later failure cannot show this text again.
    const QString reason = std::exchange(failure, QString());
    if (status == QMXManager::PortLost) {
        UserPrompt::warning(this, tr("Quomax Error"),
            RichText(tr("<b>Error loading data record</b><br><br>%1 No recording was imported. Once the port "
                        "is open "
                        "again, the terminal's recordings are read anew."))
                .arg(reason));
        return;
    }
    UserPrompt::warning(this, tr("Quomax Error"),
        RichText(tr("<b>Error loading data record</b><br><br>%1 No recording was imported; check the "
                    "connection and "
                    "try again."))
            .arg(reason));
}

void DialogQuomax::leaveDeviceMode()
{
    QMetaObject::invokeMethod(serial, "setQMXMode", Qt::QueuedConnection, Q_ARG(bool, false));
}
