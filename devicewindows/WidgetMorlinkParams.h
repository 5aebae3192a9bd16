#pragma once

#include "devices/definitions/DevParamMap.h"
#include "devicewindows/MorlinkDeviceLink.h"

#include <QWidget>

class MorlinkTableModel;
class QPushButton;
class QTableView;
class SerialPortWrapper;

// Every parameter ("register") of one bus device in a read-only table with
// its live value, and the export and import of the device's settings as a
// "DevConfig" file. It reads only the parameter part of the definition and
// re-reads the periodically changing (C) parameters every 400 ms while it is
// open. Application-modal; it deletes itself when closed, which stops the
// worker's cycle for the device.
class WidgetMorlinkParams : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RefreshMs = 400;

    WidgetMorlinkParams(const Device& device, SerialPortWrapper* serial, QWidget* parent = nullptr);
    ~WidgetMorlinkParams() override;

    MorlinkTableModel* tableModel() const { return model; }
    QTableView* tableView() const { return view; }
    const DeviceSettings& definition() const { return link.settings; }

    // A window whose definition could not be loaded is not shown.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void MorlinkError(QString error);
    void importData();
    void exportData();
    void serialPercentage(int percent);
    void checkLoaded(DevParamVector params);

private:
    bool loadDevice();

    MorlinkDeviceLink link;
    MorlinkTableModel* model = nullptr;
    QTableView* view = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* importButton = nullptr;
    bool discarded = false;
    bool valuesSized = false;
};
