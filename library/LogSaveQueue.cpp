#include "library/LogSaveQueue.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

LogSaveQueue::LogSaveQueue(QWidget* home)
    : QObject(home)
    , home(home)
{
}

void LogSaveQueue::offer(QDialog* dialog, std::function<void()> show)
{
    connect(dialog, &QDialog::finished, this, [this, dialog] { answered(dialog); });
    connect(dialog, &QObject::destroyed, this, &LogSaveQueue::answered);
    waiting.append({ dialog, std::move(show) });
    if (shown) {
        // The unanswered dialog may lie under a modal window that opened
        // after it; the user has to see it to get to the next one.
        putInFront(shown);
        shown->raise();
        shown->activateWindow();
        return;
    }
    showNext();
}

void LogSaveQueue::showNext()
{
    while (!shown && !waiting.isEmpty()) {
        const Waiting next = waiting.takeFirst();
        if (!next.dialog)
            continue;
        shown = next.dialog;
        putInFront(shown);
        next.show();
    }
}

void LogSaveQueue::answered(QObject* dialog)
{
    if (dialog != shown.data() && shown)
        return;
    if (owner)
        owner->removeEventFilter(this);
    owner = nullptr;
    shown = nullptr;
    showNext();
}

void LogSaveQueue::putInFront(QDialog* dialog)
{
    QWidget* modal = QApplication::activeModalWidget();
    // A prompt of the dialog's own keeps it where it is.
    if (modal && (modal == dialog || dialog->isAncestorOf(modal)))
        return;
    QWidget* target = modal ? modal : home;
    if (dialog->parentWidget() != target)
        moveTo(dialog, target);
    if (owner != modal) {
        if (owner)
            owner->removeEventFilter(this);
        owner = modal;
        if (owner)
            owner->installEventFilter(this);
    }
}

void LogSaveQueue::moveTo(QDialog* dialog, QWidget* target)
{
    const bool visible = dialog->isVisible();
    // A window that changes its parent is hidden and keeps its place.
    dialog->setParent(target, dialog->windowFlags());
    if (visible)
        dialog->show();
}

bool LogSaveQueue::eventFilter(QObject* watched, QEvent* event)
{
    // The modal window goes (and with it, were they its children, its
    // dialogs); a minimized one takes its dialog along.
    if (watched == owner && event->type() == QEvent::Hide && !event->spontaneous() && shown) {
        owner->removeEventFilter(this);
        owner = nullptr;
        moveTo(shown, home);
    }
    return false;
}
