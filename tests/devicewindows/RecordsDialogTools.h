#pragma once

// What the tests of the recordings dialogs read from them and how they click them.

#include "tests/devices/fixtures/SerialWorkerThread.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTableView>

class SerialPortWrapper;

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Every row as its cells joined by " | ", the check column included.
inline QStringList rowTexts(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1String(" | "));
    }
    return rows;
}

inline bool busyCursorShown()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

// Where a click lands on the row's first cell.
inline QPoint rowCentre(const QTableView* table, int row)
{
    return table->visualRect(table->model()->index(row, 0)).center();
}

// The dialog's button with that text, null when there is none.
inline QPushButton* buttonNamed(const QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Closes the dialog when it is still open, lets it be deleted and ends the
// serial worker; true when both are gone.
template<typename Dialog>
bool closeDialogAndWorker(const QPointer<Dialog>& dialog, std::unique_ptr<SerialWorkerThread>& serial)
{
    if (dialog)
        dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool stopped = !serial || serial->stop();
    serial.reset();
    return dialog.isNull() && stopped;
}

// Opens and closes count dialogs one after another while another thread
// emits to them with emitOnce, as the serial thread does; returns once that
// thread has ended. A slot that an emission under way loses as its receiver
// goes is a leak that shows when the test program ends. The emissions come
// while a dialog closes and goes: an emitter that ran on while the next one
// was built would pile up more queued calls than the closes could clear.
template<typename Dialog>
void closeWhileEmitting(SerialPortWrapper* worker, const std::function<void()>& emitOnce, int count)
{
    std::atomic<bool> closing { false };
    std::atomic<bool> done { false };
    std::thread emitter([&] {
        while (!done) {
            if (closing)
                emitOnce();
            else
                std::this_thread::yield();
        }
    });
    for (int i = 0; i < count; ++i) {
        QPointer<Dialog> dialog = new Dialog(worker);
        closing = true;
        dialog->close();
        QCoreApplication::sendPostedEvents(dialog, QEvent::DeferredDelete);
        closing = false;
    }
    done = true;
    emitter.join();
}
