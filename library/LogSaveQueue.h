#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// The "Save log file to database" dialogs that the main window opens for the
// logs it is handed: one at a time, in the order they came, each over the
// window in front when it shows. A device window that runs modal (the
// Poslog and Quomax dialogs) would otherwise hide a dialog of the main
// window behind it and block it until it closed; over the device window the
// dialog is a window of its own, which window managers keep above it. When
// that window closes first, the dialog stays on the screen over the main
// window. A log handed on while a dialog is unanswered waits for it, so that
// dialogs never pile up unseen; the unanswered one comes to the front then.
//
// The dialogs stay children of the main window all along: only the window
// each is kept over changes. A window that changed its parent would be
// hidden and shown again at once, which a window manager may take as the
// new window of one it is still withdrawing, and leave off the screen.
class LogSaveQueue : public QObject
{
    Q_OBJECT

public:
    // home is the main window, where the dialogs live.
    explicit LogSaveQueue(QWidget* home);

    // Shows the dialog, a child of the home window that deletes itself when
    // closed, by show() now or once the dialogs before it are answered.
    // onlyHere names the logs it holds that exist nowhere else (downloaded
    // from a device, recorded), which the program must not drop unasked.
    void offer(QDialog* dialog, std::function<void()> show, const QStringList& onlyHere = {});
    // The dialog shown and not answered yet; null when none.
    QDialog* current() const { return shown; }
    // The logs that exist nowhere else whose dialogs are not answered yet,
    // shown or waiting, in the order they came.
    QStringList unsaved() const;
    // The unanswered dialog over the window in front, raised and active.
    void bringToFront();

signals:
    // A dialog was answered: its logs saved, or not.
    void answered(bool saved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Waiting
    {
        QPointer<QDialog> dialog;
        std::function<void()> show;
        QStringList onlyHere;
    };

    void showNext();
    // Keeps the dialog over the modal window in front, or over the home
    // window when none is.
    void putInFront(QDialog* dialog);
    void finished(QObject* dialog, bool saved);

    QWidget* home;
    QPointer<QDialog> shown;
    // The shown dialog, also while it is being destroyed.
    const QObject* answering = nullptr;
    QStringList shownOnlyHere;
    // The modal window the shown dialog is over.
    QPointer<QWidget> owner;
    QList<Waiting> waiting;
};
