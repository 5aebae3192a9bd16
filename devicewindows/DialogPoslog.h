#pragma once

#include "devices/poslog/PoslogRecord.h"
#include "devicewindows/DeviceRecordsDialog.h"

class PoslogImporter;
class PoslogRecordsModel;
class QLabel;
class QProgressBar;

// The window through which the user imports GPS tracks from the Poslog
// logger. While it is open the serial worker speaks the logger's protocol;
// it lists the logger's tracks, and "Load" (or a double click) downloads the
// chosen ones with one progress bar over all of them; the converted tracks
// reach the open log through the main window, and the dialog closes. A
// running download can be cancelled; the importer's errors are offered for
// a retry, except without a port: then the list is read again once the
// port is open again.
class DialogPoslog : public DeviceRecordsDialog
{
    Q_OBJECT

public:
    explicit DialogPoslog(SerialPortWrapper* serial, QWidget* parent = nullptr);

public slots:
    void processError(QString message);
    void loadRecordPressed(bool doubleClickedItem) override;
    void handleHeadersLoaded(PoslogRecords records);
    // The end of a download: its result and the number of tracks it gave.
    void onRecordsLoaded(int result, int imported);
    // The progress of the track being read, shown over all tracks of the download.
    void onPercentageChanged(int percent);

protected:
    void leaveDeviceMode() override;
    void requestRecordList() override;

private:
    void cancelLoading();
    // The dialog's side of a download that ended: nothing runs, the tracks can be chosen.
    void endDownload();

    PoslogImporter* importer;
    PoslogRecordsModel* recordsModel;
    QProgressBar* progressBar;
    QLabel* noRecordsLabel;
    QPushButton* cancelButton;
    // Tracks of the running download, and how many of them are complete.
    int trackCount = 0;
    int tracksDone = 0;
};
