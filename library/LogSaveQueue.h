#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QDialog;
class QWidget;

// The "Save log file to database" dialogs that the main window opens for the
// logs it is handed: one at a time, in the order they came, each over the
// window in front when it shows. A device window that runs modal (the
// Poslog and Quomax dialogs) would otherwise hide a dialog of the main
// window behind it and block it until it closed; over the device window the
// dialog is its child, which window managers keep above it. When that window
// closes first, the dialog stays open over the main window. A log handed on
// while a dialog is unanswered waits for it, so that dialogs never pile up
// unseen; the unanswered one comes to the front then.
class LogSaveQueue : public QObject
{
    Q_OBJECT

public:
    // home is the main window, where the dialogs live unless a modal window
    // is in front.
    explicit LogSaveQueue(QWidget* home);

    // Shows the dialog, a child of the home window that deletes itself when
    // closed, by show() now or once the dialogs before it are answered.
    void offer(QDialog* dialog, std::function<void()> show);
    // The dialog shown and not answered yet; null when none.
    QDialog* current() const { return shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Waiting
    {
        QPointer<QDialog> dialog;
        std::function<void()> show;
    };

    void showNext();
    // Makes the dialog a child of the modal window in front, or of the home
    // window when none is.
    void putInFront(QDialog* dialog);
    void moveTo(QDialog* dialog, QWidget* owner);
    void answered(QObject* dialog);

    QWidget* home;
    QPointer<QDialog> shown;
    // The modal window the shown dialog is over.
    QPointer<QWidget> owner;
    QList<Waiting> waiting;
};
