/*
 * Starts a catalogue search each time the page is initialised and turns the answer into a list
 * whose row numbers are the indexes into updates. Selecting a row loads its description page,
 * passes the update on by signal and enables Next. Only pressing Next asks the update for its
 * refusal. The searching flag ties it together: load() sets it, and the first answer, good or bad,
 * clears it.
 */
#include "wizard/UpdateCheckPage.h"

#include "core/AppConfig.h"
#include "devices/disk/TransmitterModelTable.h"
#include "devices/morlink/DeviceStruct.h"
#include "devices/serial/SerialPortWrapper.h"
#include "framework/SimpleWebViewer.h"
#include "framework/UserPrompt.h"
#include "online/UpdateServer.h"
#include "wizard/TransmitterWizard.h"
#include "wizard/WizardLog.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSplitter>
#include <QVBoxLayout>

UpdateCheckPage::UpdateCheckPage(QWidget* parent)
    : QWizardPage(parent)
    , deviceLabel(new QLabel(this))
    , progress(new QProgressBar(this))
    , status(new QLabel(this))
    , list(new QListWidget(this))
    , viewer(new SimpleWebViewer(this))
{
    setTitle(tr("Corvex Transmitter Update"));
    progress->setTextVisible(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* deviceBox = new QGroupBox(this);
    auto* deviceLayout = new QVBoxLayout(deviceBox);
    deviceLayout->addWidget(deviceLabel);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(list);
    splitter->addWidget(viewer);
    // Extra width goes to the description page; the list keeps its own.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(deviceBox);
    layout->addSpacing(10);
    layout->addWidget(progress);
    layout->addWidget(status);
    layout->addSpacing(30);
    layout->addWidget(splitter, 1);

    connect(list, &QListWidget::itemSelectionChanged, this, &UpdateCheckPage::onSelectionChanged);
    connect(&source, &UpdatesSource::dataReady, this, &UpdateCheckPage::onUpdatesDataReady);
    connect(&source, &UpdatesSource::error, this, &UpdateCheckPage::onUpdatesDataError);
    // Without a serial port wrapper the page works the same, just without watching the bus.
    if (SerialPortWrapper* serial = AppConfig::instance().serial)
        connect(serial->busEngine(), &DeviceStruct::deviceAdded, this,
            &UpdateCheckPage::onConnectedDevicesChanged);
    viewer->useDescriptionStyle();
}

void UpdateCheckPage::initializePage()
{
    const TransmitterWizard* wizard = TransmitterWizard::of(this);
    if (!wizard)
        return;
    const Device& device = wizard->device();
    // The four texts fill %1 to %4 in one call, then the two numbers take %5 and %6, so major 2
    // and minor 3 read 2.3.
    deviceLabel->setText(
        QStringLiteral("<h3>%1</h3><div style=\"margin-left:1em;\"><b>%2</b>: %3<br><b>%4</b>: %5.%6</div>")
            .arg(tr("Detected device"), tr("Model"), TransmitterModelTable::displayName(device.hw),
                tr("Version"))
            .arg(device.versionMajor)
            .arg(device.versionMinor));
    updates.clear();
    list->clear();
    list->hide();
    // Cleared here as well, since onSelectionChanged leaves the last page standing when nothing is
    // selected.
    viewer->clear();
    viewer->hide();
    status->setText(tr("Searching for updates..."));
    // An empty range makes the bar show activity without a percentage; onUpdatesDataReady gives it
    // a real range and fills it.
    progress->setRange(0, 0);
    // Set before load(), so that an answer arriving during the call is not dropped.
    searching = true;
    source.load();
    emit completeChanged();
}

bool UpdateCheckPage::isComplete() const
{
    return list->selectedItems().size() == 1;
}

bool UpdateCheckPage::validatePage()
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.size() != 1)
        return false;
    // Row and index match because onUpdatesDataReady adds one row for each update in order.
    // Sorting the list or leaving an update out of it would check the wrong one.
    const QString refusal = updates.at(list->row(selected.first())).refusal();
    if (refusal.isEmpty())
        return true;
    UserPrompt::critical(this, tr("Error"), refusal);
    return false;
}

void UpdateCheckPage::onUpdatesDataReady()
{
    const TransmitterWizard* wizard = TransmitterWizard::of(this);
    // A second answer must not get through: with three updates it would make six rows, and
    // selecting the fifth would read past the end of updates.
    if (!searching || !wizard)
        return;
    searching = false;
    progress->setRange(0, 1);
    progress->setValue(1);
    updates = UpdatesSource::getUpdates(wizard->device().hw);
    // The list stays hidden and empty here, so isComplete() remains false and Next stays disabled.
    if (updates.isEmpty()) {
        status->setText(tr("No updates found for your device."));
        return;
    }
    for (const Update& update : qAsConst(updates))
        list->addItem(update.name.text());
    status->setText(tr("Updates found:"));
    list->show();
    viewer->show();
}

void UpdateCheckPage::onUpdatesDataError(const QString& message)
{
    // Both catalogues may fail; the user hears of it once.
    if (!searching)
        return;
    // Cleared before the prompt opens, because events still run while it is open and a second
    // error would otherwise open another.
    searching = false;
    UserPrompt::critical(this, tr("Error"),
        QStringLiteral("%1\n%2\n  %3\n%4")
            .arg(tr("There was an error during downloading the updates list. Try again later."),
                tr("Error message:"), message, UpdateServer::describe()));
    // Without the list there is nothing to go on with, so the whole wizard is asked to close.
    if (wizard())
        wizard()->reject();
}

void UpdateCheckPage::onSelectionChanged()
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.size() == 1) {
        const Update& update = updates.at(list->row(selected.first()));
        // Only the update server's own pages are shown.
        const QUrl page = UpdateServer::pageUrl(update.description);
        if (page.isEmpty())
            viewer->clear();
        else
            viewer->setSource(page);
        // Sent on each selection, before Next is pressed, so listeners may get several updates in
        // turn and should keep the last; it may still be refused in validatePage.
        emit selectedUpdateChanged(update);
    }
    emit completeChanged();
}

void UpdateCheckPage::onConnectedDevicesChanged(const Vector<Device>*)
{
    const TransmitterWizard* wizard = TransmitterWizard::of(this);
    SerialPortWrapper* serial = AppConfig::instance().serial;
    if (!wizard || !serial)
        return;
    // Looks for the wizard's device by id; its absence is only logged and changes nothing on the
    // page.
    const Vector<Device> devices = serial->devices();
    for (int i = 0; i < devices.count(); ++i) {
        if (devices[i].id == wizard->device().id)
            return;
    }
    qCDebug(lcWizard) << "Device Removed!!!";
}
