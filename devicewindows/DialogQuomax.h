#pragma once

#include "devices/quomax/SoundFatItem.h"
#include "devicewindows/DeviceRecordsDialog.h"
#include "telemetry/TelemetryDataPackage.h"

class QMXManager;
class QMXRecordsModel;
class QTableWidget;

// The window through which the user downloads recordings from the Quomax
// terminal. While it is open the serial worker speaks the terminal's
// protocol; it shows the terminal's recordings and audio files, and "Load"
// (or a double click) downloads the chosen recordings, which reach the open
// log through the main window.
class DialogQuomax : public DeviceRecordsDialog
{
    Q_OBJECT

public:
    explicit DialogQuomax(SerialPortWrapper* serial, QWidget* parent = nullptr);

public slots:
    void loadRecordPressed(bool doubleClickedItem) override;
    // The directory: the terminal's sensors go to the sensors table, the recordings to the table.
    void handleRecordsLoaded(SoundFATVector records);
    void handleSoundsLoaded(SoundFATVector sounds);
    void QuomaxLogItemsLoaded(int status, const QVector<TelemetryDataPackage>& logs);

protected:
    void leaveDeviceMode() override;
    void requestRecordList() override;

private:
    QWidget* makeAudioPage();

    QMXManager* manager;
    // Which recording the download that failed did not read, and why.
    QString failure;
    QMXRecordsModel* recordsModel;
    QTableWidget* audioTable;
};
