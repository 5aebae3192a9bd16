#pragma once

#include "devices/SoundFatItem.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QMXManager;
class QMXRecordsModel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class SelectableTableView;
class SerialPortWrapper;

// The window through which the user downloads recordings from the Quomax
// terminal. While it is open the serial worker speaks the terminal's
// protocol; it shows the terminal's recordings and audio files, and "Load"
// (or a double click) downloads the chosen recordings, which reach the open
// log through the main window. Closing it in any way, Escape included,
// switches the terminal mode off. Deletes itself when closed.
class DialogQuomax : public QDialog
{
    Q_OBJECT

public:
    explicit DialogQuomax(SerialPortWrapper* serial, QWidget* parent = nullptr);

public slots:
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);
    void loadRecordPressed(bool doubleClickedItem);
    // The directory: the terminal's sensors go to the sensors table, the recordings to the table.
    void handleRecordsLoaded(SoundFATVector records);
    void handleSoundsLoaded(SoundFATVector sounds);
    void QuomaxLogItemsLoaded(int status);
    // Escape and the dialog's own rejection close the window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeRecordingsPage();
    QWidget* makeAudioPage();
    void setControlsEnabled(bool enabled);
    void pushBusyCursor();
    void popBusyCursor();

    SerialPortWrapper* serial;
    QMXManager* manager;
    QListWidget* pages;
    QStackedWidget* stack;
    QMXRecordsModel* recordsModel;
    SelectableTableView* recordsTable;
    QTableWidget* audioTable;
    QPushButton* loadButton;
    // Busy cursors this dialog pushed and has not popped yet.
    int busyCursors = 0;
};
