/*
 * Lists the tracks of a Poslog logger, has the chosen ones downloaded and shows the progress over
 * all of them. Requests go to the worker and its importer as queued calls into the serial thread,
 * and the answers come back as signals: requestRecordList() leads to handleHeadersLoaded(), and
 * loadRecordPressed() to onRecordsLoaded(), with percentages in between. Either request can end in
 * processError() instead. trackCount and tracksDone describe the running download and are 0 when
 * there is none.
 */
#include "devicewindows/DialogPoslog.h"

#include "devices/base/ProgressPercent.h"
#include "devices/poslog/PoslogImporter.h"
#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/PoslogRecordsModel.h"
#include "framework/SelectableTableView.h"
#include "framework/UserPrompt.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

DialogPoslog::DialogPoslog(SerialPortWrapper* serial, QWidget* parent)
    : DeviceRecordsDialog(serial, serial->deviceManager(2), parent)
    , importer(qobject_cast<PoslogImporter*>(serial->deviceManager(2)))
{
    connect(importer, &PoslogImporter::headersLoaded, this, &DialogPoslog::handleHeadersLoaded);
    connect(importer, &PoslogImporter::error, this, &DialogPoslog::processError);
    connect(importer, &PoslogImporter::logsRefused, this, &DeviceRecordsDialog::rememberRefusals);
    // Only the result and the number of logs matter to this window. Naming it as the context runs
    // the lambda in its thread and drops the connection with it.
    connect(importer, &PoslogImporter::recordsLoaded, this,
        [this](
            int result, const QVector<TelemetryDataPackage>& logs) { onRecordsLoaded(result, logs.size()); });
    connect(serial, &SerialPortWrapper::percentageChanged, this, &DialogPoslog::onPercentageChanged);

    recordsModel = new PoslogRecordsModel(this);
    progressBar = new QProgressBar(this);
    // Hidden explicitly, so that showing the page later does not show the bar as well; the label
    // below is treated the same way.
    progressBar->hide();
    noRecordsLabel = new QLabel(tr("No records found."), this);
    noRecordsLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    noRecordsLabel->hide();
    addPage(QStringLiteral(":/Icons/Program/Resources/chart96x96.png"), tr("Recordings"),
        makeRecordsPage(recordsModel, { progressBar, noRecordsLabel }));

    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->hide();
    // The importer lives in the serial thread: its slot is queued.
    connect(cancelButton, &QPushButton::clicked, importer, &PoslogImporter::cancelLoading);
    // This slot runs at once, while the importer's is queued, so percentages may still come in
    // after the dialog has reset itself; onPercentageChanged() ignores them because trackCount is
    // 0.
    connect(cancelButton, &QPushButton::clicked, this, &DialogPoslog::cancelLoading);
    finishLayout(tr("Poslog Import"), { cancelButton });
    requestRecordList();
}

// Both calls are queued to objects in the serial thread, so they run in this order and the mode is
// set before the headers are read. The cursor pushed here is popped by handleHeadersLoaded() or
// processError().
void DialogPoslog::requestRecordList()
{
    pushBusyCursor();
    QMetaObject::invokeMethod(serial, "setPoslogMode", Qt::QueuedConnection, Q_ARG(bool, true));
    QMetaObject::invokeMethod(importer, "readHeaders", Qt::QueuedConnection);
}

void DialogPoslog::handleHeadersLoaded(PoslogRecords records)
{
    recordsModel->setRecords(records);
    recordsTable->resizeColumnsToContents();
    // An empty list keeps the table and "Load" off and shows the label instead.
    setControlsEnabled(!records.isEmpty());
    noRecordsLabel->setVisible(records.isEmpty());
    popBusyCursor();
}

void DialogPoslog::loadRecordPressed(bool doubleClickedItem)
{
    const QVector<int> rows = selectedRows();
    trackCount = rows.size();
    setControlsEnabled(false);
    cancelButton->show();
    pushBusyCursor();
    // A queued call copies its arguments, so later changes of the selection do not reach this
    // download.
    QMetaObject::invokeMethod(importer, "readRecords", Qt::QueuedConnection, Q_ARG(QVector<int>, rows));
}

