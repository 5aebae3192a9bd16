#pragma once

#include "devices/base/Device.h"
#include "devices/firmware/UpdatingStatus.h"

#include <QDialog>
#include <QModelIndex>
#include <QStringList>

class DeviceUpdater;
class QSortFilterProxyModel;
class SerialPortWrapper;
class Ui_DialogUpdater;
class UpdatesModel;

// The window in which the user updates the firmware of a device on the USB
// adapter. While it is open the serial worker speaks the boot loader's
// protocol instead of the bus. It logs the updater's statuses with a time
// stamp (and in the application log), lets the user pick the port, lists
// the catalogue's firmware for the connected device or takes a firmware
// file, starts the programming, shows its progress and then offers the next
// device, which can be taken while the port is open. A second tab gives an
// overview of the whole catalogue. Closing it in any way, Escape included,
// stops an update under way and ends the update mode.
class DialogUpdater : public QDialog
{
    Q_OBJECT

public:
    explicit DialogUpdater(QWidget* parent = nullptr);
    ~DialogUpdater() override;

public slots:
    void statusChanged(UpdatingStatus status);
    void on_btnDeleteText_clicked();
    void setFirmwares(QStringList list);
    void on_fwList_itemSelectionChanged();
    void on_updateBtn_clicked();
    void updateProgress(int progress);
    void detectedUpdateInfo(QStringList info);
    void on_nextDevice_clicked();
    void on_filterLineEdit_textChanged(QString text);
    void on_btnClearFilter_clicked();
    void on_selectBtn_clicked();
    // Escape and the dialog's own rejection close the window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Connected by the constructor: these have no form object to be connected by name to.
    void on_updOverviewCurrentRowChanged(const QModelIndex& current, const QModelIndex& previous);
    void on_portOpened(bool open);
    void portChosen();

    void appendStatus(const QString& text, bool error);
    // Says that the updater's mode is being set, unless the port just went,
    // then whether the port is open and the catalogue is there.
    void checkReady(bool settingMode = true);
    void buildOverview();
    QModelIndex defaultOverviewIndex() const;
    void showOverviewDescription(const QModelIndex& index);
    // The introduction entry is the text shown when no device is chosen, never a row.
    void hideIntroduction();
    // The user's yes to programming the chosen file into the connected device,
    // whose hardware the file cannot be checked against.
    bool confirmFile();

    Ui_DialogUpdater* ui;
    SerialPortWrapper* serial;
    DeviceUpdater* updater;
    UpdatesModel* overviewModel;
    QSortFilterProxyModel* overviewProxy;
    QString customUpdateFile;
    // A device in its boot loader answers on the open port: the last status said so.
    bool deviceAnswers = false;
    // What the updater read of that device.
    Device connectedDevice;
};
