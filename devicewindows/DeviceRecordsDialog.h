#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVector>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class RecordsTableModel;
class SelectableTableView;
class SerialPortWrapper;

// The frame of the dialogs that download recordings from a device on the
// serial adapter: a list of pages with big icons beside the pages, a row of
// buttons ending in "Close", and a recordings page whose table picks the
// recordings that "Load" (or a double click on one) downloads; "Load" only
// while the worker's port is open. While it is open the serial worker
// speaks the device's protocol; closing it in any way, Escape included,
// switches that mode off and pops the busy cursors the dialog pushed.
// Deletes itself when closed.
class DeviceRecordsDialog : public QDialog
{
    Q_OBJECT

public:
    // The device manager is the worker's manager of the device's protocol.
    DeviceRecordsDialog(SerialPortWrapper* serial, QObject* deviceManager, QWidget* parent);
    ~DeviceRecordsDialog() override;

public slots:
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);
    virtual void loadRecordPressed(bool doubleClickedItem) = 0;
    // Escape and the dialog's own rejection close the window.
    void reject() override;
    // Why recordings of the running download give no log, told with its result.
    void rememberRefusals(QStringList reasons);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Queues the end of the device's mode on the worker.
    virtual void leaveDeviceMode() = 0;
    // Asks the device for its list of recordings, with the busy cursor on until the list comes.
    virtual void requestRecordList() = 0;
    // The port as the worker's reports so far have it.
    bool portIsOpen() const { return portOpen; }

    void addPage(const QString& icon, const QString& text, QWidget* page);
    // The recordings page: the table of the model, then a row of "Load",
    // the widgets given (sharing the spare width) and a stretch.
    QWidget* makeRecordsPage(RecordsTableModel* model, const QList<QWidget*>& besideLoad = {});
    // Lays the dialog out with these buttons before "Close".
    void finishLayout(const QString& title, const QList<QPushButton*>& buttons = {});
    // The rows of the selected recordings, in the order they were selected.
    QVector<int> selectedRows() const;
    void setControlsEnabled(bool enabled);
    void pushBusyCursor();
    void popBusyCursor();
    void popAllBusyCursors();
    // Tells the refusals of the download that just ended, under that title,
    // headed by what became of the download: nothing or only part of it was
    // imported. False when there were none.
    bool reportRefusals(const QString& title, int imported);

    SerialPortWrapper* serial;
    SelectableTableView* recordsTable = nullptr;
    QPushButton* loadButton = nullptr;

private:
    // "Load" follows the worker's port; a port that opens brings the list of its device.
    void portOpenChanged(bool open);

    QObject* deviceManager;
    QListWidget* pages;
    QStackedWidget* stack;
    QPushButton* closeButton;
    // Busy cursors this dialog pushed and has not popped yet.
    int busyCursors = 0;
    QStringList refusals;
    bool portOpen;
    // The table and "Load" as the dialog's own state has them, the port aside.
    bool controlsOn = false;
};