void DialogPoslog::onPercentageChanged(int percent)
{
    // The signal belongs to the worker, not to a download of this dialog, so a percentage can
    // arrive with no track counted; this also avoids a division by zero.
    if (trackCount < 1) {
        progressBar->hide();
        return;
    }
    // The percentage is that of one track. With three tracks, one of them done, 50 gives (50 +
    // 100) / 3 = 50 overall. At 100 of the first track it gives 33.3, rounded up to 34, and 0 of
    // the second gives 34 again, so the bar does not jump back.
    const int overall = int(std::ceil((percent + tracksDone * 100.0) / trackCount));
    if (percent == 100)
        ++tracksDone;
    // This comes after the increment, so tracksDone is 0 for the next download. Because of the
    // rounding, 98 in the last of three tracks (99.33, so 100) already ends the count and hides
    // the bar.
    if (overall > 99) {
        trackCount = 0;
        tracksDone = 0;
    }
    progressBar->setValue(overall);
    progressBar->setVisible(overall != 100);
}

void DialogPoslog::cancelLoading()
{
    endDownload();
    recordsTable->clearSelection();
}

// Shared by cancelling, a result and the loss of the port. The controls come back only if tracks
// are listed, and "Load" only if the port is open too.
void DialogPoslog::endDownload()
{
    popBusyCursor();
    cancelButton->hide();
    progressBar->hide();
    setControlsEnabled(recordsModel->rowCount() > 0);
    trackCount = 0;
    tracksDone = 0;
}

void DialogPoslog::onRecordsLoaded(int result, int imported)
{
    // Done before any box opens, so the user sees it without the busy cursor and with the controls
    // usable again.
    endDownload();
    // Refused tracks keep the dialog open, so that others can be chosen.
    const bool refused = reportRefusals(tr("Poslog Importer Error"), result == 0 ? imported : 0);
    if (result == 0) {
        // With two logs imported and one refused, the box says "Partly imported" and the window
        // stays; without refusals it closes.
        if (!refused)
            UserPrompt::closeWhenNoPromptIsOpen(this);
        return;
    }
    UserPrompt::warning(this, tr("Poslog Importer Error"),
        RichText(tr("<b>Error loading data record</b><br><br>The Poslog logger did not deliver the tracks "
                    "(error %1). "
                    "The open log is unchanged; check the connection and try again."))
            .arg(result));
}

void DialogPoslog::processError(QString message)
{
    // Errors that follow while the box is open belong to the same trouble.
    disconnect(importer, &PoslogImporter::error, this, &DialogPoslog::processError);
    setProgressPercent(100);
    if (!portIsOpen()) {
        // Nothing to retry: the list comes anew with the port.
        popAllBusyCursors();
        endDownload();
        UserPrompt::warning(this, tr("Error"),
            RichText(
                tr("<b>%1</b><br><br>The serial port is closed. Once it is open again, the list of tracks is "
                   "read anew."))
                .arg(message));
        connect(importer, &PoslogImporter::error, this, &DialogPoslog::processError);
        return;
    }
    popBusyCursor();
    const bool retry = UserPrompt::criticalChoice(this, tr("Error"),
        RichText(tr("<b>%1</b><br><br>Check that the Poslog logger is connected to the USB adapter and "
                    "switched on, "
                    "then choose Retry."))
            .arg(message),
        tr("Retry"));
    // The error signal stays disconnected here, since the window is about to close.
    if (!retry) {
        UserPrompt::closeWhenNoPromptIsOpen(this);
        return;
    }
    cancelButton->hide();
    setControlsEnabled(false);
    requestRecordList();
    // The answer to the request just queued comes through this thread's event loop, so it cannot
    // arrive before this function returns, and clearing the old rows cannot wipe the new list.
    recordsModel->setRecords({});
    trackCount = 0;
    tracksDone = 0;
    connect(importer, &PoslogImporter::error, this, &DialogPoslog::processError);
}

void DialogPoslog::leaveDeviceMode()
{
    // Queued to the worker, not to this window, so the call is still carried out after the window
    // has deleted itself.
    QMetaObject::invokeMethod(serial, "setPoslogMode", Qt::QueuedConnection, Q_ARG(bool, false));
    trackCount = 0;
    tracksDone = 0;
    setProgressPercent(100);
}
