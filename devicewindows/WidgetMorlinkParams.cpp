/*
 * Shows a device's parameters in a table fed by the serial worker. The constructor connects the
 * worker's signals and calls loadDevice, which loads the definition, fills the model and activates
 * the link last. Each report then goes through checkLoaded, where the link merges it into the
 * settings before the model sees it. Export and import work on those same settings, and their
 * buttons follow the worker's progress.
 */
#include "devicewindows/WidgetMorlinkParams.h"

#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/MorlinkTableModel.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

WidgetMorlinkParams::WidgetMorlinkParams(const Device& device, SerialPortWrapper* serial, QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , link(device, serial)
{
    Q_INIT_RESOURCE(devicewindows);
    MorlinkDeviceLink::setUpWindow(this);

    model = new MorlinkTableModel(this);
    view = new QTableView(this);
    exportButton = new QPushButton(
        QIcon(QStringLiteral(":/Icons/Program/Resources/export16x16.png")), tr("Export settings to file..."), this);
    importButton = new QPushButton(
        QIcon(QStringLiteral(":/Icons/Program/Resources/import16x16.png")), tr("Import settings from file..."), this);
    // Both stay disabled until serialPercentage reports 100, so no export starts before the values
    // have been read.
    exportButton->setEnabled(false);
    importButton->setEnabled(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(view, 0, 0, 2, 3);
    layout->addWidget(exportButton, 2, 2, Qt::AlignRight);
    layout->addWidget(importButton, 2, 0, Qt::AlignLeft);

    // Connected before the worker is given the device; the table shows what the window took of each report.
    connect(serial, &SerialPortWrapper::MorlinkValuesLoaded, this, &WidgetMorlinkParams::checkLoaded,
        Qt::QueuedConnection);
    connect(serial, &SerialPortWrapper::MorlinkError, this, &WidgetMorlinkParams::MorlinkError,
        Qt::QueuedConnection);
    connect(serial, &SerialPortWrapper::percentageChanged, this, &WidgetMorlinkParams::serialPercentage,
        Qt::QueuedConnection);
    connect(importButton, &QPushButton::clicked, this, &WidgetMorlinkParams::importData);
    connect(exportButton, &QPushButton::clicked, this, &WidgetMorlinkParams::exportData);

    // The caller still holds the new window and may call show() on it. The discarded flag makes
    // setVisible ignore that, and deletion waits for the event loop.
    if (!loadDevice()) {
        link.reportLoadError(this);
        discarded = true;
        deleteLater();
    }
}

WidgetMorlinkParams::~WidgetMorlinkParams() = default;

bool WidgetMorlinkParams::loadDevice()
{
    // On failure the method returns before the link is activated or the model is filled.
    if (link.settings.loadParams(link.device()) != Error::Ok)
        return false;
    link.settings.setRefreshPeriod(RefreshMs, true);
    setWindowTitle(tr("Morlink Device Properties: %1").arg(link.deviceName()));
    link.warnIfOutdated(this);

    view->setModel(model);
    QHeaderView* columns = view->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setSectionsClickable(false);
    columns->setStretchLastSection(true);
    view->verticalHeader()->setSectionsClickable(false);
    view->setShowGrid(true);
    view->setWordWrap(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The rows must be there before the columns are sized to their contents.
    model->fill(link.settings);
    view->resizeColumnsToContents();
    link.activate();
    return true;
}

void WidgetMorlinkParams::setVisible(bool visible)
{
    // Only showing is blocked; a request to hide still reaches QWidget.
    if (visible && discarded)
        return;
    QWidget::setVisible(visible);
}

void WidgetMorlinkParams::serialPercentage(int percent)
{
    // Any report below 100 disables the buttons again, so they are also off while a later transfer
    // is in progress.
    exportButton->setEnabled(percent == 100);
    importButton->setEnabled(percent == 100);
    // The column was sized while it showed only "-".
    if (percent == 100 && !valuesSized) {
        // Done once, so that a width the user sets afterwards is kept.
        valuesSized = true;
        view->resizeColumnToContents(MorlinkTableModel::ValueColumn);
    }
}

void WidgetMorlinkParams::checkLoaded(DevParamVector params)
{
    DevParamVector taken;
    for (const DevParamMap& received : qAsConst(params)) {
        // The model gets a copy of the merged parameter, which keeps the table in step with the
        // settings that export uses. Reports that merge does not take are left out.
        if (const DevParamMap* merged = link.merge(received))
            taken.append(*merged);
    }
    model->MorlinkValuesLoaded(taken);
}

void WidgetMorlinkParams::MorlinkError(QString error)
{
    link.closeOnDeviceError(this, error);
}

void WidgetMorlinkParams::exportData()
{
    link.exportSettings(this);
}

void WidgetMorlinkParams::importData()
{
    if (!link.importSettings(this))
        return;
    // The table is filled again from the imported settings first, so it shows the new values
    // without waiting for the device to report them.
    model->fill(link.settings);
    link.write(link.requestedWrites());
}

void WidgetMorlinkParams::closeEvent(QCloseEvent* event)
{
    // Lets go of the device before the close is accepted.
    link.release();
    event->accept();
}
